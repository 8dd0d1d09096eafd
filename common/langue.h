#pragma once
// The language of a program: its string table and the offsets of the interface and printing
// languages. Each program loads its own string file at start (`charger_chaines`) and sets the
// language it read from its settings (`definir_langue`); windows and checks then fetch texts
// with chaine(code) and chaine_impression(code). Code n is string 100 + n in French and
// 1100 + n in English.
#include <QString>
#include <cstdint>

#include "common/chaines.h"

namespace orifex {

constexpr std::int32_t kFrancais = 100;
constexpr std::int32_t kAnglais = 1100;

struct ContexteLangue {
  TableChaines table;
  QString langue = QStringLiteral("F");  // "F" or "A"
  std::int32_t ecran = kFrancais;        // interface offset
  std::int32_t impression = kFrancais;   // printing offset
  bool anglais() const { return ecran == kAnglais; }
};

// The running program's language.
ContexteLangue& langue_programme();

// Loads the program's string table from a file or a resource path (":/strings/orifex.tsv").
void charger_chaines(const QString& chemin);

// Sets both languages from a language letter: "A" English, anything else French.
void definir_langue(const QString& lettre);

// Puts Qt's own texts (print and file dialogs, standard buttons, context menus) in the
// interface language; definir_langue calls it, and a program's main once its application
// exists. Without an application, or without the installed translations, Qt stays English.
void traduire_qt();

// Text of code n in the interface language, and in the printing language.
QString chaine(int code);
QString chaine_impression(int code);
// Whether the string table holds code n in both languages.
bool chaine_existe(int code);

// A message in the interface language, for the few situations the string table never had to
// describe (a file that cannot be written, a program or a window that is missing).
QString texte_local(const QString& francais, const QString& anglais);

// The hint beside a date box, the date typed as eight digits: "jjmmaaaa", "ddmmyyyy".
QString texte_date_a_saisir();

// A caption whose French wording is the window's own (it differs from the string table's), and
// whose English is code n's: "Dégraissage cryogénique" beside 523's "Degreasing for cryogenic
// service".
QString texte_fixe(const QString& francais, int code);

}  // namespace orifex
