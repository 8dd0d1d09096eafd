#include "common/plages_colonnes.h"

#include <cmath>
#include <limits>

#include <QRegularExpression>

#include "common/langue.h"
#include "common/nombres.h"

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

constexpr SiVide kRefuse = SiVide::refuse;
constexpr SiVide kAucune = SiVide::aucune;
constexpr OrdreLignes kLibre = OrdreLignes::libre;

// A column of orifex.mdb.
constexpr ColonneDeclaree ref(const char* table, const char* colonne, Plage plage,
                              SiVide vide = SiVide::aucune, OrdreLignes ordre = OrdreLignes::libre) {
  return {"orifex.mdb", table, colonne, plage, vide, ordre, false};
}

// The number columns of the reference database orifex.mdb, their ranges, what an empty cell
// means and the order a lookup relies on.
const ColonneDeclaree kOrifex[] = {
    // Discharge coefficients Kd (API 520) and Kdr (ISO 4126-1): at most 1 by definition.
    ref("api52093", "GAZ", kCoefficient),
    ref("api52093", "Vapeur", kCoefficient),
    ref("api52093", "Liquide", kCoefficient),
    ref("api520avec", "GAZ", kCoefficient),
    ref("api520avec", "Vapeur", kCoefficient),
    ref("api520avec", "Liquide", kCoefficient),
    ref("iso_coeffecoul", "GAZ", kCoefficient),
    ref("iso_coeffecoul", "Vapeur", kCoefficient),
    ref("iso_coeffecoul", "Liquide", kCoefficient),
    // Back-pressure corrections Kb and Kw by back pressure in % of the set pressure.
    ref("gazcpresv10", "pourcentage", {0, true, 100, true}),
    ref("gazcpresv10", "coefficient", kCoefficient),
    ref("gazcpresv16", "pourcentage", {0, true, 100, true}),
    ref("gazcpresv16", "coefficient", kCoefficient),
    ref("liqcpresv", "pourcentage", {0, true, 100, true}),
    ref("liqcpresv", "coefficient", kCoefficient),
    // Viscosity correction Kv by Reynolds number.
    ref("viscosite", "reynolds", kPositif),
    ref("viscosite", "Kw", kCoefficient),
    // Orifice areas, cm² and in².
    ref("sectapi", "Section", kPositif),
    ref("sectapi", "Section sqinch", kPositif),
    ref("sectapi", "SectionR", kPositif),
    ref("sectapi", "SectionR sqinch", kPositif),
    // Perfect gases and usual liquids.
    ref("gazparfaits", "Masse Moléculaire", kPositif),
    ref("gazparfaits", "Densité", kPositif),
    ref("gazparfaits", "Cp/cv", kRapportCpCv),
    ref("liquide", "Densité", kPositif),
    // Gas coefficient C by ratio of specific heats k.
    ref("coefficientC", "c", kPositif),
    ref("coefficientC", "k", kRapportCpCv),
    // Minimum set pressures, bar g.
    ref("Minitarage", "Tarage mini", kPasNegatif),
    ref("minitaragesoufflet", "Tarage mini", kPasNegatif),
    // Water and steam: temperatures in °C, enthalpies and latent heats in kcal/kg (0 for
    // liquid water at 0 °C), specific volumes in m³/kg, pressures in bar g (above vacuum),
    // bar a and kgf/cm² abs.
    ref("molier", "temp", kTemperatureEau),
    ref("molier", "entalpie", kPasNegatif),
    ref("molier", "poidspecif", kPositif),
    ref("molier1", "tarage", {-1.01325, false, kInfini, false}),
    ref("molier1", "enthalpie", kPasNegatif),
    ref("molier1", "chaleur", kPasNegatif),
    ref("vapsat", "tarage", kPositif),
    ref("vapsat", "Index", kTemperatureEau),
    ref("moliertarage", "tarage", kPositif),
    ref("moliertarage", "r", kPasNegatif),
    // Noise: the pressure ratio (set pressure + 1) / (back pressure + 1).
    ref("bruit", "pr1", {1, true, kInfini, false}),
};

// The two-phase tables of diphasique.mdb.
const ColonneDeclaree kDiphasique[] = {
    {"diphasique.mdb", "hc", "hc", kCoefficient, kRefuse, kLibre},
};

// A column of a stored quotation row (orifex_offre.mdb, tables OF<n>_<letter>). The row writer
// writes every number column of an item (it refuses a row whose value does not fit its field),
// so an empty cell is a damaged row and refuses it, unless said otherwise.
constexpr ColonneDeclaree offre(const char* colonne, Plage plage, SiVide vide = SiVide::refuse) {
  return {"orifex_offre.mdb", "OF[0-9]+_[A-Za-z]", colonne, plage, vide, OrdreLignes::libre, true};
}

// A whole number of a 16-bit Integer field that counts something (revision, quantity, class).
constexpr Plage kCompte{0, true, 32767, true};
// [0, 1]: a coefficient that reduces a flow, 0 where the item's code or fluid has none.
constexpr Plage kCoefficientOuAucun{0, true, 1, true};
// A gauge pressure in bar g: above vacuum (-1.01325 bar g is 0 bar a).
constexpr Plage kPressionRelative{-1.01325, false, kInfini, false};

// The number columns of a stored quotation row that the documents, the quotation browser and
// the summary read back. A quantity that an item of another fluid or code does not compute is
// stored as 0, so most ranges take 0 in.
const ColonneDeclaree kOffre[] = {
    // Header: revision, quantity and pressure class (a class of 0 where none is chosen).
    offre("Révision", kCompte),
    offre("Quantité", kCompte),
    offre("Classepression", kCompte),
    // 1 a mass flow, 0 a volume flow.
    offre("Indicateur unitdebit", {0, true, 1, true}),
    // Gas properties: Cp/cv (above 1 for every gas, 0 for a liquid or steam), molar mass,
    // density or specific gravity, compressibility Z, temperature in K.
    offre("Cp/cv", kPasNegatif),
    offre("Massemol", kPasNegatif),
    offre("Densitegaz", kPasNegatif),
    offre("Facteur Z", kPasNegatif),
    offre("valtempk", kPasNegatif),
    // Pressures in bar g: set pressure (a safety valve opens above the atmosphere), back
    // pressure, spring setting, service pressures.
    offre("Valtarage", kPositif),
    offre("valcpression", kPressionRelative),
    offre("valreglageressort", kPressionRelative),
    offre("Valpservice", kPressionRelative),
    offre("Pression service", kPressionRelative),
    // The relieving pressure in bar a, and the liquid's P1 (a ratio to the set pressure).
    offre("Plouvert", kPasNegatif),
    offre("P1", kPasNegatif),
    // Overpressure: % of the set pressure, or bar below 1 bar g (ISO 4126-1).
    offre("valsurpression", kPasNegatif),
    // Back pressure in % of the relieving pressure (absolute): no flow at or above 100 %.
    offre("Kb", {0, true, 100, true}),
    // Flows: the required flow (written 0.0005 when none, so never 0), the rated capacity.
    offre("Valdebit", kPositif),
    offre("debitmaxi", kPasNegatif),
    // Areas in cm² and in², 0 where none was calculated (an imposed orifice).
    offre("Section calculée", kPasNegatif),
    offre("Section calculée sq", kPasNegatif),
    offre("Sectionbuse", kPasNegatif),
    offre("s9", kPasNegatif),
    // Coefficients that reduce a flow, by their definition at most 1: Kd (Kdr), Kb or Kw
    // (back pressure), Kv (viscosity, stored as Kw), Kc (rupture disc) and Kq.
    offre("Kd", kCoefficientOuAucun),
    offre("Facteur cpression", kCoefficientOuAucun),
    offre("Kw", kCoefficientOuAucun),
    offre("discrupt", kCoefficientOuAucun),
    offre("Kq", kCoefficientOuAucun),
    // K1: Ksh (superheat, at most 1), or the isentropic exponent of ISO 4126-1 steam (above
    // 1); Kp (liquid overpressure, above 1 beyond 10 %) and Kn (Napier, above 1 at high
    // pressure): no bound of their own.
    offre("K1", kPasNegatif),
    offre("Kp", kPasNegatif),
    offre("K6", kPasNegatif),
    // Gas coefficient C (API 520 and ISO 4126-1), steam specific volumes in m³/kg, viscosity
    // in cP and its correction.
    offre("c1", kPasNegatif),
    offre("ciso", kPasNegatif),
    offre("viso", kPasNegatif),
    offre("volumemassique", kPasNegatif),
    offre("valviscosité", kPasNegatif),
    offre("visco", kPasNegatif),
    // Noise in dB at 1 m and 30 m and the reaction force: 0 for a liquid, which computes none.
    offre("bruit1", kPasNegatif),
    offre("bruit30", kPasNegatif),
    offre("force", kPasNegatif),
    // The mark of a priced row: 1, or 0; a row without the column, or without the mark, has no
    // price.
    offre("Prixfixe", {0, true, 1, true}, SiVide::aucune),
};

const std::vector<ColonneDeclaree>& toutes() {
  static const std::vector<ColonneDeclaree> t = [] {
    std::vector<ColonneDeclaree> v;
    for (const auto& c : kOrifex) v.push_back(c);
    for (const auto& c : kDiphasique) v.push_back(c);
    for (const auto& c : kOffre) v.push_back(c);
    return v;
  }();
  return t;
}

bool table_de(const ColonneDeclaree& c, const QString& table) {
  const QString t = QString::fromUtf8(c.table);
  if (!c.famille) return table.compare(t, Qt::CaseInsensitive) == 0;
  const QRegularExpression motif(QRegularExpression::anchoredPattern(t),
                                 QRegularExpression::CaseInsensitiveOption);
  return motif.match(table).hasMatch();
}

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

std::span<const ColonneDeclaree> colonnes_declarees() { return toutes(); }

const ColonneDeclaree* colonne_declaree(const QString& base, const QString& table,
                                        const QString& colonne) {
  for (const ColonneDeclaree& c : toutes()) {
    if (base.compare(QString::fromUtf8(c.base), Qt::CaseInsensitive) == 0 &&
        colonne.compare(QString::fromUtf8(c.colonne), Qt::CaseInsensitive) == 0 &&
        table_de(c, table)) {
      return &c;
    }
  }
  return nullptr;
}

LectureCellule lire_cellule(const QString& base, const QString& table, int ligne,
                            const QString& colonne, const QVariant& cellule) {
  const QString t = cellule.isNull() ? QString() : cellule.toString();
  const ColonneDeclaree* d = colonne_declaree(base, table, colonne);
  if (!d) {
    return {std::nullopt,
            texte_local(QStringLiteral("La colonne « %1 » de la table %2 de la base %3 n'est pas "
                                       "déclarée : le programme ne peut pas la lire.")
                            .arg(colonne, table, base),
                        QStringLiteral("Column \"%1\" of table %2 of database %3 is not "
                                       "declared: the program cannot read it.")
                            .arg(colonne, table, base))};
  }
  if (t.trimmed().isEmpty()) {
    if (d->vide == SiVide::aucune) return {};
    return {std::nullopt, message_cellule_refusee(base, table, ligne, colonne, t)};
  }
  const std::optional<double> n = nombre_entier(t);
  if (!n) return {std::nullopt, message_cellule_refusee(base, table, ligne, colonne, t)};
  if (!d->plage.contient(*n)) {
    return {std::nullopt, message_cellule_hors_plage(base, table, ligne, colonne, t, d->plage)};
  }
  return {n, {}};
}

QString verifier_ordre(const QString& base, const QString& table, const QString& colonne,
                       const std::vector<std::optional<double>>& valeurs, int premiere_ligne) {
  const ColonneDeclaree* d = colonne_declaree(base, table, colonne);
  if (!d || d->ordre == OrdreLignes::libre) return {};
  std::optional<double> avant;
  for (std::size_t i = 0; i < valeurs.size(); ++i) {
    if (!valeurs[i]) continue;
    const double v = *valeurs[i];
    const bool rompu = avant && (d->ordre == OrdreLignes::croissant ? v <= *avant : v >= *avant);
    if (rompu) {
      const QString n = QString::number(premiere_ligne + int(i));
      return texte_local(
          QStringLiteral("La table %1 de la base %2 est refusée : ligne %3, champ « %4 », %5 "
                         "rompt l'ordre %6 des lignes (la précédente vaut %7).")
              .arg(table, base, n, colonne, nombre(v),
                   d->ordre == OrdreLignes::croissant ? QStringLiteral("croissant")
                                                : QStringLiteral("décroissant"),
                   nombre(*avant)),
          QStringLiteral("Table %1 of database %2 is refused: row %3, field \"%4\", %5 breaks "
                         "the %6 order of the rows (the one before is %7).")
              .arg(table, base, n, colonne, nombre(v),
                   d->ordre == OrdreLignes::croissant ? QStringLiteral("rising")
                                                : QStringLiteral("falling"),
                   nombre(*avant)));
    }
    avant = v;
  }
  return {};
}

std::optional<Plage> plage_colonne(const QString& table, const QString& colonne) {
  const ColonneDeclaree* d = colonne_declaree(QStringLiteral("orifex.mdb"), table, colonne);
  if (!d) return std::nullopt;
  return d->plage;
}

QString message_cellule_refusee(const QString& base, const QString& table, int ligne,
                                const QString& champ, const QString& texte) {
  const QString n = QString::number(ligne);
  const QString cellule = texte.trimmed();
  if (cellule.isEmpty()) {
    return texte_local(
        QStringLiteral("La table %1 de la base %2 est endommagée : ligne %3, champ « %4 », la "
                       "cellule est vide au lieu d'un nombre.")
            .arg(table, base, n, champ),
        QStringLiteral("Table %1 of database %2 is damaged: row %3, field \"%4\", the cell is "
                       "empty instead of a number.")
            .arg(table, base, n, champ));
  }
  return texte_local(
      QStringLiteral("La table %1 de la base %2 est endommagée : ligne %3, champ « %4 », « %5 » "
                     "n'est pas un nombre.")
          .arg(table, base, n, champ, cellule),
      QStringLiteral("Table %1 of database %2 is damaged: row %3, field \"%4\", \"%5\" is not "
                     "a number.")
          .arg(table, base, n, champ, cellule));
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
