#pragma once
// The address book's customer file: orifexclient.fic of the program folder, a sequence of
// 309-byte records (common/fichier_client.h), numbered from 1 by their place in the file.
//
// Every change writes a whole new file beside the old one and renames it over it (QSaveFile),
// so a crash or a full disk never leaves half a file: the file is either as it was or as
// changed. A deletion first keeps the file as it was in the undo copy, which lives in a
// per-user temporary folder and survives the program; "Annuler" puts it back.
//
//   FichierCarnet f(chemin_fichier_carnet(), chemin_annulation(QString()));
//   Resultat r = f.ouvrir();               // creates an empty file when there is none
//   r = f.ajouter(fiche);                  // r.ok false: r.message says why, file unchanged
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/fichier_client.h"

namespace orifex::carnet {

// What a file operation did: ok, or the message for the user (the file is then as it was).
struct Resultat {
  bool ok = true;
  QString message;
  static Resultat echec(QString m) { return {false, std::move(m)}; }
};

// The customer file of the program folder.
QString chemin_fichier_carnet();
// The part of a path behind its last separator (the whole text when there is none).
QString nom_fichier(const QString& chemin);
// The temporary folder of this user (created, readable by the user only); empty when it
// cannot be made or belongs to somebody else.
QString dossier_temp_utilisateur();
// The undo copy: "old" + "temp" + the name part of the start-up path, in that folder.
QString chemin_annulation(const QString& chemin_demarrage);

// The company list: the distinct non-empty company names, trimmed, in the order of their
// first appearance and in the form first met; names are the same company when equal once
// trimmed and upper-cased.
QStringList liste_societes(const QList<FicheClient>& fiches);

class FichierCarnet {
 public:
  FichierCarnet(QString chemin, QString chemin_annulation)
      : chemin_(std::move(chemin)), annulation_(std::move(chemin_annulation)) {}

  const QString& chemin() const { return chemin_; }
  const QString& chemin_annulation() const { return annulation_; }

  // The opening at start-up: creates the file empty when it is missing.
  Resultat ouvrir() const;
  // Whole records only (a partial last record is ignored).
  int nombre() const;
  // Every record, in file order; a file that cannot be read gives a failure.
  Resultat lire_tout(QList<FicheClient>* fiches) const;
  std::optional<FicheClient> lire(int n) const;
  QStringList liste_societes() const;

  // Appends a record after the last whole one (a partial record's bytes are replaced).
  Resultat ajouter(const FicheClient& fiche) const;
  // Writes record n (1 … nombre()) over the stored one.
  Resultat remplacer(int n, const FicheClient& fiche) const;
  // Removes records `numeros` (the others move up and are renumbered), after keeping the file
  // as it was in the undo copy. Numbers that name no record are ignored.
  Resultat supprimer(const QSet<int>& numeros) const;
  // Puts the undo copy back over the file.
  Resultat annuler() const;
  bool annulation_possible() const;

 private:
  Resultat lire_octets(QByteArray* contenu) const;
  QString chemin_;
  QString annulation_;
};

// Writes `contenu` as the whole file at `chemin`, or leaves the old one untouched.
Resultat ecrire_fichier(const QString& chemin, const QByteArray& contenu);

}  // namespace orifex::carnet
