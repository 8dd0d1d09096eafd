#pragma once
// The workstation letter: one letter A to Z that ends the name of every quotation table made
// on this computer, registered in table `initiale` of orifex.mdb (one row per letter in use)
// and in key `initiale` of the settings file.
#include <QString>
#include <QStringList>
#include <optional>

namespace orifex {

struct ResultatLettre {
  bool ok = false;
  QString message;  // why the letter was refused or not saved; empty when ok
};

// The letters of table `initiale` in stored order; nullopt (with the reason) when the table
// cannot be read.
std::optional<QStringList> lettres_en_service(QString* erreur = nullptr);

// Save: refuses a text that is not one letter A to Z and a letter already in the table;
// otherwise adds the row and writes the settings key, both or neither.
ResultatLettre enregistrer_lettre(const QString& lettre);

// Close: an empty box keeps the window open without a message; a letter that was saved
// (`enregistree`) or that no workstation uses is kept for this run; any other is refused.
ResultatLettre fermeture_lettre(const QString& lettre, const QString& enregistree);

}  // namespace orifex
