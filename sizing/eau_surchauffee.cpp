#include "sizing/eau_surchauffee.h"

#include <cmath>

#include "common/monnaie.h"
#include "common/nombres.h"
#include "common/langue.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/liquide.h"
#include "sizing/liquide_tables.h"
#include "sizing/coefficients.h"
#include "sizing/controles.h"
#include "common/tables_reference.h"
#include "sizing/unites.h"
#include "sizing/vapeur.h"

namespace orifex {

namespace {

const QString oui = QStringLiteral("Oui");
const QString nom_francais = QStringLiteral("EAU SURCHAUFFEE");

using controle::refuser;

constexpr int kTitreEau = 422;

MessageRefus refus_table(const char* table) { return controle::message_table(kTitreEau, table); }

std::function<void()>& interface_eau_normale() {
  static std::function<void()> f;
  return f;
}

// A Single shown as the user reads it (its 7 significant digits).
QString texte(float v) { return QString::number(double(v), 'g', 7); }

// The steam coefficient of the code: column "Vapeur" of the code's table (0 when it has none,
// which the steam formula then refuses).
float kd_vapeur_du_code(const QString& code) {
  const auto kd = kd_de_la_table(tables_reference().coefficients(table_du_code(code)),
                                 QStringLiteral("Vapeur"));
  return static_cast<float>(kd.value_or(0.0));
}

// Steam and water parts of `debit_eau_surchauffee` at the held fraction.
void partager(ArticleCourant& a) {
  const double w = a.debit_eau_surchauffee;
  const double vapeur = RoundNumber(w * double(a.taux_vaporisation) / 100.0, 1);
  a.debit_vapeur_flash = static_cast<float>(vapeur);
  a.debit_eau_flash = static_cast<float>(RoundNumber(w - double(a.debit_vapeur_flash), 1));
}

}  // namespace

bool nom_eau_surchauffee(const QString& nom) {
  return nom == nom_francais || nom == QLatin1String("SUPERHEAT WATER");
}

const QStringList& unites_debit_eau_surchauffee() {
  static const QStringList unites{QStringLiteral("Kg/H"), QStringLiteral("M3/H"),
                                  QStringLiteral("Litre/H")};
  return unites;
}

bool est_eau_surchauffee(const ArticleCourant& a) { return a.eau_surchauffee == oui; }

bool cadre_eau_surchauffee(const ArticleCourant& a) {
  return est_eau_surchauffee(a) && a.choixcalcul != QLatin1String("Orifice impose");
}

void ouvrir_eau_surchauffee(ArticleCourant& a) {
  a.valcpression = 0;
  a.cpression = QStringLiteral("0");
}

void saisir_cpression_eau(ArticleCourant& a, const QString& texte) {
  a.valcpression = static_cast<float>(valeur_boite(texte));
  a.cpression = texte;
}

void convertir_cpression_eau(ArticleCourant& a, int index, double x) {
  a.valcpression = cpression_eau(index, x);
}

void choisir_decharge_eau(ArticleCourant& a, bool contrepression) {
  a.eau_contrepression = contrepression ? 1 : 0;
}

void saisir_debit_eau(ArticleCourant& a, const QString& texte) {
  a.debit_eau_surchauffee = static_cast<float>(valeur_boite(texte));
}

void prendre_part_eau(ArticleCourant& a, const std::function<QString(const QString&)>& ecrire) {
  a.valdebit = a.debit_eau_flash;
  a.debit = ecrire(texte(a.debit_eau_flash));
  a.indicateur_unitdebit = 1;
}

Issue<TemperatureEau> controle_temperature_eau_surchauffee(ArticleCourant& a, EtatProgramme& e) {
  Issue<TemperatureEau> t{TemperatureEau::Acceptee, {}};
  if (a.eau_surchauffee != oui) return t;
  if (a.valtemp < temperature_mini_eau_surchauffee) {
    refuser(t.compte_rendu, e, MessageRefus::codes(kTitreEau, 420));
    retour_eau_normale(a, e);
    t.issue = TemperatureEau::EauNormale;
  } else if (a.valtemp > temperature_maxi_eau_surchauffee) {
    refuser(t.compte_rendu, e, MessageRefus::codes(kTitreEau, 419));
    t.issue = TemperatureEau::Refusee;
  }
  return t;
}

float cpression_eau(int index, double x) {
  return static_cast<float>(contrepression_bar_g(index, x, false));
}

CompteRendu controle_cpression_eau(const ArticleCourant& a, EtatProgramme& e) {
  CompteRendu r;
  if (a.valcpression > contrepression_maxi_eau_surchauffee) {
    refuser(r, e, MessageRefus::codes(kTitreEau, 421));
  }
  return r;
}

Issue<Vaporisation> vaporisation_eau(ArticleCourant& a, EtatProgramme& e) {
  Issue<Vaporisation> v{Vaporisation::Echec, {}};
  const auto molier = tables_liquide().molier();
  if (!molier) {
    refuser(v.compte_rendu, e, refus_table("molier"));
    return v;
  }
  double h = 0;
  double volume = 0;
  for (const LigneMolier& l : *molier) {
    if (l.temp >= a.valtemp) {
      h = l.enthalpie;
      volume = l.volume;
      break;
    }
  }
  double h_sat = enthalpie_eau_atmosphere;
  double r = chaleur_vaporisation_atmosphere;
  if (a.eau_contrepression == 1) {
    const auto molier1 = tables_liquide().molier1();
    if (!molier1) {
      refuser(v.compte_rendu, e, refus_table("molier1"));
      return v;
    }
    for (const LigneMolier1& l : *molier1) {
      if (l.tarage >= a.valcpression) {
        h_sat = l.enthalpie;
        r = l.chaleur;
        break;
      }
    }
  }
  if (volume == 0) volume = 0.000001;
  a.densitegaz = static_cast<float>(RoundNumber(1.0 / volume / 1000.0, 3));
  if (!(r > 0)) {
    refuser(v.compte_rendu, e, refus_table("molier1"));
    return v;
  }
  double taux = RoundNumber((h - h_sat) / r * 100.0, 2);
  a.taux_vaporisation = static_cast<float>(taux);
  if (taux < 0) {
    v.compte_rendu = message_eausurchauffee(a, e);
    v.issue = Vaporisation::EauNormale;
    return v;
  }
  // Water that holds more heat than saturated steam at the discharge flashes entirely.
  if (taux > 100) a.taux_vaporisation = 100;
  v.issue = Vaporisation::Calculee;
  return v;
}

void repartition_debit_eau(ArticleCourant& a, double debit, int index) {
  double w = debit;
  if (index == 1) w = debit * 1000.0 * double(a.densitegaz);
  if (index == 2) w = debit * double(a.densitegaz);
  a.debit_eau_surchauffee = static_cast<float>(w);
  partager(a);
}

void definir_retour_eau_normale_interface(std::function<void()> action) {
  interface_eau_normale() = std::move(action);
}

void retour_eau_normale(ArticleCourant& a, EtatProgramme& e) {
  e.indicateur_modif = 1;
  a.eau_surchauffee.clear();
  a.nomgaz = QStringLiteral("EAU");
  a.densitegaz = 1;
  a.unitedebit = unites_debit_liquide().first();
  a.indicateur_unitdebit = 0;
  if (interface_eau_normale()) interface_eau_normale()();
}

CompteRendu message_eausurchauffee(ArticleCourant& a, EtatProgramme& e) {
  CompteRendu r;
  refuser(r, e, MessageRefus::codes(kTitreEau, 423));
  retour_eau_normale(a, e);
  return r;
}

CompteRendu calcul_eau_surchauffee(ArticleCourant& a, EtatProgramme& e) {
  if (a.choixcalcul != QLatin1String("debit")) return calcul_section_liquide(a, e);
  // The split is taken again at the present temperature and at the back pressure the valve
  // discharges against, so that a change of either after the flow was typed cannot leave a
  // stale split.
  a.eau_contrepression = a.valcpression > 0 ? 1 : 0;
  Issue<Vaporisation> vaporisation = vaporisation_eau(a, e);
  CompteRendu r = vaporisation.compte_rendu;
  switch (vaporisation.issue) {
    case Vaporisation::Echec:
    case Vaporisation::EauNormale:
      a.section_calculee = 0.0;
      a.section_calculee_sq = 0;
      return r;
    case Vaporisation::Calculee:
      break;
  }
  if (!(a.debit_eau_surchauffee > 0)) {
    refuser(r, e, MessageRefus::codes(201, 200, 14));
    return r;
  }
  partager(a);

  const float total_eau = a.debit_eau_surchauffee;
  // The liquid coefficient the item keeps: the one the water part was sized with (for ISO
  // 4126-1 the liquid Kdr, which the liquid formula copies into `kd`).
  float kd_liquide = a.kd;
  float kd_utilise_liquide = a.kd_utilise;
  const double kc = a.valdiscrupt == 0 ? 1.0 : double(a.valdiscrupt);
  // Whatever happens, the item is a liquid again afterwards.
  const auto redevenir_liquide = [&] {
    a.naturefluide = QStringLiteral("Liquide");
    a.fluide = QStringLiteral("Liquide");
    a.nomgaz = nom_francais;
    a.kd = kd_liquide;
    a.kd_utilise = kd_utilise_liquide;
    a.valdebit = total_eau;
    a.debit = texte(total_eau);
    a.indicateur_unitdebit = 1;
  };
  const auto abandon = [&] {
    redevenir_liquide();
    a.section_calculee = 0.0;
    a.section_calculee_sq = 0;
    a.s9 = 0;
    a.s9_sq = 0;
    return r;
  };

  // Water part (the two parts are mass flows).
  a.indicateur_unitdebit = 1;
  double aire_eau = 0;
  if (a.debit_eau_flash > 0) {
    a.valdebit = a.debit_eau_flash;
    r += calcul_section_liquide(a, e);
    if (!r.ok) return abandon();
    aire_eau = a.section_calculee;
    kd_liquide = a.kd;
    kd_utilise_liquide = a.kd_utilise;
  }
  a.section_liquide_flash = static_cast<float>(aire_eau);

  // Steam part.
  a.remarques = chaine(432);
  a.debit = texte(a.debit_vapeur_flash);
  a.valdebit = a.debit_vapeur_flash;
  a.naturefluide = QStringLiteral("Vapeur");
  a.fluide = QStringLiteral("Vapeur");
  a.kd_eau_surchauffee = kd_liquide;
  a.kd = kd_vapeur_du_code(a.api_520);
  Monnaie aire_vapeur = 0.0;
  if (a.debit_vapeur_flash > 0) {
    r += calcul_section_vapeur(a, e);
    if (!r.ok) return abandon();
    // The rupture disc sits in front of the whole valve: it reduces the steam part's capacity
    // as much as the water part's.
    aire_vapeur = double(a.section_calculee) / kc;
  }
  a.kd_vapeur_flash = a.kd;
  a.section_vapeur_flash = double(aire_vapeur);

  const Monnaie total = double(aire_vapeur) + aire_eau;
  a.section_calculee = total;
  a.s9 = static_cast<float>(double(total));
  a.section_calculee_sq = static_cast<float>(RoundNumber(double(total) / 6.45161, 4));
  a.s9_sq = a.section_calculee_sq;
  redevenir_liquide();
  return r;
}

CapaciteEau debitmaxeausurchauffe(ArticleCourant& a, EtatProgramme& e) {
  CapaciteEau c{CapaciteEauSurchauffee::Echec, {}};
  CompteRendu& r = c.compte_rendu;
  const auto mode_impose = [&] { a.choixcalcul = QStringLiteral("Orifice impose"); };
  // The imposed orifice chosen by the selection stays as it is.
  const float s9 = a.s9;
  const float s9_sq = a.s9_sq;
  const auto garder_orifice = [&] {
    a.s9 = s9;
    a.s9_sq = s9_sq;
  };

  a.eau_contrepression = a.valcpression > 0 ? 1 : 0;
  a.debit_eau_surchauffee = 1000;
  a.debitmaxi = 0;
  a.taux_vaporisation = 0;
  a.debit_vapeur_flash = 0;
  a.debit_eau_flash = 0;
  a.section_liquide_flash = 0;
  a.section_calculee_sq = 0;
  a.valdebit = 0;
  a.debit = QStringLiteral("0");
  e.indicateur_modif = 0;

  const Issue<Vaporisation> vaporisation = vaporisation_eau(a, e);
  r += vaporisation.compte_rendu;
  switch (vaporisation.issue) {
    case Vaporisation::Echec:
      mode_impose();
      return c;
    case Vaporisation::EauNormale: {
      // Plain water keeps the imposed orifice and gets the plain-water capacity.
      mode_impose();
      a.valdebit = 0;
      a.debit.clear();
      const CapaciteLiquide eau = calcul_debit_maxi_liquide(a, e);
      r += eau.compte_rendu;
      if (eau.calculee) c.issue = CapaciteEauSurchauffee::EauNormale;
      return c;
    }
    case Vaporisation::Calculee:
      break;
  }
  if (!(a.sectionbuse > 0)) {
    mode_impose();
    refuser(r, e,
            controle::message(kTitreEau,
                              texte_local(QStringLiteral("La section de l'orifice imposé est "
                                                         "nulle."),
                                          QStringLiteral("The area of the imposed orifice is "
                                                         "zero."))));
    return c;
  }
  r += calcul_eau_surchauffee(a, e);
  garder_orifice();
  if (!r.ok || !(double(a.section_calculee) > 0)) {
    mode_impose();
    a.section_calculee = 0.0;
    a.section_calculee_sq = 0;
    a.valdebit = 0;
    a.debit.clear();
    return c;
  }
  const double total = a.section_calculee;
  a.taux_vaporisation = static_cast<float>(100.0 * a.section_vapeur_flash.toDouble() / total);
  // The orifice shared between the parts in proportion to their areas carries each part in
  // proportion to its flow: together the nominal flow scaled by orifice area / total area.
  const double nominal = double(a.debit_vapeur_flash) + double(a.debit_eau_flash);
  a.debitmaxi = static_cast<float>(RoundNumber(nominal * double(a.sectionbuse) / total, 2));

  a.naturefluide = QStringLiteral("Liquide");
  a.fluide = QStringLiteral("Liquide");
  a.nomgaz = nom_francais;
  a.kd = a.kd_eau_surchauffee;
  a.section_calculee = 0.0;
  a.section_calculee_sq = 0;
  mode_impose();
  a.valdebit = 0;
  a.debit.clear();
  e.indicateur_modif = 1;
  c.issue = CapaciteEauSurchauffee::Calculee;
  return c;
}

}  // namespace orifex
