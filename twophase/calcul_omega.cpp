#include "twophase/calcul_omega.h"

#include <QLocale>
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

QString texte_resultat(float valeur) { return QLocale().toString(double(valeur), 'g', 7); }

ResultatCalcul calcul_omega(Cas cas, DonneesCas& d, TablesDiphasiques& tables) {
  ResultatCalcul r;
  auto erreur = [&r] {
    r.etat = ResultatCalcul::Etat::erreur;
    r.message = chaine(77);
    return r;
  };
  auto echec_recherche = [&r](const QString& message) {
    r.etat = ResultatCalcul::Etat::erreur;
    r.message = message;
    return r;
  };

  // 1-3. Relieving and back pressures (absolute) and their ratio.
  if (!stocker(d.pression0, (1.0 + d.surpression / 100.0) * d.tarage + kAtmosphere)) return erreur();
  if (!stocker(d.pressionaval, d.cpression + kAtmosphere)) return erreur();
  if (!stocker(d.eta_a, double(d.pressionaval) / d.pression0)) return erreur();
  if (!stocker(d.eta_a, RoundNumber(d.eta_a, 3))) return erreur();

  // 4. Inlet mixture of the cases that take the phases separately.
  if (cas != Cas::D3) {
    if (!stocker(d.debittotal, double(d.debitliquide) + d.debitgaz)) return erreur();
    if (!stocker(d.titre, double(d.debitgaz) / d.debittotal * 100.0)) return erreur();
    const double x = d.titre / 100.0;
    if (!stocker(d.volumespecifique0,
                 (1.0 - x) * d.volumespecifiqueliquide + x * d.volumespecifiquevapeur)) {
      return erreur();
    }
    if (cas == Cas::D1_D2 &&
        !stocker(d.ecartvolumespecifique,
                 double(d.volumespecifiquevapeur) - d.volumespecifiqueliquide)) {
      return erreur();
    }
  }

  // 5. Omega of the case.
  switch (cas) {
    case Cas::D1_D2: {
      const double x = d.titre / 100.0;
      const double vvl = d.ecartvolumespecifique;
      const double w = 0.185 * d.chaleurspecifiqueliquide * d.temp_r * d.pression0 * vvl * vvl /
                           (double(d.chaleurlatente) * d.chaleurlatente) / d.volumespecifique0 +
                       x * d.volumespecifiquevapeur / d.volumespecifique0 / d.rapportchaleurs;
      if (!stocker(d.omega, w)) return erreur();
      break;
    }
    case Cas::D3:
      if (!stocker(d.omega, (double(d.volumespecifique9) / d.volumespecifique0 - 1.0) * 9.0)) {
        return erreur();
      }
      if (!stocker(d.omega, RoundNumber(d.omega, 3))) return erreur();
      break;
    case Cas::D4:
      if (!stocker(d.fractiongaz, double(d.debitgaz) / d.debittotal)) return erreur();
      if (!stocker(d.fractiongaz, RoundNumber(d.fractiongaz, 4))) return erreur();
      if (!stocker(d.omega, double(d.fractiongaz) * d.volumespecifiquevapeur /
                                d.volumespecifique0 / d.rapportchaleurs)) {
        return erreur();
      }
      break;
  }

  // 6. Flow pattern.
  if (cas != Cas::D4) r.texte_ecoulement = d.omega > 1.0f ? 44 : 47;

  // 7-9. Critical pressure ratio and pressure, and the regime.
  if (const IssueRecherche h = recherche_hc(d, tables); !h.ok) return echec_recherche(h.message);
  if (!stocker(d.pressioncritique, double(d.eta_c) * d.pression0)) return erreur();
  const bool sous_critique = d.pressioncritique <= d.pressionaval;
  r.texte_critique = sous_critique ? 48 : 45;

  // 10-12. Both mass fluxes; only the one the area uses has to exist.
  const double fc = d.eta_c * kFluxOmega * std::sqrt(double(d.pression0) / d.volumespecifique0 / d.omega);
  const double L = std::log(double(d.eta_a));
  const double fs = std::pow(2.0 * (1.0 - d.omega) * (1.0 - d.eta_a) - 2.0 * d.omega * L, 0.5) *
                    kFluxOmega * std::sqrt(double(d.pression0) / d.volumespecifique0) /
                    ((1.0 / d.eta_a - 1.0) * d.omega + 1.0);
  if (!stocker(d.fluxcritique, fc)) d.fluxcritique = 0;
  if (!stocker(d.fluxsouscritique, fs)) d.fluxsouscritique = 0;
  if (!stocker(d.fluxmassique, sous_critique ? fs : fc)) return erreur();

  // 13. Two-phase discharge coefficient, mixed by the unrounded vapour fraction.
  if (cas != Cas::D3) {
    const double x = d.titre / 100.0;
    if (!stocker(d.coeff2phases, d.coeffliquide + x * (d.coeffgaz - d.coeffliquide))) return erreur();
  }

  // 14-16. Back-pressure ratio (gauge over gauge), its notice and Kb.
  if (!stocker(d.rapportcpression, double(d.cpression) / d.tarage)) return erreur();
  r.texte_limite = d.rapportcpression > 0.5f ? 49 : 46;
  if (const IssueRecherche k = recherche_kb(d, tables); !k.ok) return echec_recherche(k.message);

  // 17. Rupture disc.
  d.valdiscrupt = d.disquerupture == QLatin1String("Y") ? 0.9f : 1.0f;

  // 18-19. Required area. An area of zero or below (a negative flow or coefficient) sizes
  // nothing.
  if (!stocker(d.section_calculee_sq, 0.04 * d.debittotal / d.coeff2phases /
                                          d.correction_cpression / d.valdiscrupt / d.fluxmassique) ||
      !(d.section_calculee_sq > 0)) {
    return erreur();
  }
  if (!stocker(d.section_calculee, double(d.section_calculee_sq) * kCm2ParIn2)) return erreur();
  r.section_requise_exacte = d.section_calculee_sq;

  // 20-21. The orifice.
  if (const IssueRecherche o = recherche_orifice(d, tables); !o.ok) return echec_recherche(o.message);
  if (d.section_trop_grande == 1.0f) {
    r.etat = ResultatCalcul::Etat::trop_grande;
    r.message = chaine(42);
    return r;
  }

  // 22. Shown areas to 2 decimals; the rated flow from the exact required area, so that a
  // small valve's capacity is not overstated by the rounding.
  const float exacte = d.section_calculee_sq;
  d.section_calculee = static_cast<float>(RoundNumber(d.section_calculee, 2));
  d.section_calculee_sq = static_cast<float>(RoundNumber(d.section_calculee_sq, 2));
  if (!stocker(d.debitmaxi, double(d.sectionbuse_sq) * d.debittotal / exacte)) return erreur();
  if (!stocker(d.debitmaxi_kg, double(d.debitmaxi) * kKgParLb)) return erreur();
  r.etat = ResultatCalcul::Etat::complet;
  return r;
}

}  // namespace orifex::diphasique
