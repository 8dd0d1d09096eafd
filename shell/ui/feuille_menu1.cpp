#include "shell/ui/feuille_menu1.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/article.h"
#include "shell/etat.h"
#include "shell/fenetres.h"

namespace orifex {

Feuille_menu1::Feuille_menu1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Feuille_menu1"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(QStringLiteral("#Feuille_menu1 { background: #d8eaf8; }"
                               " QLabel { color: #0b2f5b; font-size: 14pt; }"));
  Label_menu1 = new QLabel(this);
  Label_menu1->setObjectName(QStringLiteral("Label_menu1"));
  Label6_menu1 = new QLabel(this);
  Label6_menu1->setObjectName(QStringLiteral("Label6_menu1"));
  Label6_menu1->setCursor(Qt::PointingHandCursor);
  Label6_menu1->installEventFilter(this);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(30, 30, 30, 30);
  lay->addWidget(Label_menu1);
  lay->addStretch(1);
  lay->addWidget(Label6_menu1);
  legender();
}

Feuille_menu1::~Feuille_menu1() {
  decharge_feuilles();
  remise_zero(true);
}

void Feuille_menu1::legender() {
  setWindowTitle(chaine(0));
  Label_menu1->setText(chaine(6));
  Label6_menu1->setText(chaine(109));
}

bool Feuille_menu1::eventFilter(QObject* objet, QEvent* event) {
  if (objet == Label6_menu1 && event->type() == QEvent::MouseButtonRelease) {
    emit quitter_demande();
    return true;
  }
  return QWidget::eventFilter(objet, event);
}

}  // namespace orifex
