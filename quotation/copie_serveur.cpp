#include "quotation/copie_serveur.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include "affaire/affaire_serveur.h"
#include "affaire/compteur_offres.h"
#include "common/base.h"
#include "common/cp1252.h"
#include "common/fichier_client.h"
#include "common/langue.h"
#include "common/plages_colonnes.h"
#include "common/serveur.h"
#include "quotation/declaration_ligne.h"
#include "quotation/ligne_offre.h"
#include "quotation/offres.h"
#include "quotation/offres_serveur.h"

namespace orifex {

namespace {

QString identifiant(const QString& nom) { return db::identifiant(nom); }

// A quotation table of the folder, checked and written: false with `refus`.
bool copier_offre(serveur::Connexion& c, db::Connexion& source, const QString& table,
                  ResultatCopie& r, QString* refus) {
  const QString fichier = QStringLiteral("orifex_offre.mdb");
  if (!structure_offre_conforme(source.champs(table))) {
    *refus = texte_local(QStringLiteral("la table %1 de %2 n'a pas les champs d'une table d'offre"),
                         QStringLiteral("table %1 of %2 does not have the fields of a quotation table"))
                 .arg(table, fichier);
    return false;
  }
  if (!source.verifier_table(table)) {
    *refus = db::raison_echec(source);
    return false;
  }
  const auto lignes = source.lignes(table);
  if (!lignes) {
    *refus = db::raison_echec(source);
    return false;
  }
  // Every row through the stored row's declaration, as every reader reads it: a refused cell,
  // or an item twice, stops the copy naming its place.
  if (const RefusLigne l = lire_lignes_offre(*lignes, {fichier, table})) {
    *refus = l.message;
    return false;
  }
  QSqlQuery q;
  if (!c.executer(QStringLiteral("INSERT INTO %1 (nom, numero, lettre) VALUES (?, ?, ?) ON "
                                 "CONFLICT (nom) DO NOTHING RETURNING nom")
                      .arg(c.table(QStringLiteral("offre"))),
                  {table, QVariant::fromValue<qlonglong>(numero_de_table(table)), table.right(1)}, &q)) {
    *refus = c.erreur();
    return false;
  }
  if (!q.next()) {
    *refus = texte_local(QStringLiteral("le serveur tient déjà une offre %1 : elle n'est pas "
                                        "écrasée"),
                         QStringLiteral("the server already holds a quotation %1: it is not "
                                        "overwritten"))
                 .arg(table);
    return false;
  }
  const QString insertion = insertion_item_serveur(c, true);
  for (const QSqlRecord& l : *lignes) {
    QVariantList v;
    v << table;
    for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
      QVariant x = l.value(nom_champ_offre(i));
      // A number field left blank, which the readers take for empty, is empty on the server
      // too: a number column takes no text.
      const TypeChamp t = champs_offre()[i].type;
      if ((t == TypeChamp::Entier || t == TypeChamp::Monnaie) && x.typeId() == QMetaType::QString &&
          x.toString().trimmed().isEmpty()) {
        x = QVariant();
      }
      v << x;
    }
    const int prix = l.indexOf(nom_champ_prix_fixe());
    v << (prix >= 0 ? l.value(prix) : QVariant());
    if (!c.executer(insertion, v)) {
      *refus = c.erreur();
      return false;
    }
    ++r.items;
  }
  ++r.offres;
  return true;
}

}  // namespace

QString ResultatCopie::resume() const {
  QString r = QStringLiteral("offres %1, items %2, compteur %3, lettres %4, fiche société %5, clients %6")
                  .arg(offres)
                  .arg(items)
                  .arg(compteur < 0 ? QStringLiteral("-") : QString::number(compteur))
                  .arg(lettres)
                  .arg(societe)
                  .arg(clients);
  if (!numeros_doubles.isEmpty()) {
    r += QStringLiteral("; numéros apportés deux fois, le serveur tenant déjà le même numéro : %1 "
                        "(compteur porté à %2)")
             .arg(numeros_doubles.join(QStringLiteral(", ")))
             .arg(compteur_porte);
  }
  if (clients_presents + lettres_presentes + societe_gardee > 0) {
    r += QStringLiteral("; laissés, déjà sur le serveur : clients %1, lettres %2, fiche société %3")
             .arg(clients_presents)
             .arg(lettres_presentes)
             .arg(societe_gardee);
  }
  return r;
}

QString cle_client(const FicheClient& f) {
  QStringList champs;
  for (const QString* c : {&f.contact, &f.societe, &f.telephone, &f.fax, &f.email, &f.page_web,
                           &f.pays, &f.prefixe, &f.adresse}) {
    champs << majuscules_cp1252(c->simplified());
  }
  return champs.join(QChar(0x1F));
}

namespace {

// The fields of a customer record as the address book names them, for a refusal.
const char* const kChampsClient[] = {"Contact", "Société", "Téléphone", "Fax",   "E-Mail",
                                     "Page Web", "Pays",   "Préfix",    "Adresse"};

// The first field of the folder's customer records that holds a control character (the one
// rule of both stores, common/cp1252.h): the refusal naming the record and the field.
QString client_refuse(const QList<FicheClient>& fiches) {
  for (int n = 0; n < fiches.size(); ++n) {
    const FicheClient& f = fiches[n];
    const QString* champs[] = {&f.contact, &f.societe, &f.telephone, &f.fax,    &f.email,
                               &f.page_web, &f.pays,   &f.prefixe,   &f.adresse};
    for (int i = 0; i < 9; ++i) {
      if (const auto c = caractere_de_controle(*champs[i])) {
        return texte_local(QStringLiteral("orifexclient.fic, fiche %1 (%2), champ « %3 » : %4"),
                           QStringLiteral("orifexclient.fic, record %1 (%2), field \"%3\": %4"))
            .arg(n + 1)
            .arg(f.contact.trimmed(), QString::fromUtf8(kChampsClient[i]),
                 raison_caractere_de_controle(*c));
      }
    }
  }
  return {};
}

}  // namespace

ResultatCopie copier_vers_serveur(const QString& dossier, bool ajouter, bool remplacer_societe) {
  ResultatCopie r;
  const QDir d(dossier);
  auto refuser = [&](const QString& pourquoi) {
    ResultatCopie e;
    // One full stop ends the sentence, whether the reason brings its own or not.
    QString raison = pourquoi.trimmed();
    while (raison.endsWith(QLatin1Char('.'))) raison.chop(1);
    e.message = texte_local(QStringLiteral("Rien n'a été copié : %1."),
                            QStringLiteral("Nothing was copied: %1."))
                    .arg(raison);
    return e;
  };
  serveur::Connexion& c = serveur::connexion();
  if (!c.ok()) return refuser(c.erreur());
  // The folder's files, read as they are: the stores of this program would read the server.
  db::Connexion offres = db::Connexion::ouvrir(d.filePath(QStringLiteral("orifex_offre.mdb")));
  db::Connexion reference = db::Connexion::ouvrir_verifiee(d.filePath(QStringLiteral("orifex.mdb")));
  if (!reference.ok()) return refuser(db::raison_echec(reference));
  QByteArray clients;
  if (QFile f(d.filePath(QStringLiteral("orifexclient.fic"))); f.exists()) {
    if (!f.open(QIODevice::ReadOnly)) return refuser(f.errorString());
    clients = f.readAll();
    if (clients.size() % TAILLE_FICHE_CLIENT != 0) {
      return refuser(texte_local(QStringLiteral("le fichier client %1 se termine par une fiche "
                                                "incomplète (%2 octets de trop)"),
                                 QStringLiteral("the customer file %1 ends with a partial record "
                                                "(%2 bytes too many)"))
                         .arg(QDir::toNativeSeparators(f.fileName()))
                         .arg(clients.size() % TAILLE_FICHE_CLIENT));
    }
    // A record that cannot be one stops the reading there: the records after it would be left
    // behind without a word.
    if (const FichierClient::Lecture lues = FichierClient::lire_fiches(clients); !lues.ok())
      return refuser(lues.message(f.fileName()));
  }
  QString refus;
  // The schema and its tables are made inside the copy's own transaction (PostgreSQL's DDL is
  // transactional): a copy refused at any row leaves the server as it found it, with no empty
  // installation that a workstation would take for the office's and number from 1.
  const bool ok = c.transaction([&] {
    if (!c.preparer_schema(true) || !preparer_offres(c)) return false;
    const std::optional<bool> occupe = c.schema_occupe();
    if (!occupe) return false;
    if (*occupe && !ajouter) {
      refus = texte_local(QStringLiteral("le schéma %1 du serveur %2 tient déjà des données "
                                         "(ajoutez --ajouter pour y ajouter ce dossier)"),
                          QStringLiteral("schema %1 of server %2 already holds data (add "
                                         "--ajouter to add this folder to it)"))
                  .arg(c.reglage().schema, c.reglage().nom());
      return false;
    }
    // The quotations, in the order of their names.
    if (offres.ok()) {
      if (!offres.verifier()) {
        refus = db::raison_echec(offres);
        return false;
      }
      QStringList tables;
      for (const QString& t : offres.tables()) {
        if (db::nom_table_offre_valide(t)) tables << t;
      }
      std::sort(tables.begin(), tables.end(), [](const QString& a, const QString& b) {
        const auto na = numero_de_table(a), nb = numero_de_table(b);
        return na != nb ? na < nb : a < b;
      });
      // The numbers the server's quotations held before this copy: a quotation of the folder
      // under one of them (another letter) is brought twice. Both stay readable, as old pairs
      // on a folder do; each is named, and the counter moves past it so that no new quotation
      // takes that number a third time.
      QMap<qlonglong, QStringList> tenus;
      QSqlQuery q;
      if (!c.executer(QStringLiteral("SELECT numero, nom FROM %1 ORDER BY nom").arg(c.table(QStringLiteral("offre"))),
                      {}, &q)) {
        return false;
      }
      while (q.next()) tenus[q.value(0).toLongLong()] << q.value(1).toString();
      for (const QString& t : tables) {
        if (!copier_offre(c, offres, t, r, &refus)) return false;
        const qlonglong n = numero_de_table(t);
        if (const auto i = tenus.constFind(n); i != tenus.cend()) {
          r.numeros_doubles << QStringLiteral("%1 (%2)").arg(t, i->join(QStringLiteral(", ")));
          r.compteur_porte = std::max(r.compteur_porte, n);
        }
      }
    } else if (offres.panne() != db::Panne::Absente) {
      refus = db::raison_echec(offres);
      return false;
    }
    // The counter, never lowered on the server.
    if (reference.table_existe(QStringLiteral("numoffre"))) {
      const CompteurOffres compteur =
          lire_compteur_offres(reference, db::identifiant(QStringLiteral("numoffre")));
      if (!compteur.lisible) {
        refus = compteur.erreur;
        return false;
      }
      if (!compteur.vide) {
        if (!avancer_compteur_serveur(c, compteur.valeur)) return false;
        r.compteur = compteur.valeur;
      }
    }
    if (r.compteur_porte >= 0) {
      if (!avancer_compteur_serveur(c, r.compteur_porte)) return false;
      QSqlQuery q;
      if (!c.executer(QStringLiteral("SELECT numero FROM %1").arg(c.table(QStringLiteral("numoffre"))),
                      {}, &q) ||
          !q.next()) {
        return false;
      }
      r.compteur_porte = q.value(0).toLongLong();
    }
    // The letters in use, each with the installation that holds it (table initiale_installation
    // of the folder), so that every workstation keeps its letter after the move: each one letter
    // A to Z; one the server already holds stays its own.
    if (reference.table_existe(QStringLiteral("initiale"))) {
      const auto lignes = reference.lignes(QStringLiteral("initiale"));
      if (!lignes) {
        refus = db::raison_echec(reference);
        return false;
      }
      QHash<QString, QSqlRecord> detenteurs;
      if (reference.table_existe(QStringLiteral("initiale_installation"))) {
        const auto d = reference.lignes(QStringLiteral("initiale_installation"));
        if (!d) {
          refus = db::raison_echec(reference);
          return false;
        }
        for (const QSqlRecord& l : *d) detenteurs.insert(l.value(QStringLiteral("lettre")).toString(), l);
      }
      for (const QSqlRecord& l : *lignes) {
        const QString lettre = l.value(QStringLiteral("lettre")).toString();
        const bool valide = lettre.size() == 1 && lettre[0] >= QLatin1Char('A') &&
                            lettre[0] <= QLatin1Char('Z');
        if (!valide) {
          refus = texte_local(QStringLiteral("la table initiale de orifex.mdb tient « %1 », qui "
                                             "n'est pas une lettre de A à Z"),
                              QStringLiteral("table initiale of orifex.mdb holds \"%1\", which is "
                                             "not a letter from A to Z"))
                      .arg(lettre);
          return false;
        }
        // A letter an earlier version registered names no holder: the workstation whose
        // settings mark it with this folder's orifex.mdb proves it at its first start on the
        // server (shell/poste_serveur.h); until then it is held by nobody.
        const QSqlRecord detenteur = detenteurs.value(lettre);
        const auto ou_rien = [&](const char* champ) {
          const QString v = detenteur.value(QString::fromLatin1(champ)).toString();
          return v.isEmpty() ? QVariant() : QVariant(v);
        };
        QSqlQuery q;
        if (!c.executer(QStringLiteral("INSERT INTO %1 (lettre, installation, nom) VALUES (?, ?, ?) "
                                       "ON CONFLICT (lettre) DO NOTHING RETURNING lettre")
                            .arg(c.table(QStringLiteral("initiale"))),
                        {lettre, ou_rien("installation"), ou_rien("nom")}, &q)) {
          refus = c.erreur();
          return false;
        }
        if (q.next()) {
          ++r.lettres;
        } else {
          ++r.lettres_presentes;
        }
      }
    }
    // The company record: its first row, as start-up reads it.
    if (reference.table_existe(QStringLiteral("Personalisation"))) {
      const auto lignes = reference.lignes(QStringLiteral("Personalisation"));
      if (!lignes) {
        refus = db::raison_echec(reference);
        return false;
      }
      // An addition keeps the server's own company record, unless told to replace it.
      QSqlQuery q;
      if (!c.executer(QStringLiteral("SELECT 1 FROM %1 WHERE id = 1 AND coalesce(btrim(%2), '') <> ''")
                          .arg(c.table(QStringLiteral("Personalisation")),
                               identifiant(QStringLiteral("Societé"))),
                      {}, &q)) {
        refus = c.erreur();
        return false;
      }
      const bool gardee = ajouter && !remplacer_societe && q.next();
      if (gardee && !lignes->isEmpty()) r.societe_gardee = 1;
      if (!gardee && !lignes->isEmpty()) {
        QVariantList v;
        QStringList champs, marques, suite;
        for (const char* n : {"Societé", "Nom", "Adresse", "Telephone", "Email"}) {
          const QString champ = QString::fromUtf8(n);
          champs << identifiant(champ);
          marques << QStringLiteral("?");
          suite << identifiant(champ) + QStringLiteral(" = EXCLUDED.") + identifiant(champ);
          v << lignes->first().value(champ).toString();
        }
        if (!c.executer(QStringLiteral("INSERT INTO %1 (id, %2) VALUES (1, %3) ON CONFLICT (id) DO "
                                       "UPDATE SET %4")
                            .arg(c.table(QStringLiteral("Personalisation")),
                                 champs.join(QLatin1Char(',')), marques.join(QLatin1Char(',')),
                                 suite.join(QLatin1Char(','))),
                        v)) {
          refus = c.erreur();
          return false;
        }
        r.societe = 1;
      }
    }
    // The customers, after the server's own. An addition writes no customer twice: one the
    // book already holds (or that this addition already wrote) is recognised by its whole
    // record, each field compared without its outer and doubled spaces and in capitals, and
    // left, counted.
    if (!clients.isEmpty()) {
      const QList<FicheClient> fiches = FichierClient::decoder_tout(clients);
      if (refus = client_refuse(fiches); !refus.isEmpty()) return false;
      const clients_serveur::Issue issue =
          clients_serveur::changer([&](const QByteArray& avant, qint64, QByteArray* apres) {
            *apres = avant;
            r.clients = r.clients_presents = 0;
            QSet<QString> connus;
            if (ajouter) {
              for (const FicheClient& f : FichierClient::decoder_tout(avant)) connus.insert(cle_client(f));
            }
            for (qsizetype k = 0; k < fiches.size(); ++k) {
              if (ajouter) {
                const QString cle = cle_client(fiches[k]);
                if (connus.contains(cle)) {
                  ++r.clients_presents;
                  continue;
                }
                connus.insert(cle);
              }
              apres->append(clients.mid(k * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT));
              ++r.clients;
            }
            return true;
          });
      if (!issue.ok) {
        refus = issue.erreur;
        return false;
      }
    }
    return true;
  });
  if (!ok) return refuser(refus.isEmpty() ? c.erreur() : refus);
  r.ok = true;
  return r;
}

}  // namespace orifex
