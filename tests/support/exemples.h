#pragma once
// The worked examples of the sizing as the entry windows leave them in the item record, shared
// by the tests of the windows and documents that start from a sized item:
//   - 10 000 kg/h of air at 20 °C, set 10 bar g + 10 %, API 520: 10.05 cm², 1.558 in²;
//   - 1 t/h of saturated steam, P1 12 bar a: 1.63 cm²;
//   - 10 000 l/h of a liquid of G 1, set 10 bar g + 10 %, certified: 0.911 cm², 0.141 in².
#include <QString>

#include "affaire/article.h"
#include "affaire/etat.h"

namespace orifex::test {

inline ArticleCourant exemple_air(const char* code = "1") {
  ArticleCourant a;
  a.api_520 = QLatin1String(code);
  a.api_526 = QStringLiteral("2002");
  a.choixcalcul = QStringLiteral("debit");
  a.fluide = QStringLiteral("Gaz");
  a.nomgaz = QStringLiteral("AIR");
  a.cp_cv = 1.4f;
  a.massemol = 28.97f;
  a.facteur_z = 1;
  a.densitegaz = 1;
  a.temp = QStringLiteral("20");
  a.unitetemp = QStringLiteral("°Celsius");
  a.valtemp = 20;
  a.valtempk = 293.15f;
  a.valtempmeca = 20;
  a.valtarage = 10;
  a.valsurpression = 10;
  a.valcpression = 0;
  a.soufflet = QStringLiteral("Non");
  a.plouvert = 12;
  a.kd = a.kd_utilise = 0.975f;
  a.c1 = 356.06f;
  a.ciso = 2.7f;
  a.correction_cpression = 1;
  a.valdiscrupt = 1;
  a.debit = QStringLiteral("10000");
  a.unitedebit = QStringLiteral("Kg/H");
  a.valdebit = 10000;
  a.indicateur_unitdebit = 0;
  a.section_calculee = 10.05;
  a.section_calculee_sq = 1.558f;
  a.s9 = 10.05f;
  a.s9_sq = 1.558f;
  return a;
}

// The air example in the program's record, its flow unit Kg/H in the gas window's list.
inline void preparer_exemple_air() {
  article_courant = exemple_air();
  etat_programme.index_unites_gaz[2] = 1;
}

inline ArticleCourant exemple_vapeur(const char* code = "1") {
  ArticleCourant a;
  a.api_520 = QLatin1String(code);
  a.choixcalcul = QStringLiteral("debit");
  a.fluide = QStringLiteral("Vapeur");
  a.naturefluide = QStringLiteral("Vapeur saturée");
  a.valdebit = 1000;
  a.plouvert = 12;
  a.kd = a.kd_utilise = 0.975f;
  a.correction_cpression = 1;
  a.k1 = 1;
  a.k6 = 1;
  a.valsurpression = 10;
  a.valtarage = 10;
  a.section_calculee = 1.63;
  a.section_calculee_sq = 0.2527f;
  return a;
}

inline ArticleCourant exemple_liquide(const char* code = "2") {
  ArticleCourant a;
  a.api_520 = QLatin1String(code);
  a.choixcalcul = QStringLiteral("debit");
  a.fluide = a.naturefluide = QStringLiteral("Liquide");
  a.indicateur_unitdebit = 0;
  a.valdebit = 10000;
  a.valtarage = 10;
  a.densitegaz = 1;
  a.valcpression = 0;
  a.kw = 1;
  a.kd = a.kd_utilise = 0.65f;
  a.valsurpression = 10;
  a.p1 = 1.1f;
  a.kp = 1;
  a.correction_cpression = 1;
  a.valdiscrupt = 1;
  a.section_calculee = 0.911;
  a.section_calculee_sq = 0.141f;
  return a;
}

}  // namespace orifex::test
