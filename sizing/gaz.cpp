/*
 * Sizes gas and vapour relief valves. calcul_section_gaz takes the record through these steps in
 * order: the overpressure check, the relieving pressure, the subcritical back-pressure correction
 * for set pressures below 1 bar g, the choice of Kd, the rupture-disc check and the fault check.
 * It then computes, rounds and writes the area in cm² and in². The area formula itself sits in
 * pure functions over DonneesGaz, with debit_gaz as its inverse and defaut_donnees as the guard
 * both share. Each refusal comes back in a CompteRendu with the area left at 0, and the entry
 * checks at the end stand alone.
 */
#include "sizing/gaz.h"

#include <cmath>

#include "common/monnaie.h"
#include "common/nombres.h"
#include "common/langue.h"
#include "affaire/article.h"

namespace orifex {

namespace {

bool est(const QString& a, const char* b) { return a == QLatin1String(b); }
// Code "4" selects the ISO 4126-1 formulas; every other code takes the API 520/ASME branch.
bool code_iso(const QString& code) { return est(code, "4"); }

// F = √(k × (2 / (k + 1))^((k + 1) / (k − 1))).
double facteur_f(double k) {
  // A k of 0, negative or NaN gives F = 0, which calcul_coefficient_c writes as C = 0 and
  // defaut_donnees then reports as DefautGaz::C.
  if (!(k > 0)) return 0;
  // At k = 1 the exponent divides by zero; (2 / (k + 1))^((k + 1) / (k − 1)) tends to e^−1.
  if (std::abs(k - 1) < 1e-9) return std::sqrt(k * std::exp(-1.0));
  // Example: k = 1.4 gives (2/2.4)^6 = 0.3349 and F = √(1.4 × 0.3349) = 0.6847, hence c1 = 356.06
  // and ciso = 2.70. A non-finite result falls back to 0, like k ≤ 0.
  const double f = std::sqrt(k * std::pow(2 / (k + 1), (k + 1) / (k - 1)));
  return std::isfinite(f) ? f : 0;
}

// Aucun yields an empty text; every fault has its own message, two of them taken from the string
// table.
QString texte_defaut(DefautGaz d) {
  switch (d) {
    case DefautGaz::Kd:
      return texte_local(QStringLiteral("Le coefficient d'écoulement Kd vaut 0."),
                         QStringLiteral("The discharge coefficient Kd is 0."));
    case DefautGaz::C:
      return texte_local(QStringLiteral("Le coefficient C vaut 0 : vérifiez le Cp/cv."),
                         QStringLiteral("The coefficient C is 0: check Cp/cv."));
    case DefautGaz::P1:
      return texte_local(
          QStringLiteral("La contre-pression atteint la pression d'ouverture : il n'y a pas "
                         "d'écoulement."),
          QStringLiteral("The back pressure reaches the relieving pressure: there is no flow."));
    case DefautGaz::Kb:
      return texte_local(QStringLiteral("Le facteur de correction de contre-pression Kb vaut 0."),
                         QStringLiteral("The back-pressure correction factor Kb is 0."));
    case DefautGaz::Temperature:
      return texte_local(QStringLiteral("La température absolue de décharge vaut 0."),
                         QStringLiteral("The absolute relieving temperature is 0."));
    case DefautGaz::Z:
      return chaine(216);
    case DefautGaz::MasseMol:
      return chaine(204);
    case DefautGaz::Densite:
      return texte_local(QStringLiteral("La densité du gaz vaut 0 : vérifiez la masse "
                                        "moléculaire."),
                         QStringLiteral("The specific gravity is 0: check the molecular "
                                        "weight."));
    case DefautGaz::Debit:
      return texte_local(QStringLiteral("Le débit est négatif."),
                         QStringLiteral("The flow rate is negative."));
    case DefautGaz::Aucun:
      break;
  }
  return {};
}

QString titre_calcul() {
  return texte_local(QStringLiteral("Calcul de la section"), QStringLiteral("Area calculation"));
}

// Every calculation refusal shares the title from titre_calcul.
MessageRefus refus_calcul(const QString& texte) {
  return MessageRefus::textes(titre_calcul(), texte);
}

}  // namespace

// ---------------------------------------------------------------------------------------

CoefficientC coefficient_c(double k) {
  const double f = facteur_f(k);
  return {RoundNumber(520 * f, 2), RoundNumber(3.948 * f, 2)};
}

void calcul_coefficient_c(ArticleCourant& a) {
  // Both coefficients are written from the same cp_cv; donnees_gaz later picks one of them by
  // code.
  const CoefficientC c = coefficient_c(a.cp_cv);
  a.c1 = static_cast<float>(c.c1);
  a.ciso = static_cast<float>(c.ciso);
}

// ---------------------------------------------------------------------------------------

DefautGaz defaut_donnees(const DonneesGaz& d) {
  // Rejects zero, negatives, NaN and infinities. The order of the checks decides which fault is
  // reported when several apply.
  auto positif = [](double v) { return std::isfinite(v) && v > 0; };
  if (!positif(d.kd)) return DefautGaz::Kd;
  if (!positif(d.c)) return DefautGaz::C;
  if (!positif(d.p1)) return DefautGaz::P1;
  if (!positif(d.kb)) return DefautGaz::Kb;
  if (!positif(d.t)) return DefautGaz::Temperature;
  if (!positif(d.z)) return DefautGaz::Z;
  // Only a normal volume flow under codes "1" to "3" uses G instead of M; code "4" converts volume
  // to mass with M, so it needs M either way.
  const bool par_volume = d.volume && !code_iso(d.code);
  if (!par_volume && !positif(d.m)) return DefautGaz::MasseMol;
  if (par_volume && !positif(d.g)) return DefautGaz::Densite;
  if (code_iso(d.code) && d.volume && !positif(d.m)) return DefautGaz::MasseMol;
  // A flow of 0 passes and gives an area of 0; a negative or non-finite flow is refused.
  if (!std::isfinite(d.debit) || d.debit < 0) return DefautGaz::Debit;
  return DefautGaz::Aucun;
}

double section_gaz(const DonneesGaz& d) {
  if (defaut_donnees(d) != DefautGaz::Aucun) return 0;
  double a = 0;
  if (code_iso(d.code)) {
    // Multiplying Nm3/h by M / 22.4 gives kg/h: 1000 Nm3/h of M = 28.97 becomes 1293.3 kg/h.
    const double w = d.volume ? d.debit * d.m / 22.4 : d.debit;
    a = w / (d.kd * d.c * d.p1 * d.kb * std::sqrt(d.m / (d.t * d.z))) / 100;
  } else if (d.volume) {
    a = d.debit * std::sqrt(d.t * d.z * d.g) / (d.kd * d.c * d.p1 * 3.165 * d.kb);
  } else {
    // Example: W = 1000 kg/h, Kd = 0.975, C = 356.06, P1 = 11, Kb = 1, M = 28.97, T = 300 and Z =
    // 1 give √(M/(TZ)) = 0.3108 and A = 1316.4 / 1186.7 = 1.1093 cm².
    a = d.debit * 1.3164 / (d.kd * d.c * d.p1 * d.kb * std::sqrt(d.m / (d.t * d.z)));
  }
  // Overflow or NaN from extreme inputs comes back as 0, which calcul_section_gaz refuses when the
  // flow is positive.
  return std::isfinite(a) ? a : 0;
}

double debit_gaz(const DonneesGaz& d, double s) {
  // The flow is zeroed on a copy so that the debit check of defaut_donnees, which here concerns
  // the output, can never refuse.
  DonneesGaz v = d;
  v.debit = 0;
  if (defaut_donnees(v) != DefautGaz::Aucun || !(s > 0) || !std::isfinite(s)) return 0;
  double w = 0;
  // Code "4" ignores d.volume here, so its result is always kg/h, matching section_gaz, which
  // converts volume flows first.
  if (code_iso(d.code)) {
    w = 100 * s * d.kd * d.c * d.p1 * d.kb * std::sqrt(d.m / (d.t * d.z));
  } else if (d.volume) {
    w = s * d.kd * d.c * d.p1 * 3.165 * d.kb / std::sqrt(d.t * d.z * d.g);
  } else {
    w = s * d.kd * d.c * d.p1 * std::sqrt(d.m / (d.t * d.z)) * d.kb / 1.3164;
  }
  return std::isfinite(w) ? w : 0;
}

// Example: x = 0.0026 with decimales = 3. seuil falls to 0.01 and x is below it, so d becomes 4
// and seuil 0.001, which x reaches. The result is 0.0026 rather than 0.003.
double arrondi_significatif(double x, int decimales) {
  int d = decimales;
  if (x > 0) {
    double seuil = 10.0;  // 10^(1 - d): below it, d decimals keep fewer than two digits
    for (int i = 0; i < d; ++i) seuil /= 10.0;
    while (d < 9 && x < seuil) {
      ++d;
      seuil /= 10.0;
    }
  }
  return RoundNumber(x, d);
}

double section_tenue(double x) {
  const double tenue = Monnaie(x);
  return x > 0 && !(tenue > 0) ? 0.0001 : tenue;
}

double arrondi_section(double a, const QString& code) {
  const double tenue = section_tenue(a);
  double r;
  // Above 0.99 cm² the number of decimals depends only on the code: 1.10931 cm² becomes 1.11 under
  // codes "1" to "3".
  if (tenue > 0.99) {
    r = RoundNumber(tenue, code_iso(code) ? 6 : 2);
  } else {
    // Example: 0.54321 cm² is not below 0.01, so it keeps 3 decimals and becomes 0.543.
    r = arrondi_significatif(tenue, 3);
  }
  // Held again because 6 decimals (code "4") or extra significant decimals may exceed what the
  // record keeps.
  return section_tenue(r);
}

double pression_ouverture(const QString& code, double valtarage, double valsurpression) {
  // Below 1 bar g under code "4", the overpressure is added in bar: Pset 0.5 and 0.1 give P1 = 1.6
  // bar a.
  if (code_iso(code) && valtarage < 1) return valtarage + valsurpression + 1;
  // Otherwise the overpressure is a percentage: Pset 10 bar g at 10 % gives 10 + 1 + 1 = 12 bar a.
  return valtarage + valtarage * valsurpression / 100 + 1;
}

// ---------------------------------------------------------------------------------------

double rapport_critique(double k) {
  // At k = 1.4 the ratio is (2/2.4)^3.5 = 0.5283; k = 1 or a non-positive k uses the limit e^−0.5
  // ≈ 0.6065.
  if (!(k > 0) || std::abs(k - 1) < 1e-9) return std::exp(-0.5);  // limit at k = 1
  return std::pow(2 / (k + 1), k / (k - 1));
}

double kb_souscritique_api(double k, double q) {
  // An out-of-range k or q yields 1, which means no correction.
  if (!(k > 1) || !(q > 0) || !(q < 1)) return 1;
  const double x = (2 * k / (k - 1)) * (std::pow(q, 2 / k) - std::pow(q, (k + 1) / k)) /
                   (k * std::pow(2 / (k + 1), (k + 1) / (k - 1)));
  // Truncated, not rounded: √x = 0.987 gives 0.98. A result of 0 or a non-finite one becomes 1.
  const double kb = std::trunc(std::sqrt(x) * 100) / 100;
  return kb == 0 || !std::isfinite(kb) ? 1 : kb;
}

double f2_souscritique(double k, double r) {
  if (!(k > 1) || !(r > 0) || !(r < 1)) return 0;
  return std::sqrt((k / (k - 1)) * std::pow(r, 2 / k) * (1 - std::pow(r, (k - 1) / k)) / (1 - r));
}

double kb_souscritique(double k, double r, double c1) {
  // A c1 ≤ 0 gives 0 instead of being divided by; defaut_donnees then refuses the Kb of 0.
  if (!(c1 > 0)) return 0;
  return RoundNumber(735 * f2_souscritique(k, r) * std::sqrt(1 - r) / c1, 2);
}

CompteRendu correction_souscritique(ArticleCourant& a) {
  CompteRendu r;
  const double p1 = pression_ouverture(a.api_520, a.valtarage, a.valsurpression);
  a.plouvert = static_cast<float>(p1);
  // Under code "4", steam takes its ratio of specific heats from k1 rather than cp_cv, and the
  // record keeps that value.
  if (code_iso(a.api_520) && est(a.fluide, "Vapeur")) a.cp_cv = a.k1;
  const double k = a.cp_cv;
  // kb holds the back-pressure ratio as a percentage, with 1.013 added to the gauge back pressure:
  // Pb 0.2 and P1 1.6 give 1.213 / 1.6, stored as 75.81.
  a.kb = static_cast<float>(RoundNumber((a.valcpression + 1.013) / p1 * 100, 2));
  // The ratio is read back from the rounded single (0.7581), so it matches what the record shows.
  const double rapport = static_cast<double>(a.kb) / 100;
  if (!code_iso(a.api_520)) {
    // Codes "1" to "3" add 1.0 rather than 1.013 and do not use the rounded kb.
    const double q = (a.valcpression + 1.0) / p1;
    // A back pressure at or above the relieving pressure leaves no flow, so it is refused before
    // any factor is computed.
    if (!(q < 1)) {
      r.refuser(refus_calcul(texte_defaut(DefautGaz::P1)));
      return r;
    }
    a.correction_cpression = static_cast<float>(kb_souscritique_api(k, q));
    return r;
  }
  if (!(rapport < 1)) {
    r.refuser(refus_calcul(texte_defaut(DefautGaz::P1)));
    return r;
  }
  // Below the critical ratio the flow is critical and needs no correction. At k = 1.4, 0.7581 is
  // above 0.5283, so the earlier example goes on as subcritical.
  if (rapport < rapport_critique(k)) {
    a.correction_cpression = 1;
    return r;
  }
  // The notice is added without returning, and Kb is still computed from F2.
  r.signaler(MessageRefus::codes(540, 558, 14));
  a.correction_cpression = static_cast<float>(kb_souscritique(k, rapport, a.c1));
  return r;
}

DonneesGaz donnees_gaz(const ArticleCourant& a) {
  DonneesGaz d;
  d.code = a.api_520;
  d.kd = a.kd_utilise;
  // The ISO formula takes ciso and the others take c1, both set by calcul_coefficient_c.
  d.c = code_iso(a.api_520) ? a.ciso : a.c1;
  d.p1 = a.plouvert;
  d.kb = a.correction_cpression;
  d.t = a.valtempk;
  d.z = a.facteur_z;
  d.m = a.massemol;
  d.g = a.densitegaz;
  d.debit = a.valdebit;
  // indicateur_unitdebit 1 marks a normal volume flow; any other value is read as a mass flow.
  d.volume = a.indicateur_unitdebit == 1;
  return d;
}

CompteRendu calcul_section_gaz(ArticleCourant& a) {
  CompteRendu r;
  // Outputs are cleared first so that each refusal below returns with an area of 0 rather than a
  // stale one.
  a.section_calculee = 0.0;
  a.section_calculee_sq = 0;
  a.s9 = 0;
  a.s9_sq = 0;
  // A stored correction of 0 is taken as 1 here, before the subcritical step may replace it; left
  // at 0, defaut_donnees would refuse it as Kb.
  if (a.correction_cpression == 0) a.correction_cpression = 1;
  a.densitegaz = static_cast<float>(RoundNumber(a.densitegaz, 3));

  // An overpressure left from another code (0.1 bar of ISO below 1 bar g read as 0.1 %, or
  // 10 % read as 10 bar) would give a relieving pressure far from the real one.
  if (!surpression_admise(a.api_520, a.valsurpression, a.valtarage)) {
    const bool iso = code_iso(a.api_520);
    r.refuser(MessageRefus::codes(iso ? 533 : 617, iso ? 545 : 616));
    return r;
  }

  a.plouvert = static_cast<float>(
      RoundNumber(pression_ouverture(a.api_520, a.valtarage, a.valsurpression), 3));
  // Only set pressures below 1 bar g get a computed Kb; above that, correction_cpression keeps its
  // stored value.
  if (a.valtarage < 1) {
    r += correction_souscritique(a);
    if (!r.ok) return r;
  }

  // Standard constructions take the record's kd, reduced by 0.9 for code "3"; "autre" keeps the
  // manufacturer coefficient already in kd_utilise.
  if (!est(a.api_526, "autre")) {
    a.kd_utilise = est(a.api_520, "3") ? static_cast<float>(a.kd * 0.9) : a.kd;
  }

  // A rupture-disc factor of 0 means no disc; above 1 it would enlarge the capacity.
  double kc = a.valdiscrupt == 0 ? 1.0 : static_cast<double>(a.valdiscrupt);
  // The negated test also refuses NaN.
  if (!(kc > 0 && kc <= 1)) {
    r.refuser(refus_calcul(
        texte_local(QStringLiteral("Le coefficient disque de rupture doit être compris "
                                   "entre 0 et 1."),
                    QStringLiteral("The rupture disc factor must lie between 0 and 1."))));
    return r;
  }

  DonneesGaz d = donnees_gaz(a);
  const DefautGaz defaut = defaut_donnees(d);
  if (defaut != DefautGaz::Aucun) {
    r.refuser(refus_calcul(texte_defaut(defaut)));
    return r;
  }
  if (code_iso(a.api_520) && d.volume) {
    // The ISO formula takes a mass flow: the record holds it from now on, and says so.
    a.valdebit = static_cast<float>(d.debit * d.m / 22.4);
    // Clearing the indicator and d.volume together makes section_gaz take the mass branch, and
    // stops a second conversion on a later run.
    a.indicateur_unitdebit = 0;
    d.debit = a.valdebit;
    d.volume = false;
  }

  const double brute = section_gaz(d);
  // A flow that the values turn into no finite area is refused, never sized as 0 cm².
  if (d.debit > 0 && !(brute > 0)) {
    r.refuser(refus_calcul(texte_local(
        QStringLiteral("Ces valeurs ne donnent pas de section finie. Le calcul ne peut pas être "
                       "fait."),
        QStringLiteral("These values give no finite area. The calculation cannot be made."))));
    return r;
  }
  // Rounded before dividing by the disc factor: 1.10931 becomes 1.11, and with kc = 0.9 the held
  // area is 1.2333 cm².
  double s = arrondi_section(brute, a.api_520);
  s = section_tenue(s / kc);
  a.section_calculee = s;
  a.s9 = static_cast<float>(s);
  // Dividing by 6.45161 gives in²: 1.2333 cm² becomes 0.191 in².
  a.section_calculee_sq = static_cast<float>(arrondi_significatif(s / 6.45161, 3));
  a.s9_sq = a.section_calculee_sq;
  return r;
}

// ---------------------------------------------------------------------------------------

ResultatCpcv validation_cpcv(const QString& texte) {
  if (texte.isEmpty()) return ResultatCpcv::Passe;
  // The text needs one character before the point and at least one after: "1.4" goes on to the
  // range check, while "14" and "1." are refused.
  if (texte.size() < 3 || texte.at(1) != QLatin1Char('.')) return ResultatCpcv::Refuse;
  const double k = valeur_boite(texte);
  // A well-formed value outside the range is refused and cp_cv becomes 0: "1.0" falls below 1.001.
  if (k < 1.001 || k > 3) return ResultatCpcv::RefuseMisAZero;
  return ResultatCpcv::Passe;
}

double densite_gaz(double masse_mol) {
  // Held as a Single first, then cut to 3 decimals: M = 28.97 (held as 28.9699993…) gives 1,
  // not 0.999.
  const float g = static_cast<float>(masse_mol / 28.97);
  // Truncated, not rounded: M = 16.04 gives 0.553, where rounding would give 0.554.
  return std::trunc(static_cast<double>(g * 1000.0f)) / 1000;
}

bool z_admis(double z) { return z >= 0.001 && z <= 3; }

bool surpression_admise(const QString& code, double valsurpression, double valtarage) {
  // Compared as singles, so a typed 0.1 or 10 held in a single-precision member matches exactly.
  const float v = static_cast<float>(valsurpression);
  if (code_iso(code)) {
    // Below 1 bar g the ISO overpressure is given in bar: 0.1 bar, and 10 would mean 10 bar.
    if (valtarage < 1) return v == 0.1f;
    return v == 10.0f;
  }
  return v == 10.0f || v == 16.0f || v == 21.0f;
}

bool temperature_admise(double t) { return t >= -267.77 && t <= 537.8; }

std::optional<MessageCode> controle_plage_tarage(double valtarage) {
  // As singles, a set pressure typed exactly at 0.1 or 441 passes; each failed limit returns its
  // own title and text codes.
  const float v = static_cast<float>(valtarage);
  if (v < 0.1f) return MessageCode{607, 606};
  if (v > 441.0f) return MessageCode{609, 608};
  return std::nullopt;
}

double reglage_ressort(double valtarage, double valcpression, const QString& naturecpression,
                       const QString& soufflet) {
  double r = valtarage;
  if (est(naturecpression, "Constante")) r = valtarage - valcpression;
  // The bellows test comes last and wins: a 10 bar set pressure with 2 bar of constant back
  // pressure gives 8, but 10 with a bellows.
  if (oui(soufflet)) r = valtarage;
  return r;
}

bool oui(const QString& texte) {
  return texte == QLatin1String("Oui") || texte == QLatin1String("Yes");
}

}  // namespace orifex
