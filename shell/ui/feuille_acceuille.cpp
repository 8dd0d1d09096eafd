#include "shell/ui/feuille_acceuille.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "affaire/etat.h"
#include "common/noms_fenetres.h"

namespace orifex {

Feuille_acceuille::Feuille_acceuille(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(fenetres::Feuille_acceuille);
  setFixedSize(755, 509);  // 11325 × 7635 twips
  setCursor(Qt::WaitCursor);
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral(
      "#Feuille_acceuille { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
      " stop:0 #0b2f5b, stop:1 #3c78b4); border: 2px solid #0b2f5b; }"
      " QLabel { color: white; }"));

  auto creer = [this](const char* nom) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(nom));
    return l;
  };
  Label_orifex = creer("Label_orifex");
  Label_orifex->setText(QStringLiteral("ORIFEX"));
  QFont f = font();
  f.setPointSize(40);
  f.setBold(true);
  f.setItalic(true);
  f.setUnderline(true);
  Label_orifex->setFont(f);
  Label_norme = creer("Label_norme");
  Label_norme->setText(QStringLiteral("API 520/526"));
  QFont fn = font();
  fn.setPointSize(16);
  fn.setBold(true);
  Label_norme->setFont(fn);
  Label_version = creer("Label_version");
  Label_avert = creer("Label_avert");
  QFont fa = font();
  fa.setBold(true);
  Label_avert->setFont(fa);
  Label_ecriture1 = creer("Label_ecriture1");
  Label_ecriture1->setWordWrap(true);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(40, 30, 40, 30);
  lay->addWidget(Label_orifex, 0, Qt::AlignHCenter);
  lay->addWidget(Label_norme, 0, Qt::AlignHCenter);
  lay->addWidget(Label_version, 0, Qt::AlignHCenter);
  lay->addStretch(1);
  lay->addWidget(Label_avert);
  lay->addWidget(Label_ecriture1);
  legender();

  if (QScreen* ecran = screen()) move(ecran->geometry().center() - rect().center());
}

void Feuille_acceuille::legender() {
  Label_ecriture1->setText(chaine(500));
  Label_avert->setText(chaine(507));
  Label_version->setText(chaine(741));
}

}  // namespace orifex
