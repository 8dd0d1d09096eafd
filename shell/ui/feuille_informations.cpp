#include "shell/ui/feuille_informations.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/langue.h"
#include "common/noms_fenetres.h"
#include "common/registre_fenetres.h"
#include "common/ui/affichage.h"
#include "common/ui/mesures.h"
#include "common/ui/touches.h"
#include "shell/informations.h"
#include "shell/ui/feuille_menu.h"
#include "shell/ui/installation.h"

namespace orifex {

namespace {

const QString kApropos = fenetres::Feuille_apropos;
const QString kLisezmoi = fenetres::Feuille_lisezmoi;
const QString kReglementation = fenetres::Feuille_reglementation;

// A modal window of the registry: unloading it closes it.
template <typename Fenetre>
void afficher_modal(const QString& nom) {
  Fenetre f(feuille_menu());
  RegistreFenetres::instance().enregistrer(nom, &f, [](QObject* o) {
    static_cast<QDialog*>(o)->done(QDialog::Rejected);
  });
  centrer_sur_ecran(&f);
  f.exec();
}

}  // namespace

void declarer_fenetres_informations(RegistreFenetres& r) {
  r.declarer(kApropos, [] { Feuille_apropos::afficher(); });
  r.declarer(kLisezmoi, [] { Feuille_lisezmoi::afficher(); });
  r.declarer(kReglementation, [] { Feuille_reglementation::afficher(); });
}

// ---------------------------------------------------------------------------------------------

void Feuille_apropos::afficher() { afficher_modal<Feuille_apropos>(kApropos); }

Feuille_apropos::Feuille_apropos(QWidget* parent) : QDialog(parent) {
  setObjectName(kApropos);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowTitle(chaine(739));
  picIcon = new QLabel(this);
  picIcon->setObjectName(QStringLiteral("picIcon"));
  picIcon->setPixmap(QApplication::windowIcon().isNull()
                         ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32)
                         : QApplication::windowIcon().pixmap(32, 32));
  lblTitle = new QLabel(chaine(736), this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  QFont f = lblTitle->font();
  f.setBold(true);
  lblTitle->setFont(f);
  lblVersion = new QLabel(texte_version_programme(), this);
  lblVersion->setObjectName(QStringLiteral("lblVersion"));
  lblDescription = new QLabel(chaine(737), this);
  lblDescription->setObjectName(QStringLiteral("lblDescription"));
  lblDescription->setWordWrap(true);
  auto* separateur = new QFrame(this);
  separateur->setObjectName(QStringLiteral("Line1"));
  separateur->setFrameShape(QFrame::HLine);
  separateur->setFrameShadow(QFrame::Sunken);
  lblDisclaimer = new QLabel(chaine(738), this);
  lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdSysInfo = new QPushButton(
      texte_local(QStringLiteral("&Infos système..."), QStringLiteral("&System Info...")), this);
  cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
  cmdSysInfo->setAutoDefault(false);

  auto* g = new QGridLayout(this);
  g->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
  g->addWidget(lblTitle, 0, 1);
  g->addWidget(lblVersion, 1, 1);
  g->addWidget(lblDescription, 2, 1);
  g->addWidget(separateur, 3, 0, 1, 3);
  g->addWidget(lblDisclaimer, 4, 0, 1, 2);
  auto* boutons = new QVBoxLayout;
  boutons->addWidget(cmdOK);
  boutons->addWidget(cmdSysInfo);
  boutons->addStretch();
  g->addLayout(boutons, 0, 2, 3, 1);
  // Its designed size, or larger where the captions need it, so that nothing is cut.
  g->activate();
  setFixedSize(sizeHint().expandedTo(QSize(px(5730), px(3555))));
  // Esc closes the dialog as OK does.
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
}

void Feuille_apropos::StartSysInfo() {
  if (demarrer_infos_systeme()) return;
  QMessageBox::information(this, windowTitle(), texte_infos_systeme_absentes());
}

// ---------------------------------------------------------------------------------------------

void Feuille_lisezmoi::afficher() { afficher_modal<Feuille_lisezmoi>(kLisezmoi); }

Feuille_lisezmoi::Feuille_lisezmoi(QWidget* parent) : QDialog(parent) {
  setObjectName(kLisezmoi);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowTitle(
      texte_local(QStringLiteral("ORIFEX   Lisez-moi"), QStringLiteral("ORIFEX   Read me")));
  resize(px(5490), px(5235));
  Text_lisezmoi = new QPlainTextEdit(texte_lisezmoi(), this);
  Text_lisezmoi->setObjectName(QStringLiteral("Text_lisezmoi"));
  Text_lisezmoi->setReadOnly(true);
  Text_lisezmoi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(Text_lisezmoi);
}

// ---------------------------------------------------------------------------------------------

Feuille_reglementation* Feuille_reglementation::afficher() {
  return afficher_fenetre<Feuille_reglementation>(kReglementation, feuille_menu());
}

Feuille_reglementation::Feuille_reglementation(QWidget* parent) : QDialog(parent) {
  setObjectName(kReglementation);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(chaine(440));
  resize(px(7860), px(4050));
  setCursor(Qt::PointingHandCursor);
  Label_textreglementation = new QLabel(chaine(441), this);
  Label_textreglementation->setObjectName(QStringLiteral("Label_textreglementation"));
  Label_textreglementation->setAlignment(Qt::AlignCenter);
  QFont f = Label_textreglementation->font();
  f.setBold(true);
  f.setUnderline(true);
  Label_textreglementation->setFont(f);
  Label_textdecret26 = new QLabel(texte_local(QStringLiteral("Décret de 1926"), QStringLiteral("1926 Decree")), this);
  Label_textdecret26->setObjectName(QStringLiteral("Label_textdecret26"));
  Label_textce = new QLabel(chaine(449), this);
  Label_textce->setObjectName(QStringLiteral("Label_textce"));
  for (QLabel* l : {Label_textdecret26, Label_textce}) {
    QFont g = l->font();
    g.setBold(true);
    l->setFont(g);
  }

  auto* colonnes = new QHBoxLayout;
  auto* decret = new QVBoxLayout;
  auto* ce = new QVBoxLayout;
  decret->addWidget(Label_textdecret26);
  ce->addWidget(Label_textce);
  // The options of both columns form one group; a new window has none chosen.
  auto* groupe = new QButtonGroup(this);
  const auto& pages = pages_reglementation();
  for (int i = 0; i < pages.size(); ++i) {
    auto* o = new QRadioButton(chaine(pages[i].code), this);
    o->setObjectName(QString::fromLatin1(pages[i].option));
    groupe->addButton(o);
    (pages[i].decret_1926 ? decret : ce)->addWidget(o);
    options.append(o);
    connect(o, &QRadioButton::clicked, this, [this, i] { choisir(i); });
  }
  decret->addStretch();
  ce->addStretch();
  colonnes->addLayout(decret);
  colonnes->addLayout(ce);

  Command_quitter = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                    chaine(752), this);
  Command_quitter->setObjectName(QStringLiteral("Command_quitter"));
  Command_quitter->setAutoDefault(false);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Label_textreglementation);
  l->addLayout(colonnes);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(Command_quitter);
  l->addLayout(bas);
  // Esc presses Quitter (QDialog's reject).
  connect(Command_quitter, &QPushButton::clicked, this, &QDialog::close);
  // The window opens by a key (Ctrl+L) on its first page, its focus drawn; none is chosen.
  if (!options.isEmpty()) donner_focus_visible(options.first());
}

void Feuille_reglementation::choisir(int n) {
  const auto& pages = pages_reglementation();
  if (n < 0 || n >= pages.size()) return;
  ouvrir_page(chemin_page_reglementation(QString::fromLatin1(pages[n].page),
                                         langue_programme().anglais()));
}

}  // namespace orifex
