#include "sizing/fin_saisie.h"

#include "common/langue.h"
#include "common/nombres.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/controles.h"
#include "sizing/eau_surchauffee.h"
#include "sizing/gaz.h"
#include "sizing/liquide.h"
#include "sizing/unites.h"
#include "sizing/vapeur.h"

namespace orifex {

namespace {

// What differs from one fluid to the next in the order of the steps: gas sets its spring after
// reading Kd, steam and liquid before; gas and steam read their flow before Kd, liquid after
// it (with its viscosity).
struct Ordre {
  bool reglage_avant_kd;
  bool debit_avant_kd;
};
Ordre ordre(FluideSaisie f) {
  switch (f) {
    case FluideSaisie::Gaz:
      return {false, true};
    case FluideSaisie::Vapeur:
      return {true, true};
    case FluideSaisie::Liquide:
      break;
  }
  return {true, false};
}

float f(double v) { return static_cast<float>(v); }

void reglage(ArticleCourant& a, const SaisieFinale& s) {
  double r = reglage_ressort(a.valtarage, a.valcpression, a.naturecpression, a.soufflet);
  if (s.fluide != FluideSaisie::Gaz) r = RoundNumber(r, 2);
  a.pression_service = f(RoundNumber(0.9 * valeur_boite(a.tarage), 2));
  a.valreglageressort = f(r);
}

// The flow from its box (a repeated calculation starts again from what is typed), and for a
// liquid its viscosity in its unit.
void conversions(ArticleCourant& a, const SaisieFinale& s) {
  switch (s.fluide) {
    case FluideSaisie::Gaz:
      if (s.debit) {
        const DebitGaz d = debit_gaz(s.debit->unite, valeur_boite(s.debit->texte), a.massemol);
        a.valdebit = f(d.valeur);
        a.indicateur_unitdebit = d.volume ? 1 : 0;
        a.debit = s.debit->texte;
      }
      break;
    case FluideSaisie::Vapeur:
      if (s.debit) {
        a.valdebit = f(debit_vapeur_kg_h(valeur_boite(s.debit->texte), s.debit->unite));
        a.indicateur_unitdebit = 0;
        // The text beside it, as the gas keeps it: the sheet prints the flow that was sized.
        a.debit = s.debit->texte;
      }
      break;
    case FluideSaisie::Liquide:
      conversion_viscosite(a, s.unite_viscosite);
      // Superheated water takes its flow from its own frame.
      if (s.debit && !s.eau_surchauffee) {
        conversion_debit_liquide(a, s.debit->texte, s.debit->unite);
      }
      break;
  }
}

// The coefficients a fluid's formula reads besides Kd: the relative density and the
// coefficient C of the gas now typed; the exponent of steam (1.3) and its C.
void coefficients_du_fluide(ArticleCourant& a, FluideSaisie fluide) {
  if (fluide == FluideSaisie::Gaz) {
    a.densitegaz = f(densite_gaz(a.massemol));
  } else if (fluide == FluideSaisie::Vapeur) {
    a.cp_cv = 1.3f;
  } else {
    return;
  }
  calcul_coefficient_c(a);
}

// The Kd of the code now chosen; nothing is read with the construction "autre" (the typed
// coefficient applies). ISO 4126-1 checks its liquid coefficient, which the liquid formula
// takes as it stands.
ControleTable lecture_coefficient(ArticleCourant& a, FluideSaisie fluide) {
  if (a.api_526 == QLatin1String("autre")) return {};
  switch (fluide) {
    case FluideSaisie::Gaz:
      return lecture_kd(a, QStringLiteral("Gaz"));
    case FluideSaisie::Vapeur:
      return lecture_kd(a, QStringLiteral("Vapeur"));
    case FluideSaisie::Liquide:
      break;
  }
  if (a.api_520 == QLatin1String("4")) return controle_coefficient_iso(a);
  return lecture_kd(a, QStringLiteral("Liquide"));
}

CompteRendu formule(ArticleCourant& a, EtatProgramme& e, const SaisieFinale& s) {
  switch (s.fluide) {
    case FluideSaisie::Gaz:
      return calcul_section_gaz(a);
    case FluideSaisie::Vapeur:
      return calcul_section_vapeur(a, e);
    case FluideSaisie::Liquide:
      break;
  }
  return s.eau_surchauffee ? calcul_eau_surchauffee(a, e) : calcul_section_liquide(a, e);
}

// The texts this sequence reads again from the boxes, read whole: a set pressure or a flow
// that is no number ("38-231") sizes nothing, and its box is named.
std::optional<MessageRefus> boite_illisible(const ArticleCourant& a, const SaisieFinale& s) {
  auto refus = [](int legende, const QString& texte) -> std::optional<MessageRefus> {
    if (!nombre_boite(texte).illisible()) return std::nullopt;
    return controle::message(legende, message_boite(chaine(legende), texte));
  };
  if (auto m = refus(25, a.tarage)) return m;
  if (s.debit && !(s.fluide == FluideSaisie::Liquide && s.eau_surchauffee)) {
    return refus(24, s.debit->texte);
  }
  return std::nullopt;
}

}  // namespace

FinSaisie fin_saisie(ArticleCourant& a, EtatProgramme& e, const SaisieFinale& s) {
  FinSaisie r;
  if (const auto m = boite_illisible(a, s)) {
    r.calcul.refuser(*m);
    return r;
  }
  const Ordre o = ordre(s.fluide);
  if (o.reglage_avant_kd) {
    reglage(a, s);
    r.reglage = true;
  }
  if (o.debit_avant_kd) conversions(a, s);
  coefficients_du_fluide(a, s.fluide);
  r.coefficient = lecture_coefficient(a, s.fluide);
  if (!r.coefficient.ok()) return r;
  if (!o.reglage_avant_kd) {
    reglage(a, s);
    r.reglage = true;
  }
  if (!o.debit_avant_kd) conversions(a, s);
  r.calcul = formule(a, e, s);
  return r;
}

}  // namespace orifex
