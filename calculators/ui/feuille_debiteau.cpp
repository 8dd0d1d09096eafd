#include "calculators/ui/feuille_debiteau.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "calculators/debiteau.h"
#include "calculators/simple.h"
#include "calculators/ui/controles.h"
#include "calculators/ui/formule.h"
#include "calculators/unites_tarage.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/nombres.h"
#include "common/noms_fenetres.h"
#include "common/tables_reference.h"
#include "common/ui/chaine_saisie.h"
#include "common/ui/touches.h"

namespace orifex::debiteau {

namespace c = code;

using namespace calculateurs;

Feuille_menu_debiteau::Feuille_menu_debiteau(QWidget* parent) : Feuille_menu_debiteau(lire_langue_calculateur(), parent) {}

Feuille_menu_debiteau::Feuille_menu_debiteau(const LangueCalculateur& langue, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      langue_(langue) {
  // The window follows the suite's language, and so does its question over typed values, with
  // its Yes and No.
  definir_langue(anglais() ? QStringLiteral("A") : QStringLiteral("F"));
  construire();
  converlangue();
}

void Feuille_menu_debiteau::construire() {
  setObjectName(fenetres::Feuille_menu);
  setWindowTitle(txt(c::kTitre));
  setFixedSize(560, 385);

  Frame_formule = new QGroupBox(txt(c::kFrameFormule), this);
  Frame_formule->setObjectName(QStringLiteral("Frame_formule"));
  Frame_formule->setGeometry(10, 10, 540, 150);
  QWidget* f = Frame_formule;
  Image1 = etiquette(f, "Image1", QRect(15, 24, 160, 66));
  Image1->setPixmap(dessiner_fraction(Image1->size(), QStringLiteral("Qm ="), QStringLiteral("E"),
                                      QStringLiteral("r")));
  Label_text = etiquette(f, "Label_text", QRect(190, 24, 340, 34), txt(c::kLabelText));
  Label_text->setWordWrap(true);
  Label_e = etiquette(f, "Label_e", QRect(190, 64, 340, 20), txt(c::kLabelE));
  Label_i = etiquette(f, "Label_i", QRect(15, 96, 515, 44), txt(c::kLabelI));
  Label_i->setWordWrap(true);

  Label_tarage = etiquette(this, "Label_tarage", QRect(20, 178, 200, 20), txt(c::kLabelTarage));
  saisie_tarage = boite(this, "saisie_tarage", QRect(230, 175, 90, 24), 8);
  Combo_unitetarage = new ListeUnites(QStringLiteral("Combo_unitetarage"), libelles_tarage(), this);
  Combo_unitetarage->setGeometry(330, 175, 120, 24);

  Label_surpression =
      etiquette(this, "Label_surpression", QRect(20, 213, 200, 20), txt(c::kLabelSurpression));
  saisie_surpression = boite(this, "saisie_surpression", QRect(230, 210, 40, 24), 2);
  Combo_coefecoulgaz = new ListeUnites(QStringLiteral("Combo_coefecoulgaz"), surpressions(), this);
  Combo_coefecoulgaz->setGeometry(330, 210, 60, 24);

  Label_puissance =
      etiquette(this, "Label_puissance", QRect(20, 248, 200, 20), txt(c::kLabelPuissance));
  saisie_debit = boite(this, "saisie_debit", QRect(230, 245, 90, 24), 10);
  Combo_unitedebit = new ListeUnites(QStringLiteral("Combo_unitedebit"), unites_puissance(), this);
  Combo_unitedebit->setGeometry(330, 245, 120, 24);

  Label_debiteau =
      etiquette(this, "Label_debiteau", QRect(20, 293, 200, 20), txt(c::kLabelDebiteau));
  Label_debiteau1 = resultat(this, "Label_debiteau1", QRect(230, 290, 90, 24));
  Label_unitedebit =
      etiquette(this, "Label_unitedebit", QRect(330, 293, 210, 20), txt(c::kLabelUniteDebit));

  Cmd_calcul = bouton(this, "Cmd_calcul", QRect(320, 340, 100, 30));
  Cmd_quit = bouton(this, "Cmd_quit", QRect(440, 340, 100, 30));

  // The entry chain. Backspace deletes the character before the caret, as everywhere else.
  chaine_ = new ChaineSaisie(this);
  const auto vider = [this] { Label_debiteau1->clear(); };
  const auto champ = [](QLineEdit* b, std::function<void()> entree, std::function<void()> haut,
                        std::function<void()> clic) {
    ChampSaisie ch = champ_numerique(b, std::move(entree), std::move(haut), std::move(clic));
    ch.tabulation = true;  // the calculation checks every box again
    return ch;
  };
  chaine_->ajouter(champ(
      saisie_tarage, [this] { entree_tarage(); }, {}, vider));
  chaine_->ajouter(champ(
      saisie_surpression, [this] { entree_surpression(); },
      [this] { ChaineSaisie::aller(saisie_tarage); },
      [this, vider] {
        vider();
        verifie_tarage();
      }));
  chaine_->ajouter(champ(
      saisie_debit, [this] { entree_debit(); }, [this] { ChaineSaisie::aller(saisie_surpression); },
      vider));
  // Each row's list opens from its box (Alt+Down, F4) and Tab goes from box to box, never onto
  // a list where the digits typed next would be lost.
  chaine_->lier_liste(saisie_tarage, Combo_unitetarage);
  chaine_->lier_liste(saisie_surpression, Combo_coefecoulgaz);
  chaine_->lier_liste(saisie_debit, Combo_unitedebit);

  // Values follow the boxes as they are typed; the flow then no longer matches the boxes and
  // goes, until the next calculation.
  connect(saisie_tarage, &QLineEdit::textChanged, this, [this, vider](const QString& t) {
    pdo_ = en_simple(valeur_boite(t));
    vider();
  });
  connect(saisie_surpression, &QLineEdit::textChanged, this, [this, vider](const QString& t) {
    s_ = en_simple(valeur_boite(t));
    vider();
  });
  connect(saisie_debit, &QLineEdit::textChanged, this, vider);

  Combo_unitetarage->definir_action([this, vider] {
    vider();
    ChaineSaisie::aller(saisie_tarage);
  });
  Combo_unitedebit->definir_action([this, vider] {
    vider();
    ChaineSaisie::aller(saisie_debit);
  });
  Combo_coefecoulgaz->definir_action([this, vider] {
    vider();
    saisie_surpression->setText(Combo_coefecoulgaz->currentText());
    ChaineSaisie::aller(saisie_debit);
  });
  connect(Cmd_calcul, &QPushButton::clicked, this, [this] { calcul(); });
  connect(Cmd_quit, &QPushButton::clicked, this, &QWidget::close);
  // Escape closes as the exit button does, asking first over typed values.
  saisie_.retenir(this);
  demander_avant_de_fermer(this, {[this] { return saisie_.changee(this); }});

  ordre_tabulation({saisie_tarage, saisie_surpression, saisie_debit, Cmd_calcul, Cmd_quit});
  QTimer::singleShot(0, this, [this] { ChaineSaisie::aller(saisie_tarage); });
}

// Any letter but "F" is English, for every text of the window, as for its buttons.
bool Feuille_menu_debiteau::anglais() const { return langue_.lettre != QLatin1String("F"); }

QString Feuille_menu_debiteau::txt(int code) const { return texte(code, anglais()); }

void Feuille_menu_debiteau::converlangue() {
  Cmd_calcul->setText(txt(c::kCmdCalcul));
  Cmd_quit->setText(txt(c::kCmdQuit));
}

void Feuille_menu_debiteau::message(const QString& texte_message) {
  afficher_bulle({txt(c::kTitre), texte_message, 0, true, false});
}

void Feuille_menu_debiteau::message(int code) { message(txt(code)); }

bool Feuille_menu_debiteau::verifie_tarage(bool avancer) {
  saisie_tarage->setCursorPosition(saisie_tarage->text().size());
  const Tarage t =
      debiteau::verifie_tarage(Combo_unitetarage->currentIndex(), saisie_tarage->text());
  pdo_ = t.pdo;
  if (t.verdict == Verdict::Accepte) {
    if (avancer) ChaineSaisie::aller(saisie_surpression);
    return true;
  }
  ChaineSaisie::aller(saisie_tarage);
  message(t.verdict == Verdict::Mini ? c::kMini : c::kMaxi);
  return false;
}

bool Feuille_menu_debiteau::controle_surpression(bool avancer) {
  s_ = en_simple(valeur_boite(saisie_surpression->text()));
  if (surpression_admise(saisie_surpression->text())) {
    if (avancer) ChaineSaisie::aller(saisie_debit);
    return true;
  }
  ChaineSaisie::aller(saisie_surpression);
  message(c::kSurpression);
  return false;
}

void Feuille_menu_debiteau::conversion_puissance() {
  saisie_debit->setCursorPosition(saisie_debit->text().size());
  e_ = debiteau::conversion_puissance(Combo_unitedebit->index_utile(), saisie_debit->text());
}

bool Feuille_menu_debiteau::signaler_vide(QLineEdit* boite, int code) {
  if (!boite->text().isEmpty()) return false;
  ChaineSaisie::aller(boite);
  message(code);
  return true;
}

void Feuille_menu_debiteau::entree_tarage() {
  if (!signaler_vide(saisie_tarage, c::kTarageVide)) verifie_tarage();
}

void Feuille_menu_debiteau::entree_surpression() {
  if (saisie_surpression->text().isEmpty()) saisie_surpression->setText(QStringLiteral("10"));
  controle_surpression();
}

// Enter in the power, the last box, calculates as Cmd_calcul does.
void Feuille_menu_debiteau::entree_debit() {
  if (!signaler_vide(saisie_debit, c::kDebitVide)) calcul();
}

void Feuille_menu_debiteau::calcul() {
  // A refused calculation leaves no earlier flow beside the new entries.
  Label_debiteau1->clear();
  if (signaler_vide(saisie_tarage, c::kTarageVide)) return;
  if (saisie_surpression->text().isEmpty()) saisie_surpression->setText(QStringLiteral("10"));
  if (signaler_vide(saisie_debit, c::kDebitVide)) return;
  // Whatever was typed last, the set pressure and the overpressure are checked before use.
  if (!verifie_tarage(false) || !controle_surpression(false)) return;
  calcul_debit();
}

void Feuille_menu_debiteau::calcul_debit() {
  conversion_puissance();
  const Debit d = debiteau::calcul_debit(pdo_, s_, e_, lire_moliertarage());
  p1_ = d.p1;
  switch (d.echec) {
    case Echec::Aucun:
      qm_ = d.qm;
      Label_debiteau1->setText(texte_court(d.qm));
      return;
    case Echec::AuDelaCritique:
      Label_debiteau1->clear();
      message(txt(c::kAuDelaCritique).arg(texte_court(d.p1)));
      return;
    case Echec::HorsTable:
      Label_debiteau1->clear();
      message(txt(c::kHorsTable).arg(texte_court(d.p1), texte_court(d.derniere_pression)));
      return;
    case Echec::TableIllisible: {
      Label_debiteau1->clear();
      // A table refused for one of its cells: the cell is named after the usual words.
      const QString raison = raison_table_reference(QStringLiteral("moliertarage"));
      message(raison.isEmpty() ? txt(c::kTableIllisible)
                               : txt(c::kTableIllisible) + QLatin1Char('\n') + raison);
      return;
    }
    case Echec::Depassement:
      Label_debiteau1->clear();
      message(c::kDepassement);
      return;
    case Echec::PuissanceNegative:
      Label_debiteau1->clear();
      ChaineSaisie::aller(saisie_debit);
      message(c::kPuissanceNegative);
      return;
  }
}

}  // namespace orifex::debiteau
