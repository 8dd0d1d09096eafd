#include "quotation/declaration_ligne.h"

#include "common/cp1252.h"

#include <QDate>
#include <QHash>
#include <QSqlField>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "common/base.h"
#include "common/cp1252.h"
#include "common/langue.h"
#include "common/nombres.h"
#include "quotation/champ_offre.h"
#include "sizing/eau_surchauffee.h"
#include "sizing/liquide.h"
#include "sizing/unites.h"
#include "sizing/vapeur.h"

namespace orifex {

namespace {

const char* const kBase = "orifex_offre.mdb";
const char* const kFamille = "OF[0-9]+_[A-Za-z]";

constexpr Plage plage(double bas, bool bas_inclus, double haut, bool haut_inclus) {
  return {bas, bas_inclus, haut, haut_inclus};
}
// [bas, haut]
constexpr Plage entre(double bas, double haut) { return {bas, true, haut, true}; }

// A number column of the row.
ColonneDeclaree nombre(const char* colonne, Plage p, SiVide vide = SiVide::refuse) {
  return {kBase, kFamille, colonne, p, vide, OrdreLignes::libre, true};
}
ColonneDeclaree entier(ColonneDeclaree c) {
  c.entier = true;
  return c;
}
ColonneDeclaree imprime(ColonneDeclaree c) {
  c.chiffres = true;
  return c;
}

// `propre`, its upper bound lowered to that of the reference quantity `colonne` of table
// `table` of orifex.mdb where that one is the lower: a stored value never passes where the
// table it came from would be refused.
Plage comme_reference(const char* table, const char* colonne, Plage propre) {
  const ColonneDeclaree* r = colonne_declaree(QStringLiteral("orifex.mdb"),
                                              QString::fromUtf8(table), QString::fromUtf8(colonne));
  if (r && std::isfinite(r->plage.haut) &&
      (r->plage.haut < propre.haut || (r->plage.haut == propre.haut && !r->plage.haut_inclus))) {
    propre.haut = r->plage.haut;
    propre.haut_inclus = r->plage.haut_inclus;
  }
  return propre;
}

// A gauge pressure in bar g: above vacuum, at most 1000 bar g (above the highest rating of
// ASME B16.34, 775.7 bar, that a body of the series holds).
constexpr Plage kPressionRelative = plage(-1.01325, false, 1000, true);
// An absolute pressure in bar a.
constexpr Plage kPressionAbsolue = entre(0, 1001.01325);
// A coefficient that reduces a flow, 0 where the item's code or fluid has none.
constexpr Plage kCoefficient = entre(0, 1);
// A correction factor that may exceed 1 a little (Kp of a liquid beyond 10 % overpressure,
// Napier's Kn, the isentropic exponent of ISO 4126-1 steam): none reaches 10.
constexpr Plage kFacteur = entre(0, 10);
// A temperature in °C, from absolute zero; no service of a safety valve reaches 2000 °C.
constexpr Plage kTemperature = entre(-273.15, 2000);
// A flow, kg/h, l/h or Nm³/h: the largest relief valve passes well below 1e9 of any unit.
constexpr Plage kDebit = entre(0, 1e9);
// A viscosity in cP (or its correction): the thickest product a valve relieves stays far below
// 1e6 cP.
constexpr Plage kViscosite = entre(0, 1e6);
// An area in cm²: the largest orifice of the series (API 526 T, 167.74 cm²) and any area an
// imposed orifice or a special construction gives stay below 10 000 cm² (1 m²).
constexpr Plage kSectionCm2 = entre(0, 10000);
constexpr Plage kSectionIn2 = entre(0, 1550);
// A specific volume of steam, m³/kg: 129 at 0.01 bar a; none at the pressures of a valve
// reaches 1000.
constexpr Plage kVolumeMassique = entre(0, 1000);
// A value typed in the unit chosen beside it (a temperature or a pressure as typed): above
// absolute zero in °F (-459.67) or vacuum in kPa (-101.325), below 1e8 (1000 bar g in Pa).
constexpr Plage kTape = entre(-459.67, 1e8);

// The quantities whose unit a row names beside a typed value.
enum class Grandeur { pression, contrepression, temperature, debit, viscosite };

// A unit as a row may hold it, and its place in the list whose conversion gives the value in
// fixed units (sizing/unites.h; -1: no conversion is checked).
struct UniteStockee {
  QString texte;
  int indice = -1;
};

// Every spelling of the units of `g` that the program has written: the windows' lists (in
// either language where a list has two), the string table's captions of the pressure units that
// earlier versions stored, and the symbols the documents print for them. Compared with their
// letter case aside, as the documents read them.
QList<UniteStockee> unites_stockees(Grandeur g) {
  QList<UniteStockee> r;
  const auto liste = [&r](std::span<const UniteLineaire> l) {
    for (int i = 0; i < static_cast<int>(l.size()); ++i)
      r.append({QString::fromUtf8(l[static_cast<std::size_t>(i)].texte), i});
  };
  const auto ajouter = [&r](const QStringList& l) {
    for (const QString& t : l) r.append({t, -1});
  };
  switch (g) {
    case Grandeur::contrepression:
      r.append({QStringLiteral("0"), -1});
      [[fallthrough]];
    case Grandeur::pression: {
      liste(unites_pression());
      // The captions of codes 130 to 138 in both languages, and "Mpa(G)" of older versions.
      const std::pair<const char*, int> legendes[] = {
          {"Bar eff.", 0},      {"Bar(G)", 0},        {"Kg/Cm2 eff.", 2}, {"Kg/Cm2(G)", 2},
          {"Dan/Cm2 eff.", 3},  {"Dan/Cm2(G)", 3},    {"MPa eff.", 4},    {"Mpa(G)", 4},
          {"kPa eff.", 5},      {"Millibar eff.", 14}};
      for (const auto& [t, i] : legendes) r.append({QString::fromUtf8(t), i});
      break;
    }
    case Grandeur::temperature:
      liste(unites_temperature());
      r.append({QStringLiteral("°C"), 0});
      r.append({QStringLiteral("°F"), 1});
      r.append({QStringLiteral("K"), 2});
      break;
    case Grandeur::debit:
      ajouter(unites_debit_gaz());
      ajouter(unites_debit_liquide());
      ajouter(unites_debit_vapeur());
      ajouter(unites_debit_eau_surchauffee());
      ajouter({QStringLiteral("Liter/H")});
      break;
    case Grandeur::viscosite:
      ajouter(unites_viscosite());
      ajouter({QStringLiteral("Centipoise"), QStringLiteral("Engler degree"),
              QStringLiteral("Barbey degree"), QStringLiteral("Centistockes")});
      break;
  }
  return r;
}

// The place of unit `texte` in the conversion list of `g`; -1 when none.
int indice_unite(Grandeur g, const QString& texte) {
  for (const UniteStockee& u : unites_stockees(g))
    if (u.texte.compare(texte, Qt::CaseInsensitive) == 0) return u.indice;
  return -1;
}

ColonneLigneOffre colonne(const char* n, SorteColonne s) {
  ColonneLigneOffre c;
  c.nom = QString::fromUtf8(n);
  c.sorte = s;
  c.champ.nom = n;
  return c;
}
ColonneLigneOffre libre(const char* n) {
  ColonneLigneOffre c = colonne(n, SorteColonne::libre);
  c.vide_permis = true;
  return c;
}
// A free text that no row leaves empty: the header the item window requires.
ColonneLigneOffre rempli(const char* n) { return colonne(n, SorteColonne::libre); }
ColonneLigneOffre code(const char* n, QStringList codes, bool vide_permis = false) {
  ColonneLigneOffre c = colonne(n, SorteColonne::code);
  c.codes = std::move(codes);
  c.vide_permis = vide_permis;
  return c;
}
ColonneLigneOffre num(ColonneDeclaree d, SorteColonne s = SorteColonne::nombre) {
  ColonneLigneOffre c = colonne(d.colonne, s);
  c.nombre = d;
  return c;
}
ColonneLigneOffre autre(const char* n, SorteColonne s) { return colonne(n, s); }
// A material's name: the tables it came from may have lost it since the save, so no list
// reads it; printed as stored, within its field and without a control character.
ColonneLigneOffre matiere(const char* n) {
  ColonneLigneOffre c = libre(n);
  c.imprimable = true;
  return c;
}
// The caption of the unit a value was typed in: one of its quantity's units, blank where none
// was chosen (a new item holds a blank).
ColonneLigneOffre unite_de(const char* n, Grandeur g) {
  ColonneLigneOffre c = colonne(n, SorteColonne::unite);
  for (const UniteStockee& u : unites_stockees(g)) c.codes << u.texte;
  c.vide_permis = true;
  return c;
}
// The same, for a unit every row holds: the flow's, which every fluid's window writes as it
// opens, and beside which the required flow and the rated capacity are printed.
ColonneLigneOffre unite_requise(const char* n, Grandeur g) {
  ColonneLigneOffre c = unite_de(n, g);
  c.vide_permis = false;
  return c;
}
// A caption the program writes from a list of its own (a code's name, a fluid's nature): one
// of `codes` in either language, letter case aside as the documents read it; blank for none.
ColonneLigneOffre legende(const char* n, QStringList codes) {
  ColonneLigneOffre c = colonne(n, SorteColonne::legende);
  c.codes = std::move(codes);
  c.vide_permis = true;
  return c;
}
ColonneLigneOffre point(ColonneLigneOffre c, QStringList aucun) {
  c.codes = std::move(aucun);
  return c;
}

// The field that holds the column in a quotation table (quotation/ligne_offre.h): a text of
// `largeur` characters, a 16-bit whole number, a currency, a date.
ColonneLigneOffre en_texte(int largeur, ColonneLigneOffre c) {
  c.champ.type = TypeChamp::Texte;
  c.champ.largeur = largeur;
  return c;
}
ColonneLigneOffre en_entier(ColonneLigneOffre c) {
  c.champ.type = TypeChamp::Entier;
  return c;
}
ColonneLigneOffre en_monnaie(ColonneLigneOffre c) {
  c.champ.type = TypeChamp::Monnaie;
  return c;
}
ColonneLigneOffre en_date(ColonneLigneOffre c) {
  c.champ.type = TypeChamp::Date;
  return c;
}

// The row's columns in the order of the fields of a quotation table, the price mark after them:
// the one list of them, from which ligne_offre.h takes its fields.
std::vector<ColonneLigneOffre> construire() {
  const SiVide aucune = SiVide::aucune;
  return {
      // Header. The customer, request, job and tag are typed and printed as typed; the item
      // window requires each of them.
      en_texte(30, rempli("Nom du client")),
      en_texte(25, rempli("N° demande")),
      en_texte(25, rempli("Affaire")),
      en_texte(10, autre("Date de demande", SorteColonne::date_demande)),
      en_texte(4, autre("Item", SorteColonne::item)),
      en_texte(10, autre("Numoffre", SorteColonne::offre)),
      en_texte(20, rempli("Repère")),
      en_entier(num(entier(nombre("Révision", entre(0, 32767))))),
      en_entier(num(entier(nombre("Quantité", entre(0, 32767))))),
      en_date(autre("Date", SorteColonne::date)),
      en_texte(1, code("Langue", {QStringLiteral("F"), QStringLiteral("A")})),
      // Gas properties, 0 for a liquid or steam: Cp/cv (5/3 for a monatomic gas, the highest),
      // molar mass in g/mol, the gas's density or the liquid's specific gravity, Z.
      en_monnaie(num(nombre("Cp/cv", comme_reference("gazparfaits", "Cp/cv", entre(0, 5))))),
      en_monnaie(num(nombre("Massemol", comme_reference("gazparfaits", "Masse Moléculaire", entre(0, 1000))))),
      en_monnaie(num(nombre("Densitegaz", entre(0, 100)))),
      // The temperatures as typed, in their unit beside them (a liquid types none).
      en_texte(6, num(nombre("Temp", kTape, aucune))),
      en_texte(6, num(nombre("Tempmeca", kTape, aucune))),
      // The name of the fluid and the captions of the units chosen: printed as stored, while the
      // calculation reads the values in fixed units (valtemp, Valtarage, Valdebit...).
      en_texte(35, libre("Nomgaz")),
      en_texte(12, unite_de("Unitetemp", Grandeur::temperature)),
      en_texte(12, unite_de("Unitetempmeca", Grandeur::temperature)),
      en_texte(12, unite_de("Unitetarage", Grandeur::pression)),
      // The set pressure as typed, in its unit: above 0.
      en_texte(8, num(nombre("Tarage", plage(0, false, 1e8, true)))),
      en_texte(10, unite_requise("Unitedebit", Grandeur::debit)),
      // The required flow as typed; "." for none, or the "unknown" that the window of an
      // imposed orifice shows in its flow box (which the documents print as a dash).
      en_texte(10, point(num(nombre("Debit", kDebit), SorteColonne::nombre_point),
            {QStringLiteral("."), QStringLiteral("Inconnu"), QStringLiteral("Unknown")})),
      // The code's caption and the fluid's nature, in the language of the save: the code the
      // programs read is "API 520", the fluid "Fluide".
      en_texte(15, legende("Choixnorme", {QStringLiteral("API 520"), QStringLiteral("ASME VIII div.1"),
                                          QStringLiteral("ISO 4126-1")})),
      en_texte(18, legende("Naturefluide",
                           {QStringLiteral("Gaz"), QStringLiteral("Vapeur"),
                            QStringLiteral("Vapeur saturée"), QStringLiteral("Vapeur surchauffée"),
                            QStringLiteral("Liquide"), QStringLiteral("Gas"), QStringLiteral("Steam"),
                            QStringLiteral("Saturated steam"), QStringLiteral("Superheated steam"),
                            QStringLiteral("Superheat steam"), QStringLiteral("Liquid")})),
      // The back pressure as typed (none for a liquid without one).
      en_texte(8, num(nombre("Cpression", kTape, aucune))),
      en_texte(12, unite_de("Unitepservice", Grandeur::pression)),
      en_texte(3, code("Soufflet",
           {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Yes"),
            QStringLiteral("No")},
           true)),
      // "Constante", "variable", "ATM" or blank, in the language of the save: printed only.
      en_texte(10, legende("Naturecpression",
                           {QStringLiteral("Constante"), QStringLiteral("Variable"),
                            QStringLiteral("ATM"), QStringLiteral("Constant")})),
      en_texte(1, code("API 520", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                       QStringLiteral("4")})),
      // The edition of API 526, or the code of a special construction (code_construction_speciale:
      // the record's "autre" does not fit the field's four characters); none for ASME VIII and
      // ISO 4126-1.
      en_texte(4, code("API 526",
           {QStringLiteral("84"), QStringLiteral("95"), QStringLiteral("2002"),
            code_construction_speciale()},
           true)),
      en_texte(6, code("Selectnorme", {QStringLiteral("ANSI"), QStringLiteral("DIN"), QStringLiteral("ISO-PN")},
           true)),
      // The flange rating's caption ("ANSI 150"), the body material and the orifice letter, as
      // the series tables give them: printed as stored.
      en_texte(12, libre("Norme")),
      en_texte(10, matiere("Matierecorps")),
      en_texte(2, libre("Symbolbuse")),
      // The series' pressure class, an ASME class; 0 where none was chosen.
      en_entier(num(entier(nombre("Classepression", entre(0, 4500))))),
      // The dimensions and the weight as the series tables give them, printed as stored; none
      // for a special construction.
      en_texte(8, num(entier(nombre("Entraxea", plage(0, false, 2000, true), aucune)))),
      en_texte(8, num(entier(nombre("Entraxeb", plage(0, false, 2000, true), aucune)))),
      en_texte(8, num(entier(nombre("Hauteur", plage(0, false, 5000, true), aucune)), SorteColonne::hauteur)),
      en_texte(8, num(imprime(nombre("Poidsunit", plage(0, false, 10000, true), aucune)))),
      // Sizes: an NPS in inches (1/8 to 80) or a DN (6 to 4000).
      en_texte(4, num(imprime(nombre("Dnentree", entre(0.125, 4000), aucune)))),
      en_texte(4, num(imprime(nombre("Dnsortie", entre(0.125, 4000), aucune)))),
      // The spring, the lever and the flange facings, as the accessories' reference lists
      // gave them the day of the save (the spring and the lever in the language of that day's
      // list, the facings as their codes): those lists may have changed since, so they are
      // kept as the materials are. Printed, turned into the printing language where the
      // list knows the text.
      en_texte(40, matiere("Ressort")),
      en_texte(40, matiere("Levier")),
      // The NACE mark the bonnet's "Ok" writes: "Nace", or a blank without it.
      en_texte(4, code("Nace", {QStringLiteral("Nace")}, true)),
      en_texte(15, matiere("Faceentree")),
      en_texte(15, matiere("Facesortie")),
      // The test gag: "Oui" or "Non", "Yes" or "No" once the data sheet opened in English,
      // and the "OUI" a French print left in the record of earlier versions; a blank on a new
      // item. Compared as stored, as the print's conversion compares it.
      en_texte(4, code("Visessai",
                       {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Yes"),
                        QStringLiteral("No"), QStringLiteral("OUI")},
                       true)),
      // The ratings: an ASME class, a PN (2.5 to 400) or an ISO 7005 designation.
      en_texte(4, num(imprime(nombre("Ratingentree", entre(2.5, 4500), aucune)))),
      en_texte(4, num(imprime(nombre("Ratingsortie", entre(2.5, 4500), aucune)))),
      en_texte(8, num(nombre("Sectionbuse", comme_reference("sectapi", "Section", kSectionCm2)))),
      // The model designation ("3".J.4""), printed as stored.
      en_texte(50, libre("Figure")),
      en_texte(10, num(nombre("debitmaxi", kDebit))),
      en_entier(code("Fichier ressource", {QStringLiteral("100"), QStringLiteral("1100")})),
      en_monnaie(num(nombre("Facteur Z", entre(0, 5)))),
      en_texte(8, num(nombre("Section calculée", comme_reference("sectapi", "Section", kSectionCm2)))),
      // "0" where no back pressure was typed (what a new item holds).
      en_texte(12, unite_de("Unite cpression", Grandeur::contrepression)),
      en_monnaie(num(nombre("Valtempmeca", kTemperature))),
      // The required flow, 0.0005 when none (an imposed orifice); 0 as an earlier version
      // stored it.
      en_monnaie(num(nombre("Valdebit", kDebit))),
      // The set pressure: a safety valve opens above the atmosphere.
      en_monnaie(num(nombre("Valtarage", plage(0, false, kPressionRelative.haut, true)))),
      // Overpressure: % of the set pressure, or bar below 1 bar g (ISO 4126-1).
      en_monnaie(num(nombre("valsurpression", entre(0, 100)))),
      en_monnaie(num(nombre("valcpression", kPressionRelative))),
      en_monnaie(num(nombre("valtempk", entre(0, 2273.15)))),
      en_monnaie(num(nombre("valtemp", kTemperature))),
      // Gas coefficient C of API 520 (c is never computed and holds 0): at most the bound of
      // the reference table's C.
      en_monnaie(num(nombre("c", comme_reference("coefficientC", "c", entre(0, 520))))),
      en_monnaie(num(nombre("c1", comme_reference("coefficientC", "c", entre(0, 520))))),
      en_monnaie(num(nombre("Valpservice", kPressionRelative))),
      en_monnaie(num(nombre("valdiscrupt", kCoefficient))),
      en_monnaie(num(nombre("Plouvert", kPressionAbsolue))),
      en_monnaie(num(nombre("Facteur cpression", kCoefficient))),
      // 1 a mass flow, 0 a volume flow.
      en_monnaie(num(entier(nombre("Indicateur unitdebit", entre(0, 1))))),
      en_texte(12, num(nombre("Section calculée sq",
                 comme_reference("sectapi", "Section sqinch", kSectionIn2)))),
      en_monnaie(num(nombre("Kd", comme_reference("api52093", "GAZ", kCoefficient)))),
      en_monnaie(num(nombre("Pression service", kPressionRelative))),
      // The spring's setting: the set pressure less a constant back pressure, never below the
      // atmosphere.
      en_monnaie(num(nombre("valreglageressort", entre(0, kPressionRelative.haut)))),
      en_texte(10, code("Fluide", {QStringLiteral("Gaz"), QStringLiteral("Vapeur"), QStringLiteral("Liquide")})),
      // P1: the relieving pressure in bar a (a liquid's ratio to the set pressure is below it).
      en_monnaie(num(nombre("P1", kPressionAbsolue))),
      en_monnaie(num(nombre("Kw", kCoefficient))),
      en_monnaie(num(nombre("valviscosité", kViscosite))),
      en_monnaie(num(nombre("Kp", kFacteur))),
      en_monnaie(num(nombre("Kq", kCoefficient))),
      en_monnaie(num(nombre("K6", kFacteur))),
      en_monnaie(num(nombre("K1", kFacteur))),
      en_monnaie(num(nombre("discrupt", kCoefficient))),
      // Never written: a row holds none (an earlier version's value within a density's range
      // is let through, nobody reads it).
      en_monnaie(num(nombre("valdensegaz", entre(0, 100), aucune))),
      // Back pressure in % of the relieving pressure (absolute): no flow at or above 100 %.
      en_monnaie(num(nombre("Kb", entre(0, 100)))),
      // The viscosity as typed, in the row's unit; a row that never held it has none.
      en_monnaie(num(nombre("Viscosité", kViscosite, aucune))),
      en_texte(12, unite_de("Unité viscosité", Grandeur::viscosite)),
      en_monnaie(autre("date enregist", SorteColonne::jour_nombre)),
      // The remarks, typed and printed as typed.
      en_texte(200, libre("remarques")),
      en_texte(17, code("Choixcalcul", {QStringLiteral("debit"), QStringLiteral("Orifice impose")})),
      en_monnaie(num(nombre("visco", kViscosite))),
      en_texte(20, libre("normebrides")),
      // The reaction force in daN and the noise at 1 m and 30 m in dB, 0 for a liquid: the
      // noise within the bound of the reference table's sound level.
      en_texte(6, num(imprime(nombre("force", entre(0, 999999))))),
      en_texte(6, num(imprime(nombre("bruit1", comme_reference("bruit", "l1", entre(0, 194)))))),
      en_texte(6, num(imprime(nombre("bruit30", comme_reference("bruit", "l1", entre(0, 194)))))),
      en_texte(20, matiere("busematiere")),
      en_texte(25, matiere("clapetmatiere")),
      en_texte(20, matiere("souffletmatiere")),
      // Never written: a row holds none.
      en_texte(8, code("code_construction", {}, true)),
      // The bonnet: closed, open, or closed with its vent (texts 509, 510, 509 then 522 of the
      // string table) in either language, and the "Close" spellings an English print left in
      // the record of earlier versions; none on a row saved before any accessory was chosen.
      en_texte(14, legende("etat_chapeau",
                           {QStringLiteral("Fermé"), QStringLiteral("Ouvert"),
                            QStringLiteral("Fermé + évent"), QStringLiteral("Closed"),
                            QStringLiteral("Open"), QStringLiteral("Closed + vent"),
                            QStringLiteral("Close"), QStringLiteral("Close + vent")})),
      en_texte(12, matiere("matierejt")),
      en_texte(10, matiere("chapeaumatiere")),
      en_texte(10, matiere("guidematiere")),
      en_texte(8, num(nombre("s9", comme_reference("sectapi", "Section", kSectionCm2)))),
      en_monnaie(num(nombre("volumemassique", kVolumeMassique))),
      en_monnaie(num(nombre("viso", kVolumeMassique))),
      // C of ISO 4126-7: 3.948 √(k (2/(k+1))^((k+1)/(k-1))), below 3.948 for every k.
      en_monnaie(num(nombre("ciso", entre(0, 3.948)))),
      // The mark of a priced row: 1, or 0; a row without the column, or without the mark, has
      // no price.
      en_entier(num(entier(nombre("Prixfixe", entre(0, 1), aucune)))),
  };
}

QString texte(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QString raison_code(const QString& cellule, const QStringList& codes) {
  if (codes.isEmpty()) {
    return texte_local(QStringLiteral("« %1 » au lieu d'une cellule vide : le programme n'y écrit "
                                      "rien"),
                       QStringLiteral("\"%1\" instead of an empty cell: the program writes "
                                      "nothing there"))
        .arg(cellule);
  }
  return texte_local(QStringLiteral("« %1 » n'est pas une des valeurs permises (%2)"),
                     QStringLiteral("\"%1\" is not one of the values allowed (%2)"))
      .arg(cellule, codes.join(QStringLiteral(", ")));
}
QString raison_unite(const QString& cellule, const QStringList& unites) {
  QStringList sans_doublon;
  for (const QString& u : unites)
    if (!sans_doublon.contains(u, Qt::CaseInsensitive)) sans_doublon << u;
  return texte_local(QStringLiteral("« %1 » n'est pas une unité de cette grandeur (%2)"),
                     QStringLiteral("\"%1\" is not a unit of this quantity (%2)"))
      .arg(cellule, sans_doublon.join(QStringLiteral(", ")));
}
QString raison_controle(const QString& cellule) {
  QString vu = cellule;
  for (QChar& ch : vu)
    if (!ch.isPrint()) ch = QChar(0xFFFD);
  return texte_local(QStringLiteral("« %1 » tient un caractère de contrôle, qui ne s'imprime pas"),
                     QStringLiteral("\"%1\" holds a control character, which does not print"))
      .arg(vu);
}
QString raison_vide() {
  return texte_local(QStringLiteral("la cellule est vide"), QStringLiteral("the cell is empty"));
}
QString raison_date(const QString& cellule, const QString& forme) {
  return texte_local(QStringLiteral("« %1 » n'est pas une date (%2)"),
                     QStringLiteral("\"%1\" is not a date (%2)"))
      .arg(cellule, forme);
}
QString raison_item(const QString& cellule) {
  return texte_local(QStringLiteral("« %1 » n'est pas un numéro d'item (un nombre de 1 à 9999, "
                                    "suivi de V pour une variante)"),
                     QStringLiteral("\"%1\" is not an item number (a number from 1 to 9999, "
                                    "followed by V for a variant)"))
      .arg(cellule);
}
QString raison_offre(const QString& cellule) {
  return texte_local(QStringLiteral("« %1 » n'est pas un nom d'offre (OF, le numéro, _ et la "
                                    "lettre du poste)"),
                     QStringLiteral("\"%1\" is not a quotation name (OF, the number, _ and the "
                                    "workstation letter)"))
      .arg(cellule);
}
QString raison_doublon(const QString& item, int rang) {
  return texte_local(QStringLiteral("l'item « %1 » est déjà à la ligne %2 : deux lignes d'une "
                                    "offre ne peuvent pas avoir le même item"),
                     QStringLiteral("item \"%1\" is already in row %2: no two rows of a "
                                    "quotation may hold the same item"))
      .arg(item)
      .arg(rang);
}
QString raison_non_declaree() {
  return texte_local(QStringLiteral("cette colonne n'est pas déclarée : le programme ne peut pas "
                                    "la lire"),
                     QStringLiteral("this column is not declared: the program cannot read it"));
}

QString raison_marque_prix(const QString& prix) {
  return texte_local(QStringLiteral("la marque de prix manque (ni 1, ni présente) alors que "
                                    "« Hauteur » tient le prix « %1 » et non une hauteur"),
                     QStringLiteral("the price mark is missing (not 1, or absent) while "
                                    "\"Hauteur\" holds the price \"%1\", not a height"))
      .arg(prix);
}
QString raison_colonne_absente() {
  return texte_local(QStringLiteral("la table n'a pas cette colonne : la ligne ne peut pas être "
                                    "lue entière"),
                     QStringLiteral("the table lacks this column: the row cannot be read whole"));
}
QString raison_autre_offre(const QString& cellule, const QString& offre) {
  return texte_local(QStringLiteral("« %1 » nomme une autre offre que celle de sa table (%2)"),
                     QStringLiteral("\"%1\" names another quotation than its table's (%2)"))
      .arg(cellule, offre);
}

// The first declared column that `noms` lacks (any case), the price mark aside: a table gets
// it with its first price.
QString colonne_absente(const QStringList& noms) {
  for (const ColonneLigneOffre& c : colonnes_ligne_offre()) {
    if (c.nom.compare(nom_champ_prix_fixe(), Qt::CaseInsensitive) == 0) continue;
    if (!noms.contains(c.nom, Qt::CaseInsensitive)) return c.nom;
  }
  return {};
}


// Where the columns of a record stand, found once for every record of the same columns (the
// rows of one result): each check then reaches its column by position. Looked up by name on
// every row, each of the twenty columns the checks read scanned the record and copied a field
// per column, most of all for the columns a list's few never hold.
class Disposition {
 public:
  explicit Disposition(const QSqlRecord& l);
  // Whether `l` holds the same columns, in the same order.
  bool meme(const QSqlRecord& l) const {
    if (l.count() != noms_.size()) return false;
    for (int k = 0; k < l.count(); ++k)
      if (l.fieldName(k) != noms_[k]) return false;
    return true;
  }
  int taille() const { return int(noms_.size()); }
  const QString& nom(int k) const { return noms_[k]; }
  // The declaration of column k; nullptr when the row declares none.
  const ColonneLigneOffre* colonne(int k) const { return colonnes_[std::size_t(k)]; }
  // The first declared column the record lacks, the price mark aside (a table gets it with its
  // first price); empty when none.
  const QString& absente() const { return absente_; }
  // The first column of each name the checks read, any case; -1 where the record has none.
  int item = -1, numoffre = -1, prix = -1, fluide = -1, api526 = -1;
  std::vector<int> regles;                  // by regles_ligne()
  std::vector<std::array<int, 3>> accords;  // by kAccords: typed value, its unit, fixed value
  std::vector<int> debits;                  // by kColonnesDebits

 private:
  int indice(const char* nom) const {
    return indices_.value(QString::fromUtf8(nom).toCaseFolded(), -1);
  }
  QStringList noms_;
  std::vector<const ColonneLigneOffre*> colonnes_;
  QHash<QString, int> indices_;  // the name case-folded: its first column
  QString absente_;
};

// The first column named `nom` (any case), for a reader of one value of one row.
int indice_nom(const QSqlRecord& l, const QString& nom) {
  const int i = l.indexOf(nom);
  if (i >= 0) return i;
  for (int k = 0; k < l.count(); ++k)
    if (l.fieldName(k).compare(nom, Qt::CaseInsensitive) == 0) return k;
  return -1;
}

QVariant valeur(const QSqlRecord& l, int i) { return i >= 0 ? l.value(i) : QVariant(); }
QVariant valeur(const QSqlRecord& l, const QString& nom) { return valeur(l, indice_nom(l, nom)); }

// Whether the price mark, cell `i` of `l`, reads 1.
bool marque_prix(const QSqlRecord& l, int i) {
  const LectureCellule lu = lire_nombre_ligne(nom_champ_prix_fixe(), valeur(l, i));
  return lu.valeur && *lu.valeur == 1;
}

// A date dd/mm/yyyy read as QDate::fromString reads it, without parsing the form on every
// cell: ten characters, digits and the two slashes in their places; anything else goes the
// long way.
QDate date_jjmmaaaa(const QString& t) {
  const auto chiffre = [&](int i) { return t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9'; };
  const auto nombre = [&](int i, int n) {
    int v = 0;
    for (int k = i; k < i + n; ++k) v = v * 10 + (t.at(k).unicode() - '0');
    return v;
  };
  if (t.size() == 10 && t.at(2) == QLatin1Char('/') && t.at(5) == QLatin1Char('/') &&
      chiffre(0) && chiffre(1) && chiffre(3) && chiffre(4) && chiffre(6) && chiffre(7) &&
      chiffre(8) && chiffre(9)) {
    return QDate(nombre(6, 4), nombre(3, 2), nombre(0, 2));
  }
  return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

// A number of the row: why it is refused, empty when it reads.
QString raison_nombre(const ColonneDeclaree& d, const QVariant& cellule) {
  const LectureCellule l = lire_cellule_declaree(d, QString::fromUtf8(kBase),
                                                 QString::fromUtf8(kFamille), 1,
                                                 QString::fromUtf8(d.colonne), cellule);
  return l.ok() ? QString() : (l.raison.isEmpty() ? l.refus : l.raison);
}

// Why cell `cellule` of column `c` is refused in row `ligne`; empty when it reads.
QString raison_cellule(const ColonneLigneOffre& c, const QVariant& cellule, const QSqlRecord& ligne,
                       const Disposition& d) {
  const QString t = texte(cellule).trimmed();
  switch (c.sorte) {
    case SorteColonne::libre:
      if (c.imprimable) {
        for (const QChar ch : texte(cellule)) {
          if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format ||
              ch.category() == QChar::Separator_Line || ch.category() == QChar::Separator_Paragraph)
            return raison_controle(texte(cellule));
        }
      }
      return t.isEmpty() && !c.vide_permis ? raison_vide() : QString();
    case SorteColonne::code:
      if (t.isEmpty()) return c.vide_permis ? QString() : raison_vide();
      // Exactly as stored: the readers compare the code as it stands.
      return c.codes.contains(texte(cellule)) ? QString() : raison_code(texte(cellule), c.codes);
    case SorteColonne::legende:
      if (t.isEmpty()) return c.vide_permis ? QString() : raison_vide();
      return c.codes.contains(texte(cellule), Qt::CaseInsensitive)
                 ? QString()
                 : raison_code(texte(cellule), c.codes);
    case SorteColonne::unite:
      if (t.isEmpty()) return c.vide_permis ? QString() : raison_vide();
      return c.codes.contains(texte(cellule), Qt::CaseInsensitive)
                 ? QString()
                 : raison_unite(texte(cellule), c.codes);
    case SorteColonne::nombre:
      return raison_nombre(c.nombre, cellule);
    case SorteColonne::nombre_point:
      return c.codes.contains(texte(cellule)) ? QString() : raison_nombre(c.nombre, cellule);
    case SorteColonne::date: {
      if (t.isEmpty()) return raison_vide();
      const QDate j = cellule.typeId() == QMetaType::QDate || cellule.typeId() == QMetaType::QDateTime
                          ? cellule.toDate()
                          : QDate::fromString(t.left(10), Qt::ISODate);
      const bool heure = t.size() == 10 || t.mid(10, 1) == QLatin1String("T") ||
                         t.mid(10, 1) == QLatin1String(" ");
      return j.isValid() && heure ? QString() : raison_date(t, QStringLiteral("aaaa-mm-jj"));
    }
    case SorteColonne::date_demande: {
      const QDate j = date_jjmmaaaa(t);
      return t.size() == 10 && j.isValid() ? QString() : raison_date(t, QStringLiteral("jj/mm/aaaa"));
    }
    case SorteColonne::jour_nombre: {
      const ColonneDeclaree jour{kBase, kFamille, "date enregist", entre(0, 99991231),
                                 SiVide::refuse, OrdreLignes::libre, true, true};
      const QString r = raison_nombre(jour, cellule);
      if (!r.isEmpty()) return r;
      const double n = *nombre_entier(t);
      if (n == 0) return {};
      const QDate j = QDate::fromString(QString::number(static_cast<qint64>(n)),
                                        QStringLiteral("yyyyMMdd"));
      return j.isValid() ? QString() : raison_date(t, QStringLiteral("aaaammjj"));
    }
    case SorteColonne::item: {
      // [1-9][0-9]{0,3}V?, checked by hand: on every row of every list.
      const QString i = texte(cellule);
      const qsizetype n = i.endsWith(QLatin1Char('V')) ? i.size() - 1 : i.size();
      bool forme = n >= 1 && n <= 4 && i.at(0) >= QLatin1Char('1') && i.at(0) <= QLatin1Char('9');
      for (qsizetype k = 1; forme && k < n; ++k)
        forme = i.at(k) >= QLatin1Char('0') && i.at(k) <= QLatin1Char('9');
      return forme ? QString() : raison_item(i);
    }
    case SorteColonne::offre:
      return db::nom_table_offre_valide(texte(cellule)) ? QString() : raison_offre(texte(cellule));
    case SorteColonne::hauteur: {
      // Once priced (the mark read as its column declares it), the unit price; else the height.
      const ColonneLigneOffre* m = colonne_ligne_offre(nom_champ_prix_fixe());
      const QVariant marque = valeur(ligne, d.prix);
      const LectureCellule l = lire_cellule_declaree(
          m->nombre, QString::fromUtf8(kBase), QString::fromUtf8(kFamille), 1,
          nom_champ_prix_fixe(), marque);
      // A mark that does not read is refused by its own column: the height or price is not
      // judged by a mark nobody can read.
      if (!l.ok()) return {};
      const bool prix = l.valeur && *l.valeur == 1;
      return raison_nombre(prix ? declaration_prix() : c.nombre, cellule);
    }
  }
  return {};
}

// What a sized item holds beyond its column's range, by the fluid of its row: a gas is sized
// with its Cp/cv, molar mass, density and Z, a liquid with its specific gravity and its
// relieving pressure ratio, every item with its coefficient of discharge (a special
// construction's is typed and not kept) and the area of its orifice. Rows of steam, and the
// columns of another fluid, keep the 0 the program writes there.
struct RegleLigne {
  const char* colonne;
  QStringList fluides;  // none: every row
  Plage plage;
  bool sauf_construction_speciale = false;
};

const std::vector<RegleLigne>& regles_ligne() {
  static const std::vector<RegleLigne> r = [] {
    const QStringList gaz{QStringLiteral("Gaz")};
    const QStringList liquide{QStringLiteral("Liquide")};
    const ColonneDeclaree* cpcv = colonne_declaree(
        QStringLiteral("orifex.mdb"), QStringLiteral("gazparfaits"), QStringLiteral("Cp/cv"));
    return std::vector<RegleLigne>{
        {"Cp/cv", gaz, cpcv ? cpcv->plage : plage(1, false, 3, true)},
        {"Massemol", gaz, plage(0, false, 1000, true)},
        {"Densitegaz", {QStringLiteral("Gaz"), QStringLiteral("Liquide")}, plage(0, false, 100, true)},
        {"Facteur Z", gaz, plage(0, false, 5, true)},
        {"P1", liquide, plage(0, false, kPressionAbsolue.haut, true)},
        {"Kd", {}, plage(0, false, 1, true), true},
        {"Sectionbuse", {}, plage(0, false, kSectionCm2.haut, true)},
    };
  }();
  return r;
}

QString raison_sans_unite(const QString& saisie, const QString& valeur) {
  return texte_local(QStringLiteral("la cellule est vide alors que « %1 » tient la valeur %2, "
                                    "tapée dans une unité"),
                     QStringLiteral("the cell is empty while \"%1\" holds the value %2, typed "
                                    "in a unit"))
      .arg(saisie, valeur);
}

// A value typed with its unit beside the same value in the fixed unit the sizing read: the
// two agree within what the save's rounding leaves (two decimals of a pressure, three of a
// temperature, the seven digits of a Single), or the row prints one value and was sized with
// another.
struct Accord {
  const char* saisie;
  const char* unite;
  Grandeur grandeur;
  const char* fixe;
  double ecart;  // the rounding allowed, in the fixed unit
};
constexpr Accord kAccords[] = {
    {"Tarage", "Unitetarage", Grandeur::pression, "Valtarage", 0.0051},
    {"Temp", "Unitetemp", Grandeur::temperature, "valtemp", 0.0051},
    {"Tempmeca", "Unitetempmeca", Grandeur::temperature, "Valtempmeca", 0.0051},
};

QString raison_accords(const QSqlRecord& ligne, const Disposition& d, QString* colonne) {
  for (std::size_t j = 0; j < std::size(kAccords); ++j) {
    const Accord& a = kAccords[j];
    const auto [i_saisie, i_unite, i_fixe] = d.accords[j];
    if (i_saisie < 0 || i_unite < 0 || i_fixe < 0) continue;
    const QString unite_texte = texte(ligne.value(i_unite)).trimmed();
    const LectureCellule saisie = lire_nombre_ligne(ligne.fieldName(i_saisie), ligne.value(i_saisie));
    // A value typed is printed beside its unit and was read in it: without one (a blank or a
    // null cell alike) the row prints a bare number and nothing says what the sizing read.
    if (saisie.valeur && unite_texte.isEmpty()) {
      *colonne = ligne.fieldName(i_unite);
      return raison_sans_unite(ligne.fieldName(i_saisie), texte(ligne.value(i_saisie)).trimmed());
    }
    const int indice = indice_unite(a.grandeur, unite_texte);
    const LectureCellule fixe = lire_nombre_ligne(ligne.fieldName(i_fixe), ligne.value(i_fixe));
    if (indice < 0 || !saisie.valeur || !fixe.valeur) continue;
    const auto table = a.grandeur == Grandeur::pression ? unites_pression() : unites_temperature();
    const double attendu = unite(table, indice).convertir(*saisie.valeur);
    if (std::fabs(attendu - *fixe.valeur) <= a.ecart + 1e-6 * std::fabs(attendu)) continue;
    *colonne = ligne.fieldName(i_fixe);
    return texte_local(QStringLiteral("%1 ne répond pas à « %2 » %3 %4 (%5 attendu)"),
                       QStringLiteral("%1 does not match \"%2\" %3 %4 (%5 expected)"))
        .arg(texte(ligne.value(i_fixe)).trimmed(), ligne.fieldName(i_saisie),
             texte(ligne.value(i_saisie)).trimmed(), texte(ligne.value(i_unite)).trimmed(),
             QString::number(attendu, 'g', 7));
  }
  return {};
}

// The required flow as typed (`Debit`, in `Unitedebit`) beside the flow the sizing read
// (`Valdebit`, with its mark `Indicateur unitdebit`): the sizing writes the second from the first
// by the conversion of the unit's list for the row's fluid, with fields the row keeps (a gas's
// molar mass for SCFM), and for ISO 4126-1, whose formulas take a mass flow, it turns a gas's
// Nm³/h into kg/h by the molar mass and a liquid's volume flow into kg/h by its specific
// gravity (either state reads: before and after that step the row agrees with itself).
// An imposed orifice has none: its mode, not a word in its flow box, leaves it out. Every row
// sized with a flow holds its flow in figures (never "." or the "unknown" of an imposed
// orifice) in a unit, and superheated water is no exception: its row holds the total flow its
// frame split, in Kg/H in both cells, and is read as the liquid it was sized as (its name, a
// free text, turns no check off). Otherwise a row whose two flows or whose mark and unit
// disagree prints one flow and was sized with another.
// The columns the flows' agreement reads.
constexpr const char* kColonnesDebits[] = {"Choixcalcul", "Fluide",     "API 520",
                                           "Debit",       "Unitedebit", "Valdebit",
                                           "Indicateur unitdebit",      "Massemol",
                                           "Densitegaz"};

struct EtatDebit {
  double valeur = 0;  // Valdebit, kg/h or the unit's volume flow
  int indicateur = 0;
};

QString raison_debits(const QSqlRecord& ligne, const Disposition& d, QString* colonne) {
  for (const int i : d.debits)
    if (i < 0) return {};
  const auto cellule = [&ligne, &d](const char* n) {
    for (std::size_t k = 0; k < std::size(kColonnesDebits); ++k)
      if (std::strcmp(kColonnesDebits[k], n) == 0) return ligne.value(d.debits[k]);
    return QVariant();
  };
  const auto nombre_de = [&cellule](const char* n) {
    return lire_nombre_ligne(QString::fromUtf8(n), cellule(n)).valeur;
  };
  if (texte(cellule("Choixcalcul")) != QLatin1String("debit")) return {};
  const std::optional<double> debit = nombre_de("Debit");
  const std::optional<double> valdebit = nombre_de("Valdebit");
  const std::optional<double> indicateur = nombre_de("Indicateur unitdebit");
  const QString unite_texte = texte(cellule("Unitedebit")).trimmed();
  if (!debit) {
    // "." or "unknown": the cell reads as the flow of an imposed orifice.
    *colonne = QStringLiteral("Debit");
    return texte_local(QStringLiteral("« %1 » n'est pas un débit en chiffres, alors que l'item "
                                      "est dimensionné avec un débit (« Choixcalcul » debit)"),
                       QStringLiteral("\"%1\" is no flow in figures, while the item is sized "
                                      "with a flow (\"Choixcalcul\" debit)"))
        .arg(texte(cellule("Debit")).trimmed());
  }
  // A blank unit is refused by its own column: every row holds one.
  if (!valdebit || !indicateur || unite_texte.isEmpty()) return {};
  const QString fluide = texte(cellule("Fluide"));
  const bool iso = texte(cellule("API 520")) == QLatin1String("4");

  QStringList unites;
  if (fluide == QLatin1String("Gaz")) unites = unites_debit_gaz();
  if (fluide == QLatin1String("Vapeur")) unites = unites_debit_vapeur();
  if (fluide == QLatin1String("Liquide")) unites = unites_debit_liquide();
  int index = -1;
  for (int k = 0; k < unites.size(); ++k)
    if (unites[k].compare(unite_texte, Qt::CaseInsensitive) == 0) index = k;
  // The English data sheet's spelling of a liquid's first unit.
  if (fluide == QLatin1String("Liquide") &&
      unite_texte.compare(QLatin1String("Liter/H"), Qt::CaseInsensitive) == 0) {
    index = 0;
  }
  if (index < 0) {
    *colonne = QStringLiteral("Unitedebit");
    return texte_local(QStringLiteral("« %1 » n'est pas une unité de débit d'un item %2 (%3)"),
                       QStringLiteral("\"%1\" is no flow unit of an item of %2 (%3)"))
        .arg(unite_texte, fluide, unites.join(QStringLiteral(", ")));
  }

  // The states the sizing leaves, computed in the Single of the record as it does.
  const auto f = [](double v) { return double(static_cast<float>(v)); };
  QList<EtatDebit> etats;
  if (fluide == QLatin1String("Gaz")) {
    const double m = f(nombre_de("Massemol").value_or(0));
    const DebitGaz d = debit_gaz(index, *debit, m);
    etats.append({f(d.valeur), d.volume ? 1 : 0});
    if (iso && d.volume) etats.append({f(f(d.valeur) * m / 22.4), 0});
  } else if (fluide == QLatin1String("Vapeur")) {
    etats.append({f(debit_vapeur_kg_h(*debit, index)), 0});
  } else {
    const DebitLiquide d = debit_liquide(*debit, index);
    etats.append({f(d.valeur), d.indicateur_unitdebit});
    if (iso && d.indicateur_unitdebit == 0) {
      etats.append({f(f(d.valeur) * f(nombre_de("Densitegaz").value_or(0))), 1});
    }
  }
  const auto meme_marque = [&](const EtatDebit& e) { return e.indicateur == *indicateur; };
  const auto it = std::find_if(etats.cbegin(), etats.cend(), meme_marque);
  if (it == etats.cend()) {
    *colonne = QStringLiteral("Indicateur unitdebit");
    return texte_local(QStringLiteral("%1 ne répond pas à « Unitedebit » %2 (%3 attendu)"),
                       QStringLiteral("%1 does not match \"Unitedebit\" %2 (%3 expected)"))
        .arg(texte(cellule("Indicateur unitdebit")).trimmed(), unite_texte,
             QString::number(etats.first().indicateur));
  }
  for (const EtatDebit& e : etats) {
    // The currency's four decimals and the Single's seven digits, and the 0.0005 a save writes
    // for a flow of 0.
    if (meme_marque(e) && std::fabs(e.valeur - *valdebit) <= 0.00051 + 1e-5 * std::fabs(e.valeur))
      return {};
  }
  *colonne = QStringLiteral("Valdebit");
  return texte_local(QStringLiteral("%1 ne répond pas à « Debit » %2 %3 (%4 attendu)"),
                     QStringLiteral("%1 does not match \"Debit\" %2 %3 (%4 expected)"))
      .arg(texte(cellule("Valdebit")).trimmed(), texte(cellule("Debit")).trimmed(), unite_texte,
           QString::number(it->valeur, 'g', 7));
}

// Why row `ligne`, whose cells each read, holds a value no sized item of its fluid holds;
// empty when none. `colonne` receives the column at fault.
QString raison_regles(const QSqlRecord& ligne, const Disposition& d, QString* colonne) {
  const QString fluide = texte(valeur(ligne, d.fluide));
  const bool speciale = est_construction_speciale(texte(valeur(ligne, d.api526)));
  for (std::size_t j = 0; j < regles_ligne().size(); ++j) {
    const RegleLigne& r = regles_ligne()[j];
    if (!r.fluides.isEmpty() && !r.fluides.contains(fluide)) continue;
    if (r.sauf_construction_speciale && speciale) continue;
    const int i = d.regles[j];
    if (i < 0) continue;
    const LectureCellule l = lire_nombre_ligne(ligne.fieldName(i), ligne.value(i));
    if (!l.ok() || r.plage.contient(l.valeur.value_or(0))) continue;
    *colonne = ligne.fieldName(i);
    return texte_local(QStringLiteral("« %1 » hors de %2 pour un item %3"),
                       QStringLiteral("\"%1\" outside %2 for an item of %3"))
        .arg(texte(ligne.value(i)).trimmed(), r.plage.texte(),
             fluide.isEmpty() ? texte_local(QStringLiteral("dimensionné"),
                                            QStringLiteral("any fluid"))
                              : fluide);
  }
  return {};
}

Disposition::Disposition(const QSqlRecord& l) {
  const int n = l.count();
  noms_.reserve(n);
  colonnes_.reserve(std::size_t(n));
  for (int k = 0; k < n; ++k) {
    noms_ << l.fieldName(k);
    colonnes_.push_back(colonne_ligne_offre(noms_.back()));
    const QString cle = noms_.back().toCaseFolded();
    if (!indices_.contains(cle)) indices_.insert(cle, k);
  }
  for (const ColonneLigneOffre& c : colonnes_ligne_offre()) {
    if (c.nom.compare(nom_champ_prix_fixe(), Qt::CaseInsensitive) == 0) continue;
    if (!indices_.contains(c.nom.toCaseFolded())) {
      absente_ = c.nom;
      break;
    }
  }
  item = indice("Item");
  numoffre = indice("Numoffre");
  prix = indices_.value(nom_champ_prix_fixe().toCaseFolded(), -1);
  fluide = indice("Fluide");
  api526 = indice("API 526");
  for (const RegleLigne& r : regles_ligne()) regles.push_back(indice(r.colonne));
  for (const Accord& a : kAccords) accords.push_back({indice(a.saisie), indice(a.unite), indice(a.fixe)});
  for (const char* c : kColonnesDebits) debits.push_back(indice(c));
}

}  // namespace

const std::vector<ColonneLigneOffre>& colonnes_ligne_offre() {
  static const std::vector<ColonneLigneOffre> c = construire();
  return c;
}

const ColonneLigneOffre* colonne_ligne_offre(const QString& nom) {
  static const QHash<QString, const ColonneLigneOffre*> index = [] {
    QHash<QString, const ColonneLigneOffre*> h;
    for (const ColonneLigneOffre& c : colonnes_ligne_offre()) h.insert(c.nom.toCaseFolded(), &c);
    return h;
  }();
  return index.value(nom.toCaseFolded(), nullptr);
}

ColonneDeclaree declaration_prix() {
  // Eight characters of digits: below 1e8, in digits with no exponent.
  return imprime(nombre("Hauteur", plage(0, true, 1e8, false)));
}

LectureCellule lire_nombre_ligne(const QString& colonne, const QVariant& cellule) {
  const ColonneLigneOffre* c = colonne_ligne_offre(colonne);
  if (!c || (c->sorte != SorteColonne::nombre && c->sorte != SorteColonne::nombre_point &&
             c->sorte != SorteColonne::hauteur)) {
    return {std::nullopt,
            texte_local(QStringLiteral("la colonne « %1 » n'est pas une colonne de nombres "
                                       "déclarée"),
                        QStringLiteral("column \"%1\" is not a declared number column"))
                .arg(colonne),
            {}};
  }
  LectureCellule l = lire_cellule_declaree(c->nombre, QString::fromUtf8(kBase),
                                           QString::fromUtf8(kFamille), 1, colonne, cellule);
  if (!l.ok() && !l.raison.isEmpty()) l.refus = l.raison;
  return l;
}

QString message_refus_ligne(const PlaceLigne& place, const QString& item, const QString& colonne,
                            const QString& raison) {
  return texte_local(
      QStringLiteral("%1, offre %2, item %3 : la ligne est refusée, colonne « %4 » : %5.")
          .arg(place.fichier, place.offre, item, colonne, raison),
      QStringLiteral("%1, quotation %2, item %3: the row is refused, column \"%4\": %5.")
          .arg(place.fichier, place.offre, item, colonne, raison));
}

namespace {

// lire_ligne_offre, with the record's columns found beforehand.
RefusLigne lire_ligne(const QSqlRecord& ligne, const Disposition& d, const PlaceLigne& place) {
  RefusLigne r;
  r.item = texte(valeur(ligne, d.item));
  for (int k = 0; k < d.taille(); ++k) {
    const QString& nom = d.nom(k);
    const ColonneLigneOffre* c = d.colonne(k);
    const QVariant cellule = ligne.value(k);  // once: the record copies its field at each call
    QString raison = c ? raison_cellule(*c, cellule, ligne, d) : raison_non_declaree();
    // A text longer than its field: the writer never writes one, and a copy's field of the same
    // width could not take it.
    if (raison.isEmpty() && c && c->nom != nom_champ_prix_fixe()) {
      const ChampOffre& champ = c->champ;
      const QString t = texte(cellule);
      if (champ.type == TypeChamp::Texte && !cellule.isNull() && t.isEmpty()) {
        // No text field holds a zero-length text: an unwritten field is null.
        raison = texte_local(QStringLiteral("la cellule tient un texte de longueur nulle, que le "
                                            "programme n'écrit jamais"),
                             QStringLiteral("the cell holds a zero-length text, which the "
                                            "program never writes"));
      } else if (const auto c = champ.type == TypeChamp::Texte || champ.type == TypeChamp::Date
                                    ? caractere_de_controle(t)
                                    : std::nullopt) {
        // The one rule of both stores: what the server cannot hold, the folder does not take.
        raison = raison_caractere_de_controle(*c);
      } else if (champ.type == TypeChamp::Texte && t.size() > champ.largeur) {
        raison = texte_local(QStringLiteral("« %1 » a %2 caractères, %3 au plus"),
                             QStringLiteral("\"%1\" has %2 characters, at most %3"))
                     .arg(t)
                     .arg(t.size())
                     .arg(champ.largeur);
      }
    }
    if (raison.isEmpty()) continue;
    r.colonne = nom;
    // A height that is no height but reads as a price, on a row whose mark does not say it is
    // priced: the mark is what is missing, not the height.
    if (c && c->sorte == SorteColonne::hauteur && !marque_prix(ligne, d.prix) &&
        raison_nombre(declaration_prix(), cellule).isEmpty()) {
      r.colonne = nom_champ_prix_fixe();
      raison = raison_marque_prix(texte(cellule).trimmed());
    }
    r.raison = raison;
    r.message = message_refus_ligne(place, r.item, r.colonne, raison);
    return r;
  }
  QString raison = raison_regles(ligne, d, &r.colonne);
  if (raison.isEmpty()) raison = raison_accords(ligne, d, &r.colonne);
  if (raison.isEmpty()) raison = raison_debits(ligne, d, &r.colonne);
  if (!raison.isEmpty()) {
    r.raison = raison;
    r.message = message_refus_ligne(place, r.item, r.colonne, raison);
  }
  return r;
}

}  // namespace

RefusLigne lire_ligne_offre(const QSqlRecord& ligne, const PlaceLigne& place) {
  return lire_ligne(ligne, Disposition(ligne), place);
}

namespace {
QString message_refus_table(const PlaceLigne& place, const QString& colonne, const QString& raison) {
  return texte_local(QStringLiteral("%1, offre %2 : la table est refusée, colonne « %3 » : %4.")
                         .arg(place.fichier, place.offre, colonne, raison),
                     QStringLiteral("%1, quotation %2: the table is refused, column \"%3\": %4.")
                         .arg(place.fichier, place.offre, colonne, raison));
}
}  // namespace

RefusLigne lire_colonnes_offre(const QStringList& colonnes, const PlaceLigne& place) {
  RefusLigne r;
  for (const QString& c : colonnes) {
    if (colonne_ligne_offre(c)) continue;
    r.colonne = c;
    r.raison = raison_non_declaree();
    r.message = message_refus_table(place, c, r.raison);
    return r;
  }
  const QString absente = colonne_absente(colonnes);
  if (!absente.isEmpty()) {
    r.colonne = absente;
    r.raison = raison_colonne_absente();
    r.message = message_refus_table(place, absente, r.raison);
  }
  return r;
}

RefusLigne lire_lignes_offre(const QList<QSqlRecord>& lignes, const PlaceLigne& place,
                             const QString& seul_item, EtendueLignes etendue) {
  QHash<QString, int> vus;
  // The rows of one result hold the same columns: found once, and again only where a row
  // holds others.
  std::optional<Disposition> d;
  for (int k = 0; k < lignes.size(); ++k) {
    if (!d || !d->meme(lignes[k])) d.emplace(lignes[k]);
    const QVariant cle = valeur(lignes[k], d->item);
    RefusLigne r;
    if (etendue == EtendueLignes::entieres) {
      // A row read whole holds every column its table holds: one the declaration names and the
      // row lacks was dropped from the table, and its member would keep another item's value.
      if (const QString& absente = d->absente(); !absente.isEmpty()) {
        r.item = texte(cle);
        r.colonne = absente;
        r.raison = raison_colonne_absente();
        r.message = message_refus_ligne(place, r.item, r.colonne, r.raison);
        return r;
      }
    }
    if (seul_item.isEmpty() || texte(cle) == seul_item) {
      r = lire_ligne(lignes[k], *d, place);
      // A row belongs to the quotation of its table: one that names another would print its
      // name on the sheet and travel under it in a copy.
      const QVariant offre = valeur(lignes[k], d->numoffre);
      if (!r && !place.offre.isEmpty() && !offre.isNull() && texte(offre) != place.offre) {
        r.item = texte(cle);
        r.colonne = QStringLiteral("Numoffre");
        r.raison = raison_autre_offre(texte(offre), place.offre);
        r.message = message_refus_ligne(place, r.item, r.colonne, r.raison);
      }
    } else if (const QString raison =
                   raison_cellule(*colonne_ligne_offre(QStringLiteral("Item")), cle, lignes[k], *d);
               !raison.isEmpty()) {
      r.item = texte(cle);
      r.colonne = QStringLiteral("Item");
      r.raison = raison;
      r.message = message_refus_ligne(place, r.item, r.colonne, raison);
    }
    if (r) return r;
    const QString item = texte(cle).trimmed();
    if (item.isEmpty()) continue;  // a row read without its Item (a list of other columns)
    const auto avant = vus.constFind(item);
    if (avant != vus.constEnd()) {
      r.item = texte(cle);
      r.colonne = QStringLiteral("Item");
      r.raison = raison_doublon(item, *avant);
      r.message = message_refus_ligne(place, r.item, r.colonne, r.raison);
      return r;
    }
    vus.insert(item, k + 1);
  }
  return {};
}

}  // namespace orifex

namespace orifex {

RefusLigne lire_valeurs_offre(const QVariantList& valeurs, const PlaceLigne& place) {
  QSqlRecord ligne;
  for (int i = 0; i < NOMBRE_CHAMPS_OFFRE && i < valeurs.size(); ++i) {
    QSqlField f(colonnes_ligne_offre()[static_cast<std::size_t>(i)].nom, valeurs[i].metaType());
    f.setValue(valeurs[i]);
    ligne.append(f);
  }
  return lire_ligne_offre(ligne, place);
}

bool prix_fixe(const QSqlRecord& ligne) {
  return marque_prix(ligne, indice_nom(ligne, nom_champ_prix_fixe()));
}

QString prix_unitaire(const QSqlRecord& ligne) {
  if (!prix_fixe(ligne)) return {};
  const QVariant v = valeur(ligne, colonnes_ligne_offre()[champ::hauteur].nom);
  return v.isNull() ? QString() : v.toString();
}

}  // namespace orifex
