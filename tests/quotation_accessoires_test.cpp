// Accessories and trim: the proposals (spring, bonnet, lever, facings, seat), the seat limits,
// the remarks the choices add, and the window's steps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QtSql>

#include "common/langue.h"
#include "common/services.h"
#include "quotation/accessoires.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"
#include "quotation/ui/installation.h"

using namespace orifex;

namespace {

TEST(Accessoires, LigneDuRessortAuxBornesEnSimplePrecision) {
  struct Cas {
    const char* corps;
    float temp;
    int ligne;
  };
  const Cas cas[] = {
      {"A216WCB", -59.44f, 1},
      {"A216WCB", 232.77f, 1},
      {"A216WCB", -59.45f, 3},
      {"A216WCB", 232.78f, 2},
      {"A216WCB", 20.0f, 1},
      {"A217WC6", 400.0f, 2},
      {"A352LC3", -101.0f, 3},
      {"A351CF8M", -100.0f, 5},
      {"A351CF8M", 20.0f, 5},
      {"A351CF8M", 500.0f, 5},
      // A temperature converted from a double to the record's float sits on the bound.
      {"A216WCB", static_cast<float>(-59.44), 1},
      {"A216WCB", static_cast<float>(232.77), 1}};
  for (const Cas& c : cas) {
    EXPECT_EQ(ligne_ressort(QString::fromUtf8(c.corps), c.temp), c.ligne)
        << c.corps << " " << c.temp;
  }
}

TEST(Accessoires, ChapeauEtLevierProposes) {
  test::remettre_etat_initial();
  struct Cas {
    const char *fluide, *soufflet, *cpression, *corps;
    bool ferme, ouvert_actif;
    const char* etat;
    int levier;
    bool nace;
  };
  const Cas cas[] = {
      {"Gaz", "Non", "0", "A216WCB", true, false, "Fermé", 1, true},
      {"Gaz", "Oui", "0", "A216WCB", true, false, "Fermé + évent", 1, true},
      {"Gaz", "No", "0", "A217WC6", true, false, "Fermé", 1, false},
      {"Vapeur", "Non", "0", "A216WCB", false, true, "Ouvert", 2, false},
      {"Vapeur", "Non", "2.5", "A216WCB", true, false, "Fermé", 2, false},
      {"Vapeur", "Yes", "0", "A217WC6", true, false, "Fermé + évent", 2, false},
      {"Liquide", "Non", "0", "A216WCB", true, false, "Fermé", 1, false},
      {"Liquide", "Oui", "3", "A216WCB", true, false, "Fermé + évent", 1, false},
  };
  for (const Cas& c : cas) {
    const PropositionChapeau p =
        proposition_chapeau(QString::fromUtf8(c.fluide), QString::fromUtf8(c.soufflet),
                            QString::fromUtf8(c.cpression), QString::fromUtf8(c.corps));
    SCOPED_TRACE(std::string(c.fluide) + " " + c.soufflet + " " + c.cpression);
    EXPECT_EQ(p.ferme, c.ferme);
    EXPECT_EQ(p.ouvert_actif, c.ouvert_actif);
    EXPECT_EQ(p.etat_chapeau, QString::fromUtf8(c.etat));
    EXPECT_EQ(p.ligne_levier, c.levier);
    EXPECT_EQ(p.nace_visible, c.nace);
  }
  // The bonnet "Ok": steam takes the packed lever closed, the plain lever open; a closed
  // liquid bonnet gets its vent; gas keeps what it has.
  const QString event = QStringLiteral("Fermé + évent");
  EXPECT_EQ(validation_chapeau("Vapeur", true, "Ouvert").etat_chapeau, event);
  EXPECT_EQ(validation_chapeau("Vapeur", true, "Ouvert").ligne_levier, 3);
  EXPECT_EQ(validation_chapeau("Vapeur", false, "Ouvert").etat_chapeau, QStringLiteral("Ouvert"));
  EXPECT_EQ(validation_chapeau("Vapeur", false, "Ouvert").ligne_levier, 4);
  EXPECT_EQ(validation_chapeau("Liquide", true, "Fermé").etat_chapeau, event);
  EXPECT_EQ(validation_chapeau("Liquide", true, "Fermé").ligne_levier, 0);
  EXPECT_EQ(validation_chapeau("Gaz", true, "Fermé").etat_chapeau, QStringLiteral("Fermé"));
  EXPECT_EQ(validation_chapeau("Gaz", true, "Fermé").ligne_levier, 0);
}

// NACE trim only for a gas valve in carbon steel whose box is ticked; stellite only on 316L, its
// word after the material; each part's list flag in its own member of the state.
TEST(Accessoires, NaceStelliteEtDrapeauxDesListes) {
  const struct {
    const char* fluide;
    const char* corps;
    bool coche;
    bool nace;
  } cas[] = {{"Gaz", "A216WCB", true, true},
             {"Gaz", "A216WCB", false, false},
             {"Vapeur", "A216WCB", true, false},
             {"Gaz", "A351CF8M", true, false}};
  for (const auto& c : cas) {
    EXPECT_EQ(nace_retenue(QLatin1String(c.fluide), QLatin1String(c.corps), c.coche), c.nace)
        << c.fluide << ' ' << c.corps << ' ' << c.coche;
  }
  EXPECT_EQ(marque_nace(true), QStringLiteral("Nace"));
  EXPECT_EQ(marque_nace(false), QStringLiteral(" "));

  EXPECT_TRUE(stellite_possible(QStringLiteral("316L")));
  EXPECT_FALSE(stellite_possible(QStringLiteral("316")));
  EXPECT_FALSE(stellite_possible(QStringLiteral("316L ") + chaine(390)));
  EXPECT_EQ(matiere_stellitee(QStringLiteral("316L"), true), QStringLiteral("316L ") + chaine(390));
  EXPECT_EQ(matiere_stellitee(QStringLiteral("316L"), false), QStringLiteral("316L"));
  EXPECT_EQ(marque_stellite(true), chaine(390));
  EXPECT_EQ(marque_stellite(false), QStringLiteral(" "));

  EtatProgramme e;
  EXPECT_EQ(choix_liste(e, PartieRemarque::Buse), &e.choix_liste_buse);
  EXPECT_EQ(choix_liste(e, PartieRemarque::Clapet), &e.choix_liste_clapet);
  EXPECT_EQ(choix_liste(e, PartieRemarque::Soufflet), &e.choix_liste_soufflet);
  EXPECT_EQ(choix_liste(e, PartieRemarque::Chapeau), &e.choix_liste_chapeau);
  EXPECT_EQ(choix_liste(e, PartieRemarque::Ressort), nullptr);
  EXPECT_EQ(choix_liste(e, PartieRemarque::Accessoires), nullptr);
}

TEST(Accessoires, TablesEtCodesDesFaces) {
  struct Cas {
    const char *selectnorme, *norme, *rating, *entree, *sortie, *code_entree, *code_sortie;
  };
  const Cas cas[] = {
      {"ANSI", "ANSI 300", "150", "faceansientree", "faceansisortie", "RF", "RF"},
      {"DIN", "PN 40", "16", "facedinentree", "facedinsortie", "Form C", "Form C"},
      {"ISO-PN", "ISO-PN 16", "16", "facedinentree", "facedinsortie", "Form C", "Form C"},
      {"ISO-PN", "ISO-PN 40", "40", "facedinentree", "facedinsortie", "Form C", "Form C"},
      {"ISO-PN", "ISO-PN 20", "20", "faceisoentree20", "faceisosortie20", "B1", "B1"},
      {"ISO-PN", "ISO-PN 50", "50", "faceisoentree50", "faceisosortie50", "B1", "B1"},
      {"ISO-PN", "ISO-PN 100", "20", "faceisoentree100", "faceisosortie20", "B2", "B1"},
      {"ISO-PN", "ISO-PN 150", "50", "faceisoentree100", "faceisosortie50", "B2", "B1"},
      // An outlet rating the tables do not name takes the nearer class.
      {"ISO-PN", "ISO-PN 250", "100", "faceisoentree100", "faceisosortie50", "B2", "B1"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.selectnorme) + " " + c.norme);
    const TablesFaces t = tables_faces(c.selectnorme, c.norme, c.rating);
    EXPECT_EQ(t.entree, QString::fromUtf8(c.entree));
    EXPECT_EQ(t.sortie, QString::fromUtf8(c.sortie));
    const CodesFaces f = codes_faces_proposes(c.selectnorme, c.norme);
    EXPECT_EQ(f.entree, QString::fromUtf8(c.code_entree));
    EXPECT_EQ(f.sortie, QString::fromUtf8(c.code_sortie));
  }
}

TEST(Accessoires, DonneesDeReferenceLuesDansLOrdreEtDansLaLangue) {
  test::Environnement env;
  test::remettre_etat_initial();
  const ListeReference fr = liste_leviers(QStringLiteral("F"));
  ASSERT_TRUE(fr.erreur.isEmpty()) << fr.erreur.toStdString();
  ASSERT_EQ(fr.lignes.size(), 5);
  EXPECT_EQ(fr.lignes[0], QStringLiteral("Capuchon vissé"));
  EXPECT_EQ(liste_leviers(QStringLiteral("A")).lignes[2],
            QStringLiteral("Bolted cap and packed lever"));
  EXPECT_EQ(liste_ressorts(QStringLiteral("A")).lignes[0], QStringLiteral("Carbon steel"));
  // Every facing table starts with the code proposed by default.
  for (const char* t :
       {"faceansientree", "faceansisortie", "facedinentree", "facedinsortie", "faceisoentree20",
        "faceisoentree50", "faceisoentree100", "faceisosortie20", "faceisosortie50"}) {
    const ListeReference l = liste_faces(QString::fromUtf8(t), QStringLiteral("F"));
    ASSERT_FALSE(l.lignes.isEmpty()) << t;
    const QString code = code_face(QString::fromUtf8(t), QStringLiteral("F"), l.lignes.first());
    const bool entree = QString::fromUtf8(t).contains(QStringLiteral("entree"));
    const QString attendu =
        QString::fromUtf8(t).startsWith(QStringLiteral("faceansi"))  ? QStringLiteral("RF")
        : QString::fromUtf8(t).startsWith(QStringLiteral("facedin")) ? QStringLiteral("Form C")
        : QString::fromUtf8(t) == QStringLiteral("faceisoentree100") ? QStringLiteral("B2")
                                                                     : QStringLiteral("B1");
    EXPECT_EQ(code, attendu) << t << (entree ? " inlet" : " outlet");
  }
  EXPECT_EQ(code_face("faceansientree", "A", "Flat face"), QStringLiteral("FF"));
  EXPECT_EQ(code_face("faceansientree", "F", "Flat face"), QString());
  EXPECT_TRUE(
      liste_matieres(QStringLiteral("matierebuse")).lignes.contains(QStringLiteral("316L")));
  EXPECT_TRUE(
      liste_matieres(QStringLiteral("matiereclapet")).lignes.contains(QStringLiteral("316L")));
  const QStringList chapeaux = liste_matieres(QStringLiteral("matierechapeau")).lignes;
  for (const char* corps : {"A216WCB", "A217WC6", "A352LC3", "A351CF8M", "A494M35-1", "A351CN7M"}) {
    EXPECT_TRUE(chapeaux.contains(QString::fromUtf8(corps))) << corps;
  }
  // A table that the database lacks is reported, not taken for empty in silence.
  EXPECT_FALSE(liste_matieres(QStringLiteral("table_absente")).erreur.isEmpty());
}

TEST(Accessoires, LimitesDuJoint) {
  test::Environnement env;
  test::remettre_etat_initial();
  QString erreur;
  const QList<JointTorique> joints = joints_toriques(&erreur);
  ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
  struct Cas {
    const char* matiere;
    float temp, tarage;
    int titre;  // 0 accepted, 815 temperature, 816 pressure
  };
  const Cas cas[] = {
      {"Viton FKM", -15.0f, 0.5f, 0},
      {"Viton FKM", 200.0f, 100.0f, 0},
      {"Viton FKM", -15.01f, 10.0f, 815},
      {"Viton FKM", 200.01f, 10.0f, 815},
      {"Viton FKM", 20.0f, 0.49f, 816},
      {"Viton FKM", 20.0f, 100.01f, 816},
      // Both out: the temperature is told first.
      {"Viton FKM", 300.0f, 500.0f, 815},
      // A limit stored with blanks around it is the number it holds.
      {"EPDM", -45.0f, 70.0f, 0},
      {"EPDM", -46.0f, 10.0f, 815},
      {"Métal/Métal", 600.0f, 400.0f, 0},
      {"Inconnu", 600.0f, 400.0f, 0},
  };
  for (const Cas& c : cas) {
    const ControleJoint r =
        controle_joint_torique(joints, QString::fromUtf8(c.matiere), c.temp, c.tarage);
    SCOPED_TRACE(std::string(c.matiere) + " " + std::to_string(c.temp));
    EXPECT_EQ(r.accepte, c.titre == 0);
    if (c.titre) {
      EXPECT_EQ(r.titre, chaine(c.titre));
    }
  }
  const ControleJoint t = controle_joint_torique(joints, "Viton FKM", 250.0f, 10.0f);
  EXPECT_EQ(t.texte, chaine(813) + QStringLiteral("  -15  +200 °C"));
  const ControleJoint p = controle_joint_torique(joints, "Viton FKM", 20.0f, 150.0f);
  EXPECT_EQ(p.texte, chaine(814) + QStringLiteral("  0.5   100 Bar G"));
}

TEST(Accessoires, JointChaqueLigneDeLaMatiereEtLimitesAbsentes) {
  test::remettre_etat_initial();
  // Two rows of one material: the second limits what the first allows. A blank limit is no
  // limit (not a limit of 0).
  const QList<JointTorique> joints = {
      {QStringLiteral("FKM"), -20.0, 200.0, 0.5, 100.0},
      {QStringLiteral("FKM"), -20.0, 150.0, 0.5, 40.0},
      {QStringLiteral("PTFE"), std::nullopt, 230.0, std::nullopt, std::nullopt},
  };
  struct Cas {
    const char* matiere;
    float temp, tarage;
    int titre;
  };
  const Cas cas[] = {
      {"FKM", 100.0f, 30.0f, 0},    // within both rows
      {"FKM", 180.0f, 30.0f, 815},  // the first row passes it over, the second refuses
      {"FKM", 100.0f, 60.0f, 816},
      {"PTFE", -250.0f, 0.0f, 0},   // no minimum temperature, no pressure limits
      {"PTFE", -0.0f, 1000.0f, 0},
      {"PTFE", 231.0f, 1.0f, 815},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.matiere) + " " + std::to_string(c.temp) + " " +
                 std::to_string(c.tarage));
    const ControleJoint r = controle_joint_torique(joints, QLatin1String(c.matiere), c.temp, c.tarage);
    EXPECT_EQ(r.accepte, c.titre == 0);
    if (c.titre) {
      EXPECT_EQ(r.titre, chaine(c.titre));
    }
  }
  EXPECT_EQ(controle_joint_torique(joints, QStringLiteral("FKM"), 180.0f, 30.0f).texte,
            chaine(813) + QStringLiteral("  -20  +150 °C"));
  EXPECT_EQ(controle_joint_torique(joints, QStringLiteral("PTFE"), 231.0f, 1.0f).texte,
            chaine(813) + QStringLiteral("  -  +230 °C"));
}

// A seat material may have several rows (each limits what the others allow): its list shows
// it once, whether the rows spell it as is, with a blank or in another case, in the form first
// met, in alphabetical order.
TEST(Accessoires, LaListeDesJointsMontreChaqueMatiereUneFois) {
  auto joint = [](const char* m) { return JointTorique{QString::fromUtf8(m), {}, {}, {}, {}}; };
  EXPECT_EQ(noms_joints({joint("Viton FKM"), joint("EPDM"), joint("Viton FKM "), joint("epdm"),
                         joint("Viton FKM")}),
            (QStringList{QStringLiteral("EPDM"), QStringLiteral("Viton FKM")}));
  EXPECT_TRUE(noms_joints({}).isEmpty());
}

TEST(Accessoires, RemarquesAjouteesUneFoisEtBornees) {
  test::remettre_etat_initial();
  RemarquesAccessoires r(QStringLiteral("Eau surchauffée."));
  r.definir(PartieRemarque::Buse, remarque_matiere(PartieRemarque::Buse, "Monel 400", "316L"));
  r.definir(PartieRemarque::Buse, remarque_matiere(PartieRemarque::Buse, "Monel 400", "316L"));
  r.definir(PartieRemarque::Ressort,
            remarque_matiere(PartieRemarque::Ressort, "Inconel", "Acier carbone"));
  EXPECT_EQ(r.texte(), QStringLiteral("Eau surchauffée. Buse :Monel 400 Ressort  :Inconel"));
  // Back to the proposal: its remark goes.
  r.definir(PartieRemarque::Buse, remarque_matiere(PartieRemarque::Buse, "316L", "316L"));
  EXPECT_EQ(r.texte(), QStringLiteral("Eau surchauffée. Ressort  :Inconel"));
  r.definir(PartieRemarque::Accessoires, remarque_accessoires(true, true, false, true));
  r.definir(PartieRemarque::Accessoires, remarque_accessoires(true, true, false, true));
  EXPECT_EQ(r.texte(), QStringLiteral("Eau surchauffée. Ressort  :Inconel  Détecteur de fuite "
                                      ":Enveloppe de réchauffage :Dégraissage service oxygène"));

  // Coming back to the window for the same item: its own remarks are not kept twice.
  RemarquesAccessoires encore(r.texte(), r.ajoutees());
  EXPECT_EQ(encore.texte(), QStringLiteral("Eau surchauffée."));
  // Remarks that only look like them (another item's) stay.
  EXPECT_EQ(RemarquesAccessoires(r.texte()).texte(), r.texte());

  // Never past the field's 200 characters.
  RemarquesAccessoires longue(QString(195, QLatin1Char('r')));
  longue.definir(PartieRemarque::Clapet,
                 remarque_matiere(PartieRemarque::Clapet, "Hastelloy C276", "316L"));
  EXPECT_EQ(longue.texte().size(), 200);
  EXPECT_TRUE(longue.texte().startsWith(QString(195, QLatin1Char('r'))));
  // What did not fit is known, so that the user can be told.
  EXPECT_EQ(longue.texte() + longue.excedent(),
            QString(195, QLatin1Char('r')) + QStringLiteral(" Clapet :Hastelloy C276"));
  EXPECT_TRUE(RemarquesAccessoires(QStringLiteral("court")).excedent().isEmpty());
}

// ---- What the steps write into the record

// Opening: every earlier choice of the window is set back to its proposal.
TEST(Accessoires, OuvertureRemetLesPropositions) {
  test::remettre_etat_initial();
  ArticleCourant a;
  a.matierecorps = QStringLiteral("A351CF8M");
  a.nace = QStringLiteral("Nace");
  a.stellite = chaine(390);
  a.busematiere = QStringLiteral("Monel 400");
  a.guidematiere = QStringLiteral("Monel 400");
  a.chapeaumatiere = QStringLiteral("A216WCB");
  a.matierejt = QStringLiteral("Viton FKM");
  a.soufflet = QStringLiteral("Oui");
  ouvrir_accessoires(a, {.etat_chapeau = QStringLiteral("Fermé + évent"),
                         .faces = {QStringLiteral("B2"), QStringLiteral("B1")},
                         .levier = QStringLiteral("Capuchon vissé"),
                         .ressort = QStringLiteral("Inox")});
  EXPECT_EQ(a.nace, QStringLiteral(" "));
  EXPECT_EQ(a.stellite, QStringLiteral(" "));
  for (const QString* m : {&a.guidematiere, &a.busematiere, &a.clapetmatiere, &a.souffletmatiere})
    EXPECT_EQ(*m, QStringLiteral("316L"));
  EXPECT_EQ(a.chapeaumatiere, QStringLiteral("A351CF8M"));  // the body's material
  EXPECT_EQ(a.matierejt, QStringLiteral("Métal/Métal"));
  EXPECT_EQ(a.etat_chapeau, QStringLiteral("Fermé + évent"));
  EXPECT_EQ(a.faceentree, QStringLiteral("B2"));
  EXPECT_EQ(a.facesortie, QStringLiteral("B1"));
  EXPECT_EQ(a.levier, QStringLiteral("Capuchon vissé"));
  EXPECT_EQ(a.ressort, QStringLiteral("Inox"));
}

// A valve without bellows keeps no bellows material, whatever a step proposes or was given.
TEST(Accessoires, SansSouffletPasDeMatiereDeSoufflet) {
  test::remettre_etat_initial();
  for (const char* soufflet : {"Non", "No", ""}) {
    SCOPED_TRACE(soufflet);
    ArticleCourant a;
    a.fluide = QStringLiteral("Gaz");
    a.matierecorps = kChapeauNace;
    a.soufflet = QString::fromUtf8(soufflet);
    a.souffletmatiere = QStringLiteral("Inconel 625");  // left by a pass with a bellows
    ouvrir_accessoires(a, {});
    EXPECT_EQ(a.souffletmatiere, QStringLiteral(" "));
    valider_chapeau(a, true, true);
    EXPECT_EQ(a.nace, QStringLiteral("Nace"));
    EXPECT_EQ(a.souffletmatiere, QStringLiteral(" "));
    appliquer_matieres(a, {.chapeau = kChapeauNace, .buse = QStringLiteral("316L"),
                           .clapet = QStringLiteral("316L"), .soufflet = QStringLiteral("316L")});
    EXPECT_EQ(a.souffletmatiere, QStringLiteral(" "));
    EXPECT_EQ(a.busematiere, QStringLiteral("316L"));
  }
  for (const char* soufflet : {"Oui", "Yes"}) {
    ArticleCourant a;
    a.soufflet = QString::fromUtf8(soufflet);
    ChoixMatieres choix;
    choix.soufflet = QStringLiteral("Inconel 625");
    appliquer_matieres(a, choix);
    EXPECT_EQ(a.souffletmatiere, QStringLiteral("Inconel 625")) << soufflet;
  }
}

// The bonnet option and its "Ok": NACE trim only where it is allowed, and the vent and the
// lever line that the fluid and the closed bonnet call for.
TEST(Accessoires, ChapeauEtNaceValides) {
  test::remettre_etat_initial();
  const struct {
    const char *fluide, *corps;
    bool ouvert, case_nace;
    bool nace;
    const char* etat;
    int levier;
  } cas[] = {
      {"Gaz", "A216WCB", false, true, true, "Fermé", 0},
      {"Gaz", "A216WCB", false, false, false, "Fermé", 0},
      {"Gaz", "A217WC6", false, true, false, "Fermé", 0},
      {"Vapeur", "A216WCB", true, true, false, "Ouvert", 4},
      {"Vapeur", "A216WCB", false, false, false, "Fermé + évent", 3},
      {"Liquide", "A216WCB", false, false, false, "Fermé + évent", 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.fluide) + " " + c.corps + (c.ouvert ? " ouvert" : " fermé"));
    ArticleCourant a;
    a.fluide = QString::fromUtf8(c.fluide);
    a.matierecorps = QString::fromUtf8(c.corps);
    a.etat_chapeau = QStringLiteral("Fermé");
    a.soufflet = QStringLiteral("Oui");
    a.nace = QStringLiteral("Nace");  // left by an earlier "Ok"
    a.chapeaumatiere = QStringLiteral("A105");
    a.busematiere = a.clapetmatiere = a.souffletmatiere = QStringLiteral("Monel 400");
    choisir_chapeau(a, c.ouvert);
    EXPECT_EQ(a.etat_chapeau, c.ouvert ? QStringLiteral("Ouvert") : QStringLiteral("Fermé"));
    const IssueChapeau r = valider_chapeau(a, !c.ouvert, c.case_nace);
    EXPECT_EQ(r.nace, c.nace);
    EXPECT_EQ(r.ligne_levier, c.levier);
    EXPECT_EQ(a.etat_chapeau, QString::fromUtf8(c.etat));
    EXPECT_EQ(a.nace, marque_nace(c.nace));
    EXPECT_EQ(a.chapeaumatiere, c.nace ? QStringLiteral("A216WCB") : QStringLiteral("A105"));
    for (const QString* m : {&a.busematiere, &a.clapetmatiere, &a.souffletmatiere})
      EXPECT_EQ(*m, c.nace ? QStringLiteral("316L") : QStringLiteral("Monel 400"));
  }
}

// The materials "Ok" and the stellite boxes: the word after a stellited material, the marks,
// and the metal seat as soon as one part is stellited.
TEST(Accessoires, MatieresStelliteesEtJoint) {
  test::remettre_etat_initial();
  const QString st = chaine(390);
  const struct {
    bool buse, clapet;
    const char* joint;
  } cas[] = {
      {false, false, "Viton FKM"},
      {true, false, "Métal/Métal"},
      {false, true, "Métal/Métal"},
      {true, true, "Métal/Métal"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.buse) + std::to_string(c.clapet));
    ArticleCourant a;
    a.matierejt = QStringLiteral("Viton FKM");
    a.soufflet = QStringLiteral("Oui");
    appliquer_matieres(a, {.chapeau = QStringLiteral("A217WC6"),
                           .buse = QStringLiteral("316L"),
                           .clapet = QStringLiteral("316L"),
                           .soufflet = QStringLiteral("Inconel 625"),
                           .stellite_buse = c.buse,
                           .stellite_clapet = c.clapet});
    EXPECT_EQ(a.busematiere, c.buse ? QStringLiteral("316L ") + st : QStringLiteral("316L"));
    EXPECT_EQ(a.clapetmatiere, c.clapet ? QStringLiteral("316L ") + st : QStringLiteral("316L"));
    EXPECT_EQ(a.stellite_buse, marque_stellite(c.buse));
    EXPECT_EQ(a.stellite_clapet, marque_stellite(c.clapet));
    EXPECT_EQ(a.souffletmatiere, QStringLiteral("Inconel 625"));
    EXPECT_EQ(a.chapeaumatiere, QStringLiteral("A217WC6"));
    EXPECT_EQ(a.matierejt, QString::fromUtf8(c.joint));
  }
  // A box ticked marks its own part only.
  ArticleCourant a;
  marquer_stellite(a, PartieRemarque::Buse, true);
  EXPECT_EQ(a.stellite_buse, st);
  EXPECT_TRUE(a.stellite_clapet.isEmpty());
  marquer_stellite(a, PartieRemarque::Clapet, true);
  marquer_stellite(a, PartieRemarque::Buse, false);
  EXPECT_EQ(a.stellite_buse, QStringLiteral(" "));
  EXPECT_EQ(a.stellite_clapet, st);
  marquer_stellite(a, PartieRemarque::Soufflet, true);
  EXPECT_EQ(a.stellite_buse, QStringLiteral(" "));
  EXPECT_EQ(a.stellite_clapet, st);
}

// A seat out of its limits for the record's conditions falls back to the metal seat.
TEST(Accessoires, JointChoisiSelonLesConditions) {
  test::remettre_etat_initial();
  const QList<JointTorique> joints = {{QStringLiteral("EPDM"), -40.0, 120.0, std::nullopt, 50.0}};
  const struct {
    const char* matiere;
    float temp, tarage;
    const char* retenu;
  } cas[] = {
      {"EPDM", 20.0f, 10.0f, "EPDM"},
      {"EPDM", 150.0f, 10.0f, "Métal/Métal"},
      {"EPDM", 20.0f, 60.0f, "Métal/Métal"},
      {"Kalrez", 500.0f, 500.0f, "Kalrez"},  // no row: no limit
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.matiere) + " " + std::to_string(c.temp));
    ArticleCourant a;
    a.valtemp = c.temp;
    a.valtarage = c.tarage;
    const ControleJoint r = choisir_joint(a, joints, QString::fromUtf8(c.matiere));
    EXPECT_EQ(r.accepte, QLatin1String(c.retenu) == QString::fromUtf8(c.matiere));
    EXPECT_EQ(a.matierejt, QString::fromUtf8(c.retenu));
  }
}

// The accessories "Ok": the test gag, and the leak detector that takes the bonnet vent.
TEST(Accessoires, AccessoiresEtDetecteurDeFuite) {
  test::remettre_etat_initial();
  const struct {
    bool vis, fuite;
    const char *visessai, *etat;
  } cas[] = {
      {false, false, "Non", "Fermé + évent"},
      {true, false, "Oui", "Fermé + évent"},
      {false, true, "Non", "Fermé"},
      {true, true, "Oui", "Fermé"},
  };
  for (const auto& c : cas) {
    ArticleCourant a;
    a.etat_chapeau = QStringLiteral("Ouvert");
    appliquer_accessoires(a, {.vis_essai = c.vis, .detecteur_fuite = c.fuite},
                          QStringLiteral("Fermé + évent"));
    EXPECT_EQ(a.visessai, QString::fromUtf8(c.visessai)) << c.vis << c.fuite;
    EXPECT_EQ(a.etat_chapeau, QString::fromUtf8(c.etat)) << c.vis << c.fuite;
  }
}

// ---- The window

class FenetreAccessoires : public ::testing::Test {
 protected:
  PorteeServices portee_;  // this test's balloons and windows
  void SetUp() override {
    installer_fenetres_quotation(services().fenetres);
    test::article_air();
    article_courant.remarques = QStringLiteral("Note.");
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.push_back(d);
      return false;
    });
  }
  void TearDown() override {
    decharge_feuilles(article_courant);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    definir_afficheur_bulle({});
  }
  QWidget* ouvrir() {
    ouvrir_fenetre(QStringLiteral("Feuille_accessoire"));
    f = qobject_cast<QWidget*>(
        RegistreFenetres::instance().fenetre(QStringLiteral("Feuille_accessoire")));
    return f;
  }
  template <typename W>
  W* c(const char* nom) {
    W* w = f->findChild<W*>(QLatin1String(nom));
    EXPECT_NE(w, nullptr) << nom;
    return w;
  }
  // Presses a button as the user can: only when it is shown and enabled.
  bool presser(const char* nom) {
    auto* b = c<QPushButton>(nom);
    if (!b || !b->isVisibleTo(f) || !b->isEnabled()) return false;
    b->click();
    return true;
  }
  bool ouverte(const char* frame) { return c<QGroupBox>(frame)->isEnabled(); }
  void ligne(const char* liste, const QString& texte) {
    auto* l = c<QListWidget>(liste);
    const auto trouves = l->findItems(texte, Qt::MatchExactly);
    ASSERT_FALSE(trouves.isEmpty()) << liste << " " << texte.toStdString();
    emit l->itemClicked(trouves.first());
  }
  void choisir(const char* combo, int index) {
    auto* b = c<QComboBox>(combo);
    b->setCurrentIndex(index);
    emit b->activated(index);
  }
  // Bonnet, materials, seat, facings, lever and spring confirmed as proposed.
  void jusqua_accessoires() {
    ASSERT_TRUE(presser("cmd_7"));
    ASSERT_TRUE(presser("cmd_ok1"));
    ASSERT_TRUE(presser("cmd_ok6"));
    ASSERT_TRUE(presser("cmd_ok2"));
    ASSERT_TRUE(presser("cmd_ok3"));
    ASSERT_TRUE(presser("cmd_ok4"));
    ASSERT_TRUE(presser("cmd_ok5"));
  }
  test::Environnement env;
  QWidget* f = nullptr;
  std::vector<DemandeBulle> bulles;
};

TEST_F(FenetreAccessoires, PropositionsALOuverture) {
  ASSERT_NE(ouvrir(), nullptr);
  const ArticleCourant& a = article_courant;
  EXPECT_EQ(a.levier, QStringLiteral("Capuchon vissé"));
  EXPECT_EQ(a.ressort, QStringLiteral("Acier carbone"));
  EXPECT_EQ(a.etat_chapeau, QStringLiteral("Fermé"));
  EXPECT_EQ(a.faceentree, QStringLiteral("RF"));
  EXPECT_EQ(a.facesortie, QStringLiteral("RF"));
  EXPECT_EQ(a.matierejt, QStringLiteral("Métal/Métal"));
  EXPECT_EQ(a.chapeaumatiere, QStringLiteral("A216WCB"));
  for (const QString* m : {&a.busematiere, &a.clapetmatiere, &a.guidematiere}) {
    EXPECT_EQ(*m, QStringLiteral("316L"));
  }
  EXPECT_EQ(a.souffletmatiere, QStringLiteral(" "));  // no bellows
  EXPECT_EQ(a.nace, QStringLiteral(" "));
  EXPECT_EQ(a.remarques, QStringLiteral("Note."));
  EXPECT_TRUE(c<QCheckBox>("Check_normenace")->isVisibleTo(f));
  EXPECT_FALSE(c<QCheckBox>("Check_detectfuite")->isEnabled());
  EXPECT_FALSE(c<QLabel>("Label_soufflet1")->isVisibleTo(f));
  EXPECT_FALSE(c<QRadioButton>("Option_chapeauouvert")->isEnabled());
  EXPECT_EQ(c<QLabel>("Label_ansientree")->text(), QStringLiteral("RF"));
  for (const char* frame :
       {"Frame_matierebuse", "Frame_jt", "Frame_brideentreeansi", "Frame_bridesortieansi",
        "Frame_accessoire", "Frame_ressort", "Frame_visessai"}) {
    EXPECT_FALSE(ouverte(frame)) << frame;
  }
  EXPECT_FALSE(c<QPushButton>("Cmd_continuer")->isVisibleTo(f));
  EXPECT_TRUE(bulles.empty());
}

TEST_F(FenetreAccessoires, VapeurOuverteEtSesLeviers) {
  article_courant.fluide = QStringLiteral("Vapeur");
  article_courant.valtemp = 250.0f;
  ASSERT_NE(ouvrir(), nullptr);
  EXPECT_TRUE(c<QRadioButton>("Option_chapeauouvert")->isChecked());
  EXPECT_EQ(article_courant.etat_chapeau, QStringLiteral("Ouvert"));
  EXPECT_EQ(article_courant.levier, QStringLiteral("Capuchon vissé à levier étanche"));
  EXPECT_EQ(article_courant.ressort, QStringLiteral("Acier haute température"));
  ASSERT_TRUE(presser("cmd_7"));
  EXPECT_EQ(article_courant.levier, QStringLiteral("Capuchon vissé à levier simple"));
  // Choosing the closed bonnet takes the step back; its "Ok" vents it and packs the lever.
  c<QRadioButton>("Option_chapeauferme")->click();
  EXPECT_FALSE(ouverte("Frame_matierebuse"));
  ASSERT_TRUE(presser("cmd_7"));
  EXPECT_EQ(article_courant.etat_chapeau, QStringLiteral("Fermé + évent"));
  EXPECT_EQ(article_courant.levier, QStringLiteral("Capuchon boulonné à levier étanche"));
}

TEST_F(FenetreAccessoires, EtapesDansLOrdreJusquAContinuer) {
  ASSERT_NE(ouvrir(), nullptr);
  EXPECT_FALSE(presser("cmd_ok1"));
  jusqua_accessoires();
  EXPECT_FALSE(c<QPushButton>("Cmd_continuer")->isVisibleTo(f));
  ASSERT_TRUE(presser("Cmd_ok7"));
  EXPECT_EQ(article_courant.visessai, QStringLiteral("Non"));
  EXPECT_EQ(article_courant.remarques, QStringLiteral("Note."));
  // Going back to the bonnet locks every later step again.
  c<QRadioButton>("Option_chapeauferme")->click();
  EXPECT_FALSE(c<QPushButton>("Cmd_continuer")->isVisibleTo(f));
  EXPECT_FALSE(ouverte("Frame_matierebuse"));
  jusqua_accessoires();
  c<QCheckBox>("Check_visessai")->setChecked(true);
  ASSERT_TRUE(presser("Cmd_ok7"));
  EXPECT_EQ(article_courant.visessai, QStringLiteral("Oui"));
  ASSERT_TRUE(presser("Cmd_continuer"));
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_accessoire")));
  EXPECT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_data")));
}

TEST_F(FenetreAccessoires, NaceFixeLesMatieresEtSAnnule) {
  ASSERT_NE(ouvrir(), nullptr);
  c<QCheckBox>("Check_normenace")->click();
  ASSERT_TRUE(presser("cmd_7"));
  EXPECT_EQ(article_courant.nace, QStringLiteral("Nace"));
  EXPECT_FALSE(c<QPushButton>("cmd_ok1")->isVisibleTo(f));
  EXPECT_TRUE(ouverte("Frame_jt"));
  EXPECT_FALSE(c<QPushButton>("Cmd_buse")->isEnabled());
  // Unticked and confirmed again: no NACE mark is left behind.
  c<QCheckBox>("Check_normenace")->click();
  ASSERT_TRUE(presser("cmd_7"));
  EXPECT_EQ(article_courant.nace, QStringLiteral(" "));
  EXPECT_TRUE(c<QPushButton>("Cmd_buse")->isEnabled());
}

TEST_F(FenetreAccessoires, MatieresTesteesAvantLEtapeSuivanteEtRemarquesGardees) {
  ASSERT_NE(ouvrir(), nullptr);
  ASSERT_TRUE(presser("cmd_7"));
  // The nozzle's "Matière" empties its value: the "Ok" refuses and opens nothing.
  ASSERT_TRUE(presser("Cmd_buse"));
  EXPECT_EQ(article_courant.remarques, QStringLiteral("Note."));
  ASSERT_TRUE(presser("cmd_ok1"));
  EXPECT_FALSE(ouverte("Frame_jt"));
  EXPECT_FALSE(ouverte("Frame_brideentreeansi"));
  EXPECT_EQ(article_courant.busematiere, QStringLiteral("316L"));

  ligne("List_buse", QStringLiteral("Monel 400"));
  EXPECT_FALSE(c<QCheckBox>("Check_buse")->isEnabled());
  ASSERT_TRUE(presser("cmd_ok1"));
  ASSERT_TRUE(presser("cmd_ok1"));
  EXPECT_TRUE(ouverte("Frame_jt"));
  EXPECT_EQ(article_courant.busematiere, QStringLiteral("Monel 400"));
  EXPECT_EQ(article_courant.remarques, QStringLiteral("Note. Buse :Monel 400"));

  // Back to 316L: the remark goes, the rest stays.
  ASSERT_TRUE(presser("Cmd_buse"));
  ligne("List_buse", QStringLiteral("316L"));
  ASSERT_TRUE(presser("cmd_ok1"));
  EXPECT_EQ(article_courant.remarques, QStringLiteral("Note."));
}

// Escape closes what was opened last and goes no further. A "Matière" list closes with its
// part and the later steps as they were before the button; with nothing open the window goes
// back, never on to the data sheet, even once Continue is shown.
TEST_F(FenetreAccessoires, EchapRendLaMatiereEtNeContinuePas) {
  ASSERT_NE(ouvrir(), nullptr);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  ASSERT_TRUE(presser("cmd_7"));
  ASSERT_TRUE(presser("Cmd_buse"));
  ligne("List_buse", QStringLiteral("Monel 400"));
  ASSERT_TRUE(presser("cmd_ok1"));
  ASSERT_TRUE(presser("cmd_ok1"));
  ASSERT_TRUE(presser("cmd_ok6"));
  const std::int16_t choix = etat_programme.choix_liste_buse;
  ASSERT_TRUE(ouverte("Frame_brideentreeansi"));

  ASSERT_TRUE(presser("Cmd_buse"));
  ASSERT_TRUE(c<QLabel>("Label_buse1")->text().isEmpty());
  ASSERT_FALSE(ouverte("Frame_brideentreeansi"));
  auto* liste = c<QListWidget>("List_buse");
  QTest::keyClick(liste, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_accessoire")));
  EXPECT_FALSE(liste->isVisibleTo(f));
  EXPECT_EQ(c<QLabel>("Label_buse1")->text(), QStringLiteral("Monel 400"));
  EXPECT_TRUE(c<QLabel>("Label_buse1")->isVisibleTo(f));
  EXPECT_EQ(etat_programme.choix_liste_buse, choix);
  EXPECT_TRUE(ouverte("Frame_brideentreeansi"));
  EXPECT_TRUE(c<QPushButton>("cmd_ok2")->isVisibleTo(f));
  EXPECT_EQ(QApplication::focusWidget(), c<QPushButton>("Cmd_buse"));
  EXPECT_EQ(article_courant.busematiere, QStringLiteral("Monel 400"));

  // On to Continue, then Escape: back, not forward.
  for (const char* ok : {"cmd_ok2", "cmd_ok3", "cmd_ok4", "cmd_ok5", "Cmd_ok7"}) {
    ASSERT_TRUE(presser(ok)) << ok;
  }
  ASSERT_TRUE(c<QPushButton>("Cmd_continuer")->isVisibleTo(f));
  QTest::keyClick(c<QPushButton>("Cmd_continuer"), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_data")));
  EXPECT_FALSE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_accessoire")));
  EXPECT_EQ(etat_programme.indicateur_modif, 1);
}

TEST_F(FenetreAccessoires, StelliteAjouteUneFoisEtJointSaute) {
  ASSERT_NE(ouvrir(), nullptr);
  ASSERT_TRUE(presser("cmd_7"));
  c<QCheckBox>("Check_buse")->click();
  ASSERT_TRUE(presser("cmd_ok1"));
  ASSERT_TRUE(presser("cmd_ok1"));
  ASSERT_TRUE(presser("cmd_ok1"));
  EXPECT_EQ(article_courant.busematiere, QStringLiteral("316L Stellité"));
  EXPECT_EQ(article_courant.clapetmatiere, QStringLiteral("316L"));
  EXPECT_FALSE(c<QPushButton>("cmd_ok6")->isVisibleTo(f));
  EXPECT_TRUE(ouverte("Frame_brideentreeansi"));
  EXPECT_EQ(article_courant.matierejt, QStringLiteral("Métal/Métal"));
  // Unticked: the seat step is back.
  c<QCheckBox>("Check_buse")->click();
  ASSERT_TRUE(presser("cmd_ok1"));
  EXPECT_EQ(article_courant.busematiere, QStringLiteral("316L"));
  EXPECT_TRUE(c<QPushButton>("cmd_ok6")->isVisibleTo(f));
}

TEST_F(FenetreAccessoires, RouverteElleReprendLArticleTelQuIlEst) {
  // A steam valve with a bellows: its material chosen and a test gag ticked.
  article_courant.fluide = QStringLiteral("Vapeur");
  article_courant.soufflet = QStringLiteral("Oui");
  ASSERT_NE(ouvrir(), nullptr);
  EXPECT_TRUE(c<QLabel>("Label_soufflet1")->isVisibleTo(f));
  ASSERT_TRUE(presser("cmd_7"));
  ASSERT_TRUE(presser("cmd_soufflet"));
  ligne("List_soufflet", QStringLiteral("Inconel 625"));
  ASSERT_TRUE(presser("cmd_ok1"));
  EXPECT_EQ(article_courant.souffletmatiere, QStringLiteral("Inconel 625"));
  ASSERT_TRUE(presser("cmd_ok6"));
  ASSERT_TRUE(presser("cmd_ok2"));
  ASSERT_TRUE(presser("cmd_ok3"));
  ASSERT_TRUE(presser("cmd_ok4"));
  ASSERT_TRUE(presser("cmd_ok5"));
  c<QCheckBox>("Check_visessai")->setChecked(true);

  // Back in the entry window the bellows goes; the selection's Continue opens this window
  // again while the first is still loaded.
  article_courant.soufflet = QStringLiteral("Non");
  ASSERT_NE(ouvrir(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(c<QLabel>("Label_soufflet1")->isVisibleTo(f));
  EXPECT_FALSE(c<QCheckBox>("Check_detectfuite")->isEnabled());
  EXPECT_FALSE(c<QCheckBox>("Check_visessai")->isChecked());
  EXPECT_FALSE(ouverte("Frame_matierebuse"));
  EXPECT_EQ(article_courant.remarques, QStringLiteral("Note."));
  jusqua_accessoires();
  ASSERT_TRUE(presser("Cmd_ok7"));
  EXPECT_EQ(article_courant.soufflet, QStringLiteral("Non"));
  EXPECT_EQ(article_courant.souffletmatiere, QStringLiteral(" "));
  EXPECT_EQ(article_courant.visessai, QStringLiteral("Non"));
  EXPECT_EQ(article_courant.remarques, QStringLiteral("Note."));
}

TEST_F(FenetreAccessoires, JointHorsLimitesRevientAuMetal) {
  article_courant.valtemp = 150.0f;
  ASSERT_NE(ouvrir(), nullptr);
  ASSERT_TRUE(presser("cmd_7"));
  ASSERT_TRUE(presser("cmd_ok1"));
  ASSERT_TRUE(presser("cmd_jt"));
  ligne("List_jt", QStringLiteral("Viton FKM"));
  EXPECT_EQ(article_courant.matierejt, QStringLiteral("Viton FKM"));
  EXPECT_TRUE(bulles.empty());
  ligne("List_jt", QStringLiteral("EPDM"));
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_EQ(bulles[0].titre, chaine(815));
  EXPECT_EQ(bulles[0].son, 13);
  EXPECT_EQ(article_courant.matierejt, QStringLiteral("Métal/Métal"));
  EXPECT_EQ(c<QListWidget>("List_jt")->count(), 1);
}

TEST_F(FenetreAccessoires, RemarquesTropLonguesSignaleesUneFois) {
  article_courant.remarques = QString(190, QLatin1Char('n'));
  ASSERT_NE(ouvrir(), nullptr);
  ASSERT_TRUE(presser("cmd_7"));
  ASSERT_TRUE(presser("cmd_ok1"));
  ASSERT_TRUE(presser("cmd_ok6"));
  ASSERT_TRUE(presser("cmd_ok2"));
  ASSERT_TRUE(presser("cmd_ok3"));
  ASSERT_TRUE(presser("cmd_ok4"));
  bulles.clear();
  choisir("Combo_ressort", 3);
  ASSERT_TRUE(presser("cmd_ok5"));
  EXPECT_EQ(article_courant.remarques.size(), 200);
  const auto dites = [this] {
    int n = 0;
    for (const DemandeBulle& d : bulles) n += d.texte.contains(QStringLiteral("Inconel"));
    return n;
  };
  // " Ressort  :Inconel" does not fit after 190 characters: the user is told what was cut.
  EXPECT_EQ(dites(), 1);
  // Confirming the same choice again says nothing new.
  ASSERT_TRUE(presser("cmd_ok5"));
  EXPECT_EQ(dites(), 1);
}

TEST_F(FenetreAccessoires, FacesRessortEtAccessoiresUneSeuleRemarque) {
  article_courant.soufflet = QStringLiteral("Oui");
  ASSERT_NE(ouvrir(), nullptr);
  EXPECT_EQ(article_courant.etat_chapeau, QStringLiteral("Fermé + évent"));
  ASSERT_TRUE(presser("cmd_7"));
  ASSERT_TRUE(presser("cmd_ok1"));
  ASSERT_TRUE(presser("cmd_ok6"));
  choisir("Combo_ansientree", 1);
  EXPECT_EQ(c<QLabel>("Label_ansientree")->text(), QStringLiteral("FF"));
  ASSERT_TRUE(presser("cmd_ok2"));
  EXPECT_EQ(article_courant.faceentree, QStringLiteral("FF"));
  ASSERT_TRUE(presser("cmd_ok3"));
  EXPECT_EQ(article_courant.facesortie, QStringLiteral("RF"));
  choisir("Combo_levier", 4);
  ASSERT_TRUE(presser("cmd_ok4"));
  EXPECT_EQ(article_courant.levier, QStringLiteral("Ouverture à distance par air"));
  choisir("Combo_ressort", 3);
  ASSERT_TRUE(presser("cmd_ok5"));
  ASSERT_TRUE(presser("cmd_ok5"));
  EXPECT_EQ(article_courant.ressort, QStringLiteral("Inconel"));
  EXPECT_TRUE(c<QCheckBox>("Check_detectfuite")->isEnabled());
  c<QCheckBox>("Check_detectfuite")->click();
  c<QCheckBox>("Check_cryo")->click();
  c<QCheckBox>("Check_oxygene")->click();
  EXPECT_FALSE(c<QCheckBox>("Check_oxygene")->isChecked());
  ASSERT_TRUE(presser("Cmd_ok7"));
  ASSERT_TRUE(presser("Cmd_ok7"));
  EXPECT_EQ(article_courant.etat_chapeau, QStringLiteral("Fermé"));
  EXPECT_EQ(article_courant.remarques,
            QStringLiteral("Note. Ressort  :Inconel  Détecteur de fuite :Dégraissage service "
                           "cryogénique"));
  // The leak detector taken off again: the vented bonnet comes back.
  c<QCheckBox>("Check_detectfuite")->click();
  ASSERT_TRUE(presser("Cmd_ok7"));
  EXPECT_EQ(article_courant.etat_chapeau, QStringLiteral("Fermé + évent"));
  EXPECT_LE(article_courant.remarques.size(), 200);
}

// By keys alone: each step's "Ok" takes the focus as the step opens, so that Enter after Enter
// confirms the proposals. Enter presses the focused button (never the bonnet's "Ok" from
// elsewhere), picks a material's line from its list, and on a step's list presses that step's
// "Ok".
TEST_F(FenetreAccessoires, ParLeClavierEntreeConfirmeChaqueEtape) {
  ASSERT_NE(ouvrir(), nullptr);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  QCoreApplication::processEvents();
  const auto focus = [] {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
  };
  const auto entree = [] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
  };
  ASSERT_EQ(focus(), QStringLiteral("cmd_7"));
  entree();
  ASSERT_EQ(focus(), QStringLiteral("cmd_ok1"));
  // The nozzle's material by keys: its button, the list's second line, back to the "Ok".
  c<QPushButton>("Cmd_buse")->setFocus(Qt::BacktabFocusReason);
  entree();
  auto* liste = c<QListWidget>("List_buse");
  ASSERT_EQ(QApplication::focusWidget(), liste);
  QTest::keyClick(liste, Qt::Key_Down);
  ASSERT_NE(liste->currentItem(), nullptr);
  const QString choisie = liste->currentItem()->text();
  entree();
  EXPECT_EQ(c<QLabel>("Label_buse1")->text(), choisie);
  ASSERT_EQ(focus(), QStringLiteral("cmd_ok1"));
  for (const char* suivant : {"cmd_ok6", "cmd_ok2", "cmd_ok3", "cmd_ok4"}) {
    entree();
    ASSERT_EQ(focus(), QLatin1String(suivant));
  }
  // Enter on the lever's list presses the lever's "Ok", not the bonnet's.
  c<QComboBox>("Combo_levier")->setFocus(Qt::BacktabFocusReason);
  entree();
  ASSERT_EQ(focus(), QStringLiteral("cmd_ok5"));
  entree();
  ASSERT_EQ(focus(), QStringLiteral("Cmd_ok7"));
  entree();
  ASSERT_EQ(focus(), QStringLiteral("Cmd_continuer"));
  EXPECT_EQ(article_courant.busematiere, choisie);
  entree();
  EXPECT_TRUE(RegistreFenetres::instance().chargee(QStringLiteral("Feuille_data")));
}

}  // namespace
