#include "sizing/capacite.h"

#include <cmath>

#include "common/nombres.h"
#include "shell/article.h"
#include "sizing/gaz.h"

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
  double wm = 0;
  double q = 0;  // flow for the noise, in the formulas' basis
  if (!debit_donne(a)) {
    const int i = index < 0 ? 0 : index;
    if (i == 0 || i == 4) {
      a.indicateur_unitdebit = 1;
    } else if (i >= 1 && i <= 3) {
      a.indicateur_unitdebit = 0;
    }
    // The API 520 formula with C of the API formulas, whatever the sizing code: in Nm3/h
    // for a normal volume flow, else in kg/h. Values that cannot be sized give 0.
    DonneesGaz g;
    g.code = QStringLiteral("1");
    g.kd = a.kd_utilise;
    g.c = a.c1;
    g.p1 = a.plouvert;
    g.kb = a.correction_cpression;
    g.t = T;
    g.z = Z;
    g.m = M;
    g.g = a.densitegaz;
    g.volume = a.indicateur_unitdebit == 1;
    const double w = fini(debit_gaz(g, a.sectionbuse));
    a.debitmaxi = static_cast<float>(w);
    q = a.debitmaxi;
    const QString& u = a.unitedebit;
    double d = a.debitmaxi;
    if (u == QLatin1String("SCFM")) {
      d = fini(d / (M * 0.0716862));
    } else if (u == QLatin1String("Lbs/H")) {
      d = d / 0.4536;
    } else if (u == QLatin1String("MMSCFD")) {
      d = d / (1000000.0 / 1440.0 * 60.0 * 0.0283 * 0.94);
    }
    a.debitmaxi = static_cast<float>(d);
    a.debitmaxi = static_cast<float>(RoundNumber(double(a.debitmaxi) * kc(a), 2));
    wm = a.indicateur_unitdebit == 1 ? w * M / 22.41 : w;
  } else {
    const double rapport = double(a.sectionbuse) / double(a.section_calculee);
    q = a.valdebit;
    a.debitmaxi = static_cast<float>(RoundNumber(lire_nombre(a.debit) * rapport, 2));
    wm = double(a.valdebit) * rapport;
    if (debit_en_volume_normal(a)) wm = wm * M / 22.41;
  }
  const double m = debit_en_volume_normal(a) ? q * M / 22.41 / 3600.0 : q / 3600.0;
  const NiveauxBruit n = niveaux_bruit(m, k, T, M, a.valtarage, a.valcpression, bruit);
  a.bruit30 = n.bruit30;
  a.bruit1 = n.bruit1;
  a.force = force_reaction(wm, k, T, M, Z);
  return true;
}

bool debit_maxi_vapeur(ArticleCourant& a, const TableBruit& bruit) {
  if (section_requise_absente(a)) return false;
  const double T = double(a.valtemp) + 273.15;
  double wm = 0;
  double q = 0;
  if (!debit_donne(a)) {
    const double w = double(a.sectionbuse) * 100.0 * 0.525 * a.plouvert * a.kd_utilise * a.k1 *
                     a.k6 * a.correction_cpression;
    a.debitmaxi = static_cast<float>(w);
    q = a.debitmaxi;
    const QString& u = a.unitedebit;
    if (u == QLatin1String("Lbs/H")) {
      a.valdebit = static_cast<float>(std::trunc(a.valdebit / 0.4536));
    } else if (u == QLatin1String("Kg/S")) {
      a.valdebit = static_cast<float>(std::trunc(a.valdebit / 3600.0));
    } else if (u == QLatin1String("Tonnes/H")) {
      a.valdebit = static_cast<float>(a.valdebit / 1000.0);
    }
    wm = w;
  } else {
    const double rapport = double(a.sectionbuse) / double(a.section_calculee);
    q = a.valdebit;
    a.debitmaxi = static_cast<float>(RoundNumber(lire_nombre(a.debit) * rapport, 2));
    wm = double(a.valdebit) * rapport;
  }
  const NiveauxBruit n =
      niveaux_bruit(q / 3600.0, kVapeurK, T, kVapeurM, a.valtarage, a.valcpression, bruit);
  a.bruit30 = n.bruit30;
  a.bruit1 = n.bruit1;
  a.force = force_reaction(wm, kVapeurK, T, kVapeurM, kVapeurZ);
  return true;
}

}  // namespace orifex
