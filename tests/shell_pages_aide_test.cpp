// The pages that the home page's menus, the toolbar and the help commands open: each is in the
// program folder, in French and in English, as HTML that parses without error, with a title, a
// heading and real text; the help's links lead to pages and sections that exist; the keyword
// index finds the back-pressure section from "contre-pression" and "back pressure"; and every
// row label of the gas, steam and liquid windows shows a help text of its own in both languages.
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include "common/chemins.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/registre_fenetres.h"
#include "common/services.h"
#include "shell/accueil.h"
#include "shell/aide.h"
#include "sizing/aide_lignes.h"
#include "affaire/etat.h"
#include "cadre/fenetres.h"
#include "sizing/ui/installation.h"
#include "tests/support/etat_test.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

const QDir kDossier(QStringLiteral(ORIFEX_BIN_DIR));

// A word as the keyword index compares it: no accents, lower case, every run of characters
// other than letters and digits one space.
QString normaliser(const QString& t) {
  QString s;
  for (QChar c : t.normalized(QString::NormalizationForm_D)) {
    if (c.category() != QChar::Mark_NonSpacing) s += c.toLower();
  }
  s.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral(" "));
  return s.trimmed();
}

// One page parsed by libxml2's HTML parser, with the errors it reported.
struct PageLue {
  xmlDocPtr doc = nullptr;
  QStringList erreurs;
  ~PageLue() {
    if (doc) xmlFreeDoc(doc);
  }
};

void noter_erreur(void* contexte, const xmlError* e) {
  auto* erreurs = static_cast<QStringList*>(contexte);
  // The parser knows HTML 4 only: the newer elements are valid HTML all the same.
  static const QSet<QString> html5 = {
      QStringLiteral("nav"),     QStringLiteral("section"), QStringLiteral("article"),
      QStringLiteral("header"),  QStringLiteral("footer"),  QStringLiteral("main"),
      QStringLiteral("aside"),   QStringLiteral("figure"),  QStringLiteral("figcaption"),
      QStringLiteral("mark"),    QStringLiteral("time"),    QStringLiteral("details"),
      QStringLiteral("summary")};
  if (e->code == XML_HTML_UNKNOWN_TAG && e->str1 &&
      html5.contains(QString::fromUtf8(e->str1).toLower())) {
    return;
  }
  erreurs->append(QStringLiteral("line %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed()));
}

void lire_page(const QString& chemin, PageLue& p) {
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << chemin.toStdString();
  const QByteArray octets = f.readAll();
  xmlSetStructuredErrorFunc(&p.erreurs, reinterpret_cast<xmlStructuredErrorFunc>(&noter_erreur));
  p.doc = htmlReadMemory(octets.constData(), static_cast<int>(octets.size()),
                         QFile::encodeName(chemin).constData(), "UTF-8", HTML_PARSE_NONET);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
}

QString nom(xmlNodePtr n) { return QString::fromUtf8(reinterpret_cast<const char*>(n->name)).toLower(); }

QString attribut(xmlNodePtr n, const char* a) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(a));
  const QString s = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
  xmlFree(v);
  return s;
}

QString texte(xmlNodePtr n) {
  xmlChar* v = xmlNodeGetContent(n);
  const QString s = v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
  xmlFree(v);
  return s.simplified();
}

void parcourir(xmlNodePtr n, const std::function<void(xmlNodePtr)>& f) {
  for (; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE) {
      f(n);
      parcourir(n->children, f);
    }
  }
}

xmlNodePtr premier(xmlNodePtr racine, const QString& element) {
  xmlNodePtr trouve = nullptr;
  parcourir(racine, [&](xmlNodePtr n) {
    if (!trouve && nom(n) == element) trouve = n;
  });
  return trouve;
}

// The structure every page must have: <html lang>, a title, a body with a first-level heading
// and at least `minimum` characters of text.
void verifier_page(const QString& page, int minimum) {
  SCOPED_TRACE(page.toStdString());
  PageLue p;
  lire_page(kDossier.filePath(page), p);
  ASSERT_NE(p.doc, nullptr);
  EXPECT_TRUE(p.erreurs.isEmpty()) << p.erreurs.join(QLatin1Char('\n')).toStdString();
  xmlNodePtr racine = xmlDocGetRootElement(p.doc);
  ASSERT_NE(racine, nullptr);
  EXPECT_EQ(nom(racine), QStringLiteral("html"));
  EXPECT_FALSE(attribut(racine, "lang").isEmpty());
  xmlNodePtr titre = premier(racine, QStringLiteral("title"));
  ASSERT_NE(titre, nullptr);
  EXPECT_FALSE(texte(titre).isEmpty());
  xmlNodePtr corps = premier(racine, QStringLiteral("body"));
  ASSERT_NE(corps, nullptr);
  EXPECT_NE(premier(corps, QStringLiteral("h1")), nullptr);
  EXPECT_GE(texte(corps).size(), minimum);
}

// The pages of the help itself: contents and keyword index, in both languages.
QStringList pages_de_l_aide() {
  return {page_aide(false), page_aide(true), page_index_aide(false), page_index_aide(true)};
}

}  // namespace

TEST(PagesOuvertes, ChaquePageEstDansLeDossierDuProgrammeEnFrancaisEtEnAnglais) {
  for (bool anglais : {false, true}) {
    const QStringList pages = pages_ouvertes(anglais);
    // The help, its index, the ATEX page, six information pages and ten regulation pages.
    EXPECT_EQ(pages.size(), 19);
    for (const QString& page : pages) {
      if (!QFileInfo::exists(kDossier.filePath(page))) {
        ADD_FAILURE() << "missing from the program folder: " << page.toStdString();
        continue;
      }
      // The help contents describe every window; any other page still holds a few paragraphs.
      const bool sommaire = page == page_aide(anglais);
      verifier_page(page, sommaire ? 20000 : 300);
    }
  }
}

TEST(PagesOuvertes, LesCommandesDAideOuvrentLeSommaireEtLIndexDeLaLangue) {
  test::remettre_etat_initial();
  EXPECT_EQ(fichier_aide(), RenvoiChemin(QStringLiteral("orifex.html")));
  definir_langue(QStringLiteral("A"));
  EXPECT_EQ(fichier_aide(), RenvoiChemin(QStringLiteral("orifexangl.html")));
  definir_langue(QStringLiteral("F"));
  EXPECT_EQ(page_index_aide(false), QStringLiteral("orifex_index.html"));
  EXPECT_EQ(page_index_aide(true), QStringLiteral("orifexangl_index.html"));
  EXPECT_EQ(pages_information(false).size(), 6);
  EXPECT_EQ(pages_information(true).front(), QStringLiteral("en/calcul_soupapes_liquide.htm"));
}

// Every link of the help goes to a page of the program folder, and every #section to an id of
// its page; the files the pages load are there.
TEST(PagesOuvertes, LesLiensDeLAideMenentADesPagesEtDesSectionsExistantes) {
  QHash<QString, QSet<QString>> ids;
  for (const QString& page : pages_de_l_aide()) {
    PageLue p;
    lire_page(kDossier.filePath(page), p);
    ASSERT_NE(p.doc, nullptr);
    parcourir(xmlDocGetRootElement(p.doc), [&](xmlNodePtr n) {
      const QString id = attribut(n, "id");
      if (!id.isEmpty()) ids[page].insert(id);
    });
  }
  int liens = 0;
  for (const QString& page : pages_de_l_aide()) {
    PageLue p;
    lire_page(kDossier.filePath(page), p);
    ASSERT_NE(p.doc, nullptr);
    parcourir(xmlDocGetRootElement(p.doc), [&](xmlNodePtr n) {
      // The style sheet and the index's script are files of the program folder too.
      if (nom(n) == QLatin1String("link") || nom(n) == QLatin1String("script")) {
        const QString fichier = attribut(n, nom(n) == QLatin1String("link") ? "href" : "src");
        EXPECT_TRUE(QFileInfo::exists(kDossier.filePath(fichier)))
            << page.toStdString() << " needs " << fichier.toStdString();
        return;
      }
      if (nom(n) != QLatin1String("a")) return;
      const QString href = attribut(n, "href");
      ASSERT_FALSE(href.isEmpty()) << page.toStdString();
      ++liens;
      const QUrl url(href);
      ASSERT_TRUE(url.isRelative()) << href.toStdString();
      const QString cible = url.path().isEmpty() ? page : url.path();
      if (!QFileInfo::exists(kDossier.filePath(cible))) {
        ADD_FAILURE() << page.toStdString() << " links to a missing page " << href.toStdString();
        return;
      }
      if (url.hasFragment()) {
        ASSERT_TRUE(ids.contains(cible)) << href.toStdString();
        EXPECT_TRUE(ids[cible].contains(url.fragment()))
            << page.toStdString() << " links to a missing section " << href.toStdString();
      }
    });
  }
  EXPECT_GT(liens, 100);
}

// Typing a word in the index keeps the entries whose text holds it, compared as normaliser
// does; the back-pressure words lead to the back-pressure section.
TEST(PagesOuvertes, LIndexTrouveLaContrePression) {
  struct Cas {
    bool anglais;
    const char* mot;
    const char* section;
  };
  for (const Cas& c : {Cas{false, "contre-pression", "contre-pression"},
                       Cas{false, "Contre pression", "contre-pression"},
                       Cas{true, "back pressure", "back-pressure"},
                       Cas{true, "Back-Pressure", "back-pressure"}}) {
    SCOPED_TRACE(c.mot);
    PageLue index;
    lire_page(kDossier.filePath(page_index_aide(c.anglais)), index);
    ASSERT_NE(index.doc, nullptr);
    const QString mot = normaliser(QString::fromUtf8(c.mot));
    QStringList cibles;
    parcourir(xmlDocGetRootElement(index.doc), [&](xmlNodePtr n) {
      if (nom(n) == QLatin1String("li") && normaliser(texte(n)).contains(mot)) {
        if (xmlNodePtr a = premier(n->children, QStringLiteral("a"))) cibles << attribut(a, "href");
      }
    });
    const QString attendue = page_aide(c.anglais) + QLatin1Char('#') + QLatin1String(c.section);
    EXPECT_TRUE(cibles.contains(attendue)) << cibles.join(QLatin1Char(' ')).toStdString();

    // The section found is about back pressure.
    PageLue aide;
    lire_page(kDossier.filePath(page_aide(c.anglais)), aide);
    ASSERT_NE(aide.doc, nullptr);
    xmlNodePtr section = nullptr;
    parcourir(xmlDocGetRootElement(aide.doc), [&](xmlNodePtr n) {
      if (attribut(n, "id") == QLatin1String(c.section)) section = n;
    });
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(normaliser(texte(section)).contains(mot.left(6)));
  }
  // The box's comparison ignores accents, capitals and hyphens.
  EXPECT_EQ(normaliser(QStringLiteral("Contre-Pression")), QStringLiteral("contre pression"));
  EXPECT_EQ(normaliser(QStringLiteral("Viscosité")), QStringLiteral("viscosite"));
}

namespace {

class AideDesLignes : public ::testing::Test {
 protected:
  PorteeServices portee_;
  void SetUp() override {
    installer_fenetres_sizing(services().fenetres);
    test::remettre_etat_initial();
    definir_afficheur_bulle([](const DemandeBulle&) { return false; });
  }
  void TearDown() override {
    decharge_feuilles(article_courant);
    decharger_fenetres_saisie();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    definir_langue(QStringLiteral("F"));
  }
  test::Environnement env;
};

}  // namespace

// Every row label with the help pointer shows a text of its own (not its caption, not the box's
// tool tip), in French and in English; the gas window has its thirteen rows.
TEST_F(AideDesLignes, ChaqueLigneDesFenetresDeSaisieASonAide) {
  struct Fenetre {
    const char* nom;
    const char* fluide;
    int lignes;
  };
  for (const char* lettre : {"F", "A"}) {
    for (const Fenetre& f : {Fenetre{"Feuille_mdigaz", "Gaz", 13},
                             Fenetre{"Feuille_mdivapeur", "Vapeur", 8},
                             Fenetre{"Feuille_mdiliquide", "Liquide", 11}}) {
      SCOPED_TRACE(std::string(f.nom) + " " + lettre);
      definir_langue(QLatin1String(lettre));
      article_courant.fluide = QLatin1String(f.fluide);
      article_courant.api_520 = QStringLiteral("1");
      article_courant.api_526 = QStringLiteral("95");
      article_courant.choixcalcul = QStringLiteral("debit");
      ASSERT_TRUE(ouvrir_fenetre(QLatin1String(f.nom)));
      auto* fenetre = qobject_cast<QWidget*>(RegistreFenetres::instance().fenetre(QLatin1String(f.nom)));
      ASSERT_NE(fenetre, nullptr);
      QStringList aidees;
      QSet<QString> textes;
      for (QLabel* l : fenetre->findChildren<QLabel*>()) {
        if (l->cursor().shape() != Qt::WhatsThisCursor) continue;
        aidees << l->objectName();
        const QString aide = l->whatsThis();
        EXPECT_GE(aide.size(), 40) << l->objectName().toStdString();
        EXPECT_NE(aide, l->text()) << l->objectName().toStdString();
        EXPECT_EQ(aide, texte_aide_ligne(QLatin1String(f.nom), l->objectName(),
                                         QLatin1String(lettre) == QLatin1String("A")));
        textes.insert(aide);
      }
      EXPECT_EQ(aidees.size(), f.lignes) << aidees.join(QLatin1Char(' ')).toStdString();
      EXPECT_EQ(textes.size(), aidees.size()) << "two rows share one text";
      EXPECT_EQ(lignes_aide(QLatin1String(f.nom)).size(), f.lignes);
      decharger_fenetres_saisie();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The two languages differ.
  EXPECT_NE(texte_aide_ligne(QStringLiteral("Feuille_mdigaz"), QStringLiteral("Label_cpression"), false),
            texte_aide_ligne(QStringLiteral("Feuille_mdigaz"), QStringLiteral("Label_cpression"), true));
  EXPECT_TRUE(texte_aide_ligne(QStringLiteral("Feuille_calcul"), QStringLiteral("Label_tarage")).isEmpty());
}
