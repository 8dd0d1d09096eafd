#pragma once
// The contents of the four limit table viewers: the pressure-temperature rating table, the
// maximum set pressure per orifice of the series, and the minimum set pressures without and
// with bellows. Each grid lists its table in stored order and marks the row that applies to
// the current selection.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

enum class CouleurMarque { Jaune, Vert };

struct GrilleLimite {
  QString titre0, titre1;  // headings of row 0
  QList<QString> colonne0, colonne1;
  int ligne_marquee = -1;  // index in the columns above, -1 when no row applies
  CouleurMarque couleur = CouleurMarque::Jaune;
};

// The marked row's first cell: its value, two spaces and four ">".
QString texte_marque(const QString& valeur);

// The rating table: `table_pt_entree`, or `table_pt_sortie` when `choix_source_pt` is 1.
QString table_graphe(const ArticleCourant& a);
// The rating viewer has shown its table: the outlet table is shown once, after the
// back-pressure failure that asked for it, and the next showing is of the inlet table.
void table_graphe_montree(ArticleCourant& a);
// Marks the first row at or above the design temperature (green) after a failure at the design
// temperature, else at or above the comparison temperature (yellow).
GrilleLimite grille_pression_temperature(const std::optional<QList<QSqlRecord>>& lignes,
                                         const ArticleCourant& a, const EtatProgramme& e);
// The maximum set pressure of each orifice of `table_serie`, from the field the flange
// standard and the relieving temperature choose.
GrilleLimite grille_tarage_maxi(const std::optional<QList<QSqlRecord>>& lignes,
                                const ArticleCourant& a);
// `Minitarage` or `minitaragesoufflet`.
GrilleLimite grille_tarage_mini(const std::optional<QList<QSqlRecord>>& lignes,
                                const ArticleCourant& a);
// The field of `table_serie` read by the maximum viewer, empty when no rule applies.
QString champ_tarage_maxi(const ArticleCourant& a);

// The edition label of the set-pressure viewers (codes 51, 52, 139), empty for another edition.
QString texte_edition(const QString& api_526);
// "Série légère" for index 8, "Série normale" for index 2, else empty.
QString texte_serie(float indice_classe);

}  // namespace orifex
