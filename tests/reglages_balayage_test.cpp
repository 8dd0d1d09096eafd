// The settings sweep: every key of orifex.ini, each malformed value, read by each program that
// reads it, at start, in use and at exit. A value that is none of its key's choices is said
// once by that reader, naming the key and the value in the interface language, and what is
// taken is what the options window names ("0" for a switch, French for the language). The
// address book (orifexclient) reads no key of orifex.ini, only its own file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "affaire/article.h"
#include "affaire/etat.h"
#include "calculators/langue_calculateur.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/reglages_orifex.h"
#include "common/services.h"
#include "shell/accueil.h"
#include "shell/choix_offre.h"
#include "shell/demarrage.h"
#include "shell/preferences.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"
#include "twophase/donnees_cas.h"

using namespace orifex;
using orifex::test::Environnement;

namespace {

class Balayage : public ::testing::Test {
 protected:
  PorteeServices portee_;
  void SetUp() override {
    test::remettre_etat_initial();
    etat_programme.chemin_ini = env.ini();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles << d.texte;
      return false;
    });
    InterfaceDemarrage i;
    i.afficher_info = [this](const QString&) {
      ++infos;
      return false;
    };
    i.afficher_assistant = [this] { ++assistants; };
    i.afficher_table_societe = [] {};
    definir_interface_demarrage(i);
  }
  void TearDown() override {
    definir_afficheur_bulle({});
    definir_interface_demarrage({});
    definir_demande_lettre({});
    oublier_valeurs_signalees();
    definir_langue(QStringLiteral("F"));
  }
  // A new run: nothing said yet, the program state as at start.
  void nouveau_depart() {
    test::remettre_etat_initial();
    etat_programme.chemin_ini = env.ini();
    oublier_valeurs_signalees();
    bulles.clear();
    infos = 0;
    assistants = 0;
    test::lanceur().demarres.clear();
  }
  // The balloons that name `cle` and `valeur` as none of the key's choices.
  int dites(const QString& cle, const QString& valeur, bool anglais) const {
    int n = 0;
    for (const QString& b : bulles) {
      const bool langue = anglais ? b.contains(QStringLiteral("which is none of its choices"))
                                  : b.contains(QStringLiteral("qui n'est pas l'un de ses choix"));
      const QString cite = anglais ? QStringLiteral("\"%1\"").arg(valeur)
                                   : QStringLiteral("« %1 »").arg(valeur);
      const QString nomme = anglais ? QStringLiteral("key %1 ").arg(cle)
                                    : QStringLiteral("clé %1 ").arg(cle);
      if (langue && b.contains(nomme) && b.contains(cite)) {
        ++n;
      }
    }
    return n;
  }
  Environnement env;
  QStringList bulles;
  int infos = 0;
  int assistants = 0;
};

// One place where a program reads a switch: what it makes of the key, as "reads 1".
struct LecteurInterrupteur {
  const char* ou;
  Interrupteur cle;
  std::function<bool()> lire;
};

// The file around the key swept: a stored letter (so that the start does not rewrite it), the
// assistant already shown and the start information off, unless the key swept is one of them.
QByteArray fichier_autour(Interrupteur cle, const QByteArray& ligne) {
  QByteArray orifex = "[Orifex]\r\n";
  QByteArray options = "[Options]\r\ninitiale=B\r\n";
  if (cle != Interrupteur::premier) orifex += "premier=1\r\n";
  if (cle != Interrupteur::Boiteinfo) options += "Boiteinfo=1\r\n";
  (section_interrupteur(cle) == QLatin1String("Orifex") ? orifex : options) += ligne;
  return orifex + options;
}

}  // namespace

TEST_F(Balayage, EverySwitchReadByEveryReaderSaysAValueNoneOfItsChoices) {
  ArticleCourant& a = article_courant;
  // Whether the notice stayed hidden: no balloon but the one that says the value.
  const auto notice = [this, &a](ChoixOffre choix) {
    const qsizetype avant = bulles.size();
    choisir_offre(a, etat_programme, choix);
    for (qsizetype i = avant; i < bulles.size(); ++i) {
      if (!bulles[i].contains(QStringLiteral("Boitedialogue"))) return false;
    }
    return true;
  };
  const std::vector<LecteurInterrupteur> lecteurs = {
      {"orifex, start: assistant", Interrupteur::premier,
       [&] {
         premiere_creation_accueil(a, etat_programme);
         return assistants == 0;
       }},
      {"orifex, start: splash", Interrupteur::Feuille_acceuille, [] { return !splash_a_afficher(); }},
      {"orifex, options window", Interrupteur::Feuille_acceuille,
       [] { return lire_options().sans_demarrage; }},
      {"orifex, options window", Interrupteur::Sauvegarde, [] { return lire_options().sauvegarde; }},
      {"orifex, exit", Interrupteur::Sauvegarde,
       [] {
         commande_sortie(false);
         return !test::lanceur().demarres.isEmpty();
       }},
      {"orifex, start: sounds", Interrupteur::Son,
       [&] {
         premiere_creation_accueil(a, etat_programme);
         return etat_programme.etat_son == QLatin1String("Open");
       }},
      {"orifex, options window", Interrupteur::Son, [] { return lire_options().son; }},
      {"orifex, start: information", Interrupteur::Boiteinfo,
       [&] {
         premiere_creation_accueil(a, etat_programme);
         return infos == 0;
       }},
      {"orifex, new quotation: ASME VIII notice", Interrupteur::Boitedialogue,
       [&] { return notice(ChoixOffre::Asme); }},
      {"orifex, new quotation: ISO 4126-1 notice", Interrupteur::Boitedialogueiso,
       [&] { return notice(ChoixOffre::Iso); }},
  };
  const struct {
    const char* valeur;  // null: the key is missing
    int lu;              // 1 or 0; -1: what the key means when missing
    bool dit;
  } valeurs[] = {
      {"1", 1, false},      {"0", 0, false},      {" 1 ", 1, false},   {nullptr, -1, false},
      {"", -1, false},      {"10", -1, false},    {"1,5", 0, true},    {"1e300", 0, true},
      {"1.0", 0, true},     {"01", 0, true},      {"abc", 0, true},    {"-1", 0, true},
      {"nan", 0, true},     {"12abc", 0, true},   {"2", 0, true},      {"oui", 0, true},
  };
  int n = 0;
  for (const LecteurInterrupteur& l : lecteurs) {
    for (const auto& v : valeurs) {
      const QString cle = nom_interrupteur(l.cle);
      const QString lue = v.valeur ? QString::fromLatin1(v.valeur).trimmed() : QString();
      SCOPED_TRACE(std::string(l.ou) + " " + cle.toStdString() + "=" + (v.valeur ? v.valeur : "<missing>"));
      nouveau_depart();
      const bool anglais = ++n % 2 == 0;
      definir_langue(anglais ? QStringLiteral("A") : QStringLiteral("F"));
      env.ecrire_ini(fichier_autour(
          l.cle, v.valeur ? cle.toLatin1() + "=" + v.valeur + "\r\n" : QByteArray()));
      const bool attendu = v.lu < 0 ? interrupteur_absent(l.cle) : v.lu == 1;
      EXPECT_EQ(l.lire(), attendu);
      EXPECT_EQ(dites(cle, lue, anglais), v.dit ? 1 : 0) << bulles.join(QStringLiteral("\n")).toStdString();
      // Read again in the same run: not said again.
      if (v.dit) {
        bulles.clear();
        infos = 0;
        assistants = 0;
        test::lanceur().demarres.clear();
        env.ecrire_ini(fichier_autour(l.cle, cle.toLatin1() + "=" + v.valeur + "\r\n"));
        EXPECT_EQ(l.lire(), attendu);
        EXPECT_EQ(dites(cle, lue, anglais), 0);
      }
    }
  }
}

// The language, read by orifex at start, by the two-phase program and by both calculators: "A"
// or "F" in either case, French when missing or empty, anything else French and said, in French.
TEST_F(Balayage, TheLanguageIsReadAlikeByTheFourProgramsThatReadIt) {
  const struct {
    const char* programme;
    std::function<bool()> anglais;
  } lecteurs[] = {
      {"orifex",
       [] {
         init_langue();
         return langue_programme().anglais();
       }},
      {"diphasique_orifex",
       [this] {
         diphasique::DonneesCas d;
         d.chemin_ini = env.ini();
         diphasique::init_langue(d);
         EXPECT_EQ(d.langue, langue_programme().langue);
         return langue_programme().anglais();
       }},
      // Orifexfeugaz and orifex_debiteau: both windows start from this read.
      {"Orifexfeugaz, orifex_debiteau",
       [this] {
         const LangueCalculateur l = lire_langue_calculateur(env.ini());
         // Captions and messages of one language.
         EXPECT_NE(l.legendes_anglaises(), l.messages_francais());
         return l.legendes_anglaises();
       }},
  };
  const struct {
    const char* valeur;
    bool anglais;
    bool dit;
  } valeurs[] = {{"A", true, false},   {"a", true, false},    {" A ", true, false},
                 {"F", false, false},  {"f", false, false},   {nullptr, false, false},
                 {"", false, false},   {"10", false, false},  {"D", false, true},
                 {"EN", false, true},  {"1,5", false, true},  {"Anglais", false, true}};
  for (const auto& l : lecteurs) {
    for (const auto& v : valeurs) {
      SCOPED_TRACE(std::string(l.programme) + " Langue=" + (v.valeur ? v.valeur : "<missing>"));
      nouveau_depart();
      env.ecrire_ini(v.valeur ? QByteArray("[Options]\r\nLangue=") + v.valeur + "\r\n"
                              : QByteArray("[Options]\r\n"));
      EXPECT_EQ(l.anglais(), v.anglais);
      EXPECT_EQ(dites(QStringLiteral("Langue"), QString::fromLatin1(v.valeur).trimmed(), false),
                v.dit ? 1 : 0)
          << bulles.join(QStringLiteral("\n")).toStdString();
    }
  }
}

// A file without a letter is rewritten at start, keeping every key it holds, and the letter
// window then says why it asks: the value of initiale that was not one letter. A file that
// holds a letter, in either case, is left as it is.
TEST_F(Balayage, TheRewriteForWantOfALetterKeepsTheOtherKeysAndTheLetterWindowSaysWhy) {
  const QByteArray autour =
      "[Orifex]\r\npremier =1\r\n[Options]\r\nLangue=A\r\nSauvegarde=1\r\nSon =0\r\n"
      "Feuille_acceuille=1\r\nBoiteinfo=1\r\nBoitedialogue=1\r\nBoitedialogueiso=1\r\n";
  const QByteArray reecrit =
      "[Orifex]\r\npremier =1\r\n\r\n[RepFile]\r\nRepFilePath=A:\\\r\n\r\n[Options]\r\n"
      "Feuille_acceuille=1\r\nSauvegarde=1\r\nSon =0\r\nBoitedialogue =1\r\n"
      "Boitedialogueiso =1\r\nLangue =A\r\ninitiale=\r\nBoiteinfo =1\r\n";
  const struct {
    const char* initiale;  // null: missing
    const char* lettre;    // the letter taken; empty: asked
    bool reecrit;
    const char* dit;  // the value the letter window names; null: nothing said
  } cas[] = {
      {"B", "B", false, nullptr},      {"b", "B", false, nullptr},  {" c ", "C", false, nullptr},
      {nullptr, "", true, nullptr},    {"", "", true, nullptr},     {"12abc", "", true, "12abc"},
      {"1,5", "", true, "1,5"},        {" 7 ", "", true, "7"},      {"1e300", "", true, "1e300"},
      {"0", "", true, "0"},            {"10", "", true, "10"},      {"AB", "", true, "AB"},
  };
  int demandes = 0;
  definir_demande_lettre([&] { ++demandes; });
  for (const auto& c : cas) {
    SCOPED_TRACE(c.initiale ? c.initiale : "<missing>");
    nouveau_depart();
    demandes = 0;
    const QByteArray avant =
        autour + (c.initiale ? QByteArray("initiale=") + c.initiale + "\r\n" : QByteArray());
    env.ecrire_ini(avant);
    ASSERT_TRUE(test_fichier_ini());
    EXPECT_EQ(env.lire_ini(), c.reecrit ? reecrit : avant);
    init_langue();
    EXPECT_TRUE(langue_programme().anglais());
    affectation();
    EXPECT_EQ(etat_programme.lettre_poste, QLatin1String(c.lettre));
    EXPECT_EQ(demandes, *c.lettre ? 0 : 1);
    if (c.dit) {
      ASSERT_EQ(bulles.size(), 1) << bulles.join(QStringLiteral("\n")).toStdString();
      // In the language the rewrite kept.
      EXPECT_TRUE(bulles[0].contains(QStringLiteral("\"%1\"").arg(QLatin1String(c.dit))) &&
                  bulles[0].contains(QStringLiteral("which is not one letter A to Z")))
          << bulles[0].toStdString();
    } else {
      EXPECT_TRUE(bulles.isEmpty()) << bulles.join(QStringLiteral("\n")).toStdString();
    }
    // Said once: the window opened again later in the run says nothing more.
    bulles.clear();
    affectation();
    EXPECT_TRUE(bulles.isEmpty());
  }

  // A value the rewrite cannot read stays for its reader, which says it at its moment.
  nouveau_depart();
  env.ecrire_ini("[Options]\r\ninitiale=1,5\r\nSauvegarde=1,5\r\nLangue=a\r\n");
  ASSERT_TRUE(test_fichier_ini());
  const QByteArray apres = env.lire_ini();
  EXPECT_TRUE(apres.contains("\r\nSauvegarde=1,5\r\n")) << apres.constData();
  EXPECT_TRUE(apres.contains("\r\nLangue =a\r\n")) << apres.constData();
  init_langue();
  EXPECT_TRUE(langue_programme().anglais());
  commande_sortie(false);
  EXPECT_TRUE(test::lanceur().demarres.isEmpty());
  EXPECT_EQ(dites(QStringLiteral("Sauvegarde"), QStringLiteral("1,5"), true), 1);
}
