#include "calculators/ui/controles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orifex::calculateurs {

QLabel* etiquette(QWidget* parent, const char* nom, QRect place, const QString& texte) {
  auto* l = new QLabel(texte, parent);
  l->setObjectName(QLatin1String(nom));
  l->setGeometry(place);
  return l;
}

QLabel* resultat(QWidget* parent, const char* nom, QRect place) {
  QLabel* l = etiquette(parent, nom, place);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  l->setStyleSheet(QStringLiteral("background: white;"));
  return l;
}

QLineEdit* boite(QWidget* parent, const char* nom, QRect place, int longueur) {
  auto* b = new QLineEdit(parent);
  b->setObjectName(QLatin1String(nom));
  b->setGeometry(place);
  if (longueur > 0) b->setMaxLength(longueur);
  return b;
}

QPushButton* bouton(QWidget* parent, const char* nom, QRect place, const QString& texte) {
  auto* b = new QPushButton(texte, parent);
  b->setObjectName(QLatin1String(nom));
  b->setGeometry(place);
  b->setAutoDefault(false);
  return b;
}

ChampSaisie champ_numerique(QLineEdit* boite, std::function<void()> entree,
                            std::function<void()> haut, std::function<void()> clic) {
  ChampSaisie c(boite, FiltreTouches::Numerique, std::move(entree), std::move(haut),
                std::move(clic));
  c.selection_retour_arriere = false;
  return c;
}

void ordre_tabulation(std::initializer_list<QWidget*> controles) {
  QWidget* avant = nullptr;
  for (QWidget* w : controles) {
    if (avant) QWidget::setTabOrder(avant, w);
    avant = w;
  }
}

}  // namespace orifex::calculateurs
