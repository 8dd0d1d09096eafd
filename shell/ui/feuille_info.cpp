#include "shell/ui/feuille_info.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orifex {

Feuille_info::Feuille_info(const QString& texte, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Feuille_info"));
  setWindowTitle(QStringLiteral("ORIFEX"));
  setModal(true);
  Label_texte = new QLabel(texte, this);
  Label_texte->setObjectName(QStringLiteral("Label_texte"));
  Label_texte->setWordWrap(true);
  Label_texte->setMinimumWidth(360);
  Check_afficher = new QCheckBox(QStringLiteral("Ne plus afficher ce message"), this);
  Check_afficher->setObjectName(QStringLiteral("Check_afficher"));
  auto* fermer = new QPushButton(QStringLiteral("OK"), this);
  fermer->setObjectName(QStringLiteral("Cmd_fermer"));
  connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(Label_texte);
  lay->addWidget(Check_afficher);
  lay->addWidget(fermer, 0, Qt::AlignRight);
}

bool Feuille_info::coche() const { return Check_afficher->isChecked(); }

}  // namespace orifex
