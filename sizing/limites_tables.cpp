/*
 * Builds the columns of the limit-table viewers from database rows, keeping the stored order.
 * Column 0 holds each row's key (an orifice symbol or a temperature) and column 1 its value. The
 * first row that fits the current item gets the marker suffix and its index in `ligne_marquee`.
 * The rating grid reads `table_graphe`, which follows `choix_source_pt`; `table_graphe_montree`
 * resets that to 0, so the outlet table is shown only until the viewer reports it shown.
 */
#include "sizing/limites_tables.h"

#include "common/nombres.h"
#include "common/plages_colonnes.h"
#include "affaire/article.h"
#include "affaire/etat.h"

namespace orifex {

namespace {

// A column the record lacks gives an empty cell rather than an error.
QString champ(const QSqlRecord& r, const QString& nom) {
  const int i = r.indexOf(nom);
  return i < 0 ? QString() : r.value(i).toString();
}

// The first column and the marked row of a set-pressure grid: the row of the selected orifice.
void colonne_buses(GrilleLimite& g, const QList<QSqlRecord>& lignes, const QString& champ_buse,
                   const QString& symbolbuse) {
  for (const QSqlRecord& l : lignes) {
    const QString buse = champ(l, champ_buse);
    // Only the first matching orifice is marked; any later row with the same key is listed plain.
    if (g.ligne_marquee < 0 && memes_cles(buse, symbolbuse)) {
      g.ligne_marquee = static_cast<int>(g.colonne0.size());
      g.colonne0.append(texte_marque(buse));
    } else {
      g.colonne0.append(buse);
    }
  }
}

// A number cell as the viewers show it: its number, or, when its column's declaration refuses
// it (the selection refuses such a table), the text it holds rather than a number it does not.
std::optional<double> nombre_vu(const QString& table, const QSqlRecord& r, const QString& nom) {
  return lire_cellule(QStringLiteral("orifex.mdb"), table, 0, nom, r.value(nom)).valeur;
}

QString texte_pression(const QString& table, const QSqlRecord& r, const QString& nom) {
  const std::optional<double> n = nombre_vu(table, r, nom);
  // A cell that is not a number shows its trimmed text instead of a number.
  return n ? texte_court(static_cast<float>(*n)) : champ(r, nom).trimmed();
}

}  // namespace

QString texte_marque(const QString& valeur) { return valeur + QStringLiteral("  >>>>"); }

QString table_graphe(const ArticleCourant& a) {
  return a.choix_source_pt == 1 ? a.table_pt_sortie : a.table_pt_entree;
}

void table_graphe_montree(ArticleCourant& a) { a.choix_source_pt = 0; }

GrilleLimite grille_pression_temperature(const std::optional<QList<QSqlRecord>>& lignes,
                                         const ArticleCourant& a, const EtatProgramme& e) {
  GrilleLimite g;
  g.titre0 = QStringLiteral("Temp.°C");
  g.titre1 = QStringLiteral("Bar (G)");
  // An `indicateur_tenue_meca` of 1 marks in green at the design temperature `valtempmeca`; any
  // other value marks in yellow at `temp_comparaison`.
  const bool tenue_meca = e.indicateur_tenue_meca == 1;
  g.couleur = tenue_meca ? CouleurMarque::Vert : CouleurMarque::Jaune;
  const float comparaison = tenue_meca ? a.valtempmeca : a.temp_comparaison;
  // An unread table gives the headings and colour with empty columns and no marked row.
  if (!lignes) return g;
  for (const QSqlRecord& l : *lignes) {
    const QString t = champ(l, QStringLiteral("Température"));
    const std::optional<double> n = nombre_vu(table_graphe(a), l, QStringLiteral("Température"));
    // With temperatures 20, 50, 100 and a comparison of 60, row index 2 (100) is marked. A
    // temperature cell that is not a number is never marked.
    if (g.ligne_marquee < 0 && n && static_cast<float>(*n) >= comparaison) {
      g.ligne_marquee = static_cast<int>(g.colonne0.size());
      g.colonne0.append(texte_marque(t));
    } else {
      g.colonne0.append(t);
    }
    g.colonne1.append(champ(l, QStringLiteral("pression")));
  }
  return g;
}

QString champ_tarage_maxi(const ArticleCourant& a) {
  QString c;
  // The order matters because later rules override earlier ones. ANSI at -120 °C gives "tarage
  // maxi -100°C", while DIN at any temperature gives the PN field. Another standard above -60 °C
  // gives an empty field.
  if (a.selectnorme == QLatin1String("ANSI")) c = QStringLiteral("Tarage maxi API bar");
  if (a.selectnorme == QLatin1String("ISO-PN")) c = QStringLiteral("Tarage maxi API bar");
  if (a.valtemp < -60.0f) c = QStringLiteral("tarage maxi -60°C");
  if (a.valtemp < -110.11f) c = QStringLiteral("tarage maxi -100°C");
  if (a.selectnorme == QLatin1String("DIN")) c = QStringLiteral("Tarage maxi PN bar");
  return c;
}

GrilleLimite grille_tarage_maxi(const std::optional<QList<QSqlRecord>>& lignes,
                                const ArticleCourant& a) {
  GrilleLimite g;
  g.titre0 = chaine(79);
  g.titre1 = chaine(704);
  if (!lignes) return g;
  colonne_buses(g, *lignes, QStringLiteral("Buse symbol"), a.symbolbuse);
  const QString c = champ_tarage_maxi(a);
  // `c` is the same for every row, so an empty field shows 0 on every row.
  QString valeur = texte_court(0);  // a row without a rule shows the previous row's value
  for (const QSqlRecord& l : *lignes) {
    if (!c.isEmpty()) valeur = texte_pression(a.table_serie, l, c);
    g.colonne1.append(valeur);
  }
  return g;
}

GrilleLimite grille_tarage_mini(const std::optional<QList<QSqlRecord>>& lignes,
                                const ArticleCourant& a) {
  GrilleLimite g;
  g.titre0 = chaine(79);
  g.titre1 = chaine(744);
  if (!lignes) return g;
  colonne_buses(g, *lignes, QStringLiteral("buse"), a.symbolbuse);
  for (const QSqlRecord& l : *lignes) {
    // Minitarage and minitaragesoufflet share one declaration of the column.
    g.colonne1.append(texte_pression(QStringLiteral("Minitarage"), l, QStringLiteral("Tarage mini")));
  }
  return g;
}

QString texte_edition(const QString& api_526) {
  if (api_526 == QLatin1String("84")) return chaine(51);
  if (api_526 == QLatin1String("95")) return chaine(52);
  if (api_526 == QLatin1String("2002")) return chaine(139);
  return {};
}

QString texte_serie(float indice_classe) {
  // Exact comparison; any index other than 8 or 2 gives an empty label.
  if (indice_classe == 8) return chaine(705);
  if (indice_classe == 2) return chaine(706);
  return {};
}

}  // namespace orifex
