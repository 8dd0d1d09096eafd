#include "common/plages_colonnes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QHash>
#include <QRegularExpression>
#include <mutex>

#include "common/langue.h"
#include "common/nombres.h"

// The reference tables' forms (common/tables_reference.cpp) and the two-phase tables
// (twophase/tables_diphasiques.cpp) read each cell through lire_cellule and check every
// declared order of a table when they read it. A column that no declaration names is refused
// at run time; tests/declaration_colonnes_test.cpp walks the shipped databases against the
// declaration and drives every reader over them, so a column read but not declared, a declared
// one that does not exist and a shipped cell outside its declaration each fail it.

namespace orifex {

namespace {

constexpr double kInfini = std::numeric_limits<double>::infinity();

// (0, 1]: a coefficient that reduces a flow.
constexpr Plage kCoefficient{0, false, 1, true};
// Above 0: an area, a mass, a density, a number of Reynolds.
constexpr Plage kPositif{0, false, kInfini, false};
// At least 0.
constexpr Plage kPasNegatif{0, true, kInfini, false};
// A ratio of specific heats Cp/cv, above 1 for every gas and at most 5/3 for an ideal one
// (monatomic); a real gas near its critical point goes beyond, and the table of coefficients C
// runs to 3: no gas the sizing takes is above it.
constexpr Plage kRapportCpCv{1, false, 3, true};
// Liquid water, from 0 °C to the critical point of the older steam tables (374.15 °C).
constexpr Plage kTemperatureEau{0, true, 374.15, true};

constexpr SiVide kRefuse = SiVide::refuse;
constexpr SiVide kAucune = SiVide::aucune;
constexpr OrdreLignes kLibre = OrdreLignes::libre;
constexpr OrdreLignes kCroissant = OrdreLignes::croissant;

// A column of orifex.mdb.
constexpr ColonneDeclaree ref(const char* table, const char* colonne, Plage plage,
                              SiVide vide = SiVide::refuse, OrdreLignes ordre = OrdreLignes::libre) {
  return {"orifex.mdb", table, colonne, plage, vide, ordre, false};
}

// The same column, whose numbers are whole and written in digits.
constexpr ColonneDeclaree entier(ColonneDeclaree c) {
  c.entier = true;
  return c;
}

// The same column, whose numbers are printed as stored: written in digits, with no exponent.
constexpr ColonneDeclaree imprime(ColonneDeclaree c) {
  c.chiffres = true;
  return c;
}

// A column of a family of tables of orifex.mdb, `motif` matched whole.
constexpr ColonneDeclaree famille(const char* motif, const char* colonne, Plage plage,
                                  OrdreLignes ordre = OrdreLignes::libre) {
  return {"orifex.mdb", motif, colonne, plage, SiVide::refuse, ordre, true};
}

// A column of diphasique.mdb; every one of them is needed by a lookup, so none may be empty.
constexpr ColonneDeclaree dip(const char* table, const char* colonne, Plage plage,
                              OrdreLignes ordre = OrdreLignes::libre, bool famille = false) {
  return {"diphasique.mdb", table, colonne, plage, SiVide::refuse, ordre, famille};
}

// The pressure-temperature rating tables of the valve bodies (ASME B16.34 for the classes,
// EN 1092 for PN), one per material and class, named at run time from the material and the
// class: dtwcb1, dtinoxt2, wcbdin3, inoxpn1, a351CN7M-1, a494m352...
constexpr const char* kTablesRating =
    "(dt(wcb|wc6t|inoxt|lcbt)|wcbdin|wcbpn|wc6din|wc6pn|inoxpn|a351cn7m-?|a494m35-?)[0-9]";
// The series tables, one per material, class and edition of API 526: deuswcb1, deusf8m295...
constexpr const char* kTablesSerie = "deus(wcb|wc6|f8m|lcb|cn7m|m351)[0-9]+";
// The critical-ratio tables of a subcooled liquid, one per column of d3colonne: d3hc1...
constexpr const char* kTablesD3hc = "d3hc[0-9]+";

// A gauge pressure, bar g: above vacuum.
constexpr Plage kPressionRelative{-1.01325, false, kInfini, false};
// The highest pressure any valve body is rated for, bar g (below): no set pressure, limit of
// one or service pressure of a valve of these series goes beyond it.
constexpr double kPressionMaxi = 775.7;
constexpr Plage kPressionVanne{-1.01325, false, kPressionMaxi, true};
constexpr Plage kPressionVannePositive{0, false, kPressionMaxi, true};
constexpr Plage kPressionVanneOuZero{0, true, kPressionMaxi, true};
// An orifice's area, cm² and in²: the largest of API 526 is 167.7 cm² (T, 26 in²); no
// relief valve's orifice comes near 1 m².
constexpr Plage kSectionCm2{0, false, 10000, true};
constexpr Plage kSectionIn2{0, false, 1550, true};
// Water and steam tables stop at the critical point, 220.64 bar a (225 kgf/cm² abs): 250
// bounds it in every unit these tables use (bar g, bar a, kgf/cm²).
constexpr Plage kPressionEau{-1.01325, false, 250, true};
constexpr Plage kPressionEauPositive{0, false, 250, true};
// An enthalpy or latent heat of water and steam, kcal/kg: 0 for liquid water at 0 °C, the
// latent heat at most 597 (at 0 °C), steam at the critical point 500; 1000 bounds them all.
constexpr Plage kEnthalpieEau{0, true, 1000, true};
constexpr Plage kEnthalpieEauPositive{0, false, 1000, true};
// The specific volume of liquid water, m³/kg: 0.001 cold, 0.0032 at the critical point.
constexpr Plage kVolumeEau{0, false, 1, true};
// A temperature a seat material is given for, °C: above absolute zero, below 1000 (no
// elastomer nor polymer seat holds near it).
constexpr Plage kTemperatureMatiere{-273.15, false, 1000, true};
// A rating pressure, bar g: above 0 and at most the highest rating of ASME B16.34, class 4500
// at its lowest temperatures for the strongest material group (11 250 psi, 775.7 bar).
constexpr Plage kPressionRating{0, false, 775.7, true};
// A nominal pipe size in inches, as ANSI flanges are sized (ASME B36.10: NPS 1/8 to 80).
constexpr Plage kNps{0.125, true, 80, true};
// A nominal size DN in mm, as PN and ISO-PN flanges are sized (ISO 6708: DN 6 to DN 4000).
constexpr Plage kDn{6, true, 4000, true};
// A flange rating: an ASME class (150 to 4500), a PN (EN 1333: 2.5 to 400) or an ISO 7005
// class designation (20 to 420).
constexpr Plage kClasseAsme{150, true, 4500, true};
constexpr Plage kPn{2.5, true, 400, true};
constexpr Plage kClasseIso{20, true, 420, true};
// A rating temperature, °C: above absolute zero and at most the highest temperature ASME
// B16.34 rates a body for (816 °C, 1500 °F).
constexpr Plage kTemperatureRating{-273.15, false, 816, true};
// A ratio of pressures that cannot exceed 1 (back pressure over set pressure, saturation
// pressure over inlet pressure).
constexpr Plage kFraction{0, true, 1, true};

// The number columns of the reference database orifex.mdb, their ranges, what an empty cell
// means and the order a lookup relies on.
const ColonneDeclaree kOrifex[] = {
    // Discharge coefficients Kd (API 520) and Kdr (ISO 4126-1): at most 1 by definition. An
    // empty cell is a table still to be completed: the coefficient's reader says so.
    ref("api52093", "GAZ", kCoefficient, kAucune),
    ref("api52093", "Vapeur", kCoefficient, kAucune),
    ref("api52093", "Liquide", kCoefficient, kAucune),
    ref("api520avec", "GAZ", kCoefficient, kAucune),
    ref("api520avec", "Vapeur", kCoefficient, kAucune),
    ref("api520avec", "Liquide", kCoefficient, kAucune),
    ref("iso_coeffecoul", "GAZ", kCoefficient, kAucune),
    ref("iso_coeffecoul", "Vapeur", kCoefficient, kAucune),
    ref("iso_coeffecoul", "Liquide", kCoefficient, kAucune),
    // Back-pressure corrections Kb and Kw (API 520 figures 30 and 31) by back pressure in % of
    // the set pressure, looked up as the first row at or above the ratio: rising.
    ref("gazcpresv10", "pourcentage", {0, true, 100, true}, kRefuse, kCroissant),
    ref("gazcpresv10", "coefficient", kCoefficient),
    ref("gazcpresv16", "pourcentage", {0, true, 100, true}, kRefuse, kCroissant),
    ref("gazcpresv16", "coefficient", kCoefficient),
    ref("liqcpresv", "pourcentage", {0, true, 100, true}, kRefuse, kCroissant),
    ref("liqcpresv", "coefficient", kCoefficient),
    // Viscosity correction Kv (API 520 figure 36) by Reynolds number, rising.
    // A Reynolds number, above 0; the figure's curve is flat long before 10^9.
    ref("viscosite", "reynolds", {0, false, 1e9, true}, kRefuse, kCroissant),
    ref("viscosite", "Kw", kCoefficient),
    // Orifice areas of API 526 (effective) and ISO 4126 (actual), cm² and in²: the areas rise
    // with the letter, and the selection takes the first orifice that reaches the required
    // area, so a row out of order is a typo that would skip an orifice. An empty actual area
    // is a table still to be completed, which the ISO sizing asks for before it uses one.
    ref("sectapi", "Section", kSectionCm2, kRefuse, kCroissant),
    ref("sectapi", "Section sqinch", kSectionIn2, kRefuse, kCroissant),
    ref("sectapi", "SectionR", kSectionCm2, kAucune, kCroissant),
    ref("sectapi", "SectionR sqinch", kSectionIn2, kAucune, kCroissant),
    // Perfect gases and usual liquids. A molar mass, g/mol (UF6, among the heaviest gases,
    // 352), and a gas's density relative to air (the same bound over air's 28.96). A gas
    // picked fills M and Cp/cv, which the sizing takes: a gas without them is no gas to
    // offer, and its table is refused as it is read. The density, which the window derives
    // from M, may be left empty.
    ref("gazparfaits", "Masse Moléculaire", {0, false, 1000, true}),
    ref("gazparfaits", "Densité", {0, false, 35, true}, kAucune),
    ref("gazparfaits", "Cp/cv", kRapportCpCv),
    // A liquid's density relative to water: mercury 13.6, no liquid near 25.
    ref("liquide", "Densité", {0, false, 25, true}, kAucune),
    // Gas coefficient C (API 520 table 8) by ratio of specific heats k, rising. C =
    // 520 sqrt(k (2 / (k + 1))^((k + 1) / (k - 1))) rises with k from 520 / sqrt(e) = 315.39...
    // (k towards 1) towards 520 (k without bound): no k of the table gives a C outside that.
    ref("coefficientC", "c", {315.39, false, 520, false}),
    ref("coefficientC", "k", kRapportCpCv, kRefuse, kCroissant),
    // Minimum set pressures of each orifice, bar g, without and with bellows.
    ref("Minitarage", "Tarage mini", kPressionVanneOuZero),
    ref("minitaragesoufflet", "Tarage mini", kPressionVanneOuZero),
    // Water and steam: temperatures in °C, enthalpies and latent heats in kcal/kg (0 for
    // liquid water at 0 °C), specific volumes in m³/kg, pressures in bar g (above vacuum),
    // bar a and kgf/cm² abs. The keys the lookups scan rise; so does the saturation
    // temperature with its pressure.
    ref("molier", "temp", kTemperatureEau, kRefuse, kCroissant),
    ref("molier", "entalpie", kEnthalpieEau),
    ref("molier", "poidspecif", kVolumeEau),
    ref("molier1", "tarage", kPressionEau, kRefuse, kCroissant),
    ref("molier1", "enthalpie", kEnthalpieEau),
    ref("molier1", "chaleur", kEnthalpieEau),
    ref("vapsat", "tarage", kPressionEauPositive, kRefuse, kCroissant),
    ref("vapsat", "Index", kTemperatureEau, kRefuse, kCroissant),
    // Latent heat of vaporisation by pressure: above 0 below the critical point.
    ref("moliertarage", "tarage", kPressionEauPositive, kRefuse, kCroissant),
    ref("moliertarage", "r", kEnthalpieEauPositive),
    // Noise (API 521): the pressure ratio (set pressure + 1) / (back pressure + 1), at least 1
    // and rising (at most the highest set pressure over the atmosphere), and the sound level
    // it gives at 30 m, dB, above 0. No sound in air exceeds about 194 dB (re 20 µPa): there
    // the pressure's trough reaches vacuum.
    ref("bruit", "pr1", {1, true, kPressionMaxi + 1, true}, kRefuse, kCroissant),
    ref("bruit", "l1", {0, false, 194, true}),
    // The O-ring seats: the service temperatures (°C, above absolute zero) and set pressures
    // (bar g) each material allows; an empty cell is no limit on that side.
    ref("matierejointtorique", "minitemp", kTemperatureMatiere, kAucune),
    ref("matierejointtorique", "maxitemp", kTemperatureMatiere, kAucune),
    // A seat material's pressure limits are the material's, not a body's: no elastomer nor
    // polymer holds 10 kbar.
    ref("matierejointtorique", "minitarage", {-1.01325, false, 10000, true}, kAucune),
    ref("matierejointtorique", "maxitarage", {0, false, 10000, true}, kAucune),
    // Pressure-temperature ratings: temperatures rise row after row (the check takes the
    // first row at or above the temperature), pressures within the ratings of the classes.
    famille(kTablesRating, "Température", kTemperatureRating, kCroissant),
    famille(kTablesRating, "pression", kPressionRating),
    // The counter of the quotations: the number of the last one begun, a whole number that
    // fits the 6 digits of a quotation's name.
    entier(ref("numoffre", "numero", {0, true, 999999, true})),
    // Series tables. The series' pressure class, an ASME class (150 to 4500), is kept in the
    // quotation row as a whole number. The outlet class chooses the outlet's rating table: an
    // ASME class, a PN (2.5 to 400) or an ISO 7005 class designation (20 to 420).
    entier(famille(kTablesSerie, "classe de pression", kClasseAsme)),
    entier(famille(kTablesSerie, "Rating sortie Ansi", kClasseAsme)),
    imprime(famille(kTablesSerie, "Rating sortie PN", kPn)),
    entier(famille(kTablesSerie, "Rating sortie ISO-PN", kClasseIso)),
    // The inlet ratings, printed as stored on the documents ("ANSI 300").
    entier(famille(kTablesSerie, "Rating entrée Ansi", kClasseAsme)),
    imprime(famille(kTablesSerie, "Rating entrée PN", kPn)),
    entier(famille(kTablesSerie, "Rating entrée ISO-PN", kClasseIso)),
    // The inlet and outlet sizes, printed as stored in the model designation ("3.L.4") and on
    // the documents: inches for ANSI flanges, a whole DN for the others.
    imprime(famille(kTablesSerie, "DN entrée Ansi", kNps)),
    imprime(famille(kTablesSerie, "DN sortie Ansi", kNps)),
    entier(famille(kTablesSerie, "DN entrée PN", kDn)),
    entier(famille(kTablesSerie, "DN sortie PN", kDn)),
    entier(famille(kTablesSerie, "DN entrée ISO-PN", kDn)),
    entier(famille(kTablesSerie, "DN sortie ISO-PN", kDn)),
    // The dimensions the data sheet prints, in whole mm as a drawing gives them: the
    // centre-to-face dimensions A and B, which no safety valve brings near 2 m, and the
    // overall height, which none brings near 5 m. The weight in kg, below 10 t.
    entier(famille(kTablesSerie, "Entr'axe A", {0, false, 2000, true})),
    entier(famille(kTablesSerie, "Entr'axe B", {0, false, 2000, true})),
    entier(famille(kTablesSerie, "Hauteur total", {0, false, 5000, true})),
    imprime(famille(kTablesSerie, "Poids", {0, false, 10000, true})),
    // The set-pressure and back-pressure limits of each orifice, bar g: a maximum is above 0;
    // 0 is "not made for it" for the cold maxima and the balanced back pressure.
    famille(kTablesSerie, "Tarage maxi API bar", kPressionVannePositive),
    famille(kTablesSerie, "Tarage maxi PN bar", kPressionVannePositive),
    famille(kTablesSerie, "Tarage maxi -29°C", kPressionVannePositive),
    famille(kTablesSerie, "tarage maxi -60°C", kPressionVanneOuZero),
    famille(kTablesSerie, "tarage maxi -100°C", kPressionVanneOuZero),
    famille(kTablesSerie, "C/pression constante API", kPressionVannePositive),
    famille(kTablesSerie, "C/pression équilibrée API", kPressionVanneOuZero),
    famille(kTablesSerie, "C/pression constante PN", kPressionVannePositive),
    famille(kTablesSerie, "Tarage mini", kPressionVanneOuZero),
    famille(kTablesSerie, "Tarage mini soufflet", kPressionVanneOuZero),
    // The orifice's effective area, cm², which the list of orifices compares.
    famille(kTablesSerie, "section", kSectionCm2),
};

// The two-phase tables of diphasique.mdb (API 520 Part I appendix D, the omega method).
const ColonneDeclaree kDiphasique[] = {
    // Critical pressure ratio eta_c by omega: omega at least 0 and rising (the lookup takes
    // the last row below omega); eta_c is a ratio of pressures in (0, 1], rising with omega.
    // Omega has no bound of its own; the table runs to 2000, where eta_c is flat.
    dip("hc", "µ", {0, true, 1e6, true}, kCroissant),
    dip("hc", "hc", kCoefficient, kCroissant),
    // Back-pressure factor Kb by Pb/Ps: the ratio in [0, 1] and rising (first row at or
    // above it); Kb in (0, 1], the area divides by it.
    dip("facteur_cpression", "pbps", kFraction, kCroissant),
    dip("facteur_cpression", "kb", kCoefficient),
    // API 526 orifices: areas in in² and cm², above 0 and rising with the letter (the first
    // orifice that reaches the required area is taken).
    dip("SectAPI", "section sqinch", kSectionIn2, kCroissant),
    dip("SectAPI", "section", kSectionCm2, kCroissant),
    // Subcooled liquid: the column of d3hc<n> for omega_s (omega_s at least 0 and rising, the
    // column a whole number from 1, rising with it), then eta_c by eta_s in each column
    // (eta_s a pressure ratio in (0, 1], rising; eta_c in (0, 1]).
    dip("d3colonne", "dataw", {0, true, 1e6, true}, kCroissant),
    dip("d3colonne", "datacolonne", {1, true, 999, true}, kCroissant),
    dip(kTablesD3hc, "datahs", kCoefficient, kCroissant, true),
    dip(kTablesD3hc, "datahc", kCoefficient, kLibre, true),
};

// The flange-facing tables of the accessories, one per standard, side and class: faceansientree,
// facedinsortie, faceisoentree20...
constexpr const char* kTablesFaces = "face(ansi|din|iso)(entree|sortie)[0-9]*";
// The trim material tables of the accessories: bonnet, nozzle, disc, bellows.
constexpr const char* kTablesMatieres = "matiere(chapeau|buse|clapet|soufflet)";

constexpr ExigenceTable exige(const char* base, const char* table, Exigence e,
                              const char* colonne, const char* colonne2 = nullptr) {
  return {base, table, e, colonne, colonne2, false};
}
constexpr ExigenceTable exige_famille(const char* motif, Exigence e, const char* colonne,
                                      const char* colonne2 = nullptr) {
  return {"orifex.mdb", motif, e, colonne, colonne2, true};
}

// What the tables need as a whole.
const ExigenceTable kExigences[] = {
    // Orifice letters. The selection takes the first orifice that reaches the required area,
    // then the series row and the minimum set pressures by its letter: a letter given twice
    // (J renamed E) would select an "E" with J's area and E's series row.
    exige("orifex.mdb", "sectapi", Exigence::rempli, "Symbol buse"),
    exige("orifex.mdb", "sectapi", Exigence::unique, "Symbol buse"),
    exige_famille(kTablesSerie, Exigence::rempli, "Buse symbol"),
    exige_famille(kTablesSerie, Exigence::unique, "Buse symbol"),
    exige("orifex.mdb", "Minitarage", Exigence::rempli, "buse"),
    exige("orifex.mdb", "Minitarage", Exigence::unique, "buse"),
    exige("orifex.mdb", "minitaragesoufflet", Exigence::rempli, "buse"),
    exige("orifex.mdb", "minitaragesoufflet", Exigence::unique, "buse"),
    exige("diphasique.mdb", "SectAPI", Exigence::rempli, "symbol buse"),
    exige("diphasique.mdb", "SectAPI", Exigence::unique, "symbol buse"),
    // The names the pick lists offer: a name given twice is one entry of the list for two
    // rows, and a pick by it would fill one row's values for the other's name. None empty:
    // the list would offer a blank line.
    exige("orifex.mdb", "gazparfaits", Exigence::rempli, "Nom Français"),
    exige("orifex.mdb", "gazparfaits", Exigence::unique, "Nom Français"),
    exige("orifex.mdb", "gazparfaits", Exigence::rempli, "Nom Anglais"),
    exige("orifex.mdb", "gazparfaits", Exigence::unique, "Nom Anglais"),
    exige("orifex.mdb", "liquide", Exigence::rempli, "Nom Français"),
    exige("orifex.mdb", "liquide", Exigence::unique, "Nom Français"),
    exige("orifex.mdb", "liquide", Exigence::rempli, "Nom Anglais"),
    exige("orifex.mdb", "liquide", Exigence::unique, "Nom Anglais"),
    exige("orifex.mdb", "coefficientC", Exigence::unique, "c"),
    // A seat material may have several rows, each limiting what the others allow (the seat
    // check reads every row of the material): a name, never empty, not a unique one; its list
    // shows each name once (noms_joints, quotation/accessoires.h).
    exige("orifex.mdb", "matierejointtorique", Exigence::rempli, "matiere"),
    // The trim materials, springs and levers the accessories window lists and the item
    // prints as chosen: as the facings, a name twice (as is, with a blank, in other case)
    // would be listed twice, and an empty one a blank line.
    exige_famille(kTablesMatieres, Exigence::rempli, "matiere"),
    exige_famille(kTablesMatieres, Exigence::unique, "matiere"),
    exige("orifex.mdb", "matiereressort", Exigence::rempli, "matiere"),
    exige("orifex.mdb", "matiereressort", Exigence::unique, "matiere"),
    exige("orifex.mdb", "matiereressort", Exigence::rempli, "matiereanglais"),
    exige("orifex.mdb", "matiereressort", Exigence::unique, "matiereanglais"),
    exige("orifex.mdb", "accessoires", Exigence::rempli, "levier"),
    exige("orifex.mdb", "accessoires", Exigence::unique, "levier"),
    exige("orifex.mdb", "accessoires", Exigence::rempli, "levieranglais"),
    exige("orifex.mdb", "accessoires", Exigence::unique, "levieranglais"),
    // A model whose minimum set pressure is above its maximum has no set pressure at all.
    exige_famille(kTablesSerie, Exigence::au_plus, "Tarage mini", "Tarage maxi API bar"),
    exige_famille(kTablesSerie, Exigence::au_plus, "Tarage mini", "Tarage maxi PN bar"),
    // The service limits of each O-ring seat material.
    exige("orifex.mdb", "matierejointtorique", Exigence::au_plus, "minitemp", "maxitemp"),
    exige("orifex.mdb", "matierejointtorique", Exigence::au_plus, "minitarage", "maxitarage"),
    // The facings: the list shows a text, and the document prints the code of the text chosen,
    // found by that text. An empty code would leave the code proposed before on the document.
    exige_famille(kTablesFaces, Exigence::rempli, "code"),
    exige_famille(kTablesFaces, Exigence::rempli, "textfrancais"),
    exige_famille(kTablesFaces, Exigence::unique, "textfrancais"),
    exige_famille(kTablesFaces, Exigence::rempli, "textanglais"),
    exige_famille(kTablesFaces, Exigence::unique, "textanglais"),
    // The tables the sizing and the selection read a value from: none has a value that could
    // stand in for it (a noise term, a minimum set pressure, a viscosity correction), so a
    // table emptied, dropped or lacking a column is refused, named, rather than passed over.
    exige("orifex.mdb", "sectapi", Exigence::lignes, ""),
    exige("orifex.mdb", "api52093", Exigence::lignes, ""),
    exige("orifex.mdb", "api520avec", Exigence::lignes, ""),
    exige("orifex.mdb", "iso_coeffecoul", Exigence::lignes, ""),
    exige("orifex.mdb", "gazcpresv10", Exigence::lignes, ""),
    exige("orifex.mdb", "gazcpresv16", Exigence::lignes, ""),
    exige("orifex.mdb", "liqcpresv", Exigence::lignes, ""),
    exige("orifex.mdb", "viscosite", Exigence::lignes, ""),
    exige("orifex.mdb", "coefficientC", Exigence::lignes, ""),
    exige("orifex.mdb", "Minitarage", Exigence::lignes, ""),
    exige("orifex.mdb", "minitaragesoufflet", Exigence::lignes, ""),
    exige("orifex.mdb", "molier", Exigence::lignes, ""),
    exige("orifex.mdb", "molier1", Exigence::lignes, ""),
    exige("orifex.mdb", "vapsat", Exigence::lignes, ""),
    exige("orifex.mdb", "moliertarage", Exigence::lignes, ""),
    exige("orifex.mdb", "bruit", Exigence::lignes, ""),
    exige_famille(kTablesRating, Exigence::lignes, ""),
    exige_famille(kTablesSerie, Exigence::lignes, ""),
    // The company record every document prints: one row, shipped with empty cells for the
    // installation to fill in; a table without its row has no record to fill in.
    exige("orifex.mdb", "Personalisation", Exigence::lignes, ""),
};

const std::vector<ColonneDeclaree>& toutes() {
  static const std::vector<ColonneDeclaree> t = [] {
    std::vector<ColonneDeclaree> v;
    for (const auto& c : kOrifex) v.push_back(c);
    for (const auto& c : kDiphasique) v.push_back(c);
    return v;
  }();
  return t;
}

// The families' patterns, compiled once, by declaration.
const std::vector<QRegularExpression>& motifs() {
  static const std::vector<QRegularExpression> m = [] {
    std::vector<QRegularExpression> v;
    for (const ColonneDeclaree& c : toutes()) {
      v.emplace_back(c.famille ? QRegularExpression::anchoredPattern(QString::fromUtf8(c.table))
                               : QString(),
                     QRegularExpression::CaseInsensitiveOption);
    }
    return v;
  }();
  return m;
}

bool table_de(const ColonneDeclaree& c, const QString& table) {
  if (!c.famille) return table.compare(QString::fromUtf8(c.table), Qt::CaseInsensitive) == 0;
  return motifs()[std::size_t(&c - toutes().data())].match(table).hasMatch();
}

// The declarations found, by file, table and column in lower case: a table's cells are read
// one by one, each through its declaration.
const ColonneDeclaree* trouver(const QString& base, const QString& table, const QString& colonne) {
  static std::mutex verrou;
  static QHash<QString, const ColonneDeclaree*> trouvees;
  const QString cle = base.toLower() + QLatin1Char('\t') + table.toLower() + QLatin1Char('\t') +
                      colonne.toLower();
  std::lock_guard<std::mutex> garde(verrou);
  const auto t = trouvees.constFind(cle);
  if (t != trouvees.constEnd()) return *t;
  const ColonneDeclaree* r = nullptr;
  for (const ColonneDeclaree& c : toutes()) {
    if (base.compare(QString::fromUtf8(c.base), Qt::CaseInsensitive) == 0 &&
        colonne.compare(QString::fromUtf8(c.colonne), Qt::CaseInsensitive) == 0 &&
        table_de(c, table)) {
      r = &c;
      break;
    }
  }
  trouvees.insert(cle, r);
  return r;
}

// Whether `table` is the table `motif` names, or one of its family.
bool correspond(const char* motif, bool famille, const QString& table) {
  if (!famille) return table.compare(QString::fromUtf8(motif), Qt::CaseInsensitive) == 0;
  static std::mutex verrou;
  static QHash<const char*, QRegularExpression> compiles;
  std::lock_guard<std::mutex> garde(verrou);
  auto m = compiles.find(motif);
  if (m == compiles.end()) {
    m = compiles.insert(motif, QRegularExpression(QRegularExpression::anchoredPattern(
                                                      QString::fromUtf8(motif)),
                                                  QRegularExpression::CaseInsensitiveOption));
  }
  return m->match(table).hasMatch();
}

QString nombre(double v) { return QString::number(v, 'g', 15); }

// What is wrong with a cell (`cellule` trimmed), as a refusal says it after the row and column.
QString raison_vide() {
  return texte_local(QStringLiteral("la cellule est vide au lieu d'un nombre"),
                     QStringLiteral("the cell is empty instead of a number"));
}
QString raison_pas_un_nombre(const QString& cellule) {
  return texte_local(QStringLiteral("« %1 » n'est pas un nombre"),
                     QStringLiteral("\"%1\" is not a number"))
      .arg(cellule);
}
QString raison_pas_entier(const QString& cellule) {
  return texte_local(QStringLiteral("« %1 » n'est pas un nombre entier écrit en chiffres"),
                     QStringLiteral("\"%1\" is not a whole number written in digits"))
      .arg(cellule);
}
QString raison_pas_en_chiffres(const QString& cellule) {
  return texte_local(QStringLiteral("« %1 » n'est pas un nombre écrit en chiffres sans exposant"),
                     QStringLiteral("\"%1\" is not a number written in digits without an exponent"))
      .arg(cellule);
}
QString raison_non_fini(const QString& cellule) {
  return texte_local(QStringLiteral("« %1 » n'est pas un nombre fini que le programme puisse "
                                    "calculer"),
                     QStringLiteral("\"%1\" is not a finite number the program can compute with"))
      .arg(cellule);
}
QString raison_texte_vide() {
  return texte_local(QStringLiteral("la cellule est vide, alors qu'aucune ligne ne peut laisser ce "
                                    "champ vide"),
                     QStringLiteral("the cell is empty, and no row may leave this field empty"));
}
QString raison_en_double(const QString& cellule, int ligne) {
  return texte_local(QStringLiteral("« %1 » est déjà à la ligne %2 : deux lignes ne peuvent pas "
                                    "avoir la même valeur dans ce champ"),
                     QStringLiteral("\"%1\" is already in row %2: no two rows may hold the same "
                                    "value in this field"))
      .arg(cellule, QString::number(ligne));
}
QString raison_au_dessus(const QString& mini, const QString& maxi, const QString& champ_maxi) {
  return texte_local(QStringLiteral("le minimum %1 dépasse le maximum %2 du champ « %3 »"),
                     QStringLiteral("the minimum %1 is above the maximum %2 of field \"%3\""))
      .arg(mini, maxi, champ_maxi);
}
QString raison_hors_plage(const QString& cellule, const Plage& plage) {
  return texte_local(
             QStringLiteral("« %1 » est hors de l'intervalle %2 que permet sa grandeur"),
             QStringLiteral("\"%1\" is outside the range %2 its quantity allows"))
      .arg(cellule, plage.texte());
}

// The refusal of table `table` of `base` for the cell of row `ligne`, column `champ`: damaged
// (not a number where one is due) or refused (a number its quantity cannot be).
QString dans_la_table(const QString& base, const QString& table, int ligne, const QString& champ,
                      const QString& raison, bool endommagee) {
  const QString n = QString::number(ligne);
  return endommagee
             ? texte_local(QStringLiteral("La table %1 de la base %2 est endommagée : ligne %3, "
                                          "champ « %4 », %5.")
                               .arg(table, base, n, champ, raison),
                           QStringLiteral("Table %1 of database %2 is damaged: row %3, field "
                                          "\"%4\", %5.")
                               .arg(table, base, n, champ, raison))
             : texte_local(QStringLiteral("La table %1 de la base %2 est refusée : ligne %3, "
                                          "champ « %4 », %5.")
                               .arg(table, base, n, champ, raison),
                           QStringLiteral("Table %1 of database %2 is refused: row %3, field "
                                          "\"%4\", %5.")
                               .arg(table, base, n, champ, raison));
}

}  // namespace

bool Plage::contient(double v) const {
  // No quantity is infinite nor undefined, and the program computes in single precision in
  // places: a number beyond it would be read as infinity there (and 1e300 m² prints as 0).
  if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) return false;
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
  return trouver(base, table, colonne);
}

std::vector<const ColonneDeclaree*> colonnes_de_table(const QString& base, const QString& table) {
  std::vector<const ColonneDeclaree*> r;
  for (const ColonneDeclaree& c : toutes()) {
    if (base.compare(QString::fromUtf8(c.base), Qt::CaseInsensitive) == 0 && table_de(c, table)) {
      r.push_back(&c);
    }
  }
  return r;
}

LectureCellule lire_cellule(const QString& base_declaree, const QString& table, int ligne,
                            const QString& colonne, const QVariant& cellule,
                            const QString& fichier) {
  const QString base = fichier.isEmpty() ? base_declaree : fichier;
  const QString t = cellule.isNull() ? QString() : cellule.toString();
  const ColonneDeclaree* d = colonne_declaree(base_declaree, table, colonne);
  if (!d) {
    return {std::nullopt,
            texte_local(QStringLiteral("La colonne « %1 » de la table %2 de la base %3 n'est pas "
                                       "déclarée : le programme ne peut pas la lire.")
                            .arg(colonne, table, base),
                        QStringLiteral("Column \"%1\" of table %2 of database %3 is not "
                                       "declared: the program cannot read it.")
                            .arg(colonne, table, base)),
            {}};
  }
  return lire_cellule_declaree(*d, base, table, ligne, colonne, cellule);
}

LectureCellule lire_cellule_declaree(const ColonneDeclaree& declaree, const QString& base,
                                     const QString& table, int ligne, const QString& colonne,
                                     const QVariant& cellule) {
  const ColonneDeclaree* d = &declaree;
  const QString t = cellule.isNull() ? QString() : cellule.toString();
  const QString cellule_lue = t.trimmed();
  if (cellule_lue.isEmpty()) {
    if (d->vide == SiVide::aucune) return {};
    return {std::nullopt, message_cellule_refusee(base, table, ligne, colonne, t), raison_vide()};
  }
  const std::optional<double> n = nombre_entier(t);
  if (!n) {
    return {std::nullopt, message_cellule_refusee(base, table, ligne, colonne, t),
            raison_pas_un_nombre(cellule_lue)};
  }
  if (d->entier && (*n != std::floor(*n) || cellule_lue.contains(QLatin1Char('.')) ||
                    cellule_lue.contains(QLatin1Char('e'), Qt::CaseInsensitive))) {
    const QString raison = raison_pas_entier(cellule_lue);
    return {std::nullopt, dans_la_table(base, table, ligne, colonne, raison, true), raison};
  }
  if (d->chiffres && cellule_lue.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
    const QString raison = raison_pas_en_chiffres(cellule_lue);
    return {std::nullopt, dans_la_table(base, table, ligne, colonne, raison, true), raison};
  }
  if (!std::isfinite(*n) || std::fabs(*n) > double(std::numeric_limits<float>::max())) {
    const QString raison = raison_non_fini(cellule_lue);
    return {std::nullopt, dans_la_table(base, table, ligne, colonne, raison, false), raison};
  }
  if (!d->plage.contient(*n)) {
    return {std::nullopt, message_cellule_hors_plage(base, table, ligne, colonne, t, d->plage),
            raison_hors_plage(cellule_lue, d->plage)};
  }
  return {n, {}, {}};
}

QString cle_comparee(const QString& cle) { return cle.trimmed().toCaseFolded(); }

bool memes_cles(const QString& a, const QString& b) { return cle_comparee(a) == cle_comparee(b); }

std::span<const ExigenceTable> exigences_declarees() { return kExigences; }

std::vector<const ExigenceTable*> exigences_de_table(const QString& base, const QString& table) {
  std::vector<const ExigenceTable*> r;
  for (const ExigenceTable& e : kExigences) {
    if (base.compare(QString::fromUtf8(e.base), Qt::CaseInsensitive) == 0 &&
        correspond(e.table, e.famille, table)) {
      r.push_back(&e);
    }
  }
  return r;
}

QString verifier_exigences(const QString& base_declaree, const QString& table, int nombre_lignes,
                           const CelluleLue& cellule, const QString& fichier) {
  const QString base = fichier.isEmpty() ? base_declaree : fichier;
  if (nombre_lignes <= 0) {
    return table_requise(base_declaree, table) ? message_table_vide(base, table) : QString();
  }
  auto texte = [](const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); };
  for (const ExigenceTable* e : exigences_de_table(base_declaree, table)) {
    const QString colonne = QString::fromUtf8(e->colonne);
    const QString colonne2 = e->colonne2 ? QString::fromUtf8(e->colonne2) : QString();
    for (const QString& c : {colonne, colonne2}) {
      if (!c.isEmpty() && !cellule(0, c)) return message_colonne_absente(base, table, c);
    }
    switch (e->exigence) {
      case Exigence::rempli:
        for (int i = 0; i < nombre_lignes; ++i) {
          if (texte(cellule(i, colonne).value_or(QVariant())).isEmpty()) {
            return dans_la_table(base, table, i + 1, colonne, raison_texte_vide(), false);
          }
        }
        break;
      case Exigence::unique: {
        QHash<QString, int> vues;  // each text met, by its form compared, and its row
        for (int i = 0; i < nombre_lignes; ++i) {
          const QString t = texte(cellule(i, colonne).value_or(QVariant()));
          if (t.isEmpty()) continue;  // an empty cell is the concern of `rempli`, where declared
          const QString cle = cle_comparee(t);
          const auto avant = vues.constFind(cle);
          if (avant != vues.constEnd()) {
            return dans_la_table(base, table, i + 1, colonne, raison_en_double(t, *avant), false);
          }
          vues.insert(cle, i + 1);
        }
        break;
      }
      case Exigence::lignes:
        for (const ColonneDeclaree* d : colonnes_de_table(base_declaree, table)) {
          const QString c = QString::fromUtf8(d->colonne);
          if (!cellule(0, c)) return message_colonne_absente(base, table, c);
        }
        break;
      case Exigence::au_plus:
        for (int i = 0; i < nombre_lignes; ++i) {
          const QVariant mini = cellule(i, colonne).value_or(QVariant());
          const QVariant maxi = cellule(i, colonne2).value_or(QVariant());
          const LectureCellule a =
              lire_cellule(base_declaree, table, i + 1, colonne, mini, fichier);
          if (!a.ok()) return a.refus;
          const LectureCellule b =
              lire_cellule(base_declaree, table, i + 1, colonne2, maxi, fichier);
          if (!b.ok()) return b.refus;
          if (a.valeur && b.valeur && *a.valeur > *b.valeur) {
            return dans_la_table(base, table, i + 1, colonne,
                                 raison_au_dessus(texte(mini), texte(maxi), colonne2), false);
          }
        }
        break;
    }
  }
  return {};
}

QString verifier_table(const QString& base_declaree, const QString& table, int nombre_lignes,
                       const QStringList& colonnes, const CelluleLue& cellule,
                       const QString& fichier) {
  for (const QString& colonne : colonnes) {
    if (!colonne_declaree(base_declaree, table, colonne)) continue;  // a text, or not read
    std::vector<std::optional<double>> valeurs;
    valeurs.reserve(std::size_t(std::max(nombre_lignes, 0)));
    for (int i = 0; i < nombre_lignes; ++i) {
      const LectureCellule lu = lire_cellule(base_declaree, table, i + 1, colonne,
                                             cellule(i, colonne).value_or(QVariant()), fichier);
      if (!lu.ok()) return lu.refus;
      valeurs.push_back(lu.valeur);
    }
    const QString ordre = verifier_ordre(base_declaree, table, colonne, valeurs, 1, fichier);
    if (!ordre.isEmpty()) return ordre;
  }
  return verifier_exigences(base_declaree, table, nombre_lignes, cellule, fichier);
}

CelluleLue cellules_lues(const QList<QSqlRecord>& lignes) {
  return [&lignes](int n, const QString& colonne) -> std::optional<QVariant> {
    if (n < 0 || n >= lignes.size()) return std::nullopt;
    const int i = lignes[n].indexOf(colonne);
    if (i < 0) return std::nullopt;
    return lignes[n].value(i);
  };
}

CelluleLue cellules_lues(const QStringList& champs, const QList<QStringList>& lignes) {
  return [&champs, &lignes](int n, const QString& colonne) -> std::optional<QVariant> {
    if (n < 0 || n >= lignes.size()) return std::nullopt;
    for (qsizetype c = 0; c < champs.size(); ++c) {
      if (champs[c].compare(colonne, Qt::CaseInsensitive) == 0) return lignes[n].value(c);
    }
    return std::nullopt;
  };
}

QStringList colonnes_lues(const QList<QSqlRecord>& lignes) {
  QStringList r;
  if (lignes.isEmpty()) return r;
  const QSqlRecord& premiere = lignes.first();
  for (int i = 0; i < premiere.count(); ++i) r << premiere.fieldName(i);
  return r;
}

QString verifier_ordre(const QString& base_declaree, const QString& table, const QString& colonne,
                       const std::vector<std::optional<double>>& valeurs, int premiere_ligne,
                       const QString& fichier) {
  const QString base = fichier.isEmpty() ? base_declaree : fichier;
  const ColonneDeclaree* d = colonne_declaree(base_declaree, table, colonne);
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

QString message_cellule_refusee(const QString& base, const QString& table, int ligne,
                                const QString& champ, const QString& texte) {
  const QString cellule = texte.trimmed();
  return dans_la_table(base, table, ligne, champ,
                       cellule.isEmpty() ? raison_vide() : raison_pas_un_nombre(cellule), true);
}

QString message_cellule_hors_plage(const QString& base, const QString& table, int ligne,
                                   const QString& champ, const QString& texte,
                                   const Plage& plage) {
  return dans_la_table(base, table, ligne, champ, raison_hors_plage(texte.trimmed(), plage),
                       false);
}

QString message_colonne_absente(const QString& base, const QString& table, const QString& champ) {
  return texte_local(QStringLiteral("La table %1 de la base %2 est endommagée : le champ « %3 » "
                                    "manque.")
                         .arg(table, base, champ),
                     QStringLiteral("Table %1 of database %2 is damaged: field \"%3\" is missing.")
                         .arg(table, base, champ));
}

QString message_table_vide(const QString& base, const QString& table) {
  return texte_local(QStringLiteral("La table %1 de la base %2 est vide : le programme ne peut "
                                    "rien en lire, et rien n'en tient lieu.")
                         .arg(table, base),
                     QStringLiteral("Table %1 of database %2 is empty: the program can read "
                                    "nothing from it, and nothing stands in for it.")
                         .arg(table, base));
}

QString message_table_manquante(const QString& base, const QString& table) {
  return texte_local(QStringLiteral("La table %1 manque dans la base %2 : le programme ne peut "
                                    "pas s'en passer, et rien n'en tient lieu.")
                         .arg(table, base),
                     QStringLiteral("Table %1 is missing from database %2: the program cannot do "
                                    "without it, and nothing stands in for it.")
                         .arg(table, base));
}

bool table_requise(const QString& base, const QString& table) {
  for (const ExigenceTable* e : exigences_de_table(base, table)) {
    if (e->exigence == Exigence::lignes) return true;
  }
  return false;
}

QString message_champ_vide(const QString& champ, const Plage& plage) {
  return texte_local(QStringLiteral("le champ « %1 » ne peut pas rester vide : il attend un nombre "
                                    "dans l'intervalle %2."),
                     QStringLiteral("field \"%1\" cannot be left empty: it takes a number in the "
                                    "range %2."))
      .arg(champ, plage.texte());
}

QString message_champ_hors_plage(const QString& champ, const QString& texte, const Plage& plage) {
  return texte_local(QStringLiteral("le champ « %1 » attend un nombre dans l'intervalle %2 : « %3 » "
                                    "n'y est pas."),
                     QStringLiteral("field \"%1\" takes a number in the range %2: \"%3\" is not "
                                    "in it."))
      .arg(champ, plage.texte(), texte.trimmed());
}

}  // namespace orifex
