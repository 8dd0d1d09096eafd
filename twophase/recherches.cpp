#include "twophase/recherches.h"

#include <QLocale>
#include <cmath>

#include "common/langue.h"

namespace orifex::diphasique {

namespace {

IssueRecherche echec(const QString& message) { return IssueRecherche{false, message}; }

QString texte_nombre(float v) { return QString::number(double(v), 'g', 7); }

// The smallest back-pressure factor a table may hold.
constexpr float kKbMinimum = 1e-6f;

IssueRecherche hors_table(const QString& table, const QString& cle, float valeur) {
  return echec(texte_local(
      QStringLiteral("Aucune ligne de la table %1 ne convient à %2 = %3 : le calcul est arrêté.")
          .arg(table, cle, texte_nombre(valeur)),
      QStringLiteral("No row of table %1 fits %2 = %3: the calculation is stopped.")
          .arg(table, cle, texte_nombre(valeur))));
}

// The value of the last row whose key is below `cle` (rows in stored order, scanning stops at
// the first key at or above it); nullopt when the first row's key is already at or above it.
std::optional<float> valeur_avant(const TableNombres& t, float cle) {
  const std::vector<float>& cles = t.colonnes[0];
  const std::vector<float>& valeurs = t.colonnes[1];
  std::optional<float> r;
  for (size_t i = 0; i < cles.size(); ++i) {
    if (cles[i] >= cle) break;
    r = valeurs[i];
  }
  return r;
}

IssueRecherche pas_a_pas(TablesDiphasiques& t, const QString& table, const QString& champ_cle,
                         const QString& champ_valeur, const QString& nom_cle, float cle,
                         float& resultat) {
  QString erreur;
  const auto lignes = t.nombres(table, {champ_cle, champ_valeur}, &erreur);
  if (!lignes) return echec(erreur);
  if (!std::isfinite(cle)) return hors_table(table, nom_cle, cle);
  const auto v = valeur_avant(*lignes, cle);
  if (!v) return hors_table(table, nom_cle, cle);
  resultat = *v;
  return {};
}

}  // namespace

IssueRecherche recherche_hc(DonneesCas& d, TablesDiphasiques& t) {
  return pas_a_pas(t, QStringLiteral("hc"), QStringLiteral("µ"), QStringLiteral("hc"),
                   QStringLiteral("ω"), d.omega, d.eta_c);
}

IssueRecherche recherche_kb(DonneesCas& d, TablesDiphasiques& t) {
  QString erreur;
  const QString table = QStringLiteral("facteur_cpression");
  const auto lignes = t.nombres(table, {QStringLiteral("pbps"), QStringLiteral("kb")}, &erreur);
  if (!lignes) return echec(erreur);
  // The area divides by Kb: a factor of zero, below it or vanishingly small would size a
  // valve without end, whichever row the ratio reaches.
  const std::vector<float>& kb = lignes->colonnes[1];
  for (size_t i = 0; i < kb.size(); ++i) {
    if (!(kb[i] >= kKbMinimum)) {
      const QString v = texte_nombre(kb[i]);
      return echec(cellule_endommagee(
          table, qsizetype(i), QStringLiteral("kb"),
          QStringLiteral("le facteur %1 doit être au moins %2").arg(v, texte_nombre(kKbMinimum)),
          QStringLiteral("factor %1 must be at least %2").arg(v, texte_nombre(kKbMinimum))));
    }
  }
  if (std::isfinite(d.rapportcpression)) {
    const std::vector<float>& pbps = lignes->colonnes[0];
    for (size_t i = 0; i < pbps.size(); ++i) {
      if (pbps[i] >= d.rapportcpression) {
        d.correction_cpression = lignes->colonnes[1][i];
        return {};
      }
    }
  }
  return hors_table(table, QStringLiteral("Pb/Ps"), d.rapportcpression);
}

IssueRecherche recherche_orifice(DonneesCas& d, TablesDiphasiques& t) {
  d.section_trop_grande = 0;
  QString erreur;
  const QString symbole = QStringLiteral("symbol buse");
  const auto lignes = t.nombres(QStringLiteral("SectAPI"),
                                {symbole, QStringLiteral("section sqinch"), QStringLiteral("section")},
                                &erreur, {symbole});
  // Every orifice has its own letter (the table's declared needs): an area without one would
  // be shown and printed unnamed, and one given twice would name an orifice by another's area.
  if (!lignes) return echec(erreur);
  const std::vector<float>& sections_sq = lignes->colonnes[1];
  for (size_t i = 0; i < sections_sq.size(); ++i) {
    if (sections_sq[i] >= d.section_calculee_sq) {
      d.symbolbuse = lignes->textes[qsizetype(i)].value(0).trimmed();
      d.sectionbuse_sq = sections_sq[i];
      d.sectionbuse = lignes->colonnes[2][i];
      return {};
    }
  }
  d.section_trop_grande = 1.0f;
  return {};
}

IssueRecherche recherche_colonne_d3(DonneesCas& d, TablesDiphasiques& t) {
  return pas_a_pas(t, QStringLiteral("d3colonne"), QStringLiteral("dataw"),
                   QStringLiteral("datacolonne"), QStringLiteral("ωs"), d.omega, d.colonne_d3);
}

IssueRecherche recherche_hc_d3(DonneesCas& d, TablesDiphasiques& t) {
  if (d.eta_s < 0.909f) {
    d.eta_c = d.eta_s;
    return {};
  }
  // The column number in its shortest form: column 3 is table d3hc3. Only a whole number
  // names a table.
  if (!(d.colonne_d3 >= 1 && d.colonne_d3 <= 999 && std::floor(d.colonne_d3) == d.colonne_d3)) {
    return hors_table(QStringLiteral("d3colonne"), QStringLiteral("colonne"), d.colonne_d3);
  }
  const QString table = QStringLiteral("d3hc") + QString::number(double(d.colonne_d3), 'g', 7);
  return pas_a_pas(t, table, QStringLiteral("datahs"), QStringLiteral("datahc"),
                   QStringLiteral("ηs"), d.eta_s, d.eta_c);
}

}  // namespace orifex::diphasique
