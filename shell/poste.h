#pragma once
// The workstation letter: one letter A to Z that ends the name of every quotation table made
// on this computer, registered in table `initiale` of orifex.mdb (one row per letter in use)
// and in key `initiale` of the settings file. Table `initiale_installation` says which
// installation (computer and settings file) holds each letter, so that a letter is this
// installation's own whatever happened to its settings or to orifex.mdb, and another's is named.
// For the letters of earlier versions, which name no holder, the settings mark which orifex.mdb
// this workstation registered its letter in (key `initiale_base`).
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/reglages_orifex.h"  // lettre_poste_valide
#include "shell/resultats_lettre.h"

namespace orifex {

// The letters of table `initiale` in stored order; nullopt (with the reason) when the table
// cannot be read.
std::optional<QStringList> lettres_en_service(QString* erreur = nullptr);

// Save: refuses a text that is not one letter A to Z and a letter another installation holds
// (saying which one, when the table tells it); otherwise adds the row and the installation that
// holds it and writes the settings keys (the letter and its mark), all or none. This
// installation's own letter is taken back into the settings. The letter is looked for again
// under the write lock, and the table refuses a letter twice.
ResultatLettre enregistrer_lettre(const QString& lettre);

// Frees a letter of this installation's own (the table names it as the holder, or, for a letter
// an earlier version registered, the settings give it with this orifex.mdb's mark): its row
// goes, the settings no longer give it, and it serves nobody for this run. Another
// installation's letter is refused, naming it.
ResultatLettre liberer_lettre(const QString& lettre);

// Tests only: called between a save's first look at the letters and its write, where another
// workstation may register the same letter.
void definir_avant_inscription_lettre(std::function<void()> f);

// Close: an empty box keeps the window open without a message; a letter that was saved
// (`enregistree`) or that no workstation uses is kept for this run; any other is refused.
ResultatLettre fermeture_lettre(const QString& lettre, const QString& enregistree);

// At start, the letter of the settings file (`lettre`, one letter A to Z) against the table of
// the folder's orifex.mdb.
ResultatLettreDemarrage lettre_au_demarrage(const QString& lettre);

// The letters' store: orifex.mdb, or the office's server (shell/poste_serveur.h), by the setting
// the program read once (common/serveur.h). The functions above ask it; nothing asks which.
class MagasinLettres {
 public:
  virtual ~MagasinLettres() = default;
  virtual std::optional<QStringList> en_service(QString* erreur) = 0;
  // `lettre` checked by the caller.
  virtual ResultatLettre enregistrer(const QString& lettre) = 0;
  virtual ResultatLettreDemarrage au_demarrage(const QString& lettre) = 0;
  // Frees `lettre` (checked by the caller) when this installation holds it; the settings are
  // the caller's to clear.
  virtual ResultatLettre liberer(const QString& lettre) = 0;
};
MagasinLettres& magasin_lettres();

}  // namespace orifex
