#pragma once
// The valve data sheet, free of widgets: what the sheet writes into the record as it opens, the
// model designation it proposes, and the two fields the engineer may edit there (the model and
// the remarks). The window `Feuille_data` shows the record and binds its two boxes to these.
#include <QString>

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

inline constexpr int kLargeurFigure = 50;      // field Figure
inline constexpr int kLargeurRemarques = 200;  // field remarques

// The inch mark written after ANSI sizes: the program's, a double quote when it has none.
QString guillemet_pouces(const EtatProgramme& e);

// What the sheet writes into the record as it opens: the remarks cut to their field, "unknown"
// (text 495) for the flow of an imposed orifice, the service pressure in the set-pressure unit,
// and no model yet (composer_figure_fiche proposes it).
void ouvrir_fiche_donnees(ArticleCourant& a);

// The model designation proposed: inlet size, orifice letter and outlet size separated by dots,
// each size followed by the inch mark `guillemet` for ANSI flanges; in capitals, within its
// field. Stored in the record and returned.
QString composer_figure_fiche(ArticleCourant& a, const QString& guillemet);

// The model typed in its box, stored in capitals and returned for the box to show.
QString saisir_figure_fiche(ArticleCourant& a, const QString& texte);

// The remarks saved from the sheet, within their field.
void noter_remarques_fiche(ArticleCourant& a, const QString& remarques);

}  // namespace orifex
