#include "sizing/capacite.h"

#include <cmath>

#include "common/langue.h"
#include "common/nombres.h"
#include "affaire/article.h"
#include "sizing/gaz.h"
#include "sizing/vapeur.h"

namespace orifex {

namespace {

// Steam is taken as an ideal gas of these properties for noise and force.
constexpr double kVapeurK = 1.32;
constexpr double kVapeurM = 18.02;
constexpr double kVapeurZ = 1.0;

double fini(double x) { return std::isfinite(x) ? x : 0.0; }

// Whole number, halves to the even number.
float entier_pair(double x) { return static_cast<float>(std::nearbyint(fini(x))); }

bool debit_donne(const ArticleCourant& a) { return a.choixcalcul == QLatin1String("debit"); }

// A rupture disc's Kc; none (0) counts as 1, as in the sizing.
double kc(const ArticleCourant& a) { return a.valdiscrupt == 0 ? 1.0 : a.valdiscrupt; }

}  // namespace

float terme_bruit(const TableBruit& table, float rapport) {
  if (table) {
    for (const LigneBruit& l : *table) {
      if (l.pr1 >= rapport) return l.l1;
    }
  }
  return 58.0f;
}

NiveauxBruit niveaux_bruit(double m, double k, double T, double M, float valtarage,
                           float valcpression, const TableBruit& table) {
  NiveauxBruit n;
  if (!(m > 0) || !(k > 0) || !(T > 0) || !(M > 0)) return n;
  const float c = static_cast<float>(91.2 * std::sqrt(k * T / M));
  const float r = (valtarage + 1.0f) / (valcpression + 1.0f);
  const float l1 = terme_bruit(table, r);
  const float l30 = static_cast<float>(10.0 * std::log10(0.5 * m * double(c) * double(c)) + l1);
  n.bruit30 = entier_pair(l30);
  n.bruit1 = entier_pair(l30 + 30.0f);
  return n;
}

float force_reaction(double wm, double k, double T, double M, double Z) {
  if (!(M > 0) || !(k > 0)) return 0;
  const double f = (wm / 27.9) * std::sqrt(k / (k + 1.0) * T / M * Z) / 10.0;
  return entier_pair(f);
}

bool debit_en_volume_normal(const ArticleCourant& a) {
  if (a.indicateur_unitdebit != 1) return false;
  return !(debit_donne(a) && a.api_520 == QLatin1String("4"));
}

bool section_requise_absente(const ArticleCourant& a) {
  return debit_donne(a) && !(double(a.section_calculee) > 0);
}

bool debit_maxi_gaz(ArticleCourant& a, int index, const TableBruit& bruit) {
  if (section_requise_absente(a)) return false;
  if (double(a.section_calculee) == 0) a.section_calculee = 0.0001;
  const double k = a.cp_cv, T = a.valtempk, M = a.massemol, Z = a.facteur_z;
  const bool donne = debit_donne(a);
  if (!donne) {
    const int i = index < 0 ? 0 : index;
    if (i == 0 || i == 4) {
      a.indicateur_unitdebit = 1;
    } else if (i >= 1 && i <= 3) {
      a.indicateur_unitdebit = 0;
    }
  }
  // The inverse of the formula that sized the item under its code (ISO 4126-1 with its own
  // C), through the orifice and times the rupture disc's Kc, by which the area was divided:
  // the capacity of an area is the flow that area was sized for, whether the flow was given
  // (never the typed flow scaled by a rounded area, which a rounding down would overstate)
  // or the orifice imposed. In Nm3/h for a normal volume flow, else in kg/h; values that
  // cannot be sized give 0.
  const DonneesGaz g = donnees_gaz(a);
  double w = fini(debit_gaz(g, a.sectionbuse));
  bool en_volume = g.volume;
  // The ISO formula passes a mass flow, and sizes a normal volume flow as W = V M / 22.4.
  const QString& u = a.unitedebit;
  if (a.api_520 == QLatin1String("4")) {
    en_volume = u == QLatin1String("Nm3/H") || u == QLatin1String("MMSCFD");
    if (en_volume) w = M > 0 ? fini(w * 22.4 / M) : 0.0;
  }
  double d = w;
  if (u == QLatin1String("SCFM")) {
    d = fini(d / (M * 0.0716862));
  } else if (u == QLatin1String("Lbs/H")) {
    d = d / 0.4536;
  } else if (u == QLatin1String("MMSCFD")) {
    d = d / (1000000.0 / 1440.0 * 60.0 * 0.0283 * 0.94);
  }
  a.debitmaxi = static_cast<float>(RoundNumber(d * kc(a), 2));
  // The valve's mass flow (before the disc) for the force; the noise from the required flow
  // when one was given, else from the orifice's.
  const double wm = en_volume ? w * M / 22.41 : w;
  const double q = donne ? double(a.valdebit) : w;
  const bool q_en_volume = donne ? debit_en_volume_normal(a) : en_volume;
  const double m = q_en_volume ? q * M / 22.41 / 3600.0 : q / 3600.0;
  const NiveauxBruit n = niveaux_bruit(m, k, T, M, a.valtarage, a.valcpression, bruit);
  a.bruit30 = n.bruit30;
  a.bruit1 = n.bruit1;
  a.force = force_reaction(wm, k, T, M, Z);
  return true;
}

bool debit_maxi_vapeur(ArticleCourant& a, const TableBruit& bruit) {
  if (section_requise_absente(a)) return false;
  const double T = double(a.valtemp) + 273.15;
  // The inverse of the formula that sized the item under its code, through the orifice,
  // whether the flow was given or the orifice imposed (see debit_maxi_gaz).
  const double wm = fini(debit_vapeur(donnees_vapeur(a), a.sectionbuse));  // kg/h
  const double q = debit_donne(a) ? double(a.valdebit) : wm;               // for the noise
  // In the unit the flow was typed in, which unite_debit_maxi names.
  a.debitmaxi = static_cast<float>(RoundNumber(fini(debit_vapeur_dans_unite(wm, a.unitedebit)), 2));
  const NiveauxBruit n =
      niveaux_bruit(q / 3600.0, kVapeurK, T, kVapeurM, a.valtarage, a.valcpression, bruit);
  a.bruit30 = n.bruit30;
  a.bruit1 = n.bruit1;
  a.force = force_reaction(wm, kVapeurK, T, kVapeurM, kVapeurZ);
  return true;
}

QString unite_debit_maxi(const ArticleCourant& a) {
  if (a.fluide == QLatin1String("Vapeur")) return unite_debit_vapeur(a.unitedebit);
  return a.unitedebit.trimmed();
}

QString texte_capacite(const ArticleCourant& a) {
  QString texte = chaine(99) + QLatin1Char(' ') + QString::number(double(a.debitmaxi), 'f', 2) +
                  QLatin1Char(' ') + unite_debit_maxi(a);
  if (a.fluide != QLatin1String("Liquide")) {
    texte += QStringLiteral("\n%1 %2 dB    %3 %4 dB\n%5 %6 daN")
                 .arg(chaine(747), QString::number(double(a.bruit30)), chaine(746),
                      QString::number(double(a.bruit1)), chaine(748),
                      QString::number(double(a.force)));
  }
  return texte;
}

}  // namespace orifex
