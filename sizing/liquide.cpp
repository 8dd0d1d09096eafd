#include "sizing/liquide.h"

#include <algorithm>
#include <cmath>

#include "common/monnaie.h"
#include "common/nombres.h"
#include "common/langue.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/capacite.h"
#include "sizing/controles.h"
#include "sizing/gaz.h"
#include "sizing/liquide_tables.h"
#include "common/tables_reference.h"
#include "sizing/unites.h"

namespace orifex {

namespace {

using controle::code_iso;
using controle::message;
using controle::refuser;

constexpr int kTitreLiquide = 401;

MessageRefus refus_section_nulle() {
  return message(kTitreLiquide,
                 texte_local(QStringLiteral("La section est nulle : le débit ne peut pas en être "
                                            "déduit. Refaites le calcul."),
                             QStringLiteral("The area is zero: no flow can be derived from it. "
                                            "Repeat the calculation.")));
}

MessageRefus refus_table(const char* table) {
  return controle::message_table(kTitreLiquide, table);
}

// What the common rules give every liquid formula.
struct Regles {
  double kd = 0;  // coefficient used
  double kp = 1;
  double kw = 1;  // back-pressure factor
  double dp = 0;  // pressure difference, bar
  double g = 1;   // relative density
};

// Back-pressure factor, overpressure factor and Kp, pressure difference and coefficient, with
// the checks that keep every formula meaningful.
std::optional<Regles> regles_communes(ArticleCourant& a, EtatProgramme& e, CompteRendu& r) {
  if (a.correction_cpression == 0) a.correction_cpression = 1;
  const bool iso = code_iso(a);
  // ISO 4126-1 below 1 bar g relieves with 0.1 bar of overpressure, whatever the item held.
  if (iso && a.valtarage < 1.0f) a.valsurpression = 0.1f;
  double p1 = 1.25;
  if (a.api_520 == QLatin1String("1")) {
    const std::optional<float> kp = kp_surpression(a.valsurpression);
    if (!kp) {
      refuser(r, e, MessageRefus::codes(617, 470, 14));
      return std::nullopt;
    }
    a.kp = *kp;
  } else {
    p1 = 1.0 + double(a.valsurpression) / 100.0;
    a.kp = 1;
  }
  a.p1 = static_cast<float>(p1);
  if (a.valcpression > a.valtarage) {
    refuser(r, e, MessageRefus::codes(603, 602));
    return std::nullopt;
  }
  const double relevee =
      pression_decharge_liquide(a.api_520, a.valtarage, a.valsurpression);
  Regles regles;
  regles.dp = relevee - double(a.valcpression);
  if (!(regles.dp > 0)) {
    refuser(r, e, controle::message_contrepression());
    return std::nullopt;
  }
  if (a.api_526 != QLatin1String("autre")) {
    if (a.api_520 == QLatin1String("3")) {
      a.kd_utilise = static_cast<float>(a.kd * 0.9);
    } else if (iso) {
      a.kd_utilise = a.kd_iso_liquide;
      a.kd = a.kd_iso_liquide;
    } else {
      a.kd_utilise = a.kd;
    }
  }
  if (!std::isfinite(a.kd_utilise) || !(a.kd_utilise > 0)) {
    const QString titre = texte_local(QStringLiteral("Coefficient de débit"),
                                      QStringLiteral("Discharge coefficient"));
    if (a.api_526 == QLatin1String("autre")) {
      refuser(r, e,
              MessageRefus::textes(
                  titre, texte_local(QStringLiteral("Le coefficient de débit du fabricant n'a "
                                                    "pas été saisi : la section ne peut pas être "
                                                    "calculée."),
                                     QStringLiteral("The manufacturer's discharge coefficient "
                                                    "has not been entered: the area cannot be "
                                                    "calculated."))));
    } else {
      refuser(r, e,
              MessageRefus::textes(
                  titre,
                  texte_local(QStringLiteral("La table des coefficients ne donne pas de "
                                             "coefficient de débit pour les liquides avec ce "
                                             "code : la section ne peut pas être calculée. "
                                             "Complétez la table des coefficients."),
                              QStringLiteral("The coefficient table gives no discharge "
                                             "coefficient for liquids with this code: the area "
                                             "cannot be calculated. Complete the coefficient "
                                             "table."))));
    }
    return std::nullopt;
  }
  if (!(a.densitegaz > 0) || !std::isfinite(a.densitegaz)) {
    refuser(r, e, MessageRefus::codes(231, 230, 14));
    return std::nullopt;
  }
  regles.kd = a.kd_utilise;
  regles.kp = a.kp;
  regles.kw = a.correction_cpression;
  regles.g = a.densitegaz;
  return regles;
}

// The inputs of the formulas: the common rules with the record's flow, flow basis and
// specific volume.
DonneesLiquide donnees_liquide(const ArticleCourant& a, const Regles& r) {
  DonneesLiquide d;
  d.code = a.api_520;
  d.kd = r.kd;
  d.kp = r.kp;
  d.kw = r.kw;
  d.dp = r.dp;
  d.g = r.g;
  d.v = a.volumemassique;
  d.debit = a.valdebit;
  d.masse = a.indicateur_unitdebit == 1;
  return d;
}

// The rupture-disc factor Kc: none (0) counts as 1; a factor above 1 would enlarge the
// capacity and is refused.
std::optional<double> facteur_disque(const ArticleCourant& a, EtatProgramme& e, CompteRendu& r) {
  const double kc = a.valdiscrupt == 0 ? 1.0 : double(a.valdiscrupt);
  if (kc > 0 && kc <= 1.0) return kc;
  refuser(r, e,
          message(30, texte_local(QStringLiteral("Le coefficient du disque de rupture doit être "
                                                 "compris entre 0 et 1."),
                                  QStringLiteral("The rupture-disc factor must lie between 0 "
                                                 "and 1."))));
  return std::nullopt;
}

// Kv of a Reynolds number: the first row that reaches it; 1 beyond the table or for a factor
// of 0.
float facteur_viscosite(const QList<LigneViscosite>& table, double reynolds) {
  for (const LigneViscosite& l : table) {
    if (l.reynolds >= reynolds) return l.kv == 0 ? 1.0f : l.kv;
  }
  return 1.0f;
}

bool est_iso(const QString& code) { return code == QLatin1String("4"); }

}  // namespace

// ---------------------------------------------------------------------------------------

bool donnees_liquide_valides(const DonneesLiquide& d) {
  auto positif = [](double v) { return std::isfinite(v) && v > 0; };
  if (!positif(d.kd) || !positif(d.dp)) return false;
  if (est_iso(d.code)) {
    if (!positif(d.v)) return false;
  } else if (!positif(d.kp) || !positif(d.kw) || !positif(d.g)) {
    return false;
  }
  return std::isfinite(d.debit) && d.debit >= 0;
}

double section_liquide(const DonneesLiquide& d) {
  if (!donnees_liquide_valides(d)) return 0.0;
  double a = 0;
  if (est_iso(d.code)) {
    const Monnaie mm2 = d.debit / (1.61 * d.kd) * std::sqrt(d.v / d.dp);
    a = double(mm2) / 100.0;
  } else if (d.masse) {
    a = d.debit / (5092.2 * d.kd * d.kp * d.kw * std::sqrt(d.g) * std::sqrt(d.dp));
  } else {
    a = d.debit * std::sqrt(d.g) / (5092.2 * d.kd * d.kp * d.kw * std::sqrt(d.dp));
  }
  return std::isfinite(a) ? a : 0.0;
}

double debit_liquide(const DonneesLiquide& d, double aire) {
  DonneesLiquide v = d;
  v.debit = 0;
  if (!donnees_liquide_valides(v) || !(aire > 0) || !std::isfinite(aire)) return 0.0;
  double q = 0;
  if (est_iso(d.code)) {
    q = 1.61 * d.kd * (aire * 100.0) * std::sqrt(d.dp / d.v);
  } else {
    q = aire * 5092.2 * d.kd * d.kp * d.kw * std::sqrt(d.dp);
    q = d.masse ? q * std::sqrt(d.g) : q / std::sqrt(d.g);
  }
  return std::isfinite(q) ? q : 0.0;
}

// ---------------------------------------------------------------------------------------

double pression_decharge_liquide(const QString& code, double valtarage, double valsurpression) {
  if (est_iso(code) && valtarage < 1.0) return valtarage + valsurpression;
  const double p1 = code == QLatin1String("1") ? 1.25 : 1.0 + valsurpression / 100.0;
  return p1 * valtarage;
}

double volume_massique_liquide(double densite) {
  if (!(densite > 0) || !std::isfinite(densite)) return 0.0;
  return 1.0 / (densite * 1000.0);
}

std::optional<float> kp_surpression(float valsurpression) {
  if (valsurpression == 10.0f) return 0.6f;
  if (valsurpression == 15.0f) return 0.8f;
  if (valsurpression == 20.0f) return 0.9f;
  if (valsurpression == 25.0f) return 1.0f;
  return std::nullopt;
}

CompteRendu calcul_section_liquide(ArticleCourant& a, EtatProgramme& e) {
  CompteRendu r;
  if (a.choixcalcul != QLatin1String("debit")) return r;
  a.section_calculee = 0.0;
  a.section_calculee_sq = 0;
  const std::optional<Regles> regles = regles_communes(a, e, r);
  if (!regles) return r;
  if (!(a.valdebit > 0)) {
    refuser(r, e, MessageRefus::codes(201, 200, 14));
    return r;
  }
  const std::optional<double> disque = facteur_disque(a, e, r);
  if (!disque) return r;
  const double kc = *disque;
  const bool iso = code_iso(a);
  if (iso) {
    // The ISO formula takes a mass flow; the item keeps it, so that the formula window shows
    // it and a second calculation does not convert it again.
    if (a.indicateur_unitdebit == 0) {
      a.valdebit = static_cast<float>(double(a.valdebit) * regles->g);
      a.indicateur_unitdebit = 1;
    }
    a.volumemassique = static_cast<float>(volume_massique_liquide(regles->g));
  }
  const DonneesLiquide d = donnees_liquide(a, *regles);
  const double aire = section_liquide(d);
  // An infinity or a NaN among the inputs gives no area: refused, never an area of 0 that
  // would pass on without a word.
  if (!(aire > 0)) {
    refuser(r, e,
            message(kTitreLiquide,
                    texte_local(QStringLiteral("Ces valeurs ne donnent pas de section finie (Kd "
                                               "%1, Kp %2, Kw %3, ΔP %4 bar, densité %5). Le "
                                               "calcul ne peut pas être fait.")
                                    .arg(d.kd).arg(d.kp).arg(d.kw).arg(d.dp).arg(d.g),
                                QStringLiteral("These values give no finite area (Kd %1, Kp "
                                               "%2, Kw %3, ΔP %4 bar, specific gravity %5). The "
                                               "calculation cannot be made.")
                                    .arg(d.kd).arg(d.kp).arg(d.kw).arg(d.dp).arg(d.g))));
    return r;
  }
  a.section_calculee = section_tenue(aire);
  if (a.valviscosite != 0) {
    r += correction_viscosite(a, e);
    if (!r.ok) {
      a.section_calculee = 0.0;
      return r;
    }
  }
  if (!iso) {
    const double x = a.section_calculee;
    a.section_calculee = section_tenue(x > 0.99 ? RoundNumber(x, 2) : arrondi_significatif(x, 3));
  }
  a.section_calculee = section_tenue(double(a.section_calculee) / kc);
  a.s9 = static_cast<float>(double(a.section_calculee));
  a.section_calculee_sq =
      static_cast<float>(arrondi_significatif(double(a.section_calculee) / 6.45161, 3));
  a.s9_sq = a.section_calculee_sq;
  return r;
}

CompteRendu correction_viscosite(ArticleCourant& a, EtatProgramme& e) {
  CompteRendu r;
  const double a0 = a.section_calculee;
  if (!(a0 > 0)) {
    refuser(r, e, refus_section_nulle());
    return r;
  }
  if (!(a.valviscosite > 0) || !(a.densitegaz > 0)) {
    refuser(r, e,
            message(108, texte_local(QStringLiteral("La viscosité et la densité doivent être "
                                                    "positives."),
                                     QStringLiteral("The viscosity and the specific gravity must "
                                                    "be positive."))));
    return r;
  }
  const auto orifices = tables_reference().sectapi();
  if (!orifices || orifices->isEmpty()) {
    refuser(r, e, refus_table("sectapi"));
    return r;
  }
  const auto table = tables_liquide().viscosite();
  if (!table) {
    refuser(r, e, refus_table("viscosite"));
    return r;
  }
  const double g = a.densitegaz;
  const double q = a.indicateur_unitdebit == 1 ? double(a.valdebit) / g : double(a.valdebit);
  double plus_grande = 0;
  for (const LigneSectapi& o : *orifices) plus_grande = std::max(plus_grande, o.section);
  if (!(plus_grande > 0)) {
    refuser(r, e, refus_table("sectapi"));
    return r;
  }

  float d = static_cast<float>(a0);
  // Each pass divides the same uncorrected area; the area only grows, so the orifice only
  // grows, and the loop ends at the latest after the last orifice.
  for (qsizetype tour = 0; tour <= orifices->size(); ++tour) {
    double section = 0;
    for (const LigneSectapi& o : *orifices) {
      const double s = o.section;
      if (static_cast<float>(s) >= d) {
        section = s;
        break;
      }
    }
    const bool au_dela = section == 0;
    if (au_dela) section = plus_grande;
    const float quotient = static_cast<float>(q * g * 31.32 / (double(a.valviscosite) * std::sqrt(section)));
    const double reynolds = std::floor(double(quotient));
    const float kv = facteur_viscosite(*table, reynolds);
    a.kw = kv;
    const Monnaie tenue = a0 / double(kv);
    const double corrigee = section_tenue(arrondi_significatif(double(tenue), 2));
    a.section_calculee = corrigee;
    if (au_dela) {
      r.signaler(MessageRefus::codes(649, 648, 13));
      break;
    }
    if (corrigee > double(d)) {
      d = static_cast<float>(corrigee);
      continue;
    }
    break;
  }
  return r;
}

CompteRendu debit_liquide_viscosite(ArticleCourant& a, EtatProgramme& e) {
  CompteRendu r;
  const std::optional<Regles> regles = regles_communes(a, e, r);
  if (!regles) return r;
  if (!(a.s9 > 0)) {
    refuser(r, e, refus_section_nulle());
    return r;
  }
  if (!(a.valviscosite > 0)) {
    refuser(r, e,
            message(108, texte_local(QStringLiteral("La viscosité doit être positive."),
                                     QStringLiteral("The viscosity must be positive."))));
    return r;
  }
  const auto table = tables_liquide().viscosite();
  if (!table) {
    refuser(r, e, refus_table("viscosite"));
    return r;
  }
  // The imposed orifice's own area carries the flow: the Reynolds number comes from the
  // uncorrected capacity through it, and the same formula corrected by Kv gives the capacity.
  const double aire = a.s9;
  double q0 = 0;
  double qv = 0;
  if (code_iso(a)) {
    a.volumemassique = static_cast<float>(volume_massique_liquide(regles->g));
    q0 = debit_liquide(donnees_liquide(a, *regles), aire);
    qv = q0 / regles->g;
  } else {
    const bool en_masse = a.indicateur_unitdebit == 1;
    q0 = debit_liquide(donnees_liquide(a, *regles), aire);
    qv = en_masse ? q0 / regles->g : q0;
  }
  const Monnaie quotient = qv * regles->g * 31.32 / (double(a.valviscosite) * std::sqrt(aire));
  const double reynolds = std::floor(double(quotient));
  const float kv = facteur_viscosite(*table, reynolds);
  a.kw = kv;
  a.debitmaxi = static_cast<float>(q0 * kv);
  return r;
}

double capacite_dans_unite(double valeur, bool en_masse, const QString& unite, double densite) {
  if (unite == QLatin1String("Kg/H")) {
    return std::trunc(en_masse ? valeur : valeur * densite);
  }
  const double litres = en_masse ? (densite > 0 ? valeur / densite : valeur) : valeur;
  if (unite == QLatin1String("M3/H")) return litres / 1000.0;
  if (unite == QLatin1String("UKGPM")) return std::trunc(litres / 4.546 / 60.0);
  if (unite == QLatin1String("USGPM")) return std::trunc(litres / 3.785 / 60.0);
  if (unite == QLatin1String("USGPD")) return std::trunc(litres / 3.785 * 24.0);
  return std::trunc(litres);
}

CapaciteLiquide calcul_debit_maxi_liquide(ArticleCourant& a, EtatProgramme& e) {
  CapaciteLiquide c;
  // No noise or force is worked out for a liquid: none may stay from a gas or steam item.
  a.bruit1 = 0;
  a.bruit30 = 0;
  a.force = 0;
  CompteRendu& r = c.compte_rendu;
  bool en_masse = false;
  if (a.choixcalcul == QLatin1String("debit") &&
      (a.valviscosite != 0 || a.eau_surchauffee == QLatin1String("Oui"))) {
    // The viscosity correction found its Kv on an API orifice of its own, and superheated
    // water adds a steam part to its water part: the typed flow scaled by the areas.
    if (!(double(a.section_calculee) > 0)) {
      refuser(r, e, refus_section_nulle());
      return c;
    }
    a.debitmaxi = static_cast<float>(
        RoundNumber(valeur_boite(a.debit) / double(a.section_calculee) * double(a.sectionbuse), 2));
    c.calculee = true;
    return c;
  } else {
    // The inverse of the formula that sized the item, through the orifice: the capacity of an
    // area is the flow that area was sized for, never the typed flow scaled by a rounded area
    // (a rounding down would overstate it).
    const bool donne = a.choixcalcul == QLatin1String("debit");
    if (donne && !(double(a.section_calculee) > 0)) {
      refuser(r, e, refus_section_nulle());
      return c;
    }
    const std::optional<Regles> regles = regles_communes(a, e, r);
    if (!regles) return c;
    if (code_iso(a) && !donne) {
      if (!(a.s9 > 0)) {
        refuser(r, e, refus_section_nulle());
        return c;
      }
      a.volumemassique = static_cast<float>(volume_massique_liquide(regles->g));
      a.debitmaxi = static_cast<float>(debit_liquide(donnees_liquide(a, *regles), a.s9));
      en_masse = true;
    } else {
      if (!(a.sectionbuse > 0)) {
        refuser(r, e, refus_section_nulle());
        return c;
      }
      en_masse = a.indicateur_unitdebit == 1;
      if (code_iso(a)) a.volumemassique = static_cast<float>(volume_massique_liquide(regles->g));
      a.debitmaxi = static_cast<float>(debit_liquide(donnees_liquide(a, *regles), a.sectionbuse));
    }
    if (a.valviscosite != 0) {
      r += debit_liquide_viscosite(a, e);
      if (!r.ok) return c;
    }
    // A rupture disc in front of the valve lowers what the pair relieves as much as it
    // enlarges the required area: the capacity of the imposed orifice is the valve's times Kc,
    // as for a gas, and as the flow-given capacity is (scaled by an area divided by Kc).
    const std::optional<double> kc = facteur_disque(a, e, r);
    if (!kc) return c;
    a.debitmaxi = static_cast<float>(double(a.debitmaxi) * *kc);
  }
  a.debitmaxi = static_cast<float>(
      capacite_dans_unite(a.debitmaxi, en_masse, a.unitedebit, a.densitegaz));
  c.calculee = true;
  return c;
}

// ---------------------------------------------------------------------------------------
// Units

const QStringList& unites_debit_liquide() {
  static const QStringList unites{QStringLiteral("Litre/H"), QStringLiteral("Kg/H"),
                                  QStringLiteral("M3/H"),    QStringLiteral("UKGPM"),
                                  QStringLiteral("USGPM"),   QStringLiteral("USGPD")};
  return unites;
}

DebitLiquide debit_liquide(double x, int index) {
  switch (index) {
    case 1: return {x, 1};
    case 2: return {x * 1000.0, 0};
    case 3: return {x * 4.546 * 60.0, 0};
    case 4: return {x * 3.785 * 60.0, 0};
    case 5: return {x * 3.785 / 24.0, 0};
    default: return {x, 0};
  }
}

void conversion_debit_liquide(ArticleCourant& a, const QString& texte, int index) {
  const DebitLiquide d = debit_liquide(valeur_boite(texte), index);
  a.valdebit = static_cast<float>(d.valeur);
  a.indicateur_unitdebit = d.indicateur_unitdebit;
  a.debit = texte;
  const QStringList& unites = unites_debit_liquide();
  a.unitedebit = unites.value(index < 0 ? 0 : index, unites.first());
}

const QStringList& unites_viscosite() {
  static const QStringList unites{QStringLiteral("Centipoises"), QStringLiteral("Centistokes"),
                                  QStringLiteral("Degré Engler"), QStringLiteral("Degré Barbey")};
  return unites;
}

double viscosite_centipoise(double x, int index, double densite) {
  switch (index) {
    case 1: return x * densite;
    case 2: return x * 7.32 * densite;
    // Barbey degrees fall as the viscosity rises: 0 is no viscosity, not an infinite one.
    case 3: return x == 0 ? 0.0 : 5000.0 / x * densite;
    default: return x;
  }
}

void conversion_viscosite(ArticleCourant& a, int index) {
  a.valviscosite = static_cast<float>(viscosite_centipoise(a.viscosite, index, a.densitegaz));
}

double temperature_liquide_celsius(double t, int index) { return temperature_celsius(index, t); }

void conversion_temperature_liquide(ArticleCourant& a, double t, int index) {
  a.valtemp = static_cast<float>(temperature_liquide_celsius(t, index));
  a.valtempk = static_cast<float>(std::trunc((double(a.valtemp) + 273.15) * 100.0) / 100.0);
}

}  // namespace orifex
