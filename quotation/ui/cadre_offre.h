#pragma once
// What the quotation windows share: registering under their name so that the registry and
// decharge_feuilles can unload them, showing a window over the whole client area of the main
// frame, picture buttons, and the Backspace rule of the entry boxes.
#include <QIcon>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orifex {

// Registers `fenetre` under `nom`. Unloading closes it (with its frame window when it is a
// child window of the main frame) and destroys it.
void enregistrer_fenetre_offre(const QString& nom, QWidget* fenetre);

// Shows `fenetre` as a child window of the main frame filling its client area.
void afficher_plein_cadre(QWidget* fenetre);

// Centres a top-level window on the screen.
void centrer_ecran(QWidget* fenetre);

// A picture button with its tool tip.
QPushButton* bouton_image(QWidget* parent, const QString& nom, const QIcon& image,
                          const QString& info_bulle);

// Backspace as in the entry boxes: the selection first runs from the caret over as many
// characters as stand before it, then the key takes effect.
void preparer_retour_arriere(QLineEdit* boite);

// The window registered under `nom`, as a widget.
QWidget* fenetre_chargee(const QString& nom);

}  // namespace orifex
