#include "quotation/ui/feuille_accessoire.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "quotation/ui/cadre_offre.h"
#include "affaire/article.h"
#include "common/langue.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "cadre/saisie_fluide.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "quotation/ui/installation.h"
#include "common/noms_fenetres.h"
#include "common/ui/touches.h"

namespace orifex {

namespace {

const QString kNom = fenetres::Feuille_accessoire;

void declarer(RegistreFenetres& r) {
  r.declarer(kNom, [] {
  // Every opening starts from the item as it stands now: a window left loaded from an earlier
  // pass (the engineer went back to the entry window, took the bellows away and confirmed the
  // selection again) would still show and store the choices of that pass.
  RegistreFenetres::instance().decharger(kNom);
  auto* f = new Feuille_accessoire;
  enregistrer_fenetre_offre(kNom, f);
  afficher_plein_cadre(f);
});
}

void choisir_ligne(QComboBox* combo, int ligne) {
  if (ligne >= 1 && ligne <= combo->count()) combo->setCurrentIndex(ligne - 1);
}

}  // namespace

void declarer_fenetres_accessoire(RegistreFenetres& r) { declarer(r); }

Feuille_accessoire::Feuille_accessoire(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  construire();
  charger();
  // The bonnet as proposed is confirmed by Enter. Once the main frame has shown the window,
  // which gives the focus to a control of its own choosing.
  QTimer::singleShot(0, this, [this] { vers_ok(Chapeau); });
  // Escape never goes forward: it closes the material list opened last, or goes back.
  demander_avant_de_fermer(this, {{}, [this] { revenir(); }, [this] { return fermer_liste_matiere(); }});
}

Feuille_accessoire::~Feuille_accessoire() = default;

void Feuille_accessoire::text_langue() {
  setWindowTitle(chaine(335));
  frames_[Chapeau]->setTitle(chaine(508));
  Option_chapeauferme->setText(chaine(509));
  Option_chapeauouvert->setText(chaine(510));
  Check_normenace->setText(chaine(344));
  frames_[Matieres]->setTitle(chaine(511));
  chapeau_.titre->setText(chaine(371));
  buse_.titre->setText(chaine(79));
  clapet_.titre->setText(chaine(80));
  soufflet_.titre->setText(chaine(28));
  for (Partie* p : {&chapeau_, &buse_, &clapet_, &soufflet_}) p->bouton->setText(chaine(516));
  buse_.stellite->setText(chaine(390));
  clapet_.stellite->setText(chaine(390));
  frames_[Joint]->setTitle(chaine(514));
  Label_jt->setText(chaine(514));
  cmd_jt->setText(chaine(516));
  const QString norme = article_courant.selectnorme;
  frames_[FaceEntree]->setTitle(chaine(338) + QStringLiteral("  ") + norme);
  frames_[FaceSortie]->setTitle(chaine(339) + QStringLiteral("  ") + norme);
  frames_[Levier]->setTitle(chaine(337));
  frames_[Ressort]->setTitle(chaine(336));
  frames_[Accessoires]->setTitle(texte_local(QStringLiteral("Accessoires"), QStringLiteral("Accessories")));
  Check_visessai->setText(chaine(74));
  Check_detectfuite->setText(chaine(513));
  Check_enveloppe->setText(chaine(512));
  Check_cryo->setText(texte_fixe(QStringLiteral("Dégraissage cryogénique"), 523));
  Check_oxygene->setText(texte_fixe(QStringLiteral("Dégraissage oxygène"), 524));
  Cmd_continuer->setToolTip(chaine(691));
}

void Feuille_accessoire::signaler_lecture(const QString& erreur) {
  if (!erreur.isEmpty()) erreurs_lecture_ << erreur;
}

void Feuille_accessoire::remplir(QComboBox* combo, const ListeReference& liste) {
  signaler_lecture(liste.erreur);
  combo->clear();
  combo->addItems(liste.lignes);
}

void Feuille_accessoire::liste_matieres(Partie& p) {
  const ListeReference l = orifex::liste_matieres(p.table);
  signaler_lecture(l.erreur);
  QStringList lignes = l.lignes;
  if (p.triee) lignes.sort();
  p.liste->clear();
  p.liste->addItems(lignes);
}

void Feuille_accessoire::charger() {
  const ArticleCourant& a = article_courant;
  remarques_ = std::make_unique<RemarquesAccessoires>(a.remarques, a.remarques_accessoires);
  excedent_signale_.clear();
  prendre_remarques();

  // Opening state: the bonnet step only.
  verrouiller_apres(Chapeau);
  for (Partie* p : {&chapeau_, &buse_, &clapet_, &soufflet_}) {
    p->valeur->clear();
    p->liste->hide();
  }
  List_jt->setEnabled(false);
  cmd_jt->setEnabled(false);
  for (QCheckBox* c :
       {Check_visessai, Check_detectfuite, Check_enveloppe, Check_cryo, Check_oxygene}) {
    c->setEnabled(false);
  }
  for (QComboBox* c : {Combo_ansientree, Combo_ansisortie, Combo_levier, Combo_ressort}) {
    c->setEnabled(false);
  }
  // Captions.
  text_langue();
  // The lever list.
  remplir(Combo_levier, liste_leviers(langue_programme().langue));
  // The spring and bonnet material lists.
  remplir(Combo_ressort, liste_ressorts(langue_programme().langue));
  liste_matieres(chapeau_);
  // The NACE box for a carbon-steel gas valve, the leak detector only with a bellows.
  const bool soufflet = soufflet_monte(a.soufflet);
  const PropositionChapeau proposition =
      proposition_chapeau(a.fluide, a.soufflet, a.cpression, a.matierecorps);
  Check_normenace->setVisible(proposition.nace_visible);
  Check_detectfuite->setEnabled(soufflet);
  // Nozzle, disc and bellows in the proposed internal material.
  for (Partie* p : {&buse_, &clapet_, &soufflet_}) {
    p->propose = kInterneProposee;
    p->valeur->setText(p->propose);
  }
  // The bonnet state the fluid calls for, and its lever.
  if (!proposition.ferme) {
    Option_chapeauouvert->setChecked(true);
    clic_option_chapeau(true);
  } else {
    Option_chapeauferme->setChecked(true);
    Option_chapeauferme->setText(proposition.etat_chapeau);
  }
  Option_chapeauouvert->setEnabled(proposition.ouvert_actif);
  etat_chapeau_valide_ = proposition.etat_chapeau;
  choisir_ligne(Combo_levier, proposition.ligne_levier);
  // The bonnet in the body's material.
  chapeau_.propose = a.matierecorps;
  chapeau_.valeur->setText(a.matierecorps);
  // The facing lists of the flange standard, their frames locked.
  frames_[FaceEntree]->setEnabled(false);
  frames_[FaceSortie]->setEnabled(false);
  tables_ = tables_faces(a.selectnorme, a.norme, a.ratingsortie);
  remplir(Combo_ansientree, liste_faces(tables_.entree, langue_programme().langue));
  remplir(Combo_ansisortie, liste_faces(tables_.sortie, langue_programme().langue));
  // The metal seat and the proposed facing codes.
  List_jt->clear();
  List_jt->addItem(chaine(517));
  const CodesFaces codes = codes_faces_proposes(a.selectnorme, a.norme);
  Label_ansientree->setText(codes.entree);
  Label_ansisortie->setText(codes.sortie);
  // The bellows row only for a valve with a bellows.
  for (QWidget* w :
       {static_cast<QWidget*>(soufflet_.titre), static_cast<QWidget*>(soufflet_.valeur),
        static_cast<QWidget*>(soufflet_.bouton)}) {
    w->setVisible(soufflet);
  }
  if (!soufflet) soufflet_.liste->hide();
  // The spring proposed for the body and the relieving temperature.
  choisir_ligne(Combo_ressort, ligne_ressort(a.matierecorps, a.valtemp));
  ressort_propose_ = Combo_ressort->currentText();
  // The record takes the proposals shown.
  ouvrir_accessoires(article_courant, {.etat_chapeau = proposition.etat_chapeau,
                                       .faces = codes,
                                       .levier = Combo_levier->currentText(),
                                       .ressort = ressort_propose_});

  if (!erreurs_lecture_.isEmpty()) {
    avertir(chaine(335), texte_local(QStringLiteral("Données de référence incomplètes :\n%1"),
                                     QStringLiteral("Reference data incomplete:\n%1"))
                             .arg(erreurs_lecture_.join(QLatin1Char('\n'))));
    erreurs_lecture_.clear();
  }
}

void Feuille_accessoire::verrouiller_apres(int etape) {
  for (int k = etape + 1; k <= Accessoires; ++k) {
    frames_[k]->setEnabled(false);
    oks_[k]->hide();
  }
  Cmd_continuer->hide();
}

void Feuille_accessoire::vers_ok(int etape) {
  QPushButton* ok = oks_[etape];
  if (ok->isVisibleTo(this) && ok->isEnabled()) donner_focus_visible(ok);
}

void Feuille_accessoire::vers_liste(QListWidget* liste) {
  if (!liste->currentItem() && liste->count() > 0) liste->setCurrentRow(0);
  liste->setFocus(Qt::OtherFocusReason);
}

void Feuille_accessoire::ouvrir_etape(int etape) {
  // A step confirmed keeps what its lists show: Escape no longer undoes them.
  avant_matiere_.clear();
  frames_[etape]->setEnabled(true);
  oks_[etape]->show();
  vers_ok(etape);
  switch (etape) {
    case Joint:
      Label_jt->setEnabled(true);
      cmd_jt->setEnabled(true);
      List_jt->setEnabled(true);
      break;
    case FaceEntree:
      Combo_ansientree->setEnabled(true);
      break;
    case FaceSortie:
      Combo_ansisortie->setEnabled(true);
      break;
    case Levier:
      Combo_levier->setEnabled(true);
      break;
    case Ressort:
      Combo_ressort->setEnabled(true);
      break;
    case Accessoires:
      for (QCheckBox* c : {Check_visessai, Check_enveloppe, Check_cryo, Check_oxygene}) {
        c->setEnabled(true);
      }
      break;
    default:
      break;
  }
}

// ---- The bonnet

void Feuille_accessoire::clic_option_chapeau(bool ouvert) {
  verrouiller_apres(Chapeau);
  choisir_chapeau(article_courant, ouvert);
}

void Feuille_accessoire::clic_nace() { verrouiller_apres(Chapeau); }

void Feuille_accessoire::ok_chapeau() {
  const bool ferme = Option_chapeauferme->isChecked();
  const IssueChapeau issue =
      valider_chapeau(article_courant, ferme,
                      Check_normenace->isVisible() && Check_normenace->isChecked());
  const ArticleCourant& a = article_courant;
  // The materials step opens, each part's controls with it.
  ouvrir_etape(Matieres);
  for (Partie* p : {&chapeau_, &buse_, &clapet_, &soufflet_}) {
    p->titre->setEnabled(true);
    p->valeur->setEnabled(true);
    p->bouton->setEnabled(true);
    p->liste->setEnabled(true);
  }
  buse_.stellite->setEnabled(stellite_possible(buse_.valeur->text()));
  clapet_.stellite->setEnabled(stellite_possible(clapet_.valeur->text()));
  // NACE trim: the materials are fixed and the step goes straight to the seat.
  if (issue.nace) {
    for (Partie* p : {&chapeau_, &buse_, &clapet_, &soufflet_}) {
      p->valeur->setText(p->propose);
      p->liste->hide();
      p->valeur->show();
      p->bouton->setEnabled(false);
    }
    chapeau_.valeur->setText(kChapeauNace);
    for (QCheckBox* c : {buse_.stellite, clapet_.stellite}) {
      c->setChecked(false);
      c->setEnabled(false);
    }
    soufflet_.liste->setEnabled(false);
    for (PartieRemarque q : {PartieRemarque::Buse, PartieRemarque::Clapet, PartieRemarque::Soufflet,
                             PartieRemarque::Chapeau}) {
      remarques_->definir(q, QString());
    }
    prendre_remarques();
    oks_[Matieres]->hide();
    ouvrir_etape(Joint);
  }
  // The bonnet state and the lever line the confirmed bonnet calls for.
  etat_chapeau_valide_ = a.etat_chapeau;
  if (ferme) Option_chapeauferme->setText(a.etat_chapeau);
  if (issue.ligne_levier > 0) {
    choisir_ligne(Combo_levier, issue.ligne_levier);
    noter_choix(article_courant, ChampAccessoire::Levier, Combo_levier->currentText());
  } else {
    const int i = Combo_levier->findText(a.levier);
    if (i >= 0) Combo_levier->setCurrentIndex(i);
  }
}

// ---- The materials

void Feuille_accessoire::bouton_matiere(Partie& p) {
  std::int16_t* choix = choix_liste(etat_programme, p.quelle);
  const bool ouverte = std::any_of(avant_matiere_.cbegin(), avant_matiere_.cend(),
                                   [&p](const AvantMatiere& a) { return a.partie == &p; });
  if (!ouverte) avant_matiere_.append(avant_liste(&p));
  if (choix) *choix = 0;
  // The remarks stay: they hold the engineer's notes and those of earlier steps.
  if (p.quelle == PartieRemarque::Chapeau) {
    p.valeur->hide();
  } else {
    p.valeur->clear();
  }
  verrouiller_apres(Matieres);
  p.liste->show();
  liste_matieres(p);
  vers_liste(p.liste);
}

Feuille_accessoire::AvantMatiere Feuille_accessoire::avant_liste(Partie* p) const {
  AvantMatiere avant{p, {}, false, 0, {}, {}, Cmd_continuer->isVisibleTo(this), {}, -1};
  if (p) {
    avant.valeur = p->valeur->text();
    avant.valeur_visible = p->valeur->isVisibleTo(this);
    if (const std::int16_t* choix = choix_liste(etat_programme, p->quelle)) avant.choix = *choix;
  } else {
    for (int i = 0; i < List_jt->count(); ++i) avant.lignes_joint << List_jt->item(i)->text();
    avant.ligne_joint = List_jt->currentRow();
  }
  for (int k = Chapeau; k <= Accessoires; ++k) {
    avant.frames[k] = frames_[k]->isEnabled();
    avant.oks[k] = oks_[k]->isVisibleTo(this);
  }
  return avant;
}

bool Feuille_accessoire::fermer_liste_matiere() {
  if (avant_matiere_.isEmpty()) return false;
  const AvantMatiere avant = avant_matiere_.takeLast();
  if (Partie* p = avant.partie) {
    p->liste->hide();
    p->valeur->setText(avant.valeur);
    p->valeur->setVisible(avant.valeur_visible);
    if (std::int16_t* choix = choix_liste(etat_programme, p->quelle)) *choix = avant.choix;
  } else {
    // The seat list stays shown: it holds again the lines it held, the seat unchanged.
    List_jt->clear();
    List_jt->addItems(avant.lignes_joint);
    List_jt->setCurrentRow(avant.ligne_joint);
  }
  for (int k = Chapeau; k <= Accessoires; ++k) {
    frames_[k]->setEnabled(avant.frames[k]);
    oks_[k]->setVisible(avant.oks[k]);
  }
  Cmd_continuer->setVisible(avant.continuer);
  donner_focus_visible(avant.partie ? static_cast<QWidget*>(avant.partie->bouton) : cmd_jt);
  return true;
}

void Feuille_accessoire::revenir() {
  etat_programme.indicateur_modif = 1;
  RegistreFenetres::instance().decharger(kNom);
  // Once the frame has dropped this window (it would bring the home page forward), the entry
  // window takes the front again with its data.
  QPointer<QObject> saisie =
      RegistreFenetres::instance().fenetre(fenetre_saisie_fluide(article_courant.fluide));
  if (!saisie) return;
  QTimer::singleShot(0, saisie, [saisie] {
    if (auto* s = qobject_cast<SaisieFluide*>(saisie.data())) s->reprendre();
  });
}

void Feuille_accessoire::ligne_matiere(Partie& p, QListWidgetItem* ligne) {
  if (!ligne) return;
  avant_matiere_.removeIf([&p](const AvantMatiere& a) { return a.partie == &p; });
  if (std::int16_t* choix = choix_liste(etat_programme, p.quelle)) *choix = 1;
  p.valeur->setText(ligne->text());
  p.liste->hide();
  p.valeur->show();
  if (p.stellite) {
    const bool inox = p.valeur->text() == QLatin1String("316L");
    // Only a 316L part can be stellited: a box left ticked on another material is cleared.
    if (!inox && p.stellite->isChecked()) p.stellite->setChecked(false);
    p.stellite->setEnabled(inox);
  }
  vers_ok(Matieres);
}

void Feuille_accessoire::clic_stellite(Partie& p, bool coche) {
  marquer_stellite(article_courant, p.quelle, coche);
  const bool joint_libre = !buse_.stellite->isChecked() && !clapet_.stellite->isChecked();
  List_jt->setEnabled(joint_libre);
  cmd_jt->setEnabled(joint_libre);
  verrouiller_apres(Matieres);
}

void Feuille_accessoire::ok_matieres() {
  // The values are tested before the next step opens.
  for (Partie* p : {&buse_, &clapet_, &soufflet_}) {
    if (p->valeur->text().isEmpty()) {
      QApplication::beep();
      return;
    }
  }
  const ChoixMatieres choix{.chapeau = chapeau_.valeur->text(),
                            .buse = buse_.valeur->text(),
                            .clapet = clapet_.valeur->text(),
                            .soufflet = soufflet_.valeur->text(),
                            .stellite_buse = buse_.stellite->isChecked(),
                            .stellite_clapet = clapet_.stellite->isChecked()};
  appliquer_matieres(article_courant, choix);
  // A list left open (the bonnet's, whose value stays behind it) closes on what it shows.
  for (Partie* p : {&chapeau_, &buse_, &clapet_, &soufflet_}) {
    if (!p->liste->isHidden()) {
      p->liste->hide();
      p->valeur->show();
    }
  }
  if (!choix.stellite_buse && !choix.stellite_clapet) {
    ouvrir_etape(Joint);
  } else {
    frames_[Joint]->setEnabled(true);
    Label_jt->setEnabled(false);
    cmd_jt->setEnabled(false);
    List_jt->setEnabled(false);
    oks_[Joint]->hide();
    // The seat keeps its default.
    List_jt->clear();
    List_jt->addItem(article_courant.matierejt);
    ouvrir_etape(FaceEntree);
  }
  for (const Partie* p : {&buse_, &clapet_, &soufflet_, &chapeau_}) {
    remarques_->definir(p->quelle, remarque_matiere(p->quelle, p->valeur->text(), p->propose));
  }
  prendre_remarques();
}

// ---- The seat

void Feuille_accessoire::bouton_joint() {
  const bool ouverte = std::any_of(avant_matiere_.cbegin(), avant_matiere_.cend(),
                                   [](const AvantMatiere& a) { return !a.partie; });
  if (!ouverte) avant_matiere_.append(avant_liste(nullptr));
  verrouiller_apres(Joint);
  List_jt->show();
  List_jt->clear();
  // The metal seat stays among the choices.
  List_jt->addItem(chaine(517));
  QString erreur;
  List_jt->addItems(noms_joints(joints_toriques(&erreur)));
  vers_liste(List_jt);
  if (!erreur.isEmpty()) avertir(chaine(514), erreur);
}

void Feuille_accessoire::ligne_joint(QListWidgetItem* ligne) {
  if (!ligne) return;
  avant_matiere_.removeIf([](const AvantMatiere& a) { return !a.partie; });
  const ControleJoint c = choisir_joint(article_courant, joints_toriques(), ligne->text());
  if (!c.accepte) {
    avertir(c.titre, c.texte);
    List_jt->clear();
    List_jt->addItem(chaine(517));
  }
  vers_ok(Joint);
}

void Feuille_accessoire::ok_joint() {
  ouvrir_etape(FaceEntree);
  Label_ansientree->setEnabled(true);
}

// ---- The inlet and outlet facings

void Feuille_accessoire::choix_face(bool entree) {
  QComboBox* combo = entree ? Combo_ansientree : Combo_ansisortie;
  QLabel* code = entree ? Label_ansientree : Label_ansisortie;
  noter_choix(article_courant, entree ? ChampAccessoire::FaceEntree : ChampAccessoire::FaceSortie,
              combo->currentText());
  const QString c = code_face(entree ? tables_.entree : tables_.sortie, langue_programme().langue,
                              combo->currentText());
  if (!c.isEmpty()) code->setText(c);
}

void Feuille_accessoire::ok_face(bool entree) {
  if (entree) {
    noter_choix(article_courant, ChampAccessoire::FaceEntree, Label_ansientree->text());
    ouvrir_etape(FaceSortie);
    Label_ansisortie->setEnabled(true);
  } else {
    noter_choix(article_courant, ChampAccessoire::FaceSortie, Label_ansisortie->text());
    ouvrir_etape(Levier);
  }
}

// ---- Lever, spring and accessories

void Feuille_accessoire::ok_levier() { ouvrir_etape(Ressort); }

void Feuille_accessoire::prendre_remarques() {
  reporter_remarques(article_courant, *remarques_);
  const QString excedent = remarques_->excedent();
  if (excedent.isEmpty() || excedent == excedent_signale_) {
    excedent_signale_ = excedent;
    return;
  }
  excedent_signale_ = excedent;
  informer(QStringLiteral("ORIFEX"),
           texte_local(QStringLiteral("Les remarques sont limitées à %1 caractères : la fin "
                                      "« %2 » n'a pas pu être ajoutée. Raccourcissez les "
                                      "remarques de l'item dans la fiche de données.")
                           .arg(RemarquesAccessoires::LARGEUR)
                           .arg(excedent.trimmed()),
                       QStringLiteral("Remarks are limited to %1 characters: the end "
                                      "\"%2\" could not be added. Shorten the item's remarks "
                                      "in the data sheet.")
                           .arg(RemarquesAccessoires::LARGEUR)
                           .arg(excedent.trimmed())));
}

void Feuille_accessoire::ok_ressort() {
  const QString choisi = Combo_ressort->currentText();
  remarques_->definir(PartieRemarque::Ressort,
                      remarque_matiere(PartieRemarque::Ressort, choisi, ressort_propose_));
  prendre_remarques();
  noter_choix(article_courant, ChampAccessoire::Ressort, choisi);
  ouvrir_etape(Accessoires);
}

void Feuille_accessoire::clic_degraissage(QCheckBox* coche, QCheckBox* autre) {
  if (coche->isChecked() && autre->isChecked()) coche->setChecked(false);
}

void Feuille_accessoire::ok_accessoires() {
  const bool fuite = Check_detectfuite->isEnabled() && Check_detectfuite->isChecked();
  appliquer_accessoires(article_courant,
                        {.vis_essai = Check_visessai->isChecked(), .detecteur_fuite = fuite},
                        etat_chapeau_valide_);
  if (Option_chapeauferme->isChecked()) {
    Option_chapeauferme->setText(article_courant.etat_chapeau);
  }
  remarques_->definir(PartieRemarque::Accessoires,
                      remarque_accessoires(fuite, Check_enveloppe->isChecked(),
                                           Check_cryo->isChecked(), Check_oxygene->isChecked()));
  prendre_remarques();
  Cmd_continuer->show();
  donner_focus_visible(Cmd_continuer);
}

void Feuille_accessoire::keyPressEvent(QKeyEvent* event) {
  QPushButton* bouton = nullptr;
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QWidget* focus = focusWidget();
    for (Partie* p : {&chapeau_, &buse_, &clapet_, &soufflet_}) {
      if (focus == p->liste && p->liste->isVisible()) {
        ligne_matiere(*p, p->liste->currentItem());
        return;
      }
    }
    if (focus == List_jt && List_jt->isEnabled()) {
      ligne_joint(List_jt->currentItem());
      return;
    }
    for (int k = Chapeau; k <= Accessoires; ++k) {
      if (focus && frames_[k]->isAncestorOf(focus)) bouton = oks_[k];
    }
  }
  if (bouton && bouton->isVisible() && bouton->isEnabled()) {
    bouton->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Feuille_accessoire::continuer() {
  QApplication::processEvents();
  ouvrir_fenetre(fenetres::Feuille_data);
  RegistreFenetres::instance().decharger(kNom);
}

}  // namespace orifex
