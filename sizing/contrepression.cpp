#include "sizing/contrepression.h"

#include <cmath>

#include "common/nombres.h"
#include "shell/article.h"
#include "shell/demarrage.h"
#include "shell/etat.h"
#include "common/messages.h"
#include "sizing/controles.h"
#include "sizing/gaz.h"
#include "sizing/vapeur.h"

namespace orifex {

namespace {

void message(int titre, int texte, int son) {
  afficher_bulle({chaine(titre), chaine(texte), son, true, false});
}

QString nombre(double v) { return QString::number(v, 'g', 7); }

// The part common to the three constant operations.
void constante_commune(VueContrepression* vue, bool liste_soufflet) {
  ArticleCourant& a = article_courant;
  etat_programme.code_retour.clear();
  a.plouvert = static_cast<float>(plouvert_constante(a.valtarage, a.valsurpression));
  if (vue && liste_soufflet) vue->activer_liste_soufflet(true);
  a.naturecpression = QStringLiteral("Constante");
  if (vue) vue->texte_soufflet(QString());
  a.soufflet = QStringLiteral(" ");
  if (vue) vue->legende_contrepression(chaine(759));
}

// Gas and steam constant operations: the ratio limit and the subcritical factor.
void constante_gaz_vapeur(VueContrepression* vue, bool vapeur) {
  ArticleCourant& a = article_courant;
  constante_commune(vue, !vapeur);
  const double ratio = rapport_constante(a.valcpression, a.plouvert);
  const double r = ratio / 100;
  if (ratio > 90) {
    if (vapeur) {
      message(672, 671, 13);
    } else {
      message(674, 675, 13);
    }
    etat_programme.code_retour = QStringLiteral("1");
    return;
  }
  const double k = a.cp_cv;
  if (r < rapport_critique(k)) {
    a.correction_cpression = 1;
    return;
  }
  const int titre = (!vapeur && a.api_520 == QLatin1String("4")) ? 540 : 674;
  message(titre, 673, 14);
  a.correction_cpression = static_cast<float>(kb_souscritique(k, r, a.c1));
}

// The table has no row for the percentage: the factor is unknown and the back pressure cannot
// be taken.
void table_incomplete(TableCorrection table, int p) {
  afficher_bulle(
      {chaine(639),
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
       13, true, false});
  etat_programme.code_retour = QStringLiteral("1");
}

// Reads the factor of `table` for p into correction_cpression; false after the message when the
// table has no row for p.
bool lire_facteur(std::optional<TableCorrection> table, int p) {
  ArticleCourant& a = article_courant;
  if (!table) {
    a.correction_cpression = 1;
    return true;
  }
  const auto f = facteur_correction(tables_reference().correction(*table), p);
  if (!f) {
    table_incomplete(*table, p);
    return false;
  }
  a.correction_cpression = static_cast<float>(*f);
  return true;
}

enum class Fluide { Gaz, Vapeur, Liquide };

// The three variable operations. Returns false when the operation ended early.
void variable(VueContrepression* vue, Fluide fluide) {
  ArticleCourant& a = article_courant;
  EtatProgramme& e = etat_programme;
  e.code_retour = fluide == Fluide::Liquide ? QStringLiteral("0") : QString();
  const auto pc = pourcentage_variable(a.valcpression, a.valtarage);
  if (!pc) {
    e.code_retour = QStringLiteral("1");
    return;
  }
  const int p = *pc;
  auto vapeur_fin = [&] {
    a.pression_service = static_cast<float>(RoundNumber(0.9 * lire_nombre(a.tarage), 2));
    a.valreglageressort = a.valtarage;
    if (vue) vue->afficher_reglage_ressort(nombre(a.valtarage));
    rendre_compte(calcul_section_vapeur(a, etat_programme));
  };

  if (p <= 10) {
    if (fluide == Fluide::Gaz && vue) vue->decharger_dialogue();
    message(639, 638, 14);
    if (vue) vue->legende_contrepression(chaine(760));
    a.correction_cpression = 1;
    if (fluide == Fluide::Liquide) e.code_retour = QStringLiteral("4");
    if (fluide == Fluide::Vapeur) vapeur_fin();
    return;
  }
  if (p > 50) {
    message(639, 640, 13);
    e.code_retour = QStringLiteral("1");
    return;
  }
  if (!(oui(a.soufflet) && a.naturecpression == QLatin1String("Constante"))) {
    if (fluide == Fluide::Vapeur) {
      message(28, 641, 14);
    } else if (fluide == Fluide::Liquide) {
      message(639, 641, 14);
    } else {
      message(639, 641, 13);
    }
    if (vue) vue->texte_soufflet(chaine(71));
    a.soufflet = QStringLiteral("Oui");
    if (vue) {
      vue->activer_liste_soufflet(false);
      vue->legende_contrepression(chaine(760));
    }
    e.code_retour = QStringLiteral("2");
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
  if (!lire_facteur(table, p)) return;
  if (fluide == Fluide::Vapeur) {
    vapeur_fin();
  } else if (vue) {
    vue->afficher_reglage_ressort(nombre(a.valtarage));
  }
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

void opt_cpressionconstgaz(VueContrepression* vue) { constante_gaz_vapeur(vue, false); }
void opt_vapcpressionconstgaz(VueContrepression* vue) { constante_gaz_vapeur(vue, true); }

void opt_liqcpressionconst(VueContrepression* vue) {
  constante_commune(vue, true);
  // A factor left from an earlier variable answer would still shrink the capacity: a constant
  // back pressure has no bellows factor.
  article_courant.correction_cpression = 1;
}

void opt_cpressionvargaz(VueContrepression* vue) { variable(vue, Fluide::Gaz); }
void opt_vapcpressionvargaz(VueContrepression* vue) { variable(vue, Fluide::Vapeur); }
void opt_liqcpressionvariable(VueContrepression* vue) { variable(vue, Fluide::Liquide); }

}  // namespace orifex
