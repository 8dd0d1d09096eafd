/*
 * Sets and edits the data sheet fields of the current item in place, each cut to its field width,
 * with the model held in capitals.
 */
#include "quotation/fiche_donnees.h"

#include "common/langue.h"
#include "affaire/article.h"
#include "affaire/etat.h"

namespace orifex {

QString guillemet_pouces(const EtatProgramme& e) {
  return e.guillemet.isEmpty() ? QStringLiteral("\"") : e.guillemet;
}

void ouvrir_fiche_donnees(ArticleCourant& a) {
  a.remarques = a.remarques.left(kLargeurRemarques);
  // An imposed orifice has no required flow, so the flow is replaced by text 495.
  if (a.choixcalcul == QLatin1String("Orifice impose")) a.debit = chaine(495);
  a.unitepservice = a.unitetarage;
  a.figure.clear();
}

QString composer_figure_fiche(ArticleCourant& a, const QString& guillemet) {
  QString f;
  if (a.selectnorme == QLatin1String("ANSI")) {
    // With sizes 2 and 3, orifice J and the mark ", ANSI gives 2".J.3" and other standards give
    // 2.J.3.
    f = a.dnentree + guillemet + QLatin1Char('.') + a.symbolbuse + QLatin1Char('.') + a.dnsortie +
        guillemet;
  } else {
    f = a.dnentree + QLatin1Char('.') + a.symbolbuse + QLatin1Char('.') + a.dnsortie;
  }
  a.figure = f.left(kLargeurFigure).toUpper();
  return a.figure;
}

QString saisir_figure_fiche(ArticleCourant& a, const QString& texte) {
  a.figure = texte.toUpper();
  return a.figure;
}

void noter_remarques_fiche(ArticleCourant& a, const QString& remarques) {
  a.remarques = remarques.left(kLargeurRemarques);
}

}  // namespace orifex
