#pragma once
// What the quotation benchmarks do to the program folder's quotation file from outside the
// program: another workstation's saves, and a damaged table.
#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <cstdint>
#include <map>

#include "bench/article_exemple.h"
#include "common/base.h"
#include "common/chemins.h"
#include "quotation/ligne_offre.h"
#include "quotation/offres.h"

namespace orifex {

// Another workstation of the office: a connection of its own to the quotation file, which
// saves items and new quotations as the program saves them (ecrire_item, leaving the file's
// change marks), with the counter of orifex.mdb attached as a save attaches it.
class AutrePoste {
 public:
  AutrePoste() : base_(db::Connexion::ouvrir(chemin_base_offres())) {
    base_.executer(QStringLiteral("ATTACH DATABASE ? AS \"ref\""),
                   {RenvoiChemin(QStringLiteral("orifex.mdb"))});
  }
  // Item `item` into quotation `numero`, or the first item of new quotation `numero`.
  bool enregistrer(std::int64_t numero, int item, bool nouvelle) {
    article_exemple();
    article_courant.offre_courante = nom_offre(numero, QStringLiteral("A"));
    article_courant.item = QString::number(item);
    article_courant.repere = QStringLiteral("PSV %1").arg(item);
    const QVariantList v =
        valeurs_ligne_offre(article_courant, langue_programme(), QDate(2024, 5, 17), nullptr);
    const ResultatEnregistrement r =
        ecrire_item(base_, article_courant.offre_courante, v, nouvelle, numero);
    if (r.issue != IssueEnregistrement::Enregistre) erreur_ = r.texte;
    return r.issue == IssueEnregistrement::Enregistre;
  }
  // The next item of quotation `offre` (items 100 to 9999, then the next quotation's), counted
  // on in `offre` and `item` across every run of the process.
  bool enregistrer_item_suivant(std::int64_t& offre, int& item) {
    if (item > 9999) {
      ++offre;
      item = 100;
    }
    return enregistrer(offre, item++, false);
  }
  const QString& erreur() const { return erreur_; }

 private:
  db::Connexion base_;
  QString erreur_;
};

// Damages the first page of table `table` of the database `chemin` (its page type made
// unreadable): reading the table fails, and so does the check of the whole file. The file must
// not be open in the program.
inline bool endommager_table(const QString& chemin, const QString& table) {
  qint64 page = 0;
  qint64 taille = 0;
  {
    db::Connexion c = db::Connexion::ouvrir(chemin);
    QSqlQuery q;
    if (!c.executer(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table},
                    &q) ||
        !q.next()) {
      return false;
    }
    page = q.value(0).toLongLong();
    if (!c.executer(QStringLiteral("PRAGMA page_size"), {}, &q) || !q.next()) return false;
    taille = q.value(0).toLongLong();
  }
  QFile f(chemin);
  return page > 1 && f.open(QIODevice::ReadWrite) && f.seek((page - 1) * taille) &&
         f.write(QByteArray(1, '\x7f')) == 1;
}

// The table of quotation `offres` / 2 of the program folder's quotation file damaged, once in
// the process for each size (the program's connection closed first): whether it is. With
// `marques`, another workstation first saves one item, which makes the file's table of change
// marks (a table without rowid).
inline bool table_du_milieu_endommagee(int offres, bool marques = false) {
  static std::map<std::pair<int, bool>, bool> faites;
  const auto [f, premiere] = faites.try_emplace({offres, marques}, false);
  if (premiere) {
    const bool enregistre = !marques || AutrePoste().enregistrer(offres / 3, 100, false);
    db::fermer_connexion_programme();
    f->second = enregistre &&
                endommager_table(chemin_base_offres(), nom_offre(offres / 2, QStringLiteral("A")));
  }
  return f->second;
}

}  // namespace orifex
