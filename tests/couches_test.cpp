// The order of the house: every top-level folder of the source tree includes the headers of its
// own folder and of the folders below it, never of one beside or above it, and its libraries
// link none of theirs. Read from the bottom up:
//   common                               reaches no other folder
//   affaire, twophase, addressbook,      common only
//   calculators
//   cadre                                affaire and common (nothing above it)
//   sizing, quotation                    cadre and below, never each other
//   documents                            sizing, quotation and below
//   shell                                sizing, quotation and below (the frame over them)
//   tools                                documents and below (a build tool draws formulas)
//   programmes, tests, bench             anything: the mains, and what drives them to test them
// Inside a folder the logic (outside ui/) includes no window header, of its folder or another.
// No two modules (a header with its source) include each other, by any road of includes.
// A folder that is not placed here fails, so a new one is placed as it comes; a line against
// the order is named with its file and number. Hidden folders and build trees are not read.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace {

// The folders each folder may reach besides itself; "*" for any.
const QHash<QString, QStringList>& ordre_de_la_maison() {
  static const QHash<QString, QStringList> ordre = [] {
    const QStringList bas = {QStringLiteral("common")};
    const QStringList sous_cadre = {QStringLiteral("common"), QStringLiteral("affaire")};
    const QStringList sous_metiers = sous_cadre + QStringList{QStringLiteral("cadre")};
    const QStringList sous_documents =
        sous_metiers + QStringList{QStringLiteral("sizing"), QStringLiteral("quotation")};
    const QStringList tout = {QStringLiteral("*")};
    return QHash<QString, QStringList>{
        {QStringLiteral("common"), {}},
        {QStringLiteral("resources"), {}},
        {QStringLiteral("affaire"), bas},
        {QStringLiteral("twophase"), bas},
        {QStringLiteral("addressbook"), bas},
        {QStringLiteral("calculators"), bas},
        {QStringLiteral("cadre"), sous_cadre},
        {QStringLiteral("sizing"), sous_metiers},
        // The stored row's declaration reads the entry windows' unit lists and conversions.
        {QStringLiteral("quotation"), sous_metiers + QStringList{QStringLiteral("sizing")}},
        {QStringLiteral("documents"), sous_documents},
        {QStringLiteral("shell"), sous_documents},
        {QStringLiteral("tools"), sous_documents + QStringList{QStringLiteral("documents")}},
        {QStringLiteral("programmes"), tout},
        {QStringLiteral("tests"), tout},
        {QStringLiteral("bench"), tout},
    };
  }();
  return ordre;
}

bool peut_atteindre(const QString& dossier, const QString& cible) {
  if (dossier == cible) return true;
  const QStringList permis = ordre_de_la_maison().value(dossier);
  return permis.contains(QStringLiteral("*")) || permis.contains(cible);
}

// Folders whose every file may reach any folder: nothing of theirs is checked.
bool au_dessus_de_tout(const QString& dossier) { return peut_atteindre(dossier, QStringLiteral("*")); }

// The top-level folders of a source tree: all but hidden ones and build trees.
QStringList dossiers_de_la_maison(const QDir& racine = QDir(QStringLiteral(ORIFEX_SOURCE_DIR))) {
  QStringList resultat;
  for (const QString& d : racine.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (d.startsWith(QLatin1Char('.')) ||
        QFileInfo::exists(racine.filePath(d + QStringLiteral("/CMakeCache.txt")))) {
      continue;
    }
    resultat << d;
  }
  return resultat;
}

// One line of a file: where it is and what it says.
struct Ligne {
  QString dossier;  // the top-level folder of the file
  QString fichier;  // its path from the top of the tree
  int numero;
  QString texte;
  QString decrire() const { return QStringLiteral("%1:%2: %3").arg(fichier).arg(numero).arg(texte); }
};

// Every line, matching `motif`, of the files named by `filtres` in the folders that are checked.
QList<Ligne> lignes_trouvees(const QStringList& filtres, const QRegularExpression& motif,
                             const QDir& racine = QDir(QStringLiteral(ORIFEX_SOURCE_DIR))) {
  QList<Ligne> trouvees;
  for (const QString& d : dossiers_de_la_maison(racine)) {
    if (au_dessus_de_tout(d)) continue;
    QDirIterator it(racine.filePath(d), filtres, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      const QString chemin = racine.relativeFilePath(f.fileName());
      if (!f.open(QIODevice::ReadOnly)) {
        trouvees << Ligne{d, chemin, 0, QStringLiteral("unreadable")};
        continue;
      }
      int numero = 0;
      while (!f.atEnd()) {
        const QString ligne = QString::fromUtf8(f.readLine()).trimmed();
        ++numero;
        if (motif.match(ligne).hasMatch()) trouvees << Ligne{d, chemin, numero, ligne};
      }
    }
  }
  return trouvees;
}

// An include of the tree's own: the line, and the file of the tree it reaches.
struct Inclusion {
  Ligne ligne;
  QString cible;  // its path from the top of the tree
  QString dossier_cible() const { return cible.section(QLatin1Char('/'), 0, 0); }
};

// The file of the tree an include line names, found as the compiler finds it: a quoted name
// first in the folder of the file that includes it, then from the top of the tree (the one
// include path the build gives); empty when the line names no file of the tree (<QWidget>).
QString fichier_inclus(const Ligne& l, const QDir& racine) {
  static const QRegularExpression motif(QStringLiteral(R"(^#\s*include\s*(["<])([^">]+)[">])"));
  const QRegularExpressionMatch m = motif.match(l.texte);
  if (!m.hasMatch()) return {};
  const QString nom = m.captured(2);
  QStringList essais;
  if (m.captured(1) == QLatin1String("\"")) {
    essais << QFileInfo(l.fichier).path() + QLatin1Char('/') + nom;
  }
  essais << nom;
  for (const QString& e : essais) {
    const QString chemin = QDir::cleanPath(e);
    if (chemin.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(chemin)) continue;
    if (QFileInfo(racine.filePath(chemin)).isFile()) return chemin;
  }
  return {};
}

// Every include of a file of the tree, in the folders that are checked.
QList<Inclusion> inclusions(const QDir& racine = QDir(QStringLiteral(ORIFEX_SOURCE_DIR))) {
  QList<Inclusion> r;
  const QStringList dossiers = dossiers_de_la_maison(racine);
  for (const Ligne& l : lignes_trouvees({QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                                        QRegularExpression(QStringLiteral(R"(^#\s*include\s*["<])")),
                                        racine)) {
    const QString cible = fichier_inclus(l, racine);
    if (!cible.isEmpty() && dossiers.contains(cible.section(QLatin1Char('/'), 0, 0))) {
      r << Inclusion{l, cible};
    }
  }
  return r;
}

TEST(Couches, ChaqueDossierALaPlaceDansLOrdre) {
  const QStringList dossiers = dossiers_de_la_maison();
  for (const char* d : {"common", "affaire", "cadre", "sizing", "quotation", "documents", "shell"}) {
    EXPECT_TRUE(dossiers.contains(QLatin1String(d))) << d;
  }
  for (const QString& d : dossiers) {
    EXPECT_TRUE(ordre_de_la_maison().contains(d))
        << d.toStdString() << "/ has no place in the order of the house: place it in this test";
  }
}

TEST(Couches, LesInclusionsDescendentLaMaison) {
  QStringList contre;
  QSet<QString> aretes;
  for (const Inclusion& i : inclusions()) {
    const QString cible = i.dossier_cible();
    aretes << i.ligne.dossier + QStringLiteral(" -> ") + cible;
    if (!peut_atteindre(i.ligne.dossier, cible)) contre << i.ligne.decrire();
  }
  // The reading finds the includes it judges.
  for (const char* a : {"sizing -> common", "quotation -> cadre", "shell -> sizing", "cadre -> affaire"}) {
    EXPECT_TRUE(aretes.contains(QLatin1String(a))) << a;
  }
  EXPECT_TRUE(contre.isEmpty()) << "includes against the order of the house:\n"
                                << contre.join(QLatin1Char('\n')).toStdString();
}

TEST(Couches, LaLogiqueNInclutAucuneFenetre) {
  QStringList contre;
  for (const Inclusion& i : inclusions()) {
    if (i.ligne.fichier.contains(QStringLiteral("/ui/"))) continue;
    if (i.cible.contains(QStringLiteral("/ui/"))) contre << i.ligne.decrire();
  }
  EXPECT_TRUE(contre.isEmpty()) << "window headers included by logic:\n"
                                << contre.join(QLatin1Char('\n')).toStdString();
}

// A module is a header and its source: "cadre/barre_etat" stands for barre_etat.h and .cpp.
QString module_de(const QString& chemin) {
  return chemin.left(chemin.lastIndexOf(QLatin1Char('.')));
}

// The roads of includes that come back to the module they left, each as "a -> b -> a".
QStringList cycles_dinclusion(const QHash<QString, QSet<QString>>& graphe) {
  QStringList cycles;
  QHash<QString, int> etat;  // 1 on the road being walked, 2 done
  QStringList route;
  std::function<void(const QString&)> parcourir = [&](const QString& m) {
    etat[m] = 1;
    route << m;
    QStringList suivants(graphe.value(m).begin(), graphe.value(m).end());
    suivants.sort();
    for (const QString& s : suivants) {
      if (etat.value(s) == 1) {
        cycles << (route.mid(route.indexOf(s)) + QStringList{s}).join(QStringLiteral(" -> "));
      } else if (etat.value(s) == 0) {
        parcourir(s);
      }
    }
    route.removeLast();
    etat[m] = 2;
  };
  QStringList modules = graphe.keys();
  modules.sort();
  for (const QString& m : modules) {
    if (etat.value(m) == 0) parcourir(m);
  }
  return cycles;
}

// The graph of the modules of a tree: each with the modules it includes.
QHash<QString, QSet<QString>> graphe_des_modules(const QDir& racine) {
  QHash<QString, QSet<QString>> graphe;
  for (const Inclusion& i : inclusions(racine)) {
    const QString cible = module_de(i.cible);
    const QString source = module_de(i.ligne.fichier);
    if (cible != source) graphe[source] << cible;
  }
  return graphe;
}

TEST(Couches, AucunModuleNeSInclutParUnDetour) {
  const QHash<QString, QSet<QString>> graphe =
      graphe_des_modules(QDir(QStringLiteral(ORIFEX_SOURCE_DIR)));
  // The reading sees the modules of the frame and what they include.
  EXPECT_TRUE(graphe.value(QStringLiteral("cadre/etat_accueil"))
                  .contains(QStringLiteral("cadre/interface_cadre")));
  const QStringList cycles = cycles_dinclusion(graphe);
  EXPECT_TRUE(cycles.isEmpty()) << "modules that include each other:\n"
                                << cycles.join(QLatin1Char('\n')).toStdString();
}

// An include is followed where the compiler finds it: a bare name beside the file that includes
// it, a path with folders from the top of the tree or beside the file, one that leaves the tree
// nowhere.
TEST(Couches, LesInclusionsSontSuiviesCommeLeCompilateurLesTrouve) {
  QTemporaryDir d;
  ASSERT_TRUE(d.isValid());
  const QDir racine(d.path());
  const auto ecrire = [&racine](const QString& chemin, const QByteArray& texte) {
    ASSERT_TRUE(racine.mkpath(QFileInfo(chemin).path()));
    QFile f(racine.filePath(chemin));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texte);
  };
  ecrire(QStringLiteral("shell/accueil.h"), "#pragma once\n#include \"shell/menus.h\"\n");
  ecrire(QStringLiteral("shell/menus.h"), "#pragma once\n#include \"accueil.h\"\n#include <QWidget>\n");
  ecrire(QStringLiteral("shell/ui/page.cpp"), "#include \"../accueil.h\"\n#include \"ui/autre.h\"\n");
  ecrire(QStringLiteral("common/outil.h"), "#include \"accueil.h\"\n#include <shell/menus.h>\n");
  const QHash<QString, QSet<QString>> graphe = graphe_des_modules(racine);
  // The bare "accueil.h" of shell/menus.h closes the loop (met from common/outil first).
  EXPECT_EQ(cycles_dinclusion(graphe).join(QLatin1Char('|')).toStdString(),
            "shell/menus -> shell/accueil -> shell/menus");
  EXPECT_EQ(graphe.value(QStringLiteral("shell/ui/page")),
            QSet<QString>{QStringLiteral("shell/accueil")});
  // A bare name is looked for beside the file only: common/ holds no accueil.h.
  EXPECT_EQ(graphe.value(QStringLiteral("common/outil")),
            QSet<QString>{QStringLiteral("shell/menus")});
}

// The walk finds a cycle of two modules and one of three, and passes a tree.
TEST(Couches, LaRechercheDeCyclesLesTrouve) {
  const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
  EXPECT_EQ(cycles_dinclusion({{a, {b}}, {b, {a}}}), QStringList{QStringLiteral("a -> b -> a")});
  EXPECT_EQ(cycles_dinclusion({{a, {b}}, {b, {c}}, {c, {a}}}),
            QStringList{QStringLiteral("a -> b -> c -> a")});
  EXPECT_TRUE(cycles_dinclusion({{a, {b, c}}, {b, {c}}}).isEmpty());
}

TEST(Couches, LesBibliothequesDescendentLaMaison) {
  // orifex_<folder> and orifex_<folder>_ui, for the folders of the tree that build a library.
  static const QRegularExpression bibliotheque(
      QStringLiteral(R"(\borifex_(common|affaire|cadre|sizing|quotation|documents|shell|twophase|)"
                     R"(addressbook|calculators)(_ui)?\b)"));
  QStringList contre;
  int liens = 0;
  for (const Ligne& l : lignes_trouvees({QStringLiteral("CMakeLists.txt")}, bibliotheque)) {
    auto it = bibliotheque.globalMatch(l.texte);
    while (it.hasNext()) {
      const QString cible = it.next().captured(1);
      ++liens;
      if (!peut_atteindre(l.dossier, cible)) contre << l.decrire();
    }
  }
  EXPECT_GT(liens, 0);
  EXPECT_TRUE(contre.isEmpty()) << "libraries linked against the order of the house:\n"
                                << contre.join(QLatin1Char('\n')).toStdString();
}

// Which store serves (the program folder or the office's server) is chosen in one place, from
// the setting read once: a caller that asked for itself could send half an operation to one
// store and half to the other. Only the chooser and the setting's own module ask.
TEST(Couches, SeulLeChoixDesMagasinsDemandeLeServeur) {
  static const QRegularExpression demande(QStringLiteral(R"(\bserveur_actif\s*\()"));
  const QStringList permis = {QStringLiteral("common/magasins.h"), QStringLiteral("common/serveur.h"),
                              QStringLiteral("common/serveur.cpp")};
  QStringList contre;
  int vues = 0;
  for (const Ligne& l : lignes_trouvees({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, demande)) {
    if (l.texte.startsWith(QLatin1String("//"))) continue;
    ++vues;
    if (!permis.contains(l.fichier)) contre << l.decrire();
  }
  EXPECT_GT(vues, 0);
  EXPECT_TRUE(contre.isEmpty()) << "callers asking which store serves:\n"
                                << contre.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
