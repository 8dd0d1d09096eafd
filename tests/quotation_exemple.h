#pragma once
// What the quotation tests share: an air relief valve as the selection and the accessories
// leave it in the record, a quotation header, and an empty quotation database in the test's
// program folder.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <ostream>

#include "common/base.h"
#include "common/chemins.h"
#include "quotation/offres.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "tests/support/etat_test.h"

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orifex::test {

// Air, 10 bar g, 5 000 kg/h, API 520, orifice J, 3" x 4" class 150 / 150, WCB.
inline void article_air() {
  remettre_etat_initial();
  ArticleCourant& a = article_courant;
  a.api_520 = QStringLiteral("1");
  a.choixnorme = QStringLiteral("API 520");
  a.api_526 = QStringLiteral("2002");
  a.choixcalcul = QStringLiteral("debit");
  a.fluide = QStringLiteral("Gaz");
  a.nomgaz = QStringLiteral("Air");
  a.naturefluide = QStringLiteral("Gaz");
  a.tarage = QStringLiteral("10");
  a.unitetarage = QStringLiteral("bar eff.");
  a.valtarage = 10.0f;
  a.valsurpression = 10.0f;
  a.cpression = QStringLiteral("0");
  a.unite_cpression = QStringLiteral("bar eff.");
  a.naturecpression = QStringLiteral("Constante");
  a.soufflet = QStringLiteral("Non");
  a.temp = QStringLiteral("20");
  a.unitetemp = QStringLiteral("°C");
  a.valtemp = 20.0f;
  a.valtempk = 293.15f;
  a.tempmeca = QStringLiteral("50");
  a.unitetempmeca = QStringLiteral("°C");
  a.valtempmeca = 50.0f;
  a.debit = QStringLiteral("5000");
  a.unitedebit = QStringLiteral("kg/h");
  a.valdebit = 5000.0f;
  a.indicateur_unitdebit = 0;  // a gas's mass flow (1 marks its Nm3/h)
  a.cp_cv = 1.4f;
  a.massemol = 28.97f;
  a.facteur_z = 1.0f;
  a.densitegaz = 1.0f;
  a.unite_viscosite = QStringLiteral("Centipoises");
  a.valdiscrupt = 1.0f;
  a.unitepservice = QStringLiteral("bar eff.");
  a.plouvert = 12.013f;
  a.p1 = 12.013f;
  a.kd = 0.975f;
  a.c1 = 356.0f;
  a.kb = 1.0f;
  a.correction_cpression = 1.0f;
  a.section_calculee = 6.1234;
  a.section_calculee_sq = 0.949f;
  a.s9 = 8.303f;
  a.sectionbuse = 8.303f;
  a.debitmaxi = 6780.5f;
  a.valreglageressort = 10.0f;
  a.pression_service = 9.0f;
  a.bruit1 = 112.6f;
  a.bruit30 = 83.4f;
  a.force = 71.2f;
  a.selectnorme = QStringLiteral("ANSI");
  a.norme = QStringLiteral("ANSI 150");
  a.matierecorps = QStringLiteral("A216WCB");
  a.normebrides = QStringLiteral("ASME B16.5");
  a.symbolbuse = QStringLiteral("J");
  a.classepression = QStringLiteral("150");
  a.dnentree = QStringLiteral("3");
  a.dnsortie = QStringLiteral("4");
  a.ratingentree = QStringLiteral("150");
  a.ratingsortie = QStringLiteral("150");
  a.entraxea = QStringLiteral("156");
  a.entraxeb = QStringLiteral("165");
  a.hauteur = QStringLiteral("620");
  a.poidsunit = QStringLiteral("39");
  a.figure = QStringLiteral("3\".J.4\"");
  a.ressort = QStringLiteral("Acier carbone");
  a.levier = QStringLiteral("Capuchon vissé");
  a.stellite = QStringLiteral(" ");
  a.nace = QStringLiteral(" ");
  a.faceentree = QStringLiteral("RF");
  a.facesortie = QStringLiteral("RF");
  a.visessai = QStringLiteral("Non");
  a.remarques = QStringLiteral("Essai");
  a.busematiere = QStringLiteral("316L");
  a.clapetmatiere = QStringLiteral("316L");
  a.souffletmatiere = QStringLiteral("316L");
  a.chapeaumatiere = QStringLiteral("A216WCB");
  a.guidematiere = QStringLiteral("316L");
  a.matierejt = QStringLiteral("Métal/Métal");
  a.etat_chapeau = QStringLiteral("Fermé");
  a.volumemassique = 0.0f;
  a.viso = 0.0f;
  a.ciso = 0.0f;
  a.visco = 0.0f;
  a.kw = 1.0f;
  a.kp = 1.0f;
  a.k6 = 1.0f;
  a.k1 = 1.0f;

  a.nom_du_client = QStringLiteral("RAFFINERIE DU SUD");
  a.numero_demande = QStringLiteral("DA-2024-118");
  a.affaire = QStringLiteral("UNITE 12");
  a.date_de_demande = QStringLiteral("31/12/1998");
  a.item = QStringLiteral("1");
  a.repere = QStringLiteral("PSV 101 A");
  a.revision = 0;
  a.quantite = 2;

  EtatProgramme& e = etat_programme;
  e.numero = 12;
  e.lettre_poste = QStringLiteral("A");
  e.ajout_item = 0;
  e.table_existe = 0;
  e.indicateur_modif = 0;
}

// A quotation row as the store gives it back: the named columns with their values.
inline QSqlRecord ligne_stockee(std::initializer_list<std::pair<const char*, QVariant>> colonnes) {
  QSqlRecord r;
  for (const auto& [nom, valeur] : colonnes) {
    QSqlField f(QString::fromUtf8(nom), valeur.metaType());
    f.setValue(valeur);
    r.append(f);
  }
  return r;
}

// A stored row as the browser leaves it once a price is saved: marked as priced.
inline QSqlRecord avec_prix_fixe(QSqlRecord r) {
  QSqlField f(QStringLiteral("Prixfixe"), QMetaType::fromType<int>());
  f.setValue(1);
  r.append(f);
  return r;
}

inline QString chemin_offres() { return RenvoiChemin(QStringLiteral("orifex_offre.mdb")); }

// The day the tests' saves are made.
inline const QDate kJourEnregistrement(2024, 5, 17);

// Saves the item of the record as the program does (its quotation named first).
inline ResultatEnregistrement sauver() {
  creatable(article_courant, etat_programme, kJourEnregistrement);
  return enregtable(article_courant, etat_programme, kJourEnregistrement);
}

// Saves quotations `numeros` of the record's workstation, two items each.
inline void deux_items(std::initializer_list<int> numeros) {
  for (const int numero : numeros) {
    etat_programme.numero = numero;
    etat_programme.ajout_item = 0;
    for (const char* item : {"1", "2"}) {
      article_courant.item = QLatin1String(item);
      ASSERT_EQ(sauver().issue, IssueEnregistrement::Enregistre) << numero << ' ' << item;
      etat_programme.ajout_item = 1;
    }
  }
}

// The empty quotation database that the installation provides.
inline void creer_base_offres() {
  db::Connexion c = db::Connexion::ouvrir_ou_creer(chemin_offres());
}

// A single value read back from a database of the program folder.
inline QVariant valeur_sql(const QString& base, const QString& sql) {
  db::Connexion c = db::Connexion::ouvrir(RenvoiChemin(base));
  QSqlQuery q;
  if (!c.executer(sql, {}, &q) || !q.next()) return QVariant();
  return q.value(0);
}

inline qlonglong compteur_offres() {
  return valeur_sql(QStringLiteral("orifex.mdb"),
                    QStringLiteral("SELECT \"numero\" FROM \"numoffre\" ORDER BY rowid LIMIT 1"))
      .toLongLong();
}

inline int nombre_lignes(const QString& table) {
  return valeur_sql(QStringLiteral("orifex_offre.mdb"),
                    QStringLiteral("SELECT count(*) FROM %1").arg(db::identifiant(table)))
      .toInt();
}

}  // namespace orifex::test
