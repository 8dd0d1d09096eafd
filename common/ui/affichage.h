#pragma once
// Showing a window that is loaded once at a time: the loaded one is brought to the front, or
// a new one is created, registered under its name (so that it unloads by name) and centred on
// the screen.
//
//   Feuille_pertedecharge* f = afficher_fenetre<Feuille_pertedecharge>(fenetres::Feuille_pertedecharge);
#include <QApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

#include "common/registre_fenetres.h"

namespace orifex {

inline void centrer_sur_ecran(QWidget* w) {
  if (QScreen* ecran = QApplication::primaryScreen())
    w->move(ecran->availableGeometry().center() - w->rect().center());
}

template <typename Fenetre>
Fenetre* afficher_fenetre(const QString& nom, QWidget* parent = nullptr) {
  auto* f = qobject_cast<Fenetre*>(RegistreFenetres::instance().fenetre(nom));
  if (!f) {
    f = new Fenetre(parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    RegistreFenetres::instance().enregistrer(nom, f);
    centrer_sur_ecran(f);
  }
  f->show();
  f->raise();
  f->activateWindow();
  return f;
}

}  // namespace orifex
