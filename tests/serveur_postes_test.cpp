// Many workstations saving into one server at once, as separate programs: twelve workstations
// of a hundred saves each, some killed (kill -9) in the middle and started again; then saves
// going on while the server is stopped and started again. Every save acknowledged is stored
// once, none is refused for another workstation's sake, and every save that was not stored was
// said. A workstation here is this test program started again on its hidden test
// PosteTravail.DISABLED_Client, which prints one line per save.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QThread>
#include <iostream>
#include <string>
#include <memory>
#include <vector>

#include "common/serveur.h"
#include "quotation/offres.h"
#include "quotation/offres_serveur.h"
#include "affaire/affaire_serveur.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"
#include "tests/support/serveur_jetable.h"

using namespace orifex;

namespace {

constexpr int kItemsParOffre = 10;

// Save k (from 1) of a workstation: its quotation (k-1)/10 + 1, item (k-1)%10 + 1. A quotation
// number is the office's: each workstation numbers from its own thousand (A from 1, B from
// 1001...), so that none is refused for a number another took.
std::int64_t numero_de(int k, const QString& lettre) {
  return std::int64_t(lettre.at(0).unicode() - 'A') * 1000 + (k - 1) / kItemsParOffre + 1;
}
QString table_de(int k, const QString& lettre) { return nom_offre(numero_de(k, lettre), lettre); }
QString item_de(int k) { return QString::number((k - 1) % kItemsParOffre + 1); }

// The workstation: saves `debut` to `fin` in turn, one line per save on the standard output:
// "ACK k" stored, "DEJA k" found stored already (the save a killed run made without saying
// so), "DIT k message" not stored and said (then tried again when `reprendre`), "REFUS k message"
// refused for no good reason (the test fails).
TEST(PosteTravail, DISABLED_Client) {
  const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  test::Environnement dossier;
  serveur::Reglage r;
  r.hote = env.value(QStringLiteral("ORIFEX_POSTE_SOCKET"));
  r.port = env.value(QStringLiteral("ORIFEX_POSTE_PORT")).toInt();
  r.base = QStringLiteral("orifex");
  r.schema = env.value(QStringLiteral("ORIFEX_POSTE_SCHEMA"));
  r.utilisateur = QStringLiteral("orifex");
  serveur::imposer_reglage(r);
  const QString lettre = env.value(QStringLiteral("ORIFEX_POSTE_LETTRE"));
  const int debut = env.value(QStringLiteral("ORIFEX_POSTE_DEBUT")).toInt();
  const int fin = env.value(QStringLiteral("ORIFEX_POSTE_FIN")).toInt();
  const bool reprendre = env.contains(QStringLiteral("ORIFEX_POSTE_REPRENDRE"));
  // Once this save is acknowledged, "PAUSE k" is said and the next save waits for a line on the
  // standard input: the test does something to the server meanwhile.
  const int pause = env.value(QStringLiteral("ORIFEX_POSTE_PAUSE")).toInt();
  bool verifier = true;  // the first save of a run, and every save after one that was said
  int essais = 0;        // bounded: a server that never comes back ends the run
  for (int k = debut; k <= fin && ++essais < 5000;) {
    const QString table = table_de(k, lettre);
    const QString item = item_de(k);
    if (verifier) {
      QString erreur;
      const bool present = cherche_item(table, item, &erreur);
      if (!erreur.isEmpty()) {
        std::cout << "DIT " << k << " " << erreur.toStdString() << std::endl;
        QThread::msleep(100);
        continue;
      }
      if (present) {
        std::cout << "DEJA " << k << std::endl;
        ++k;
        continue;
      }
    }
    test::article_air();
    article_courant.item = item;
    article_courant.repere = QStringLiteral("%1-%2").arg(lettre).arg(k);
    etat_programme.lettre_poste = lettre;
    etat_programme.numero = numero_de(k, lettre);
    etat_programme.ajout_item = item == QStringLiteral("1") ? 0 : 1;
    article_courant.offre_courante = table;
    creatable(article_courant, etat_programme);
    const ResultatEnregistrement s = enregtable(article_courant, etat_programme);
    if (s.issue == IssueEnregistrement::Enregistre) {
      std::cout << "ACK " << k << std::endl;
      if (k == pause) {
        std::cout << "PAUSE " << k << std::endl;
        std::string ligne;
        std::getline(std::cin, ligne);
      }
      verifier = false;
      ++k;
      continue;
    }
    QString texte = s.texte;
    texte.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (reprendre && s.issue == IssueEnregistrement::Refuse) {
      std::cout << "DIT " << k << " " << texte.toStdString() << std::endl;
      verifier = true;
      QThread::msleep(100);
      continue;
    }
    std::cout << "REFUS " << k << " " << texte.toStdString() << std::endl;
    FAIL() << texte.toStdString();
  }
  ASSERT_LT(essais, 5000);
}

// One workstation program, started and followed by the test.
struct Poste {
  QString lettre;
  std::unique_ptr<QProcess> processus;
  int acquittes = 0;  // the last save acknowledged (or found stored)
  int tues = 0;
  int tuer_a = 0;     // kill it once it has acknowledged this save (0: never again)
  QStringList dits;
  QStringList refus;
  QSet<int> acquis;
  QString tampon;
  bool en_pause = false;  // waiting after the save it was asked to stop after
};

class Postes : public ::testing::Test {
 protected:
  void SetUp() override {
    ORIFEX_EXIGE_SERVEUR();
    schema = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).toLower();
    // The schema made before the workstations start, as the copy or the first program makes it.
    serveur::imposer_reglage(test::ServeurJetable::commun().reglage(schema));
    ASSERT_TRUE(serveur::connexion().preparer_schema()) << serveur::connexion().erreur().toStdString();
    ASSERT_TRUE(preparer_offres(serveur::connexion()));
    serveur::imposer_reglage(std::nullopt);
  }
  void TearDown() override {
    for (Poste& p : postes) {
      if (p.processus && p.processus->state() != QProcess::NotRunning) {
        p.processus->kill();
        p.processus->waitForFinished();
      }
    }
    serveur::imposer_reglage(std::nullopt);
  }

  void lancer(Poste& p, int fin, bool reprendre, int pause = 0) {
    p.processus = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORIFEX_POSTE_SOCKET"), test::ServeurJetable::commun().socket());
    env.insert(QStringLiteral("ORIFEX_POSTE_PORT"), QString::number(test::ServeurJetable::commun().port()));
    env.insert(QStringLiteral("ORIFEX_POSTE_SCHEMA"), schema);
    env.insert(QStringLiteral("ORIFEX_POSTE_LETTRE"), p.lettre);
    env.insert(QStringLiteral("ORIFEX_POSTE_DEBUT"), QString::number(p.acquittes + 1));
    env.insert(QStringLiteral("ORIFEX_POSTE_FIN"), QString::number(fin));
    if (reprendre) env.insert(QStringLiteral("ORIFEX_POSTE_REPRENDRE"), QStringLiteral("1"));
    if (pause > 0) env.insert(QStringLiteral("ORIFEX_POSTE_PAUSE"), QString::number(pause));
    p.processus->setProcessEnvironment(env);
    p.processus->setProcessChannelMode(QProcess::SeparateChannels);
    p.processus->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=PosteTravail.DISABLED_Client"),
                        QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(p.processus->waitForStarted());
  }

  // Reads what the workstation said so far.
  void lire(Poste& p) {
    p.tampon += QString::fromUtf8(p.processus->readAllStandardOutput());
    qsizetype fin;
    while ((fin = p.tampon.indexOf(QLatin1Char('\n'))) >= 0) {
      const QString ligne = p.tampon.left(fin);
      p.tampon.remove(0, fin + 1);
      const QStringList mots = ligne.split(QLatin1Char(' '));
      if (mots.size() < 2) continue;
      const int k = mots[1].toInt();
      if (mots[0] == QStringLiteral("ACK") || mots[0] == QStringLiteral("DEJA")) {
        p.acquittes = k;
        p.acquis.insert(k);
      } else if (mots[0] == QStringLiteral("DIT")) {
        p.dits << ligne;
      } else if (mots[0] == QStringLiteral("REFUS")) {
        p.refus << ligne;
      } else if (mots[0] == QStringLiteral("PAUSE")) {
        p.en_pause = true;
      }
    }
  }

  // Runs every workstation to save `fin`, killing and restarting as `tuer` says, with
  // `pendant` called once in the middle: when every workstation has acknowledged its save
  // `milieu` and waits there, whatever the machine's pace, until `pendant` lets it go
  // (laisser_aller).
  void faire_tourner(int fin, bool reprendre, const std::function<void()>& pendant = {},
                     int milieu = 0) {
    for (Poste& p : postes) lancer(p, fin, reprendre, pendant ? milieu : 0);
    bool fait_pendant = !pendant;
    for (;;) {
      bool tous_finis = true;
      bool tous_en_pause = true;
      for (Poste& p : postes) {
        p.processus->waitForReadyRead(20);
        lire(p);
        tous_en_pause = tous_en_pause && p.en_pause;
        if (p.tuer_a > 0 && p.acquittes >= p.tuer_a && p.processus->state() == QProcess::Running) {
          // In the middle of its next save, or between two: either way the server rolls back
          // what it did not commit.
          ::kill(pid_t(p.processus->processId()), SIGKILL);
          p.processus->waitForFinished();
          lire(p);
          ++p.tues;
          p.tuer_a = p.tues < 2 ? p.acquittes + 1 + int(QRandomGenerator::global()->bounded(40)) : 0;
          if (p.tuer_a > fin) p.tuer_a = 0;
          lancer(p, fin, reprendre);
        }
        if (p.processus->state() == QProcess::NotRunning) {
          lire(p);
          ASSERT_EQ(p.processus->exitCode(), 0)
              << p.lettre.toStdString() << ": " << p.refus.join(QLatin1Char('\n')).toStdString()
              << p.processus->readAllStandardError().toStdString();
          ASSERT_EQ(p.acquittes, fin) << p.lettre.toStdString();
        } else {
          tous_finis = false;
        }
      }
      if (!fait_pendant && tous_en_pause) {
        pendant();
        fait_pendant = true;
      }
      if (tous_finis) break;
    }
  }

  // Lets a workstation waiting after its save `milieu` go on.
  void laisser_aller(Poste& p) {
    p.en_pause = false;
    p.processus->write("\n");
    p.processus->waitForBytesWritten(1000);
  }

  // Every save of every workstation is stored once, in its quotation.
  void verifier_tout(int fin) {
    serveur::imposer_reglage(test::ServeurJetable::commun().reglage(schema));
    for (const Poste& p : postes) {
      for (int n = 1; n <= (fin - 1) / kItemsParOffre + 1; ++n) {
        const QString table = table_de((n - 1) * kItemsParOffre + 1, p.lettre);
        const auto lignes = lignes_offre_serveur(table);
        ASSERT_TRUE(lignes.has_value());
        QStringList items;
        for (const QSqlRecord& l : *lignes) items << l.value(QStringLiteral("Item")).toString();
        QStringList attendus;
        for (int k = (n - 1) * kItemsParOffre + 1; k <= std::min(fin, n * kItemsParOffre); ++k) {
          attendus << item_de(k);
        }
        EXPECT_EQ(items, attendus) << table.toStdString();
      }
    }
    // The counter went no lower than the largest quotation begun.
    EXPECT_EQ(lire_compteur_serveur().valeur, numero_de(fin, postes.back().lettre));
  }

  QString schema;
  std::vector<Poste> postes;
};

TEST_F(Postes, DouzePostesCentEnregistrementsEtDesArretsBrutaux) {
  for (int i = 0; i < 12; ++i) {
    Poste p;
    p.lettre = QString(QLatin1Char(char('A' + i)));
    // Two thirds of the workstations are killed, at a save chosen at random.
    p.tuer_a = i % 3 == 2 ? 0 : 5 + int(QRandomGenerator::global()->bounded(80));
    postes.push_back(std::move(p));
  }
  faire_tourner(100, false);
  int tues = 0;
  for (const Poste& p : postes) {
    EXPECT_TRUE(p.refus.isEmpty()) << p.refus.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(p.dits.isEmpty()) << p.dits.join(QLatin1Char('\n')).toStdString();
    tues += p.tues;
  }
  EXPECT_GE(tues, 8);
  verifier_tout(100);
}

TEST_F(Postes, UnServeurRelanceAuMilieuDesEnregistrements) {
  for (int i = 0; i < 3; ++i) {
    Poste p;
    p.lettre = QString(QLatin1Char(char('A' + i)));
    postes.push_back(std::move(p));
  }
  bool relance = false;
  faire_tourner(
      60, true,
      [&] {
        // Stopped at once, as a crash would, while the workstations save; then started again.
        ASSERT_TRUE(test::ServeurJetable::commun().arreter());
        // Each workstation meets the stopped server before it comes back.
        for (Poste& p : postes) {
          laisser_aller(p);
          const int avant = p.dits.size();
          for (int i = 0; i < 100 && p.dits.size() == avant && p.processus->state() == QProcess::Running; ++i) {
            p.processus->waitForReadyRead(100);
            lire(p);
          }
        }
        relance = test::ServeurJetable::commun().relancer();
        ASSERT_TRUE(relance) << test::ServeurJetable::commun().raison().toStdString();
      },
      15);
  ASSERT_TRUE(relance);
  int dits = 0;
  for (const Poste& p : postes) {
    EXPECT_TRUE(p.refus.isEmpty()) << p.refus.join(QLatin1Char('\n')).toStdString();
    // What was not stored was said, naming the server.
    for (const QString& d : p.dits) {
      EXPECT_TRUE(d.contains(test::ServeurJetable::commun().socket())) << d.toStdString();
    }
    dits += p.dits.size();
  }
  EXPECT_GE(dits, 1);
  verifier_tout(60);
}

}  // namespace
