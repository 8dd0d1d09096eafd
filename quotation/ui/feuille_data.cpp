/*
 * Shows the current item's record as a read-only data sheet, with the remarks and the figure as
 * the only fields the user can type in. The constructor builds the layout once, then fills it from
 * article_courant. The left column holds materials, noise and force; the right column holds sizes,
 * ratings, sections and pressures. One of three fluid group boxes, chosen by the fluid kind,
 * shares the right-hand cell. Saving stores the remarks, unloads the accessories window and this
 * sheet, then opens the offer window. Modify unloads both windows with the modification flag set,
 * and quitting resets the item. An application-wide filter swallows Ctrl+Tab aimed at the sheet.
 */
#include "quotation/ui/feuille_data.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "quotation/accessoires.h"
#include "quotation/fiche_donnees.h"
#include "quotation/ui/cadre_offre.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/registre_fenetres.h"
#include "quotation/ui/installation.h"
#include "common/noms_fenetres.h"
#include "common/ui/touches.h"

namespace orifex {

namespace {

// The registry name of this window, used to declare it, to find it already loaded and to unload
// it.
const QString kNom = fenetres::Feuille_data;

// Ctrl+Tab (and Ctrl+Shift+Tab) would bring another child window of the main frame in front of
// the data sheet, which stays loaded behind it: the home page's new quotation, or the item's
// next step taken again, would then unload it with its typed remarks unasked, or show it later
// with the values of an item since changed. The sheet is a step of the item, left by its own
// buttons (and Esc, which asks before typed text is lost): these keys are refused on it.
class RefusCtrlTab : public QObject {
 public:
  // Parented to the sheet, so the filter object is deleted together with the sheet.
  explicit RefusCtrlTab(QWidget* fiche) : QObject(fiche), fiche_(fiche) {
    // On the application: the main frame's own filter sees the key before the sheet would.
    qApp->installEventFilter(this);
  }

 protected:
  // Acts only on key presses and releases that carry Ctrl with Tab or Backtab; Backtab is checked
  // as well because Ctrl+Shift+Tab arrives as that key.
  bool eventFilter(QObject* objet, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    if (!(k->modifiers() & Qt::ControlModifier)) return false;
    if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) return false;
    auto* w = qobject_cast<QWidget*>(objet);
    // Keys aimed at widgets outside the sheet go through untouched; only the sheet and its
    // descendants are shielded.
    if (!w || (w != fiche_ && !fiche_->isAncestorOf(w))) return false;
    // Beeps once on the press, then swallows both the press and the matching release.
    if (event->type() == QEvent::KeyPress) QApplication::beep();
    return true;
  }

 private:
  QWidget* fiche_;
};

// Registers the opener under kNom. An instance that is already loaded is only shown full frame,
// with the values it loaded at creation. Otherwise the translation runs for screen code 1100, and
// a new sheet is built, registered, shown, and then given the focus.
void declarer(RegistreFenetres& r) {
  r.declarer(kNom, [] {
  if (QWidget* w = fenetre_chargee(kNom)) {
    afficher_plein_cadre(w);
    return;
  }
  // The English words go into the record before the sheet loads.
  if (langue_programme().ecran == 1100) traduction_anglais(article_courant);
  auto* f = new Feuille_data;
  enregistrer_fenetre_offre(kNom, f);
  afficher_plein_cadre(f);
  f->donner_les_touches();
});
}

// A number as the record holds it, in plain text.
QString nombre(double v) { return QString::number(v, 'g', 7); }
QString nombre(float v) { return QString::number(static_cast<double>(v), 'g', 7); }

// Appends the unit after a space unless the unit is empty or only blanks. For example, ("12",
// "bar") gives "12 bar", while ("12", "  ") gives "12".
QString avec_unite(const QString& valeur, const QString& unite) {
  return unite.trimmed().isEmpty() ? valeur : valeur + QLatin1Char(' ') + unite;
}

}  // namespace

// The public entry point, which leaves the registration itself inside this file.
void declarer_fenetres_data(RegistreFenetres& r) { declarer(r); }

// charger needs the grid, Text_fig and Text_remarques that construire creates, so the two calls
// must stay in this order.
Feuille_data::Feuille_data(QWidget* parent) : QWidget(parent) {
  setObjectName(kNom);
  construire();
  charger();
  new RefusCtrlTab(this);
}

// Puts a caption in column colonne and a read-only edit in colonne + 1. A null nom_titre leaves
// the caption without an object name. Cursor position 0 makes a long value show from its start.
QLineEdit* Feuille_data::valeur(QGridLayout* grille, int ligne, int colonne, const char* nom_titre,
                                const QString& titre, const char* nom, const QString& texte) {
  auto* l = new QLabel(titre, this);
  if (nom_titre) l->setObjectName(QString::fromUtf8(nom_titre));
  auto* e = new QLineEdit(texte, this);
  e->setObjectName(QString::fromUtf8(nom));
  e->setReadOnly(true);
  e->setCursorPosition(0);
  grille->addWidget(l, ligne, colonne);
  grille->addWidget(e, ligne, colonne + 1);
  return e;
}

// The three fluid frames share one cell, row 0 of column 4 spanning 14 rows; all start hidden, and
// charger shows the one matching the fluid, if any.
void Feuille_data::construire() {
  auto* principal = new QVBoxLayout(this);
  grille_ = new QGridLayout;
  principal->addLayout(grille_);

  Frame_gaz = new QGroupBox(this);
  Frame_gaz->setObjectName(QStringLiteral("Frame_gaz"));
  Frame_vapeur = new QGroupBox(this);
  Frame_vapeur->setObjectName(QStringLiteral("Frame_vapeur"));
  Frame_liquide = new QGroupBox(this);
  Frame_liquide->setObjectName(QStringLiteral("Frame_liquide"));
  for (QGroupBox* f : {Frame_gaz, Frame_vapeur, Frame_liquide}) {
    new QGridLayout(f);
    f->hide();
    grille_->addWidget(f, 0, 4, 14, 1, Qt::AlignTop);
  }

  auto* bas = new QGridLayout;
  principal->addLayout(bas);
  auto* lfig = new QLabel(this);
  lfig->setObjectName(QStringLiteral("Label_tfig"));
  Text_fig = new QLineEdit(this);
  Text_fig->setObjectName(QStringLiteral("Text_fig"));
  // The filter installed here lets eventFilter move the cursor to the end on focus and prepare
  // Backspace before the edit handles it.
  Text_fig->setMaxLength(LARGEUR_FIGURE);
  Text_fig->installEventFilter(this);
  auto* cmd_rmarques = new QPushButton(this);
  cmd_rmarques->setObjectName(QStringLiteral("cmd_rmarques"));
  cmd_rmarques->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  cmd_rmarques->setFlat(true);
  // A picture beside the remarks that does nothing: no stop for Tab.
  cmd_rmarques->setFocusPolicy(Qt::NoFocus);
  Text_remarques = new QPlainTextEdit(this);
  Text_remarques->setObjectName(QStringLiteral("Text_remarques"));
  Text_remarques->setMaximumHeight(70);
  // Tab moves on to the buttons: a remark holds no tab.
  Text_remarques->setTabChangesFocus(true);
  bas->addWidget(lfig, 0, 0);
  bas->addWidget(Text_fig, 0, 1);
  bas->addWidget(cmd_rmarques, 1, 0, Qt::AlignTop);
  bas->addWidget(Text_remarques, 1, 1);

  Cmd_enregistrer = bouton_image(this, QStringLiteral("Cmd_enregistrer"),
                                 style()->standardIcon(QStyle::SP_DialogSaveButton), chaine(691));
  cmd_modification = bouton_image(this, QStringLiteral("cmd_modification"),
                                  style()->standardIcon(QStyle::SP_ArrowBack), chaine(693));
  Cmd_quitter = bouton_image(this, QStringLiteral("Cmd_quitter"),
                             style()->standardIcon(QStyle::SP_DialogCloseButton), chaine(56));
  auto* boutons = new QVBoxLayout;
  boutons->addWidget(Cmd_quitter);
  boutons->addWidget(cmd_modification);
  boutons->addWidget(Cmd_enregistrer);
  bas->addLayout(boutons, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignBottom);
  principal->addStretch();

  // textEdited fires only for the user's typing, so setText here does not re-enter this lambda.
  // The text is replaced only when saisir_figure_fiche returned something else, and the cursor
  // always goes to the end of the kept text.
  connect(Text_fig, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString haut = saisir_figure_fiche(article_courant, t);
    if (haut != t) {
      Text_fig->setText(haut);
    }
    Text_fig->setCursorPosition(haut.size());
  });
  connect(Text_remarques, &QPlainTextEdit::textChanged, this, [this] {
    // The remarks field holds 200 characters: nothing beyond them is taken.
    const QString t = Text_remarques->toPlainText();
    if (t.size() > LARGEUR_REMARQUES) {
      // The blocker stops setPlainText from emitting textChanged again while the text is cut. A
      // paste that brings the box to 230 characters keeps the first 200, moves the cursor to the
      // end and beeps.
      const QSignalBlocker bloque(Text_remarques);
      Text_remarques->setPlainText(t.left(LARGEUR_REMARQUES));
      Text_remarques->moveCursor(QTextCursor::End);
      QApplication::beep();
    }
  });
  connect(Cmd_enregistrer, &QPushButton::clicked, this, [this] { enregistrer(); });
  connect(cmd_modification, &QPushButton::clicked, this, [this] { modifier(); });
  // The X throws the sized item away, as Escape and the close box do: asked first, the sheet
  // holding a sized item not yet saved, whether or not a remark was typed.
  connect(Cmd_quitter, &QPushButton::clicked, this, [this] { fermer_en_demandant(this); });
  // saisie_perdue always answers true, so every close asks first; on confirmation, quitter
  // discards the item.
  demander_avant_de_fermer(this, {.saisie_perdue = [] { return true; },
                                  .fermer = [this] { quitter(); }});
}

// Appends one caption and one read-only edit per pair to the frame's grid, starting at row 0. Each
// edit is named after the frame plus "_n", for example "Frame_gaz_0", and is made wide enough for
// its whole value plus 12 pixels. The frame is shown once its rows are filled.
void Feuille_data::frame_fluide(QGroupBox* frame,
                                const QList<std::pair<QString, QString>>& lignes) {
  auto* g = static_cast<QGridLayout*>(frame->layout());
  int n = 0;
  for (const auto& [titre, texte] : lignes) {
    g->addWidget(new QLabel(titre, frame), n, 0);
    auto* e = new QLineEdit(texte, frame);
    e->setObjectName(frame->objectName() + QStringLiteral("_%1").arg(n));
    e->setReadOnly(true);
    e->setCursorPosition(0);
    // The value shows whole (a long fluid name above all).
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(texte) + 12);
    g->addWidget(e, n, 1);
    ++n;
  }
  frame->show();
}

// Opens the record first, then fills the left column, the right column and at most one fluid
// frame, and finally the remarks and the figure.
void Feuille_data::charger() {
  ouvrir_fiche_donnees(article_courant);
  const ArticleCourant& a = article_courant;
  setWindowTitle(chaine(345));

  const bool ansi = a.selectnorme == QLatin1String("ANSI");
  // When api_520 is "4", the calculated and chosen sections are multiplied by 100 and captioned
  // with strings 567 and 568 instead of 85 and 86; for example, a section of 0.5 shows as "50".
  const bool iso = a.api_520 == QLatin1String("4");
  const double echelle = iso ? 100.0 : 1.0;
  QGridLayout* g = grille_;
  int l = 0;
  valeur(g, l++, 0, "Label_tcorps", chaine(78), "Text_corps", a.matierecorps);
  valeur(g, l++, 0, "Label_tchapeau", chaine(371) + QLatin1Char(' ') + a.etat_chapeau,
         "Text_chapeau", a.chapeaumatiere);
  valeur(g, l++, 0, "Label_tbuse", chaine(79), "Text_buse", a.busematiere);
  valeur(g, l++, 0, "Label_tclapet", chaine(80), "Text_clapet", a.clapetmatiere);
  valeur(g, l++, 0, "Label_tguide", chaine(81), "Text_guide", a.guidematiere);
  valeur(g, l++, 0, "Label_tressort", chaine(83), "Text_ressort", a.ressort);
  valeur(g, l++, 0, "Label_tportage", texte_fixe(QStringLiteral("Portée d'étanchéité"), 514),
         "Text_portage", a.matierejt);
  valeur(g, l++, 0, "Label_tsoufflet", chaine(28), "Text_soufflet",
         soufflet_monte(a.soufflet) ? a.souffletmatiere : a.soufflet);
  valeur(g, l++, 0, "Label_tlevier", chaine(73), "Text_levier", a.levier);
  valeur(g, l++, 0, "Label_tvisessai", chaine(74), "Text_visessai", a.visessai);
  // When sans_bruit_ni_force holds, both noise rows and the force row show "-" instead of a number
  // and unit.
  const bool sans_bruit = sans_bruit_ni_force(a);
  const auto bruit = [sans_bruit](float v, const char* unite) {
    return sans_bruit ? QStringLiteral("-") : nombre(v) + QLatin1Char(' ') + QLatin1String(unite);
  };
  valeur(g, l++, 0, nullptr, chaine(746), "Text_bruit1", bruit(a.bruit1, "dB"));
  valeur(g, l++, 0, nullptr, chaine(747), "Text_bruit30", bruit(a.bruit30, "dB"));
  valeur(g, l++, 0, nullptr, chaine(748), "Text_force", bruit(a.force, "daN"));

  l = 0;
  // The inch mark goes after both nominal sizes only when the norm is ANSI; otherwise pouce is
  // empty and the sizes show as stored.
  const QString pouce = ansi ? guillemet_pouces(etat_programme) : QString();
  valeur(g, l++, 2, "Label_tdnentree", chaine(75), "Text_dnentree", a.dnentree + pouce);
  valeur(g, l++, 2, "Label_tdnsortie", chaine(76), "Text_dnsortie", a.dnsortie + pouce);
  // For both rating rows, the caption is the norm's own name and the value is the inlet or outlet
  // rating.
  valeur(g, l, 2, "Label_tnorme1", a.selectnorme, "Text_norme1", a.ratingentree);
  ++l;
  valeur(g, l, 2, "Label_tnorme2", a.selectnorme, "Text_norme2", a.ratingsortie);
  ++l;
  valeur(g, l++, 2, "Label_tface1", chaine(77), "Text_faceentree", a.faceentree);
  valeur(g, l++, 2, "Label_tface2", chaine(77), "Text_facesortie", a.facesortie);
  valeur(g, l++, 2, nullptr, QStringLiteral("Orifice"), "Text_lettrebuse", a.symbolbuse);
  valeur(g, l++, 2, "Label_tsectcalcul", chaine(iso ? 567 : 85), "Text_sectcalculée",
         nombre(static_cast<double>(a.section_calculee) * echelle));
  valeur(g, l++, 2, "Label_testsectioncalculeesq", chaine(102), "Text_sectioncalculeesq",
         nombre(a.section_calculee_sq));
  valeur(g, l++, 2, "Label_tsectchoisie", chaine(iso ? 568 : 86), "Text_sectchoisie",
         nombre(static_cast<double>(a.sectionbuse) * echelle));
  valeur(g, l++, 2, "Label_tdebitmax", chaine(99), "Text_debitmaxi",
         avec_unite(nombre(a.debitmaxi), a.unitedebit));
  valeur(g, l++, 2, "Label_tpressionreglage", chaine(97), "Label_pressionreglage",
         nombre(a.valreglageressort) + QLatin1Char(' ') + chaine(130));
  valeur(g, l++, 2, "Label_tservicemax", chaine(98), "Label_servicemax",
         avec_unite(nombre(a.pression_service), a.unitetarage));
  valeur(g, l++, 2, "Label_dima", QStringLiteral("A = "), "Label_dima_valeur",
         a.entraxea + QStringLiteral(" mm"));
  valeur(g, l++, 2, "Label_dimb", QStringLiteral("B ="), "Label_dimb_valeur",
         a.entraxeb + QStringLiteral(" mm"));

  // The kind of back pressure is kept as the back-pressure dialog wrote it, in French
  // ("Constante", "constante", "variable"); it is shown in the screen's language.
  const auto nature = [](const QString& n) {
    for (const int code : {820, 821})
      if (n.compare(langue_programme().table.chaine(kFrancais + code), Qt::CaseInsensitive) == 0)
        return chaine(code);
    return n;
  };
  const QString contre_pression = chaine(95) + QLatin1Char(' ') + nature(a.naturecpression);
  const auto cp = avec_unite(a.cpression, a.unite_cpression);
  // The record's fluid kind picks the frame: "Gaz", "Vapeur" or "Liquide". Any other value leaves
  // all three frames hidden.
  if (a.fluide == QLatin1String("Gaz")) {
    Frame_gaz->setTitle(chaine(100));
    frame_fluide(Frame_gaz, {{texte_fixe(QStringLiteral("Nom du fluide:"), 87), a.nomgaz},
                             {chaine(88), avec_unite(a.debit, a.unitedebit)},
                             {chaine(89), nombre(a.massemol)},
                             {chaine(90), nombre(a.densitegaz)},
                             {chaine(91), nombre(a.cp_cv)},
                             {chaine(92), avec_unite(a.tarage, a.unitetarage)},
                             {chaine(93), nombre(a.facteur_z)},
                             {chaine(22), avec_unite(a.temp, a.unitetemp)},
                             {chaine(23), avec_unite(a.tempmeca, a.unitetempmeca)},
                             {contre_pression, cp},
                             {chaine(96), nombre(a.valsurpression)},
                             {chaine(30), nombre(a.valdiscrupt)}});
  } else if (a.fluide == QLatin1String("Vapeur")) {
    Frame_vapeur->setTitle(chaine(402));
    frame_fluide(Frame_vapeur,
                 {{chaine(87),
                   a.naturefluide == QStringLiteral("Vapeur saturée") ? chaine(635) : chaine(762)},
                  {chaine(88), avec_unite(a.debit, a.unitedebit)},
                  {chaine(92), avec_unite(a.tarage, a.unitetarage)},
                  {chaine(94), avec_unite(a.temp, a.unitetemp)},
                  {contre_pression, cp},
                  {chaine(96), nombre(a.valsurpression)},
                  {chaine(23), avec_unite(a.tempmeca, a.unitetempmeca)},
                  {chaine(30), nombre(a.valdiscrupt)}});
  } else if (a.fluide == QLatin1String("Liquide")) {
    Frame_liquide->setTitle(chaine(401));
    frame_fluide(Frame_liquide, {{chaine(87), a.nomgaz},
                                 {chaine(88), avec_unite(a.debit, a.unitedebit)},
                                 {chaine(90), nombre(a.densitegaz)},
                                 {chaine(92), avec_unite(a.tarage, a.unitetarage)},
                                 {chaine(94), avec_unite(a.temp, a.unitetemp)},
                                 {contre_pression, cp},
                                 {chaine(96), nombre(a.valsurpression)},
                                 // No viscosity has no unit: the window's list keeps the
                                 // one chosen for an earlier item.
                                 {chaine(108), a.viscosite == 0
                                                   ? nombre(a.viscosite)
                                                   : avec_unite(nombre(a.viscosite),
                                                                a.unite_viscosite)},
                                 {chaine(23), avec_unite(a.tempmeca, a.unitetempmeca)},
                                 {chaine(30), nombre(a.valdiscrupt)}});
  }

  // The figure's caption is found by its object name, because construire keeps no member pointer
  // to it.
  if (auto* lfig = findChild<QLabel*>(QStringLiteral("Label_tfig"))) lfig->setText(chaine(101));
  // "." stands for empty remarks in a stored row; the box shows them empty.
  Text_remarques->setPlainText(a.remarques == QLatin1String(".") ? QString() : a.remarques);
  // Fills the figure box from the record, with the inch mark of the program's state.
  compose_figure();
}

// Enter on the freshly shown sheet presses Save.
void Feuille_data::donner_les_touches() { donner_focus_visible(Cmd_enregistrer); }

void Feuille_data::compose_figure() {
  Text_fig->setText(composer_figure_fiche(article_courant, guillemet_pouces(etat_programme)));
}

// On focus, the cursor moves to the end of the figure; Backspace gets preparer_retour_arriere
// before the edit deletes anything. Every event is still passed on to the base class.
bool Feuille_data::eventFilter(QObject* objet, QEvent* event) {
  if (objet == Text_fig) {
    if (event->type() == QEvent::FocusIn) {
      Text_fig->setCursorPosition(Text_fig->text().size());
    } else if (event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
      preparer_retour_arriere(Text_fig);
    }
  }
  return QWidget::eventFilter(objet, event);
}

// The remarks are stored before either window is unloaded, because unloading the sheet destroys
// the box they are read from. Pending events run before the offer window opens and again after it.
void Feuille_data::enregistrer() {
  noter_remarques_fiche(article_courant, Text_remarques->toPlainText());
  RegistreFenetres& r = RegistreFenetres::instance();
  r.decharger(fenetres::Feuille_accessoire);
  r.decharger(kNom);
  QApplication::processEvents();
  ouvrir_fenetre(fenetres::Feuille_offre);
  QApplication::processEvents();
}

// The modification flag is set before the sheet and then the accessories window are unloaded; that
// is the reverse of the unload order used by Save.
void Feuille_data::modifier() {
  etat_programme.indicateur_modif = 1;
  RegistreFenetres& r = RegistreFenetres::instance();
  r.decharger(kNom);
  r.decharger(fenetres::Feuille_accessoire);
}

// Unloads the item's windows and the input windows, then resets the current item and the program
// state with false as the last argument.
void Feuille_data::quitter() {
  decharge_feuilles(article_courant);
  decharger_fenetres_saisie();
  remise_zero(article_courant, etat_programme, false);
}

}  // namespace orifex
