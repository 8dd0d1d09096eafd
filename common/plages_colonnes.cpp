#include "common/plages_colonnes.h"

#include <cmath>
#include <limits>

#include "common/langue.h"

namespace orifex {

namespace {

constexpr double kInfini = std::numeric_limits<double>::infinity();

// (0, 1]: a coefficient that reduces a flow.
constexpr Plage kCoefficient{0, false, 1, true};
// Above 0: an area, a mass, a density, a number of Reynolds.
constexpr Plage kPositif{0, false, kInfini, false};
// At least 0.
constexpr Plage kPasNegatif{0, true, kInfini, false};
// A ratio of specific heats Cp/cv, above 1 for every gas.
constexpr Plage kRapportCpCv{1, false, kInfini, false};
// Liquid water, from 0 °C to the critical point of the older steam tables (374.15 °C).
constexpr Plage kTemperatureEau{0, true, 374.15, true};

struct ColonnePlage {
  const char* table;
  const char* colonne;
  Plage plage;
};

// The number columns of the reference database and their ranges.
const ColonnePlage kColonnes[] = {
    // Discharge coefficients Kd (API 520) and Kdr (ISO 4126-1): at most 1 by definition.
    {"api52093", "GAZ", kCoefficient},
    {"api52093", "Vapeur", kCoefficient},
    {"api52093", "Liquide", kCoefficient},
    {"api520avec", "GAZ", kCoefficient},
    {"api520avec", "Vapeur", kCoefficient},
    {"api520avec", "Liquide", kCoefficient},
    {"iso_coeffecoul", "GAZ", kCoefficient},
    {"iso_coeffecoul", "Vapeur", kCoefficient},
    {"iso_coeffecoul", "Liquide", kCoefficient},
    // Back-pressure corrections Kb and Kw by back pressure in % of the set pressure.
    {"gazcpresv10", "pourcentage", {0, true, 100, true}},
    {"gazcpresv10", "coefficient", kCoefficient},
    {"gazcpresv16", "pourcentage", {0, true, 100, true}},
    {"gazcpresv16", "coefficient", kCoefficient},
    {"liqcpresv", "pourcentage", {0, true, 100, true}},
    {"liqcpresv", "coefficient", kCoefficient},
    // Viscosity correction Kv by Reynolds number.
    {"viscosite", "reynolds", kPositif},
    {"viscosite", "Kw", kCoefficient},
    // Orifice areas, cm² and in².
    {"sectapi", "Section", kPositif},
    {"sectapi", "Section sqinch", kPositif},
    {"sectapi", "SectionR", kPositif},
    {"sectapi", "SectionR sqinch", kPositif},
    // Perfect gases and usual liquids.
    {"gazparfaits", "Masse Moléculaire", kPositif},
    {"gazparfaits", "Densité", kPositif},
    {"gazparfaits", "Cp/cv", kRapportCpCv},
    {"liquide", "Densité", kPositif},
    // Gas coefficient C by ratio of specific heats k.
    {"coefficientC", "c", kPositif},
    {"coefficientC", "k", kRapportCpCv},
    // Minimum set pressures, bar g.
    {"Minitarage", "Tarage mini", kPasNegatif},
    {"minitaragesoufflet", "Tarage mini", kPasNegatif},
    // Water and steam: temperatures in °C, enthalpies and latent heats in kcal/kg (0 for
    // liquid water at 0 °C), specific volumes in m³/kg, pressures in bar g (above vacuum),
    // bar a and kgf/cm² abs.
    {"molier", "temp", kTemperatureEau},
    {"molier", "entalpie", kPasNegatif},
    {"molier", "poidspecif", kPositif},
    {"molier1", "tarage", {-1.01325, false, kInfini, false}},
    {"molier1", "enthalpie", kPasNegatif},
    {"molier1", "chaleur", kPasNegatif},
    {"vapsat", "tarage", kPositif},
    {"vapsat", "Index", kTemperatureEau},
    {"moliertarage", "tarage", kPositif},
    {"moliertarage", "r", kPasNegatif},
    // Noise: the pressure ratio (set pressure + 1) / (back pressure + 1).
    {"bruit", "pr1", {1, true, kInfini, false}},
};

QString nombre(double v) { return QString::number(v, 'g', 15); }

}  // namespace

bool Plage::contient(double v) const {
  const bool au_dessus = bas_inclus ? v >= bas : v > bas;
  const bool au_dessous = haut_inclus ? v <= haut : v < haut;
  return au_dessus && au_dessous;
}

QString Plage::texte() const {
  const bool ouvert = std::isinf(haut);
  const QString h = ouvert ? QString() : nombre(haut);
  return texte_local(QStringLiteral("%1%2 ; %3%4")
                         .arg(bas_inclus ? QStringLiteral("[") : QStringLiteral("]"), nombre(bas),
                              ouvert ? QStringLiteral("+∞") : h,
                              haut_inclus && !ouvert ? QStringLiteral("]") : QStringLiteral("[")),
                     QStringLiteral("%1%2, %3%4")
                         .arg(bas_inclus ? QStringLiteral("[") : QStringLiteral("("), nombre(bas),
                              ouvert ? QStringLiteral("∞") : h,
                              haut_inclus && !ouvert ? QStringLiteral("]") : QStringLiteral(")")));
}

std::optional<Plage> plage_colonne(const QString& table, const QString& colonne) {
  for (const ColonnePlage& c : kColonnes) {
    if (table.compare(QString::fromUtf8(c.table), Qt::CaseInsensitive) == 0 &&
        colonne.compare(QString::fromUtf8(c.colonne), Qt::CaseInsensitive) == 0) {
      return c.plage;
    }
  }
  return std::nullopt;
}

QString message_cellule_hors_plage(const QString& base, const QString& table, int ligne,
                                   const QString& champ, const QString& texte,
                                   const Plage& plage) {
  const QString n = QString::number(ligne);
  const QString cellule = texte.trimmed();
  return texte_local(
      QStringLiteral("La table %1 de la base %2 est refusée : ligne %3, champ « %4 », « %5 » est "
                     "hors de l'intervalle %6 que permet sa grandeur.")
          .arg(table, base, n, champ, cellule, plage.texte()),
      QStringLiteral("Table %1 of database %2 is refused: row %3, field \"%4\", \"%5\" is outside "
                     "the range %6 its quantity allows.")
          .arg(table, base, n, champ, cellule, plage.texte()));
}

QString message_champ_hors_plage(const QString& champ, const QString& texte, const Plage& plage) {
  return texte_local(QStringLiteral("le champ « %1 » attend un nombre dans l'intervalle %2 : « %3 » "
                                    "n'y est pas."),
                     QStringLiteral("field \"%1\" takes a number in the range %2: \"%3\" is not "
                                    "in it."))
      .arg(champ, plage.texte(), texte.trimmed());
}

}  // namespace orifex
