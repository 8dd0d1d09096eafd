#pragma once
// The workstation letter: one letter A to Z that ends the name of every quotation table made
// on this computer, registered in table `initiale` of orifex.mdb (one row per letter in use)
// and in key `initiale` of the settings file. The settings also mark which orifex.mdb this
// workstation registered its letter in (key `initiale_base`), so that a letter carried over
// from an earlier installation is told from one this workstation holds here.
#include <QString>
#include <QStringList>
#include <optional>

namespace orifex {

// A workstation letter is one letter A to Z: it ends every quotation table's name.
bool lettre_poste_valide(const QString& lettre);

struct ResultatLettre {
  bool ok = false;
  QString message;  // why the letter was refused or not saved; empty when ok
};

// The letters of table `initiale` in stored order; nullopt (with the reason) when the table
// cannot be read.
std::optional<QStringList> lettres_en_service(QString* erreur = nullptr);

// Save: refuses a text that is not one letter A to Z and a letter already in the table;
// otherwise adds the row and writes the settings keys (the letter and its mark), all or none.
ResultatLettre enregistrer_lettre(const QString& lettre);

// Close: an empty box keeps the window open without a message; a letter that was saved
// (`enregistree`) or that no workstation uses is kept for this run; any other is refused.
ResultatLettre fermeture_lettre(const QString& lettre, const QString& enregistree);

// At start, the letter of the settings file (`lettre`, one letter A to Z) against the table of
// the folder's orifex.mdb.
enum class IssueLettreDemarrage {
  deja_inscrite,  // this workstation registered it in this orifex.mdb: nothing to do
  inscrite,       // no workstation held it (settings from an earlier installation): registered
                  // now, row and mark, so that no other workstation can take it
  prise,          // another workstation holds it: the letter must be asked again (`message`)
  non_verifiee    // the table could not be read, or the letter not written (`message` says
                  // so): the letter serves for this run as it stands
};
struct ResultatLettreDemarrage {
  IssueLettreDemarrage issue = IssueLettreDemarrage::non_verifiee;
  QString message;  // what to tell the user; empty when there is nothing to say
};
ResultatLettreDemarrage lettre_au_demarrage(const QString& lettre);

}  // namespace orifex
