// The stored quotation row read back by every reader: a quotation of several items of each
// fluid and code (gas, steam, liquid; API 520 codes 1 and 2, ASME VIII, ISO 4126-1; an imposed
// orifice, a special construction, a priced item) is saved by the store, then every column the
// file itself lists (PRAGMA table_info, not the declaration) takes each bad value in turn, and
// every road that reads the quotation (the batch and summary, the item's sheet, the price panel
// and its save, the item search, the browser's list, the e-mail copy) must refuse it naming the
// file, the quotation, the item and the column, or read it right: the item loaded and written
// back gives the same cell. A column added to the file without a declaration refuses every row,
// and so fails here.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "common/base.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/nombres.h"
#include "common/services.h"
#include "common/tables_reference.h"
#include "documents/chargement.h"
#include "documents/fiche_technique.h"
#include "quotation/accessoires.h"
#include "quotation/declaration_ligne.h"
#include "quotation/ligne_offre.h"
#include "quotation/navigateur.h"
#include "quotation/offres.h"
#include "quotation/transfert.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "sizing/eau_surchauffee.h"
#include "sizing/fin_saisie.h"
#include "sizing/liquide.h"
#include "sizing/unites.h"
#include "sizing/vapeur.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QString kOffre = QStringLiteral("OF12_A");

// The columns that hold a free text: any text reads, printed as stored. Each one with why no
// rule reads it.
const std::map<QString, const char*> kLibres = {
    {u("Nom du client"), "the customer's name, typed"},
    {u("N° demande"), "the customer's request reference, typed"},
    {u("Affaire"), "the customer's job, typed"},
    {u("Repère"), "the valve's tag, typed"},
    {u("Nomgaz"), "the fluid's name, typed or picked, printed only"},
    {u("Norme"), "the flange rating's caption from the series tables"},
    {u("Matierecorps"), "the body material's name"},
    {u("Symbolbuse"), "the orifice letter as the series tables give it, printed"},
    {u("Ressort"), "a line of the spring list, which may have changed since the save"},
    {u("Levier"), "a line of the lever list, which may have changed since the save"},
    {u("Faceentree"), "a facing's code, from a list that may have changed since the save"},
    {u("Facesortie"), "a facing's code, from a list that may have changed since the save"},
    {u("Figure"), "the model designation, printed"},
    {u("remarques"), "the remarks, typed"},
    {u("normebrides"), "the flange standard's caption"},
    {u("busematiere"), "a material's name"},
    {u("clapetmatiere"), "a material's name"},
    {u("souffletmatiere"), "a material's name"},
    {u("matierejt"), "an option's text, printed (turned into the printing language)"},
    {u("chapeaumatiere"), "a material's name"},
    {u("guidematiere"), "a material's name"},
};

// The columns the documents do not load (the e-mail copy passes them on, or nothing reads them):
// a value that reads is not checked by the round trip through the item.
const QStringList kNonCharges = {u("Fichier ressource"), u("Valtempmeca"), u("valtemp"), u("c"),
                                 u("valdiscrupt"),      u("valdensegaz"), u("Viscosité"),
                                 u("date enregist"),    u("code_construction"), u("Date")};

// What the browser's list shows of each row: the item, its tag and the quotation's header.
const QStringList kListees = {u("Item"), u("Repère"), u("Nom du client"), u("N° demande"),
                              u("Affaire"), u("Date de demande")};

// The items sized with a flow, and the one of an imposed orifice (its variant 7V is sized with
// the air's flow).
const QStringList kItemsDebit = {u("1"), u("2"), u("3"), u("4"),  u("5"),
                                 u("6"), u("7V"), u("8"), u("9")};
const QStringList kItemsImposes = {u("7")};
// What the windows write in a flow box that holds no flow ("." for an empty box, the "unknown"
// an imposed orifice shows), and the names of superheated water in either language.
const QStringList kMotsDebit = {u("."), u("Inconnu"), u("Unknown")};
const QStringList kMotsEau = {u("EAU SURCHAUFFEE"), u("SUPERHEAT WATER")};

struct Item {
  QString item;
  std::function<void(ArticleCourant&)> regler;
};

// The items of the fixture, one road each, as the windows leave them in the record.
QList<Item> items() {
  return {
      {u("1"), [](ArticleCourant&) {}},  // air, API 520 code 1, edition 2002
      {u("2"),
       [](ArticleCourant& a) {  // gas, ISO 4126-1
         a.api_520 = u("4");
         a.api_526.clear();
         a.choixnorme = u("ISO 4126-1");
         a.ciso = 2.7f;
       }},
      {u("3"),
       [](ArticleCourant& a) {  // saturated steam, API 520 code 1
         a.fluide = u("Vapeur");
         a.naturefluide = u("Vapeur saturée");
         a.nomgaz.clear();
         a.cp_cv = a.massemol = a.densitegaz = 0;
         a.k1 = 1;
         a.k6 = 1.0f;
         a.volumemassique = 0.1632f;
       }},
      {u("4"),
       [](ArticleCourant& a) {  // superheated steam, ASME VIII
         a.fluide = u("Vapeur");
         a.naturefluide = u("Vapeur surchauffée");
         a.api_520 = u("3");
         a.api_526.clear();
         a.cp_cv = a.massemol = a.densitegaz = 0;
         a.k1 = 0.95f;
         a.temp = u("250");
         a.valtemp = 250;
         a.valtempk = 523.15f;
       }},
      {u("5"),
       [](ArticleCourant& a) {  // liquid, API 520 code 2 (certified)
         a.fluide = a.naturefluide = u("Liquide");
         a.indicateur_unitdebit = 1;  // a liquid's kg/h
         a.api_520 = u("2");
         a.cp_cv = a.massemol = 0;
         a.temp.clear();
         a.valtempk = 0;
         a.cpression.clear();
         a.kd = 0.65f;
         a.kw = 1;
         a.kp = 1;
         a.p1 = 1.1f;
         a.valviscosite = 1;
         a.viscosite = 1;
         a.visco = 1;
       }},
      {u("6"),
       [](ArticleCourant& a) {  // liquid, ISO 4126-1
         a.fluide = a.naturefluide = u("Liquide");
         a.indicateur_unitdebit = 1;  // a liquid's kg/h
         a.api_520 = u("4");
         a.api_526.clear();
         a.cp_cv = a.massemol = 0;
         a.kd = 0.6f;
       }},
      {u("7"),
       [](ArticleCourant& a) {  // gas, imposed orifice
         a.choixcalcul = u("Orifice impose");
         a.debit = u("Inconnu");  // what its window shows in the flow box
         a.valdebit = 0;
         a.section_calculee = 0;
         a.section_calculee_sq = 0;
       }},
      {u("7V"),
       [](ArticleCourant& a) {  // its variant, edition 84, without the series' dimensions
         a.api_526 = u("84");
         for (QString* m : {&a.entraxea, &a.entraxeb, &a.hauteur, &a.poidsunit})
           *m = QStringLiteral(" ");
       }},
      {u("8"),
       [](ArticleCourant& a) {  // the priced one (its price set below), a liquid typed in l/h
         a.fluide = a.naturefluide = u("Liquide");
         a.unitedebit = u("Litre/H");
         a.api_520 = u("2");
         a.cp_cv = a.massemol = 0;
       }},
      {u("9"),
       [](ArticleCourant& a) {  // a special construction: no series, so no dimensions
         a.api_526 = u("autre");
         for (QString* m : {&a.entraxea, &a.entraxeb, &a.hauteur, &a.poidsunit})
           *m = QStringLiteral(" ");
       }},
  };
}

const int kLignes = 10;  // the rows of the fixture, one an item of items()

// A value the sweep writes into one column of one item's row, and what it must give.
enum class Attendu {
  jugee,    // by the rules of the sweep below (a free text reads, text in a number does not...)
  refusee,  // refused on every road
  lue       // read on every road, and written back the same
};
struct Cas {
  QString colonne;
  QVariant valeur;
  QString item;
  Attendu attendu = Attendu::jugee;
  QString nommee = {};  // the column the refusal names, when another than the one altered
};

// What a road made of the quotation with one cell altered.
struct Issue {
  bool refuse = false;
  bool lu = false;  // read whole, as before
  QString message;
};

class LignesStockees : public ::testing::Test {
 protected:
  PorteeServices portee_;
  test::Environnement env;

  void SetUp() override {
    definir_question([](const QString&, const QString&) { return true; });
    test::creer_base_offres();
    const ArticleCourant garde = article_courant;
    for (const Item& i : items()) {
      test::article_air();
      ArticleCourant a = article_courant;
      a.item = i.item;
      a.repere = QStringLiteral("PSV ") + i.item;
      a.offre_courante = kOffre;
      a.date_enregist = u("20240517");
      i.regler(a);
      substitutions_enregistrement(a);
      QStringList fautes;
      const QVariantList v = valeurs_ligne_offre(a, langue_programme(), QDate(2024, 5, 17), &fautes);
      ASSERT_TRUE(fautes.isEmpty()) << i.item.toStdString() << ": "
                                    << fautes.join(u("; ")).toStdString();
      const ResultatEnregistrement r =
          ecrire_item(db::connexion_programme(chemin_base_offres()), kOffre, v, false, 0);
      ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
    }
    article_courant = garde;
    ASSERT_TRUE(enregistrer_prix(kOffre, u("8"), u("PSV 8"), 2, u("1250.50")).ok);
  }
  void TearDown() override { db::fermer_connexion_programme(); }

  db::Connexion& base() { return db::connexion_programme(chemin_base_offres()); }

  // The tag and quantity the price save types (those of the row altered, as it was).
  QVariant repere_, quantite_;

  QStringList colonnes_du_fichier(QHash<QString, int>* largeurs = nullptr) {
    QSqlQuery q;
    EXPECT_TRUE(base().executer(u("PRAGMA table_info(%1)").arg(db::identifiant(kOffre)), {}, &q));
    QStringList r;
    static const QRegularExpression texte(u("^TEXT\\(([0-9]+)\\)$"));
    while (q.next()) {
      r << q.value(1).toString();
      const QRegularExpressionMatch m = texte.match(q.value(2).toString());
      if (largeurs && m.hasMatch()) largeurs->insert(r.last(), m.captured(1).toInt());
    }
    return r;
  }

  // Cell `colonne` of the row of `item` holds `v` while `puis` runs, then the row is put back.
  void altere(const QString& item, const QString& colonne, const QVariant& v,
              const std::function<void()>& puis) {
    const qint64 id = rowids()[rowids_item(item)];
    const QSqlRecord avant = ligne(id);
    ecrire(id, colonne, v);
    puis();
    remettre(id, avant);
  }

  // The place of item `item` among the rows (rowids()).
  int rowids_item(const QString& item) {
    const QList<qint64> ids = rowids();
    for (int k = 0; k < ids.size(); ++k)
      if (cellule(ids[k], u("Item")).toString() == item) return k;
    ADD_FAILURE() << "no item " << item.toStdString();
    return 0;
  }

  QList<qint64> rowids() {
    QSqlQuery q;
    EXPECT_TRUE(base().executer(u("SELECT rowid FROM %1 ORDER BY rowid").arg(db::identifiant(kOffre)),
                                {}, &q));
    QList<qint64> r;
    while (q.next()) r << q.value(0).toLongLong();
    return r;
  }

  QVariant cellule(qint64 id, const QString& colonne) {
    QSqlQuery q;
    EXPECT_TRUE(base().executer(u("SELECT %1 FROM %2 WHERE rowid = ?")
                                    .arg(db::identifiant(colonne), db::identifiant(kOffre)),
                                {id}, &q));
    return q.next() ? q.value(0) : QVariant();
  }

  QVariant cellule_item(const QString& item, const QString& colonne) {
    QSqlQuery q;
    EXPECT_TRUE(base().executer(u("SELECT %1 FROM %2 WHERE \"Item\" = ? ORDER BY rowid LIMIT 1")
                                    .arg(db::identifiant(colonne), db::identifiant(kOffre)),
                                {item}, &q));
    return q.next() ? q.value(0) : QVariant();
  }

  // Every cell of row `id`, to be put back.
  QSqlRecord ligne(qint64 id) {
    QSqlQuery q;
    EXPECT_TRUE(base().executer(u("SELECT * FROM %1 WHERE rowid = ?").arg(db::identifiant(kOffre)),
                                {id}, &q));
    EXPECT_TRUE(q.next());
    return q.record();
  }
  void remettre(qint64 id, const QSqlRecord& r) {
    for (int k = 0; k < r.count(); ++k) ecrire(id, r.fieldName(k), r.value(k));
  }

  void ecrire(qint64 id, const QString& colonne, const QVariant& v) {
    ASSERT_TRUE(base().executer(u("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                    .arg(db::identifiant(kOffre), db::identifiant(colonne)),
                                {v, id}))
        << base().erreur().toStdString();
  }

  // Every road refuses the quotation naming the file, the quotation and `colonne` (the
  // browser's list where it reads that column, and reads the others' list as before).
  void tous_refusent(const QString& item, const QString& colonne) {
    const bool reparee = QStringList{u("Repère"), u("Quantité"), u("Hauteur"),
                                     nom_champ_prix_fixe()}
                             .contains(colonne);
    for (const auto& [route, issue] : routes(item, reparee)) {
      if (route == std::string("browser") && !kListees.contains(colonne)) {
        EXPECT_TRUE(issue.lu) << route << ": " << issue.message.toStdString();
        continue;
      }
      EXPECT_TRUE(issue.refuse) << route << " reads it without a word";
      for (const QString& t : {u("orifex_offre.mdb"), kOffre, u("« ") + colonne + u(" »")}) {
        EXPECT_TRUE(issue.message.contains(t))
            << route << ": « " << t.toStdString() << " » missing from "
            << issue.message.toStdString();
      }
    }
  }

  // Every road over the quotation, for the row of `item`.
  // `sans_sauvegarde_prix`: the cell altered is one the price save writes on the priced row,
  // which the save repairs (what is typed there replaces it).
  std::vector<std::pair<const char*, Issue>> routes(const QString& item,
                                                    bool sans_sauvegarde_prix = false) {
    std::vector<std::pair<const char*, Issue>> r;
    {
      const documents::LignesOffre l = documents::lignes_offre(kOffre);
      r.push_back({"batch and summary", {l.refusee, l.lisible && l.lignes.size() == kLignes, l.erreur}});
    }
    {
      ArticleCourant a;
      const documents::Chargement c = documents::charge_folio(kOffre, item, a);
      r.push_back({"item's sheet",
                   {c.issue == documents::IssueChargement::refuse,
                    c.issue == documents::IssueChargement::charge, c.message}});
    }
    {
      const std::optional<LignePrix> p = lire_prix(kOffre, item);
      r.push_back({"price panel", {p && !p->refus.isEmpty(), p && p->refus.isEmpty(),
                                   p ? p->refus : QString()}});
    }
    if (!sans_sauvegarde_prix) {
      // The item priced with its own tag and quantity: refused where its row does not read.
      const QVariant repere = repere_.isNull() ? cellule_item(item, u("Repère")) : repere_;
      const QVariant quantite = quantite_.isNull() ? cellule_item(item, u("Quantité")) : quantite_;
      const CompteRendu c = enregistrer_prix(kOffre, item, repere.toString(), quantite.toInt(), u("980"));
      QString m;
      for (const MessageRefus& x : c.messages) m += x.texte_affiche();
      r.push_back({"price save", {!c.ok, c.ok && m.contains(u("Enregistrement réussi")), m}});
    }
    {
      QString erreur;
      const bool trouve = cherche_item(kOffre, item, &erreur);
      r.push_back({"item search", {!trouve && !erreur.isEmpty(), trouve, erreur}});
    }
    {
      const ListeOffres l = liste_offres();
      const bool liste = l.offres.size() == 1 && l.offres[0].items.nombre_items == kLignes;
      r.push_back({"browser", {!l.refusees.isEmpty(), liste, l.refusees.join(u("\n"))}});
    }
    {
      const ResultatCopie c = copier_offre_transfert(kOffre, Expediteur{u("S"), u("N"), u("A"),
                                                                         u("T"), u("e@x.fr")},
                                                     100);
      r.push_back({"e-mail copy", {!c.ok, c.ok && c.lignes == kLignes, c.message}});
    }
    return r;
  }

  // Cell `c.colonne` of the row of item `c.item` holding `c.valeur`, read by every road: refused
  // on each, naming the file, the quotation, the item and the column, or read on each and read
  // right (the item loaded and written back gives the cell as stored), as `c.attendu` and the
  // sweep's rules want; then the row put back. `refus_lu`: whether the roads refused it;
  // `message`: the batch's refusal.
  void juger(const Cas& c, const QHash<QString, int>& largeurs, bool* refus_lu,
             QString* message = nullptr) {
    const QString& colonne = c.colonne;
    const bool libre = kLibres.count(colonne) > 0;
    const QString& item = c.item;
    const qint64 id = rowids()[rowids_item(item)];
    const QSqlRecord avant = ligne(id);
    // Put back however the judgement ends.
    const std::unique_ptr<void, std::function<void(void*)>> remise(
        this, [this, id, avant](void*) { remettre(id, avant); });
    repere_ = avant.value(u("Repère"));
    quantite_ = avant.value(u("Quantité"));
    ecrire(id, colonne, c.valeur);
    const QString lieu = colonne + u(" = «") + c.valeur.toString() + u("», item ") + item;
    SCOPED_TRACE(lieu.toStdString());
    // The cells the price save writes: what is typed there repairs them.
    const bool reparee = QStringList{u("Repère"), u("Quantité"), u("Hauteur"),
                                     nom_champ_prix_fixe()}
                             .contains(colonne);
    const auto r = routes(item, reparee);
    const bool refusee = r.front().second.refuse;
    *refus_lu = refusee;
    if (message) *message = r.front().second.message;
    const QString nommee = c.nommee.isEmpty() ? colonne : c.nommee;
    if (c.attendu == Attendu::refusee) {
      EXPECT_TRUE(refusee) << "read without a word";
    }
    if (c.attendu == Attendu::lue) {
      EXPECT_FALSE(refusee) << r.front().second.message.toStdString();
    }
    for (const auto& [route, issue] : r) {
      // The browser's list reads the item, the tag and the header: a quotation whose other
      // cells are refused is listed, and refused when an item of it is opened, printed,
      // priced, searched, deleted or copied.
      if (route == std::string("browser") && !kListees.contains(colonne)) {
        EXPECT_TRUE(issue.lu) << route;
        continue;
      }
      // A road that refuses names the file, the quotation, the item and the column.
      if (refusee) {
        EXPECT_TRUE(issue.refuse) << route << " reads what the others refuse";
        const QString nom = c.attendu == Attendu::jugee ? nommee : u("« ") + nommee + u(" »");
        for (const QString& t : {u("orifex_offre.mdb"), kOffre, nom}) {
          EXPECT_TRUE(issue.message.contains(t))
              << route << ": « " << t.toStdString() << " » missing from "
              << issue.message.toStdString();
        }
        if (colonne != u("Item")) {
          EXPECT_TRUE(issue.message.contains(u("item ") + item) ||
                      issue.message.contains(u("l'item ") + item))
              << route << ": " << issue.message.toStdString();
        }
      } else {
        EXPECT_TRUE(issue.lu) << route << " refuses what the others read: "
                              << issue.message.toStdString();
      }
    }
    // The priced row without its mark: the mark is named, never the price as a height.
    if (c.attendu == Attendu::refusee && colonne == nom_champ_prix_fixe()) {
      ArticleCourant a;
      const QString m = documents::charge_folio(kOffre, item, a).message;
      EXPECT_TRUE(m.contains(u("marque de prix"))) << m.toStdString();
      EXPECT_FALSE(m.contains(u("entier"))) << m.toStdString();
    }
    const QString t = c.valeur.toString();
    if (c.attendu == Attendu::jugee) {
      // Text in a column that is not free text is never read.
      if (!libre && (t == u("abc") || t == u("12abc") || t == u("1,5") ||
                     c.valeur.typeId() == QMetaType::Double || t == u("1e300"))) {
        EXPECT_TRUE(refusee) << "read without a word";
      }
      // A free text reads, unless it is longer than its field or a zero-length text (the
      // program writes neither: an unwritten text field is null).
      const bool hors_champ = !c.valeur.isNull() && (t.isEmpty() || t.size() > largeurs.value(colonne));
      if (libre && !t.trimmed().isEmpty() && !hors_champ) {
        EXPECT_FALSE(refusee) << "a free text refused";
      }
      if (largeurs.contains(colonne) && hors_champ) {
        EXPECT_TRUE(refusee) << "does not fit its field";
      }
      // The windows' words read where a window writes them alone: in a free text, and "." or
      // "unknown" as the flow of a row sized without one.
      if (!libre && (kMotsDebit.contains(t) || kMotsEau.contains(t))) {
        const bool sans_debit = colonne == u("Debit") && kMotsDebit.contains(t) &&
                                avant.value(u("Choixcalcul")).toString() != u("debit");
        EXPECT_EQ(refusee, !sans_debit) << "a window's word";
      }
    }
    // Read right: the item loaded and written back gives the cell as stored.
    if (!refusee && !kNonCharges.contains(colonne) && colonne != nom_champ_prix_fixe()) {
      ArticleCourant a;
      ASSERT_EQ(documents::charge_folio(kOffre, item, a).issue,
                documents::IssueChargement::charge);
      a.offre_courante = kOffre;
      const QVariantList ecrit = valeurs_ligne_offre(a, langue_programme(), QDate(2024, 5, 17), nullptr);
      const int i = indice_champ_offre(colonne);
      ASSERT_GE(i, 0);
      const QString stocke = c.valeur.isNull() ? QString() : t.trimmed();
      const QString relu = ecrit[i].isNull() ? QString() : ecrit[i].toString().trimmed();
      const std::optional<double> x = nombre_entier(stocke), y = nombre_entier(relu);
      const bool meme = stocke == relu || (x && y && std::fabs(*x - *y) <= 1e-4 * std::max(1.0, std::fabs(*x))) ||
                        (stocke.isEmpty() && (relu.isEmpty() || relu == u("0")));
      EXPECT_TRUE(meme) << "read as « " << relu.toStdString() << " »";
    }
  }
};

// The fixture itself reads on every road, and the file's columns are those of the row.
TEST_F(LignesStockees, LaQuotationEcriteSeLitPartout) {
  EXPECT_EQ(colonnes_du_fichier().size(), NOMBRE_CHAMPS_OFFRE + 1);
  for (const Item& i : items()) {
    for (const auto& [route, issue] : routes(i.item)) {
      EXPECT_TRUE(issue.lu && !issue.refuse) << i.item.toStdString() << ", " << route << ": "
                                             << issue.message.toStdString();
    }
  }
}


// A null cell where the row's other cells depend on it, and the words of the windows, on each
// item: the unit of a value typed, null, is refused naming it (the row would print a bare
// number its sizing read in some unit), the flow's unit on every row (every window writes one,
// and the flow or the rated capacity is printed in it); a row sized with a flow whose flow is
// "." or "unknown" is refused naming it, an imposed orifice's reads; superheated water's name,
// a free text, reads on any row whose flows agree.
QList<Cas> nuls_et_mots() {
  const QVariant nul(QMetaType(QMetaType::QString));
  QList<Cas> r;
  for (const QString& item : kItemsDebit + kItemsImposes) {
    for (const char* unite : {"Unitedebit", "Unitetarage", "Unitetempmeca"}) {
      r << Cas{u(unite), nul, item, Attendu::refusee};
      r << Cas{u(unite), u(" "), item, Attendu::refusee};
    }
    // Item 5, a liquid, has no relieving temperature typed: nothing depends on its unit.
    r << Cas{u("Unitetemp"), nul, item, item == u("5") ? Attendu::lue : Attendu::refusee};
    for (const QString& mot : kMotsDebit) {
      r << Cas{u("Debit"), mot, item, kItemsImposes.contains(item) ? Attendu::lue : Attendu::refusee};
    }
    for (const QString& mot : kMotsEau) r << Cas{u("Nomgaz"), mot, item, Attendu::lue};
  }
  return r;
}

// Values no stored row of its item holds, each refused naming its column: a code with a blank
// beside it (the readers compare codes as stored), a required text left blank, a save day that
// is no day, text after a date, a set pressure of 0, a bound above that of the reference table,
// what no sized item of the row's fluid holds, a priced row without its mark, a row naming
// another quotation, an option the accessories never write and a control character in a name
// taken from a list. Then what the program writes on rows of another fluid, or wrote before.
QList<Cas> cas_particuliers() {
  const QVariant nul;
  const auto refus = [](const char* colonne, QVariant v, const char* item,
                        const char* nommee = nullptr) {
    return Cas{u(colonne), std::move(v), u(item), Attendu::refusee,
               nommee ? u(nommee) : QString()};
  };
  const auto lu = [](const char* colonne, QVariant v, const char* item) {
    return Cas{u(colonne), std::move(v), u(item), Attendu::lue};
  };
  QList<Cas> r = {
      // Captions: a unit of another quantity or of none, a unit the value typed beside it
      // does not convert to the value the sizing read, a material that does not print.
      refus("Unitetarage", u("psi eff."), "1"),
      refus("Unitetarage", u("°Celsius"), "1"),
      refus("Unitedebit", u("abc"), "1"),
      refus("Unitedebit", u("Bar (G)"), "5"),
      refus("Unitetemp", u("Kg/H"), "1"),
      refus("Unité viscosité", u("Litre/H"), "5"),
      refus("Unite cpression", u("nan"), "1"),
      refus("Unitetarage", u("Psig"), "1", "Valtarage"),
      refus("Tarage", u("11"), "1", "Valtarage"),
      refus("Unitetemp", u("°Fahrenheit"), "1", "valtemp"),
      refus("Tempmeca", u("80"), "2", "Valtempmeca"),
      refus("Naturefluide", u("nan"), "1"),
      refus("Choixnorme", u("API 526"), "2"),
      refus("Naturecpression", u("abc"), "1"),
      refus("Matierecorps", u("WCB\n"), "1"),
      refus("clapetmatiere", QString(u("Inox") + QChar(0x1B)), "1"),
      // The accessories' options: a text none of their steps writes, in any letter case; a
      // spring, lever or facing name with a character that does not print.
      refus("Nace", u("Oui"), "1"),
      refus("Nace", u("NACE"), "2"),
      refus("Visessai", u("Ja"), "1"),
      refus("Visessai", u("oui"), "3"),
      refus("etat_chapeau", u("Entrouvert"), "1"),
      refus("etat_chapeau", u("Ouvert + évent"), "4"),
      refus("Ressort", u("Inconel\t"), "1"),
      refus("Levier", u("Capuchon\nvissé"), "2"),
      refus("Faceentree", u("RF\r"), "1"),
      refus("Facesortie", QString(u("B1") + QChar(0x200B)), "1"),
      // Codes, required texts, dates and values no sized item holds.
      refus("API 520", u(" 1"), "1"),
      refus("API 520", u("1 "), "1"),
      refus("Langue", u(" F"), "2"),
      refus("Repère", u(" "), "2"),
      refus("date enregist", 20241399.0, "1"),
      refus("date enregist", u("20240230"), "1"),
      refus("Date", u("2024-05-17x"), "1"),
      refus("Date", u("2024-02-30"), "1"),
      refus("Tarage", u("0"), "1"),
      refus("Valtarage", 0.0, "1"),
      refus("Cp/cv", 4.0, "1"),
      refus("Cp/cv", 0.0, "1"),
      refus("Massemol", 0.0, "1"),
      refus("Facteur Z", 0.0, "2"),
      refus("Densitegaz", 0.0, "1"),
      refus("Densitegaz", 0.0, "5"),
      refus("P1", 0.0, "5"),
      refus("Kd", 0.0, "1"),
      refus("Kd", 0.0, "6"),
      refus("Sectionbuse", u("0"), "3"),
      refus("valreglageressort", -1.0, "1"),
      refus("Prixfixe", 0, "8"),
      refus("Prixfixe", u(""), "8"),
      refus("Prixfixe", nul, "8"),
      refus("Numoffre", u("OF13_A"), "1"),
      // A sized flow that is not the typed one in its unit (1.37 or 10 times it), or a mark of
      // the flow's unit that is not its unit's, for each fluid; a unit of another fluid's list.
      refus("Valdebit", 6850.0, "1"),
      refus("Valdebit", 50000.0, "2"),
      refus("Valdebit", 50000.0, "3"),
      refus("Valdebit", 6850.0, "4"),
      refus("Valdebit", 6850.0, "5"),
      refus("Valdebit", 50000.0, "6"),
      refus("Valdebit", 6850.0, "8"),
      refus("Debit", u("50000"), "1", "Valdebit"),
      refus("Debit", u("6850"), "6", "Valdebit"),
      refus("Indicateur unitdebit", 1, "1"),
      refus("Indicateur unitdebit", 1, "3"),
      refus("Indicateur unitdebit", 0, "5"),
      refus("Indicateur unitdebit", 1, "8"),
      refus("Unitedebit", u("Nm3/H"), "1", "Indicateur unitdebit"),
      refus("Unitedebit", u("Lbs/H"), "3", "Valdebit"),
      refus("Unitedebit", u("M3/H"), "8", "Valdebit"),
      refus("Unitedebit", u("Nm3/H"), "5"),
      refus("Unitedebit", u("Kg/H"), "8", "Indicateur unitdebit"),
      // The design temperature beside the one typed: 0.01 °C off is no rounding.
      refus("Valtempmeca", 50.01, "1"),
      refus("Valtempmeca", 49.99, "3"),
      // A control character in a free text or beside a date, refused by that rule alone.
      refus("remarques", QString(u("Essai") + QChar(0x01)), "1"),
      refus("Affaire", QString(u("UNITE") + QChar(0x1F) + u("12")), "2"),
      refus("Date", QString(u("2024-05-17 ") + QChar(0x07)), "1"),
      // What the program writes on rows of another fluid, or wrote before.
      lu("Unitetarage", u("Bar eff."), "1"),
      lu("Unitetarage", u("bar (g)"), "2"),
      lu("Unitetemp", u("°Celsius"), "1"),
      lu("Unite cpression", u("0"), "1"),
      lu("Unitedebit", u("Liter/H"), "8"),
      lu("Unitedebit", u("KG/H"), "3"),
      lu("Valtempmeca", 50.004, "1"),
      lu("Unité viscosité", u("Centistockes"), "5"),
      lu("Matierecorps", u("nan"), "1"),
      lu("Naturefluide", u("Superheated steam"), "4"),
      lu("Naturecpression", u("variable"), "1"),
      lu("Choixnorme", u("ASME VIII div.1"), "4"),
      lu("Valdebit", 0.0, "7"),
      lu("Cp/cv", 0.0, "3"),
      lu("Densitegaz", 0.0, "3"),
      lu("P1", 0.0, "1"),
      lu("Massemol", 0.0, "5"),
      lu("valreglageressort", 0.0, "1"),
      lu("Kd", 0.0, "9"),
      lu("Facteur Z", 0.0, "4"),
      lu("etat_chapeau", u("Close + vent"), "3"),
      lu("Visessai", u("OUI"), "1"),
  };
  return r + nuls_et_mots();
}

// Every value the accessories' steps write into the columns of their choices, in either
// interface language: the bonnet each fluid is proposed and confirmed with (closed, open,
// vented), the NACE mark, the test gag as saved and as the English data sheet turns it, and
// each line of the lever, spring and facing lists of the reference database (the facings as
// their codes).
QList<Cas> ecrites_par_les_accessoires() {
  QList<Cas> r;
  const auto ajouter = [&r](const char* colonne, const QString& v) {
    const Cas c{u(colonne), v, u("1"), Attendu::lue};
    for (const Cas& d : r)
      if (d.colonne == c.colonne && d.valeur == c.valeur) return;
    r << c;
  };
  const QString langue = langue_programme().langue;
  for (const char* l : {"F", "A"}) {
    definir_langue(u(l));
    for (const char* fluide : {"Gaz", "Vapeur", "Liquide"}) {
      for (const char* soufflet : {"Oui", "Non"}) {
        for (const char* cpression : {"0", "2"}) {
          const PropositionChapeau p = proposition_chapeau(u(fluide), u(soufflet), u(cpression),
                                                           kChapeauNace);
          for (const bool ferme : {true, false}) {
            ArticleCourant a;
            a.fluide = u(fluide);
            a.soufflet = u(soufflet);
            a.matierecorps = kChapeauNace;
            ouvrir_accessoires(a, {p.etat_chapeau, {}, {}, {}});
            ajouter("etat_chapeau", a.etat_chapeau);
            ajouter("Nace", a.nace);
            choisir_chapeau(a, !ferme);
            valider_chapeau(a, ferme, true);
            ajouter("etat_chapeau", a.etat_chapeau);
            ajouter("Nace", a.nace);
            for (const bool vis : {true, false}) {
              for (const bool fuite : {true, false}) {
                ArticleCourant b = a;
                appliquer_accessoires(b, {vis, fuite}, a.etat_chapeau);
                ajouter("etat_chapeau", b.etat_chapeau);
                ajouter("Visessai", b.visessai);
                traduction_anglais(b);
                ajouter("Visessai", b.visessai);
              }
            }
          }
        }
      }
    }
    const auto liste = [&](const ListeReference& lr, ChampAccessoire champ, const char* colonne) {
      EXPECT_TRUE(lr.erreur.isEmpty()) << lr.erreur.toStdString();
      EXPECT_FALSE(lr.lignes.isEmpty()) << colonne;
      for (const QString& ligne : lr.lignes) {
        ArticleCourant a;
        noter_choix(a, champ, ligne);
        ajouter(colonne, champ == ChampAccessoire::Levier ? a.levier : a.ressort);
      }
    };
    liste(liste_leviers(u(l)), ChampAccessoire::Levier, "Levier");
    liste(liste_ressorts(u(l)), ChampAccessoire::Ressort, "Ressort");
    for (const char* table :
         {"faceansientree", "faceansisortie", "facedinentree", "facedinsortie", "faceisoentree20",
          "faceisoentree50", "faceisoentree100", "faceisosortie20", "faceisosortie50"}) {
      const bool entree = QByteArray(table).contains("entree");
      const ListeReference lr = liste_faces(u(table), u(l));
      EXPECT_TRUE(lr.erreur.isEmpty()) << lr.erreur.toStdString();
      for (const QString& texte : lr.lignes) {
        ArticleCourant a;
        noter_choix(a, entree ? ChampAccessoire::FaceEntree : ChampAccessoire::FaceSortie,
                    code_face(u(table), u(l), texte));
        ajouter(entree ? "Faceentree" : "Facesortie", entree ? a.faceentree : a.facesortie);
      }
    }
  }
  definir_langue(langue);
  for (const char* colonne :
       {"etat_chapeau", "Nace", "Visessai", "Levier", "Ressort", "Faceentree", "Facesortie"}) {
    EXPECT_TRUE(std::any_of(r.begin(), r.end(), [&](const Cas& c) { return c.colonne == u(colonne); }))
        << colonne;
  }
  // The mark itself, not only its blank.
  EXPECT_TRUE(std::any_of(r.begin(), r.end(), [](const Cas& c) {
    return c.colonne == u("Nace") && c.valeur == QVariant(u("Nace"));
  }));
  return r;
}

// The sweep: every column of the file, each bad value, on a row of each fluid in turn, then
// the cases above; each refused naming its place on every road, or read right on every road
// (the item loaded and written back gives the cell as stored).
TEST_F(LignesStockees, ChaqueValeurEstRefuseeOuLueJuste) {
  QList<QVariant> valeurs = {u("abc"), u("12abc"), u("1,5"), u(" "),   QVariant(QMetaType(QMetaType::QString)),
                             u(""),    u("-1"),    u("1e300"), 1e300};
  for (const QString& mot : kMotsDebit + kMotsEau) valeurs << mot;
  const QList<qint64> ids = rowids();
  ASSERT_EQ(ids.size(), kLignes);
  QHash<QString, int> largeurs;  // the text fields' widths, as the file declares them
  const QStringList colonnes = colonnes_du_fichier(&largeurs);
  QList<Cas> table;
  for (const QString& colonne : colonnes) {
    for (int v = 0; v < valeurs.size(); ++v) {
      const qint64 id = ids[(colonnes.indexOf(colonne) + v) % ids.size()];
      table << Cas{colonne, valeurs[v], cellule(id, u("Item")).toString()};
    }
  }
  const QList<Cas> particuliers = cas_particuliers() + ecrites_par_les_accessoires();
  for (const Cas& c : particuliers)
    EXPECT_TRUE(colonnes.contains(c.colonne)) << c.colonne.toStdString();
  table += particuliers;
  int refus = 0;
  for (const Cas& c : table) {
    bool refusee = false;
    juger(c, largeurs, &refusee);
    refus += refusee;
  }
  // Every free-text column listed is a column of the file.
  for (const auto& [c, pourquoi] : kLibres) EXPECT_TRUE(colonnes.contains(c)) << c.toStdString() << ": " << pourquoi;
  EXPECT_GT(refus, 0);
}

// A null cell reads as a blank one, in every column of every row: where a blank is refused, the
// null is refused by every road naming the same column; where a blank reads, the null reads on
// every road and is read right.
TEST_F(LignesStockees, UneCelluleNulleSeLitCommeUneBlanche) {
  QHash<QString, int> largeurs;
  const QStringList colonnes = colonnes_du_fichier(&largeurs);
  const QVariant nul(QMetaType(QMetaType::QString));
  static const QRegularExpression nommee(u("colonne « ([^»]+) »"));
  for (const Item& i : items()) {
    for (const QString& colonne : colonnes) {
      SCOPED_TRACE((colonne + u(", item ") + i.item).toStdString());
      bool blanche_refusee = false;
      QString blanche;
      altere(i.item, colonne, u(" "), [&] {
        const documents::LignesOffre l = documents::lignes_offre(kOffre);
        blanche_refusee = l.refusee;
        blanche = l.erreur;
      });
      bool nulle_refusee = false;
      QString nulle;
      juger(Cas{colonne, nul, i.item}, largeurs, &nulle_refusee, &nulle);
      ASSERT_FALSE(HasFatalFailure());
      EXPECT_EQ(nulle_refusee, blanche_refusee) << "null: " << nulle.toStdString()
                                                << "\nblank: " << blanche.toStdString();
      if (nulle_refusee && blanche_refusee) {
        EXPECT_EQ(nommee.match(nulle).captured(1), nommee.match(blanche).captured(1))
            << nulle.toStdString() << "\n" << blanche.toStdString();
      }
    }
  }
}

// The value typed beside its unit and its twin in fixed units (the set pressure, the two
// temperatures, the flow of a row sized with one), the typed value 1.37 times what the sizing
// read: refused naming the fixed value, and with its unit null as well, refused naming the
// unit, never read. Superheated water's name, in either language, on a row of each fluid whose
// flow the sizing read 1.37 times: refused naming that flow. The flow "unknown" beside
// 50 000 kg/h sized: refused naming the flow.
TEST_F(LignesStockees, NiUnNulNiUnMotNeCoupentUnControle) {
  const QVariant nul(QMetaType(QMetaType::QString));
  const struct {
    const char* saisie;
    const char* unite;
    const char* fixe;
  } paires[] = {{"Tarage", "Unitetarage", "Valtarage"},
                {"Temp", "Unitetemp", "valtemp"},
                {"Tempmeca", "Unitetempmeca", "Valtempmeca"},
                {"Debit", "Unitedebit", "Valdebit"}};
  for (const QString& item : kItemsDebit) {
    for (const auto& p : paires) {
      const QString tape = cellule_item(item, u(p.saisie)).toString();
      const std::optional<double> x = nombre_entier(tape);
      if (!x) continue;  // item 5 types no relieving temperature
      SCOPED_TRACE(item.toStdString() + ", " + p.saisie);
      const QString autre = QString::number(*x * 1.37, 'f', 2);
      altere(item, u(p.saisie), autre, [&] {
        tous_refusent(item, u(p.fixe));
        altere(item, u(p.unite), nul, [&] { tous_refusent(item, u(p.unite)); });
      });
    }
    for (const QString& mot : kMotsEau) {
      SCOPED_TRACE(item.toStdString() + ", " + mot.toStdString());
      altere(item, u("Nomgaz"), mot, [&] {
        const double valdebit = cellule_item(item, u("Valdebit")).toDouble();
        altere(item, u("Valdebit"), valdebit * 1.37, [&] { tous_refusent(item, u("Valdebit")); });
      });
    }
  }
  altere(u("1"), u("Debit"), u("Inconnu"), [&] {
    altere(u("1"), u("Valdebit"), 50000.0, [&] { tous_refusent(u("1"), u("Debit")); });
  });
}

// An imposed orifice has no required flow: its row keeps what its flow box held (the "unknown"
// of its window in either language, "." for an empty box, or figures left there) beside the
// 0.0005 a save writes for none, and reads on every road, read right. The same row said sized
// with a flow is refused naming the flow that does not answer.
TEST_F(LignesStockees, UnOrificeImposeNAccordeAucunDebit) {
  for (const QString& item : kItemsImposes) {
    ASSERT_EQ(cellule_item(item, u("Choixcalcul")).toString(), u("Orifice impose"));
    for (const QString& debit : kMotsDebit + QStringList{u("5000"), u("99")}) {
      SCOPED_TRACE(item.toStdString() + ", " + debit.toStdString());
      altere(item, u("Debit"), debit, [&] {
        for (const auto& [route, issue] : routes(item)) {
          EXPECT_TRUE(issue.lu && !issue.refuse) << route << ": " << issue.message.toStdString();
        }
        ArticleCourant a;
        ASSERT_EQ(documents::charge_folio(kOffre, item, a).issue,
                  documents::IssueChargement::charge);
        EXPECT_EQ(a.debit, debit);
        altere(item, u("Choixcalcul"), u("debit"), [&] {
          tous_refusent(item, kMotsDebit.contains(debit) ? u("Debit") : u("Valdebit"));
        });
      });
    }
  }
}

// Every caption the windows' lists write, in every unit column of the file whose quantity it
// measures, reads on every road: the declaration knows each spelling a row may hold. (The set
// pressure's and temperatures' captions are judged with their values, above, and the flow's
// with its two flows, in LigneEcrite.LesDeuxDebitsDUneLigneSAccordent.)
TEST_F(LignesStockees, ChaqueUniteDesListesSeLit) {
  const QHash<QString, QStringList> listes = {
      {u("Unité viscosité"), unites_viscosite()},
      {u("Unite cpression"), textes(unites_contrepression()) + textes(unites_contrepression_gaz())},
      {u("Unitepservice"), textes(unites_pression())},
  };
  int vues = 0;
  for (const QString& colonne : colonnes_du_fichier()) {
    const ColonneLigneOffre* c = colonne_ligne_offre(colonne);
    ASSERT_NE(c, nullptr) << colonne.toStdString();
    if (c->sorte != SorteColonne::unite) continue;
    ++vues;
    for (const QString& unite : listes.value(colonne)) {
      altere(u("5"), colonne, unite, [&] {
        for (const auto& [route, issue] : routes(u("5"))) {
          EXPECT_TRUE(issue.lu) << colonne.toStdString() << " = " << unite.toStdString() << ", "
                                << route << ": " << issue.message.toStdString();
        }
      });
    }
  }
  EXPECT_EQ(vues, 7);
}

// A column dropped from a stored table: every road refuses the quotation naming it, never
// prints the item with the member it would have loaded left from another.
TEST_F(LignesStockees, UneColonneRetireeEstRefusee) {
  // The second dropped stands before the first in the row: each in turn is the one named.
  for (const char* colonne : {"remarques", "Tarage"}) {
    SCOPED_TRACE(colonne);
    ASSERT_TRUE(base().executer(u("ALTER TABLE %1 DROP COLUMN %2")
                                    .arg(db::identifiant(kOffre), db::identifiant(u(colonne)))))
        << base().erreur().toStdString();
    for (const auto& [route, issue] : routes(u("1"))) {
      EXPECT_TRUE(issue.refuse) << route;
      EXPECT_TRUE(issue.message.contains(u("« %1 »").arg(u(colonne))))
          << route << ": " << issue.message.toStdString();
    }
  }
}

// Two rows of one item: every road refuses the quotation, naming the item twice, and the
// delete, the print and the price never take the first for the second.
TEST_F(LignesStockees, UnItemEnDoubleEstRefuse) {
  const QList<qint64> ids = rowids();
  ecrire(ids[4], u("Item"), u("3"));
  for (const auto& [route, issue] : routes(u("3"))) {
    EXPECT_TRUE(issue.refuse) << route;
    EXPECT_TRUE(issue.message.contains(u("« 3 »")) || issue.message.contains(u("\"3\"")))
        << route << ": " << issue.message.toStdString();
  }
  Selection s{kOffre, u("3")};
  const ResultatSuppression d = supprimer_selection(s);
  EXPECT_EQ(d.issue, IssueSuppression::Echec);
  EXPECT_EQ(test::nombre_lignes(kOffre), kLignes);
  // A reader of another item names the item found twice, never an empty one.
  for (const auto& [route, issue] : routes(u("1"))) {
    if (!issue.refuse) continue;
    EXPECT_FALSE(issue.message.contains(u("item  ")) || issue.message.contains(u("item :")))
        << route << ": " << issue.message.toStdString();
  }
  ArticleCourant a;
  EXPECT_TRUE(documents::charge_folio(kOffre, u("1"), a).message.contains(u("item 3 ")));
}

// A special construction is saved under a code its field holds, and read back as one.
TEST_F(LignesStockees, UneConstructionSpecialeSeRelit) {
  EXPECT_EQ(cellule_item(u("9"), u("API 526")).toString(), code_construction_speciale());
  ArticleCourant a;
  ASSERT_EQ(documents::charge_folio(kOffre, u("9"), a).issue, documents::IssueChargement::charge);
  EXPECT_EQ(a.api_526, u("autre"));
  // Its sheet says so.
  EXPECT_EQ(documents::texte_construction(a.api_526, kFrancais), u("Construction spéciale"));
}

// A column added to the file that the row does not declare: every road refuses the quotation,
// naming the column.
TEST_F(LignesStockees, UneColonneNonDeclareeEstRefusee) {
  ASSERT_TRUE(base().executer(u("ALTER TABLE %1 ADD COLUMN \"Inventee\" TEXT").arg(db::identifiant(kOffre))));
  for (const auto& [route, issue] : routes(u("1"))) {
    EXPECT_TRUE(issue.refuse) << route;
    EXPECT_TRUE(issue.message.contains(u("Inventee"))) << route << ": " << issue.message.toStdString();
  }
}

// A refused row is not deleted, and the price save writes nothing into the quotation.
TEST_F(LignesStockees, RienNEstSupprimeNiPriceDUneLigneRefusee) {
  const QList<qint64> ids = rowids();
  ecrire(ids[2], u("Tarage"), u("abc"));
  Selection s{kOffre, u("3")};
  const ResultatSuppression d = supprimer_selection(s);
  EXPECT_EQ(d.issue, IssueSuppression::Echec);
  EXPECT_TRUE(d.message.contains(u("Tarage"))) << d.message.toStdString();
  EXPECT_EQ(test::nombre_lignes(kOffre), kLignes);
  const CompteRendu c = enregistrer_prix(kOffre, u("3"), u("PSV 3"), 3, u("99"));
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(cellule(ids[2], u("Quantité")).toInt(), 2);
  EXPECT_TRUE(cellule(ids[2], nom_champ_prix_fixe()).isNull());
  // The other items of the quotation are priced as before.
  EXPECT_TRUE(enregistrer_prix(kOffre, u("1"), u("PSV 1"), 3, u("99")).ok);
}

// A table whose page the engine's check finds damaged (a row twice, one lost, no read error):
// the price save writes nothing into it and never says it succeeded.
TEST_F(LignesStockees, LaSauvegardeDuPrixNEcritPasDansUneTableEndommagee) {
  db::fermer_connexion_programme();
  ASSERT_TRUE(test::deplacer_pointeur_cellule(chemin_base_offres(), kOffre, 0));
  const CompteRendu c = enregistrer_prix(kOffre, u("8"), u("PSV 8"), 5, u("99"));
  EXPECT_FALSE(c.ok);
  for (const MessageRefus& m : c.messages)
    EXPECT_FALSE(m.texte_affiche().contains(u("réussi"))) << m.texte_affiche().toStdString();
  db::fermer_connexion_programme();
  EXPECT_NE(test::valeur_sql(u("orifex_offre.mdb"),
                             u("SELECT \"Quantité\" FROM \"OF12_A\" WHERE \"Item\" = '8'")),
            QVariant(5));
}

// The price is a number: "12abc" is refused by the save, never stored.
TEST_F(LignesStockees, UnPrixQuiNEstPasUnNombreEstRefuse) {
  for (const char* prix : {"12abc", "1,5", "-1", "1e3"}) {
    const CompteRendu c = enregistrer_prix(kOffre, u("8"), u("PSV 8"), 2, u(prix));
    EXPECT_FALSE(c.ok) << prix;
  }
  EXPECT_EQ(cellule(rowids()[8], u("Hauteur")).toString(), u("1250.50"));
  EXPECT_TRUE(enregistrer_prix(kOffre, u("8"), u("PSV 8"), 2, u("980")).ok);
}

// A number out of its physical range, in a Currency field as in a text field: 1e300 is no
// area (never read as infinity and printed as 0 or as the lowest 64-bit number), 1000 dB is no
// noise, 1000 is no gas coefficient C.
TEST_F(LignesStockees, LesNombresOntUnePlagePhysique) {
  const QList<qint64> ids = rowids();
  struct Cas {
    const char* colonne;
    QVariant valeur;
  } cas[] = {{"Section calculée", u("1e300")}, {"Section calculée", 1e300},
             {"bruit1", u("1000")},            {"bruit30", u("1000")},
             {"c1", 1000.0},                   {"Massemol", 1e300},
             {"Kd", 1.3},                      {"force", u("1e300")},
             {"Valtarage", 1e300},             {"P1", std::numeric_limits<double>::infinity()}};
  for (const Cas& c : cas) {
    const QVariant avant = cellule(ids[0], u(c.colonne));
    ecrire(ids[0], u(c.colonne), c.valeur);
    ArticleCourant a;
    const documents::Chargement l = documents::charge_folio(kOffre, u("1"), a);
    EXPECT_EQ(l.issue, documents::IssueChargement::refuse) << c.colonne;
    EXPECT_TRUE(l.message.contains(u(c.colonne))) << l.message.toStdString();
    ecrire(ids[0], u(c.colonne), avant);
  }
}

// The writer never writes a row its declaration refuses: an item that is no item number, a
// code outside its values.
TEST(LigneEcrite, LeRedacteurRefuseCeQueLeLecteurRefuserait) {
  test::Environnement env;
  test::article_air();
  struct Cas {
    const char* colonne;
    std::function<void(ArticleCourant&)> regler;
  } cas[] = {
      {"Item", [](ArticleCourant& a) { a.item = QStringLiteral("A1"); }},
      {"Item", [](ArticleCourant& a) { a.item = QStringLiteral("0"); }},
      {"Fluide", [](ArticleCourant& a) { a.fluide = QStringLiteral("Eau"); }},
      {"API 520", [](ArticleCourant& a) { a.api_520 = QStringLiteral("7"); }},
      {"Choixcalcul", [](ArticleCourant& a) { a.choixcalcul = QStringLiteral("autre"); }},
      {"Tarage", [](ArticleCourant& a) { a.tarage = QStringLiteral("10 bar"); }},
  };
  test::creer_base_offres();
  for (const Cas& c : cas) {
    ArticleCourant a = article_courant;
    a.offre_courante = kOffre;
    c.regler(a);
    QStringList fautes;
    const QVariantList v = valeurs_ligne_offre(a, langue_programme(), QDate(2024, 5, 17), &fautes);
    ASSERT_TRUE(fautes.isEmpty()) << fautes.join(u("; ")).toStdString();
    const ResultatEnregistrement r =
        ecrire_item(db::connexion_programme(chemin_base_offres()), kOffre, v, false, 0);
    EXPECT_EQ(r.issue, IssueEnregistrement::Refuse) << c.colonne;
    EXPECT_TRUE(r.texte.contains(u("« %1 »").arg(u(c.colonne)))) << r.texte.toStdString();
  }
  EXPECT_FALSE(db::connexion_programme(chemin_base_offres()).table_existe(kOffre));
  db::fermer_connexion_programme();
}

// The writer's faults speak the interface language alone.
TEST(LigneEcrite, LesFautesDuRedacteurParlentUneLangue) {
  test::Environnement env;
  test::article_air();
  ArticleCourant a = article_courant;
  a.offre_courante = kOffre;
  a.repere = QString(30, QLatin1Char('x'));
  a.nom_du_client.clear();
  a.classepression = u("15O");
  QStringList fautes;
  valeurs_ligne_offre(a, langue_programme(), QDate(2024, 5, 17), &fautes);
  ASSERT_EQ(fautes.size(), 3) << fautes.join(u("; ")).toStdString();
  for (const QString& f : fautes) {
    EXPECT_FALSE(f.contains(u(" / ")) || f.contains(u("characters")) || f.contains(u("empty")) ||
                 f.contains(u("whole")))
        << f.toStdString();
  }
}

// What the end of the entry chain sizes with, for a row written as the windows write it: a
// program folder of its own, each code's table of coefficients of discharge filled (gas and
// steam 0.975, liquids 0.65) and the steam tables' files.
struct Dimensionnement {
  test::Environnement env;
  PorteeServices portee;
  TablesMemoire tables;
  bool pret = true;
  Dimensionnement() {
    for (int t = 0; t < 3; ++t) tables.coefficients_[t] = LigneCoefficients{0.975, 0.975, 0.65};
    definir_tables_reference(&tables);
    for (const char* f : {"datacs.val", "datacs_iso.val"}) {
      pret = pret && QFile::copy(QStringLiteral(ORIFEX_BIN_DIR "/") + QLatin1String(f),
                                 RenvoiChemin(QLatin1String(f)));
    }
  }
  ~Dimensionnement() { definir_tables_reference(nullptr); }

  // The air item of the fixture under `code` (an API 526 edition for codes 1 and 2 alone).
  static ArticleCourant& item_du_code(const char* code) {
    test::article_air();
    ArticleCourant& a = article_courant;
    a.item = u("1");
    a.offre_courante = kOffre;
    a.api_520 = u(code);
    if (a.api_520 != u("1") && a.api_520 != u("2")) a.api_526.clear();
    return a;
  }
  // The row the save writes of `a`, its substitutions made; `fautes`: the writer's refusals.
  static QVariantList ecrite(ArticleCourant& a, QStringList* fautes) {
    substitutions_enregistrement(a);
    return valeurs_ligne_offre(a, langue_programme(), QDate(2024, 5, 17), fautes);
  }
};

// Every row the windows' road writes, each fluid under each code, its flow typed in each unit of
// its list, in both interface languages: the end of the entry chain sizes it (the flow read in
// its unit, ISO 4126-1 turning a gas's Nm3/h and a liquid's volume into kg/h), the save writes
// it, and it reads. The same row with its sized flow 1.37 or 10 times the typed one, or with
// the other mark of the flow's unit, is refused naming the column, and so it is with the name
// of superheated water typed in it.
TEST(LigneEcrite, LesDeuxDebitsDUneLigneSAccordent) {
  const Dimensionnement dimensionnement;
  ASSERT_TRUE(dimensionnement.pret);
  const PlaceLigne place{u("orifex_offre.mdb"), kOffre};
  const int i_valdebit = champ::valdebit;
  const int i_marque = indice_champ_offre(u("Indicateur unitdebit"));
  ASSERT_GE(i_marque, 0);
  const QString langue = langue_programme().langue;
  int lignes = 0;
  for (const char* l : {"F", "A"}) {
    definir_langue(u(l));
    for (const FluideSaisie fluide : {FluideSaisie::Gaz, FluideSaisie::Vapeur, FluideSaisie::Liquide}) {
      const QStringList unites = fluide == FluideSaisie::Gaz       ? unites_debit_gaz()
                                 : fluide == FluideSaisie::Vapeur ? unites_debit_vapeur()
                                                                   : unites_debit_liquide();
      for (const char* code : {"1", "2", "3", "4"}) {
        for (int unite = 0; unite < unites.size(); ++unite) {
          const std::string cas = std::string(l) + ", fluid " + std::to_string(int(fluide)) +
                                  ", code " + code + ", " + unites[unite].toStdString();
          SCOPED_TRACE(cas);
          ArticleCourant& a = Dimensionnement::item_du_code(code);
          if (fluide == FluideSaisie::Vapeur) {
            a.fluide = u("Vapeur");
            a.naturefluide = vapeur_saturee;
            a.nomgaz.clear();
            a.cp_cv = a.massemol = a.densitegaz = 0;
          } else if (fluide == FluideSaisie::Liquide) {
            a.fluide = a.naturefluide = u("Liquide");
            a.cp_cv = a.massemol = 0;
            a.densitegaz = 0.85f;
            a.temp.clear();
            a.cpression.clear();
            a.valcpression = 0;
          }
          // The window writes the caption chosen, then its chain's end converts and sizes.
          // 50 of every unit: an area an orifice of the series or a special one can hold.
          a.debit = u("50");
          a.unitedebit = unites[unite];
          SaisieFinale s;
          s.fluide = fluide;
          s.debit = DebitSaisi{a.debit, unite};
          const FinSaisie fin = fin_saisie(a, etat_programme, s);
          QString pourquoi;
          for (const CompteRendu* c : {&fin.coefficient.compte_rendu, &fin.calcul})
            for (const MessageRefus& m : c->messages) pourquoi += m.texte_affiche() + u(" ");
          ASSERT_TRUE(fin.ok()) << pourquoi.toStdString();
          QStringList fautes;
          const QVariantList v = Dimensionnement::ecrite(a, &fautes);
          ASSERT_TRUE(fautes.isEmpty()) << fautes.join(u("; ")).toStdString();
          const RefusLigne ecrite = lire_valeurs_offre(v, place);
          EXPECT_FALSE(ecrite) << ecrite.message.toStdString();
          ++lignes;
          for (const double facteur : {1.37, 10.0}) {
            QVariantList x = v;
            x[i_valdebit] = v[i_valdebit].toDouble() * facteur;
            const RefusLigne r = lire_valeurs_offre(x, place);
            EXPECT_EQ(r.colonne, u("Valdebit")) << facteur << ": " << r.message.toStdString();
            EXPECT_TRUE(r.message.contains(u("Debit")) || r.message.contains(u("« Debit »")))
                << r.message.toStdString();
          }
          QVariantList x = v;
          x[i_marque] = 1 - v[i_marque].toInt();
          const RefusLigne r = lire_valeurs_offre(x, place);
          EXPECT_TRUE(r.colonne == u("Indicateur unitdebit") || r.colonne == u("Valdebit"))
              << r.message.toStdString();
          // Superheated water's name, typed on a row of any fluid, turns no check off: the
          // rows its frame sizes read as the liquid they are (LEauSurchauffeeSeLitCommeUnLiquide).
          for (const QString& nom : kMotsEau) {
            x = v;
            x[indice_champ_offre(u("Nomgaz"))] = nom;
            x[i_valdebit] = v[i_valdebit].toDouble() * 1.37;
            const RefusLigne e = lire_valeurs_offre(x, place);
            EXPECT_EQ(e.colonne, u("Valdebit")) << e.message.toStdString();
          }
        }
      }
    }
  }
  definir_langue(langue);
  EXPECT_EQ(lignes, 2 * 4 * (5 + 4 + 6));
}

// Superheated water sized through its frame, its flow typed there in each of the frame's units,
// under each code, picked in either interface language: the row holds the total flow in Kg/H
// in both its flow cells and reads as the liquid it was sized as, with its flows checked; the
// same row with its sized flow 1.37 times the typed one is refused naming it.
TEST(LigneEcrite, LEauSurchauffeeSeLitCommeUnLiquide) {
  const Dimensionnement dimensionnement;
  ASSERT_TRUE(dimensionnement.pret);
  const PlaceLigne place{u("orifex_offre.mdb"), kOffre};
  const QString langue = langue_programme().langue;
  int lignes = 0;
  for (const char* l : {"F", "A"}) {
    definir_langue(u(l));
    for (const char* code : {"1", "2", "3", "4"}) {
      for (int unite = 0; unite < unites_debit_eau_surchauffee().size(); ++unite) {
        SCOPED_TRACE(std::string(l) + ", code " + code + ", " +
                     unites_debit_eau_surchauffee()[unite].toStdString());
        ArticleCourant& a = Dimensionnement::item_du_code(code);
        a.fluide = a.naturefluide = u("Liquide");
        a.cp_cv = a.massemol = 0;
        a.temp = u("180");
        a.valtemp = 180;
        a.valtempk = 453.15f;
        a.cpression.clear();
        a.valcpression = 0;
        // The usual liquid picked in the interface's language; the frame shows the flow list
        // on Kg/H, splits the flow typed in its own unit, and its OK takes the water part.
        a.nomgaz = kMotsEau[u(l) == u("A") ? 1 : 0];
        a.eau_surchauffee = u("Oui");
        a.unitedebit = u("Kg/H");
        ASSERT_EQ(vaporisation_eau(a, etat_programme).issue, Vaporisation::Calculee);
        repartition_debit_eau(a, unite == 1 ? 2.0 : 2000.0, unite);
        prendre_part_eau(a, [](const QString& t) { return t; });
        SaisieFinale s;
        s.fluide = FluideSaisie::Liquide;
        s.debit = DebitSaisi{a.debit, 1};
        s.eau_surchauffee = true;
        const FinSaisie fin = fin_saisie(a, etat_programme, s);
        ASSERT_TRUE(fin.ok());
        EXPECT_GT(a.section_vapeur_flash.toDouble(), 0.0);
        QStringList fautes;
        const QVariantList v = Dimensionnement::ecrite(a, &fautes);
        ASSERT_TRUE(fautes.isEmpty()) << fautes.join(u("; ")).toStdString();
        const RefusLigne lue = lire_valeurs_offre(v, place);
        EXPECT_FALSE(lue) << lue.message.toStdString();
        EXPECT_EQ(v[indice_champ_offre(u("Unitedebit"))].toString(), u("Kg/H"));
        EXPECT_NEAR(nombre_entier(v[indice_champ_offre(u("Debit"))].toString()).value_or(0),
                    v[champ::valdebit].toDouble(), 0.001);
        QVariantList x = v;
        x[champ::valdebit] = v[champ::valdebit].toDouble() * 1.37;
        EXPECT_EQ(lire_valeurs_offre(x, place).colonne, u("Valdebit"));
        ++lignes;
      }
    }
  }
  definir_langue(langue);
  EXPECT_EQ(lignes, 2 * 4 * 3);
}

// The bounds of the declaration, each cell read alone: a set pressure above 0, a gauge pressure
// of at most 1000 bar g and above vacuum, a temperature from absolute zero, a request date of
// ten characters that is a day, and no control character in a text or a date.
TEST(LigneEcrite, LesBornesDeLaDeclaration) {
  struct Cas {
    const char* colonne;
    QVariant valeur;
    bool lue;
  };
  const Cas cas[] = {
      {"Valtarage", 0.0, false},
      {"Valtarage", 0.01, true},
      {"Valtarage", 1000.0, true},
      {"Valtarage", 1000.01, false},
      {"valcpression", 1000.0, true},
      {"valcpression", 1000.5, false},
      {"valcpression", -1.0, true},
      {"valcpression", -1.01325, false},
      {"Valpservice", 1001.0, false},
      {"Pression service", 1000.01, false},
      {"valtemp", -273.15, true},
      {"valtemp", -273.16, false},
      {"Valtempmeca", -273.2, false},
      {"valtemp", 2000.0, true},
      {"valtemp", 2000.5, false},
      {"Date de demande", u("31/12/1998"), true},
      {"Date de demande", u("1/12/1998"), false},
      {"Date de demande", u("31/12/98"), false},
      {"Date de demande", u("31/12/1998 "), false},
      {"Date de demande", u("30/02/1998"), false},
      {"remarques", u("Essai"), true},
      {"remarques", QString(u("Essai") + QChar(0x01)), false},
      {"Nom du client", QString(u("ACME") + QChar(0x7F)), false},
      {"Date", u("2024-05-17 10:00"), true},
      {"Date", QString(u("2024-05-17 ") + QChar(0x07)), false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.colonne) + " = " + c.valeur.toString().toStdString());
    QSqlRecord ligne;
    QSqlField f(u(c.colonne), c.valeur.metaType());
    f.setValue(c.valeur);
    ligne.append(f);
    const RefusLigne r = lire_ligne_offre(ligne, PlaceLigne{u("orifex_offre.mdb"), kOffre});
    EXPECT_EQ(!r, c.lue) << r.message.toStdString();
    if (r) {
      EXPECT_EQ(r.colonne, u(c.colonne));
    }
  }
}

// A number read by its column's declaration, the reason alone (the caller names the place).
TEST(LigneEcrite, NombreLuParSaDeclaration) {
  EXPECT_EQ(lire_nombre_ligne(u("Révision"), QStringLiteral("1e3")).refus,
            u("« 1e3 » n'est pas un nombre entier écrit en chiffres"));
  EXPECT_EQ(lire_nombre_ligne(u("Quantité"), QStringLiteral("2x")).refus,
            u("« 2x » n'est pas un nombre"));
  EXPECT_TRUE(lire_nombre_ligne(u("Quantité"), 2).ok());
  EXPECT_FALSE(lire_nombre_ligne(u("Inventée"), 2).ok());
  EXPECT_FALSE(lire_nombre_ligne(u("remarques"), 2).ok());
}

}  // namespace
