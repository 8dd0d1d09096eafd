#include "sizing/liquide.h"

#include <algorithm>
#include <cmath>

#include "common/monnaie.h"
#include "common/nombres.h"
#include "shell/article.h"
#include "shell/demarrage.h"
#include "shell/etat.h"
#include "common/messages.h"
#include "sizing/capacite.h"
#include "sizing/controles.h"
#include "sizing/eau_surchauffee.h"
#include "sizing/liquide_tables.h"
#include "common/tables_reference.h"
#include "sizing/unites.h"

namespace orifex {

namespace {

using controle::echec;

QString titre_liquide() { return chaine(401); }

using controle::code_iso;

void refus_section_nulle() {
  echec(titre_liquide(),
        texte_local(QStringLiteral("La section est nulle : le débit ne peut pas en être déduit. "
                                   "Refaites le calcul."),
                    QStringLiteral("The area is zero: no flow can be derived from it. Repeat "
                                   "the calculation.")));
}

void refus_table(const char* table) { controle::refus_table(titre_liquide(), table); }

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
std::optional<Regles> regles_communes(ArticleCourant& a) {
  if (a.correction_cpression == 0) a.correction_cpression = 1;
  const bool iso = code_iso(a);
  // ISO 4126-1 below 1 bar g relieves with 0.1 bar of overpressure, whatever the item held.
  if (iso && a.valtarage < 1.0f) a.valsurpression = 0.1f;
  double p1 = 1.25;
  if (a.api_520 == QLatin1String("1")) {
    const std::optional<float> kp = kp_surpression(a.valsurpression);
    if (!kp) {
      echec(chaine(617), chaine(470), 14);
      return std::nullopt;
    }
    a.kp = *kp;
  } else {
    p1 = 1.0 + double(a.valsurpression) / 100.0;
    a.kp = 1;
  }
  a.p1 = static_cast<float>(p1);
  if (a.valcpression > a.valtarage) {
    echec(chaine(603), chaine(602));
    return std::nullopt;
  }
  const double relevee = iso && a.valtarage < 1.0f
                             ? double(a.valtarage) + double(a.valsurpression)
                             : p1 * double(a.valtarage);
  Regles r;
  r.dp = relevee - double(a.valcpression);
  if (!(r.dp > 0)) {
    controle::refus_contrepression();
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
      echec(titre, texte_local(QStringLiteral("Le coefficient de débit du fabricant n'a pas été "
                                              "saisi : la section ne peut pas être calculée."),
                               QStringLiteral("The manufacturer's discharge coefficient has not "
                                              "been entered: the area cannot be calculated.")));
    } else {
      echec(titre,
            texte_local(QStringLiteral("La table des coefficients ne donne pas de coefficient de "
                                       "débit pour les liquides avec ce code : la section ne "
                                       "peut pas être calculée. Complétez la table des "
                                       "coefficients."),
                        QStringLiteral("The coefficient table gives no discharge coefficient for "
                                       "liquids with this code: the area cannot be calculated. "
                                       "Complete the coefficient table.")));
    }
    return std::nullopt;
  }
  if (!(a.densitegaz > 0)) {
    echec(chaine(231), chaine(230), 14);
    return std::nullopt;
  }
  r.kd = a.kd_utilise;
  r.kp = a.kp;
  r.kw = a.correction_cpression;
  r.g = a.densitegaz;
  return r;
}

// The rupture-disc factor Kc: none (0) counts as 1; a factor above 1 would enlarge the
// capacity and is refused.
std::optional<double> facteur_disque(const ArticleCourant& a) {
  const double kc = a.valdiscrupt == 0 ? 1.0 : double(a.valdiscrupt);
  if (kc > 0 && kc <= 1.0) return kc;
  echec(chaine(30),
        texte_local(QStringLiteral("Le coefficient du disque de rupture doit être compris "
                                   "entre 0 et 1."),
                    QStringLiteral("The rupture-disc factor must lie between 0 and 1.")));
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

// API 520 capacity through `aire` cm²: l/h on the volume basis, kg/h on the mass basis.
double debit_api(double aire, const Regles& r, bool en_masse) {
  const double d = aire * 5092.2 * r.kd * r.kp * r.kw * std::sqrt(r.dp);
  return en_masse ? d * std::sqrt(r.g) : d / std::sqrt(r.g);
}

// ISO 4126-1 capacity through `aire` cm², kg/h.
double debit_iso(double aire, const Regles& r, double volume_massique) {
  return 1.61 * r.kd * (aire * 100.0) * std::sqrt(r.dp / volume_massique);
}

}  // namespace

std::optional<float> kp_surpression(float valsurpression) {
  if (valsurpression == 10.0f) return 0.6f;
  if (valsurpression == 15.0f) return 0.8f;
  if (valsurpression == 20.0f) return 0.9f;
  if (valsurpression == 25.0f) return 1.0f;
  return std::nullopt;
}

bool calcul_section_liquide() {
  ArticleCourant& a = article_courant;
  if (a.choixcalcul != QLatin1String("debit")) return true;
  a.section_calculee = 0.0;
  a.section_calculee_sq = 0;
  const std::optional<Regles> r = regles_communes(a);
  if (!r) return false;
  if (!(a.valdebit > 0)) {
    echec(chaine(201), chaine(200), 14);
    return false;
  }
  const std::optional<double> disque = facteur_disque(a);
  if (!disque) return false;
  const double kc = *disque;
  const bool iso = code_iso(a);
  if (!iso) {
    const double q = a.valdebit;
    const double aire =
        a.indicateur_unitdebit == 0
            ? q * std::sqrt(r->g) / (5092.2 * r->kd * r->kp * r->kw * std::sqrt(r->dp))
            : q / (5092.2 * r->kd * r->kp * r->kw * std::sqrt(r->g) * std::sqrt(r->dp));
    a.section_calculee = aire;
  } else {
    // The ISO formula takes a mass flow; the item keeps it, so that the formula window shows
    // it and a second calculation does not convert it again.
    if (a.indicateur_unitdebit == 0) {
      a.valdebit = static_cast<float>(double(a.valdebit) * r->g);
      a.indicateur_unitdebit = 1;
    }
    a.volumemassique = static_cast<float>(1.0 / (r->g * 1000.0));
    const Monnaie mm2 = double(a.valdebit) / (1.61 * r->kd) *
                        std::sqrt(double(a.volumemassique) / r->dp);
    a.section_calculee = double(mm2) / 100.0;
  }
  if (a.valviscosite != 0 && !correction_viscosite()) {
    a.section_calculee = 0.0;
    return false;
  }
  if (!iso) {
    const double x = a.section_calculee;
    a.section_calculee = x > 0.99 ? RoundNumber(x, 2) : RoundNumber(x, 3);
  }
  a.section_calculee = double(a.section_calculee) / kc;
  a.s9 = static_cast<float>(double(a.section_calculee));
  a.section_calculee_sq = static_cast<float>(RoundNumber(double(a.section_calculee) / 6.45161, 3));
  a.s9_sq = a.section_calculee_sq;
  return true;
}

bool correction_viscosite() {
  ArticleCourant& a = article_courant;
  const double a0 = a.section_calculee;
  if (!(a0 > 0)) {
    refus_section_nulle();
    return false;
  }
  if (!(a.valviscosite > 0) || !(a.densitegaz > 0)) {
    echec(chaine(108),
          texte_local(QStringLiteral("La viscosité et la densité doivent être positives."),
                      QStringLiteral("The viscosity and the specific gravity must be "
                                     "positive.")));
    return false;
  }
  const auto orifices = tables_reference().sectapi();
  if (!orifices || orifices->isEmpty()) {
    refus_table("sectapi");
    return false;
  }
  const auto table = tables_liquide().viscosite();
  if (!table) {
    refus_table("viscosite");
    return false;
  }
  const double g = a.densitegaz;
  const double q = a.indicateur_unitdebit == 1 ? double(a.valdebit) / g : double(a.valdebit);
  double plus_grande = 0;
  for (const LigneSectapi& o : *orifices) plus_grande = std::max(plus_grande, lire_nombre(o.section));
  if (!(plus_grande > 0)) {
    refus_table("sectapi");
    return false;
  }

  float d = static_cast<float>(a0);
  // Each pass divides the same uncorrected area; the area only grows, so the orifice only
  // grows, and the loop ends at the latest after the last orifice.
  for (qsizetype tour = 0; tour <= orifices->size(); ++tour) {
    double section = 0;
    for (const LigneSectapi& o : *orifices) {
      const double s = lire_nombre(o.section);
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
    const double corrigee = RoundNumber(double(tenue), 2);
    a.section_calculee = corrigee;
    if (au_dela) {
      avertir(chaine(649), chaine(648));
      break;
    }
    if (corrigee > double(d)) {
      d = static_cast<float>(corrigee);
      continue;
    }
    break;
  }
  return true;
}

bool debit_liquide_viscosite() {
  ArticleCourant& a = article_courant;
  const std::optional<Regles> r = regles_communes(a);
  if (!r) return false;
  if (!(a.s9 > 0)) {
    refus_section_nulle();
    return false;
  }
  if (!(a.valviscosite > 0)) {
    echec(chaine(108),
          texte_local(QStringLiteral("La viscosité doit être positive."),
                      QStringLiteral("The viscosity must be positive.")));
    return false;
  }
  const auto table = tables_liquide().viscosite();
  if (!table) {
    refus_table("viscosite");
    return false;
  }
  // The imposed orifice's own area carries the flow: the Reynolds number comes from the
  // uncorrected capacity through it, and the same formula corrected by Kv gives the capacity.
  const double aire = a.s9;
  double q0 = 0;
  double qv = 0;
  if (code_iso(a)) {
    a.volumemassique = static_cast<float>(1.0 / (r->g * 1000.0));
    q0 = debit_iso(aire, *r, a.volumemassique);
    qv = q0 / r->g;
  } else {
    const bool en_masse = a.indicateur_unitdebit == 1;
    q0 = debit_api(aire, *r, en_masse);
    qv = en_masse ? q0 / r->g : q0;
  }
  const Monnaie quotient = qv * r->g * 31.32 / (double(a.valviscosite) * std::sqrt(aire));
  const double reynolds = std::floor(double(quotient));
  const float kv = facteur_viscosite(*table, reynolds);
  a.kw = kv;
  a.debitmaxi = static_cast<float>(q0 * kv);
  return true;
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

bool calcul_debit_maxi_liquide() {
  ArticleCourant& a = article_courant;
  bool en_masse = false;
  if (a.eau_surchauffee == QLatin1String("Oui") && a.choixcalcul != QLatin1String("debit")) {
    a.choixcalcul = QStringLiteral("debit");
    switch (debitmaxeausurchauffe()) {
      case CapaciteEauSurchauffee::Echec:
        return false;
      case CapaciteEauSurchauffee::EauNormale:
        return true;
      case CapaciteEauSurchauffee::Calculee:
        en_masse = true;
        break;
    }
  } else if (a.choixcalcul == QLatin1String("debit")) {
    if (!(double(a.section_calculee) > 0)) {
      refus_section_nulle();
      return false;
    }
    a.debitmaxi = static_cast<float>(
        RoundNumber(lire_nombre(a.debit) / double(a.section_calculee) * double(a.sectionbuse), 2));
    return true;
  } else {
    const std::optional<Regles> r = regles_communes(a);
    if (!r) return false;
    if (code_iso(a)) {
      if (!(a.s9 > 0)) {
        refus_section_nulle();
        return false;
      }
      a.volumemassique = static_cast<float>(1.0 / (r->g * 1000.0));
      a.debitmaxi = static_cast<float>(debit_iso(a.s9, *r, a.volumemassique));
      en_masse = true;
    } else {
      if (!(a.sectionbuse > 0)) {
        refus_section_nulle();
        return false;
      }
      en_masse = a.indicateur_unitdebit == 1;
      a.debitmaxi = static_cast<float>(debit_api(a.sectionbuse, *r, en_masse));
    }
    if (a.valviscosite != 0 && !debit_liquide_viscosite()) return false;
    // A rupture disc in front of the valve lowers what the pair relieves as much as it
    // enlarges the required area: the capacity of the imposed orifice is the valve's times Kc,
    // as for a gas, and as the flow-given capacity is (scaled by an area divided by Kc).
    const std::optional<double> kc = facteur_disque(a);
    if (!kc) return false;
    a.debitmaxi = static_cast<float>(double(a.debitmaxi) * *kc);
  }
  a.debitmaxi = static_cast<float>(
      capacite_dans_unite(a.debitmaxi, en_masse, a.unitedebit, a.densitegaz));
  return true;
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

void conversion_debit_liquide(const QString& texte, int index) {
  ArticleCourant& a = article_courant;
  const DebitLiquide d = debit_liquide(lire_nombre(texte), index);
  a.valdebit = static_cast<float>(d.valeur);
  a.indicateur_unitdebit = d.indicateur_unitdebit;
  a.debit = texte;
  const QStringList& unites = unites_debit_liquide();
  a.unitedebit = unites.value(index < 0 ? 0 : index, unites.first());
}

const QStringList& unites_viscosite() {
  static const QStringList unites{QStringLiteral("Centipoises"), QStringLiteral("Centistockes"),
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

void conversion_viscosite(int index) {
  ArticleCourant& a = article_courant;
  a.valviscosite = static_cast<float>(viscosite_centipoise(a.viscosite, index, a.densitegaz));
}

double temperature_liquide_celsius(double t, int index) { return temperature_celsius(index, t); }

void conversion_temperature_liquide(double t, int index) {
  ArticleCourant& a = article_courant;
  a.valtemp = static_cast<float>(temperature_liquide_celsius(t, index));
  a.valtempk = static_cast<float>(std::trunc((double(a.valtemp) + 273.15) * 100.0) / 100.0);
}

}  // namespace orifex
