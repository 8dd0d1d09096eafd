#include "twophase/calcul_omega.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/langue.h"
#include "common/nombres.h"
#include "twophase/recherches.h"

namespace orifex::diphasique {

namespace {

constexpr double kAtmosphere = 14.7;     // psi
constexpr double kFluxOmega = 68.09;     // sqrt(psi·lb/ft3) to lb/s·ft2, US units of D.2
constexpr double kCm2ParIn2 = 6.4516;
constexpr double kKgParLb = 0.4536;

// Stores a step's result in single precision; false when it has no finite value there.
bool stocker(float& champ, double valeur) {
  if (!std::isfinite(valeur)) return false;
  const float f = static_cast<float>(valeur);
  if (!std::isfinite(f)) return false;
  champ = f;
  return true;
}

}  // namespace

float omega_v9(const DonneesCas& d) {
  const float w = static_cast<float>((double(d.volumespecifique9) / d.volumespecifique0 - 1.0) * 9.0);
  return static_cast<float>(RoundNumber(w, 3));
}

float omega_s_densites(const DonneesCas& d) {
  return static_cast<float>(9.0 * (double(d.densite_liquide) / d.densite_90 - 1.0));
}

float fraction_gaz(const DonneesCas& d) {
  const float total = static_cast<float>(double(d.debitliquide) + d.debitgaz);
  return static_cast<float>(RoundNumber(static_cast<float>(double(d.debitgaz) / total), 4));
}

float plafond_pressions_partielles(float p0) {
  return static_cast<float>(double(p0) * (1.0 + kArrondiPressionsPartielles));
}

namespace {

ResultatCalcul erreur_177(ResultatCalcul& r) {
  r.etat = ResultatCalcul::Etat::erreur;
  r.message = chaine(77);
  return r;
}

ResultatCalcul echec_recherche(ResultatCalcul& r, const QString& message) {
  r.etat = ResultatCalcul::Etat::erreur;
  r.message = message;
  return r;
}

// Relieving and back pressures (absolute) and their ratio, rounded to 3 decimals or not.
bool pressions(DonneesCas& d, bool arrondir_eta_a) {
  if (!stocker(d.pression0, (1.0 + d.surpression / 100.0) * d.tarage + kAtmosphere)) return false;
  if (!stocker(d.pressionaval, d.cpression + kAtmosphere)) return false;
  if (!stocker(d.eta_a, double(d.pressionaval) / d.pression0)) return false;
  return !arrondir_eta_a || stocker(d.eta_a, RoundNumber(d.eta_a, 3));
}

// What every case does once its mass flux and discharge coefficient are known: back-pressure
// ratio and Kb, rupture disc Kc, required area = numerateur / (Kd Kb Kc G) in in2, the API 526
// orifice and its rated capacity = debit × orifice area / exact required area (in the case's
// flow unit, and times `facteur_si` in its metric unit).
ResultatCalcul finir(DonneesCas& d, TablesDiphasiques& tables, ResultatCalcul& r,
                     double numerateur, double debit, double facteur_si, bool arrondir_debits) {
  if (!stocker(d.rapportcpression, double(d.cpression) / d.tarage)) return erreur_177(r);
  r.texte_limite = d.rapportcpression > 0.5f ? 49 : 46;
  if (const IssueRecherche k = recherche_kb(d, tables); !k.ok) return echec_recherche(r, k.message);

  d.valdiscrupt = d.disquerupture == QLatin1String("Y") ? 0.9f : 1.0f;

  // An area of zero or below (a negative flow or coefficient) sizes nothing.
  if (!stocker(d.section_calculee_sq, numerateur / d.coeff2phases / d.correction_cpression /
                                          d.valdiscrupt / d.fluxmassique) ||
      !(d.section_calculee_sq > 0)) {
    return erreur_177(r);
  }
  if (!stocker(d.section_calculee, double(d.section_calculee_sq) * kCm2ParIn2)) return erreur_177(r);
  r.section_requise_exacte = d.section_calculee_sq;

  if (const IssueRecherche o = recherche_orifice(d, tables); !o.ok) {
    return echec_recherche(r, o.message);
  }
  if (d.section_trop_grande == 1.0f) {
    r.etat = ResultatCalcul::Etat::trop_grande;
    r.message = chaine(42);
    return r;
  }

  // Shown areas to 2 decimals; the capacity from the exact required area, so that a small
  // valve's capacity is not overstated by the rounding.
  const float exacte = d.section_calculee_sq;
  d.section_calculee = static_cast<float>(RoundNumber(d.section_calculee, 2));
  d.section_calculee_sq = static_cast<float>(RoundNumber(d.section_calculee_sq, 2));
  if (!stocker(d.debitmaxi, double(d.sectionbuse_sq) * debit / exacte)) return erreur_177(r);
  if (!stocker(d.debitmaxi_kg, double(d.debitmaxi) * facteur_si)) return erreur_177(r);
  if (!(d.debitmaxi > 0)) return erreur_177(r);  // a capacity is never shown at zero or below
  if (arrondir_debits) {
    d.debitmaxi = static_cast<float>(RoundNumber(d.debitmaxi, 2));
    d.debitmaxi_kg = static_cast<float>(RoundNumber(d.debitmaxi_kg, 2));
  }
  r.etat = ResultatCalcul::Etat::complet;
  return r;
}

// D1-D2, D3, D4 and D15: omega of the case, one critical ratio, critical or subcritical flux.
ResultatCalcul calcul_diphasique(Cas cas, DonneesCas& d, TablesDiphasiques& tables) {
  ResultatCalcul r;
  const bool depuis_v9 = cas == Cas::D3 || cas == Cas::D15;
  if (!pressions(d, true)) return erreur_177(r);

  // Inlet mixture of the cases that take the phases separately.
  if (!depuis_v9) {
    if (!stocker(d.debittotal, double(d.debitliquide) + d.debitgaz)) return erreur_177(r);
    if (!stocker(d.titre, double(d.debitgaz) / d.debittotal * 100.0)) return erreur_177(r);
    const double x = d.titre / 100.0;
    if (!stocker(d.volumespecifique0,
                 (1.0 - x) * d.volumespecifiqueliquide + x * d.volumespecifiquevapeur)) {
      return erreur_177(r);
    }
    if (cas == Cas::D1_D2 &&
        !stocker(d.ecartvolumespecifique,
                 double(d.volumespecifiquevapeur) - d.volumespecifiqueliquide)) {
      return erreur_177(r);
    }
  }

  // Omega of the case.
  if (cas == Cas::D1_D2) {
    const double x = d.titre / 100.0;
    const double vvl = d.ecartvolumespecifique;
    const double w = 0.185 * d.chaleurspecifiqueliquide * d.temp_r * d.pression0 * vvl * vvl /
                         (double(d.chaleurlatente) * d.chaleurlatente) / d.volumespecifique0 +
                     x * d.volumespecifiquevapeur / d.volumespecifique0 / d.rapportchaleurs;
    if (!stocker(d.omega, w)) return erreur_177(r);
  } else if (depuis_v9) {
    if (!stocker(d.omega, omega_v9(d))) return erreur_177(r);
  } else {
    if (!stocker(d.fractiongaz, fraction_gaz(d))) return erreur_177(r);
    if (!stocker(d.omega, double(d.fractiongaz) * d.volumespecifiquevapeur /
                              d.volumespecifique0 / d.rapportchaleurs)) {
      return erreur_177(r);
    }
  }

  // Flow pattern.
  if (cas != Cas::D4) r.texte_ecoulement = d.omega > 1.0f ? 44 : 47;

  // Critical pressure ratio and pressure, and the regime.
  if (const IssueRecherche h = recherche_hc(d, tables); !h.ok) return echec_recherche(r, h.message);
  if (!stocker(d.pressioncritique, double(d.eta_c) * d.pression0)) return erreur_177(r);
  const bool sous_critique = d.pressioncritique <= d.pressionaval;
  r.texte_critique = sous_critique ? 48 : 45;

  // Both mass fluxes; only the one the area uses has to exist.
  const double fc = d.eta_c * kFluxOmega * std::sqrt(double(d.pression0) / d.volumespecifique0 / d.omega);
  const double L = std::log(double(d.eta_a));
  const double fs = std::pow(2.0 * (1.0 - d.omega) * (1.0 - d.eta_a) - 2.0 * d.omega * L, 0.5) *
                    kFluxOmega * std::sqrt(double(d.pression0) / d.volumespecifique0) /
                    ((1.0 / d.eta_a - 1.0) * d.omega + 1.0);
  if (!stocker(d.fluxcritique, fc)) d.fluxcritique = 0;
  if (!stocker(d.fluxsouscritique, fs)) d.fluxsouscritique = 0;
  if (!stocker(d.fluxmassique, sous_critique ? fs : fc)) return erreur_177(r);

  // Two-phase discharge coefficient, mixed by the unrounded vapour fraction.
  if (!depuis_v9) {
    const double x = d.titre / 100.0;
    if (!stocker(d.coeff2phases, d.coeffliquide + x * (d.coeffgaz - d.coeffliquide))) {
      return erreur_177(r);
    }
  }
  return finir(d, tables, r, 0.04 * d.debittotal, d.debittotal, kKgParLb, false);
}

// Low-subcooling mass flux of a subcooled liquid flashing upstream of the throat, for the
// outlet ratio eta (eta_c: critical; eta_a: subcritical).
double flux_faible_sous_refroidissement(const DonneesCas& d, double eta) {
  const double w = d.omega, es = d.eta_s;
  const double radicande = 2.0 * (1.0 - es) + 2.0 * (w * es * std::log(es / eta) - (w - 1.0) * (es - eta));
  return kFluxOmega * std::pow(radicande, 0.5) * std::sqrt(double(d.densite_liquide) * d.pression0) /
         (w * (es / eta - 1.0) + 1.0);
}

// D8 and D9: a subcooled liquid, in the high- or the low-subcooling region.
ResultatCalcul calcul_sous_refroidi(Cas cas, DonneesCas& d, TablesDiphasiques& tables) {
  ResultatCalcul r;
  if (!pressions(d, true)) return erreur_177(r);
  const double ps = d.pression_saturation;

  // Omega_s: from the properties (D.8) or from the density at 90 % (D.9).
  if (cas == Cas::D8) {
    if (!stocker(d.ecartvolumespecifique,
                 double(d.volumespecifiquevapeur) - d.volumespecifiqueliquide)) {
      return erreur_177(r);
    }
    const double q = double(d.ecartvolumespecifique) / d.chaleurlatente;
    if (!stocker(d.omega, q * q * d.densite_liquide * 0.185 * d.chaleurspecifiqueliquide *
                              d.temp_r * ps)) {
      return erreur_177(r);
    }
  } else if (!stocker(d.omega, omega_s_densites(d))) {
    return erreur_177(r);
  }

  // Transition saturation pressure and the region.
  const float deux_omega = d.omega + d.omega;
  if (!stocker(d.eta_st, double(deux_omega) / (double(deux_omega) + 1.0))) return erreur_177(r);
  if (!stocker(d.pst_psia, double(d.eta_st) * d.pression0)) return erreur_177(r);
  const bool faible = d.pression_saturation > d.pst_psia;
  r.texte_region = faible ? 64 : 56;
  if (d.pression_saturation >= d.pst_psia) {
    r.texte_ecoulement = 66;
  } else {
    r.texte_ecoulement = d.pression_saturation > d.pressionaval ? 45 : 65;
  }

  // Critical ratio of the low-subcooling region.
  if (const IssueRecherche c = recherche_colonne_d3(d, tables); !c.ok) {
    return echec_recherche(r, c.message);
  }
  if (!stocker(d.eta_s, ps / d.pression0)) return erreur_177(r);
  if (const IssueRecherche h = recherche_hc_d3(d, tables); !h.ok) return echec_recherche(r, h.message);
  if (!stocker(d.pressioncritique, double(d.eta_c) * d.pression0)) return erreur_177(r);
  const bool critique_faible = d.pressioncritique > d.pressionaval;
  if (!faible) {
    r.texte_critique = 66;
  } else {
    r.texte_critique = critique_faible ? 45 : 48;
  }

  // The four mass fluxes; only the one the area uses has to exist.
  const double g1 = flux_faible_sous_refroidissement(d, d.eta_c);
  const double g2 = flux_faible_sous_refroidissement(d, d.eta_a);
  const double g3 = 96.3 * std::sqrt(double(d.densite_liquide) * (double(d.pression0) - ps));
  const double g4 = 96.3 * std::sqrt(double(d.densite_liquide) * (double(d.pression0) - d.pressionaval));
  if (!stocker(d.fluxcritique, g1)) d.fluxcritique = 0;
  if (!stocker(d.fluxsouscritique, g2)) d.fluxsouscritique = 0;
  if (!stocker(d.g_critique_eleve, g3)) d.g_critique_eleve = 0;
  if (!stocker(d.g_subcritique_eleve, g4)) d.g_subcritique_eleve = 0;
  const double g = faible ? (critique_faible ? g1 : g2) : (d.pression_saturation > d.pressionaval ? g3 : g4);
  if (!stocker(d.fluxmassique, g)) return erreur_177(r);

  // The gas coefficient where the liquid flashes before the throat, else the liquid one.
  if (!stocker(d.coeff2phases, faible ? d.coeffgaz : d.coeffliquide)) return erreur_177(r);
  return finir(d, tables, r, double(d.debit_usgpm) * 0.3208 * d.densite_liquide, d.debit_usgpm,
               0.2271, true);
}

// D14: a flashing two-phase flow with a non-condensable gas, omega from the properties.
ResultatCalcul calcul_d14(DonneesCas& d, TablesDiphasiques& tables) {
  ResultatCalcul r;
  if (!pressions(d, false)) return erreur_177(r);
  const double wv = d.debitgaz, wl = d.debitliquide;
  if (!stocker(d.debittotal, wv + wl)) return erreur_177(r);
  if (!stocker(d.volumespecifique0,
               (double(d.volumespecifiqueliquide) * wl + double(d.volumespecifiquevapeur) * wv) /
                   d.debittotal)) {
    return erreur_177(r);
  }
  if (!stocker(d.x0, wv / d.debittotal)) return erreur_177(r);
  if (!stocker(d.alpha0, double(d.x0) * d.volumespecifiquevapeur / d.volumespecifique0)) {
    return erreur_177(r);
  }
  if (!stocker(d.ecartvolumespecifique, double(d.vv0_ft3lb) - d.volumespecifiqueliquide)) {
    return erreur_177(r);
  }
  // The partial pressures as the calculation takes them. Typed to a few digits, they may
  // together pass P0 by a rounding (the input checks refuse more than 0.5 %); their sum is
  // brought back to P0: the vapour's saturation pressure, which comes from the temperature and
  // drives the flashing, is kept up to P0, and the gas takes what is left of P0 (Pg0 = P0 - Pv0
  // where the typed sum passes P0). Then 0 <= yg0 <= 1, so that the vapour's share 1 - yg0 of the
  // critical ratio and of the fluxes is never negative and omega never takes a pressure above P0.
  // Within P0 both are taken as typed; the record keeps them as typed.
  const double pv0 = std::min(double(d.pv0_psia), double(d.pression0));
  const double pg0 = std::min(double(d.pg0_psia), double(d.pression0) - pv0);
  if (!stocker(d.yg0, pg0 / d.pression0)) return erreur_177(r);
  const double q = double(d.ecartvolumespecifique) / d.chaleurlatente;
  float omega = 0;
  if (!stocker(omega, double(d.alpha0) / d.rapportchaleurs +
                          q * q * (1.0 - d.alpha0) * 0.185 * d.densite_liquide *
                              d.chaleurspecifiqueliquide * d.temp_r * pv0)) {
    return erreur_177(r);
  }
  if (!stocker(d.alpha0_sur_k, double(d.alpha0) / d.rapportchaleurs)) return erreur_177(r);

  // Critical ratios of the gas (omega alpha0/k) and of the vapour (omega).
  d.omega = d.alpha0_sur_k;
  if (const IssueRecherche h = recherche_hc(d, tables); !h.ok) return echec_recherche(r, h.message);
  d.eta_gc = d.eta_c;
  d.omega = omega;
  if (const IssueRecherche h = recherche_hc(d, tables); !h.ok) return echec_recherche(r, h.message);
  d.eta_vc = d.eta_c;
  if (!stocker(d.pressioncritique,
               ((1.0 - d.yg0) * d.eta_vc + double(d.yg0) * d.eta_gc) * d.pression0)) {
    return erreur_177(r);
  }
  const bool critique = d.pressioncritique > d.pressionaval;
  r.texte_critique = critique ? 45 : 48;

  // Critical flux, and the subcritical one from its gas and vapour parts; only the flux the
  // area uses has to exist (the vapour part has no value when eta_va is above 1).
  const double k = d.rapportchaleurs, y = d.yg0, w = d.omega, wg = d.alpha0_sur_k;
  const double p_v = double(d.pression0) / d.volumespecifique0;
  const double gc = kFluxOmega * std::pow((y * double(d.eta_gc) * d.eta_gc * k / d.alpha0 +
                                           (1.0 - y) * double(d.eta_vc) * d.eta_vc / w) * p_v, 0.5);
  if (!stocker(d.fluxcritique, gc)) d.fluxcritique = 0;
  const float millieme = 0.001f;
  d.eta_ga = millieme;
  if (!stocker(d.eta_va, (double(d.eta_a) - double(millieme) * y) / (1.0 - y))) d.eta_va = 0;
  auto partie = [&](double om, double eta) {
    return kFluxOmega * std::pow(-2.0 * (om * std::log(eta) + (om - 1.0) * (1.0 - eta)), 0.5) *
           std::sqrt(p_v) / (om * (1.0 / eta - 1.0) + 1.0);
  };
  const double gg = partie(wg, d.eta_ga);
  const double gv = partie(w, d.eta_va);
  if (!stocker(d.g_sub_gaz, gg)) d.g_sub_gaz = 0;
  if (!stocker(d.g_sub_vapeur, gv)) d.g_sub_vapeur = 0;
  const double gsub = std::sqrt((1.0 - y) * gv * gv + y * gg * gg);
  if (!stocker(d.fluxsouscritique, gsub)) d.fluxsouscritique = 0;
  if (!stocker(d.fluxmassique, critique ? gc : gsub)) return erreur_177(r);

  // Discharge coefficient weighted by the void fraction.
  if (!stocker(d.coeff2phases, (d.coeffgaz - d.coeffliquide) * d.alpha0 + d.coeffliquide)) {
    return erreur_177(r);
  }
  return finir(d, tables, r, double(d.debittotal) * 0.04, d.debittotal, kKgParLb, false);
}

}  // namespace

ResultatCalcul calcul_omega(Cas cas, DonneesCas& d, TablesDiphasiques& tables) {
  switch (cas) {
    case Cas::D8:
    case Cas::D9:
      return calcul_sous_refroidi(cas, d, tables);
    case Cas::D14:
      return calcul_d14(d, tables);
    default:
      return calcul_diphasique(cas, d, tables);
  }
}

}  // namespace orifex::diphasique
