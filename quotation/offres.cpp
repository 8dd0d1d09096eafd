#include "quotation/offres.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/magasins.h"
#include "common/base.h"
#include "common/suivi_attente.h"
#include "common/chemins.h"
#include "common/nombres.h"
#include "common/serveur.h"
#include "quotation/declaration_ligne.h"
#include "quotation/offres_serveur.h"
#include "quotation/ligne_offre.h"
#include "affaire/article.h"
#include "affaire/compteur_offres.h"
#include "common/langue.h"
#include "affaire/etat.h"
#include "sizing/saisie_entree.h"

namespace orifex {

namespace {

const QString kRef = QStringLiteral("ref");

ResultatEnregistrement refus(const QString& texte) {
  ResultatEnregistrement r;
  r.issue = IssueEnregistrement::Refuse;
  r.titre = chaine(684);
  r.texte = texte;
  return r;
}

QString non_enregistre() {
  return texte_local(QStringLiteral("L'item n'est pas enregistré ; ses données restent à l'écran."),
                     QStringLiteral("The item is not saved; its data stay on screen."));
}

// The quotation database is not where the program looks for it: nothing is made in its place,
// since the quotations are in that file.
QString base_offres_absente() {
  const QFileInfo fichier(chemin_base_offres());
  // A file of no byte holds no quotation: it is taken for a missing one, never written into.
  const QString etat =
      fichier.isFile() && fichier.size() == 0
          ? texte_local(QStringLiteral("est un fichier vide (0 octet)"),
                        QStringLiteral("is an empty file (0 bytes)"))
          : texte_local(QStringLiteral("est introuvable"), QStringLiteral("cannot be found"));
  return texte_local(QStringLiteral("La base des offres %1 %2 : les offres ne peuvent être ni "
                                    "enregistrées ni ouvertes tant qu'elle n'est pas remise en "
                                    "place."),
                     QStringLiteral("The quotation database %1 %2: quotations can be neither "
                                    "saved nor opened until it is put back."))
      .arg(QDir::toNativeSeparators(fichier.filePath()), etat);
}

// A field of `table` in SQL text, named with its table: SQLite reads an unknown name in double
// quotes as a text, and only a qualified name makes a table that lacks the field an error.
QString colonne(const QString& table, int champ) {
  return db::identifiant(table) + QLatin1Char('.') + db::identifiant(nom_champ_offre(champ));
}

// The fields read for a list, Item and Repère first.
QString colonnes(const QString& table, std::initializer_list<int> champs) {
  QStringList r;
  for (const int c : champs) r << colonne(table, c);
  return r.join(QStringLiteral(", "));
}

bool table_presente(db::Connexion& base, const QString& table, bool* present) {
  QSqlQuery q;
  if (!base.executer(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                    "AND name = ? COLLATE NOCASE"),
                     {table}, &q)) {
    return false;
  }
  *present = q.next();
  return *present || base.lecture_complete(q);
}

// Whether the quotation table `table` (known to exist) holds a row whose Item is `item`;
// false when it cannot be read.
bool item_present(db::Connexion& base, const QString& table, const QVariant& item,
                  bool* present) {
  QSqlQuery q;
  if (!base.executer(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                         .arg(db::identifiant(table), colonne(table, champ::item)),
                     {item}, &q)) {
    return false;
  }
  *present = q.next();
  return *present || base.lecture_complete(q);
}

// The program's one connection to the quotation database, kept open: the schema of a database
// of a thousand quotations is read once, not at every save or list.
// Its saves leave the file's change marks, so that another workstation that reads the file
// again reads only the quotations they changed.
db::Connexion& base_offres() {
  db::Connexion& c = db::connexion_programme(chemin_base_offres());
  c.tenir_marques();
  return c;
}

// The reference database, which holds the counter.
QString chemin_reference() { return RenvoiChemin(QStringLiteral("orifex.mdb")); }

// The counter table of orifex.mdb, attached to the quotation database for a new quotation.
QString compteur_attache() {
  return db::identifiant(kRef) + QLatin1Char('.') + db::identifiant(QStringLiteral("numoffre"));
}

// orifex.mdb attached to the quotation database for the time of one save, so that the counter
// moves in the save's transaction. The quotation database stays open between saves; the
// reference database is attached only while it is needed.
class CompteurAttache {
 public:
  explicit CompteurAttache(db::Connexion& base) : base_(base) {
    const QString reference = chemin_reference();
    // ATTACH would create a missing file: the program never makes the reference database.
    if (!fichier_existe(reference)) return;
    // The counter is read like every reference table: only from a file found sound, checked
    // whole (again once it has changed) before it is attached.
    db::Connexion& verifiee = db::connexion_programme_verifiee(reference);
    if (!verifiee.ok()) {
      raison_ = db::raison_echec(verifiee);
      return;
    }
    detacher();  // a save cut short may have left it attached
    attache_ = base_.executer(
        QStringLiteral("ATTACH DATABASE ? AS %1").arg(db::identifiant(kRef)), {reference});
  }
  ~CompteurAttache() {
    if (attache_) detacher();
  }
  CompteurAttache(const CompteurAttache&) = delete;
  CompteurAttache& operator=(const CompteurAttache&) = delete;
  bool ok() const { return attache_; }
  // Why the reference database was not attached when it was found damaged; empty otherwise.
  const QString& raison() const { return raison_; }

 private:
  void detacher() {
    QSqlQuery q;
    if (!base_.executer(QStringLiteral("PRAGMA database_list"), {}, &q)) return;
    bool present = false;
    while (q.next()) present = present || q.value(1).toString() == kRef;
    q = QSqlQuery();
    if (present) base_.executer(QStringLiteral("DETACH DATABASE %1").arg(db::identifiant(kRef)));
  }
  db::Connexion& base_;
  bool attache_ = false;
  QString raison_;
};

// The items of a quotation table, gathered row by row in stored order.
class LecteurItems {
 public:
  void ligne(const QString& item, const QString& repere) {
    ++r_.nombre_items;
    if (!item.contains(QLatin1Char('V'))) ++r_.compte_items;
    const int n = numero_item(item);
    if (n >= 1 && n <= 500) lignes_.append({n, item + QStringLiteral("--") + repere});
  }
  bool vide() const { return r_.nombre_items == 0; }
  ListeItems fin() {
    // By item number, rows of one number in stored order (an item before its variants).
    std::stable_sort(lignes_.begin(), lignes_.end(),
                     [](const Ligne& x, const Ligne& y) { return x.numero < y.numero; });
    for (const Ligne& l : lignes_) r_.lignes << l.texte;
    return std::move(r_);
  }

 private:
  struct Ligne {
    int numero;
    QString texte;
  };
  ListeItems r_;
  QList<Ligne> lignes_;
};


// Why the transaction of a save could not begin or commit. With the counter attached, the
// write lock of both files is taken: the one that another program holds, or that cannot be
// written, is the one named.
QString raison_transaction(const db::Connexion& base, bool compteur) {
  const db::Panne p = base.panne();
  if (compteur && (p == db::Panne::Verrouillee || p == db::Panne::Protegee) &&
      !db::ecriture_possible(chemin_reference())) {
    return db::raison_echec(base, chemin_reference());
  }
  return db::raison_echec(base);
}

// The quotation tables of the database, whatever their workstation letter, each with its
// number: a quotation number is the office's, one quotation per number. False when the list
// cannot be read whole.
bool offres_par_numero(db::Connexion& base, QList<std::pair<std::int64_t, QString>>* offres) {
  QSqlQuery q;
  if (!base.executer(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                    "AND name LIKE 'OF%' ORDER BY name"),
                     {}, &q)) {
    return false;
  }
  while (q.next()) {
    const QString nom = q.value(0).toString();
    const std::int64_t n = numero_de_table(nom.toUpper());
    if (n > 0) offres->append({n, nom});
  }
  return base.lecture_complete(q);
}

// The next free number: past every quotation (of any letter), past the counter and past
// `numero`; 0 when it would pass NUMERO_OFFRE_MAX.
std::int64_t numero_libre(db::Connexion& base,
                          const QList<std::pair<std::int64_t, QString>>& offres,
                          std::int64_t numero) {
  std::int64_t plus_grand = numero;
  for (const auto& o : offres) plus_grand = std::max(plus_grand, o.first);
  const CompteurOffres compteur = lire_compteur_offres(base, compteur_attache());
  if (compteur.lisible && !compteur.vide) plus_grand = std::max(plus_grand, compteur.valeur);
  return plus_grand < NUMERO_OFFRE_MAX ? plus_grand + 1 : 0;
}

}  // namespace

namespace {

// The rows of a quotation as a store gave them (nullopt: not read, `faute` says why), each read
// through the row's declaration; `lieu` names the store in a refusal.
LectureOffre lecture_des_lignes(const QString& table, std::optional<QList<QSqlRecord>> lignes,
                                const QString& faute, const QString& lieu,
                                const QString& seul_item) {
  LectureOffre r;
  if (!lignes) {
    r.erreur = texte_local(QStringLiteral("L'offre %1 ne peut pas être lue : %2."),
                           QStringLiteral("The quotation %1 cannot be read: %2."))
                   .arg(table, faute);
    return r;
  }
  lecture_avance();  // a window waiting on the quotation keeps its screen
  const RefusLigne refus = lire_lignes_offre(*lignes, {lieu, table}, seul_item);
  if (refus) {
    r.erreur = refus.message;
    r.refusee = true;
    return r;
  }
  r.lignes = std::move(lignes);
  return r;
}

// A name that is no quotation's is never read (it would go into the SQL text).
std::optional<LectureOffre> nom_refuse(const QString& table) {
  if (db::nom_table_offre_valide(table)) return std::nullopt;
  LectureOffre r;
  r.erreur = texte_local(QStringLiteral("Le nom d'offre « %1 » n'est pas valide.").arg(table),
                         QStringLiteral("“%1” is not a quotation name.").arg(table));
  return r;
}

// The server as a refusal names it.
QString nom_serveur() { return serveur::reglage_programme().value_or(serveur::Reglage{}).nom(); }

// The same rows on the office's server, through the same declaration.
LectureOffre lire_offre_sur_serveur(const QString& table, const QString& seul_item) {
  if (auto refus = nom_refuse(table)) return *refus;
  QString faute;
  auto lignes = lignes_offre_serveur(table, &faute);
  const bool absente = lignes && lignes->isEmpty();
  LectureOffre r = lecture_des_lignes(table, std::move(lignes), faute, nom_serveur(), seul_item);
  r.absente = absente;
  return r;
}

}  // namespace

LectureOffre lire_offre(db::Connexion& base, const QString& table, const QString& chemin,
                        const QString& seul_item) {
  if (auto refus = nom_refuse(table)) return *refus;
  // A damaged page may read without error, with an item twice and another lost: nothing is
  // read from a table the check does not find sound.
  auto lignes = base.ok() && base.verifier_table(table) ? base.lignes(table) : std::nullopt;
  LectureOffre r = lecture_des_lignes(table, std::move(lignes),
                                      lignes ? QString() : db::raison_echec(base),
                                      QFileInfo(chemin).fileName(), seul_item);
  r.absente = !r.lignes && base.ok() && !base.table_existe(table);
  return r;
}

QString nom_offre(std::int64_t numero, const QString& lettre) {
  return QStringLiteral("OF%1_%2").arg(numero).arg(lettre);
}

std::int64_t numero_de_table(const QString& table) {
  if (!db::nom_table_offre_valide(table)) return 0;
  return table.mid(2, table.indexOf(QLatin1Char('_')) - 2).toLongLong();
}

QString chemin_base_offres() { return RenvoiChemin(QStringLiteral("orifex_offre.mdb")); }

void creatable(ArticleCourant& a, const EtatProgramme& e, const QDate& jour) {
  if (e.ajout_item != 1) a.offre_courante = nom_offre(e.numero, e.lettre_poste);
  a.date_enregist = jour.toString(QStringLiteral("yyyyMMdd"));
}

void substitutions_enregistrement(ArticleCourant& a) {
  const QString blanc = QStringLiteral(" ");
  if (lire_nombre(a.api_520) == 3.0) a.choixnorme = chaine(162);
  if (a.valdebit == 0.0f) a.valdebit = 0.0005f;
  if (a.remarques.isEmpty()) a.remarques = QStringLiteral(".");
  if (a.debit.isEmpty()) a.debit = QStringLiteral(".");
  for (QString* m : {&a.nom, &a.adresse, &a.telephone, &a.email}) {
    if (m->isEmpty()) *m = blanc;
  }
  if (a.naturecpression.isEmpty()) a.naturecpression = blanc;
  if (a.unite_viscosite.isEmpty()) a.unite_viscosite = blanc;
}

namespace {

// What refuses a write before any store is asked: a table name that is not a quotation's (it
// goes into the SQL text), a new quotation's number out of range, a row that its declaration
// would refuse when read back (`fichier` names the store in the message).
std::optional<ResultatEnregistrement> refus_avant_ecriture(const QString& table, bool compteur,
                                                           std::int64_t numero,
                                                           const QVariantList& valeurs,
                                                           const QString& fichier) {
  if (!db::nom_table_offre_valide(table)) {
    return refus(texte_local(QStringLiteral("« %1 » n'est pas un nom de table d'offre.\n%2"),
                             QStringLiteral("\"%1\" is not a quotation table name.\n%2"))
                     .arg(table, non_enregistre()));
  }
  if (compteur && (numero < 1 || numero > NUMERO_OFFRE_MAX)) {
    return refus(texte_local(QStringLiteral("%1 n'est pas un numéro d'offre (de 1 à %2).\n%3"),
                             QStringLiteral("%1 is not a quotation number (1 to %2).\n%3"))
                     .arg(numero)
                     .arg(NUMERO_OFFRE_MAX)
                     .arg(non_enregistre()));
  }
  // The row as it will be read back: one that its declaration refuses is never written (an
  // item that is no item number, a code outside its values, a number outside its range).
  if (const RefusLigne l = lire_valeurs_offre(valeurs, {fichier, table})) {
    return refus(texte_local(QStringLiteral("Champs refusés :\n%1\n%2"),
                             QStringLiteral("Fields refused:\n%1\n%2"))
                     .arg(QStringLiteral("« %1 » : %2").arg(l.colonne, l.raison), non_enregistre()));
  }
  return std::nullopt;
}

// The message of a write that stored nothing: a number already taken by quotation
// `offre_prise` (with the one proposed), an item already there, or the store's fault.
ResultatEnregistrement issue_refusee(const QString& table, ResultatEnregistrement r,
                                     const QString& offre_prise, const QString& faute);

}  // namespace

ResultatEnregistrement ecrire_item(db::Connexion& base, const QString& table,
                                   const QVariantList& valeurs, bool compteur,
                                   std::int64_t numero) {
  // The name goes into the SQL text: only a quotation table name is ever written to.
  if (auto refus = refus_avant_ecriture(table, compteur, numero, valeurs, QFileInfo(base.chemin()).fileName())) return *refus;
  // Whichever connection writes (another workstation's included), the save leaves its marks.
  base.tenir_marques();
  ResultatEnregistrement r;
  r.issue = IssueEnregistrement::Enregistre;
  QString faute;
  QString offre_prise;  // the quotation that holds a new quotation's number already
  const bool ok = base.transaction([&]() -> bool {
    bool present = false;
    if (!table_presente(base, table, &present)) {
      faute = db::raison_echec(base);
      return false;
    }
    if (compteur) {
      // A new quotation's number is taken by a quotation of any workstation: the office quotes
      // one quotation per number. The check and the table made after it are under the write
      // lock of the save's transaction, so two workstations never both take one number.
      QList<std::pair<std::int64_t, QString>> offres;
      if (!offres_par_numero(base, &offres)) {
        faute = db::raison_echec(base);
        return false;
      }
      if (present) offre_prise = table;
      for (const auto& o : offres) {
        if (offre_prise.isEmpty() && o.first == numero) offre_prise = o.second;
      }
      if (!offre_prise.isEmpty()) {
        r.numero_propose = numero_libre(base, offres, numero);
        return false;
      }
    }
    if (!present) {
      // A table of a new quotation; also when the flags said it existed but it is gone.
      if (!base.executer(sql_creation_table_offre(table))) {
        faute = db::raison_echec(base);
        return false;
      }
      r.table_creee = true;
    } else {
      // A later item of the quotation, provided its table is a quotation table.
      if (!structure_offre_conforme(base.champs(table))) {
        faute = texte_local(
            QStringLiteral("La table %1 existe déjà mais n'est pas une table d'offre.").arg(table),
            QStringLiteral("Table %1 already exists but is not a quotation table.").arg(table));
        return false;
      }
      // A damaged page may read without error and hide a duplicate: the item goes into a
      // table found sound only.
      bool doublon = false;
      if (!base.verifier_table(table) ||
          !item_present(base, table, valeurs.value(champ::item), &doublon)) {
        faute = db::raison_echec(base);
        return false;
      }
      if (doublon) {
        r.issue = IssueEnregistrement::Doublon;
        return false;
      }
    }
    QStringList noms, marques;
    for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
      noms << db::identifiant(nom_champ_offre(i));
      marques << QStringLiteral("?");
    }
    if (!base.executer(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(db::identifiant(table), noms.join(QLatin1Char(',')),
                                marques.join(QLatin1Char(','))),
                       valeurs)) {
      faute = db::raison_echec(base);
      return false;
    }
    if (compteur) {
      const QString t = compteur_attache();
      const CompteurOffres stocke = lire_compteur_offres(base, t);
      if (!stocke.lisible) {
        faute = texte_local(QStringLiteral("le compteur des offres (table numoffre de "
                                           "orifex.mdb) ne peut pas être lu : %1"),
                            QStringLiteral("the quotation counter (table numoffre of orifex.mdb) "
                                           "cannot be read: %1"))
                    .arg(stocke.erreur);
        return false;
      }
      // Never lowered: the numbers of deleted quotations are not given again.
      const std::int64_t valeur =
          stocke.vide ? numero : std::max<std::int64_t>(numero, stocke.valeur);
      if (!ecrire_compteur_offres(base, t, valeur)) {
        faute = db::raison_echec(base, chemin_reference());
        return false;
      }
      r.compteur_ecrit = true;
    }
    return true;
  });
  if (ok) return r;
  if (faute.isEmpty() && offre_prise.isEmpty() && r.issue != IssueEnregistrement::Doublon) {
    faute = raison_transaction(base, compteur);
  }
  return issue_refusee(table, r, offre_prise, faute);
}

namespace {

ResultatEnregistrement issue_refusee(const QString& table, ResultatEnregistrement r,
                                     const QString& offre_prise, const QString& faute) {
  if (!offre_prise.isEmpty()) {
    const QString suite =
        r.numero_propose > 0
            ? texte_local(QStringLiteral("Numéro libre proposé : %1 ; enregistrez de nouveau "
                                         "pour créer l'offre %2."),
                          QStringLiteral("Free number proposed: %1; save again to create "
                                         "quotation %2."))
                  .arg(r.numero_propose)
                  .arg(nom_offre(r.numero_propose, table.right(1)))
            : texte_local(QStringLiteral("Aucun numéro d'offre ne reste libre (%1 au plus)."),
                          QStringLiteral("No quotation number is left (%1 at most)."))
                  .arg(NUMERO_OFFRE_MAX);
    ResultatEnregistrement pris = refus(
        offre_prise == table
            ? texte_local(QStringLiteral("La table %1 existe déjà : elle tient une offre "
                                         "enregistrée plus tôt, et la nouvelle offre n'y est pas "
                                         "écrite.\n%2\n%3"),
                          QStringLiteral("Table %1 already exists: it holds a quotation saved "
                                         "earlier, and the new quotation is not written into "
                                         "it.\n%2\n%3"))
                  .arg(table, suite, non_enregistre())
            : texte_local(QStringLiteral("Le numéro %1 est déjà pris par l'offre %2, enregistrée "
                                         "plus tôt : un numéro d'offre ne sert qu'à une offre du "
                                         "bureau, et la nouvelle offre %3 n'est pas écrite.\n%4\n%5"),
                          QStringLiteral("Number %1 is already taken by quotation %2, saved "
                                         "earlier: a quotation number serves one quotation of the "
                                         "office, and the new quotation %3 is not written.\n%4\n%5"))
                  .arg(QString::number(numero_de_table(table)), offre_prise, table, suite,
                       non_enregistre()));
    pris.numero_propose = r.numero_propose;
    return pris;
  }
  if (r.issue == IssueEnregistrement::Doublon) {
    // Found in an existing table, before anything was written.
    r.titre = chaine(623);
    r.texte = chaine(622);
    return r;
  }
  return refus(texte_local(QStringLiteral("L'enregistrement dans la table %1 a échoué : %2\n%3"),
                           QStringLiteral("Saving into table %1 failed: %2\n%3"))
                   .arg(table, faute, non_enregistre()));
}

// The same write on the office's server (quotation/offres_serveur.h).
ResultatEnregistrement ecrire_item_sur_serveur(const QString& table, const QVariantList& valeurs,
                                               bool compteur, std::int64_t numero) {
  if (auto refus = refus_avant_ecriture(table, compteur, numero, valeurs, nom_serveur()))
    return *refus;
  const EcritureServeur w =
      ecrire_item_serveur(table, valeurs, compteur, compteur ? numero : numero_de_table(table));
  ResultatEnregistrement r;
  r.issue = w.doublon ? IssueEnregistrement::Doublon
                      : (w.ok ? IssueEnregistrement::Enregistre : IssueEnregistrement::Refuse);
  r.table_creee = w.table_creee;
  r.compteur_ecrit = w.compteur_ecrit;
  r.numero_propose = w.numero_propose;
  if (w.ok) return r;
  if (w.incertain) {
    // Neither saved nor refused for sure: said as it stands, the data kept for the next save.
    ResultatEnregistrement doute = refus(texte_local(QStringLiteral("L'enregistrement dans la table %1 est resté sans "
                                            "réponse : %2\nSes données restent à l'écran."),
                             QStringLiteral("Saving into table %1 got no answer: %2\nIts data "
                                            "stay on screen."))
                     .arg(table, w.faute));
    doute.incertain = true;
    return doute;
  }
  return issue_refusee(table, r, w.offre_prise, w.faute);
}

}  // namespace


// The item is not const: the substitutions stay in it, so that after a save the record holds
// what its stored row holds.
ResultatEnregistrement enregtable(ArticleCourant& a, EtatProgramme& e, const QDate& jour) {
  // An area its own inputs no longer give is never saved, whatever road changed one of them
  // after it was sized: the row would print a valve sized for other conditions.
  if (const auto m = refus_enregistrement(a)) {
    ResultatEnregistrement r = refus(m->texte_affiche());
    r.titre = m->titre_affiche();
    return r;
  }
  substitutions_enregistrement(a);

  const QString table = a.offre_courante;
  if (!db::nom_table_offre_valide(table)) {
    return refus(
        texte_local(
            QStringLiteral(
                "« %1 » n'est pas un numéro d'offre valable (OF, le numéro, _ et la lettre "
                "du poste).\n%2"),
            QStringLiteral("\"%1\" is not a valid quotation number (OF, the number, _ and the "
                           "workstation letter).\n%2"))
            .arg(table, non_enregistre()));
  }
  QStringList fautes;
  const QVariantList valeurs = valeurs_ligne_offre(a, langue_programme(), jour, &fautes);
  if (!fautes.isEmpty()) {
    return refus(texte_local(QStringLiteral("Champs refusés :\n%1\n%2"),
                             QStringLiteral("Fields refused:\n%1\n%2"))
                     .arg(fautes.join(QLatin1Char('\n')), non_enregistre()));
  }

  ResultatEnregistrement r = magasin_offres().ecrire(table, valeurs, e.ajout_item == 0, e.numero);
  if (r.numero_propose > 0) e.numero = r.numero_propose;
  if (r.issue != IssueEnregistrement::Enregistre) return r;
  e.indicateur_modif = 1;
  ++e.compteur_passage;
  return r;
}

namespace {

// The write of enregtable into the folder's quotation database, with orifex.mdb attached for
// the counter of a new quotation.
ResultatEnregistrement enregistrer_dans_base(const QString& table, const QVariantList& valeurs,
                                             bool compteur, std::int64_t numero) {
  db::Connexion& base = base_offres();
  if (base.panne() == db::Panne::Absente) {
    return refus(base_offres_absente() + QLatin1Char('\n') + non_enregistre());
  }
  if (!base.ok()) {
    return refus(texte_local(QStringLiteral("La base des offres ne s'ouvre pas : %1\n%2"),
                             QStringLiteral("The quotation database cannot be opened: "
                                            "%1\n%2"))
                     .arg(db::raison_echec(base), non_enregistre()));
  }
  std::optional<CompteurAttache> attache;
  if (compteur) {
    attache.emplace(base);
    if (!attache->ok() && !attache->raison().isEmpty()) {
      return refus(
          texte_local(QStringLiteral("Le compteur des offres (orifex.mdb) ne s'ouvre pas : %1\n%2"),
                      QStringLiteral("The quotation counter (orifex.mdb) cannot be opened: %1\n%2"))
              .arg(attache->raison(), non_enregistre()));
    }
    if (!attache->ok()) {
      // Attaching reads the schema of the quotation database too: a damaged one fails here,
      // and is what the user must be told about, not the counter.
      bool present = false;
      if (!table_presente(base, table, &present)) {
        return refus(texte_local(QStringLiteral("La base des offres ne s'ouvre pas : %1\n%2"),
                                 QStringLiteral("The quotation database cannot be opened: "
                                                "%1\n%2"))
                         .arg(db::raison_echec(base), non_enregistre()));
      }
      return refus(
          texte_local(QStringLiteral("Le compteur des offres (orifex.mdb) ne s'ouvre pas : %1\n%2"),
                      QStringLiteral("The quotation counter (orifex.mdb) cannot be opened: %1\n%2"))
              .arg(db::raison_echec(base, chemin_reference()), non_enregistre()));
    }
  }
  return ecrire_item(base, table, valeurs, compteur, numero);
}

bool cherche_item_dossier(const QString& table, const QString& item, QString* erreur) {
  db::Connexion& base = base_offres();
  bool present = false;
  if (!base.ok() || !table_presente(base, table, &present)) {
    if (erreur) *erreur = base.erreur();
    return false;
  }
  if (!present) return false;
  // A damaged page may read without error and hide the item: asked of a table found sound
  // only, every row of it read through the row's declaration.
  const LectureOffre l = lire_offre(base, table, chemin_base_offres(), item);
  if (!l.lignes) {
    if (erreur) *erreur = l.refusee ? l.erreur : base.erreur();
    return false;
  }
  for (const QSqlRecord& r : *l.lignes) {
    if (r.value(nom_champ_offre(champ::item)).toString() == item) return true;
  }
  return false;
}

}  // namespace

bool cherche_item(const QString& table, const QString& item, QString* erreur) {
  if (!db::nom_table_offre_valide(table)) return false;
  return magasin_offres().cherche_item(table, item, erreur);
}

int numero_item(const QString& item) {
  const double n = lire_nombre(item);
  return n >= 1.0 && n < 1.0e9 ? static_cast<int>(n) : 0;
}

ListeItems liste_item(const QString& table) {
  if (!db::nom_table_offre_valide(table)) return ListeItems{};
  return magasin_offres().liste_item(table);
}

namespace {

ListeItems liste_item_sur_serveur(const QString& table) {
  ListeItems r;
  QStringList refusees;
  const auto lignes = lignes_liste_serveur(table, nullptr, &refusees);
  if (!lignes || !refusees.isEmpty()) {
    r.lisible = false;
    r.refus = refusees.value(0);
    return r;
  }
  LecteurItems items;
  for (const LigneListeServeur& l : *lignes) {
    if (!l.sans_item) items.ligne(l.item, l.repere);
  }
  return items.fin();
}

ListeItems liste_item_dossier(const QString& table) {
  ListeItems r;
  db::Connexion& base = base_offres();
  bool present = false;
  if (!base.ok() || !table_presente(base, table, &present)) {
    r.lisible = false;
    return r;
  }
  if (!present) return r;
  QSqlQuery q;
  if (!base.verifier_table(table) ||
      !base.executer(
          QStringLiteral("SELECT %2 FROM %1 ORDER BY rowid")
              .arg(db::identifiant(table), colonnes(table, {champ::item, champ::repere})),
          {}, &q)) {
    r.lisible = false;
    return r;
  }
  LecteurItems items;
  QList<QSqlRecord> lues;
  while (q.next()) {
    lues.append(q.record());
    items.ligne(q.value(0).toString(), q.value(1).toString());
  }
  if (!base.lecture_complete(q)) {
    r.lisible = false;
    return r;
  }
  // The item and tag of each row as their columns declare them, no item twice.
  if (const RefusLigne refus =
          lire_lignes_offre(lues, {QFileInfo(chemin_base_offres()).fileName(), table}, {},
                            EtendueLignes::colonnes_lues)) {
    r.lisible = false;
    r.refus = refus.message;
    return r;
  }
  return items.fin();
}

// One quotation of a list with its items and its header, from the query of lecture_offre.
OffreListee offre_listee(const QString& table, QSqlQuery& q, QList<QSqlRecord>* lues) {
  OffreListee o;
  o.table = table;
  o.numero = numero_de_table(table);
  o.lettre = table.right(1);
  LecteurItems items;
  while (q.next()) {
    lues->append(q.record());
    if (items.vide()) {
      o.client = q.value(2).toString();
      o.numero_demande = q.value(3).toString();
      o.affaire = q.value(4).toString();
      o.date_de_demande = q.value(5).toString();
    }
    items.ligne(q.value(0).toString(), q.value(1).toString());
  }
  o.items = items.fin();
  return o;
}

// The query reading a quotation table for a list: the item, its tag and the header, in stored
// order, each field named with its table (see colonne). Made once for every table: `%1`
// stands for the table's quoted name.
QString lecture_offre() {
  QStringList champs;
  for (const int c : {champ::item, champ::repere, champ::nom_du_client, champ::numero_demande,
                      champ::affaire, champ::date_de_demande}) {
    champs << QStringLiteral("%1.") + db::identifiant(nom_champ_offre(c));
  }
  return QStringLiteral("SELECT ") + champs.join(QStringLiteral(", ")) +
         QStringLiteral(" FROM %1 ORDER BY rowid");
}

// What a list concludes of a table whose columns and rows all passed their declaration.
const QString kListeAcceptee = QStringLiteral("liste des offres acceptée");

// The quotations as the last list that accepted them read them, by table, for the file
// `chemin`: while the connection says the table is unchanged since (db::Connexion::conclu),
// the next list takes them from here instead of reading the table again.
QHash<QString, OffreListee>& offres_acceptees(const QString& chemin) {
  static QHash<QString, QHash<QString, OffreListee>> acceptees;
  return acceptees[chemin];
}

// The last whole list of the file at `chemin`, under the connection's mark it was read in.
struct ListeEntiere {
  quint64 marque = 0;
  int langue = 0;
  ListeOffres liste;
};
ListeEntiere& derniere_liste(const QString& chemin) {
  static QHash<QString, ListeEntiere> dernieres;
  return dernieres[chemin];
}

// The quotation tables of the file at `chemin`, sorted, under the connection's mark of its
// list of tables they were read in.
struct NomsTables {
  quint64 marque = 0;
  std::vector<std::pair<std::int64_t, QString>> tables;
};
NomsTables& noms_tables(const QString& chemin) {
  static QHash<QString, NomsTables> noms;
  return noms[chemin];
}

// The list of quotations could not be read: why, naming the file, in the interface language.
QString liste_illisible(const db::Connexion& base) {
  return texte_local(QStringLiteral("La liste des offres ne peut pas être lue : %1."),
                     QStringLiteral("The list of quotations cannot be read: %1."))
      .arg(db::raison_echec(base));
}

// The list of quotations from the office's server, each quotation's rows gathered as the
// folder's are.
ListeOffres liste_offres_sur_serveur() {
  ListeOffres r;
  QString erreur;
  const auto offres = offres_liste_serveur(&erreur, &r.refusees);
  if (!offres) {
    r.lisible = false;
    r.erreur = texte_local(QStringLiteral("La liste des offres ne peut pas être lue : %1."),
                           QStringLiteral("The list of quotations cannot be read: %1."))
                   .arg(erreur);
    return r;
  }
  // The very list of the last time (the server's change mark has not moved): the same list.
  static thread_local QList<OffreListeServeur> offres_vues;
  static thread_local ListeOffres vue;
  if (!offres->isEmpty() && offres->isSharedWith(offres_vues)) return vue;
  // A quotation whose rows are the very ones of the last list (the server read again only the
  // quotations whose rows moved) is listed as it was.
  struct Faite {
    QList<LigneListeServeur> lignes;
    OffreListee offre;
  };
  static thread_local QHash<QString, Faite> faites;
  QHash<QString, Faite> nouvelles;
  nouvelles.reserve(offres->size());
  r.offres.reserve(offres->size());
  for (const OffreListeServeur& o : *offres) {
    if (const auto f = faites.constFind(o.offre);
        f != faites.cend() && !o.lignes.isEmpty() && f->lignes.isSharedWith(o.lignes)) {
      r.offres.append(f->offre);
      nouvelles.insert(o.offre, *f);
      continue;
    }
    OffreListee l;
    l.table = o.offre;
    l.numero = o.numero;
    l.lettre = o.offre.right(1);
    if (!o.lignes.isEmpty()) {
      const LigneListeServeur& premiere = o.lignes.first();
      l.client = premiere.client;
      l.numero_demande = premiere.numero_demande;
      l.affaire = premiere.affaire;
      l.date_de_demande = premiere.date_de_demande;
    }
    LecteurItems items;
    for (const LigneListeServeur& ligne : o.lignes) {
      if (!ligne.sans_item) items.ligne(ligne.item, ligne.repere);
    }
    l.items = items.fin();
    r.offres.append(l);
    nouvelles.insert(o.offre, Faite{o.lignes, std::move(l)});
  }
  faites = std::move(nouvelles);
  offres_vues = *offres;
  vue = r;
  return r;
}

ListeOffres liste_offres_dossier() {
  ListeOffres r;
  db::Connexion& base = base_offres();
  // One read transaction (a savepoint, which also nests in one already open): the file is
  // locked once for every query, and the list sees one state of the database throughout. It
  // ends whatever the list meets (a damaged table): the file is never left locked.
  const db::Connexion::Lecture une_lecture(base);
  if (!une_lecture.ouverte()) {
    r.lisible = false;
    r.erreur = base.panne() == db::Panne::Absente ? base_offres_absente() : liste_illisible(base);
    return r;
  }
  // A file unchanged since the last list that read it whole, in the same language: listed as
  // it was, without looking at its tables again, so that an office of 5,000 quotations redraws
  // its list as quickly as one of 1,000. Any change seen by the connection (another program's
  // commit, a table made, dropped or altered, this program's own write, the file reopened)
  // gives a new mark, and the next list reads the file as before.
  const quint64 marque = base.marque_etat();
  const int langue = langue_programme().ecran;
  ListeEntiere& derniere = derniere_liste(base.chemin());
  if (marque != 0 && derniere.marque == marque && derniere.langue == langue) {
    return derniere.liste;
  }
  derniere = ListeEntiere{};
  QSqlQuery q;
  // The quotation tables, by number, then workstation letter: read again only when a table
  // may have been made or dropped since, from the schema SQLite holds (a schema of thousands
  // of tables is megabytes of pages, which a commit of another workstation drops).
  const quint64 marque_tables = base.marque_tables();
  NomsTables& noms = noms_tables(base.chemin());
  if (marque_tables == 0 || noms.marque != marque_tables) {
    noms = NomsTables{};
    if (!base.executer(QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' "
                                      "AND type = 'table' AND name GLOB 'OF[0-9]*_[A-Z]'"),
                       {}, &q)) {
      r.lisible = false;
      r.erreur = liste_illisible(base);
    }
    while (r.lisible && q.next()) {
      QString t = q.value(0).toString();
      if (const std::int64_t n = numero_de_table(t); n > 0 || db::nom_table_offre_valide(t)) {
        noms.tables.emplace_back(n, std::move(t));
      }
    }
    if (r.lisible && !base.lecture_complete(q)) {
      r.lisible = false;
      r.erreur = liste_illisible(base);
    }
    q = QSqlQuery();
    std::sort(noms.tables.begin(), noms.tables.end(), [](const auto& x, const auto& y) {
      return x.first != y.first ? x.first < y.first : x.second.right(1) < y.second.right(1);
    });
    if (r.lisible) noms.marque = marque_tables;
  }
  const std::vector<std::pair<std::int64_t, QString>> tables =
      r.lisible ? noms.tables : std::vector<std::pair<std::int64_t, QString>>{};
  const QString lecture = lecture_offre();
  const QString fichier = QFileInfo(chemin_base_offres()).fileName();
  QHash<QString, OffreListee>& acceptees = offres_acceptees(base.chemin());
  r.offres.reserve(static_cast<qsizetype>(tables.size()));
  for (const auto& [numero, t] : tables) {
    lecture_avance();  // a window waiting on a long list keeps its screen
    // A table that lacks a field of the list fails here, and one with a damaged page once
    // its rows are read: either is named, never listed with the items before the damage.
    // A page whose cell pointers cross reads without error, with rows twice and rows lost:
    // only the check tells.
    const bool saine = base.verifier_table(t);
    if (saine && base.conclu(t, kListeAcceptee)) {
      // Checked, read and accepted by an earlier list, and unchanged since: listed as read.
      if (const auto deja = acceptees.constFind(t); deja != acceptees.cend()) {
        r.offres.append(*deja);
        continue;
      }
    }
    if (saine && base.executer(lecture.arg(db::identifiant(t)), {}, &q)) {
      QList<QSqlRecord> lues;
      OffreListee o = offre_listee(t, q, &lues);
      if (base.lecture_complete(q)) {
        // The columns listed, read as the row declares them: an item that is no item number
        // or that stands twice is said, never dropped from the list or shown for the other.
        const PlaceLigne place{fichier, t};
        RefusLigne refus = lire_colonnes_offre(base.champs(t), place);
        if (!refus) refus = lire_lignes_offre(lues, place, {}, EtendueLignes::colonnes_lues);
        if (refus) {
          r.refusees << refus.message;
          continue;
        }
        acceptees.insert(t, o);
        base.conclure(t, kListeAcceptee);
        r.offres.append(std::move(o));
        continue;
      }
    }
    r.illisibles << t;
    if (base.panne() == db::Panne::Endommagee) r.endommagees << t;
  }
  q = QSqlQuery();
  // Kept only when every table was read (a table a lock kept from the list is read again) and
  // nothing changed during the list.
  if (marque != 0 && r.lisible && r.illisibles.isEmpty() && base.marque_etat() == marque) {
    derniere = ListeEntiere{marque, langue, r};
  }
  return r;
}

}  // namespace

ListeOffres liste_offres() { return magasin_offres().liste_offres(); }

int numero_item_suivant(const QString& table) { return liste_item(table).compte_items + 1; }


// ---- The two quotation stores (quotation/magasin_offres.h).

namespace {

// The rowid of the first row of `table` whose Item is exactly `item`; 0 when there is none,
// -1 when the table cannot be read.
qint64 premiere_ligne_dossier(db::Connexion& b, const QString& table, const QString& item) {
  QSqlQuery q;
  if (!b.executer(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1")
                      .arg(db::identifiant(table), db::identifiant(nom_champ_offre(champ::item))),
                  {item}, &q)) {
    return -1;
  }
  if (q.next()) return q.value(0).toLongLong();
  return b.lecture_complete(q) ? 0 : -1;
}

// The folder's quotation database, and the counter of orifex.mdb.
class MagasinOffresDossier final : public MagasinOffres {
 public:
  QString lieu() const override { return QFileInfo(chemin_base_offres()).fileName(); }
  bool disponible(QString* erreur) override {
    db::Connexion& b = base_offres();
    if (b.ok()) return true;
    if (erreur) *erreur = db::raison_echec(b);
    return false;
  }
  LectureOffre lire(const QString& table, const QString& seul_item) override {
    return lire_offre(base_offres(), table, chemin_base_offres(), seul_item);
  }
  std::optional<QList<QSqlRecord>> lignes(const QString& table, QString* faute) override {
    db::Connexion& b = base_offres();
    // A damaged page may read without error, with a row twice and another lost: read from a
    // table the check finds sound only.
    auto l = b.ok() && b.verifier_table(table) ? b.lignes(table) : std::nullopt;
    if (!l && faute) *faute = db::raison_echec(b);
    return l;
  }
  ResultatEnregistrement ecrire(const QString& table, const QVariantList& valeurs, bool compteur,
                                std::int64_t numero) override {
    return enregistrer_dans_base(table, valeurs, compteur, numero);
  }
  bool cherche_item(const QString& table, const QString& item, QString* erreur) override {
    return cherche_item_dossier(table, item, erreur);
  }
  ListeItems liste_item(const QString& table) override { return liste_item_dossier(table); }
  ListeOffres liste_offres() override { return liste_offres_dossier(); }
  std::optional<QStringList> noms_offres(QString* erreur) override {
    db::Connexion& base = base_offres();
    if (!base.ok()) {
      if (erreur) *erreur = base.erreur();
      return std::nullopt;
    }
    QStringList r;
    for (const QString& t : base.tables()) {
      lecture_avance();  // a window waiting on the names keeps its screen
      if (db::nom_table_offre_valide(t)) r << t;
    }
    return r;
  }
  int premiere_ligne(const QString& table, const QString& item, QString* faute) override {
    db::Connexion& b = base_offres();
    const qint64 id = b.ok() ? premiere_ligne_dossier(b, table, item) : -1;
    if (id < 0 && faute) *faute = db::raison_echec(b);
    return id < 0 ? -1 : (id > 0 ? 1 : 0);
  }
  int supprimer_offre(const QString& table, QString* faute) override {
    db::Connexion& b = base_offres();
    // In a transaction, which leaves the file's change marks.
    if (!b.ok() || !b.transaction([&] {
          return b.executer(QStringLiteral("DROP TABLE IF EXISTS %1").arg(db::identifiant(table)));
        })) {
      if (faute) *faute = db::raison_echec(b);
      return -1;
    }
    return 1;
  }
  int supprimer_item(const QString& table, const QString& item, QString* faute) override {
    db::Connexion& b = base_offres();
    const qint64 id = b.ok() ? premiere_ligne_dossier(b, table, item) : -1;
    if (id == 0) return 0;
    if (id < 0 || !b.transaction([&] {
          return b.executer(
              QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(db::identifiant(table)), {id});
        })) {
      if (faute) *faute = db::raison_echec(b);
      return -1;
    }
    return 1;
  }
  int ecrire_prix(const QString& table, const QString& item, const QString& repere, int quantite,
                  const QString& prix, QString* faute) override {
    db::Connexion& b = base_offres();
    const qint64 id = b.ok() ? premiere_ligne_dossier(b, table, item) : -1;
    bool ecrit = id > 0;
    if (id > 0) {
      const QString marque = db::identifiant(nom_champ_prix_fixe());
      bool a_marque = false;
      for (const QString& c : b.champs(table))
        a_marque = a_marque || c.compare(nom_champ_prix_fixe(), Qt::CaseInsensitive) == 0;
      const auto champ_sql = [](int c) { return db::identifiant(nom_champ_offre(c)); };
      ecrit = b.transaction([&] {
        // The first price of a quotation adds the column that marks its priced rows.
        if (!a_marque && !b.executer(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 SMALLINT")
                                         .arg(db::identifiant(table), marque))) {
          return false;
        }
        return b.executer(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = 1 WHERE rowid = ?")
                              .arg(db::identifiant(table), champ_sql(champ::repere),
                                   champ_sql(champ::quantite), champ_sql(champ::hauteur), marque),
                          {repere, quantite, prix, id});
      });
    }
    if (id < 0 || (id > 0 && !ecrit)) {
      if (faute) *faute = db::raison_echec(b);
      return -1;
    }
    return ecrit ? 1 : 0;
  }
  ResultatCompactage entretenir() override { return compacter_fichier_offres(); }
};

// The office's server (quotation/offres_serveur.h, affaire/affaire_serveur.h).
class MagasinOffresServeur final : public MagasinOffres {
 public:
  QString lieu() const override { return nom_serveur(); }
  bool disponible(QString*) override { return true; }
  LectureOffre lire(const QString& table, const QString& seul_item) override {
    return lire_offre_sur_serveur(table, seul_item);
  }
  std::optional<QList<QSqlRecord>> lignes(const QString& table, QString* faute) override {
    return lignes_offre_serveur(table, faute);
  }
  ResultatEnregistrement ecrire(const QString& table, const QVariantList& valeurs, bool compteur,
                                std::int64_t numero) override {
    return ecrire_item_sur_serveur(table, valeurs, compteur, numero);
  }
  bool cherche_item(const QString& table, const QString& item, QString* erreur) override {
    return cherche_item_serveur(table, item, erreur);
  }
  ListeItems liste_item(const QString& table) override { return liste_item_sur_serveur(table); }
  ListeOffres liste_offres() override { return liste_offres_sur_serveur(); }
  std::optional<QStringList> noms_offres(QString* erreur) override {
    const ListeOffres liste = liste_offres_sur_serveur();
    if (!liste.lisible) {
      if (erreur) *erreur = liste.erreur;
      return std::nullopt;
    }
    QStringList r;
    for (const OffreListee& o : liste.offres) r << o.table;
    return r;
  }
  int premiere_ligne(const QString& table, const QString& item, QString* faute) override {
    QString erreur;
    if (ligne_item_serveur(table, item, &erreur)) return 1;
    if (faute) *faute = erreur;
    return erreur.isEmpty() ? 0 : -1;
  }
  int supprimer_offre(const QString& table, QString* faute) override {
    return supprimer_offre_serveur(table, faute);
  }
  int supprimer_item(const QString& table, const QString& item, QString* faute) override {
    return supprimer_item_serveur(table, item, faute);
  }
  int ecrire_prix(const QString& table, const QString& item, const QString& repere, int quantite,
                  const QString& prix, QString* faute) override {
    return ecrire_prix_serveur(table, item, repere, quantite, prix, faute);
  }
  ResultatCompactage entretenir() override {
    ResultatCompactage r;
    serveur::Connexion& c = serveur::connexion();
    if (!c.ok() || !c.preparer_schema()) {
      r.ok = false;
      r.message = c.erreur();
    }
    return r;
  }
};

}  // namespace

MagasinOffres& magasin_offres() {
  return magasin_du_reglage<MagasinOffres, MagasinOffresDossier, MagasinOffresServeur>();
}

}  // namespace orifex
