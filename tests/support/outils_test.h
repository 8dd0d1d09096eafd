#pragma once
// What every test program shares: a recorder for sounds, a fake process launcher, and a
// private program folder and configuration folder per test.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "common/lanceur.h"
#include "common/son.h"

namespace orifex::test {

class SonsEnregistres : public SortieSon {
 public:
  void jouer(int id, const QByteArray&) override { joues.append(id); }
  QList<int> joues;
};

class LanceurFactice : public Lanceur {
 public:
  bool demarrer(const QString& chemin, const QStringList&) override {
    demarres.append(chemin);
    if (au_demarrage) au_demarrage();
    return reussir;
  }
  bool ouvrir_adresse(const QUrl& adresse) override {
    adresses.append(adresse.toString());
    return reussir;
  }
  void montrer_page(const QString& chemin, QObject*, std::function<void(bool)> fin) override {
    adresses.append(QUrl::fromLocalFile(chemin).toString());
    if (fin) fin(reussir);
  }
  QStringList demarres;
  QStringList adresses;
  bool reussir = true;
  std::function<void()> au_demarrage;  // what the test looks at when a program starts
};

// Installed by the test main before any test runs.
SonsEnregistres& sons();
LanceurFactice& lanceur();

// A fresh program folder and configuration folder ($XDG_CONFIG_HOME) for one test; the
// program folder receives a copy of the database `base` as orifex.mdb (the fixture by default)
// when `base` is not empty. Both folders go away with the object.
class Environnement {
 public:
  explicit Environnement(const QString& base = QStringLiteral(ORIFEX_FIXTURE_DB));
  ~Environnement();
  QString programme() const { return programme_.path(); }
  QString configuration() const { return configuration_.path(); }
  QString ini() const { return configuration_.path() + QStringLiteral("/orifex.ini"); }
  void ecrire_ini(const QByteArray& contenu) const;
  QByteArray lire_ini() const;
  // The tests' own company (tests/fixtures/orifex/societe_fixture.sql) written into this
  // folder's orifex.mdb: the shipped record is empty, and a new quotation stops on it.
  bool societe_essai() const;

 private:
  QTemporaryDir programme_;
  QTemporaryDir configuration_;
  QByteArray ancien_xdg_;
};

// Damages the `feuille`-th leaf page (0 first, in key order) of the b-tree of `table` in the
// SQLite file `fichier`: its page-type byte is overwritten, which SQLite reports as a damaged
// database when a scan reaches that page, and not before. False when the table has no such
// leaf or the file could not be written. The file must not be open in this program.
bool endommager_feuille(const QString& fichier, const QString& table, int feuille);

// Damages the `feuille`-th leaf page of `table` as no read reports: its first cell pointer is
// made to point at the page's second cell, so that a scan gives that row twice and loses the
// first one, without any error. Only a check (PRAGMA quick_check) finds it. False when the
// leaf has fewer than two cells or the file could not be written. The file must not be open.
bool deplacer_pointeur_cellule(const QString& fichier, const QString& table, int feuille);

// Copies `source` over `cible` in place, as a backup utility does: `cible` keeps its inode, and
// its access and modification times are put back; only its time of change tells. The copy's
// change counter (in the header) is moved on by one, as any other version of a database file
// has it, so that a connection open on `cible` does not take its cached pages for the copy's;
// with `avancer_compteur` false it is left as the source has it (a backup of this very file,
// which SQLite cannot tell from the file it has in its cache). False when a step fails.
bool copier_en_place(const QString& source, const QString& cible, bool avancer_compteur = true);

// The test fixture's orifex.mdb copied into `dossier`, writable, with one statement `sql` run on
// it (a cell changed to show what a reader makes of it): the copy's path, or an empty text when
// a step fails.
QString base_modifiee(const QString& dossier, const QString& sql);

}  // namespace orifex::test
