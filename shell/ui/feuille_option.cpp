/*
 * Builds and shows the options dialog: three tick boxes, each alone in a group box, filled from
 * the stored options when the dialog is built and written back only by Ok. The dialog is kept in
 * the window registry under its name, so afficher brings up the loaded one or makes and registers
 * a new one, shown without modality. Closing is handed to the ask-before-closing helper, which is
 * given a test of whether the ticks still match those read at build. The dialog deletes itself
 * once closed.
 */
#include "shell/ui/feuille_option.h"

#include <QApplication>
#include <QCheckBox>
#include <algorithm>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/registre_fenetres.h"
#include "shell/preferences.h"
#include "common/ui/mesures.h"
#include "common/ui/touches.h"
#include "common/noms_fenetres.h"
#include "shell/ui/installation.h"

namespace orifex {

namespace {
const QString kNom = fenetres::feuille_option;

// The cancel button has no caption, only this red cross drawn with round caps on a transparent 22
// by 22 pixmap.
QIcon icone_annuler() {
  QPixmap image(22, 22);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xc0, 0x26, 0x2d), 3.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5, 5), QPointF(17, 17));
  p.drawLine(QPointF(5, 17), QPointF(17, 5));
  return QIcon(image);
}

}  // namespace

// The registry can open the dialog by its name through this factory, which goes through afficher.
void declarer_fenetres_option(RegistreFenetres& r) {
  r.declarer(kNom, [] { feuille_option::afficher(); });
}

feuille_option* feuille_option::afficher() {
  // The cast yields null when nothing is loaded under the name or the loaded window is of another
  // type, and a new dialog is then built and registered.
  auto* f = qobject_cast<feuille_option*>(RegistreFenetres::instance().fenetre(kNom));
  if (!f) {
    f = new feuille_option;
    RegistreFenetres::instance().enregistrer(kNom, f);
  }
  f->show();
  f->raise();
  f->activateWindow();
  // The box that has the focus draws it, so that Space is seen to tick that one.
  if (QWidget* ici = f->focusWidget()) {
    donner_focus_visible(ici);
  } else {
    // On a first showing no widget has the focus yet, so the backup box takes it.
    donner_focus_visible(f->Check_rappel);
  }
  return f;
}

feuille_option::feuille_option(QWidget* parent) : QDialog(parent) {
  setObjectName(kNom);
  setWindowTitle(QStringLiteral("Options"));
  setAttribute(Qt::WA_DeleteOnClose);
  // Provisional: the width is set again below, once the captions' widths are known.
  setFixedSize(px(3390), px(3720));

  // Makes one group box with caption code and a single tick box with caption code_box inside it,
  // left aligned. The new box is written through the reference, so each call also fills the
  // matching member.
  auto cadre = [this](const char* nom, int code, QCheckBox*& box, const char* nom_box, int code_box) {
    auto* g = new QGroupBox(chaine(code), this);
    g->setObjectName(QLatin1String(nom));
    box = new QCheckBox(chaine(code_box), g);
    box->setObjectName(QLatin1String(nom_box));
    auto* l = new QVBoxLayout(g);
    l->addWidget(box, 0, Qt::AlignLeft);
    return g;
  };
  Frame_option1 = cadre("Frame_option1", 152, Check_rappel, "Check_rappel", 148);
  Frame_son = cadre("Frame_son", 153, Check_son, "Check_son", 149);
  Frame_feuilleacceuil = cadre("Frame_feuilleacceuil", 151, Check_demarrage, "Check_demarrage", 150);
  // As designed, unless a caption (English ones are longer) needs more room to show whole.
  int largeur = px(3135);
  for (QGroupBox* g : {Frame_option1, Frame_son, Frame_feuilleacceuil}) {
    largeur = std::max(largeur, g->sizeHint().width());
  }
  Frame_option1->setGeometry(px(120), px(120), largeur, px(855));
  Frame_son->setGeometry(px(120), px(1080), largeur, px(855));
  Frame_feuilleacceuil->setGeometry(px(120), px(2040), largeur, px(855));
  // The dialog keeps 255 design units beyond the groups' width. With the design width of 3135 this
  // gives px(3135)+px(255), the designed 3390.
  setFixedSize(largeur + px(255), px(3720));

  Command_annul = new QPushButton(this);
  Command_annul->setObjectName(QStringLiteral("Command_annul"));
  Command_annul->setIcon(icone_annuler());
  Command_annul->setGeometry(px(120, 3060, 1335, 480));
  Command_ok = new QPushButton(QStringLiteral("Ok"), this);
  Command_ok->setObjectName(QStringLiteral("Command_ok"));
  // The left edge is 120 + largeur − 1335, so the Ok button's right edge lines up with the groups'
  // right edge however wide they grew.
  Command_ok->setGeometry(px(120) + largeur - px(1335), px(3060), px(1335), px(480));
  // As default button, Ok is what Enter presses.
  Command_ok->setDefault(true);
  connect(Command_ok, &QPushButton::clicked, this, &feuille_option::valider);

  // o is captured by value below, so the test compares against the ticks as read when the dialog
  // was built.
  const Options o = lire_options();
  Check_rappel->setChecked(o.sauvegarde);
  Check_son->setChecked(o.son);
  Check_demarrage->setChecked(o.sans_demarrage);
  // Escape and the close box ask before a box ticked or unticked here is thrown away; the
  // cancel button is that choice made.
  demander_avant_de_fermer(this, {.saisie_perdue = [this, o] { return options_cochees() != o; },
                                  .fermer = [this] { QDialog::reject(); }});
  connect(Command_annul, &QPushButton::clicked, this, [this] { QDialog::reject(); });

  if (QScreen* ecran = QApplication::primaryScreen()) {
    // Centred in the primary screen's available area. With no screen, the dialog stays where the
    // window system puts it.
    move(ecran->availableGeometry().center() - rect().center());
  }
}

Options feuille_option::options_cochees() const {
  Options o;
  o.sauvegarde = Check_rappel->isChecked();
  o.son = Check_son->isChecked();
  o.sans_demarrage = Check_demarrage->isChecked();
  return o;
}

void feuille_option::valider() {
  // The options are written before accept closes the dialog, and closing deletes it.
  ecrire_options(options_cochees());
  accept();
}

}  // namespace orifex
