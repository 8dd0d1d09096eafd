#pragma once
// The address book's customer file: orifexclient.fic of the program folder, a sequence of
// 309-byte records (common/fichier_client.h), numbered from 1 by their place in the file.
//
// Every change writes a whole new file beside the old one and renames it over it
// (`ecrire_entier`), so a crash or a full disk never leaves half a file: the file is either as
// it was or as changed. Several programs may change the file at once: every change takes the
// file's lock (a lock file beside it), reads the file as it is now, finds the records the user
// saw by their content rather than by a number that another program's deletion may have
// shifted, and refuses, changing nothing, when such a record changed or vanished meanwhile.
// Every change first keeps the file as it was in the undo copy, which lives in a per-user
// temporary folder; "Annuler" puts it back, but only while the file is still as that change
// left it: it never wipes out a later change of another program.
//
//   FichierCarnet f(chemin_fichier_carnet(), chemin_annulation(QString()));
//   Resultat r = f.ouvrir();               // creates an empty file when there is none
//   r = f.ajouter(fiche);                  // r.ok false: r.message says why, file unchanged
//   r = f.supprimer({{3, vue}});           // record 3 as the grid showed it
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

#include "common/fichier_client.h"
#include "common/releve_fichier.h"
#include "common/verrou.h"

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
// trimmed and upper-cased (majuscules_cp1252).
QStringList liste_societes(const QList<FicheClient>& fiches);

// A record as the user saw it: its number at that moment, and its content.
struct FicheVue {
  int numero = 0;
  FicheClient fiche;
};

// The refusal of a record holding a character that the file's one-byte Windows-1252 text
// cannot store (it would become "?"), or a control character (the one rule of both stores,
// common/cp1252.h): the field (its grid column, 0 contact … 8 prefix), the character and the
// message that names both. Both roads of the book refuse it before writing.
struct CaractereRefuse {
  int colonne = 0;
  char32_t caractere = 0;
  QString message;
};
std::optional<CaractereRefuse> caractere_refuse(const FicheClient& fiche);

// What a change makes of the file: the new bytes from the bytes now on disk, or a refusal
// (then nothing is written).
using Changement = std::function<Resultat(const QByteArray& avant, QByteArray* apres)>;

// How the lock of the customer file is taken: the shared lock's own settings (its take-over
// age, and this computer as the lock names it: tests play computers), and how long another
// program's write is waited for.
struct ReglagesVerrou : VerrouPartage::Reglages {
  int attente_ms = 10000;
};

// The customer file as a change read it: the same file still there when its identity, size and
// time are (every write replaces the file by another), or still missing.
using IdentiteFichier = ReleveFichier;
// The file at `chemin` now (missing: `existe` false); false when it cannot be looked at.
bool identite_fichier(const QString& chemin, IdentiteFichier* identite);

class FichierCarnet {
 public:
  // The book is kept where the program's setting, read once, says: in the file `chemin`, or on
  // the office's server (common/fichier_client.h), the undo copy then kept in memory.
  FichierCarnet(QString chemin, QString chemin_annulation);

  const QString& chemin() const { return chemin_; }
  const QString& chemin_annulation() const { return annulation_; }
  void regler_verrou(ReglagesVerrou reglages) { verrou_ = std::move(reglages); }

  // The opening at start-up: creates the file empty when it is missing, and removes the
  // temporary files that a write cut short by a crash left beside it and the undo copy.
  Resultat ouvrir() const;
  // Whole records only (a partial last record is ignored).
  int nombre() const;
  // Every record, in file order; a file that cannot be read gives a failure. A record that
  // cannot be one (FichierClient::lire_fiches) gives a failure naming it, with the records
  // before it in `fiches`.
  Resultat lire_tout(QList<FicheClient>* fiches) const;
  std::optional<FicheClient> lire(int n) const;
  QStringList liste_societes() const;

  // Appends a record after the last whole one (a partial record's bytes are replaced).
  Resultat ajouter(const FicheClient& fiche) const;
  // Writes `fiche` over the record the user saw.
  Resultat remplacer(const FicheVue& vue, const FicheClient& fiche) const;
  // Removes the records the user saw (the others move up and are renumbered); all or none.
  Resultat supprimer(const QList<FicheVue>& vues) const;
  // Any change, under the lock, with its undo copy (the writes above go through it). A change
  // that leaves the bytes as they were writes nothing.
  Resultat modifier(const Changement& changement) const;
  // Puts the file back as it was before this program's last change, when nothing changed it
  // since; then undo is off until the next change.
  Resultat annuler() const;
  // True after a change of this program (through this object or a copy of it) until an undo.
  bool annulation_possible() const;

 private:
  // The two stores of the book, behind one interface: the file under its lock, and the server.
  class Magasin;
  class Dossier;
  class Serveur;

  Resultat lire_octets(QByteArray* contenu, IdentiteFichier* identite = nullptr) const;
  struct EtatAnnulation {
    bool possible = false;
    QByteArray empreinte_fichier;  // the file as the last change left it
    QByteArray empreinte_copie;    // the undo copy that change wrote
    // On the server (common/clients_serveur.h): the records before that change, kept here in
    // place of the undo copy, and the book's count of changes it left.
    QByteArray avant_serveur;
    qint64 generation_serveur = -1;
  };
  const Magasin* magasin_;
  QString chemin_;
  QString annulation_;
  ReglagesVerrou verrou_;
  // Shared by the copies the windows hold, so that any of them can undo the last change.
  std::shared_ptr<EtatAnnulation> etat_ = std::make_shared<EtatAnnulation>();
};

// Runs `faire` holding the lock of the customer file `chemin` (another program's write waits
// for it); a lock that cannot be had within `attente_ms` gives a failure and `faire` is not
// run. The lock is renewed while `faire` runs, however long; `faire` is given it, to check that
// it is still its own right before the last step of a write (`ecrire_fichier`). The lock of a
// program that died on this computer is taken over at once, and one that names another
// computer, or nobody whole, once it has not changed for half a minute (common/verrou.h). The
// failure names the computer holding the lock when it is another, and what stands in the way
// when nothing will free it (a folder at the lock's place, a left lock in a folder that
// refuses changes).
Resultat sous_verrou(const QString& chemin, const std::function<Resultat(const VerrouPartage&)>& faire,
                     const ReglagesVerrou& reglages);
Resultat sous_verrou(const QString& chemin, const std::function<Resultat()>& faire,
                     int attente_ms = 10000);

// Writes `contenu` as the whole file at `chemin` through a temporary file beside it, hidden and
// marked as this program's (".name~orifexclient-ecriture-" and eight letters or digits), that
// is renamed over it; an existing file keeps its permissions, a link is written through. With
// `verrou`, the rename is made only while the lock is still this program's and lately renewed,
// and, with `lu`, only while the file is still the one read (else ENOLCK, and `*raison` is the
// whole message for the user). False: `chemin` is as it was, `*raison` says why and `*code` is
// the system's error number.
//
// Between the last look and the rename a few instructions remain: a program frozen exactly
// there past the take-over age (a suspended computer) finds its temporary file gone when it
// wakes, since every change (and every undo) of the program that took its lock over first
// clears what writers left (`supprimer_restes_ecriture`): its rename fails and it says that
// another computer changed the file. A change that cannot clear them writes nothing.
bool ecrire_entier(const QString& chemin, const QByteArray& contenu, QString* raison, int* code,
                   const VerrouPartage* verrou = nullptr, const IdentiteFichier* lu = nullptr);

// The temporary files that writes of `chemin` cut short left beside it, removed; nothing else
// is (a copy the user keeps beside it, "orifexclient.fic.bak001", stays). One that the folder
// refuses to remove gives a failure that names it, says why and what the user can do: the
// change that asked must then write nothing, since a writer frozen before its rename could put
// that file over it. `poste` names this computer at the test step "nettoyage" (common/verrou.h),
// which plays a share that refuses the removal. `creation`: the change asked was the file's
// creation, and the failure says that no file was made rather than that the file stayed as it was.
Resultat supprimer_restes_ecriture(const QString& chemin, const QString& poste = {},
                                   bool creation = false);

// Why the system refused a write, in the address book's words with the system's own text after
// them: a full disk (ENOSPC, EDQUOT) and a write-protected medium (EROFS, EACCES, EPERM) call
// for different remedies. `code` is the system's error number.
QString raison_ecriture(int code);

// Writes `contenu` as the whole file at `chemin` (`ecrire_entier`), or leaves the old one
// untouched and says why; under `verrou`, also when the lock was taken over meanwhile.
Resultat ecrire_fichier(const QString& chemin, const QByteArray& contenu,
                        const VerrouPartage* verrou = nullptr, const IdentiteFichier* lu = nullptr);

// The message of a write refused because its lock went to another program (`code` ENOLCK) or
// could not be renewed in time (the renewals' error), naming the computer that took it when
// one was seen.
QString verrou_perdu(const QString& chemin, const VerrouPartage& verrou, int code = ENOLCK);

}  // namespace orifex::carnet
