#pragma once
// What every program of the suite does first, once its application exists and before it makes
// a window: it names itself, loads its string table (the address book, French alone, has
// none), puts Qt's own texts in the interface language, and installs the keys every window of
// the program answers to (Enter on a focused button presses it, touches.h). Each main calls it
// once:
//
//   QApplication app(argc, argv);
//   demarrer_programme(QStringLiteral("orifex"), QStringLiteral(":/strings/orifex.tsv"));
#include <QString>

namespace orifex {

// `chaines` is the string table's file or resource path; empty when the program has none.
// Calling it again changes nothing but the name and the table.
void demarrer_programme(const QString& nom, const QString& chaines = {});

}  // namespace orifex
