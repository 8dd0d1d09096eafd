#include "sizing/coefficients.h"

#include <algorithm>
#include <utility>
#include <vector>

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
    // The editor opens on the table; the cell to put right is said first, so that the user
    // knows which one.
    const auto& m = c.compte_rendu.messages;
    if (std::any_of(m.cbegin(), m.cend(), [](const MessageRefus& r) {
          return !r.texte_libre.isEmpty();
        })) {
      afficher_messages(c.compte_rendu);
    }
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
  // A cell that is not a number, the table emptied or missing, a page that cannot be read.
  const QString cellule = raison_table_reference(nom_table(table));
  if (cellule.isEmpty()) return std::nullopt;
  return refus({}, {8, 0, {}, cellule, 13});
}

// The cell a coefficient lacks: the table of the code, its first row (the only one read), the
// column of the fluid.
QString cellule_a_completer(const QString& api_520, const QString& colonne) {
  return texte_local(QStringLiteral("Table %1 de la base orifex.mdb, ligne 1, champ « %2 » : le "
                                    "coefficient manque ou vaut 0.")
                         .arg(nom_table(table_du_code(api_520)), colonne),
                     QStringLiteral("Table %1 of database orifex.mdb, row 1, field \"%2\": the "
                                    "coefficient is missing or 0.")
                         .arg(nom_table(table_du_code(api_520)), colonne));
}

// The first column of the row that the fluid needs and that holds no coefficient, as
// evaluer_coefficient_kd decides it.
QString colonne_a_completer(const QString& fluide, const QString& api_520,
                            const LigneCoefficients& l) {
  const bool iso = est(api_520, "4");
  std::vector<std::pair<const Cellule*, const char*>> requises;
  if (est(fluide, "Vapeur")) {
    requises = {{&l.vapeur, "Vapeur"}, {&l.liquide, "Liquide"}};
  } else if (est(fluide, "Liquide")) {
    if (!iso) requises.push_back({&l.vapeur, "Vapeur"});
    requises.push_back({&l.liquide, "Liquide"});
  } else {
    requises.push_back({&l.gaz, "GAZ"});
    if (!iso) requises.push_back({&l.vapeur, "Vapeur"});
    requises.push_back({&l.liquide, "Liquide"});
  }
  for (const auto& [c, nom] : requises) {
    if (ou_zero(*c) == 0) return QString::fromUtf8(nom);
  }
  return QStringLiteral("GAZ");
}

}  // namespace

ControleTable refus_table_coefficients(const QString& api_520, const QString& colonne) {
  const bool iso = est(api_520, "4");
  if (est(api_520, "1")) {
    // The uncertified table has no editor: the message says which cell to put right.
    return refus({}, {8, 0, {},
                      cellule_a_completer(api_520, colonne) +
                          texte_local(QStringLiteral(" Aucune section ne peut être calculée."),
                                      QStringLiteral(" No area can be computed.")),
                      13});
  }
  // The editor of the table opens; the message says the cell before it does.
  return refus(fenetres::Feuille_coefficient,
               {iso ? 549 : 712, 0, {},
                chaine(iso ? 550 : 817) + QStringLiteral("\n\n") +
                    cellule_a_completer(api_520, colonne),
                14});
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
  if (d.echec) {
    return refus_table_coefficients(
        a.api_520, colonne_a_completer(a.fluide, a.api_520, ligne.value_or(LigneCoefficients{})));
  }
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
  if (!passe) {
    return refus_table_coefficients(
        a.api_520, est(a.fluide, "Liquide") || ou_zero(l.gaz) != 0 ? QStringLiteral("Liquide")
                                                                   : QStringLiteral("GAZ"));
  }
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
    const QString cellule = raison_table_reference(QStringLiteral("sectapi"));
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
    // The column as the table names it ("Gaz" reads column GAZ).
    const bool vapeur = colonne.compare(QLatin1String("Vapeur"), Qt::CaseInsensitive) == 0;
    const bool liquide = colonne.compare(QLatin1String("Liquide"), Qt::CaseInsensitive) == 0;
    return refus_table_coefficients(a.api_520, vapeur    ? QStringLiteral("Vapeur")
                                               : liquide ? QStringLiteral("Liquide")
                                                         : QStringLiteral("GAZ"));
  }
  a.kd = static_cast<float>(*kd);
  return {};
}

}  // namespace orifex
