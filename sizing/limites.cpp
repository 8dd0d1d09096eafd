#include "sizing/limites.h"

#include "common/nombres.h"
#include "common/plages_colonnes.h"
#include "common/tables_reference.h"
#include "affaire/article.h"
#include "common/langue.h"
#include "affaire/etat.h"
#include "common/messages.h"
#include "sizing/materiaux.h"

namespace orifex {

namespace {

// Series limits are texts of the record, written there by the series reader once their
// column's declaration accepted them; they are compared with the single-precision members as
// single-precision values, so that a set pressure typed equal to a limit passes. Read whole: a
// blank limit, which no series row gave, is 0; a text that is no number is no limit anything
// passes (nullopt: the check refuses), never the number it starts with.
std::optional<float> limite(const QString& texte) {
  if (texte.trimmed().isEmpty()) return 0.0f;
  const std::optional<double> n = nombre_entier(texte);
  if (!n) return std::nullopt;
  return static_cast<float>(*n);
}

// `valeur` above the maximum `maxi`, or below the minimum `mini`; a limit that is no number
// counts as passed over.
bool au_dessus(float valeur, const QString& maxi) {
  const std::optional<float> l = limite(maxi);
  return !l || valeur > *l;
}
bool au_dessous(float valeur, const QString& mini) {
  const std::optional<float> l = limite(mini);
  return !l || *l > valeur;
}

// The first row whose temperature reaches `temperature`; none when the table is beyond it.
const LignePressionTemperature* ligne_pour(const QList<LignePressionTemperature>& lignes,
                                          float temperature) {
  for (const LignePressionTemperature& l : lignes) {
    if (l.temperature >= temperature) return &l;
  }
  return nullptr;
}

MessageControle message(int titre, int texte, int son, bool modal = true) {
  return {titre, texte, son, modal, {}};
}


float temperature_comparaison(const ArticleCourant& a) {
  return a.valtempmeca > a.valtemp ? a.valtempmeca : a.valtemp;
}

bool serie_legere(const ArticleCourant& a) { return a.indice_classe == 8; }

// A minimum set-pressure table that cannot be read (a cell that is not a number, a damaged
// page, the table missing): the check fails with the reason named, instead of falling back on
// the series' minimum, which may be below the minimum the user set for the orifice.
std::optional<ResultatControle> tarage_mini_refuse(const TableTarageMini& table,
                                                   const QString& nom, int titre) {
  if (table) return std::nullopt;
  ResultatControle r;
  r.message = message_table_absente(titre, nom);
  r.desactive_continuer = r.desactive_changer = true;
  r.echec = true;
  return r;
}

std::optional<QString> tarage_mini_de(const TableTarageMini& table, const QString& buse) {
  if (!table) return std::nullopt;
  for (const LigneTarageMini& l : *table) {
    if (memes_cles(l.buse, buse)) return l.tarage_mini;
  }
  return std::nullopt;
}

}  // namespace

// A table that the reference database lacks is said plainly rather than as a limit exceeded;
// one refused for a cell that is not a number names that cell, one whose page cannot be read
// names the table and the file.
MessageControle message_table_absente(int titre, const QString& table) {
  MessageControle m{titre, 0, 13, true, {}};
  m.texte_libre = raison_table_reference(table);
  if (!m.texte_libre.isEmpty()) return m;
  m.texte_libre = texte_local(
      QStringLiteral("La table « %1 » est absente de la base de référence orifex.mdb.").arg(table),
      QStringLiteral("Table \"%1\" is missing from the reference database orifex.mdb.").arg(table));
  return m;
}

bool avec_soufflet(const QString& soufflet) {
  return soufflet == QLatin1String("Oui") || soufflet == QLatin1String("Yes");
}

ResultatControle controle_tarage_maxi(const ArticleCourant& a) {
  ResultatControle r;
  const bool din = norme_brides(a.selectnorme) == NormeBrides::Din;
  const bool trop = !din              ? au_dessus(a.valtarage, a.tarage_maxi_api)
                    : serie_legere(a) ? a.valtarage > 19.6f
                                      : au_dessus(a.valtarage, a.tarage_maxi_pn);
  if (trop) {
    r.echec = true;
    r.efface_classes = true;
    r.message = message(654, 653, 13);
    r.table = 2;
    r.desactive_continuer = r.desactive_changer = true;
  }
  return r;
}

ResultatControle controle_basse_temperature(const ArticleCourant& a) {
  ResultatControle r;
  if (!(a.valtemp < -60.0f)) {
    r.a_couru = false;
    return r;
  }
  if (au_dessus(a.valtarage, a.tarage_maxi_froid)) {
    r.echec = true;
    r.efface_classes = true;
    r.message = message(654, 653, 13);
    r.table = 2;
    r.desactive_continuer = r.desactive_changer = true;
  } else if (a.valtemp < -101.11f && au_dessus(a.valtarage, a.tarage_maxi_moins60)) {
    r.echec = true;
    r.efface_classes = true;
    r.message = message(654, 653, 13);
    r.desactive_continuer = true;
  }
  return r;
}

ResultatControle controle_pression_temperature(const ArticleCourant& a, const TablePression& table) {
  ResultatControle r;
  if (serie_legere(a)) {
    r.a_couru = false;
    return r;
  }
  r.indicateur_tenue_meca = 0;
  const float tc = temperature_comparaison(a);
  r.temp_comparaison = tc;
  const LignePressionTemperature* l = table ? ligne_pour(*table, tc) : nullptr;
  if (l) {
    if (a.valtarage > l->pression) {
      r.efface_classes = true;
      r.message = message(656, 655, 14);
      r.table = 1;
      r.desactive_continuer = r.desactive_changer = true;
      r.echec = true;
    }
    return r;
  }
  r.message = table ? message(656, 655, 13) : message_table_absente(656, a.table_pt_entree);
  r.table = 1;
  r.desactive_continuer = true;
  r.echec = true;
  r.efface_classes = true;
  return r;
}

ResultatControle controle_matiere_temperature(const ArticleCourant& a) {
  ResultatControle r;
  const float t = a.valtempmeca;
  const QString& m = a.matierecorps;
  const QString wcb = option_matiere(matiere::A216WCB);
  const QString wc6 = option_matiere(matiere::A217WC6);
  const QString lc3 = option_matiere(matiere::A352LC3);
  bool passe = false;
  if (m == matiere::A351CF8M) {
    passe = true;
  } else if (m == matiere::A352LC3) {
    if (t < -101.11f) {
      r.matieres_desactivees = {wcb, wc6, lc3};
    } else if (t < 343.3f) {
      passe = true;
    } else if (t > 343.3f) {
      r.matieres_desactivees = {lc3};
    }
  } else if (m == matiere::A216WCB) {
    if (t < -101.11f) {
      r.matieres_desactivees = {wcb, wc6, lc3};
    } else if (t < -29.4f) {
      r.matieres_desactivees = {wcb, wc6};
    } else if (t > 426.7f) {
      r.matieres_desactivees = {wcb, lc3};
    } else if (t > 343.3f) {
      passe = true;
      r.matieres_desactivees = {lc3};
    } else if (t > -29.0f) {
      passe = true;
    }
  } else if (m == matiere::A217WC6) {
    if (t > -29.0f) {
      passe = true;
    } else if (t < -29.0f) {
      r.matieres_desactivees = {wcb, lc3, wc6};
    }
  } else if (m == matiere::A494M35 || m == matiere::A351CN7M) {
    // These two bodies have the ranges their material options check at the relieving
    // temperature; without them every such body with a distinct design temperature failed.
    passe = dans_plage_matiere(m, t);
    if (!passe) r.matieres_desactivees = {option_matiere(m)};
  }
  if (!passe) {
    r.message = message(660, 659, 14);
    r.desactive_continuer = true;
    r.echec = true;
    r.efface_classes = true;
    r.cacher_cadres_classes = true;
  }
  return r;
}

ResultatControle controle_tenue_meca(const ArticleCourant& a, const TablePression& table) {
  ResultatControle r;
  if (serie_legere(a)) {
    r.a_couru = false;
    return r;
  }
  const LignePressionTemperature* l = table ? ligne_pour(*table, a.valtempmeca) : nullptr;
  if (l && !(a.valtarage > l->pression)) return r;
  if (l) r.indicateur_tenue_meca = 1;
  r.message = table ? message(658, 657, 13) : message_table_absente(658, a.table_pt_entree);
  r.desactive_continuer = true;
  r.echec = true;
  r.efface_classes = true;
  return r;
}

ResultatControle controle_tarage_mini_soufflet(const ArticleCourant& a,
                                               const TableTarageMini& table) {
  ResultatControle r;
  if (!avec_soufflet(a.soufflet)) {
    r.a_couru = false;
    return r;
  }
  if (a.cpression_equilibree_api == QLatin1String("0")) {
    // No bellows allowed on this series: said, Continue refused, but the selection goes on.
    r.message = message(28, 663, 13);
    r.desactive_continuer = true;
    return r;
  }
  if (auto refus = tarage_mini_refuse(table, QStringLiteral("minitaragesoufflet"), 665)) {
    return *refus;
  }
  const QString mini = tarage_mini_de(table, a.symbolbuse).value_or(a.tarage_mini);
  r.tarage_mini = mini;
  if (au_dessous(a.valtarage, mini)) {
    r.message = message(665, 664, 14);
    r.table = 4;
    r.desactive_continuer = r.desactive_changer = true;
    r.echec = true;
  }
  return r;
}

ResultatControle controle_contrepression(const ArticleCourant& a, const TablePression& table) {
  ResultatControle r;
  r.temp_comparaison = 0;
  r.choix_source_pt = 0;
  const bool din = norme_brides(a.selectnorme) == NormeBrides::Din;
  const bool hors_serie = din ? au_dessus(a.valcpression, a.cpression_constante_pn)
                              : avec_soufflet(a.soufflet) &&
                                    au_dessus(a.valcpression, a.cpression_equilibree_api);
  if (hors_serie) {
    r.echec = true;
    r.efface_classes = true;
    r.message = message(667, 666, 13, false);
    r.desactive_continuer = true;
    return r;
  }
  if (au_dessus(a.valcpression, a.cpression_constante_api)) {
    r.echec = true;
    r.message = message(667, 666, 13);
    r.desactive_continuer = true;
    return r;
  }
  const float tc = temperature_comparaison(a);
  r.temp_comparaison = tc;
  const LignePressionTemperature* l = table ? ligne_pour(*table, tc) : nullptr;
  if (l) {
    if (a.valcpression > l->pression) {
      r.efface_classes = true;
      r.message = message(670, 669, 13);
      r.desactive_continuer = true;
      r.choix_source_pt = 1;
      r.table_pt_sortie = table_contrepression(a.matierecorps, a.rating_sortie_choisi);
      r.table = 1;
      r.echec = true;
      r.cache_figure = true;
    }
    return r;
  }
  r.message = table ? message(656, 655, 13) : message_table_absente(656, a.table_pt_sortie);
  r.desactive_continuer = true;
  r.echec = true;
  r.efface_classes = true;
  return r;
}

ResultatControle controle_tarage_mini(const ArticleCourant& a, const TableTarageMini& table) {
  if (auto refus = tarage_mini_refuse(table, QStringLiteral("Minitarage"), 662)) return *refus;
  ResultatControle r;
  const QString mini = tarage_mini_de(table, a.symbolbuse).value_or(a.tarage_mini);
  r.tarage_mini = mini;
  if (au_dessous(a.valtarage, mini)) {
    r.message = message(662, 661, 14);
    r.table = 3;
    r.desactive_continuer = r.desactive_changer = true;
    r.echec = true;
  }
  return r;
}

bool appliquer(const ResultatControle& r, ArticleCourant& a, EtatProgramme& e, VueControles* vue,
               QList<MessageControle>& messages) {
  if (r.temp_comparaison) a.temp_comparaison = *r.temp_comparaison;
  if (r.indicateur_tenue_meca) e.indicateur_tenue_meca = *r.indicateur_tenue_meca;
  if (r.tarage_mini) a.tarage_mini = *r.tarage_mini;
  if (r.choix_source_pt) a.choix_source_pt = *r.choix_source_pt;
  if (r.table_pt_sortie) a.table_pt_sortie = *r.table_pt_sortie;
  if (r.table > 0) e.choix_table = static_cast<std::int16_t>(r.table);
  if (vue) {
    if (r.efface_classes) vue->efface_classes();
    if (r.cacher_cadres_classes) vue->cacher_cadres_classes();
    for (const QString& o : r.matieres_desactivees) vue->desactiver_matiere(o);
    if (r.desactive_continuer) vue->activer_continuer(false);
    if (r.desactive_changer) vue->activer_changer(false);
    if (r.table > 0) vue->offrir_table(r.table);
    if (r.cache_figure) vue->montrer_figure(false);
  }
  if (r.message) messages.append(*r.message);
  return r.echec;
}

bool appliquer(const ResultatControle& r, ArticleCourant& a, EtatProgramme& e, VueControles* vue) {
  QList<MessageControle> messages;
  const bool echec = appliquer(r, a, e, vue, messages);
  afficher_messages(messages);
  return echec;
}

void afficher_messages(const QList<MessageControle>& messages) {
  for (const MessageControle& m : messages) {
    afficher_bulle({chaine(m.titre), m.texte_libre.isEmpty() ? chaine(m.texte) : m.texte_libre,
                    m.son, m.modal, false});
  }
}

}  // namespace orifex
