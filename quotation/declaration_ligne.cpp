#include "quotation/declaration_ligne.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSqlField>
#include <algorithm>
#include <cmath>

#include "common/base.h"
#include "common/langue.h"
#include "common/nombres.h"
#include "quotation/ligne_offre.h"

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

// A column of name `n` and sort `s`, every other member at its default.
ColonneLigneOffre nommee(const char* n, SorteColonne s) {
  ColonneLigneOffre c;
  c.nom = QString::fromUtf8(n);
  c.sorte = s;
  return c;
}
ColonneLigneOffre libre(const char* n) {
  ColonneLigneOffre c = nommee(n, SorteColonne::libre);
  c.vide_permis = true;
  return c;
}
// A free text that no row leaves empty: the header the item window requires.
ColonneLigneOffre rempli(const char* n) { return nommee(n, SorteColonne::libre); }
ColonneLigneOffre code(const char* n, QStringList codes, bool vide_permis = false) {
  ColonneLigneOffre c = nommee(n, SorteColonne::code);
  c.codes = std::move(codes);
  c.vide_permis = vide_permis;
  return c;
}
ColonneLigneOffre num(ColonneDeclaree d, SorteColonne s = SorteColonne::nombre) {
  ColonneLigneOffre c = nommee(d.colonne, s);
  c.nombre = d;
  return c;
}
ColonneLigneOffre autre(const char* n, SorteColonne s) { return nommee(n, s); }
ColonneLigneOffre point(ColonneLigneOffre c, QStringList aucun) {
  c.codes = std::move(aucun);
  return c;
}

std::vector<ColonneLigneOffre> construire() {
  const SiVide aucune = SiVide::aucune;
  return {
      // Header. The customer, request, job and tag are typed and printed as typed; the item
      // window requires each of them.
      rempli("Nom du client"),
      rempli("N° demande"),
      rempli("Affaire"),
      autre("Date de demande", SorteColonne::date_demande),
      autre("Item", SorteColonne::item),
      autre("Numoffre", SorteColonne::offre),
      rempli("Repère"),
      num(entier(nombre("Révision", entre(0, 32767)))),
      num(entier(nombre("Quantité", entre(0, 32767)))),
      autre("Date", SorteColonne::date),
      code("Langue", {QStringLiteral("F"), QStringLiteral("A")}),
      // Gas properties, 0 for a liquid or steam: Cp/cv (5/3 for a monatomic gas, the highest),
      // molar mass in g/mol, the gas's density or the liquid's specific gravity, Z.
      num(nombre("Cp/cv", comme_reference("gazparfaits", "Cp/cv", entre(0, 5)))),
      num(nombre("Massemol", comme_reference("gazparfaits", "Masse Moléculaire", entre(0, 1000)))),
      num(nombre("Densitegaz", entre(0, 100))),
      // The temperatures as typed, in their unit beside them (a liquid types none).
      num(nombre("Temp", kTape, aucune)),
      num(nombre("Tempmeca", kTape, aucune)),
      // The name of the fluid and the captions of the units chosen: printed as stored, while the
      // calculation reads the values in fixed units (valtemp, Valtarage, Valdebit...).
      libre("Nomgaz"),
      libre("Unitetemp"),
      libre("Unitetempmeca"),
      libre("Unitetarage"),
      // The set pressure as typed, in its unit: above 0.
      num(nombre("Tarage", plage(0, false, 1e8, true))),
      libre("Unitedebit"),
      // The required flow as typed; "." for none, or the "unknown" that the window of an
      // imposed orifice shows in its flow box (which the documents print as a dash).
      point(num(nombre("Debit", kDebit), SorteColonne::nombre_point),
            {QStringLiteral("."), QStringLiteral("Inconnu"), QStringLiteral("Unknown")}),
      // The code's caption and the fluid's nature, in the language of the save: the code the
      // programs read is "API 520", the fluid "Fluide".
      libre("Choixnorme"),
      libre("Naturefluide"),
      // The back pressure as typed (none for a liquid without one).
      num(nombre("Cpression", kTape, aucune)),
      libre("Unitepservice"),
      code("Soufflet",
           {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("Yes"),
            QStringLiteral("No")},
           true),
      // "Constante", "variable", "ATM" or blank, in the language of the save: printed only.
      libre("Naturecpression"),
      code("API 520", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                       QStringLiteral("4")}),
      // The edition of API 526, or "autre" (a special construction); none for ASME VIII and
      // ISO 4126-1.
      code("API 526",
           {QStringLiteral("84"), QStringLiteral("95"), QStringLiteral("2002"),
            QStringLiteral("autre")},
           true),
      code("Selectnorme", {QStringLiteral("ANSI"), QStringLiteral("DIN"), QStringLiteral("ISO-PN")},
           true),
      // The flange rating's caption ("ANSI 150"), the body material and the orifice letter, as
      // the series tables give them: printed as stored.
      libre("Norme"),
      libre("Matierecorps"),
      libre("Symbolbuse"),
      // The series' pressure class, an ASME class; 0 where none was chosen.
      num(entier(nombre("Classepression", entre(0, 4500)))),
      // The dimensions and the weight as the series tables give them, printed as stored; none
      // for a special construction.
      num(entier(nombre("Entraxea", plage(0, false, 2000, true), aucune))),
      num(entier(nombre("Entraxeb", plage(0, false, 2000, true), aucune))),
      num(entier(nombre("Hauteur", plage(0, false, 5000, true), aucune)), SorteColonne::hauteur),
      num(imprime(nombre("Poidsunit", plage(0, false, 10000, true), aucune))),
      // Sizes: an NPS in inches (1/8 to 80) or a DN (6 to 4000).
      num(imprime(nombre("Dnentree", entre(0.125, 4000), aucune))),
      num(imprime(nombre("Dnsortie", entre(0.125, 4000), aucune))),
      // The options and trim chosen in the accessories, as their lists give them: printed
      // (turned into the printing language where the list knows the text).
      libre("Ressort"),
      libre("Levier"),
      libre("Nace"),
      libre("Faceentree"),
      libre("Facesortie"),
      libre("Visessai"),
      // The ratings: an ASME class, a PN (2.5 to 400) or an ISO 7005 designation.
      num(imprime(nombre("Ratingentree", entre(2.5, 4500), aucune))),
      num(imprime(nombre("Ratingsortie", entre(2.5, 4500), aucune))),
      num(nombre("Sectionbuse", comme_reference("sectapi", "Section", kSectionCm2))),
      // The model designation ("3".J.4""), printed as stored.
      libre("Figure"),
      num(nombre("debitmaxi", kDebit)),
      code("Fichier ressource", {QStringLiteral("100"), QStringLiteral("1100")}),
      num(nombre("Facteur Z", entre(0, 5))),
      num(nombre("Section calculée", comme_reference("sectapi", "Section", kSectionCm2))),
      libre("Unite cpression"),
      num(nombre("Valtempmeca", kTemperature)),
      // The required flow, 0.0005 when none (an imposed orifice); 0 as an earlier version
      // stored it.
      num(nombre("Valdebit", kDebit)),
      // The set pressure: a safety valve opens above the atmosphere.
      num(nombre("Valtarage", plage(0, false, kPressionRelative.haut, true))),
      // Overpressure: % of the set pressure, or bar below 1 bar g (ISO 4126-1).
      num(nombre("valsurpression", entre(0, 100))),
      num(nombre("valcpression", kPressionRelative)),
      num(nombre("valtempk", entre(0, 2273.15))),
      num(nombre("valtemp", kTemperature)),
      // Gas coefficient C of API 520 (c is never computed and holds 0): at most the bound of
      // the reference table's C.
      num(nombre("c", comme_reference("coefficientC", "c", entre(0, 520)))),
      num(nombre("c1", comme_reference("coefficientC", "c", entre(0, 520)))),
      num(nombre("Valpservice", kPressionRelative)),
      num(nombre("valdiscrupt", kCoefficient)),
      num(nombre("Plouvert", kPressionAbsolue)),
      num(nombre("Facteur cpression", kCoefficient)),
      // 1 a mass flow, 0 a volume flow.
      num(entier(nombre("Indicateur unitdebit", entre(0, 1)))),
      num(nombre("Section calculée sq",
                 comme_reference("sectapi", "Section sqinch", kSectionIn2))),
      num(nombre("Kd", comme_reference("api52093", "GAZ", kCoefficient))),
      num(nombre("Pression service", kPressionRelative)),
      num(nombre("valreglageressort", kPressionRelative)),
      code("Fluide", {QStringLiteral("Gaz"), QStringLiteral("Vapeur"), QStringLiteral("Liquide")}),
      // P1: the relieving pressure in bar a (a liquid's ratio to the set pressure is below it).
      num(nombre("P1", kPressionAbsolue)),
      num(nombre("Kw", kCoefficient)),
      num(nombre("valviscosité", kViscosite)),
      num(nombre("Kp", kFacteur)),
      num(nombre("Kq", kCoefficient)),
      num(nombre("K6", kFacteur)),
      num(nombre("K1", kFacteur)),
      num(nombre("discrupt", kCoefficient)),
      // Never written: a row holds none (an earlier version's value within a density's range
      // is let through, nobody reads it).
      num(nombre("valdensegaz", entre(0, 100), aucune)),
      // Back pressure in % of the relieving pressure (absolute): no flow at or above 100 %.
      num(nombre("Kb", entre(0, 100))),
      // The viscosity as typed, in the row's unit; a row that never held it has none.
      num(nombre("Viscosité", kViscosite, aucune)),
      libre("Unité viscosité"),
      autre("date enregist", SorteColonne::jour_nombre),
      // The remarks, typed and printed as typed.
      libre("remarques"),
      code("Choixcalcul", {QStringLiteral("debit"), QStringLiteral("Orifice impose")}),
      num(nombre("visco", kViscosite)),
      libre("normebrides"),
      // The reaction force in daN and the noise at 1 m and 30 m in dB, 0 for a liquid: the
      // noise within the bound of the reference table's sound level.
      num(imprime(nombre("force", entre(0, 999999)))),
      num(imprime(nombre("bruit1", comme_reference("bruit", "l1", entre(0, 194))))),
      num(imprime(nombre("bruit30", comme_reference("bruit", "l1", entre(0, 194))))),
      libre("busematiere"),
      libre("clapetmatiere"),
      libre("souffletmatiere"),
      // Never written: a row holds none.
      code("code_construction", {}, true),
      libre("etat_chapeau"),
      libre("matierejt"),
      libre("chapeaumatiere"),
      libre("guidematiere"),
      num(nombre("s9", comme_reference("sectapi", "Section", kSectionCm2))),
      num(nombre("volumemassique", kVolumeMassique)),
      num(nombre("viso", kVolumeMassique)),
      // C of ISO 4126-7: 3.948 √(k (2/(k+1))^((k+1)/(k-1))), below 3.948 for every k.
      num(nombre("ciso", entre(0, 3.948))),
      // The mark of a priced row: 1, or 0; a row without the column, or without the mark, has
      // no price.
      num(entier(nombre("Prixfixe", entre(0, 1), aucune))),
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

QVariant valeur(const QSqlRecord& l, const QString& nom) {
  const int i = l.indexOf(nom);
  if (i >= 0) return l.value(i);
  for (int k = 0; k < l.count(); ++k)
    if (l.fieldName(k).compare(nom, Qt::CaseInsensitive) == 0) return l.value(k);
  return {};
}

// A number of the row: why it is refused, empty when it reads.
QString raison_nombre(const ColonneDeclaree& d, const QVariant& cellule) {
  const LectureCellule l = lire_cellule_declaree(d, QString::fromUtf8(kBase),
                                                 QString::fromUtf8(kFamille), 1,
                                                 QString::fromUtf8(d.colonne), cellule);
  if (l.ok() && l.valeur && !std::isfinite(*l.valeur)) {
    return texte_local(QStringLiteral("« %1 » n'est pas un nombre fini"),
                       QStringLiteral("\"%1\" is not a finite number"))
        .arg(texte(cellule).trimmed());
  }
  return l.ok() ? QString() : (l.raison.isEmpty() ? l.refus : l.raison);
}

// Why cell `cellule` of column `c` is refused in row `ligne`; empty when it reads.
QString raison_cellule(const ColonneLigneOffre& c, const QVariant& cellule, const QSqlRecord& ligne) {
  const QString t = texte(cellule).trimmed();
  switch (c.sorte) {
    case SorteColonne::libre:
      return t.isEmpty() && !c.vide_permis ? raison_vide() : QString();
    case SorteColonne::code:
      if (t.isEmpty()) return c.vide_permis ? QString() : raison_vide();
      // Exactly as stored: the readers compare the code as it stands.
      return c.codes.contains(texte(cellule)) ? QString() : raison_code(texte(cellule), c.codes);
    case SorteColonne::nombre:
      return raison_nombre(c.nombre, cellule);
    case SorteColonne::nombre_point:
      return c.codes.contains(texte(cellule)) ? QString() : raison_nombre(c.nombre, cellule);
    case SorteColonne::date: {
      if (t.isEmpty()) return raison_vide();
      const QDate d = cellule.typeId() == QMetaType::QDate || cellule.typeId() == QMetaType::QDateTime
                          ? cellule.toDate()
                          : QDate::fromString(t.left(10), Qt::ISODate);
      const bool heure = t.size() == 10 || t.mid(10, 1) == QLatin1String("T") ||
                         t.mid(10, 1) == QLatin1String(" ");
      return d.isValid() && heure ? QString() : raison_date(t, QStringLiteral("aaaa-mm-jj"));
    }
    case SorteColonne::date_demande: {
      const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
      return t.size() == 10 && d.isValid() ? QString() : raison_date(t, QStringLiteral("jj/mm/aaaa"));
    }
    case SorteColonne::jour_nombre: {
      const ColonneDeclaree d{kBase, kFamille, "date enregist", entre(0, 99991231), SiVide::refuse,
                              OrdreLignes::libre, true, true};
      const QString r = raison_nombre(d, cellule);
      if (!r.isEmpty()) return r;
      const double n = *nombre_entier(t);
      if (n == 0) return {};
      const QDate j = QDate::fromString(QString::number(static_cast<qint64>(n)),
                                        QStringLiteral("yyyyMMdd"));
      return j.isValid() ? QString() : raison_date(t, QStringLiteral("aaaammjj"));
    }
    case SorteColonne::item: {
      static const QRegularExpression forme(
          QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]{0,3}V?")));
      return forme.match(texte(cellule)).hasMatch() ? QString() : raison_item(texte(cellule));
    }
    case SorteColonne::offre:
      return db::nom_table_offre_valide(texte(cellule)) ? QString() : raison_offre(texte(cellule));
    case SorteColonne::hauteur: {
      // Once priced (the mark read as its column declares it), the unit price; else the height.
      const ColonneLigneOffre* m = colonne_ligne_offre(nom_champ_prix_fixe());
      const QVariant marque = valeur(ligne, nom_champ_prix_fixe());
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

RefusLigne lire_ligne_offre(const QSqlRecord& ligne, const PlaceLigne& place) {
  RefusLigne r;
  r.item = texte(valeur(ligne, QStringLiteral("Item")));
  for (int k = 0; k < ligne.count(); ++k) {
    const QString nom = ligne.fieldName(k);
    const ColonneLigneOffre* c = colonne_ligne_offre(nom);
    QString raison = c ? raison_cellule(*c, ligne.value(k), ligne) : raison_non_declaree();
    // A text longer than its field: the writer never writes one, and a copy's field of the same
    // width could not take it.
    if (const int i = indice_champ_offre(nom); raison.isEmpty() && i >= 0) {
      const ChampOffre& champ = champs_offre()[static_cast<std::size_t>(i)];
      const QString t = texte(ligne.value(k));
      if (champ.type == TypeChamp::Texte && !ligne.value(k).isNull() && t.isEmpty()) {
        // No text field holds a zero-length text: an unwritten field is null.
        raison = texte_local(QStringLiteral("la cellule tient un texte de longueur nulle, que le "
                                            "programme n'écrit jamais"),
                             QStringLiteral("the cell holds a zero-length text, which the "
                                            "program never writes"));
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
    r.raison = raison;
    r.message = message_refus_ligne(place, r.item, nom, raison);
    return r;
  }
  return r;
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
  return r;
}

RefusLigne lire_lignes_offre(const QList<QSqlRecord>& lignes, const PlaceLigne& place,
                             const QString& seul_item) {
  QHash<QString, int> vus;
  for (int k = 0; k < lignes.size(); ++k) {
    const QVariant cle = valeur(lignes[k], QStringLiteral("Item"));
    RefusLigne r;
    if (seul_item.isEmpty() || texte(cle) == seul_item) {
      r = lire_ligne_offre(lignes[k], place);
    } else if (const QString raison =
                   raison_cellule(*colonne_ligne_offre(QStringLiteral("Item")), cle, lignes[k]);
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
    QSqlField f(nom_champ_offre(i), valeurs[i].metaType());
    f.setValue(valeurs[i]);
    ligne.append(f);
  }
  return lire_ligne_offre(ligne, place);
}

bool prix_fixe(const QSqlRecord& ligne) {
  const LectureCellule l =
      lire_nombre_ligne(nom_champ_prix_fixe(), valeur(ligne, nom_champ_prix_fixe()));
  return l.valeur && *l.valeur == 1;
}

QString prix_unitaire(const QSqlRecord& ligne) {
  if (!prix_fixe(ligne)) return {};
  const QVariant v = valeur(ligne, nom_champ_offre(champ::hauteur));
  return v.isNull() ? QString() : v.toString();
}

}  // namespace orifex
