#include "sizing/contrepression.h"

#include <cmath>

#include "common/nombres.h"
#include "common/langue.h"
#include "affaire/article.h"
#include "sizing/gaz.h"
#include "sizing/saisie_entree.h"
#include "sizing/vapeur.h"

namespace orifex {

QString legende_contrepression_atm() { return chaine(27) + QStringLiteral("    ATM"); }

QStringList legendes_contrepression() {
  return {chaine(27), legende_contrepression_atm(), chaine(759), chaine(760)};
}

namespace {

QString nombre(double v) { return QString::number(v, 'g', 7); }

ResultatContrepression refus(const MessageRefus& m) {
  ResultatContrepression r{IssueContrepression::Refusee, {}};
  r.compte_rendu.refuser(m);
  return r;
}

// The part common to the three constant operations.
void constante_commune(ArticleCourant& a, VueContrepression* vue, bool liste_soufflet) {
  a.plouvert = static_cast<float>(plouvert_constante(a.valtarage, a.valsurpression));
  if (vue && liste_soufflet) vue->activer_liste_soufflet(true);
  a.naturecpression = QStringLiteral("Constante");
  if (vue) vue->texte_soufflet(QString());
  a.soufflet = QStringLiteral(" ");
  if (vue) vue->legende_contrepression(chaine(759));
}

// Gas and steam constant operations: the ratio limit and the subcritical factor.
ResultatContrepression constante_gaz_vapeur(ArticleCourant& a, VueContrepression* vue,
                                            bool vapeur) {
  constante_commune(a, vue, !vapeur);
  const double ratio = rapport_constante(a.valcpression, a.plouvert);
  const double r = ratio / 100;
  if (ratio > 90) {
    return refus(vapeur ? MessageRefus::codes(672, 671) : MessageRefus::codes(674, 675));
  }
  ResultatContrepression resultat{IssueContrepression::Acceptee, {}};
  const double k = a.cp_cv;
  if (r < rapport_critique(k)) {
    a.correction_cpression = 1;
    return resultat;
  }
  const int titre = (!vapeur && a.api_520 == QLatin1String("4")) ? 540 : 674;
  resultat.compte_rendu.signaler(MessageRefus::codes(titre, 673, 14));
  a.correction_cpression = static_cast<float>(kb_souscritique(k, r, a.c1));
  return resultat;
}

// The table has no row for the percentage: the factor is unknown and the back pressure cannot
// be taken.
MessageRefus table_incomplete(TableCorrection table, int p) {
  return {639, 0, {},
          texte_local(QStringLiteral("La table %1 n'a pas de coefficient pour une contre-pression "
                                     "de %2 % de la pression de réglage. Complétez la table ou "
                                     "modifiez la contre-pression.")
                          .arg(nom_table(table))
                          .arg(p),
                      QStringLiteral("Table %1 has no factor for a back pressure of %2 % of the "
                                     "set pressure. Complete the table or change the back "
                                     "pressure.")
                          .arg(nom_table(table))
                          .arg(p)),
          13};
}

// Reads the factor of `table` for p into correction_cpression; false after the refusal when
// the table has no row for p.
bool lire_facteur(ArticleCourant& a, std::optional<TableCorrection> table, int p,
                  CompteRendu& r) {
  if (!table) {
    a.correction_cpression = 1;
    return true;
  }
  const auto lignes = tables_reference().correction(*table);
  // A table refused for a cell (an empty or junk factor) or for a damaged page says which,
  // rather than that it lacks the percentage.
  const QString raison = lignes ? QString() : raison_table_reference(nom_table(*table));
  if (!raison.isEmpty()) {
    r.refuser({639, 0, {}, raison, 13});
    return false;
  }
  const auto f = facteur_correction(lignes, p);
  if (!f) {
    r.refuser(table_incomplete(*table, p));
    return false;
  }
  a.correction_cpression = static_cast<float>(*f);
  return true;
}

enum class Fluide { Gaz, Vapeur, Liquide };

// The three variable operations.
ResultatContrepression variable(ArticleCourant& a, EtatProgramme& e, VueContrepression* vue,
                                Fluide fluide) {
  ResultatContrepression resultat{IssueContrepression::Acceptee, {}};
  CompteRendu& r = resultat.compte_rendu;
  const auto pc = pourcentage_variable(a.valcpression, a.valtarage);
  if (!pc) {
    // A variable back pressure is a share of the set pressure, which is not there yet.
    return refus(MessageRefus::codes(211, 210, 14));
  }
  const int p = *pc;
  // Steam ends with its area, at the set pressure as spring setting; a refused area refuses
  // the back pressure.
  auto vapeur_fin = [&] {
    a.pression_service = static_cast<float>(RoundNumber(0.9 * valeur_boite(a.tarage), 2));
    a.valreglageressort = a.valtarage;
    if (vue) vue->afficher_reglage_ressort(nombre(a.valtarage));
    r += calcul_section_vapeur(a, e);
    if (!r.ok) {
      resultat.issue = IssueContrepression::Refusee;
      return;
    }
    // An area sized here as at the end of the chain: it belongs to the inputs it was sized
    // from.
    noter_entrees_section(a);
  };

  if (p <= 10) {
    if (fluide == Fluide::Gaz && vue) vue->decharger_dialogue();
    r.signaler(MessageRefus::codes(639, 638, 14));
    if (vue) vue->legende_contrepression(chaine(760));
    a.correction_cpression = 1;
    if (fluide == Fluide::Liquide) resultat.issue = IssueContrepression::Negligeable;
    if (fluide == Fluide::Vapeur) vapeur_fin();
    return resultat;
  }
  if (p > 50) return refus(MessageRefus::codes(639, 640));
  if (!(oui(a.soufflet) && a.naturecpression == QLatin1String("Constante"))) {
    if (fluide == Fluide::Vapeur) {
      r.signaler(MessageRefus::codes(28, 641, 14));
    } else if (fluide == Fluide::Liquide) {
      r.signaler(MessageRefus::codes(639, 641, 14));
    } else {
      r.signaler(MessageRefus::codes(639, 641, 13));
    }
    if (vue) vue->texte_soufflet(chaine(71));
    a.soufflet = QStringLiteral("Oui");
    if (vue) {
      vue->activer_liste_soufflet(false);
      vue->legende_contrepression(chaine(760));
    }
    resultat.issue = IssueContrepression::SouffletImpose;
  }
  std::optional<TableCorrection> table;
  switch (fluide) {
    case Fluide::Gaz:
      table = table_variable_gaz(a.choixnorme, a.valsurpression);
      break;
    case Fluide::Vapeur:
      table = table_variable_vapeur(a.valsurpression);
      break;
    case Fluide::Liquide:
      table = TableCorrection::Liqcpresv;
      break;
  }
  if (!lire_facteur(a, table, p, r)) {
    resultat.issue = IssueContrepression::Refusee;
    return resultat;
  }
  if (fluide == Fluide::Vapeur) {
    vapeur_fin();
  } else if (vue) {
    vue->afficher_reglage_ressort(nombre(a.valtarage));
  }
  return resultat;
}

}  // namespace

// ---------------------------------------------------------------------------------------

double plouvert_constante(double valtarage, double valsurpression) {
  return RoundNumber(valtarage + valtarage * valsurpression / 100 + 1.013, 3);
}

double rapport_constante(double valcpression, double plouvert) {
  if (!(plouvert > 0)) return 100;
  return RoundNumber((valcpression + 1.013) / plouvert * 100, 2);
}

std::optional<int> pourcentage_variable(double valcpression, double valtarage) {
  if (!(valtarage > 0)) return std::nullopt;
  // Both pressures are held as Singles with 2 decimals: 5.1 bar g is 5.0999999…, and 5.1 / 10
  // must still be 51 %. Two such values never give a true ratio within 2.2e-5 % below a whole
  // per cent (0.01 / 441), while the Single rounding moves it by less than 1e-5 %.
  return static_cast<int>(std::floor(valcpression / valtarage * 100 + 1e-5));
}

std::optional<TableCorrection> table_variable_gaz(const QString& choixnorme,
                                                  double valsurpression) {
  const float v = static_cast<float>(valsurpression);
  if (choixnorme == QLatin1String("API 520")) {
    if (v == 16.0f) return TableCorrection::Gazcpresv16;
    if (v == 21.0f) return std::nullopt;
  }
  return TableCorrection::Gazcpresv10;
}

std::optional<TableCorrection> table_variable_vapeur(double valsurpression) {
  const float v = static_cast<float>(valsurpression);
  if (v == 16.0f) return TableCorrection::Gazcpresv16;
  if (v == 21.0f) return std::nullopt;
  return TableCorrection::Gazcpresv10;
}

std::optional<double> facteur_correction(const std::optional<QList<LigneCorrection>>& table,
                                         int p) {
  if (!table) return std::nullopt;
  for (const LigneCorrection& l : *table) {
    if (l.pourcentage >= p) return l.coefficient;
  }
  return std::nullopt;
}

ResultatContrepression opt_cpressionconstgaz(ArticleCourant& a, VueContrepression* vue) {
  return constante_gaz_vapeur(a, vue, false);
}
ResultatContrepression opt_vapcpressionconstgaz(ArticleCourant& a, VueContrepression* vue) {
  return constante_gaz_vapeur(a, vue, true);
}

ResultatContrepression opt_liqcpressionconst(ArticleCourant& a, VueContrepression* vue) {
  constante_commune(a, vue, true);
  // A factor left from an earlier variable answer would still shrink the capacity: a constant
  // back pressure has no bellows factor.
  a.correction_cpression = 1;
  return {IssueContrepression::Acceptee, {}};
}

ResultatContrepression opt_cpressionvargaz(ArticleCourant& a, EtatProgramme& e,
                                           VueContrepression* vue) {
  return variable(a, e, vue, Fluide::Gaz);
}
ResultatContrepression opt_vapcpressionvargaz(ArticleCourant& a, EtatProgramme& e,
                                              VueContrepression* vue) {
  return variable(a, e, vue, Fluide::Vapeur);
}
ResultatContrepression opt_liqcpressionvariable(ArticleCourant& a, EtatProgramme& e,
                                                VueContrepression* vue) {
  return variable(a, e, vue, Fluide::Liquide);
}

ResultatContrepression operation_contrepression(ArticleCourant& a, EtatProgramme& e,
                                                FluideSaisie fluide, bool variable,
                                                VueContrepression* vue) {
  switch (fluide) {
    case FluideSaisie::Gaz:
      return variable ? opt_cpressionvargaz(a, e, vue) : opt_cpressionconstgaz(a, vue);
    case FluideSaisie::Vapeur:
      return variable ? opt_vapcpressionvargaz(a, e, vue) : opt_vapcpressionconstgaz(a, vue);
    case FluideSaisie::Liquide:
      break;
  }
  return variable ? opt_liqcpressionvariable(a, e, vue) : opt_liqcpressionconst(a, vue);
}

ResultatContrepression repondre_contrepression(ArticleCourant& a, EtatProgramme& e,
                                               FluideSaisie fluide, bool variable,
                                               VueContrepression* vue) {
  a.naturecpression = variable ? QStringLiteral("variable") : QStringLiteral("constante");
  return operation_contrepression(a, e, fluide, variable, vue);
}

}  // namespace orifex
