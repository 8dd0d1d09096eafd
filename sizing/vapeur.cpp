#include "sizing/vapeur.h"

#include <algorithm>
#include <cmath>

#include "common/monnaie.h"
#include "common/nombres.h"
#include "common/tables_reference.h"
#include "common/langue.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/controles.h"
#include "sizing/gaz.h"
#include "sizing/unites.h"
#include "sizing/vapeur_tables.h"

namespace orifex {

namespace {

using controle::code_iso;
using controle::message;
using controle::refuser;

QString titre_tables() {
  return texte_local(QStringLiteral("Tables de la vapeur"), QStringLiteral("Steam tables"));
}

// A refusal about the steam tables.
MessageRefus refus_tables(const QString& texte) {
  return MessageRefus::textes(titre_tables(), texte);
}

QString nombre(double v) { return QString::number(v, 'g', 6); }

bool est_iso(const QString& code) { return code == QLatin1String("4"); }
bool construction_autre(const ArticleCourant& a) { return a.api_526 == QLatin1String("autre"); }

// ISO 4126-1 relieves with 10 % overpressure, but at least 0.1 bar: below 1 bar g the
// overpressure is 0.1 bar, whatever a former set pressure left in the item.
void surpression_iso(ArticleCourant& a) {
  if (code_iso(a) && a.valtarage < 1.0f) a.valsurpression = 0.1f;
}

// With an imposed orifice the entry window hides its flow box: there is no flow, and no area
// to size.
bool debit_donne(const ArticleCourant& a) {
  return a.choixcalcul != QLatin1String("Orifice impose");
}

bool controles_entree(ArticleCourant& a, EtatProgramme& e, CompteRendu& r) {
  if (debit_donne(a) && !(std::isfinite(a.valdebit) && a.valdebit > 0)) {
    refuser(r, e, MessageRefus::codes(201, 200, 14));
    return false;
  }
  if (!(a.valtarage >= 0.1f)) {
    refuser(r, e, MessageRefus::codes(607, 606));
    return false;
  }
  r += controle_tarage_vapeur(a, e);
  if (!r.ok) return false;
  if (a.valcpression > a.valtarage) {
    refuser(r, e, MessageRefus::codes(603, 602));
    return false;
  }
  return true;
}

bool controle_kd(const ArticleCourant& a, EtatProgramme& e, CompteRendu& r) {
  if (std::isfinite(a.kd_utilise) && a.kd_utilise > 0) return true;
  const QString titre = texte_local(QStringLiteral("Coefficient de débit"),
                                    QStringLiteral("Discharge coefficient"));
  if (construction_autre(a)) {
    refuser(r, e,
            MessageRefus::textes(
                titre, texte_local(QStringLiteral("Le coefficient de débit du fabricant n'a pas "
                                                  "été saisi : la section ne peut pas être "
                                                  "calculée."),
                                   QStringLiteral("The manufacturer's discharge coefficient has "
                                                  "not been entered: the area cannot be "
                                                  "calculated."))));
  } else {
    refuser(r, e,
            MessageRefus::textes(
                titre,
                texte_local(QStringLiteral("La table des coefficients ne donne pas de coefficient "
                                           "de débit pour la vapeur avec ce code : la section ne "
                                           "peut pas être calculée. Complétez la table des "
                                           "coefficients."),
                            QStringLiteral("The coefficient table gives no discharge coefficient "
                                           "for steam with this code: the area cannot be "
                                           "calculated. Complete the coefficient table."))));
  }
  return false;
}

QString texte_defaut(DefautVapeur d, const DonneesVapeur& v) {
  struct Facteur {
    const char* fr;
    const char* en;
    double valeur;
  };
  // In the order of DefautVapeur, from Kd.
  const Facteur facteurs[] = {
      {"Le coefficient de débit Kd", "The discharge coefficient Kd", v.kd},
      {"La pression de décharge P1", "The relieving pressure P1", v.p1},
      {"Le facteur de contre-pression Kb", "The back-pressure factor Kb", v.kb},
      {"Le facteur de surchauffe Ksh", "The superheat factor Ksh", v.ksh},
      {"Le facteur de Napier Kn", "The Napier factor Kn", v.kn},
      {"Le coefficient C de l'ISO 4126-1", "The ISO 4126-1 coefficient C", v.c},
      {"Le volume massique de la vapeur", "The specific volume of the steam", v.v},
      {"Le débit", "The flow rate", v.debit},
  };
  const Facteur& f = facteurs[static_cast<int>(d) - 1];
  return texte_local(
      QStringLiteral("%1 vaut %2 : ce n'est pas un nombre fini positif. Le calcul ne peut pas "
                     "être fait.").arg(QString::fromUtf8(f.fr), nombre(f.valeur)),
      QStringLiteral("%1 is %2: not a finite positive number. The calculation cannot be made.")
          .arg(QLatin1String(f.en), nombre(f.valeur)));
}

MessageRefus refus_calcul(const QString& texte) {
  return MessageRefus::textes(
      texte_local(QStringLiteral("Calcul de la section"), QStringLiteral("Area calculation")),
      texte);
}

// Every factor the formula, and later the capacity of the orifice, reads is a finite positive
// number, or the sizing is refused: a factor of 0 or of infinity would give an area of 0 or
// of infinity, which no check further on would take for a fault.
bool controle_facteurs(ArticleCourant& a, EtatProgramme& e, CompteRendu& r) {
  DonneesVapeur d = donnees_vapeur(a);
  if (!debit_donne(a)) d.debit = 0;
  const DefautVapeur defaut = defaut_donnees(d);
  if (defaut == DefautVapeur::Aucun) return true;
  refuser(r, e, refus_calcul(texte_defaut(defaut, d)));
  return false;
}

// The area in cm², held with four decimals, then to 2 decimals above 0.99 cm² and to 3 at or
// below it; the square inches from the rounded area. With an imposed orifice there is no area:
// only the factors are checked.
bool ecrire_aire(ArticleCourant& a, EtatProgramme& e, CompteRendu& r) {
  if (!controle_facteurs(a, e, r)) return false;
  if (!debit_donne(a)) return true;
  const double aire = section_vapeur(donnees_vapeur(a));
  if (!(aire > 0) || !std::isfinite(aire)) {
    refuser(r, e,
            refus_calcul(texte_local(
                QStringLiteral("Ces valeurs ne donnent pas de section finie. Le calcul ne peut "
                               "pas être fait."),
                QStringLiteral("These values give no finite area. The calculation cannot be "
                               "made."))));
    return false;
  }
  double x = section_tenue(aire);
  x = x > 0.99 ? RoundNumber(x, 2) : arrondi_significatif(x, 3);
  a.section_calculee = section_tenue(x);
  a.s9 = static_cast<float>(x);
  a.section_calculee_sq = static_cast<float>(arrondi_significatif(x / 6.45161, 3));
  a.s9_sq = a.section_calculee_sq;
  return true;
}

// The subcritical correction below 1 bar g (the gas sizing's, shared with steam), with what
// steam needs of it: the exponent of steam (1.3, as the steam window sets it) when the item
// holds none, and the coefficient C of that exponent when none was computed, so that neither
// can turn into a factor of 0. ISO 4126-1 takes its exponent from its table (k1).
bool correction_souscritique_vapeur(ArticleCourant& a, EtatProgramme& e, CompteRendu& r) {
  if (code_iso(a)) {
    a.cp_cv = a.k1;
  } else if (!(a.cp_cv > 1.0f && a.cp_cv <= 3.0f)) {
    a.cp_cv = 1.3f;
  }
  if (!(a.c1 > 0)) a.c1 = static_cast<float>(coefficient_c(1.3).c1);
  r += correction_souscritique(a);
  if (!r.ok) {
    e.indicateur_modif = 1;
    return false;
  }
  if (!(a.correction_cpression > 0) || !std::isfinite(a.correction_cpression)) {
    refuser(r, e, controle::message_contrepression());
    return false;
  }
  return true;
}

Saturation hors_table_saturee(ArticleCourant& a, EtatProgramme& e) {
  passage_vapeur_surchauffee(a, e);
  Saturation s{ResultatSaturation::HorsTable, {}};
  s.compte_rendu.signaler(MessageRefus::codes(635, 779, 14));
  return s;
}

Saturation echec_saturation(EtatProgramme& e, const MessageRefus& m) {
  Saturation s{ResultatSaturation::Echec, {}};
  refuser(s.compte_rendu, e, m);
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------

DefautVapeur defaut_donnees(const DonneesVapeur& d) {
  auto positif = [](double v) { return std::isfinite(v) && v > 0; };
  if (!positif(d.kd)) return DefautVapeur::Kd;
  if (!positif(d.p1)) return DefautVapeur::P1;
  if (!positif(d.kb)) return DefautVapeur::Kb;
  if (!positif(d.kn)) return DefautVapeur::Kn;
  if (est_iso(d.code)) {
    if (!positif(d.c)) return DefautVapeur::C;
    if (!positif(d.v)) return DefautVapeur::Volume;
  } else if (!positif(d.ksh)) {
    return DefautVapeur::Ksh;
  }
  if (!std::isfinite(d.debit) || d.debit < 0) return DefautVapeur::Debit;
  return DefautVapeur::Aucun;
}

double section_vapeur(const DonneesVapeur& d) {
  if (defaut_donnees(d) != DefautVapeur::Aucun) return 0.0;
  const double a =
      est_iso(d.code)
          ? d.debit / (0.2883 * d.kd * d.c * d.kn * d.kb * std::sqrt(d.p1 / d.v)) / 100.0
          : d.debit / (0.525 * d.p1 * d.kd * d.ksh * d.kn * d.kb) / 100.0;
  return std::isfinite(a) ? a : 0.0;
}

double debit_vapeur(const DonneesVapeur& d, double s) {
  DonneesVapeur v = d;
  v.debit = 0;
  if (defaut_donnees(v) != DefautVapeur::Aucun || !(s > 0) || !std::isfinite(s)) return 0.0;
  const double w = est_iso(d.code)
                       ? s * 100.0 * 0.2883 * d.kd * d.c * d.kn * d.kb * std::sqrt(d.p1 / d.v)
                       : s * 100.0 * 0.525 * d.p1 * d.kd * d.ksh * d.kn * d.kb;
  return std::isfinite(w) ? w : 0.0;
}

DonneesVapeur donnees_vapeur(const ArticleCourant& a) {
  DonneesVapeur d;
  d.code = a.api_520;
  d.kd = a.kd_utilise;
  d.p1 = a.plouvert;
  d.kb = a.correction_cpression;
  d.ksh = a.k1;
  d.kn = a.k6;
  d.c = a.ciso;
  d.v = a.viso;
  d.debit = a.valdebit;
  return d;
}

// ---------------------------------------------------------------------------------------

float pression_ouverture_vapeur(float valtarage, float valsurpression) {
  return static_cast<float>(RoundNumber(
      double(valtarage) + double(valtarage) * double(valsurpression) / 100.0 + 1.0, 3));
}

std::optional<float> facteur_napier(float valtarage, float valsurpression) {
  if (valtarage < 100.0f) return 1.0f;
  const double p = double(valtarage) / 0.0689476 * (1.0 + double(valsurpression) / 100.0) + 14.504;
  const double denominateur = 0.2292 * p - 1061.0;
  if (!(denominateur < 0)) return std::nullopt;
  double kn = RoundNumber((0.1906 * p - 1000.0) / denominateur, 3);
  if (kn < 1.0) kn = 1.0;
  return static_cast<float>(kn);
}

CompteRendu controle_tarage_vapeur(const ArticleCourant& a, EtatProgramme& e) {
  CompteRendu r;
  if (code_iso(a)) {
    if (a.valtarage > tarage_maxi_vapeur_iso) refuser(r, e, MessageRefus::codes(635, 169, 14));
  } else if (a.valtarage > tarage_maxi_vapeur_api) {
    refuser(r, e, MessageRefus::codes(635, 170, 14));
  }
  return r;
}

CompteRendu coefficient_surchauffe(ArticleCourant& a, EtatProgramme& e) {
  CompteRendu r;
  if (a.naturefluide == vapeur_saturee) {
    a.k1 = 1;
    return r;
  }
  QString erreur;
  const auto table = tables_vapeur().surchauffe(&erreur);
  if (!table) {
    refuser(r, e, refus_tables(erreur));
    return r;
  }
  if (!TableSurchauffe::colonne(a.valtemp)) {
    refuser(r, e,
            refus_tables(texte_local(
                QStringLiteral("La température de décharge (%1 °C) dépasse la table de "
                               "surchauffe de la vapeur (640 °C au plus). Le calcul ne "
                               "peut pas être fait.").arg(nombre(a.valtemp)),
                QStringLiteral("The relieving temperature (%1 °C) is beyond the steam "
                               "superheat table (640 °C at most). The calculation cannot "
                               "be made.").arg(nombre(a.valtemp)))));
    return r;
  }
  const std::optional<double> f = table->facteur(a.valtarage, a.valtemp);
  if (!f) {
    refuser(r, e,
            refus_tables(texte_local(
                QStringLiteral("La table de surchauffe de la vapeur ne couvre pas une "
                               "pression de tarage de %1 bar eff. à %2 °C. Le calcul ne "
                               "peut pas être fait.")
                    .arg(nombre(a.valtarage), nombre(a.valtemp)),
                QStringLiteral("The steam superheat table does not cover a set pressure "
                               "of %1 bar g at %2 °C. The calculation cannot be made.")
                    .arg(nombre(a.valtarage), nombre(a.valtemp)))));
    return r;
  }
  // A superheated steam never flows more than saturated steam: a factor outside 0 ... 1 is a
  // fault of the table, not a correction.
  if (!(*f > 0) || *f > 1.0 || !std::isfinite(*f)) {
    const QString ligne = QString::number(table->numero_ligne(a.valtarage, a.valtemp).value_or(0));
    refuser(r, e,
            refus_tables(texte_local(
                QStringLiteral("La table de surchauffe de la vapeur donne un facteur "
                               "inutilisable (%1) pour %2 bar eff. à %3 °C (datacs.val, ligne "
                               "%4).")
                    .arg(nombre(*f), nombre(a.valtarage), nombre(a.valtemp), ligne),
                QStringLiteral("The steam superheat table gives an unusable factor (%1) "
                               "for %2 bar g at %3 °C (datacs.val, line %4).")
                    .arg(nombre(*f), nombre(a.valtarage), nombre(a.valtemp), ligne))));
    return r;
  }
  a.k1 = static_cast<float>(std::trunc(*f * 1000.0) / 1000.0);
  return r;
}

CompteRendu coefficient_surchauffe_iso(ArticleCourant& a, EtatProgramme& e) {
  CompteRendu r;
  const bool saturee = a.naturefluide == vapeur_saturee;
  if (saturee) a.k1 = 1;
  surpression_iso(a);
  a.plouvert = pression_ouverture_vapeur(a.valtarage, a.valsurpression);
  const double p1 = a.plouvert;

  QString erreur;
  const auto table = tables_vapeur().iso(&erreur);
  if (!table) {
    refuser(r, e, refus_tables(erreur));
    return r;
  }
  // Above the critical pressure water has no saturation, and below its pseudo-critical
  // temperature it is too dense for the nozzle formula, which treats steam as a perfect gas:
  // the flux it gives there is far above what the valve passes, so the area is refused rather
  // than understated.
  if (p1 >= pression_critique_eau) {
    if (saturee) {
      refuser(r, e,
              refus_tables(texte_local(
                  QStringLiteral("Au-delà de la pression critique de l'eau (220,64 bar abs), la "
                                 "vapeur saturée n'existe pas (pression de décharge %1 bar abs) : "
                                 "indiquez la température de décharge en vapeur surchauffée.")
                      .arg(nombre(p1)),
                  QStringLiteral("Above the critical pressure of water (220.64 bar a) there is "
                                 "no saturated steam (relieving pressure %1 bar a): give the "
                                 "relieving temperature as superheated steam.")
                      .arg(nombre(p1)))));
      return r;
    }
    const auto enc = table->encadrement(p1);
    if (enc) {
      const double limite = std::max(table->lignes()[enc->basse].temp_saturation,
                                     table->lignes()[enc->haute].temp_saturation);
      if (double(a.valtemp) <= limite) {
        refuser(r, e,
                refus_tables(texte_local(
                    QStringLiteral("À %1 bar abs, au-dessus de la pression critique de l'eau, "
                                   "l'eau à %2 °C ou moins (température pseudo-critique %3 °C) "
                                   "est trop dense pour la formule de tuyère de l'ISO 4126-1. "
                                   "Le calcul ne peut pas être fait.")
                        .arg(nombre(p1), nombre(a.valtemp), nombre(limite)),
                    QStringLiteral("At %1 bar a, above the critical pressure of water, water at "
                                   "%2 °C or less (pseudo-critical temperature %3 °C) is too "
                                   "dense for the ISO 4126-1 nozzle formula. The calculation "
                                   "cannot be made.")
                        .arg(nombre(p1), nombre(a.valtemp), nombre(limite)))));
        return r;
      }
    }
  }
  int j = 1;
  if (!saturee) {
    const std::optional<int> b = TableVapeurIso::bloc(a.valtemp);
    // The interpolation needs the block below: the first block (90 °C) has none.
    if (!b || *b < 2) {
      refuser(r, e,
              refus_tables(texte_local(
                  QStringLiteral("La température de décharge (%1 °C) est en dehors de la "
                                 "table de la vapeur ISO 4126-1 (au-dessus de 90 °C et "
                                 "jusqu'à 680 °C). Le calcul ne peut pas être fait.")
                      .arg(nombre(a.valtemp)),
                  QStringLiteral("The relieving temperature (%1 °C) is outside the ISO "
                                 "4126-1 steam table (above 90 °C and up to 680 °C). The "
                                 "calculation cannot be made.")
                      .arg(nombre(a.valtemp)))));
      return r;
    }
    j = *b;
  }
  const std::optional<ProprietesVapeur> haut = table->proprietes(p1, j);
  if (!haut) {
    const auto& l = table->lignes();
    refuser(r, e,
            refus_tables(texte_local(
                QStringLiteral("La pression de décharge (%1 bar abs) est en dehors de la "
                               "table de la vapeur ISO 4126-1 (%2 à %3 bar abs). Le "
                               "calcul ne peut pas être fait.")
                    .arg(nombre(p1), nombre(l.first().pression), nombre(l.last().pression)),
                QStringLiteral("The relieving pressure (%1 bar a) is outside the ISO "
                               "4126-1 steam table (%2 to %3 bar a). The calculation "
                               "cannot be made.")
                    .arg(nombre(p1), nombre(l.first().pression), nombre(l.last().pression)))));
    return r;
  }
  ProprietesVapeur x = *haut;
  if (!saturee) {
    const ProprietesVapeur bas = *table->proprietes(p1, j - 1);  // same rows as `haut`
    const double t_bas = TableVapeurIso::temperature_bloc(j) - 10.0;
    const double ecart = double(a.valtemp) - t_bas;
    const auto entre = [ecart](double xb, double xh) {
      return RoundNumber(xb + (xh - xb) / 10.0 * ecart, 4);
    };
    x = ProprietesVapeur{entre(bas.volume, haut->volume), entre(bas.exposant, haut->exposant),
                         entre(bas.c, haut->c)};
  }
  const auto finie = [](double v) { return std::isfinite(v); };
  if (!(x.volume > 0) || !(x.exposant > 1) || !(x.c > 0) || !finie(x.volume) ||
      !finie(x.exposant) || !finie(x.c)) {
    // The lines the values were read from (the two rows that bracket P1).
    const auto enc = table->encadrement(p1);
    QString lignes;
    if (enc) {
      const int bas = table->lignes()[enc->basse].numero;
      const int haut = table->lignes()[enc->haute].numero;
      lignes = bas == haut ? QString::number(haut) : QStringLiteral("%1-%2").arg(bas).arg(haut);
    }
    refuser(r, e,
            refus_tables(texte_local(
                QStringLiteral("La table de la vapeur ISO 4126-1 ne donne pas de valeurs "
                               "utilisables à %1 bar abs (volume %2, exposant %3, C %4 ; "
                               "datacs_iso.val, ligne %5).")
                    .arg(nombre(p1), nombre(x.volume), nombre(x.exposant), nombre(x.c), lignes),
                QStringLiteral("The ISO 4126-1 steam table gives no usable values at %1 "
                               "bar a (volume %2, exponent %3, C %4; datacs_iso.val, line "
                               "%5).")
                    .arg(nombre(p1), nombre(x.volume), nombre(x.exposant), nombre(x.c), lignes))));
    return r;
  }
  a.viso = static_cast<float>(x.volume);
  a.k1 = static_cast<float>(x.exposant);
  a.ciso = static_cast<float>(x.c);
  return r;
}

CompteRendu calcul_section_vapeur(ArticleCourant& a, EtatProgramme& e) {
  CompteRendu r;
  a.section_calculee = 0.0;
  a.section_calculee_sq = 0;
  if (!controles_entree(a, e, r)) return r;
  if (code_iso(a)) {
    r += coefficient_surchauffe_iso(a, e);
    if (r.ok) r += calcul_section_vapeur_iso(a, e);
    return r;
  }

  // Ksh belongs to superheated steam alone; every other steam takes 1, whatever an earlier
  // calculation (an ISO exponent, say) left in k1.
  if (a.naturefluide == vapeur_surchauffee) {
    r += coefficient_surchauffe(a, e);
    if (!r.ok) return r;
  } else {
    a.k1 = 1;
  }
  if (a.correction_cpression == 0) a.correction_cpression = 1;
  if (!construction_autre(a)) {
    a.kd_utilise = a.api_520 == QLatin1String("3") ? static_cast<float>(a.kd * 0.9) : a.kd;
  }
  if (!controle_kd(a, e, r)) return r;
  a.plouvert = pression_ouverture_vapeur(a.valtarage, a.valsurpression);
  if (a.valtarage < 1.0f && !correction_souscritique_vapeur(a, e, r)) return r;
  const std::optional<float> kn = facteur_napier(a.valtarage, a.valsurpression);
  if (!kn) {
    refuser(r, e,
            refus_tables(texte_local(
                QStringLiteral("La pression de décharge est en dehors du domaine de la "
                               "correction de Napier. Le calcul ne peut pas être fait."),
                QStringLiteral("The relieving pressure is outside the range of the "
                               "Napier correction. The calculation cannot be made."))));
    return r;
  }
  a.k6 = *kn;
  ecrire_aire(a, e, r);
  return r;
}

CompteRendu calcul_section_vapeur_iso(ArticleCourant& a, EtatProgramme& e) {
  CompteRendu r;
  a.section_calculee = 0.0;
  a.section_calculee_sq = 0;
  if (!controles_entree(a, e, r)) return r;
  if (a.correction_cpression == 0) a.correction_cpression = 1;
  if (a.k1 == 0) a.k1 = 1;
  if (!(a.viso > 0) || !(a.ciso > 0)) {
    refuser(r, e,
            refus_tables(texte_local(
                QStringLiteral("Les propriétés de la vapeur ISO 4126-1 n'ont pas été lues "
                               "dans leur table. Le calcul ne peut pas être fait."),
                QStringLiteral("The ISO 4126-1 steam properties have not been read from "
                               "their table. The calculation cannot be made."))));
    return r;
  }
  if (!construction_autre(a)) a.kd_utilise = a.kd;
  if (!controle_kd(a, e, r)) return r;
  surpression_iso(a);
  a.plouvert = pression_ouverture_vapeur(a.valtarage, a.valsurpression);
  if (a.valtarage < 1.0f && !correction_souscritique_vapeur(a, e, r)) return r;
  // The ISO formula works with the steam's own specific volume and coefficient C, which
  // already hold what the Napier factor corrects in the API 520 formula: no Kn here. k6 holds
  // 1, a neutral factor, and kn_sans_objet says that Kn does not apply.
  a.k6 = 1;
  if (double(a.plouvert) >= pression_limite_iso_vapeur) {
    const QString p1 = nombre(a.plouvert);
    r.signaler(MessageRefus::textes(
        titre_tables(),
        texte_local(QStringLiteral("La pression de décharge (%1 bar abs) est à moins de 5 % de "
                                   "la pression critique de l'eau (220,64 bar abs) ou au-delà : "
                                   "la formule de tuyère de l'ISO 4126-1, qui traite la vapeur "
                                   "comme un gaz parfait, y est à la limite de sa validité. "
                                   "Vérifiez la section avec le fabricant.")
                        .arg(p1),
                    QStringLiteral("The relieving pressure (%1 bar a) is within 5 % of the "
                                   "critical pressure of water (220.64 bar a) or above it: the "
                                   "ISO 4126-1 nozzle formula, which treats steam as a perfect "
                                   "gas, is at the edge of its validity there. Check the area "
                                   "with the manufacturer.")
                        .arg(p1)),
        14));
  }
  ecrire_aire(a, e, r);
  return r;
}

bool kn_sans_objet(const ArticleCourant& a) {
  return a.fluide == QLatin1String("Vapeur") && code_iso(a);
}

// ---------------------------------------------------------------------------------------
// Saturation temperature

void passage_vapeur_surchauffee(ArticleCourant& a, EtatProgramme& e) {
  a.naturefluide = vapeur_surchauffee;
  e.indicateur_modif = 1;
}

Saturation temperature_saturation(ArticleCourant& a, EtatProgramme& e) {
  if (a.valtarage == 0 || a.naturefluide != vapeur_saturee) return {};
  const double cle = RoundNumber(double(a.valtarage) * 1.0197 + 0.98, 0);
  if (cle < 1.1) return {};
  const auto lignes = tables_vapeur().vapsat();
  if (!lignes) {
    // A cell that is not a number, or a page that cannot be read, is named.
    const QString raison = raison_table_reference(QStringLiteral("vapsat"));
    return echec_saturation(
        e, message(635, !raison.isEmpty()
                            ? raison
                            : texte_local(QStringLiteral("La table vapsat des températures de "
                                                         "saturation ne peut pas être lue dans "
                                                         "la base de référence."),
                                          QStringLiteral("Table vapsat of the saturation "
                                                         "temperatures cannot be read from the "
                                                         "reference database."))));
  }
  for (const LigneVapsat& l : *lignes) {
    if (l.tarage >= cle) {
      const double t = std::trunc(l.index);
      a.valtemp = static_cast<float>(t);
      a.temp_saturation = static_cast<float>(t);
      a.temp = QString::number(t, 'f', 0);
      return {ResultatSaturation::Trouvee, {}};
    }
  }
  return hors_table_saturee(a, e);
}

Saturation temperature_saturation_iso(ArticleCourant& a, EtatProgramme& e) {
  if (a.valtarage == 0) return {};
  if (a.valtarage < 1.0f) {
    a.valsurpression = 0.1f;
    a.plouvert = static_cast<float>(RoundNumber(double(a.valtarage) + 0.1 + 1.0, 3));
  } else {
    a.valsurpression = 10;
    a.plouvert = static_cast<float>(RoundNumber(double(a.valtarage) * 1.1 + 1.0, 3));
  }
  if (a.naturefluide != vapeur_saturee) return {};

  QString erreur;
  const auto table = tables_vapeur().iso(&erreur);
  if (!table) return echec_saturation(e, refus_tables(erreur));
  const double b = double(a.valtarage) + 1.0;
  const auto encadrement = table->encadrement(b);
  if (!encadrement) {
    if (b > table->lignes().last().pression) return hors_table_saturee(a, e);
    return echec_saturation(
        e, refus_tables(texte_local(QStringLiteral("La table de la vapeur ISO 4126-1 n'a pas "
                                                   "de ligne pour %1 bar abs.").arg(nombre(b)),
                                    QStringLiteral("The ISO 4126-1 steam table has no line for "
                                                   "%1 bar a.").arg(nombre(b)))));
  }
  const LigneVapeurIso& haut = table->lignes()[encadrement->haute];
  const LigneVapeurIso& bas = table->lignes()[encadrement->basse];
  double ts = haut.temp_saturation;
  if (a.valtarage > 1.0f && encadrement->basse != encadrement->haute) {
    ts = haut.temp_saturation + (b - haut.pression) * (bas.temp_saturation - haut.temp_saturation) /
                                    (bas.pression - haut.pression);
  }
  const double affichee = RoundNumber(ts, 2);
  a.valtemp = static_cast<float>(affichee);
  a.temp_saturation = static_cast<float>(std::trunc(ts));
  a.temp = nombre(affichee);
  return {ResultatSaturation::Trouvee, {}};
}

Saturation temperature_saturation_code(ArticleCourant& a, EtatProgramme& e) {
  return code_iso(a) ? temperature_saturation_iso(a, e) : temperature_saturation(a, e);
}

// ---------------------------------------------------------------------------------------
// Units

const QStringList& unites_debit_vapeur() {
  static const QStringList unites{QStringLiteral("Kg/H"), QStringLiteral("Lbs/H"),
                                  QStringLiteral("Kg/S"), QStringLiteral("Tonnes/H")};
  return unites;
}

double debit_vapeur_kg_h(double x, int index) {
  switch (index) {
    case 1: return x * 0.4536;
    case 2: return x * 3600.0;
    case 3: return x * 1000.0;
    default: return x;
  }
}

QString unite_debit_vapeur(const QString& unitedebit) {
  const QStringList& u = unites_debit_vapeur();
  return u.contains(unitedebit) ? unitedebit : u.first();
}

double debit_vapeur_dans_unite(double kg_h, const QString& unitedebit) {
  return kg_h / debit_vapeur_kg_h(1.0, unites_debit_vapeur().indexOf(unite_debit_vapeur(unitedebit)));
}

double temperature_vapeur_celsius(double t, int index) {
  return index <= 0 ? RoundNumber(t, 3) : temperature_celsius(index, t);
}

}  // namespace orifex
