// Sending a quotation: the copy into OF9999 of the transfer database, the .orx archive, the
// message, the hand-over to the mail program (a fake xdg-email on the PATH records it) or the
// .eml file, and the e-mail window driven as a user would.
#include <gtest/gtest.h>
#include <zip.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QGroupBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QPushButton>
#include <QLabel>
#include <QSignalSpy>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtSql>
#include <QtTest/QTest>
#include <atomic>
#include <optional>

#include "common/base.h"
#include "common/chemins.h"
#include "common/cp1252.h"
#include "common/fichier_client.h"
#include "common/instance_unique.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/services.h"
#include "quotation/clients.h"
#include "quotation/courriel.h"
#include "quotation/ligne_offre.h"
#include "quotation/offres.h"
#include "quotation/transfert.h"
#include "quotation/ui/feuille_transfert.h"
#include "quotation/ui/installation.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "tests/quotation_exemple.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

const QDate kJour(2024, 5, 17);
const QDateTime kMaintenant(QDate(2026, 12, 12), QTime(18, 30, 5));

// Saves the record as the next item of quotation 12 of workstation A.
void sauver_item(const QString& item) {
  article_courant.item = item;
  creatable(article_courant, etat_programme, kJour);
  const ResultatEnregistrement r = enregtable(article_courant, etat_programme, kJour);
  ASSERT_EQ(r.issue, IssueEnregistrement::Enregistre) << r.texte.toStdString();
  etat_programme.ajout_item = 1;
}

QList<QSqlRecord> lignes(const QString& chemin, const QString& table) {
  db::Connexion c = db::Connexion::ouvrir(chemin);
  const auto l = c.lignes(table);
  return l ? *l : QList<QSqlRecord>();
}

// The entries of a zip archive, with their contents.
QList<QPair<QString, QByteArray>> entrees_archive(const QString& chemin) {
  QList<QPair<QString, QByteArray>> r;
  int erreur = 0;
  zip_t* z = zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &erreur);
  if (!z) return r;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    QByteArray donnees(static_cast<qsizetype>(st.size), '\0');
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    if (f) {
      zip_fread(f, donnees.data(), st.size);
      zip_fclose(f);
    }
    r.append({QString::fromUtf8(st.name), donnees});
  }
  zip_close(z);
  return r;
}

// A fake xdg-email that writes its arguments, one per line with line breaks as "\n", waits
// while the file "bloque" stands beside it (a mail program showing its message), and exits
// with the code of the file "code" beside it (0 without one).
class MessagerieFactice {
 public:
  MessagerieFactice() {
    chemin_ = dossier_.filePath(QStringLiteral("xdg-email"));
    QFile f(chemin_);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n"
            "d=$(dirname \"$0\")\n"
            "for a in \"$@\"; do printf '%s' \"$a\" | awk 'BEGIN{ORS=\"\\\\n\"} {print}' >> \"$d/appels\";"
            " printf '\\n' >> \"$d/appels\"; done\n"
            "echo '--fin--' >> \"$d/appels\"\n"
            "while [ -f \"$d/bloque\" ]; do sleep 0.05; done\n"
            "[ -f \"$d/code\" ] && exit $(cat \"$d/code\")\n"
            "exit 0\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ancien_path_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dossier_.path()) + ':' + ancien_path_);
  }
  ~MessagerieFactice() { qputenv("PATH", ancien_path_); }
  void sortir_avec(int code) {
    QFile f(dossier_.filePath(QStringLiteral("code")));
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray::number(code));
  }
  // Each call: its arguments.
  QList<QStringList> appels() const {
    QFile f(dossier_.filePath(QStringLiteral("appels")));
    QList<QStringList> r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    QStringList courant;
    for (const QByteArray& l : f.readAll().split('\n')) {
      if (l == "--fin--") {
        r.append(courant);
        courant.clear();
      } else if (!l.isEmpty() || !courant.isEmpty()) {
        QString a = QString::fromUtf8(l);
        if (a.endsWith(QLatin1String("\\n"))) a.chop(2);
        courant.append(a.replace(QLatin1String("\\n"), QLatin1String("\n")));
      }
    }
    return r;
  }
  void retirer() { QFile::remove(chemin_); }
  // The program holds on (true) until released (false).
  void bloquer(bool oui) {
    QFile f(dossier_.filePath(QStringLiteral("bloque")));
    if (oui) {
      f.open(QIODevice::WriteOnly);
    } else {
      f.remove();
    }
  }

 private:
  QTemporaryDir dossier_;
  QString chemin_;
  QByteArray ancien_path_;
};

class Transfert : public ::testing::Test {
 protected:
  void SetUp() override {
    test::article_air();
    test::creer_base_offres();
    article_courant.societe = QStringLiteral("SOUPAPES SA");
    article_courant.nom = QStringLiteral("Service commercial");
    article_courant.adresse = QString();  // becomes "."
    article_courant.telephone = QStringLiteral("01 02 03 04 05");
    article_courant.email = QStringLiteral("ventes@soupapes.example");
  }
  // Two items that differ in every field the working record would have lent them.
  void deux_items() {
    article_courant.valtemp = 20.0f;
    article_courant.viscosite = 1.5f;
    article_courant.section_calculee_sq = 0.949f;
    article_courant.valtempmeca = 50.0f;
    sauver_item(QStringLiteral("1"));
    // The temperatures as typed with their values in °C: a row holds the two alike.
    article_courant.temp = QStringLiteral("35");
    article_courant.valtemp = 35.0f;
    article_courant.viscosite = 2.25f;
    article_courant.section_calculee_sq = 1.111f;
    article_courant.tempmeca = QStringLiteral("60");
    article_courant.valtempmeca = 60.0f;
    article_courant.numero_demande = QStringLiteral("DA-2024-119");
    article_courant.affaire = QStringLiteral("UNITE 14");
    article_courant.remarques = QString();
    sauver_item(QStringLiteral("2"));
  }
  test::Environnement env;
};

TEST_F(Transfert, ChampsDeLaTable) {
  const QList<ChampOffre>& c = champs_transfert();
  ASSERT_EQ(c.size(), NOMBRE_CHAMPS_TRANSFERT);
  QStringList noms;
  for (const ChampOffre& x : c) noms << QString::fromUtf8(x.nom);
  EXPECT_EQ(noms.indexOf(QStringLiteral("Valdebitmaxi")), noms.indexOf(QStringLiteral("Valdebit")) + 1);
  EXPECT_EQ(noms.mid(noms.indexOf(QStringLiteral("bruit30")) + 1, 5),
            (QStringList{"firme", "nomsoc", "adresse", "teleph", "Email"}));
  for (const char* absent : {"s9", "volumemassique", "viso", "ciso"})
    EXPECT_FALSE(noms.contains(QLatin1String(absent))) << absent;
  EXPECT_EQ(noms.first(), QStringLiteral("Nom du client"));
  EXPECT_EQ(noms.last(), QStringLiteral("guidematiere"));
  EXPECT_EQ(noms[53], QStringLiteral("Fichier ressource"));  // field 54
}

// Every field of every row comes from that row; the record in memory is left as it was.
TEST_F(Transfert, AllerRetourDeLOffre) {
  deux_items();
  article_courant.adresse = QString();  // the save left " " for it
  // Another item is being sized when the quotation is sent.
  article_courant.valtemp = 99.0f;
  article_courant.viscosite = 9.0f;
  article_courant.nom_du_client = QStringLiteral("AUTRE CLIENT");
  article_courant.offre_courante = QStringLiteral("OF13_A");
  article_courant.item = QStringLiteral("7");
  const ArticleCourant avant = article_courant;
  definir_langue(QStringLiteral("A"));

  const ResultatCopie r =
      copier_offre_transfert(QStringLiteral("OF12_A"), expediteur_article(article_courant),
                             langue_programme().ecran, kMaintenant);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.lignes, 2);
  EXPECT_EQ(r.numero_demande, QStringLiteral("DA-2024-119"));
  EXPECT_EQ(r.affaire, QStringLiteral("UNITE 14"));

  EXPECT_EQ(article_courant.valtemp, avant.valtemp);
  EXPECT_EQ(article_courant.viscosite, avant.viscosite);
  EXPECT_EQ(article_courant.nom_du_client, avant.nom_du_client);
  EXPECT_EQ(article_courant.offre_courante, avant.offre_courante);
  EXPECT_EQ(article_courant.item, avant.item);
  EXPECT_EQ(article_courant.email, avant.email);

  const QList<QSqlRecord> source = lignes(test::chemin_offres(), QStringLiteral("OF12_A"));
  const QList<QSqlRecord> copie = lignes(chemin_base_transfert(), QStringLiteral("OF9999"));
  ASSERT_EQ(source.size(), 2);
  ASSERT_EQ(copie.size(), 2);
  for (int i = 0; i < 2; ++i) {
    const QSqlRecord& s = source[i];
    const QSqlRecord& c = copie[i];
    ASSERT_EQ(c.count(), NOMBRE_CHAMPS_TRANSFERT);
    for (int f = 0; f < c.count(); ++f) {
      const QString nom = c.fieldName(f);
      const QVariant v = c.value(f);
      if (nom == QLatin1String("Date")) {
        EXPECT_EQ(v.toString(), kMaintenant.toString(Qt::ISODate));
      } else if (nom == QLatin1String("Fichier ressource")) {
        EXPECT_EQ(v.toInt(), kAnglais);
      } else if (nom == QLatin1String("Valdebitmaxi")) {
        EXPECT_DOUBLE_EQ(v.toDouble(), 6780.5);  // the text "6780.5" of debitmaxi
      } else if (nom == QLatin1String("valdiscrupt")) {
        EXPECT_EQ(v, s.value(QStringLiteral("discrupt")));
      } else if (nom == QLatin1String("valdensegaz") || nom == QLatin1String("code_construction")) {
        EXPECT_TRUE(v.isNull()) << nom.toStdString();
      } else if (nom == QLatin1String("firme")) {
        EXPECT_EQ(v.toString(), QStringLiteral("SOUPAPES SA"));
      } else if (nom == QLatin1String("nomsoc")) {
        EXPECT_EQ(v.toString(), QStringLiteral("Service commercial"));
      } else if (nom == QLatin1String("adresse")) {
        EXPECT_EQ(v.toString(), QStringLiteral("."));
      } else if (nom == QLatin1String("teleph")) {
        EXPECT_EQ(v.toString(), QStringLiteral("01 02 03 04 05"));
      } else if (nom == QLatin1String("Email")) {
        EXPECT_EQ(v.toString(), QStringLiteral("ventes@soupapes.example"));
      } else {
        EXPECT_EQ(v, s.value(nom)) << "row " << i << ", " << nom.toStdString();
      }
    }
  }
  // The fields the working record used to lend carry each row's own values.
  EXPECT_DOUBLE_EQ(copie[0].value(QStringLiteral("valtemp")).toDouble(), 20.0);
  EXPECT_DOUBLE_EQ(copie[1].value(QStringLiteral("valtemp")).toDouble(), 35.0);
  EXPECT_DOUBLE_EQ(copie[1].value(QStringLiteral("Viscosité")).toDouble(), 2.25);
  EXPECT_DOUBLE_EQ(copie[1].value(QStringLiteral("Valtempmeca")).toDouble(), 60.0);
  EXPECT_EQ(copie[1].value(QStringLiteral("remarques")).toString(), QStringLiteral("."));
  EXPECT_EQ(copie[0].value(QStringLiteral("date enregist")).toLongLong(), 20240517);

  // Packed: one entry, the transfer database itself.
  etat_programme.compteur_passage = 3;
  const ResultatArchive a = preparer_archive(QStringLiteral("OF12_A"));
  ASSERT_TRUE(a.ok) << a.message.toStdString();
  EXPECT_EQ(a.chemin, RenvoiChemin(QStringLiteral("OF12_A.orx")));
  EXPECT_EQ(etat_programme.compteur_passage, 0);
  EXPECT_FALSE(QFile::exists(a.chemin + QStringLiteral(".part")));
  const auto entrees = entrees_archive(a.chemin);
  ASSERT_EQ(entrees.size(), 1);
  EXPECT_EQ(entrees[0].first, QStringLiteral("orifex_transfert.mdb"));
  QFile base(chemin_base_transfert());
  ASSERT_TRUE(base.open(QIODevice::ReadOnly));
  EXPECT_EQ(entrees[0].second, base.readAll());
  // Unpacked, it is the same database.
  QTemporaryDir ailleurs;
  const QString depaquete = ailleurs.filePath(QStringLiteral("orifex_transfert.mdb"));
  QFile sortie(depaquete);
  ASSERT_TRUE(sortie.open(QIODevice::WriteOnly));
  sortie.write(entrees[0].second);
  sortie.close();
  const QList<QSqlRecord> relue = lignes(depaquete, QStringLiteral("OF9999"));
  ASSERT_EQ(relue.size(), 2);
  for (int f = 0; f < NOMBRE_CHAMPS_TRANSFERT; ++f) EXPECT_EQ(relue[1].value(f), copie[1].value(f));
}

TEST_F(Transfert, UneAutreOffreRemplaceLaPrecedente) {
  sauver_item(QStringLiteral("1"));
  sauver_item(QStringLiteral("2"));
  ASSERT_TRUE(copier_offre_transfert(QStringLiteral("OF12_A"), {}, kFrancais, kMaintenant).ok);
  // Quotation 13 without rows yet: an empty OF9999.
  {
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(c.executer(sql_creation_table_offre(QStringLiteral("OF13_A"))));
  }
  db::fermer_connexion_programme();
  const ResultatCopie r = copier_offre_transfert(QStringLiteral("OF13_A"), {}, kFrancais, kMaintenant);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.lignes, 0);
  EXPECT_TRUE(lignes(chemin_base_transfert(), QStringLiteral("OF9999")).isEmpty());
  db::Connexion t = db::Connexion::ouvrir(chemin_base_transfert());
  EXPECT_EQ(t.tables(), QStringList{QStringLiteral("OF9999")});
}

// A row that does not fit stops the copy with a message naming the item and the field; no
// archive can be made from it.
TEST_F(Transfert, LigneQuiNeTientPasArreteLaCopie) {
  sauver_item(QStringLiteral("1"));
  Expediteur e = expediteur_article(article_courant);
  e.email = QString(41, QLatin1Char('x'));
  const ResultatCopie r = copier_offre_transfert(QStringLiteral("OF12_A"), e, kFrancais, kMaintenant);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("Email"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("Item 1"))) << r.message.toStdString();
  EXPECT_FALSE(preparer_archive(QStringLiteral("OF12_A")).ok);
  EXPECT_FALSE(QFile::exists(RenvoiChemin(QStringLiteral("OF12_A.orx"))));
}

// A quotation table whose first cell pointer was moved reads without error, its first item
// lost and another twice: the copy for sending was made of those rows and said done. It is
// refused now, the damage of the quotation database named, and nothing is copied.
TEST_F(Transfert, UneOffreEndommageeNEstPasCopiee) {
  for (int i = 1; i <= 8; ++i) sauver_item(QString::number(i));
  db::fermer_connexion_programme();
  ASSERT_TRUE(test::deplacer_pointeur_cellule(test::chemin_offres(), QStringLiteral("OF12_A"), 0));
  const ResultatCopie r = copier_offre_transfert(
      QStringLiteral("OF12_A"), expediteur_article(article_courant), kFrancais, kMaintenant);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QStringLiteral("OF12_A"))) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(QStringLiteral("orifex_offre.mdb est endommagé")))
      << r.message.toStdString();
  EXPECT_FALSE(QFile::exists(chemin_base_transfert()));
}

// No file name is ever made from anything but a quotation table name.
TEST_F(Transfert, NomsRefuses) {
  for (const char* nom : {"", "OF", "OF12", "OF12_", "../OF12_A", "OF12_A/../../x", "OF12_A; DROP",
                          "of12_a.orx", "XX12_A", "OF9999"}) {
    const QString n = QString::fromLatin1(nom);
    EXPECT_TRUE(chemin_archive_transfert(n).isEmpty()) << nom;
    EXPECT_FALSE(copier_offre_transfert(n, {}, kFrancais, kMaintenant).ok) << nom;
    EXPECT_FALSE(preparer_archive(n).ok) << nom;
  }
  EXPECT_EQ(QDir(dossier_programme()).entryList({QStringLiteral("*.orx*")}), QStringList());
  // A quotation that is not in the database is said so.
  const ResultatCopie r = copier_offre_transfert(QStringLiteral("OF77_B"), {}, kFrancais, kMaintenant);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.isEmpty());
}

// A row with a zero flow and empty texts, as an older program may have stored it.
TEST(LigneTransfert, Substitutions) {
  QSqlRecord r;
  for (const ChampOffre& c : champs_offre()) r.append(QSqlField(QString::fromUtf8(c.nom)));
  r.setValue(QStringLiteral("Item"), QStringLiteral("3"));
  r.setValue(QStringLiteral("Valdebit"), 0.0);
  r.setValue(QStringLiteral("discrupt"), 0.9);
  r.setValue(QStringLiteral("valdiscrupt"), 1.0);
  r.setValue(QStringLiteral("debitmaxi"), QStringLiteral("1234.5"));
  QStringList fautes;
  const QVariantList v = valeurs_ligne_transfert(r, {}, kFrancais, kMaintenant, &fautes);
  EXPECT_TRUE(fautes.isEmpty());
  auto valeur = [&v](const char* nom) {
    for (int i = 0; i < champs_transfert().size(); ++i)
      if (QLatin1String(champs_transfert()[i].nom) == QLatin1String(nom)) return v[i];
    return QVariant();
  };
  EXPECT_DOUBLE_EQ(valeur("Valdebit").toDouble(), 0.0001);  // never zero; a Currency's least
  EXPECT_EQ(valeur("Debit").toString(), QStringLiteral("."));
  EXPECT_EQ(valeur("remarques").toString(), QStringLiteral("."));
  for (const char* nom : {"nomsoc", "adresse", "teleph", "Email"})
    EXPECT_EQ(valeur(nom).toString(), QStringLiteral(".")) << nom;
  EXPECT_TRUE(valeur("firme").isNull());
  EXPECT_DOUBLE_EQ(valeur("valdiscrupt").toDouble(), 0.9);
  EXPECT_DOUBLE_EQ(valeur("Valdebitmaxi").toDouble(), 1234.5);
  EXPECT_EQ(valeur("Fichier ressource").toInt(), kFrancais);
}

// The numbers the copy reads are read whole within their range: a damaged one is named with
// its item and the copy refused, never sent as the number it starts with.
TEST(LigneTransfert, NombresLusEntiers) {
  const struct {
    const char* colonne;
    QVariant valeur;
    std::optional<double> envoye;  // nullopt: refused
  } cas[] = {
      {"debitmaxi", QStringLiteral(" 1 000 "), 1000.0},
      {"debitmaxi", QStringLiteral("12abc"), std::nullopt},
      {"debitmaxi", QStringLiteral("1e999"), std::nullopt},
      {"debitmaxi", QStringLiteral("-5"), std::nullopt},
      {"debitmaxi", QVariant(QMetaType(QMetaType::QString)), std::nullopt},
      {"Valdebit", QStringLiteral("250"), 250.0},
      {"Valdebit", QStringLiteral("0"), 0.0001},
      {"Valdebit", QStringLiteral("0x"), std::nullopt},
      {"Valdebit", QStringLiteral("12 5"), std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.colonne) + " " + c.valeur.toString().toStdString());
    QSqlRecord r;
    for (const ChampOffre& ch : champs_offre()) r.append(QSqlField(QString::fromUtf8(ch.nom)));
    r.setValue(QStringLiteral("Item"), QStringLiteral("3"));
    r.setValue(QStringLiteral("Valdebit"), 100.0);
    r.setValue(QStringLiteral("debitmaxi"), 200.0);
    r.setValue(QString::fromUtf8(c.colonne), c.valeur);
    QStringList fautes;
    const QVariantList v = valeurs_ligne_transfert(r, {}, kFrancais, kMaintenant, &fautes);
    if (!c.envoye) {
      ASSERT_EQ(fautes.size(), 1);
      EXPECT_TRUE(fautes[0].startsWith(QStringLiteral("Item 3, « %1 »").arg(QString::fromUtf8(c.colonne))))
          << fautes[0].toStdString();
      continue;
    }
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join('|').toStdString();
    const char* champ = QByteArray(c.colonne) == "debitmaxi" ? "Valdebitmaxi" : "Valdebit";
    for (int i = 0; i < champs_transfert().size(); ++i) {
      if (QLatin1String(champs_transfert()[i].nom) == QLatin1String(champ)) {
        EXPECT_DOUBLE_EQ(v[i].toDouble(), *c.envoye);
      }
    }
  }
}

TEST(TexteMessage, Compose) {
  EXPECT_EQ(texte_message_transfert(QStringLiteral("OF12_A"), QStringLiteral("DA-1"),
                                    QStringLiteral("UNITE 12")),
            QStringLiteral("Offre N°:OF12_A\nN° demande:DA-1\nAffaire :UNITE 12\n\n"
                           "Veuillez trouver ci-joint le fichier de l'offre ci-dessus référencée.\n"
                           "Pour imprimer les fiches techniques, il vous faudra l'utilitaire "
                           "<Orifextransfert.exe> que vous pouvez trouver sur internet à "
                           "l'adresse : ") +
                adresse_utilitaire_transfert() + QStringLiteral("\nSalutations."));
  // In the English interface the message is English, with the same references.
  const QString anglais = texte_message_transfert(QStringLiteral("OF12_A"), QStringLiteral("DA-1"),
                                                  QStringLiteral("UNITE 12"), true);
  EXPECT_TRUE(anglais.startsWith(QStringLiteral("Quotation No.:OF12_A\nRequest No.:DA-1\n"
                                                "Project:UNITE 12\n\nPlease find attached")))
      << anglais.toStdString();
  EXPECT_TRUE(anglais.contains(adresse_utilitaire_transfert()));
  for (const char* francais : {"Offre", "Veuillez", "demande", "Salutations"}) {
    EXPECT_FALSE(anglais.contains(QLatin1String(francais))) << francais;
  }
}

TEST(Courriel, AdressesAdmises) {
  struct Cas {
    const char* adresse;
    bool admise;
  } cas[] = {{"client@usine.fr", true},          {"j.dupont+offre@sous.domaine.example", true},
             {"", false},                        {"client", false},
             {"client@usine", false},            {"-client@usine.fr", false},
             {"--help@usine.fr", false},         {"client@usine.fr,autre@x.fr", false},
             {"client@usine.fr\nBcc: x@y.fr", false}, {"mailto:client@usine.fr", false},
             {"a b@usine.fr", false},            {"<client@usine.fr>", false},
             {"a@b.fr\n", false},                {"a@b.fr\r\n", false},
             {"\na@b.fr", false}};
  for (const Cas& c : cas)
    EXPECT_EQ(adresse_courriel_valide(QString::fromUtf8(c.adresse)), c.admise) << c.adresse;
}

// The mail program's answer, waited for from the event loop.
ResultatCourriel remettre(const Courriel& c, int delai_ms = kDelaiMessagerie) {
  QObject contexte;
  std::optional<ResultatCourriel> r;
  remettre_courriel(c, &contexte, [&r](const ResultatCourriel& x) { r = x; }, delai_ms);
  EXPECT_FALSE(r) << "answered from the event loop, never before the call returns";
  EXPECT_TRUE(QTest::qWaitFor([&r] { return r.has_value(); }, delai_ms + 10000));
  return r.value_or(ResultatCourriel{});
}

class Messagerie : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile f(piece_);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray("\x00\x01zip\xff", 6));
    f.close();
  }
  QTemporaryDir dossier_;
  QString piece_ = dossier_.filePath(QStringLiteral("OF12_A.orx"));
  MessagerieFactice messagerie;
};

TEST_F(Messagerie, LeProgrammeRecoitLeMessage) {
  const Courriel c{QStringLiteral("achats@client.example"), QStringLiteral("Sujet : Offre de Soupape"),
                   QStringLiteral("Ligne 1\nLigne 2; $(rm -rf x) `y`"), piece_};
  const ResultatCourriel r = remettre(c);
  ASSERT_EQ(r.issue, IssueCourriel::remis) << r.message.toStdString();
  const auto appels = messagerie.appels();
  ASSERT_EQ(appels.size(), 1);
  EXPECT_EQ(appels[0], (QStringList{"--utf8", "--subject", "Sujet : Offre de Soupape", "--body",
                                    "Ligne 1\nLigne 2; $(rm -rf x) `y`", "--attach", piece_, "--to",
                                    "achats@client.example"}));
}

TEST_F(Messagerie, EchecsDuProgramme) {
  const Courriel c{QStringLiteral("achats@client.example"), QStringLiteral("S"), QStringLiteral("B"), piece_};
  messagerie.sortir_avec(3);
  EXPECT_EQ(remettre(c).issue, IssueCourriel::pas_de_messagerie);
  messagerie.sortir_avec(4);
  const ResultatCourriel r = remettre(c);
  EXPECT_EQ(r.issue, IssueCourriel::refuse);
  EXPECT_TRUE(r.message.contains(QStringLiteral("4")));
  // A bad address or a missing attachment never reaches the program.
  const int avant = static_cast<int>(messagerie.appels().size());
  EXPECT_EQ(remettre({QStringLiteral("-x@y.fr"), {}, {}, piece_}).issue, IssueCourriel::refuse);
  EXPECT_EQ(remettre({QStringLiteral("a@b.fr"), {}, {}, piece_ + QStringLiteral("x")}).issue,
            IssueCourriel::refuse);
  EXPECT_EQ(messagerie.appels().size(), avant);
  // Still showing the message at the time limit: taken, and left running.
  messagerie.bloquer(true);
  const int appels = static_cast<int>(messagerie.appels().size());
  EXPECT_EQ(remettre(c, 300).issue, IssueCourriel::remis);
  messagerie.bloquer(false);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return messagerie.appels().size() == appels + 1; }, 10000));
  messagerie.retirer();
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(dossier_.path()));
  EXPECT_EQ(remettre(c).issue, IssueCourriel::pas_de_messagerie);
  qputenv("PATH", path);
}

TEST_F(Messagerie, FichierEml) {
  const Courriel c{QStringLiteral("achats@client.example"), QStringLiteral("Sujet : Offre de Soupape"),
                   QStringLiteral("Offre N°:OF12_A\nSalutations."), piece_};
  const QString chemin = dossier_.filePath(QStringLiteral("offre.eml"));
  QString erreur;
  ASSERT_TRUE(enregistrer_eml(c, chemin, &erreur)) << erreur.toStdString();
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray m = f.readAll();
  EXPECT_TRUE(m.contains("To: achats@client.example\r\n"));
  EXPECT_TRUE(m.contains("Subject: Sujet : Offre de Soupape\r\n"));
  EXPECT_TRUE(m.contains("filename=\"OF12_A.orx\""));
  // The two parts decode to the text and to the attached file.
  const QList<QByteArray> parties = m.split('\n');
  QList<QByteArray> blocs;
  QByteArray courant;
  bool dans = false;
  for (QByteArray l : parties) {
    l = l.trimmed();
    if (l.startsWith("Content-Transfer-Encoding: base64")) {
      dans = true;
      courant.clear();
    } else if (dans && l.startsWith("--")) {
      blocs.append(QByteArray::fromBase64(courant));
      dans = false;
    } else if (dans) {
      courant += l;
    }
  }
  ASSERT_EQ(blocs.size(), 2);
  EXPECT_EQ(QString::fromUtf8(blocs[0]), QStringLiteral("Offre N°:OF12_A\r\nSalutations."));
  EXPECT_EQ(blocs[1], QByteArray("\x00\x01zip\xff", 6));
  // Nothing is written for a missing attachment, or where the file cannot go.
  EXPECT_FALSE(enregistrer_eml({c.destinataire, c.sujet, c.corps, piece_ + QStringLiteral("x")},
                               dossier_.filePath(QStringLiteral("b.eml")), &erreur));
  EXPECT_FALSE(QFile::exists(dossier_.filePath(QStringLiteral("b.eml"))));
  EXPECT_FALSE(enregistrer_eml(c, dossier_.filePath(QStringLiteral("absent/c.eml")), &erreur));
}

// One record of the customer file: company name at 51, e-mail at 111.
QByteArray fiche(const QString& societe, const QString& email) {
  QByteArray r(TAILLE_FICHE_CLIENT, ' ');
  const QByteArray s = vers_cp1252(societe);
  r.replace(50, s.size(), s);
  const QByteArray e = vers_cp1252(email);
  r.replace(110, e.size(), e);
  return r;
}

class FenetreTransfert : public Transfert {
 protected:
  void SetUp() override {
    Transfert::SetUp();
    deux_items();
    QFile f(chemin_fichier_clients());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fiche(QStringLiteral("Chimie Est"), QStringLiteral("ancien@chimie.example")));
    f.write(fiche(QStringLiteral("Acier Nord"), QStringLiteral("achats@acier.example")));
    f.write(fiche(QStringLiteral("Chimie Est"), QStringLiteral("achats@chimie.example")));
    f.close();
    definir_afficheur_bulle([this](const DemandeBulle& d) {
      bulles.push_back(d);
      return false;
    });
    etat_programme.indicateur_modif = 0;
    Feuille_transfert::choisir_fichier_eml = [this](const QString&) { return eml_; };
    fenetre = Feuille_transfert::afficher();
  }
  void TearDown() override {
    RegistreFenetres::instance().decharger(fenetres::Feuille_transfert);
    definir_afficheur_bulle({});
  }
  // E.mail pressed, and the mail program's answer waited for.
  void envoyer() {
    fenetre->Cmd_ok->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !fenetre->en_attente(); }, 10000));
  }
  void cliquer(QListWidget* liste, const QString& texte) {
    const auto items = liste->findItems(texte, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << texte.toStdString();
    emit liste->itemClicked(items[0]);
  }
  std::vector<DemandeBulle> bulles;
  MessagerieFactice messagerie;
  QTemporaryDir ailleurs_;
  QString eml_;
  Feuille_transfert* fenetre = nullptr;
};

TEST_F(FenetreTransfert, UneOffreEnvoyeeParLaMessagerie) {
  EXPECT_EQ(fenetre->List_offre->count(), 1);
  EXPECT_FALSE(fenetre->List_client->isEnabled());
  EXPECT_FALSE(fenetre->Cmd_ok->isEnabled());
  cliquer(fenetre->List_offre, QStringLiteral("OF12_A"));
  EXPECT_EQ(fenetre->Label_copie->text(), chaine(790));
  EXPECT_TRUE(fenetre->List_client->isEnabled());
  ASSERT_EQ(fenetre->List_client->count(), 2);  // each company once, in alphabetical order
  EXPECT_EQ(fenetre->List_client->item(0)->text(), QStringLiteral("Acier Nord"));
  const QString message = fenetre->saisie_message->toPlainText();
  EXPECT_TRUE(message.startsWith(QStringLiteral("Offre N°:OF12_A\nN° demande:DA-2024-119\nAffaire :UNITE 14\n")))
      << message.toStdString();

  // The last record of that name gives the address; the company's own e-mail stays.
  cliquer(fenetre->List_client, QStringLiteral("Chimie Est"));
  EXPECT_EQ(fenetre->saisie_email->text(), QStringLiteral("achats@chimie.example"));
  EXPECT_TRUE(fenetre->saisie_message->isEnabled());
  EXPECT_EQ(article_courant.email, QStringLiteral("ventes@soupapes.example"));
  fenetre->saisie_email->setText(QStringLiteral("direct@chimie.example"));
  EXPECT_EQ(article_courant.email, QStringLiteral("ventes@soupapes.example"));

  envoyer();
  const auto appels = messagerie.appels();
  ASSERT_EQ(appels.size(), 1);  // one press, one message
  const QString archive = RenvoiChemin(QStringLiteral("OF12_A.orx"));
  EXPECT_EQ(appels[0], (QStringList{"--utf8", "--subject", "Offre de soupape", "--body",
                                    message, "--attach", archive, "--to", "direct@chimie.example"}));
  EXPECT_EQ(entrees_archive(archive).size(), 1);
  EXPECT_EQ(fenetre->Label_copie->text(), chaine(789));
  EXPECT_TRUE(fenetre->Frame_connexion->isVisible());
  // The frame shows whole: the window grew for it.
  QCoreApplication::processEvents();
  EXPECT_GE(fenetre->Frame_connexion->height(), fenetre->Frame_connexion->sizeHint().height());
  // It stands below the status row and above the buttons, covering neither.
  const auto place = [this](QWidget* w) { return QRect(w->mapTo(fenetre, QPoint()), w->size()); };
  const QRect cadre = place(fenetre->Frame_connexion);
  for (QWidget* w : {static_cast<QWidget*>(fenetre->Label_copie), static_cast<QWidget*>(fenetre->Cmd_fichierclient),
                     static_cast<QWidget*>(fenetre->Cmd_quitter), static_cast<QWidget*>(fenetre->saisie_message)}) {
    EXPECT_FALSE(cadre.intersects(place(w))) << w->objectName().toStdString();
    EXPECT_TRUE(fenetre->rect().contains(place(w))) << w->objectName().toStdString();
  }
  EXPECT_TRUE(bulles.empty());
}

// In English the window speaks English throughout, and the subject is the subject alone, in
// the interface language (the mail program gives it its caption).
TEST_F(FenetreTransfert, EnAnglaisLeSujetEtLaConnexion) {
  definir_langue(QStringLiteral("A"));
  RegistreFenetres::instance().decharger(fenetres::Feuille_transfert);
  fenetre = Feuille_transfert::afficher();
  ASSERT_TRUE(fenetre);
  cliquer(fenetre->List_offre, QStringLiteral("OF12_A"));
  cliquer(fenetre->List_client, QStringLiteral("Chimie Est"));
  envoyer();
  const auto appels = messagerie.appels();
  ASSERT_EQ(appels.size(), 1);
  EXPECT_EQ(appels[0].value(2), QStringLiteral("Relief valve quotation"));
  EXPECT_EQ(fenetre->Frame_connexion->title(), QStringLiteral("Connection"));
  EXPECT_EQ(fenetre->Label2->text(), QStringLiteral("Status: connected."));
  definir_langue(QStringLiteral("F"));
}

// By keys: the line the arrows highlight is the one chosen, as a click chooses it; the line a
// list makes current as it takes the focus is no choice.
TEST_F(FenetreTransfert, LesFlechesChoisissentLOffreEtLeClient) {
  {
    db::Connexion c = db::Connexion::ouvrir(test::chemin_offres());
    ASSERT_TRUE(c.executer(QStringLiteral("CREATE TABLE \"OF13_A\" AS SELECT * FROM \"OF12_A\"")));
    // Its rows name their own quotation, as a save writes them.
    ASSERT_TRUE(c.executer(QStringLiteral("UPDATE \"OF13_A\" SET \"Numoffre\" = 'OF13_A'")));
  }
  ASSERT_TRUE(fenetre->liste_offres());
  ASSERT_EQ(fenetre->List_offre->count(), 2);
  fenetre->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
  const auto touche = [](QWidget* w, Qt::Key k) {
    QTest::keyClick(w, k);
    QCoreApplication::processEvents();
  };
  fenetre->List_offre->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_FALSE(fenetre->List_client->isEnabled());
  EXPECT_FALSE(fenetre->saisie_email->isEnabled());
  touche(fenetre->List_offre, Qt::Key_Down);
  touche(fenetre->List_offre, Qt::Key_Up);
  EXPECT_EQ(fenetre->List_offre->currentItem()->text(), QStringLiteral("OF12_A"));
  EXPECT_TRUE(fenetre->List_client->isEnabled());
  EXPECT_TRUE(fenetre->saisie_email->isEnabled());
  EXPECT_TRUE(fenetre->Cmd_ok->isEnabled());
  EXPECT_TRUE(fenetre->saisie_message->toPlainText().startsWith(QStringLiteral("Offre N°:OF12_A")));

  fenetre->List_client->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_FALSE(fenetre->saisie_message->isEnabled());
  touche(fenetre->List_client, Qt::Key_Down);
  EXPECT_EQ(fenetre->List_client->currentItem()->text(), QStringLiteral("Chimie Est"));
  EXPECT_EQ(fenetre->saisie_email->text(), QStringLiteral("achats@chimie.example"));
  EXPECT_TRUE(fenetre->saisie_message->isEnabled());
  EXPECT_TRUE(bulles.empty());
}

// Enter on the quotation line the list makes current as it takes the focus takes it, as Space
// does; a customer added to the file meanwhile (through the address book the window's own
// button opens) is among the recipients once the window is active again, the chosen one kept.
// The recipients' empty list shows its focus.
TEST_F(FenetreTransfert, EntreeChoisitLOffreEtUnClientAjouteEstPropose) {
  fenetre->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
  // Empty and focused, the recipients' list draws its focus.
  fenetre->List_client->setEnabled(true);
  fenetre->List_client->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  const QImage avec = fenetre->List_client->grab().toImage();
  fenetre->List_offre->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_NE(fenetre->List_client->grab().toImage(), avec) << "no focus drawn on the empty list";
  fenetre->List_client->setEnabled(false);

  ASSERT_EQ(QApplication::focusWidget(), fenetre->List_offre);
  EXPECT_FALSE(fenetre->Cmd_ok->isEnabled());
  QTest::keyClick(fenetre->List_offre, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_TRUE(fenetre->Cmd_ok->isEnabled());
  EXPECT_TRUE(fenetre->saisie_message->toPlainText().startsWith(QStringLiteral("Offre N°:OF12_A")));
  ASSERT_EQ(fenetre->List_client->count(), 2);
  cliquer(fenetre->List_client, QStringLiteral("Chimie Est"));
  fenetre->List_client->setCurrentRow(1);

  {
    QFile f(chemin_fichier_clients());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(fiche(QStringLiteral("Bois Ouest"), QStringLiteral("achats@bois.example")));
  }
  // Away to the address book and back.
  QWidget ailleurs;
  ailleurs.show();
  ailleurs.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ailleurs));
  fenetre->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
  QCoreApplication::processEvents();
  ASSERT_EQ(fenetre->List_client->count(), 3);
  EXPECT_EQ(fenetre->List_client->item(1)->text(), QStringLiteral("Bois Ouest"));
  ASSERT_NE(fenetre->List_client->currentItem(), nullptr);
  EXPECT_EQ(fenetre->List_client->currentItem()->text(), QStringLiteral("Chimie Est"));
  EXPECT_EQ(fenetre->saisie_email->text(), QStringLiteral("achats@chimie.example"));
  EXPECT_TRUE(bulles.empty());
}

// Escape closes the window; a message the user typed is not thrown away unasked.
TEST_F(FenetreTransfert, EchapDemandeAvantDePerdreLeMessage) {
  QStringList questions;
  bool reponse = false;
  definir_question([&](const QString&, const QString& texte) {
    questions << texte;
    return reponse;
  });
  fenetre->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
  cliquer(fenetre->List_offre, QStringLiteral("OF12_A"));
  cliquer(fenetre->List_client, QStringLiteral("Acier Nord"));
  fenetre->saisie_message->setFocus();
  QTest::keyClicks(fenetre->saisie_message, QStringLiteral("Bonjour"));
  QTest::keyClick(fenetre->saisie_message, Qt::Key_Escape);
  EXPECT_EQ(questions.size(), 1);
  EXPECT_TRUE(fenetre->isVisible());
  // Another customer keeps the message typed, and the question.
  cliquer(fenetre->List_client, QStringLiteral("Chimie Est"));
  EXPECT_TRUE(fenetre->saisie_message->toPlainText().contains(QStringLiteral("Bonjour")));
  QTest::keyClick(fenetre->saisie_message, Qt::Key_Escape);
  EXPECT_EQ(questions.size(), 2);
  EXPECT_TRUE(fenetre->isVisible());
  reponse = true;
  QTest::keyClick(fenetre->saisie_message, Qt::Key_Escape);
  EXPECT_EQ(questions.size(), 3);
  EXPECT_FALSE(fenetre->isVisible());
  definir_question({});
}

// An address typed over the customer's is not lost unasked either.
TEST_F(FenetreTransfert, EchapDemandeAvantDePerdreLAdresse) {
  QStringList questions;
  definir_question([&](const QString&, const QString& texte) {
    questions << texte;
    return false;
  });
  fenetre->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
  cliquer(fenetre->List_offre, QStringLiteral("OF12_A"));
  cliquer(fenetre->List_client, QStringLiteral("Acier Nord"));
  fenetre->saisie_email->setFocus();
  QTest::keyClicks(fenetre->saisie_email, QStringLiteral(".fr"));
  QTest::keyClick(fenetre->saisie_email, Qt::Key_Escape);
  EXPECT_EQ(questions.size(), 1);
  EXPECT_TRUE(fenetre->isVisible());
  EXPECT_EQ(fenetre->saisie_email->text(), QStringLiteral("achats@acier.example.fr"));
  definir_question({});
}

TEST_F(FenetreTransfert, SansMessagerieLeMessageVaDansUnFichier) {
  cliquer(fenetre->List_offre, QStringLiteral("OF12_A"));
  cliquer(fenetre->List_client, QStringLiteral("Acier Nord"));
  messagerie.sortir_avec(3);
  eml_ = ailleurs_.filePath(QStringLiteral("offre OF12_A.eml"));
  envoyer();
  EXPECT_NE(fenetre->Label_copie->text(), chaine(789));
  EXPECT_TRUE(fenetre->Label_copie->text().contains(QStringLiteral("offre OF12_A.eml")));
  QFile f(eml_);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("To: achats@acier.example"));

  // Refused by the mail program and the user gives up the file: nothing is said to be sent.
  messagerie.sortir_avec(4);
  eml_.clear();
  fenetre->Label_copie->clear();
  envoyer();
  EXPECT_TRUE(fenetre->Label_copie->text().isEmpty());
  EXPECT_TRUE(fenetre->Cmd_ok->isEnabled());
}

TEST_F(FenetreTransfert, LaFenetreRestePretePendantQueLaMessagerieRepond) {
  cliquer(fenetre->List_offre, QStringLiteral("OF12_A"));
  cliquer(fenetre->List_client, QStringLiteral("Acier Nord"));
  messagerie.bloquer(true);
  fenetre->Cmd_ok->click();
  // The press returns at once: the window shows that it waits and takes no second send.
  EXPECT_TRUE(fenetre->en_attente());
  EXPECT_FALSE(fenetre->Cmd_ok->isEnabled());
  EXPECT_FALSE(fenetre->List_offre->isEnabled());
  const QString attente = fenetre->Label3->text();
  EXPECT_TRUE(attente.contains(texte_local(QStringLiteral("messagerie"), QStringLiteral("mail"))))
      << attente.toStdString();
  EXPECT_TRUE(fenetre->Frame_connexion->isVisible());
  // Meanwhile the event loop runs: timers fire, the message can still be edited.
  bool minuterie = false;
  QTimer::singleShot(50, fenetre, [&minuterie] { minuterie = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return minuterie; }, 5000));
  ASSERT_TRUE(QTest::qWaitFor([this] { return messagerie.appels().size() == 1; }, 10000));
  EXPECT_TRUE(fenetre->en_attente());
  fenetre->saisie_message->appendPlainText(QStringLiteral("PS"));
  fenetre->envoyer();
  EXPECT_NE(fenetre->Label_copie->text(), chaine(789));

  messagerie.bloquer(false);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !fenetre->en_attente(); }, 10000));
  EXPECT_EQ(fenetre->Label_copie->text(), chaine(789));
  EXPECT_NE(fenetre->Label3->text(), attente);
  EXPECT_TRUE(fenetre->Cmd_ok->isEnabled());
  EXPECT_TRUE(fenetre->List_offre->isEnabled());
  EXPECT_EQ(messagerie.appels().size(), 1);
  EXPECT_TRUE(bulles.empty());
}

TEST_F(FenetreTransfert, FermeePendantQueLaMessagerieRepond) {
  cliquer(fenetre->List_offre, QStringLiteral("OF12_A"));
  cliquer(fenetre->List_client, QStringLiteral("Acier Nord"));
  messagerie.bloquer(true);
  messagerie.sortir_avec(4);  // it will refuse: a closed window asks nothing about it
  fenetre->Cmd_ok->click();
  ASSERT_TRUE(QTest::qWaitFor([this] { return messagerie.appels().size() == 1; }, 10000));
  fenetre->Cmd_quitter->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(fenetres::Feuille_transfert));
  fenetre = nullptr;
  messagerie.bloquer(false);
  QTest::qWait(300);
  EXPECT_TRUE(bulles.empty());
}

TEST_F(FenetreTransfert, ChargementRateDechargeLaFenetre) {
  RegistreFenetres::instance().decharger(fenetres::Feuille_transfert);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  db::fermer_connexion_programme(chemin_base_offres());
  ASSERT_TRUE(QFile::remove(chemin_base_offres()));
  EXPECT_EQ(Feuille_transfert::afficher(), nullptr);
  ASSERT_EQ(bulles.size(), 1u);
  // With the reason the store gives.
  EXPECT_TRUE(bulles[0].texte.startsWith(QStringLiteral("Erreur, connection impossible : ")))
      << bulles[0].texte.toStdString();
  EXPECT_FALSE(RegistreFenetres::instance().chargee(fenetres::Feuille_transfert));
  for (QWidget* w : QApplication::topLevelWidgets()) {
    EXPECT_NE(w->objectName(), QString(fenetres::Feuille_transfert));
  }
}

TEST_F(FenetreTransfert, DestinataireVideOuInvalide) {
  cliquer(fenetre->List_offre, QStringLiteral("OF12_A"));
  for (const char* adresse : {"", ".", "pas une adresse"}) {
    bulles.clear();
    fenetre->saisie_email->setText(QString::fromLatin1(adresse));
    fenetre->Cmd_ok->click();
    ASSERT_EQ(bulles.size(), 1u) << adresse;
    if (QByteArray(adresse).size() <= 1) {
      EXPECT_EQ(bulles[0].titre, QStringLiteral(" E.mail"));
      EXPECT_EQ(bulles[0].texte, chaine(785));
      EXPECT_EQ(bulles[0].son, 14);
    }
  }
  EXPECT_TRUE(messagerie.appels().isEmpty());
  EXPECT_FALSE(QFile::exists(RenvoiChemin(QStringLiteral("OF12_A.orx"))));
}

TEST_F(FenetreTransfert, CopieRateeSansSucces) {
  article_courant.email = QString(41, QLatin1Char('x'));  // does not fit the sender's field
  cliquer(fenetre->List_offre, QStringLiteral("OF12_A"));
  ASSERT_EQ(bulles.size(), 1u);
  EXPECT_FALSE(fenetre->Label_copie->isVisible());
  EXPECT_FALSE(fenetre->Cmd_ok->isEnabled());
  EXPECT_FALSE(fenetre->List_client->isEnabled());
}

// The address box writes nothing into the item being sized: a customer picked while an item is
// modified (back from the item window, say) fills the address and opens the message as always.
TEST_F(FenetreTransfert, ClientPrisAussiApresUneModification) {
  cliquer(fenetre->List_offre, QStringLiteral("OF12_A"));
  etat_programme.indicateur_modif = 1;
  cliquer(fenetre->List_client, QStringLiteral("Acier Nord"));
  EXPECT_FALSE(fenetre->saisie_email->text().isEmpty());
  EXPECT_TRUE(fenetre->saisie_message->isEnabled());
}

TEST_F(FenetreTransfert, CarnetDAdressesEtSortie) {
  fenetre->Cmd_fichierclient->click();
  EXPECT_EQ(test::lanceur().demarres, QStringList{RenvoiChemin(QStringLiteral("orifexclient"))});
  {
    // Once the address book runs, the button brings it forward instead of starting another.
    // The address book answers from its own process: here, a thread with its own event loop.
    QThread fil;
    fil.start();
    QObject contexte;
    contexte.moveToThread(&fil);
    std::atomic<int> reveils = 0;
    bool premiere = false;
    QMetaObject::invokeMethod(&contexte, [&] {
      auto* carnet = new InstanceUnique(QStringLiteral("orifexclient"), &contexte);
      premiere = carnet->premiere();
      QObject::connect(carnet, &InstanceUnique::reveil, [&] { ++reveils; });
    }, Qt::BlockingQueuedConnection);
    EXPECT_TRUE(premiere);
    fenetre->Cmd_fichierclient->click();
    fenetre->Cmd_fichierclient->click();
    EXPECT_EQ(reveils, 2);
    EXPECT_EQ(test::lanceur().demarres.size(), 1);
    QMetaObject::invokeMethod(&contexte, [&] { qDeleteAll(contexte.children()); },
                              Qt::BlockingQueuedConnection);
    fil.quit();
    fil.wait();
  }
  fenetre->Cmd_quitter->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(RegistreFenetres::instance().chargee(fenetres::Feuille_transfert));
}

TEST(Registre, FenetreDeclaree) {
  PorteeServices portee;
  installer_fenetres_quotation(services().fenetres);
  EXPECT_TRUE(services().fenetres.disponible(fenetres::Feuille_transfert));
}

}  // namespace
