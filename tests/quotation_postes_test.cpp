// Several workstations on one quotation file. Every read and write of the store ends its
// transaction whatever fails at whatever step (a disk that fails, another program's lock, a
// damaged table), so that another workstation saves at once after it. A list and the browser
// show what another workstation saved (an item, a new quotation, a price's column), and what
// another tool changed in the file even when a marked save of another workstation follows it
// (a page zeroed, a cell edited, a copy put back, a copy restored through SQLite). A table whose
// check met a passing failure is checked again.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/suivi_sqlite.h"
#include "quotation/champ_offre.h"
#include "quotation/ligne_offre.h"
#include "quotation/navigateur.h"
#include "quotation/offres.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "tests/quotation_exemple.h"
#include "tests/support/autre_programme.h"
#include "tests/support/base_tenue.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

using test::contenu;
using test::deux_items;
using test::ecrit_aussitot;
using test::sauver;

// Another workstation of the office: a connection of its own to the quotation file `chemin`,
// opened for each save as another program finds the file, which saves as the program saves
// (ecrire_item, leaving the file's change marks).
bool sauver_ailleurs(const QString& table, const QString& item, bool nouvelle = false,
                     const QString& chemin = test::chemin_offres()) {
  const ArticleCourant garde = article_courant;
  article_courant.offre_courante = table;
  article_courant.item = item;
  substitutions_enregistrement(article_courant);
  const QVariantList v = valeurs_ligne_offre(article_courant, langue_programme(), test::kJourEnregistrement, nullptr);
  article_courant = garde;
  db::Connexion autre = db::Connexion::ouvrir(chemin);
  if (nouvelle) {
    autre.executer(QStringLiteral("ATTACH DATABASE ? AS \"ref\""),
                   {RenvoiChemin(QStringLiteral("orifex.mdb"))});
  }
  return ecrire_item(autre, table, v, nouvelle, numero_de_table(table)).issue ==
         IssueEnregistrement::Enregistre;
}

int items_de(const ListeOffres& l, const QString& table) {
  for (const OffreListee& o : l.offres) {
    if (o.table == table) return o.items.nombre_items;
  }
  return -1;
}

QString client_de(const ListeOffres& l, const QString& table) {
  for (const OffreListee& o : l.offres) {
    if (o.table == table) return o.client;
  }
  return {};
}

int items_de(const ArbreOffres& a, const QString& table) {
  for (const OffreArbre& o : a.offres) {
    if (o.table == table) return int(o.items.size());
  }
  return -1;
}

class Postes : public ::testing::Test {
 protected:
  void SetUp() override {
    test::article_air();
    test::creer_base_offres();
  }
  test::Environnement env;
};

}  // namespace

// Each operation of the store, with a failure at each step of SQLite's work on the files in
// turn (a read, a write, a flush, a lock failing as a disk does; or, from that step on, every
// lock held by another program), and on a file whose quotation OF12_A is damaged: after each,
// the program's connection is in no transaction and another workstation saves at once, into
// the quotation file and into the counter's.
TEST_F(Postes, EveryReadAndWriteEndsItsTransactionWhateverFailsAtAnyStep) {
  deux_items({12, 13});
  db::fermer_connexion_programme();
  const QString offres = test::chemin_offres();
  const QString reference = RenvoiChemin(QStringLiteral("orifex.mdb"));
  const QByteArray offres_avant = contenu(offres);
  const QByteArray reference_avant = contenu(reference);
  QTemporaryDir d;
  const QString endommagee = d.filePath(QStringLiteral("endommagee.mdb"));
  ASSERT_TRUE(QFile::copy(offres, endommagee));
  ASSERT_TRUE(test::endommager_feuille(endommagee, QStringLiteral("OF12_A"), 0));
  const QByteArray offres_endommagees = contenu(endommagee);
  const auto remettre = [&](const QByteArray& fichier) {
    db::fermer_connexion_programme();
    QFile::remove(offres + QStringLiteral("-marque"));
    for (const auto& [chemin, octets] : {std::pair{offres, fichier}, std::pair{reference, reference_avant}}) {
      QFile f(chemin);
      if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size()) {
        return false;
      }
    }
    test::article_air();
    return true;
  };
  QString faute;
  const struct {
    const char* nom;
    std::function<void()> faire;
  } operations[] = {
      {"the list", [] { liste_offres(); }},
      {"the browser", [] { lire_arbre(); }},
      {"an item added", [] {
         etat_programme.ajout_item = 1;
         article_courant.item = QStringLiteral("3");
         sauver();
       }},
      {"a new quotation", [] {
         etat_programme.numero = 20;
         sauver();
       }},
      {"a quotation read", [] { magasin_offres().lire(QStringLiteral("OF12_A")); }},
      {"its items", [] { liste_item(QStringLiteral("OF12_A")); }},
      {"an item looked for", [] { cherche_item(QStringLiteral("OF12_A"), QStringLiteral("2")); }},
      {"an item's first row", [&] { magasin_offres().premiere_ligne(QStringLiteral("OF12_A"), QStringLiteral("2"), &faute); }},
      {"a price", [&] {
         magasin_offres().ecrire_prix(QStringLiteral("OF12_A"), QStringLiteral("2"),
                                      QStringLiteral("PSV 2"), 3, QStringLiteral("1500"), &faute);
       }},
      {"an item deleted", [&] { magasin_offres().supprimer_item(QStringLiteral("OF12_A"), QStringLiteral("2"), &faute); }},
      {"a quotation deleted", [&] { magasin_offres().supprimer_offre(QStringLiteral("OF12_A"), &faute); }},
      {"the names", [&] { magasin_offres().noms_offres(&faute); }},
  };
  const test::AttenteVerrouCourte courte(10);
  const auto apres = [&](const std::string& cas) {
    EXPECT_TRUE(ecrit_aussitot(offres)) << cas;
    EXPECT_TRUE(ecrit_aussitot(reference)) << cas;
  };
  for (const auto& o : operations) {
    // On a file with a damaged quotation.
    ASSERT_TRUE(remettre(offres_endommagees));
    {
      db::Connexion& c = db::connexion_programme(offres);
      o.faire();
      EXPECT_FALSE(c.en_transaction()) << o.nom << ", damaged";
    }
    apres(std::string(o.nom) + ", damaged");
    for (const bool verrou : {false, true}) {
      for (int pas = 1;; ++pas) {
        const std::string cas = std::string(o.nom) + (verrou ? ", locked from step " : ", failing at step ") +
                                std::to_string(pas);
        ASSERT_TRUE(remettre(offres_avant));
        db::Connexion& c = db::connexion_programme(offres);
        int n = 0;
        {
          const test::CrochetFichier crochet([&](const db::PasFichier& p) {
            const QString f = QFile::decodeName(p.chemin);
            if ((f != offres && f != reference) || p.etape == db::EtapeFichier::Liberation) return 0;
            ++n;
            if (verrou) {
              return n >= pas && p.etape == db::EtapeFichier::Verrou ? SQLITE_BUSY : SQLITE_OK;
            }
            if (n != pas) return SQLITE_OK;
            switch (p.etape) {
              case db::EtapeFichier::Lecture: return SQLITE_IOERR_READ;
              case db::EtapeFichier::Ecriture: return SQLITE_IOERR_WRITE;
              case db::EtapeFichier::Synchronisation: return SQLITE_IOERR_FSYNC;
              default: return SQLITE_IOERR_LOCK;
            }
          });
          o.faire();
        }
        EXPECT_FALSE(c.en_transaction()) << cas;
        apres(cas);
        if (n < pas) break;  // the operation ended before that step
        if (pas > 2000) {
          ADD_FAILURE() << o.nom << ": no end to its steps";
          break;
        }
      }
    }
  }
}

// The file changed by another tool, then one save of another workstation, which leaves its
// marks: the list and the browser show the file as it is, never the state kept from before
// (a page zeroed, a cell edited in place, a copy put back over the file whose counter moved as
// much as the office's, a copy that went its own way restored through SQLite's backup).
TEST_F(Postes, ALookSeesAnotherToolsChangeThatAnotherWorkstationsMarkedSaveFollows) {
  const char* cas[] = {"a page zeroed", "a cell edited in place", "a copy put back",
                       "a copy restored through SQLite"};
  for (const char* k : cas) {
    SCOPED_TRACE(k);
    const QString quoi = QLatin1String(k);
    db::fermer_connexion_programme();
    QFile::remove(test::chemin_offres());
    QFile::remove(test::chemin_offres() + QStringLiteral("-marque"));
    test::creer_base_offres();
    test::article_air();
    deux_items({12, 13, 14});
    QTemporaryDir d;
    const QString copie = d.filePath(QStringLiteral("orifex_offre.mdb"));
    ASSERT_TRUE(QFile::copy(test::chemin_offres(), copie));
    // The office goes on: another workstation's item into OF14_A, seen by the program.
    ASSERT_TRUE(sauver_ailleurs(QStringLiteral("OF14_A"), QStringLiteral("3")));
    ASSERT_EQ(items_de(liste_offres(), QStringLiteral("OF14_A")), 3);
    ASSERT_EQ(items_de(lire_arbre(), QStringLiteral("OF14_A")), 3);

    if (quoi == QLatin1String("a page zeroed")) {
      const auto [page, taille] = test::page_racine(test::chemin_offres(), QStringLiteral("OF12_A"));
      ASSERT_TRUE(test::ecrire_en_place(test::chemin_offres(), page, QByteArray(int(taille), '\0')));
    } else if (quoi == QLatin1String("a cell edited in place")) {
      // OF12_A's customer, on its own page, "RAFFINERIE DU SUD" made "RAFFINERIE DU EST".
      const auto [page, taille] = test::page_racine(test::chemin_offres(), QStringLiteral("OF12_A"));
      QByteArray octets = contenu(test::chemin_offres()).mid(page, taille);
      ASSERT_GT(octets.count("RAFFINERIE DU SUD"), 0);
      octets.replace("RAFFINERIE DU SUD", "RAFFINERIE DU EST");
      ASSERT_TRUE(test::ecrire_en_place(test::chemin_offres(), page, octets));
    } else if (quoi == QLatin1String("a copy put back")) {
      // Item 3 of OF12_A saved in the copy by a workstation of its own, as many saves as the
      // office made since; put back in place, its counter the office's.
      ASSERT_TRUE(sauver_ailleurs(QStringLiteral("OF12_A"), QStringLiteral("3"), false, copie));
      ASSERT_TRUE(test::copier_avec_compteur(test::chemin_offres(), contenu(copie),
                                            test::compteur_fichier(test::chemin_offres())));
    } else {
      // Items 3 and 4 of OF12_A in the copy: once restored, its marks count as many commits as
      // the header since the program last looked.
      ASSERT_TRUE(sauver_ailleurs(QStringLiteral("OF12_A"), QStringLiteral("3"), false, copie));
      ASSERT_TRUE(sauver_ailleurs(QStringLiteral("OF12_A"), QStringLiteral("4"), false, copie));
      ASSERT_TRUE(test::restaurer(copie, test::chemin_offres()));
    }
    ASSERT_TRUE(sauver_ailleurs(QStringLiteral("OF13_A"), QStringLiteral("3")));

    const ListeOffres l = liste_offres();
    const ArbreOffres a = lire_arbre();
    EXPECT_EQ(items_de(l, QStringLiteral("OF13_A")), 3);
    if (quoi == QLatin1String("a page zeroed")) {
      EXPECT_EQ(l.endommagees, QStringList{QStringLiteral("OF12_A")});
      EXPECT_EQ(items_de(a, QStringLiteral("OF12_A")), -1);
      EXPECT_TRUE(a.erreur.contains(QStringLiteral("OF12_A"))) << a.erreur.toStdString();
    } else if (quoi == QLatin1String("a cell edited in place")) {
      EXPECT_EQ(client_de(l, QStringLiteral("OF12_A")), QStringLiteral("RAFFINERIE DU EST"));
    } else if (quoi == QLatin1String("a copy put back")) {
      EXPECT_EQ(items_de(l, QStringLiteral("OF12_A")), 3);
      EXPECT_EQ(items_de(a, QStringLiteral("OF12_A")), 3);
      EXPECT_EQ(items_de(l, QStringLiteral("OF14_A")), 2) << "the copy has not the office's item";
    } else {
      EXPECT_EQ(items_de(l, QStringLiteral("OF12_A")), 4);
      EXPECT_EQ(items_de(a, QStringLiteral("OF12_A")), 4);
      EXPECT_EQ(items_de(l, QStringLiteral("OF14_A")), 2) << "the copy has not the office's item";
    }
  }
}

// What another workstation's marked saves change is listed: an item, a new quotation (and one
// of the program's own made after the first list), the column its first price added, which the
// program's own price then does not try to add again.
TEST_F(Postes, WhatAnotherWorkstationsMarkedSavesChangedIsListed) {
  deux_items({12, 13});
  ASSERT_TRUE(sauver_ailleurs(QStringLiteral("OF13_A"), QStringLiteral("3")));
  ASSERT_EQ(liste_offres().offres.size(), 2);
  ASSERT_EQ(lire_arbre().offres.size(), 2);

  ASSERT_TRUE(sauver_ailleurs(QStringLiteral("OF12_A"), QStringLiteral("3")));
  EXPECT_EQ(items_de(liste_offres(), QStringLiteral("OF12_A")), 3);
  EXPECT_EQ(items_de(lire_arbre(), QStringLiteral("OF12_A")), 3);

  ASSERT_TRUE(sauver_ailleurs(QStringLiteral("OF20_A"), QStringLiteral("1"), true));
  EXPECT_EQ(items_de(liste_offres(), QStringLiteral("OF20_A")), 1);
  etat_programme.numero = 21;
  etat_programme.ajout_item = 0;
  article_courant.item = QStringLiteral("1");
  ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre);
  EXPECT_EQ(items_de(liste_offres(), QStringLiteral("OF21_A")), 1);
  EXPECT_EQ(items_de(lire_arbre(), QStringLiteral("OF21_A")), 1);
  ASSERT_TRUE(sauver_ailleurs(QStringLiteral("OF22_A"), QStringLiteral("1"), true));
  const ListeOffres l = liste_offres();
  EXPECT_EQ(l.offres.size(), 5);
  EXPECT_EQ(items_de(l, QStringLiteral("OF22_A")), 1);

  // Another workstation's first price in OF12_A adds the column that marks priced rows.
  {
    db::Connexion autre = db::Connexion::ouvrir(test::chemin_offres());
    autre.tenir_marques();
    ASSERT_TRUE(autre.transaction([&] {
      return autre.executer(QStringLiteral("ALTER TABLE \"OF12_A\" ADD COLUMN %1 SMALLINT")
                                .arg(db::identifiant(nom_champ_prix_fixe()))) &&
             autre.executer(QStringLiteral("UPDATE \"OF12_A\" SET %1 = 1 WHERE rowid = 1")
                                .arg(db::identifiant(nom_champ_prix_fixe())));
    }));
  }
  QString faute;
  EXPECT_EQ(magasin_offres().ecrire_prix(QStringLiteral("OF12_A"), QStringLiteral("2"),
                                         QStringLiteral("PSV 2"), 3, QStringLiteral("1500"), &faute),
            1)
      << faute.toStdString();
  EXPECT_EQ(items_de(liste_offres(), QStringLiteral("OF12_A")), 3);
}

// A quotation whose check met a passing failure (the disk did not answer) is said unreadable by
// that list, not damaged, and checked and read again by the next one.
TEST_F(Postes, ATableWhoseCheckMetAPassingFailureIsCheckedAgain) {
  deux_items({12, 13, 14});
  ASSERT_EQ(liste_offres().offres.size(), 3);
  // Another workstation's save names OF13_A: that quotation alone is checked again.
  ASSERT_TRUE(sauver_ailleurs(QStringLiteral("OF13_A"), QStringLiteral("3")));
  db::Connexion& c = db::connexion_programme(test::chemin_offres());
  struct Controle {
    bool en_cours = false;
    int fois = 0;
  } controle;
  const QVariant h = c.base().driver()->handle();
  sqlite3* s = *static_cast<sqlite3* const*>(h.data());
  sqlite3_trace_v2(
      s, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE,
      [](unsigned quoi, void* p, void* q, void*) {
        auto* k = static_cast<Controle*>(p);
        if (quoi == SQLITE_TRACE_PROFILE) {
          k->en_cours = false;
        } else if (QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(q))).contains("quick_check(\"OF13_A\")")) {
          k->en_cours = true;
          ++k->fois;
        }
        return 0;
      },
      &controle);
  {
    const test::CrochetFichier crochet([&](const db::PasFichier& p) {
      return controle.en_cours && p.etape == db::EtapeFichier::Lecture ? SQLITE_IOERR_READ : SQLITE_OK;
    });
    const ListeOffres l = liste_offres();
    ASSERT_GT(controle.fois, 0) << "OF13_A checked alone";
    EXPECT_EQ(l.illisibles, QStringList{QStringLiteral("OF13_A")});
    EXPECT_TRUE(l.endommagees.isEmpty());
  }
  sqlite3_trace_v2(s, 0, nullptr, nullptr);
  const ListeOffres l = liste_offres();
  EXPECT_TRUE(l.illisibles.isEmpty()) << l.illisibles.join(u' ').toStdString();
  EXPECT_EQ(items_de(l, QStringLiteral("OF13_A")), 3);
}
