#include "sizing/coefficients.h"

#include "affaire/article.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {

bool est(const QString& a, const char* b) { return a == QLatin1String(b); }

double ou_zero(const Cellule& c) { return c.value_or(0.0); }

ControleTable refus(const QString& fenetre, const MessageRefus& m) {
  ControleTable c;
  c.fenetre = fenetre;
  c.compte_rendu.refuser(m);
  return c;
}

}  // namespace

void montrer_refus_table(const ControleTable& c) {
  if (c.ok()) return;
  if (!c.fenetre.isEmpty() && ouverture_disponible(c.fenetre)) {
    ouvrir_fenetre(c.fenetre);
    return;
  }
  afficher_messages(c.compte_rendu);
}

TableCoefficients table_du_code(const QString& api_520) {
  if (est(api_520, "4")) return TableCoefficients::IsoCoeffecoul;
  if (est(api_520, "1")) return TableCoefficients::Api52093;
  return TableCoefficients::Api520avec;
}

namespace {

// A coefficient table none of whose values can be trusted, because one of its cells is not a
// number: said with the cell, rather than as a table to complete.
std::optional<ControleTable> refus_cellule(TableCoefficients table,
                                           const std::optional<LigneCoefficients>& ligne) {
  if (ligne) return std::nullopt;
  const QString cellule = refus_table_reference(nom_table(table));
  if (cellule.isEmpty()) return std::nullopt;
  return refus({}, {8, 0, {}, cellule, 13});
}

}  // namespace

ControleTable refus_table_coefficients(const QString& api_520) {
  const bool iso = est(api_520, "4");
  if (est(api_520, "1")) {
    // The uncertified table has no editor: the message says which table to put right.
    return refus({}, {8, 0, {},
                      texte_local(QStringLiteral("Le coefficient d'écoulement de la table "
                                                 "api52093 manque ou vaut 0 pour ce fluide. "
                                                 "Aucune section ne peut être calculée."),
                                  QStringLiteral("The discharge coefficient of table api52093 is "
                                                 "missing or 0 for this fluid. No area can be "
                                                 "computed.")),
                      13});
  }
  return refus(fenetres::Feuille_coefficient,
               MessageRefus::codes(iso ? 549 : 712, iso ? 550 : 817, 14));
}

DecisionKd evaluer_coefficient_kd(const QString& fluide, const QString& api_520,
                                  const std::optional<LigneCoefficients>& ligne) {
  DecisionKd d;
  const LigneCoefficients l = ligne.value_or(LigneCoefficients{});
  const double g = ou_zero(l.gaz);
  const double v = ou_zero(l.vapeur);
  const double q = ou_zero(l.liquide);
  const bool iso = est(api_520, "4");
  if (l.gaz) d.kd = static_cast<float>(*l.gaz);
  if (est(fluide, "Vapeur")) {
    if (l.vapeur) d.kd = static_cast<float>(*l.vapeur);
    d.echec = v == 0 || q == 0;
  } else if (est(fluide, "Liquide")) {
    if (l.liquide) d.kd = static_cast<float>(*l.liquide);
    d.kp_un = true;
    d.echec = iso ? q == 0 : (v == 0 || q == 0);
  } else {
    // Gas, or the wizard before a fluid is chosen.
    d.echec = iso ? (g == 0 || q == 0) : (g == 0 || v == 0 || q == 0);
  }
  return d;
}

ControleTable charge_coefficient_kd(ArticleCourant& a) {
  const TableCoefficients table =
      est(a.api_520, "4") ? TableCoefficients::IsoCoeffecoul : TableCoefficients::Api520avec;
  const auto ligne = tables_reference().coefficients(table);
  if (const auto r = refus_cellule(table, ligne)) return *r;
  const DecisionKd d = evaluer_coefficient_kd(a.fluide, a.api_520, ligne);
  if (d.kd) a.kd = *d.kd;
  if (d.kp_un) a.kp = 1;
  if (d.echec) return refus_table_coefficients(a.api_520);
  return {};
}

ControleTable controle_coefficient_iso(ArticleCourant& a) {
  const auto ligne = tables_reference().coefficients(TableCoefficients::IsoCoeffecoul);
  if (const auto r = refus_cellule(TableCoefficients::IsoCoeffecoul, ligne)) return *r;
  const LigneCoefficients l = ligne.value_or(LigneCoefficients{});
  double g = ou_zero(l.gaz);
  const double q = ou_zero(l.liquide);
  bool passe;
  if (est(a.fluide, "Gaz") && g == 0) {
    passe = false;
  } else {
    if (est(a.fluide, "Liquide")) {
      a.kd_iso_liquide = static_cast<float>(q);
      a.kp = 1;
      g = q;
    }
    passe = q != 0 && g != 0;
  }
  if (!passe) return refus_table_coefficients(a.api_520);
  return {};
}

int premiere_ligne_incomplete(const std::optional<QList<LigneSectapi>>& sectapi) {
  if (!sectapi) return 0;
  for (int i = 0; i < sectapi->size(); ++i) {
    const LigneSectapi& l = sectapi->at(i);
    // An absent value, or a cell of blanks, reads as none.
    if (!l.section_r || !l.section_r_sq) return i;
  }
  return -1;
}

ControleTable controle_sectapi(const std::optional<QList<LigneSectapi>>& sectapi) {
  if (premiere_ligne_incomplete(sectapi) < 0) return {};
  if (!sectapi) {
    const QString cellule = refus_table_reference(QStringLiteral("sectapi"));
    if (!cellule.isEmpty()) return refus({}, {518, 0, {}, cellule, 13});
  }
  return refus(fenetres::Feuille_tableasme, MessageRefus::codes(518, 519, 14));
}

bool rendre_compte(const ControleTable& c) {
  montrer_refus_table(c);
  return c.ok();
}

std::optional<double> kd_de_la_table(const std::optional<LigneCoefficients>& ligne,
                                     const QString& colonne) {
  if (!ligne) return std::nullopt;
  Cellule c;
  if (colonne.compare(QLatin1String("Vapeur"), Qt::CaseInsensitive) == 0) {
    c = ligne->vapeur;
  } else if (colonne.compare(QLatin1String("Liquide"), Qt::CaseInsensitive) == 0) {
    c = ligne->liquide;
  } else {
    c = ligne->gaz;
  }
  // A coefficient must be a positive number: 0 (or no number at all) would give an infinite
  // area, and a negative one a negative area.
  if (!c || !(*c > 0)) return std::nullopt;
  return *c;
}

ControleTable lecture_kd(ArticleCourant& a, const QString& colonne) {
  if (est(a.api_526, "autre")) return {};
  const TableCoefficients table = table_du_code(a.api_520);
  const auto ligne = tables_reference().coefficients(table);
  if (const auto r = refus_cellule(table, ligne)) {
    a.kd = 0;
    return *r;
  }
  const auto kd = kd_de_la_table(ligne, colonne);
  if (!kd) {
    a.kd = 0;
    return refus_table_coefficients(a.api_520);
  }
  a.kd = static_cast<float>(*kd);
  return {};
}

}  // namespace orifex
