/*
 * Runs the fire-case window for a vessel holding gas: construire builds the widgets and puts each
 * box into a ChaineSaisie entry chain, whose Enter, focus-in and focus-out handlers call the
 * entree_ and controle_ methods. The members f_, pdo_ and a_prime_ follow the boxes as they are
 * typed, and are replaced by converted values when a box is checked. calcul_section reads those
 * members, calls feu::calcul_section, and either fills the result labels or clears them and shows
 * a message. drapeau_ holds "1" after a refused set pressure. The optional area frame fills the
 * area box from a diameter and a length; the event filter resizes the window as that frame shows
 * or hides, and steers Tab among the buttons.
 */
#include "calculators/ui/feuille_feugaz.h"

#include <QEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "calculators/feu.h"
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

namespace orifex::feugaz {

namespace c = feu::code;

using namespace calculateurs;

// Delegates to the second constructor, passing the language read by lire_langue_calculateur.
Feuille_menu_feugaz::Feuille_menu_feugaz(QWidget* parent) : Feuille_menu_feugaz(lire_langue_calculateur(), parent) {}

Feuille_menu_feugaz::Feuille_menu_feugaz(const LangueCalculateur& langue, QWidget* parent)
    : QWidget(parent), langue_(langue) {
  // The program's own questions (closing over typed values, with its Yes and No) speak the
  // language of the window's messages.
  definir_langue(langue_.messages_francais() ? QStringLiteral("F") : QStringLiteral("A"));
  // controle_langue rewrites the captions of widgets that construire creates, so it must run after
  // construire.
  construire();
  controle_langue();
}

void Feuille_menu_feugaz::construire() {
  setObjectName(fenetres::Feuille_menu);
  // Every caption is first set in French (texte with false); controle_langue replaces them when
  // English captions are configured.
  setWindowTitle(texte(c::kTitre, false));

  Frame_formule = new QGroupBox(texte(c::kFrameFormule, false), this);
  Frame_formule->setObjectName(QStringLiteral("Frame_formule"));
  Frame_formule->setGeometry(10, 10, 640, 400);
  QWidget* f = Frame_formule;

  Image_formule = etiquette(f, "Image_formule", QRect(15, 22, 330, 72));
  // The formula as the calculation works it: the 0.06 cm² it adds to the fraction is shown,
  // so that the area shown is the one the formula gives.
  Image_formule->setPixmap(dessiner_fraction(Image_formule->size(), QStringLiteral("A ="),
                                             QStringLiteral("18.2 · F' · A'"),
                                             QStringLiteral("√(P × 1.1 + 1.013)"),
                                             QStringLiteral("+ 0.06")));
  // The formula is only a picture, so its text is also given here as the accessible name.
  Image_formule->setAccessibleName(
      QStringLiteral("A = 18.2 · F' · A' / √(P × 1.1 + 1.013) + 0.06"));
  Label_formule =
      etiquette(f, "Label_formule", QRect(15, 100, 380, 20), texte(c::kLabelFormule, false));

  Label_textf = etiquette(f, "Label_textf", QRect(15, 126, 380, 34), texte(c::kLabelTextf, false));
  Label_textf->setWordWrap(true);
  Label_f = etiquette(f, "Label_f", QRect(400, 132, 40, 20), QStringLiteral("F' ="));
  saisie_f = boite(f, "saisie_f", QRect(440, 130, 80, 24), 5);

  Label_textp = etiquette(f, "Label_textp", QRect(15, 170, 380, 20), texte(c::kLabelTextp, false));
  Label_p = etiquette(f, "Label_p", QRect(400, 170, 40, 20), QStringLiteral("P  ="));
  saisie_tarage = boite(f, "saisie_tarage", QRect(440, 168, 80, 24), 14);
  // The captions come in the order of unites_tarage(), and the current index is passed to
  // feu::controle_donneetarage to choose the unit.
  Combo_tarage = new ListeUnites(QStringLiteral("Combo_tarage"), libelles_tarage(), f);
  Combo_tarage->setGeometry(525, 168, 108, 24);

  Label_textas =
      etiquette(f, "Label_textas", QRect(15, 206, 380, 20), texte(c::kLabelTextas, false));
  Label_as = etiquette(f, "Label_as", QRect(400, 206, 40, 20), QStringLiteral("A' ="));
  saisie_surface = boite(f, "saisie_surface", QRect(440, 204, 80, 24), 0);
  Combo_surface = new ListeUnites(QStringLiteral("Combo_surface"), feu::unites_surface(), f);
  Combo_surface->setGeometry(525, 204, 108, 24);
  Cmd_calculsurface =
      bouton(f, "Cmd_calculsurface", QRect(525, 236, 108, 26), texte(c::kCmdCalculSurface, false));

  Label_texta = etiquette(f, "Label_texta", QRect(15, 246, 380, 20), texte(c::kLabelTexta, false));
  Label_a = etiquette(f, "Label_a", QRect(400, 246, 40, 20), QStringLiteral("A ="));
  Label_resultat = resultat(f, "Label_resultat", QRect(440, 244, 80, 24));
  Label_textasq =
      etiquette(f, "Label_textasq", QRect(15, 280, 380, 20), texte(c::kLabelTextasq, false));
  Label_resultatsq = resultat(f, "Label_resultatsq", QRect(440, 278, 80, 24));
  Label_sylbolbuse =
      etiquette(f, "Label_sylbolbuse", QRect(15, 314, 380, 20), texte(c::kLabelSymbole, false));
  Label_buse = resultat(f, "Label_buse", QRect(440, 312, 80, 24));
  Label_sectionbusecm2 = etiquette(f, "Label_sectionbusecm2", QRect(15, 340, 380, 20),
                                   texte(c::kLabelSectionCm2, false));
  Label_tsectioncm2 = resultat(f, "Label_tsectioncm2", QRect(440, 338, 80, 24));
  Label_sectionbusesq = etiquette(f, "Label_sectionbusesq", QRect(15, 366, 380, 20),
                                  texte(c::kLabelSectionSq, false));
  Label_tsectionsq = resultat(f, "Label_tsectionsq", QRect(440, 364, 80, 24));

  Frame_calculsurface = new QGroupBox(texte(c::kFrameCalculSurface, false), this);
  Frame_calculsurface->setObjectName(QStringLiteral("Frame_calculsurface"));
  Frame_calculsurface->setGeometry(10, 420, 640, 100);
  QWidget* s = Frame_calculsurface;
  Label_diametre =
      etiquette(s, "Label_diametre", QRect(15, 28, 200, 20), texte(c::kLabelDiametre, false));
  saisie_diametre = boite(s, "saisie_diametre", QRect(220, 26, 80, 24), 6);
  Label_unitediametre =
      etiquette(s, "Label_unitediametre", QRect(310, 28, 100, 20), texte(c::kMetres, false));
  Label_longueur =
      etiquette(s, "Label_longueur", QRect(15, 62, 200, 20), texte(c::kLabelLongueur, false));
  saisie_longueur = boite(s, "saisie_longueur", QRect(220, 60, 80, 24), 6);
  Label_unitelongueur =
      etiquette(s, "Label_unitelongueur", QRect(310, 62, 100, 20), texte(c::kMetres, false));
  // These two captions are fixed French strings; controle_langue leaves them as they are.
  Cmd_calcul = bouton(s, "Cmd_calcul", QRect(440, 24, 100, 28), QStringLiteral("Calcul"));
  Cmd_quit = bouton(s, "Cmd_quit", QRect(440, 58, 100, 28), QStringLiteral("Quitter"));

  // The exit button is placed below the area frame (which spans y 420 to 520) for when that frame
  // is shown; the lines below switch to the compact layout.
  cmd_exit = bouton(this, "cmd_exit", QRect(550, 545, 100, 30), texte(c::kCmdExit, false));

  // The frame is hidden before its event filter is installed, so the event filter never sees this
  // Hide; the compact geometry (exit at y 420, window 660×465) is therefore set by hand on the
  // next lines.
  Frame_calculsurface->hide();
  Frame_calculsurface->installEventFilter(this);
  cmd_exit->move(550, 420);
  setFixedSize(660, 465);
  // Both calculation buttons stay hidden until focus reaches the area box or the length box.
  Cmd_calculsurface->hide();
  Cmd_calcul->hide();

  // The entry chain. Backspace deletes the character before the caret, as everywhere else.
  chaine_ = new ChaineSaisie(this);
  ChampSaisie cf = champ_numerique(saisie_f, [this] { entree_f(); });
  // f_ is updated when F' loses focus, not as it is typed; calcul_section reads the box again
  // anyway.
  cf.perte_focus = [this] { f_ = en_simple(valeur_boite(saisie_f->text())); };
  chaine_->ajouter(cf);

  ChampSaisie ct = champ_numerique(
      saisie_tarage, [this] { entree_tarage(); }, [this] { ChaineSaisie::aller(saisie_f); },
      [this] { clic_tarage(); });
  // Leaving a box that holds a set pressure checks it; an empty one is reported by Enter and
  // by the calculation, which check it again.
  ct.perte_focus = [this] {
    // After a refusal, controle_donneetarage has already cleared the box and shown its message.
    // While the "1" flag stands, leaving the box does not check it again; Enter and calcul_section
    // still check it, and clear the flag.
    if (drapeau_ != QLatin1String("1") && !saisie_tarage->text().isEmpty()) controle_donneetarage();
  };
  chaine_->ajouter(ct);
  chaine_->lier_liste(saisie_tarage, Combo_tarage);

  ChampSaisie cs = champ_numerique(
      saisie_surface, [this] { entree_surface(); }, [this] { ChaineSaisie::aller(saisie_tarage); },
      [this] { clic_surface(); });
  // Leaving the area box converts the value with the chosen unit, which sets a_prime_ and
  // unite_surface_ and refreshes the dimension unit labels.
  cs.perte_focus = [this] { controle_donneesurface(); };
  cs.prise_focus = [this] {
    // The area-calculation button shows when at least one of F' and the set pressure holds text;
    // it stays hidden only when both are empty.
    if (!(saisie_f->text().isEmpty() && saisie_tarage->text().isEmpty())) Cmd_calculsurface->show();
  };
  chaine_->ajouter(cs);
  chaine_->lier_liste(saisie_surface, Combo_surface);

  ChampSaisie cd = champ_numerique(saisie_diametre, [this] { entree_diametre(); });
  // The diameter is stored each time its box loses focus, so calcul_depuis_dimensions sees the
  // latest value.
  cd.perte_focus = [this] { controle_donneediametre(); };
  chaine_->ajouter(cd);
  ChampSaisie cl = champ_numerique(
      saisie_longueur, [this] { entree_longueur(); },
      [this] { ChaineSaisie::aller(saisie_diametre); });
  // Entering the length box is enough to show the Calcul button.
  cl.prise_focus = [this] { Cmd_calcul->show(); };
  chaine_->ajouter(cl);

  // Values follow the boxes as they are typed; the results then no longer match the boxes
  // and go, until the next calculation.
  connect(saisie_f, &QLineEdit::textChanged, this, [this] { vider_resultats(); });
  connect(saisie_tarage, &QLineEdit::textChanged, this, [this](const QString& t) {
    // pdo_ holds the number as typed, in whatever unit is chosen, until controle_donneetarage
    // replaces it with the converted value.
    pdo_ = en_simple(valeur_boite(t));
    vider_resultats();
  });
  connect(saisie_surface, &QLineEdit::textChanged, this, [this](const QString& t) {
    // As for the set pressure, a_prime_ holds the raw number until controle_donneesurface converts
    // it with the area unit.
    a_prime_ = en_simple(valeur_boite(t));
    vider_resultats();
  });

  // A new unit makes the old results stale, and the typed number is checked again in that unit
  // before focus returns to the box.
  Combo_tarage->definir_action([this] {
    vider_resultats();
    controle_donneetarage();
    ChaineSaisie::aller(saisie_tarage);
  });
  Combo_surface->definir_action([this] { choix_surface(); });
  connect(Cmd_calculsurface, &QPushButton::clicked, this, [this] { ouvrir_calcul_surface(); });
  // Hiding the frame fires its Hide event, and the event filter then shrinks the window back to
  // 465 pixels.
  connect(Cmd_quit, &QPushButton::clicked, this, [this] {
    Frame_calculsurface->hide();
    ChaineSaisie::aller(saisie_surface);
  });
  connect(Cmd_calcul, &QPushButton::clicked, this, [this] { calcul_depuis_dimensions(); });
  connect(cmd_exit, &QPushButton::clicked, this, &QWidget::close);
  // Escape closes as the exit button does, asking first over typed values.
  saisie_.retenir(this);
  // The snapshot is taken once every box exists, so anything typed afterwards counts as a change
  // when the window is asked to close.
  demander_avant_de_fermer(this, {[this] { return saisie_.changee(this); }});

  ordre_tabulation({saisie_f, saisie_tarage, saisie_surface, Combo_tarage, Combo_surface,
                    Cmd_calculsurface, saisie_diametre, saisie_longueur, Cmd_calcul, Cmd_quit,
                    cmd_exit});
  // After the chain's own filter, so that Tab is seen here first.
  for (QWidget* w : std::initializer_list<QWidget*>{saisie_surface, saisie_longueur,
                                                    Cmd_calculsurface, Cmd_calcul, Cmd_quit,
                                                    cmd_exit}) {
    // The filter also receives the area frame's Show and Hide events, since it was installed on
    // the frame earlier.
    w->installEventFilter(this);
  }
  // Deferred to the event loop, so focus goes to F' after the constructor has returned and the
  // window can be shown.
  QTimer::singleShot(0, this, [this] { ChaineSaisie::aller(saisie_f); });
}

void Feuille_menu_feugaz::controle_langue() {
  // Captions and messages each have their own language setting; only the captions are handled
  // here, and French stays when English captions are not set.
  if (!langue_.legendes_anglaises()) return;
  const auto en = [](int code) { return texte(code, true); };
  setWindowTitle(en(c::kTitre));
  Frame_formule->setTitle(en(c::kFrameFormule));
  Label_formule->setText(en(c::kLabelFormule));
  Label_textf->setText(en(c::kLabelTextf));
  Label_textp->setText(en(c::kLabelTextp));
  Label_textas->setText(en(c::kLabelTextas));
  Label_texta->setText(en(c::kLabelTexta));
  Label_textasq->setText(en(c::kLabelTextasq));
  Label_sylbolbuse->setText(en(c::kLabelSymbole));
  Label_sectionbusecm2->setText(en(c::kLabelSectionCm2));
  Label_sectionbusesq->setText(en(c::kLabelSectionSq));
  Cmd_calculsurface->setText(en(c::kCmdCalculSurface));
  Frame_calculsurface->setTitle(en(c::kFrameCalculSurface));
  Label_diametre->setText(en(c::kLabelDiametre));
  Label_longueur->setText(en(c::kLabelLongueur));
  cmd_exit->setText(en(c::kCmdExit));
  // The dimension unit labels are recomputed, since their metre caption follows the message
  // language.
  unitemesure();
}

void Feuille_menu_feugaz::message(int code, bool modal) {
  // Messages are in English whenever French messages are not configured, whatever language the
  // captions use.
  const bool anglais = !langue_.messages_francais();
  afficher_bulle({texte(code, anglais), texte(code + 1, anglais), 0, modal, false});
}

void Feuille_menu_feugaz::controle_donneetarage() {
  saisie_tarage->setCursorPosition(saisie_tarage->text().size());
  // The flag is cleared before the check, so an accepted value leaves it empty; tarage_valide
  // relies on this.
  drapeau_.clear();
  const feu::Tarage t =
      feu::controle_donneetarage(Combo_tarage->currentIndex(), saisie_tarage->text());
  // pdo_ takes the converted value even when the value is refused; clearing the box just below
  // then resets it through textChanged.
  pdo_ = t.pdo;
  if (t.verdict == feu::Verdict::Accepte) return;
  // No result stays beside a refused set pressure.
  vider_resultats();
  drapeau_ = QStringLiteral("1");
  // Focus returns to the emptied box before the balloon appears. Any verdict other than Accepte or
  // Mini is reported as the maximum.
  saisie_tarage->clear();
  ChaineSaisie::aller(saisie_tarage);
  message(t.verdict == feu::Verdict::Mini ? c::kMini : c::kMaxi);
}

bool Feuille_menu_feugaz::tarage_valide() {
  controle_donneetarage();
  // True only when the check just run left no refusal flag.
  return drapeau_ != QLatin1String("1");
}

void Feuille_menu_feugaz::controle_donneesurface() {
  const feu::Surface s =
      feu::controle_donneesurface(Combo_surface->index_utile(), saisie_surface->text());
  a_prime_ = s.a_prime;
  unite_surface_ = s.unite;
  // A unite_surface_ of 2 gives feet for both dimension labels; any other value gives metres.
  unitemesure();
  // a_prime_ and the unit are kept even when the overflow message is shown.
  if (s.depassement) message(c::kDepassement);
}

void Feuille_menu_feugaz::unitemesure() {
  // The feet caption is always taken in French; the metre caption follows the message language.
  const QString u = unite_surface_ == 2 ? texte(c::kPieds, false)
                                        : texte(c::kMetres, !langue_.messages_francais());
  Label_unitediametre->setText(u);
  Label_unitelongueur->setText(u);
}

void Feuille_menu_feugaz::calcul_section() {
  // Whatever was typed last, the set pressure is converted and checked before it is used.
  if (!tarage_valide()) return;
  // F' is read again because Enter in the area box can reach this point before F' has lost focus.
  f_ = en_simple(valeur_boite(saisie_f->text()));
  const feu::Surface s =
      feu::controle_donneesurface(Combo_surface->index_utile(), saisie_surface->text());
  if (s.depassement) {  // reported by controle_donneesurface
    vider_resultats();
    return;
  }
  // The relief area uses the converted pdo_, the a_prime_ member and the reference table's sectapi
  // data.
  const feu::Section r = feu::calcul_section(f_, pdo_, a_prime_, tables_reference().sectapi());
  // p1_ is stored before the failure is examined, so p1() reports the last attempt even when it
  // fails.
  p1_ = r.p1;
  // The first three failures clear every result and, where a box is at fault, put focus there
  // before the message; any other failure falls through, so the computed areas are still shown.
  switch (r.echec) {
    case feu::Echec::Depassement:
      vider_resultats();
      message(c::kDepassement);
      return;
    case feu::Echec::FNegatif:
      vider_resultats();
      ChaineSaisie::aller(saisie_f);
      message(c::kFNegatif);
      return;
    case feu::Echec::SurfaceNegative:
      vider_resultats();
      ChaineSaisie::aller(saisie_surface);
      message(c::kSurfaceNegative);
      return;
    default:
      break;
  }
  // Both areas are shown even when no orifice matches.
  Label_resultat->setText(texte_court(r.a_cm2));
  Label_resultatsq->setText(texte_court(r.a_in2));
  if (r.orifice) {
    Label_buse->setText(r.orifice->lettre);
    Label_tsectioncm2->setText(texte_court(r.orifice->section_cm2));
    Label_tsectionsq->setText(texte_court(r.orifice->section_in2));
    return;
  }
  // With no orifice found, only the orifice labels are cleared and the areas stay; an unreadable
  // table gets its own message, and every other case gets kAucunOrifice.
  vider_orifice();
  message(r.echec == feu::Echec::TableIllisible ? c::kTableIllisible : c::kAucunOrifice);
}

void Feuille_menu_feugaz::controle_donneediametre() { d_ = feu::dimension(saisie_diametre->text()); }
void Feuille_menu_feugaz::controle_donneelongueur() { l_ = feu::dimension(saisie_longueur->text()); }

void Feuille_menu_feugaz::calcul_surface() {
  // Writing into the area box fires textChanged, which resets a_prime_ to the raw text and clears
  // the results; hiding the frame then shrinks the window.
  a_prime_ = feu::calcul_surface(d_, l_);
  saisie_surface->setText(feu::texte_surface(a_prime_));
  Frame_calculsurface->hide();
}

void Feuille_menu_feugaz::vider_orifice() {
  Label_buse->clear();
  Label_tsectioncm2->clear();
  Label_tsectionsq->clear();
}

void Feuille_menu_feugaz::vider_resultats() {
  Label_resultat->clear();
  Label_resultatsq->clear();
  vider_orifice();
}

void Feuille_menu_feugaz::remise_blanc() {
  Frame_calculsurface->hide();
  vider_resultats();
  saisie_diametre->clear();
  saisie_longueur->clear();
  // Unlike the frame's buttons, the area-calculation button comes back here, ready for a new area
  // calculation.
  Cmd_calculsurface->show();
}

bool Feuille_menu_feugaz::signaler_vide(QLineEdit* boite, int code) {
  if (!boite->text().isEmpty()) return false;
  message(code);
  ChaineSaisie::aller(boite);
  return true;
}

void Feuille_menu_feugaz::entree_f() {
  // A filled F' moves on to the set pressure; an empty one keeps focus and shows a non-modal
  // message.
  if (!saisie_f->text().isEmpty()) {
    ChaineSaisie::aller(saisie_tarage);
    return;
  }
  ChaineSaisie::aller(saisie_f);
  message(c::kFPremier, false);
}

void Feuille_menu_feugaz::entree_tarage() {
  if (signaler_vide(saisie_tarage, c::kTarageVide)) return;
  controle_donneetarage();
  // Focus moves on to the area box only when the value was accepted; otherwise the check has
  // already put focus back on the set-pressure box.
  if (drapeau_ != QLatin1String("1")) ChaineSaisie::aller(saisie_surface);
}

void Feuille_menu_feugaz::entree_surface() {
  // Enter in the area box means the typed area is used, so the button that would calculate it is
  // hidden.
  Cmd_calculsurface->hide();
  if (signaler_vide(saisie_surface, c::kSurfaceVide)) return;
  controle_donneesurface();
  // calcul_section checks the set pressure again before using it.
  calcul_section();
}

void Feuille_menu_feugaz::entree_diametre() {
  if (signaler_vide(saisie_diametre, c::kDiametreVide)) return;
  controle_donneediametre();
  ChaineSaisie::aller(saisie_longueur);
}

void Feuille_menu_feugaz::entree_longueur() {
  if (signaler_vide(saisie_longueur, c::kLongueurVide)) return;
  controle_donneelongueur();
  // The Calcul button is shown, but focus stays in the length box.
  Cmd_calcul->show();
}

void Feuille_menu_feugaz::clic_tarage() {
  // Nothing happens unless F' is empty; in that case the user is sent back to F' with a message.
  if (!saisie_f->text().isEmpty()) return;
  message(c::kFSecond);
  ChaineSaisie::aller(saisie_f);
}

void Feuille_menu_feugaz::clic_surface() {
  // The results and dimensions are reset first. Then an empty F' takes focus with its message, and
  // an empty set pressure only gets its message while focus stays in the area box.
  remise_blanc();
  if (saisie_f->text().isEmpty()) {
    message(c::kFSecond);
    ChaineSaisie::aller(saisie_f);
  } else if (saisie_tarage->text().isEmpty()) {
    message(c::kTarageVide);
  }
}

void Feuille_menu_feugaz::choix_surface() {
  // The check runs before the box is emptied, so unite_surface_ and the unit labels take the new
  // unit from the value still typed.
  controle_donneesurface();
  ChaineSaisie::aller(saisie_surface);
  saisie_surface->clear();
  // textChanged has already reset a_prime_ from the emptied box; it is set to 0 here as well.
  a_prime_ = 0;
  Frame_calculsurface->hide();
  remise_blanc();
}

void Feuille_menu_feugaz::ouvrir_calcul_surface() {
  // The Show event makes the event filter grow the window to 590 pixels, with the exit button at y
  // 545.
  Frame_calculsurface->show();
  saisie_surface->clear();
  a_prime_ = 0;
  ChaineSaisie::aller(saisie_diametre);
  // Calcul stays hidden until focus reaches the length box.
  Cmd_calcul->hide();
}

void Feuille_menu_feugaz::calcul_depuis_dimensions() {
  Cmd_calculsurface->hide();
  // Both dimensions are read again, since a box may not have lost focus. The area is computed and
  // written into the area box, then converted with its unit, and only then is the section
  // calculated.
  controle_donneediametre();
  controle_donneelongueur();
  calcul_surface();
  controle_donneesurface();
  calcul_section();
}

bool Feuille_menu_feugaz::touche_tabulation(QObject* objet, const QKeyEvent& k) {
  // Only plain Tab and Shift+Tab are taken; with Ctrl or Alt, the key goes on unhandled.
  if (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const bool avant = k.key() == Qt::Key_Tab;
  if (!avant && k.key() != Qt::Key_Backtab) return false;
  QList<QWidget*> boutons;
  for (QWidget* b : {static_cast<QWidget*>(Cmd_calculsurface), static_cast<QWidget*>(Cmd_calcul),
                     static_cast<QWidget*>(Cmd_quit), static_cast<QWidget*>(cmd_exit)}) {
    // A button inside the hidden area frame is not visible, so it drops out of the list. For
    // example, with the frame hidden the list is Cmd_calculsurface (when shown) and cmd_exit.
    if (b->isVisible() && b->isEnabled()) boutons << b;
  }
  if (objet == saisie_surface || objet == saisie_longueur) {
    // Tab from the length box validates it and aims at Calcul. From an empty area box whose button
    // is shown, Tab goes to that button without calculating. Otherwise Tab runs Enter's
    // calculation and aims at exit only when an area was found.
    if (!avant) return false;  // Shift+Tab: the chain goes back up the column
    QWidget* suivant = nullptr;
    if (objet == saisie_longueur) {
      entree_longueur();
      suivant = Cmd_calcul;
    } else if (saisie_surface->text().isEmpty() && Cmd_calculsurface->isVisible()) {
      suivant = Cmd_calculsurface;
    } else {
      entree_surface();
      if (!Label_resultat->text().isEmpty()) suivant = cmd_exit;
    }
    // A failed check has kept the focus on its box, with its message.
    if (suivant && suivant->isVisible() && static_cast<QWidget*>(objet)->hasFocus()) {
      donner_focus_visible(suivant);
    }
    // The key is used even when focus stays put, so the chain does not move focus as well.
    return true;
  }
  const qsizetype i = boutons.indexOf(static_cast<QWidget*>(objet));
  // A widget that is not one of the listed buttons leaves the key to the chain.
  if (i < 0) return false;
  // Tab on the last listed button wraps to F'. Shift+Tab on the first wraps to the length box when
  // the frame is shown, or to the area box otherwise; with the example list, Shift+Tab on
  // Cmd_calculsurface returns to the area box.
  if (avant && i + 1 < boutons.size()) {
    donner_focus_visible(boutons[i + 1]);
  } else if (avant) {
    ChaineSaisie::aller(saisie_f);
  } else if (i > 0) {
    donner_focus_visible(boutons[i - 1]);
  } else {
    ChaineSaisie::aller(Frame_calculsurface->isVisible() ? saisie_longueur : saisie_surface);
  }
  return true;
}

bool Feuille_menu_feugaz::eventFilter(QObject* objet, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      touche_tabulation(objet, *static_cast<QKeyEvent*>(event))) {
    return true;
  }
  if (objet == Frame_calculsurface &&
      (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    // Shown frame: exit at y 545 and a window 590 high. Hidden frame: exit at y 420 and a window
    // 465 high, so the exit button always sits below whatever is visible.
    const bool cadre = event->type() == QEvent::Show;
    cmd_exit->move(550, cadre ? 545 : 420);
    setFixedSize(660, cadre ? 590 : 465);
  }
  return QWidget::eventFilter(objet, event);
}

}  // namespace orifex::feugaz
