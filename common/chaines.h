#pragma once
// A program's string table: the text of code n is string 100 + n in French and 1100 + n in
// English. Kept as UTF-8 tab-separated text "code<TAB>fr<TAB>en" compiled into the program.
#include <QHash>
#include <QList>
#include <QString>

namespace orifex {

class TableChaines {
 public:
  // Codes run from 0 to 999: French strings are 100 to 1099, English ones 1100 to 2099.
  static constexpr int kCodeMaxi = 999;
  static bool code_valide(int code) { return code >= 0 && code <= kCodeMaxi; }

  // Loads a table from a file or a resource path (":/strings/orifex.tsv"). An unreadable
  // table is empty.
  static TableChaines charger(const QString& chemin);
  // Parses the text of a table. A line whose code is outside 0 … 999 is left out: its strings
  // would take another code's place in the other language.
  static TableChaines analyser(const QString& texte);

  // String `numero` (offset + code); the empty text when the table has no such string.
  QString chaine(int numero) const { return chaines_.value(numero); }
  bool contient(int numero) const { return chaines_.contains(numero); }
  QList<int> numeros() const { return chaines_.keys(); }
  bool vide() const { return chaines_.isEmpty(); }

 private:
  QHash<int, QString> chaines_;
};

}  // namespace orifex
