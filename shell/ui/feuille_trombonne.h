#pragma once
// The desktop assistant: a paper clip that slides onto the screen, stays on top, blinks, and on
// a click offers help for the active window of the main frame: the question menu on the home
// page, a note on the fluid entry windows.
#include <QWidget>

#include "common/ui/feuille_bulle.h"

class QLabel;
class QTimer;

namespace orifex {

class Feuille_Trombonne : public QWidget {
  Q_OBJECT
 public:
  // The assistant, created and shown (not modally) when it is not loaded.
  static Feuille_Trombonne* afficher();
  static Feuille_Trombonne* instance();

  QLabel* ImgTrombonne;
  QTimer* Timer1;  // animation, 1800 ms
  QTimer* Timer2;  // slide-in, 1 ms

  // The picture's click: the question menu or the fluid note for the active child window.
  void clic();
  // One slide step; one animation flash.
  void tick_glissement();
  void tick_animation();

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  Feuille_Trombonne();
  void montrer_trame(int trame);
  bool glisse_ = false;
  QPoint prise_;
};

// The assistant's question menu on the home page.
class Feuille_message : public FenetreBulle {
  Q_OBJECT
 public:
  static Feuille_message* afficher();  // affiche_message
  static Feuille_message* instance();
  QLabel* Label_texte;

 public slots:
  void reject() override;

 private:
  Feuille_message();
  void choisir(int ligne);
};

// The assistant's note on the fluid entry windows.
class Feuille_messagegaz : public FenetreBulle {
  Q_OBJECT
 public:
  static Feuille_messagegaz* afficher();  // affiche_messagegaz
  static Feuille_messagegaz* instance();
  QLabel* Label_texte;

 private:
  Feuille_messagegaz();
};

}  // namespace orifex
