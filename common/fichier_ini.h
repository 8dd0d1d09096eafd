#pragma once
// Initialisation files (orifex.ini, annuaire_clients.ini) with the rules the programs rely on:
// section and key names compared without regard to case, spaces around names and values
// ignored, whole-number reads of the leading digits, text reads of at most 127 characters,
// and writes that replace or add a key, creating the section and the file.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace orifex {

class FichierIni {
 public:
  explicit FichierIni(QString chemin) : chemin_(std::move(chemin)) {}

  const QString& chemin() const { return chemin_; }

  // The value's leading decimal digits; 0 when it starts with no digit (a letter, a minus
  // sign); `defaut` when the file or the key is missing or the value is empty.
  int lire_entier(const QString& section, const QString& cle, int defaut = 10) const;

  // The value (at most 127 characters); `defaut` when the file or the key is missing;
  // the empty text when the key is present with an empty value.
  QString lire_texte(const QString& section, const QString& cle,
                     const QString& defaut = QStringLiteral("10")) const;

  // Replaces the key's value or adds the key, creating the section and the file. The file is
  // replaced as a whole, so a failure leaves the old one intact; false when it could not be
  // written.
  bool ecrire(const QString& section, const QString& cle, const QString& valeur) const;
  // The same for several keys of one section, in one write: all of them or none.
  bool ecrire(const QString& section, const QList<QPair<QString, QString>>& cles_valeurs) const;

  // Replaces the whole file with `contenu` (bytes as given).
  bool remplacer(const QByteArray& contenu) const;

 private:
  bool lire_valeur(const QString& section, const QString& cle, QString* valeur) const;
  QString chemin_;
};

}  // namespace orifex
