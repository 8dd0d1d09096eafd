#pragma once
// The controls of the calculators' windows, made with their objectName and place (pixels):
// labels, bordered result boxes, entry boxes, buttons; the numeric field of their entry
// chains; and the keyboard order of a window's controls.
#include <QRect>
#include <QString>
#include <functional>
#include <initializer_list>

#include "common/ui/chaine_saisie.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orifex::calculateurs {

QLabel* etiquette(QWidget* parent, const char* nom, QRect place, const QString& texte = {});
// A result box: bordered, centred, white.
QLabel* resultat(QWidget* parent, const char* nom, QRect place);
// An entry box of at most `longueur` characters (0: no limit).
QLineEdit* boite(QWidget* parent, const char* nom, QRect place, int longueur);
QPushButton* bouton(QWidget* parent, const char* nom, QRect place, const QString& texte = {});

// A field of digits and "." whose Backspace deletes the character before the caret.
ChampSaisie champ_numerique(QLineEdit* boite, std::function<void()> entree,
                            std::function<void()> haut = {}, std::function<void()> clic = {});

// The keyboard order of `controles`, first to last.
void ordre_tabulation(std::initializer_list<QWidget*> controles);

}  // namespace orifex::calculateurs
