/*
 * Maps flange norms, body materials and pressure classes to the option controls of the entry
 * window, and from there to the names of the reference tables the sizing reads. The class list is
 * a static table that classe_pression, options_classes and options_legeres scan in order.
 * propose_matiere and select_matiere turn a temperature into a proposed material and
 * enable/disable pairs. regle_brides and regle_matiere turn the norm, the API 526 edition, the
 * material and the set pressure into visibility and activation pairs. tables_classe, table_sortie
 * and table_contrepression build table names, and give an empty or nullopt result where no table
 * applies.
 */
#include "sizing/materiaux.h"

#include "common/nombres.h"
#include "affaire/article.h"

namespace orifex {

namespace {

// Thresholds are compared as single-precision values, as the temperatures are held.
constexpr float kCarboneBas = -29.4f;
constexpr float kCarboneHaut = 427.22f;
// select_matiere proposes LC3 from kLc3Bas inclusive up to kCarboneBas exclusive, and disables it
// above kLc3Haut.
constexpr float kLc3Bas = -101.11f;
constexpr float kLc3Haut = 343.3f;

// Object names of the material options; they are the keys of the visibility and activation pairs
// that the rule functions return.
const QString kWcb = QStringLiteral("Option_a216wcb");
const QString kWc6 = QStringLiteral("Option_a217wc6");
const QString kCf8m = QStringLiteral("Option_a351cf8m");
const QString kLc3 = QStringLiteral("Option_a352lc3");
const QString kM35 = QStringLiteral("Option_m35");
const QString kCn7m = QStringLiteral("Option_cn7m");

// Only the exact text "84" takes the edition-84 branches; any other text, empty included, takes
// the others.
bool edition_84(const QString& api_526) { return api_526 == QLatin1String("84"); }

}  // namespace

// Unknown or empty text gives Aucune, which texte_norme_brides turns back into an empty string.
NormeBrides norme_brides(const QString& selectnorme) {
  if (selectnorme == QLatin1String("ANSI")) return NormeBrides::Ansi;
  if (selectnorme == QLatin1String("DIN")) return NormeBrides::Din;
  if (selectnorme == QLatin1String("ISO-PN")) return NormeBrides::IsoPn;
  return NormeBrides::Aucune;
}

QString texte_norme_brides(NormeBrides norme) {
  switch (norme) {
    case NormeBrides::Ansi: return QStringLiteral("ANSI");
    case NormeBrides::Din: return QStringLiteral("DIN");
    case NormeBrides::IsoPn: return QStringLiteral("ISO-PN");
    case NormeBrides::Aucune: break;
  }
  return {};
}

const QStringList& options_matieres() {
  static const QStringList o = {kWcb, kWc6, kCf8m, kLc3, kM35, kCn7m};
  return o;
}

// Both mappings return an empty string for a name they do not know, so an unknown material has no
// option and an unknown option has no material.
QString option_matiere(const QString& m) {
  if (m == matiere::A216WCB) return kWcb;
  if (m == matiere::A217WC6) return kWc6;
  if (m == matiere::A351CF8M) return kCf8m;
  if (m == matiere::A352LC3) return kLc3;
  if (m == matiere::A494M35) return kM35;
  if (m == matiere::A351CN7M) return kCn7m;
  return {};
}

QString matiere_option(const QString& option) {
  if (option == kWcb) return matiere::A216WCB;
  if (option == kWc6) return matiere::A217WC6;
  if (option == kCf8m) return matiere::A351CF8M;
  if (option == kLc3) return matiere::A352LC3;
  if (option == kM35) return matiere::A494M35;
  if (option == kCn7m) return matiere::A351CN7M;
  return {};
}

// Each norm's classes are listed in display order. An option ending in "1" belongs to the light
// series (see options_legeres) and shares its label with the next row: "Option_ansi3001" and
// "Option_ansi300" both read "ANSI 300" but carry different numbers. Changing a row's numbers
// changes the table names that tables_classe builds from it.
const QList<ClassePression>& classes_pression() {
  using N = NormeBrides;
  static const QList<ClassePression> c = {
      {QStringLiteral("Option_ansi150"), N::Ansi, QStringLiteral("ANSI 150"), 1, 1, 1, 0},
      {QStringLiteral("Option_ansi3001"), N::Ansi, QStringLiteral("ANSI 300"), 8, 1, 2, 705},
      {QStringLiteral("Option_ansi300"), N::Ansi, QStringLiteral("ANSI 300"), 2, 2, 2, 706},
      {QStringLiteral("Option_ansi600"), N::Ansi, QStringLiteral("ANSI 600"), 3, 3, 3, 0},
      {QStringLiteral("Option_ansi900"), N::Ansi, QStringLiteral("ANSI 900"), 4, 4, 4, 0},
      {QStringLiteral("Option_ansi1500"), N::Ansi, QStringLiteral("ANSI 1500"), 5, 5, 5, 0},
      {QStringLiteral("Option_ansi2500"), N::Ansi, QStringLiteral("ANSI 2500"), 6, 6, 6, 0},
      {QStringLiteral("Option_din16"), N::Din, QStringLiteral("DIN 16"), 1, 1, 1, 0},
      {QStringLiteral("Option_din401"), N::Din, QStringLiteral("DIN 40"), 8, 1, 2, 705},
      {QStringLiteral("Option_din40"), N::Din, QStringLiteral("DIN 40"), 2, 2, 2, 706},
      {QStringLiteral("Option_din100"), N::Din, QStringLiteral("DIN 100"), 3, 3, 3, 0},
      {QStringLiteral("Option_din160"), N::Din, QStringLiteral("DIN 160"), 4, 4, 4, 0},
      {QStringLiteral("Option_din250"), N::Din, QStringLiteral("DIN 250"), 5, 5, 5, 0},
      {QStringLiteral("Option_din400"), N::Din, QStringLiteral("DIN 400"), 6, 6, 6, 0},
      {QStringLiteral("Option_isopn16"), N::IsoPn, QStringLiteral("ISO-PN 16"), 1, 1, 1, 0},
      {QStringLiteral("Option_isopn20"), N::IsoPn, QStringLiteral("ISO-PN 20"), 1, 1, 1, 0},
      {QStringLiteral("Option_isopn401"), N::IsoPn, QStringLiteral("ISO-PN 40"), 8, 1, 2, 705},
      {QStringLiteral("Option_isopn40"), N::IsoPn, QStringLiteral("ISO-PN 40"), 2, 2, 2, 706},
      {QStringLiteral("Option_isopn501"), N::IsoPn, QStringLiteral("ISO-PN 50"), 8, 1, 2, 705},
      {QStringLiteral("Option_isopn50"), N::IsoPn, QStringLiteral("ISO-PN 50"), 2, 2, 2, 706},
      {QStringLiteral("Option_isopn100"), N::IsoPn, QStringLiteral("ISO-PN 100"), 3, 3, 3, 0},
      {QStringLiteral("Option_isopn150"), N::IsoPn, QStringLiteral("ISO-PN 150"), 4, 4, 4, 0},
      {QStringLiteral("Option_isopn250"), N::IsoPn, QStringLiteral("ISO-PN 250"), 5, 5, 5, 0},
      {QStringLiteral("Option_isopn420"), N::IsoPn, QStringLiteral("ISO-PN 420"), 6, 6, 6, 0},
  };
  return c;
}

// Linear scan. The pointer points into the static list and stays valid for the life of the
// program; an unknown option gives nullptr.
const ClassePression* classe_pression(const QString& option) {
  for (const ClassePression& c : classes_pression()) {
    if (c.option == option) return &c;
  }
  return nullptr;
}

// Built once: every class option except "Option_isopn401".
const QStringList& options_classes_actives() {
  static const QStringList o = [] {
    QStringList r;
    for (const ClassePression& c : classes_pression()) {
      if (c.option != QLatin1String("Option_isopn401")) r << c.option;
    }
    return r;
  }();
  return o;
}

// Aucune matches no row, so it gives an empty list.
QStringList options_classes(NormeBrides norme) {
  QStringList r;
  for (const ClassePression& c : classes_pression()) {
    if (c.norme == norme) r << c.option;
  }
  return r;
}

// These are the classes that regle_matiere disables above the light-series pressure: one for ANSI
// and one for DIN, two for ISO-PN.
QStringList options_legeres(NormeBrides norme) {
  switch (norme) {
    case NormeBrides::Ansi: return {QStringLiteral("Option_ansi3001")};
    case NormeBrides::Din: return {QStringLiteral("Option_din401")};
    case NormeBrides::IsoPn:
      return {QStringLiteral("Option_isopn501"), QStringLiteral("Option_isopn401")};
    case NormeBrides::Aucune: break;
  }
  return {};
}

// The comparison is strict, so a set pressure of exactly 19.65 still allows the light series.
bool au_dessus_serie_legere(float valtarage) { return valtarage > 19.65f; }

// The list first enables WCB, WC6 and CF8M, then appends the disabling pairs. The bounds are
// exclusive: a temperature exactly at kCarboneBas or kCarboneHaut, or NaN, proposes nothing and
// disables nothing. Example: t = -40 proposes CF8M and disables WCB and WC6.
PropositionMatiere propose_matiere(float t) {
  PropositionMatiere p;
  p.activation = {{kWcb, true}, {kWc6, true}, {kCf8m, true}};
  if (kCarboneBas < t && t < kCarboneHaut) {
    p.proposee = matiere::A216WCB;
  } else if (t < kCarboneBas) {
    p.proposee = matiere::A351CF8M;
    p.activation += {{kWcb, false}, {kWc6, false}};
  } else if (t > kCarboneHaut) {
    p.proposee = matiere::A217WC6;
    p.activation += {{kWcb, false}};
  }
  return p;
}

// Works like propose_matiere with LC3 added: CF8M below kLc3Bas, LC3 from there up to just under
// kCarboneBas, WCB strictly between the carbon bounds, WC6 above them. The trailing checks add
// disabling pairs whatever was proposed, some of them repeats. Example: t = 400 proposes WCB yet
// disables LC3, since 400 > 343.3.
PropositionMatiere select_matiere(float t) {
  PropositionMatiere p;
  p.activation = {{kWcb, true}, {kWc6, true}, {kLc3, true}, {kCf8m, true}};
  if (kCarboneBas < t && t < kCarboneHaut) {
    p.proposee = matiere::A216WCB;
  } else if (kLc3Bas <= t && t < kCarboneBas) {
    p.proposee = matiere::A352LC3;
  } else if (t < kLc3Bas) {
    p.proposee = matiere::A351CF8M;
    p.activation += {{kWcb, false}, {kLc3, false}, {kWc6, false}};
  } else if (t > kCarboneHaut) {
    p.proposee = matiere::A217WC6;
  }
  if (t > kLc3Haut) p.activation += {{kLc3, false}};
  if (t > kCarboneHaut) p.activation += {{kLc3, false}, {kWcb, false}};
  if (t < kCarboneBas) p.activation += {{kWcb, false}, {kWc6, false}};
  return p;
}

// Decides which material options are shown for the flange norm and the API 526 edition. Under
// ANSI: "84" hides M35 and CN7M, "95" hides LC3, M35 and CN7M, and any other edition shows M35 and
// CN7M but hides LC3. ANSI always sets cacher_listes.
RegleBrides regle_brides(NormeBrides norme, const QString& api_526) {
  RegleBrides r;
  if (norme == NormeBrides::Ansi) {
    if (edition_84(api_526)) {
      r.visibilite = {{kM35, false}, {kCn7m, false}};
      r.edition_84 = true;
    } else if (api_526 == QLatin1String("95")) {
      r.visibilite = {{kLc3, false}, {kM35, false}, {kCn7m, false}};
    } else {
      r.visibilite = {{kLc3, false}, {kM35, true}, {kCn7m, true}};
    }
    r.cacher_listes = true;
    return r;
  }
  // For other norms, "2002" hides M35 and CN7M, and every edition but "84" appends LC3 as hidden.
  // Lists are hidden only for ISO-PN, not for DIN or Aucune.
  if (api_526 == QLatin1String("2002")) r.visibilite = {{kM35, false}, {kCn7m, false}};
  if (edition_84(api_526)) {
    r.edition_84 = true;
  } else {
    r.visibilite += {kLc3, false};
  }
  r.cacher_listes = norme == NormeBrides::IsoPn;
  return r;
}

// Builds the activation and visibility pairs of the class options for the held material. WCB, WC6
// and CF8M show classes 900 to 2500. M35 hides them under ANSI. Every other material leaves them
// unset.
RegleMatiere regle_matiere(const QString& m, NormeBrides norme, float valtarage) {
  RegleMatiere r;
  const QString a900 = QStringLiteral("Option_ansi900");
  const QString a1500 = QStringLiteral("Option_ansi1500");
  const QString a2500 = QStringLiteral("Option_ansi2500");
  const QString a3001 = QStringLiteral("Option_ansi3001");
  if (m == matiere::A216WCB || m == matiere::A217WC6 || m == matiere::A351CF8M) {
    r.visibilite = {{a900, true}, {a1500, true}, {a2500, true}};
  }
  if (m == matiere::A216WCB || m == matiere::A351CF8M || m == matiere::A352LC3) {
    for (const char* o : {"Option_ansi150", "Option_din16", "Option_isopn16", "Option_isopn20",
                          "Option_isopn401"}) {
      r.activation += {QLatin1String(o), true};
    }
    if (m == matiere::A351CF8M) r.activation += {QStringLiteral("Option_din400"), false};
    // The light-series disabling is appended after the enabling. So for ISO-PN above 19.65,
    // "Option_isopn401" appears first enabled and then disabled. Example: WCB under ISO-PN at a
    // set pressure of 20 adds isopn501 and isopn401 as disabled.
    if (au_dessus_serie_legere(valtarage)) {
      for (const QString& o : options_legeres(norme)) r.activation += {o, false};
    }
  } else if (m == matiere::A217WC6) {
    for (const char* o : {"Option_ansi150", "Option_din16", "Option_isopn16", "Option_isopn20",
                          "Option_ansi3001", "Option_din401", "Option_isopn401",
                          "Option_isopn501"}) {
      r.activation += {QLatin1String(o), false};
    }
  } else if (m == matiere::A494M35 || m == matiere::A351CN7M) {
    r.activation += {QStringLiteral("Option_ansi150"), true};
    if (norme == NormeBrides::Ansi) {
      // Example: M35 at a set pressure of 12 exceeds 9.65 and has "Option_ansi3001" disabled,
      // while CN7M at 12 keeps it because its limit is 15.86.
      const float limite = m == matiere::A494M35 ? 9.65f : 15.86f;
      if (valtarage > limite) r.activation += {a3001, false};
      if (m == matiere::A494M35) r.visibilite = {{a900, false}, {a1500, false}, {a2500, false}};
    }
  }
  return r;
}

// The temperature ranges are inclusive and apply to M35 and CN7M only; every other material,
// unknown ones included, is always in range.
bool dans_plage_matiere(const QString& m, float t) {
  if (m == matiere::A494M35) return -28.0f <= t && t <= 315.56f;
  if (m == matiere::A351CN7M) return -28.0f <= t && t <= 148.9f;
  return true;
}

// Returns the number paired with each material that dans_plage_matiere can refuse, and 0 for every
// other material.
int texte_hors_plage(const QString& m) {
  if (m == matiere::A494M35) return 140;
  if (m == matiere::A351CN7M) return 142;
  return 0;
}

namespace {

// Whether the held material has a series for the class, by edition.
bool classe_traitee(const ClassePression& c, const QString& m, const QString& api_526) {
  const QString& o = c.option;
  auto parmi = [&o](std::initializer_list<const char*> noms) {
    for (const char* n : noms) {
      if (o == QLatin1String(n)) return true;
    }
    return false;
  };
  // Edition "84": WCB, CF8M and LC3 have every class, WC6 every class but the four lowest, and M35
  // and CN7M none. Other editions: LC3 has no class, WC6 also loses "Option_ansi3001", M35 has
  // four ANSI classes only, and CN7M has every ANSI class.
  if (edition_84(api_526)) {
    if (m == matiere::A216WCB || m == matiere::A351CF8M || m == matiere::A352LC3) return true;
    if (m == matiere::A217WC6) {
      return !parmi({"Option_ansi150", "Option_din16", "Option_isopn16", "Option_isopn20"});
    }
    return false;
  }
  if (m == matiere::A216WCB || m == matiere::A351CF8M) return true;
  if (m == matiere::A217WC6) {
    return !parmi({"Option_ansi150", "Option_ansi3001", "Option_din16", "Option_isopn16",
                   "Option_isopn20"});
  }
  if (m == matiere::A494M35) {
    return parmi({"Option_ansi150", "Option_ansi3001", "Option_ansi300", "Option_ansi600"});
  }
  if (m == matiere::A351CN7M) return c.norme == NormeBrides::Ansi;
  return false;
}

enum class Famille { Ansi, Din, Pn };

// Only ISO-PN 16 and 40, in both series, use the PN table names; every other ISO-PN class falls
// back to the ANSI family's names.
Famille famille(const ClassePression& c) {
  if (c.norme == NormeBrides::Din) return Famille::Din;
  if (c.option == QLatin1String("Option_isopn16") || c.option == QLatin1String("Option_isopn40") ||
      c.option == QLatin1String("Option_isopn401")) {
    return Famille::Pn;
  }
  return Famille::Ansi;
}

}  // namespace

// Gives nullopt where classe_traitee finds no series for the material, class and edition. Outside
// edition "84", the series table name of WCB, WC6, CF8M and LC3 ends in "95"; M35 and CN7M never
// take that suffix. Example: WCB under ANSI, a class with serie 2 and pt 2, edition "95":
// table_serie "deuswcb295", table_pt_entree "dtwcb2".
std::optional<TablesClasse> tables_classe(const ClassePression& c, const QString& m,
                                          const QString& api_526) {
  if (!classe_traitee(c, m, api_526)) return std::nullopt;
  const QString s = QString::number(c.serie);
  const QString p = QString::number(c.pt);
  const QString suffixe = edition_84(api_526) ? QString() : QStringLiteral("95");
  const Famille f = famille(c);
  const bool iso_16_40 = f == Famille::Pn;
  const QString ansi_b1634 = QStringLiteral("Ansi B16.34(1996)");
  const QString nfe29005 = QStringLiteral("NFE 29.005");
  TablesClasse t;
  auto choisir = [f](const char* ansi, const char* din, const char* pn) {
    return QLatin1String(f == Famille::Ansi ? ansi : f == Famille::Din ? din : pn);
  };
  if (m == matiere::A216WCB || m == matiere::A217WC6) {
    const bool wcb = m == matiere::A216WCB;
    t.table_serie = QStringLiteral("deus") + (wcb ? "wcb" : "wc6") + s + suffixe;
    t.table_pt_entree = (wcb ? choisir("dtwcb", "wcbdin", "wcbpn")
                             : choisir("dtwc6t", "wc6din", "wc6pn")) + p;
    t.normebrides = c.norme == NormeBrides::Ansi  ? ansi_b1634
                    : c.norme == NormeBrides::Din ? QStringLiteral("DIN 2401")
                                                  : nfe29005;
  } else if (m == matiere::A351CF8M) {
    t.table_serie = QStringLiteral("deusf8m") + s + suffixe;
    t.table_pt_entree = choisir("dtinoxt", "inoxpn", "inoxpn") + p;
    // For CF8M, the PN-family classes (ISO-PN 16 and 40) take "NFE 29.300" and the other ISO-PN
    // classes take "NFE 29.005".
    t.normebrides = c.norme == NormeBrides::Ansi  ? ansi_b1634
                    : c.norme == NormeBrides::Din ? QStringLiteral("NFE 29300")
                    : iso_16_40                   ? QStringLiteral("NFE 29.300")
                                                  : nfe29005;
  } else if (m == matiere::A352LC3) {
    t.table_serie = QStringLiteral("deuslcb") + s + suffixe;
    t.table_pt_entree = QStringLiteral("dtlcbt") + p;
    t.normebrides = c.norme == NormeBrides::Ansi  ? ansi_b1634
                    : c.norme == NormeBrides::Din ? QStringLiteral("ANSI B16.34(1996)")
                    : iso_16_40                   ? ansi_b1634
                                                  : nfe29005;
  } else if (m == matiere::A494M35) {
    t.table_serie = QStringLiteral("deusm351") + s;
    t.table_pt_entree = QStringLiteral("a494m35") + p;
    t.normebrides = QStringLiteral("API 526 (2002)");
  } else {
    // Only CN7M reaches this branch, since classe_traitee refuses every material not named above.
    t.table_serie = QStringLiteral("deuscn7m") + s;
    t.table_pt_entree = QStringLiteral("a351CN7M") + p;
    t.normebrides = QStringLiteral("API 526 (2002)");
  }
  return t;
}

// This is the one pair refused outright, matching the "Option_din400" disabling that regle_matiere
// adds for CF8M.
bool classe_refusee(const ClassePression& c, const QString& m) {
  return c.option == QLatin1String("Option_din400") && m == matiere::A351CF8M;
}

QString table_sortie(const QString& m, const QString& rating_sortie) {
  // The outlet class as the series gives it, through its column's declaration (a number,
  // whole): a text that is not one names no table, so the back-pressure check refuses rather
  // than take the class-300 table.
  const std::optional<double> n = nombre_entier(rating_sortie);
  if (!n) return {};
  const double v = *n;
  // Ratings 10, 16, 20 and 150 take the material's table ending in "1"; every other whole number
  // takes the one ending in "2". Example: WCB with "300" gives "dtwcb2". WC6 or an unknown
  // material falls to the dtwc6t tables, and M35's second table is also dtwc6t2.
  const bool un = v == 10 || v == 16 || v == 20 || v == 150;
  if (m == matiere::A351CF8M) return un ? QStringLiteral("dtinoxt1") : QStringLiteral("dtinoxt2");
  if (m == matiere::A216WCB) return un ? QStringLiteral("dtwcb1") : QStringLiteral("dtwcb2");
  if (m == matiere::A352LC3) return un ? QStringLiteral("dtlcbt1") : QStringLiteral("dtlcbt2");
  if (m == matiere::A494M35) return un ? QStringLiteral("a494m35-1") : QStringLiteral("dtwc6t2");
  if (m == matiere::A351CN7M) {
    return un ? QStringLiteral("a351CN7M-1") : QStringLiteral("a351CN7M-2");
  }
  return un ? QStringLiteral("dtwc6t1") : QStringLiteral("dtwc6t2");
}

void table_pression_temperature(ArticleCourant& a) {
  // DIN takes the PN rating and ANSI the ANSI rating; ISO-PN and any unrecognised norm take the
  // ISO-PN rating. The outlet table ends up empty when that rating is not a whole number.
  switch (norme_brides(a.selectnorme)) {
    case NormeBrides::Ansi: a.rating_sortie_choisi = a.rating_sortie_ansi; break;
    case NormeBrides::Din: a.rating_sortie_choisi = a.rating_sortie_pn; break;
    default: a.rating_sortie_choisi = a.rating_sortie_isopn; break;
  }
  a.table_pt_sortie = table_sortie(a.matierecorps, a.rating_sortie_choisi);
}

// Uses exact text comparison. For WCB, CF8M and LC3, only "150", "20" and "16" name a table; "16"
// names the DIN/PN one, which for LC3 is the same table. For M35 and CN7M only "150" does. WC6,
// other materials and other ratings give nullopt, and "150.0" matches nothing.
std::optional<QString> table_contrepression(const QString& m, const QString& r) {
  const int i = m == matiere::A216WCB ? 0 : m == matiere::A351CF8M ? 1 : m == matiere::A352LC3 ? 2 : -1;
  if (i >= 0) {
    static const char* const un[] = {"dtwcb1", "dtinoxt1", "dtlcbt1"};
    static const char* const pn[] = {"wcbdin1", "inoxpn1", "dtlcbt1"};
    if (r == QLatin1String("150") || r == QLatin1String("20")) return QLatin1String(un[i]);
    if (r == QLatin1String("16")) return QLatin1String(pn[i]);
    return std::nullopt;
  }
  if (r == QLatin1String("150")) {
    if (m == matiere::A494M35) return QStringLiteral("a494m351");
    if (m == matiere::A351CN7M) return QStringLiteral("a351CN7M1");
  }
  return std::nullopt;
}

}  // namespace orifex
