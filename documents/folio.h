#pragma once
// What the item data-sheet window shows, as data: each control's name and text, the fluid frame
// to show, the status-bar panels. Captions are in the language the item was saved in (the row's
// letter), the bonnet caption in the interface language. Also what that window and the printing
// window store in the record: the edited remarks and the quotation picked.
//
//   for (const TexteControle& t : textes_folio(article_courant, "A", langue_programme().ecran))
//     findChild<QLabel*>(t.nom)->setText(t.texte);
#include <QList>
#include <QString>
#include <QStringList>

namespace orifex {

struct ArticleCourant;

namespace documents {

struct TexteControle {
  QString nom;    // objectName of the control
  QString texte;
};

// The window caption is the first entry ("Feuille_folio"); then header, item, construction,
// selection rows, then the rows of the three fluid frames (frame captions first).
QList<TexteControle> textes_folio(const ArticleCourant& a, const QString& langue_ligne,
                                  int langue_interface);

// "Frame_gaz", "Frame_liquide" or "Frame_vapeur"; empty for another fluid.
QString cadre_folio(const ArticleCourant& a);

// The unit price as the window shows it ("#####0.00"); a text that holds no number as it is.
QString prix_folio(const QString& hauteur);

struct PanneauFolio {
  int numero;  // 3 to 7
  bool visible;
  QString texte;
};
QList<PanneauFolio> panneaux_folio(const ArticleCourant& a, const QString& langue_ligne);

// The remarks edited in the data-sheet window, kept in the record as they are typed.
void noter_remarques_folio(ArticleCourant& a, const QString& remarques);
// The remarks as the data-sheet window shows them: a stored item without remarks holds "."
// (the store refuses an empty text), shown empty.
QString remarques_folio(const ArticleCourant& a);

// The names of the quotation tables of the quotation database, in the order it lists them;
// empty when it cannot be read (`erreur` says why).
QStringList tables_offres(QString* erreur = nullptr);
// The quotation table picked in the printing window: it becomes the record's current quotation,
// which the window then prints.
void choisir_offre_edition(ArticleCourant& a, const QString& table);

}  // namespace documents
}  // namespace orifex
