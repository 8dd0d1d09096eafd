// The settings sweep: every key of the three settings files (orifex.ini, annuaire_clients.ini,
// orifex_serveur.ini), each malformed value and each form a file may take (a byte-order mark,
// CR, CR LF or LF line ends, long values, a folder, a named pipe or a dangling link in its
// place, an empty file, comments alone, a file past the bound, a NUL), read by each program that
// reads it, at start, in use and at exit. A value that is none of its key's choices is said once
// by that reader, naming the key and the value in the interface language, and what is taken is
// what the options window names ("0" for a switch, French for the language); a file that cannot
// be read as a settings file is said as such, once, and its keys read as missing. The expected
// values come from the files' format (the keys' tables of the options, the address book's
// settings and the server setting), never from the code under test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "addressbook/boites.h"
#include "addressbook/reglages.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "calculators/langue_calculateur.h"
#include "common/cp1252.h"
#include "common/fichier_ini.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/reglages_orifex.h"
#include "common/serveur.h"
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
    oublier_reglages_dits();
    definir_langue(QStringLiteral("F"));
  }
  // A new run: nothing said yet, the program state as at start.
  void nouveau_depart() {
    test::remettre_etat_initial();
    etat_programme.chemin_ini = env.ini();
    oublier_reglages_dits();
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
  (cle == Interrupteur::premier ? orifex : options) += ligne;
  return orifex + options;
}

// What each switch reads as when the file lacks it, as the options' table of the file says:
// "missing: assistant shown", "splash shown", "no backup", "sounds off", "notice not shown"
// (twice), "window not shown". In the readers' terms, whether it reads 1.
bool absente_lue_1(Interrupteur cle) {
  switch (cle) {
    case Interrupteur::premier: return false;
    case Interrupteur::Feuille_acceuille: return false;
    case Interrupteur::Sauvegarde: return false;
    case Interrupteur::Son: return false;
    case Interrupteur::Boitedialogue: return true;
    case Interrupteur::Boitedialogueiso: return true;
    case Interrupteur::Boiteinfo: return true;
  }
  return false;
}

// A value past the 127 characters a text read once kept: "1", 130 blanks, "x".
const std::string kLongue = "1" + std::string(130, ' ') + "x";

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
      {kLongue.c_str(), 0, true},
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
      const bool attendu = v.lu < 0 ? absente_lue_1(l.cle) : v.lu == 1;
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

  // A key given twice in its section: the first is read and the repetition said, once. A key in
  // another section is no key of its own: it reads as missing, and the line is said, once.
  for (const LecteurInterrupteur& l : lecteurs) {
    const QByteArray cle = nom_interrupteur(l.cle).toLatin1();
    SCOPED_TRACE(std::string(l.ou) + " " + cle.toStdString());
    const bool absente = absente_lue_1(l.cle);
    const QByteArray autre = absente ? "0" : "1";
    nouveau_depart();
    env.ecrire_ini(fichier_autour(l.cle, cle + "=" + autre + "\r\n" + cle + "=" + (absente ? "1" : "0") + "\r\n"));
    EXPECT_EQ(l.lire(), !absente);
    EXPECT_EQ(l.lire(), !absente);
    EXPECT_EQ(bulles.filter(QStringLiteral("deux fois dans la section")).size(), 1)
        << bulles.join(QStringLiteral("\n")).toStdString();
    nouveau_depart();
    const QByteArray ailleurs = l.cle == Interrupteur::premier ? QByteArray() : QByteArray("[Orifex]\r\n");
    env.ecrire_ini(fichier_autour(l.cle, QByteArray()) + ailleurs + cle + "=" + autre + "\r\n");
    EXPECT_EQ(l.lire(), absente);
    EXPECT_EQ(l.lire(), absente);
    EXPECT_EQ(bulles.filter(QStringLiteral("cette ligne n'est pas lue")).size(), 1)
        << bulles.join(QStringLiteral("\n")).toStdString();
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
  // "A", 130 blanks and "x" is no letter, whatever a text read cut at 127 characters kept.
  const std::string longue = "A" + std::string(130, ' ') + "x";
  for (const auto& l : lecteurs) {
    SCOPED_TRACE(l.programme);
    nouveau_depart();
    env.ecrire_ini(QByteArray("[Options]\r\nLangue=") + longue.c_str() + "\r\n");
    EXPECT_FALSE(l.anglais());
    EXPECT_EQ(dites(QStringLiteral("Langue"), QString::fromStdString(longue), false), 1);
    // The forms of a file that all say English: behind a byte-order mark, [Options] first;
    // with CR, CR LF or LF line ends; a last line without an end.
    for (const QByteArray& forme :
         {QByteArray("\xEF\xBB\xBF[Options]\r\nLangue=A\r\n"), QByteArray("\xEF\xBB\xBF[Options]\nLangue=A"),
          QByteArray("[Options]\rLangue=A\r"), QByteArray("\xEF\xBB\xBF[Options]\rLangue=A\r"),
          QByteArray("; English\n[Options]\r\nLangue =a")}) {
      SCOPED_TRACE(forme.toStdString());
      nouveau_depart();
      env.ecrire_ini(forme);
      EXPECT_TRUE(l.anglais());
      EXPECT_TRUE(bulles.isEmpty()) << bulles.join(QStringLiteral("\n")).toStdString();
    }
  }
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

// A file without a letter is rewritten at start, keeping every byte but the value of initiale,
// and the letter window then says why it asks: the value of initiale that was not one letter. A
// file that holds a letter, in either case, is left as it is.
TEST_F(Balayage, TheRewriteForWantOfALetterKeepsTheOtherKeysAndTheLetterWindowSaysWhy) {
  // A path of 153 characters with accents, as an earlier version wrote it (Windows-1252), a
  // comment, the mark of the letter's database, a key and a section orifex does not know.
  const QByteArray chemin = "D:\\Bureau d'\xE9tudes\\Soupapes de s\xFBret\xE9\\Archives des "
                            "offres envoy\xE9" "es aux clients\\Ann\xE9" "e en cours\\Dossiers "
                            "termin\xE9s\\Copies de s\xE9" "curit\xE9 du poste n\xB0 12 (RDC-A)";
  ASSERT_EQ(chemin.size(), 153);
  const QByteArray debut =
      "[Orifex]\r\npremier =1\r\n\r\n[RepFile]\r\nRepFilePath=" + chemin +
      "\r\n\r\n[Options]\r\n; r\xE9gl\xE9 \xE0 la main\r\nLangue=A\r\nSauvegarde=1\r\nSon =0\r\n"
      "Feuille_acceuille=1\r\nBoiteinfo=1\r\nBoitedialogue=1\r\nBoitedialogueiso=1\r\n"
      "initiale_base=5f3a09c1e2d4b7a8\r\nautre=7\r\n";
  const QByteArray fin = "[Diphasique]\r\nderniere=D8\r\n";
  const QByteArray reecrit = debut + "initiale=\r\n" + fin;
  const struct {
    const char* initiale;  // null: missing
    const char* lettre;    // the letter taken; empty: asked
    bool reecrit;
    const char* dit;  // the value the letter window names; null: nothing said
  } cas[] = {
      {"B", "B", false, nullptr},      {"b", "B", false, nullptr},  {" c ", "C", false, nullptr},
      {"A", "A", false, nullptr},      {"Z", "Z", false, nullptr},  {"z", "Z", false, nullptr},
      {nullptr, "", true, nullptr},    {"", "", true, nullptr},     {"12abc", "", true, "12abc"},
      {"1,5", "", true, "1,5"},        {" 7 ", "", true, "7"},      {"1e300", "", true, "1e300"},
      {"0", "", true, "0"},            {"10", "", true, "10"},      {"AB", "", true, "AB"},
      {"@", "", true, "@"},            {"[", "", true, "["},
  };
  int demandes = 0;
  definir_demande_lettre([&] { ++demandes; });
  for (const auto& c : cas) {
    SCOPED_TRACE(c.initiale ? c.initiale : "<missing>");
    nouveau_depart();
    demandes = 0;
    const QByteArray avant =
        debut + (c.initiale ? QByteArray("initiale=") + c.initiale + "\r\n" : QByteArray()) + fin;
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

  // A key the file lacks is written with the value the missing key read as, so that nothing
  // reads otherwise after the rewrite: the sounds stay off, the notices and the information
  // hidden. A value the rewrite cannot read stays, byte for byte, for its reader, which says it at
  // its moment; so does a byte-order mark with the lines' CR ends.
  const QByteArray ajoutees_options =
      "Feuille_acceuille=0\r\nSon =0\r\nBoitedialogue =1\r\nBoitedialogueiso =1\r\nBoiteinfo =1\r\n";
  const QByteArray ajoutees_fin = "[Orifex]\r\npremier =0\r\n[RepFile]\r\nRepFilePath=A:\\\r\n";
  const struct {
    QByteArray avant;
    QByteArray apres;
  } manquantes[] = {
      {"[Options]\r\ninitiale=1,5\r\nSauvegarde=1,5\r\nLangue=a\r\n",
       "[Options]\r\ninitiale=\r\nSauvegarde=1,5\r\nLangue=a\r\n" + ajoutees_options + ajoutees_fin},
      {"\xEF\xBB\xBF[Options]\rinitiale=\rSauvegarde=1,5\rLangue=a\r[RepFile]\rRepFilePath=C:\\Donn\xC3\xA9" "es",
       "\xEF\xBB\xBF[Options]\rinitiale=\rSauvegarde=1,5\rLangue=a\r" +
           QByteArray(ajoutees_options).replace("\r\n", "\r") +
           "[RepFile]\rRepFilePath=C:\\Donn\xC3\xA9" "es\r[Orifex]\rpremier =0\r"},
  };
  for (const auto& m : manquantes) {
    SCOPED_TRACE(m.avant.toStdString());
    nouveau_depart();
    env.ecrire_ini(m.avant);
    const ReglagesOrifex r(env.ini());
    std::vector<bool> lus;
    for (int i = 0; i <= static_cast<int>(Interrupteur::Boiteinfo); ++i) {
      lus.push_back(r.interrupteur(static_cast<Interrupteur>(i)));
    }
    ASSERT_TRUE(test_fichier_ini());
    EXPECT_EQ(env.lire_ini(), m.apres);
    for (int i = 0; i <= static_cast<int>(Interrupteur::Boiteinfo); ++i) {
      EXPECT_EQ(r.interrupteur(static_cast<Interrupteur>(i)), lus[i]) << i;
    }
    init_langue();
    EXPECT_TRUE(langue_programme().anglais());
    commande_sortie(false);
    EXPECT_TRUE(test::lanceur().demarres.isEmpty());
    // Said once, by the first reading (before the language was read, in French).
    EXPECT_EQ(dites(QStringLiteral("Sauvegarde"), QStringLiteral("1,5"), false), 1);
  }
}

namespace {

// The forms a settings file takes on disk, from its lines written with LF ends in Windows-1252.
enum class Forme { Lf, CrLf, Cr, BomCrLf, BomCr, SansFinDerniere };
const Forme kFormes[] = {Forme::Lf, Forme::CrLf, Forme::Cr, Forme::BomCrLf, Forme::BomCr,
                         Forme::SansFinDerniere};
const char* nom_forme(Forme f) {
  switch (f) {
    case Forme::Lf: return "LF";
    case Forme::CrLf: return "CR LF";
    case Forme::Cr: return "CR";
    case Forme::BomCrLf: return "UTF-8 with its mark, CR LF";
    case Forme::BomCr: return "UTF-8 with its mark, CR";
    case Forme::SansFinDerniere: return "CR LF, the last line without an end";
  }
  return "";
}
QByteArray sous_forme(const QByteArray& lignes_lf, Forme f) {
  QByteArray r = lignes_lf;
  if (f == Forme::BomCrLf || f == Forme::BomCr) r = "\xEF\xBB\xBF" + depuis_cp1252(r).toUtf8();
  if (f == Forme::CrLf || f == Forme::BomCrLf || f == Forme::SansFinDerniere) r.replace("\n", "\r\n");
  if (f == Forme::Cr || f == Forme::BomCr) r.replace('\n', '\r');
  if (f == Forme::SansFinDerniere) r.chop(2);
  return r;
}

void ecrire_octets(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << chemin.toStdString();
  ASSERT_EQ(f.write(octets), octets.size());
}

QByteArray lire_octets(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What can stand where a settings file is looked for and cannot be read as one: the fragment of
// the reason said, in French, and how to put it there.
struct Illisible {
  const char* nom;
  std::string raison;
  std::function<void(const QString&)> poser;
};
std::vector<Illisible> illisibles(const QByteArray& section = "Options") {
  const QByteArray s = "[" + section + "]";
  return {
      {"a folder", "ce n'est pas un fichier mais un dossier",
       [](const QString& c) { ASSERT_TRUE(QDir().mkpath(c)); }},
      {"a named pipe", "ce n'est pas un fichier mais un tube nommé (FIFO)",
       [](const QString& c) { ASSERT_EQ(::mkfifo(QFile::encodeName(c).constData(), 0600), 0); }},
      {"a link that names nothing", "qui ne mène à rien",
       [](const QString& c) { ASSERT_TRUE(QFile::link(c + QStringLiteral(".parti"), c)); }},
      // 2 GiB of holes: refused by its size, before a byte of it is read.
      {"a file of 2 GiB", "il a 2147483648 octets, plus que les 65536",
       [](const QString& c) {
         QFile f(c);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         ASSERT_TRUE(f.resize(qint64(2) << 30));
       }},
      {"a file one byte past the bound", "il a 65537 octets",
       [s](const QString& c) {
         const QByteArray debut = s + "\nLangue=A\n;";
         ecrire_octets(c, debut + QByteArray(65537 - debut.size() - 1, 'x') + "\n");
       }},
      {"a NUL in a value", "la ligne 2 contient un caractère nul",
       [s](const QString& c) { ecrire_octets(c, s + "\r\nLangue=A" + QByteArray(1, '\0') + "B\r\ninitiale=B\r\n"); }},
      {"a control character", "la ligne 3 contient le caractère de contrôle U+001B",
       [s](const QString& c) { ecrire_octets(c, s + "\r\ninitiale=B\r\nLangue=A\x1B\r\n"); }},
      {"a line of no form", "la ligne 2 « Son 1 » n'est ni une section",
       [s](const QString& c) { ecrire_octets(c, s + "\r\nSon 1\r\nLangue=A\r\n"); }},
      {"a section line with more", ("« " + s + " Langue=A »").toStdString(),
       [s](const QString& c) { ecrire_octets(c, s + " Langue=A\r\ninitiale=B\r\n"); }},
      {"a key before any section", "la ligne 1 « Langue=A » vient avant",
       [s](const QString& c) { ecrire_octets(c, "Langue=A\r\n" + s + "\r\ninitiale=B\r\n"); }},
      {"a mark of UTF-8 before another encoding", "la ligne 2 n'est pas écrite en UTF-8",
       [s](const QString& c) { ecrire_octets(c, "\xEF\xBB\xBF" + s + "\r\nLangue=\xE9\r\n"); }},
  };
}

// Whether `chemin` is still what `poser` put there: the same bytes, or the same kind of entry.
QByteArray empreinte(const QString& chemin) {
  const QFileInfo i(chemin);
  if (i.isSymLink()) return "link to " + i.symLinkTarget().toUtf8();
  if (i.isDir()) return "folder";
  struct stat s {};
  if (::stat(QFile::encodeName(chemin).constData(), &s) == 0 && S_ISFIFO(s.st_mode)) return "fifo";
  if (i.size() > TAILLE_MAXI_REGLAGES) return "large " + QByteArray::number(i.size());
  return lire_octets(chemin);
}

}  // namespace

// orifex.ini in each of its forms, read by every program at start, in use and at exit as the
// lines say, nothing said; the writes in use change their keys' lines and keep every other byte
// (the mark, the line ends, the long accented path, the comment, what orifex does not know).
TEST_F(Balayage, EveryFormOfTheFileIsReadAsItsLinesSayByEveryProgram) {
  ArticleCourant& a = article_courant;
  // [Options] first, so that a mark before it cannot hide it; every key at the value a missing
  // key does not read as.
  const QByteArray lignes =
      "[Options]\n; r\xE9gl\xE9 \xE0 la main\nLangue=A\ninitiale=B\nSauvegarde=1\nSon =1\n"
      "Feuille_acceuille=1\nBoitedialogue=0\nBoitedialogueiso=0\nBoiteinfo=0\nautre=7\n"
      "[RepFile]\nRepFilePath=D:\\Donn\xE9" "es\\" + QByteArray(140, 'x') + "\n[Orifex]\npremier=1\n"
      "[Diphasique]\nderniere=D8\n";
  for (const Forme forme : kFormes) {
    SCOPED_TRACE(nom_forme(forme));
    nouveau_depart();
    const QByteArray avant = sous_forme(lignes, forme);
    env.ecrire_ini(avant);
    // Start.
    ASSERT_TRUE(test_fichier_ini());
    init_langue();
    EXPECT_TRUE(langue_programme().anglais());
    EXPECT_FALSE(splash_a_afficher());
    premiere_creation_accueil(a, etat_programme);
    EXPECT_EQ(infos, 1);
    EXPECT_EQ(assistants, 0);
    EXPECT_EQ(etat_programme.etat_son, QStringLiteral("Open"));
    // The other programs' starts.
    diphasique::DonneesCas d;
    d.chemin_ini = env.ini();
    diphasique::init_langue(d);
    EXPECT_EQ(d.langue, QStringLiteral("A"));
    EXPECT_TRUE(lire_langue_calculateur(env.ini()).legendes_anglaises());
    definir_langue(QStringLiteral("A"));
    // In use: the options window, the two notices (shown: each is a balloon).
    EXPECT_EQ(lire_options(), (Options{true, true, true}));
    bulles.clear();
    choisir_offre(a, etat_programme, ChoixOffre::Asme);
    choisir_offre(a, etat_programme, ChoixOffre::Iso);
    EXPECT_EQ(bulles.size(), 2) << bulles.join(QStringLiteral("\n")).toStdString();
    bulles.clear();
    // Exit.
    commande_sortie(false);
    EXPECT_EQ(test::lanceur().demarres.size(), 1);
    EXPECT_EQ(env.lire_ini(), avant);
    // Writes in use: only their lines change.
    ASSERT_TRUE(ecrire_options({false, false, false}));
    ASSERT_TRUE(choisir_langue_interface(false));
    QByteArray attendu = avant;
    attendu.replace("Sauvegarde=1", "sauvegarde=0").replace("Son =1", "son=0");
    attendu.replace("Feuille_acceuille=1", "Feuille_acceuille=0").replace("Langue=A", "Langue=F");
    EXPECT_EQ(env.lire_ini(), attendu);
    // The letter, registered at its first start here: its line and its mark's, nothing else.
    affectation();
    EXPECT_EQ(etat_programme.lettre_poste, QStringLiteral("B"));
    QByteArray sans_marque = env.lire_ini();
    sans_marque = QString::fromLatin1(sans_marque)
                      .remove(QRegularExpression(QStringLiteral("initiale_base=[0-9a-f]+(\\r\\n|\\r|\\n)?")))
                      .toLatin1();
    EXPECT_EQ(sans_marque, attendu);
    EXPECT_TRUE(bulles.isEmpty()) << bulles.join(QStringLiteral("\n")).toStdString();
  }
}

// What cannot be read as orifex.ini (a folder, a named pipe, a dangling link, a file past the
// bound, a NUL, a control character, a line of no form, a key before any section, bytes that
// are not the encoding its mark says) is said once, naming the file and why, in the interface
// language; every program then reads each key as missing, and nothing is written to it.
TEST_F(Balayage, AFileThatCannotBeReadIsSaidOnceAndItsKeysReadAsMissing) {
  ArticleCourant& a = article_courant;
  int demandes = 0;
  definir_demande_lettre([&] { ++demandes; });
  bool anglais = false;
  for (const Illisible& i : illisibles()) {
    SCOPED_TRACE(i.nom);
    nouveau_depart();
    demandes = 0;
    anglais = !anglais;
    definir_langue(anglais ? QStringLiteral("A") : QStringLiteral("F"));
    QFile::remove(env.ini());
    QDir(env.ini()).removeRecursively();
    i.poser(env.ini());
    const QByteArray avant = empreinte(env.ini());
    // Start: the file is not rewritten for want of a letter.
    EXPECT_FALSE(test_fichier_ini());
    EXPECT_EQ(etat_programme.initiale_refusee, QString());
    init_langue();
    EXPECT_FALSE(langue_programme().anglais());
    EXPECT_TRUE(splash_a_afficher());
    premiere_creation_accueil(a, etat_programme);
    EXPECT_EQ(infos, 0);      // missing: window not shown
    EXPECT_EQ(assistants, 1);  // missing: assistant shown
    EXPECT_EQ(etat_programme.etat_son, QStringLiteral("Close"));
    affectation();
    EXPECT_EQ(demandes, 1);
    diphasique::DonneesCas d;
    d.chemin_ini = env.ini();
    diphasique::init_langue(d);
    EXPECT_EQ(d.langue, QStringLiteral("F"));
    EXPECT_FALSE(lire_langue_calculateur(env.ini()).legendes_anglaises());
    // In use: the options read missing, the notices stay hidden; the options cannot be kept.
    EXPECT_EQ(lire_options(), (Options{false, false, false}));
    const qsizetype avant_notices = bulles.size();
    choisir_offre(a, etat_programme, ChoixOffre::Asme);
    choisir_offre(a, etat_programme, ChoixOffre::Iso);
    EXPECT_EQ(bulles.size(), avant_notices);
    EXPECT_FALSE(ecrire_options({true, true, true}));
    // Exit: no backup.
    commande_sortie(false);
    EXPECT_TRUE(test::lanceur().demarres.isEmpty());
    EXPECT_EQ(empreinte(env.ini()), avant);
    // Said once, in the language of the moment it was first read, with its reason.
    const QStringList dits = bulles.filter(anglais ? QStringLiteral("is not read") : QStringLiteral("n'est pas lu"));
    ASSERT_EQ(dits.size(), 1) << bulles.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(dits[0].contains(QDir::toNativeSeparators(env.ini()))) << dits[0].toStdString();
    if (!anglais) {
      EXPECT_TRUE(dits[0].contains(QString::fromStdString(i.raison))) << dits[0].toStdString();
    }
    // Nothing else said of the file but that it could not be written.
    for (const QString& b : bulles) {
      EXPECT_TRUE(b == dits[0] || b.contains(QStringLiteral("n'a pas pu être écrit")) ||
                  b.contains(QStringLiteral("could not be written")))
          << b.toStdString();
    }
  }
}

// An empty file, one of comments alone, or one of sections alone holds no key: each reads as
// missing, nothing is said, and the start's rewrite keeps its lines and adds the keys of a new
// file with the values they read as, so that the program reads the same after it.
TEST_F(Balayage, AFileWithoutKeysReadsAsMissingAndIsCompletedWithoutChangingAReading) {
  const QByteArray ajoutees =
      "[Orifex]\npremier =0\n[RepFile]\nRepFilePath=A:\\\n[Options]\nFeuille_acceuille=0\n"
      "Sauvegarde=0\nSon =0\nBoitedialogue =1\nBoitedialogueiso =1\nLangue =F\ninitiale=\n"
      "Boiteinfo =1\n";
  const struct {
    QByteArray avant;
    QByteArray apres;
  } cas[] = {
      {"", QByteArray(ajoutees).replace("\n", "\r\n")},
      {"; orifex\r\n# rien\r\n", "; orifex\r\n# rien\r\n" + QByteArray(ajoutees).replace("\n", "\r\n")},
      {"; orifex\n", "; orifex\n" + ajoutees},
      {"[Options]\r",
       "[Options]\rFeuille_acceuille=0\rSauvegarde=0\rSon =0\rBoitedialogue =1\rBoitedialogueiso =1\r"
       "Langue =F\rinitiale=\rBoiteinfo =1\r[Orifex]\rpremier =0\r[RepFile]\rRepFilePath=A:\\\r"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.avant.toStdString());
    nouveau_depart();
    env.ecrire_ini(c.avant);
    for (int passe = 0; passe < 2; ++passe) {
      EXPECT_TRUE(splash_a_afficher());
      EXPECT_EQ(lire_options(), (Options{false, false, false}));
      const ReglagesOrifex r(env.ini());
      EXPECT_FALSE(r.interrupteur(Interrupteur::premier));
      EXPECT_TRUE(r.interrupteur(Interrupteur::Boitedialogue));
      EXPECT_TRUE(r.interrupteur(Interrupteur::Boitedialogueiso));
      EXPECT_TRUE(r.interrupteur(Interrupteur::Boiteinfo));
      EXPECT_EQ(r.langue(), QStringLiteral("F"));
      if (passe == 0) {
        ASSERT_TRUE(test_fichier_ini());
        EXPECT_EQ(env.lire_ini(), c.apres);
      }
    }
    EXPECT_TRUE(bulles.isEmpty()) << bulles.join(QStringLiteral("\n")).toStdString();
  }
}

// ---- annuaire_clients.ini, the address book's.

namespace {

// What the address book says of its settings, in its message boxes.
class BalayageCarnet : public ::testing::Test {
 protected:
  void SetUp() override {
    carnet::definir_afficheur_boites([this](const carnet::Boite& b) {
      boites << b.texte;
      return carnet::Reponse::Ok;
    });
  }
  void TearDown() override { carnet::definir_afficheur_boites({}); }
  void nouveau_depart() {
    oublier_reglages_dits();
    boites.clear();
  }
  QString chemin() const { return carnet::chemin_reglages(); }
  test::Environnement env{QString()};
  QStringList boites;
};

// A key of the file, as its table gives it: the value a missing key reads as, the value taken
// for one that is none of its choices (the same, but for the switches that are on exactly when
// 1), the values it takes as they are, and how the program shows what it read.
struct CleCarnet {
  const char* section;
  QString cle;
  QString absente;
  QString refusee;
  bool texte;  // any text is one of its choices
  QStringList valides;
  std::function<QString(const FichierIni&)> lue;
};

QString chiffre(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

std::vector<CleCarnet> cles_carnet() {
  using carnet::lire_reglages;
  const auto reglages = [](std::function<QString(const carnet::ReglagesCarnet&)> champ) {
    return [champ](const FichierIni& ini) { return champ(lire_reglages(ini)); };
  };
  std::vector<CleCarnet> c;
  // The entry form's question: due (read "0") until premier is 1.
  c.push_back({"annuaire_clients", QStringLiteral("premier"), "0", "0", false, {"0", "1"},
               [](const FichierIni& ini) { return chiffre(!carnet::question_prefixe_due(ini)); }});
  c.push_back({"annuaire", QStringLiteral("prefix"), "", "", false, {"0", "2", "9", "*", "#", ","},
               [](const FichierIni& ini) { return carnet::lire_prefixe(ini); }});
  for (int i = 0; i < 9; ++i) {
    c.push_back({"Columns", QStringLiteral("Col%1Align").arg(i), "<", "<", false, {"<", "^", ">"},
                 reglages([i](const auto& r) { return QString(r.alignements[i]); })});
    const QString rapport = i == 7 ? QStringLiteral("80") : QStringLiteral("130");
    c.push_back({"Columns", QStringLiteral("Col%1xRatio").arg(i), rapport, rapport, false,
                 {"0", "1", "2", "250", "1000"},
                 reglages([i](const auto& r) { return QString::number(r.rapports[i]); })});
  }
  c.push_back({"Repertoire", QStringLiteral("Left"), "200", "200", false, {"0", "-1", "2", "-32768", "32767", "1"},
               reglages([](const auto& r) { return QString::number(r.gauche); })});
  c.push_back({"Repertoire", QStringLiteral("Top"), "200", "200", false, {"0", "-1", "2", "1920", "1"},
               reglages([](const auto& r) { return QString::number(r.haut); })});
  c.push_back({"Repertoire", QStringLiteral("Width"), "800", "800", false, {"1", "2", "1024", "32767"},
               reglages([](const auto& r) { return QString::number(r.largeur); })});
  c.push_back({"Repertoire", QStringLiteral("Height"), "600", "600", false, {"1", "2", "768"},
               reglages([](const auto& r) { return QString::number(r.hauteur); })});
  // Missing: the desktop's colour, no value of the file's.
  c.push_back({"Options", QStringLiteral("BackColor"), "", "", false, {"0", "1", "2", "255", "65536", "16777215"},
               reglages([](const auto& r) {
                 return r.couleur_fond ? QString::number(*r.couleur_fond) : QString();
               })});
  c.push_back({"Options", QStringLiteral("AlwaysAsk4Save"), "0", "0", false, {"0", "1"},
               reglages([](const auto& r) { return QString::number(r.toujours_enregistrer); })});
  c.push_back({"Options", QStringLiteral("PlaySounds"), "1", "0", false, {"0", "1"},
               reglages([](const auto& r) { return chiffre(r.sons); })});
  c.push_back({"Options", QStringLiteral("AutoOpenRep"), "0", "0", false, {"0", "1"},
               reglages([](const auto& r) { return chiffre(r.ouverture_auto); })});
  c.push_back({"Options", QStringLiteral("ShowLogo"), "1", "0", false, {"0", "1"},
               reglages([](const auto& r) { return chiffre(r.logo_visible); })});
  c.push_back({"Options", QStringLiteral("AnimLogo"), "1", "0", false, {"0", "1"},
               reglages([](const auto& r) { return chiffre(r.logo_anime); })});
  c.push_back({"Options", QStringLiteral("SortBy"), "0", "0", false, {"0", "1", "2", "7", "8", "99"},
               reglages([](const auto& r) { return QString::number(r.tri); })});
  c.push_back({"Options", QStringLiteral("SortOrder"), "0", "0", false, {"0", "1"},
               reglages([](const auto& r) { return QString::number(r.ordre_tri); })});
  c.push_back({"Options", QStringLiteral("CommPort"), "/dev/ttyS0", "", true, {"/dev/ttyUSB0"},
               reglages([](const auto& r) { return r.port_modem; })});
  // Read when AutoOpenRep is 1 (the file around it says so).
  c.push_back({"RepFile", QStringLiteral("RepFilePath"), "", "", true, {"/home/rené/clients.fic"},
               reglages([](const auto& r) { return r.chemin_demarrage; })});
  return c;
}

// The file around the key swept: the first use done, the start-up path opened when it is the key.
QByteArray autour_carnet(const CleCarnet& c, const QByteArray& ligne) {
  QByteArray f = "[annuaire_clients]\r\npremier=1\r\n[Options]\r\nAutoOpenRep=1\r\n";
  if (c.cle == QLatin1String("premier")) f = "[Options]\r\nAutoOpenRep=1\r\n";
  if (c.cle == QLatin1String("AutoOpenRep")) f = "[annuaire_clients]\r\npremier=1\r\n";
  return f + "[" + c.section + "]\r\n" + ligne;
}

}  // namespace

// Every key of the address book's file with each malformed value, through the reading the
// program makes of it at start (the main window's settings and the first-use check), at the
// entry form (its question) and in the prefix window.
TEST_F(BalayageCarnet, EveryKeyTakesItsChoicesAndSaysAValueNoneOfThemOnce) {
  const std::string longue = "1" + std::string(130, ' ') + "x";
  const QStringList malformees = {QStringLiteral("1,5"), QStringLiteral("1e300"), QStringLiteral("1.0"),
                                  QStringLiteral("01"),  QStringLiteral("abc"),   QStringLiteral("-1"),
                                  QStringLiteral("nan"), QStringLiteral("12abc"), QStringLiteral("2"),
                                  QStringLiteral("+1"),  QStringLiteral("é"),     QString::fromStdString(longue),
                                  QStringLiteral("65536"), QStringLiteral("-32769"), QStringLiteral("16777216")};
  const FichierIni ini(chemin());
  for (const CleCarnet& c : cles_carnet()) {
    SCOPED_TRACE(c.cle.toStdString());
    const auto essayer = [&](const QString& ecrite, const QString& attendue, bool dite) {
      SCOPED_TRACE(ecrite.toStdString());
      nouveau_depart();
      ecrire_octets(chemin(), autour_carnet(c, ecrite.isNull() ? QByteArray()
                                                                : vers_cp1252(c.cle + QLatin1Char('=') + ecrite) + "\r\n"));
      EXPECT_EQ(c.lue(ini), attendue);
      const QString cite = QStringLiteral("« %1 »").arg(ecrite.trimmed());
      const QStringList dits = boites.filter(QStringLiteral("qui n'est pas l'un de ses choix"));
      EXPECT_EQ(dits.size(), dite ? 1 : 0) << boites.join(QStringLiteral("\n")).toStdString();
      if (dite && !dits.isEmpty()) {
        EXPECT_TRUE(dits[0].contains(QStringLiteral("clé %1 ").arg(c.cle)) && dits[0].contains(cite))
            << dits[0].toStdString();
      }
      // Read again in the run (the program's main and its window each read the file): not again.
      ecrire_octets(chemin(), autour_carnet(c, ecrite.isNull() ? QByteArray()
                                                                : vers_cp1252(c.cle + QLatin1Char('=') + ecrite) + "\r\n"));
      c.lue(ini);
      EXPECT_EQ(boites.filter(QStringLiteral("qui n'est pas l'un de ses choix")).size(), dite ? 1 : 0);
    };
    essayer(QString(), c.absente, false);
    essayer(QStringLiteral(""), c.absente, false);
    essayer(QStringLiteral("   "), c.absente, false);
    for (const QString& v : c.valides) {
      essayer(v, v, false);
      essayer(QStringLiteral(" %1 ").arg(v), v, false);
    }
    for (const QString& v : malformees) {
      if (c.valides.contains(v)) continue;
      if (c.texte) {
        essayer(v, v.trimmed(), false);
      } else {
        essayer(v, c.refusee, true);
      }
    }
  }
  // What an earlier program wrote for a missing prefix, "10", gave new records its first digit.
  nouveau_depart();
  ecrire_octets(chemin(), "[annuaire]\r\nprefix=10\r\n");
  EXPECT_EQ(carnet::lire_prefixe(ini), QStringLiteral("1"));
  EXPECT_TRUE(boites.isEmpty());
}

// The address book's file in each of its forms reads as its lines say; one that cannot be read
// as a settings file is said once, every key then takes its default, and nothing is written to
// it (the first-use check, the entry form's question and the prefix window leave it as it is).
TEST_F(BalayageCarnet, EveryFormIsReadAsItsLinesSayAndAnUnreadableFileIsSaidAndLeftAlone) {
  const FichierIni ini(chemin());
  const QByteArray lignes =
      "[Options]\n; \xE0 la main\nShowLogo=0\nPlaySounds=0\nAutoOpenRep=1\nSortBy=99\nSortOrder=1\n"
      "CommPort=/dev/ttyUSB1\n[RepFile]\nRepFilePath=/home/h\xE9l\xE8ne/" + QByteArray(250, 'c') +
      ".fic\n[Repertoire]\nLeft=-8\nWidth=1280\n[annuaire_clients]\npremier=1\n[annuaire]\nprefix=0\n";
  for (const Forme forme : kFormes) {
    SCOPED_TRACE(nom_forme(forme));
    nouveau_depart();
    const QByteArray avant = sous_forme(lignes, forme);
    ecrire_octets(chemin(), avant);
    ASSERT_TRUE(carnet::verifier_premier_usage(ini).ok);
    const carnet::ReglagesCarnet r = carnet::lire_reglages(ini);
    EXPECT_FALSE(r.logo_visible);
    EXPECT_FALSE(r.sons);
    EXPECT_EQ(r.tri, 99);
    EXPECT_EQ(r.ordre_tri, 1);
    EXPECT_EQ(r.port_modem, QStringLiteral("/dev/ttyUSB1"));
    // Whole, past the 200 characters a text read once kept.
    EXPECT_EQ(r.chemin_demarrage, QString::fromUtf8("/home/hélène/") + QString(250, QLatin1Char('c')) +
                                      QStringLiteral(".fic"));
    EXPECT_EQ(r.gauche, -8);
    EXPECT_EQ(r.largeur, 1280);
    EXPECT_FALSE(carnet::question_prefixe_due(ini));
    EXPECT_EQ(carnet::lire_prefixe(ini), QStringLiteral("0"));
    EXPECT_EQ(lire_octets(chemin()), avant);
    ASSERT_TRUE(carnet::ecrire_prefixe(ini, QStringLiteral("9")).ok);
    EXPECT_EQ(lire_octets(chemin()), QByteArray(avant).replace("prefix=0", "prefix=9"));
    EXPECT_TRUE(boites.isEmpty()) << boites.join(QStringLiteral("\n")).toStdString();
  }

  for (const Illisible& i : illisibles()) {
    SCOPED_TRACE(i.nom);
    nouveau_depart();
    QFile::remove(chemin());
    i.poser(chemin());
    const QByteArray avant = empreinte(chemin());
    // Start: the program's main reads the sounds, the window the rest after the first-use check.
    EXPECT_TRUE(carnet::lire_reglages(ini).sons);
    EXPECT_TRUE(carnet::verifier_premier_usage(ini).ok);
    const carnet::ReglagesCarnet r = carnet::lire_reglages(ini);
    EXPECT_TRUE(r.logo_visible && r.logo_anime && r.sons);
    EXPECT_EQ(r.largeur, 800);
    EXPECT_EQ(r.rapports[7], 80);
    EXPECT_EQ(r.port_modem, QStringLiteral("/dev/ttyS0"));
    EXPECT_FALSE(r.couleur_fond.has_value());
    // The entry form asks no question whose answer could not be kept; the prefix window says
    // that it could not keep one.
    EXPECT_FALSE(carnet::question_prefixe_due(ini));
    EXPECT_EQ(carnet::lire_prefixe(ini), QString());
    EXPECT_FALSE(carnet::ecrire_prefixe(ini, QStringLiteral("0")).ok);
    EXPECT_EQ(empreinte(chemin()), avant);
    const QStringList dits = boites.filter(QStringLiteral("n'est pas lu"));
    ASSERT_EQ(dits.size(), 1) << boites.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(dits[0].contains(QString::fromStdString(i.raison))) << dits[0].toStdString();
    EXPECT_EQ(boites.size(), 1) << boites.join(QStringLiteral("\n")).toStdString();
    QFile::remove(chemin());
    QDir(chemin()).removeRecursively();
  }
}

// ---- orifex_serveur.ini, the office's server setting.

namespace {

class BalayageServeur : public ::testing::Test {
 protected:
  PorteeServices portee_;
  void SetUp() override {
    test::remettre_etat_initial();
    serveur::imposer_reglage(std::nullopt);
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles << d.texte;
      return false;
    });
  }
  void TearDown() override {
    definir_afficheur_bulle({});
    serveur::imposer_reglage(std::nullopt);
    definir_langue(QStringLiteral("F"));
  }
  // A new run: the setting read anew.
  void nouveau_depart() {
    serveur::imposer_reglage(std::nullopt);
    bulles.clear();
    QFile::remove(serveur::chemin_reglage());
    QDir(serveur::chemin_reglage()).removeRecursively();
  }
  test::Environnement env;
  QStringList bulles;
};

}  // namespace

// Every form of the setting: what a Windows or a Linux editor writes is taken as its lines say;
// what cannot be read as a settings file, an empty file and one that gives no key are refused,
// naming why, at the start and at every store, and never leave the workstation on the folder.
TEST_F(BalayageServeur, EveryFormIsTakenWholeOrRefusedNeverTheFolderInSilence) {
  const QByteArray lignes =
      "; the office's server\n[Serveur]\nhote=db.bureau.lan\nport=5433\nbase=orifex\n"
      "utilisateur=ren\xE9\nschema=bureau\n";
  for (const Forme forme : kFormes) {
    SCOPED_TRACE(nom_forme(forme));
    nouveau_depart();
    // UTF-8 is the file's one encoding: the forms without the mark write it as UTF-8 too.
    QByteArray octets = sous_forme(lignes, forme);
    if (!octets.startsWith("\xEF\xBB\xBF")) octets = depuis_cp1252(octets).toUtf8();
    ecrire_octets(serveur::chemin_reglage(), octets);
    QString refus;
    const auto r = serveur::lire_reglage(&refus);
    ASSERT_TRUE(r.has_value()) << refus.toStdString();
    EXPECT_EQ(r->hote, QStringLiteral("db.bureau.lan"));
    EXPECT_EQ(r->port, 5433);
    EXPECT_EQ(r->utilisateur, QString::fromUtf8("rené"));
    EXPECT_EQ(r->schema, QStringLiteral("bureau"));
  }

  std::vector<Illisible> cas = illisibles("Serveur");
  cas.push_back({"an empty file", "le fichier ne donne aucune clé",
                 [](const QString& c) { ecrire_octets(c, QByteArray()); }});
  cas.push_back({"comments alone", "le fichier ne donne aucune clé",
                 [](const QString& c) { ecrire_octets(c, "; base=orifex\r\n# hote=db\r\n\r\n"); }});
  cas.push_back({"its section alone", "le fichier ne donne aucune clé",
                 [](const QString& c) { ecrire_octets(c, "\xEF\xBB\xBF[Serveur]\r; nothing yet\r"); }});
  for (const Illisible& i : cas) {
    SCOPED_TRACE(i.nom);
    nouveau_depart();
    i.poser(serveur::chemin_reglage());
    QString refus;
    EXPECT_FALSE(serveur::lire_reglage(&refus).has_value());
    EXPECT_TRUE(refus.contains(QStringLiteral("Le réglage du serveur (%1) est refusé : ")
                                   .arg(serveur::chemin_reglage())) &&
                refus.contains(QString::fromStdString(i.raison)))
        << refus.toStdString();
    // The stores count the setting as naming a server: they refuse to work, with the reason.
    EXPECT_TRUE(serveur::serveur_actif());
    EXPECT_EQ(serveur::connexion_prete(nullptr), nullptr);
    // At start, said before anything else is tried.
    verifier_serveur_au_demarrage();
    ASSERT_EQ(bulles.size(), 1);
    EXPECT_TRUE(bulles[0].contains(QString::fromStdString(i.raison))) << bulles[0].toStdString();
  }
  // A file whose keys are all given, and empty, is the documented way to name no server.
  nouveau_depart();
  ecrire_octets(serveur::chemin_reglage(), "[Serveur]\nhote=\nbase=\n");
  QString refus;
  EXPECT_FALSE(serveur::lire_reglage(&refus).has_value());
  EXPECT_TRUE(refus.isEmpty()) << refus.toStdString();
  EXPECT_FALSE(serveur::serveur_actif());
}

// Every key of the setting with each malformed value: taken whole as written, or the file
// refused naming the value; never cut, never read by its leading digits, never dropped.
TEST_F(BalayageServeur, EveryKeyTakesItsValueWholeOrRefusesItNamed) {
  const std::string longue = "x" + std::string(130, ' ') + "y";
  const QStringList valeurs = {QStringLiteral("1,5"), QStringLiteral("1e300"), QStringLiteral("1.0"),
                               QStringLiteral("01"),  QStringLiteral("abc"),   QStringLiteral("-1"),
                               QStringLiteral("nan"), QStringLiteral("12abc"), QStringLiteral("5432"),
                               QString::fromUtf8("rené"), QString::fromStdString(longue)};
  const struct {
    const char* cle;
    std::function<QString(const serveur::Reglage&)> lue;
  } cles[] = {
      {"hote", [](const serveur::Reglage& r) { return r.hote; }},
      {"port", [](const serveur::Reglage& r) { return QString::number(r.port); }},
      {"base", [](const serveur::Reglage& r) { return r.base; }},
      {"schema", [](const serveur::Reglage& r) { return r.schema; }},
      {"utilisateur", [](const serveur::Reglage& r) { return r.utilisateur; }},
      {"service", [](const serveur::Reglage& r) { return r.service; }},
  };
  for (const auto& c : cles) {
    for (const QString& v : valeurs) {
      SCOPED_TRACE(std::string(c.cle) + "=" + v.toStdString());
      nouveau_depart();
      const QByteArray autre = QByteArray(c.cle) == "base" ? "service=orifex\n" : "base=orifex\n";
      ecrire_octets(serveur::chemin_reglage(),
                    "[Serveur]\n" + autre + c.cle + "=" + v.toUtf8() + "\n");
      QString refus;
      const auto r = serveur::lire_reglage(&refus);
      if (r) {
        // The port is a number: taken only as the number it writes.
        if (QByteArray(c.cle) == "port") {
          EXPECT_EQ(r->port, v.toInt()) << v.toStdString();
        } else {
          EXPECT_EQ(c.lue(*r), v);
        }
      } else {
        EXPECT_TRUE(refus.contains(v)) << refus.toStdString();
      }
    }
  }
}
