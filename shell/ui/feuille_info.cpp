#include "shell/ui/feuille_info.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "common/langue.h"
#include "shell/ui/dessins.h"
#include "common/ui/mesures.h"
#include "common/noms_fenetres.h"

namespace orifex {

Feuille_info::Feuille_info(const QString& texte, QWidget* parent)
    : FenetreBulle(fenetres::Feuille_info, QSize(px(5250), px(3870)),
                   px(240, 480, 4695, 3255), parent) {
  setWindowTitle(QStringLiteral("ORIFEX"));
  setModal(true);
  definir_couleurs(QColor(255, 255, 192), QApplication::palette().color(QPalette::WindowText), 25);
  QWidget* c = corps();
  Image_soupape = new QLabel(c);
  Image_soupape->setObjectName(QStringLiteral("Image_soupape"));
  Image_soupape->setGeometry(px(360, 240, 735, 2055));
  Image_soupape->setPixmap(dessins::soupape(Image_soupape->size()));
  Label_texte = new QLabel(c);
  Label_texte->setObjectName(QStringLiteral("Label_texte"));
  Label_texte->setGeometry(px(1320, 360, 3135, 1455));
  Label_texte->setWordWrap(true);
  Label_texte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont f = QApplication::font();
  f.setPointSizeF(9.75);
  f.setBold(true);
  Label_texte->setFont(f);
  Label_texte->setStyleSheet(QStringLiteral("background: transparent; color: black;"));
  ajuster_texte(Label_texte, texte);
  Cmd_suite = new QPushButton(c);
  Cmd_suite->setObjectName(QStringLiteral("Cmd_suite"));
  Cmd_suite->setGeometry(px(3480, 2280, 735, 495));
  Cmd_suite->setIcon(dessins::fermer_bulle());
  Cmd_suite->setIconSize(QSize(22, 22));
  Cmd_suite->setCursor(Qt::PointingHandCursor);
  Cmd_suite->setAutoDefault(false);
  // Enter closes the notice as the button does, wherever the focus stands in it.
  Cmd_suite->setDefault(true);
  Cmd_suite->setStyleSheet(QStringLiteral("QPushButton { background: rgb(192,192,255); border: 1px "
                                          "solid #606080; border-radius: 4px; }"
                                          " QPushButton:focus { border: 1px dashed black; }"));
  connect(Cmd_suite, &QPushButton::clicked, this, &Feuille_info::reject);
  Check_info = new QCheckBox(chaine(494), c);
  Check_info->setObjectName(QStringLiteral("Check_info"));
  Check_info->setGeometry(px(480, 2400, 2895, 375));
  preparer_case_bulle(Check_info);
  Check_info->setChecked(false);
  // The home page shows the box for the notice of the start.
  Check_info->show();

  placer();
}

void Feuille_info::reject() {
  coche_ = Check_info->isChecked();
  QDialog::reject();
}

}  // namespace orifex
