#include "quotation/copie_serveur.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include "affaire/compteur_offres.h"
#include "common/base.h"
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
  return QStringLiteral("offres %1, items %2, compteur %3, lettres %4, fiche société %5, clients %6")
      .arg(offres)
      .arg(items)
      .arg(compteur < 0 ? QStringLiteral("-") : QString::number(compteur))
      .arg(lettres)
      .arg(societe)
      .arg(clients);
}

ResultatCopie copier_vers_serveur(const QString& dossier, bool ajouter) {
  ResultatCopie r;
  const QDir d(dossier);
  auto refuser = [&](const QString& pourquoi) {
    ResultatCopie e;
    e.message = texte_local(QStringLiteral("Rien n'a été copié : %1."),
                            QStringLiteral("Nothing was copied: %1."))
                    .arg(pourquoi);
    return e;
  };
  serveur::Connexion& c = serveur::connexion();
  if (!c.ok() || !c.preparer_schema() || !preparer_offres(c)) return refuser(c.erreur());
  const std::optional<bool> occupe = c.schema_occupe();
  if (!occupe) return refuser(c.erreur());
  if (*occupe && !ajouter) {
    return refuser(texte_local(QStringLiteral("le schéma %1 du serveur %2 tient déjà des données "
                                              "(ajoutez --ajouter pour y ajouter ce dossier)"),
                               QStringLiteral("schema %1 of server %2 already holds data (add "
                                              "--ajouter to add this folder to it)"))
                       .arg(c.reglage().schema, c.reglage().nom()));
  }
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
  }
  QString refus;
  const bool ok = c.transaction([&] {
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
      for (const QString& t : tables) {
        if (!copier_offre(c, offres, t, r, &refus)) return false;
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
        if (!c.executer(QStringLiteral("INSERT INTO %1 AS n (id, numero) VALUES (1, ?) ON CONFLICT "
                                       "(id) DO UPDATE SET numero = GREATEST(n.numero, "
                                       "EXCLUDED.numero)")
                            .arg(c.table(QStringLiteral("numoffre"))),
                        {QVariant::fromValue<qlonglong>(compteur.valeur)})) {
          refus = c.erreur();
          return false;
        }
        r.compteur = compteur.valeur;
      }
    }
    // The letters in use: each one letter A to Z; one the server already holds stays its own.
    if (reference.table_existe(QStringLiteral("initiale"))) {
      const auto lignes = reference.lignes(QStringLiteral("initiale"));
      if (!lignes) {
        refus = db::raison_echec(reference);
        return false;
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
        QSqlQuery q;
        if (!c.executer(QStringLiteral("INSERT INTO %1 (lettre) VALUES (?) ON CONFLICT (lettre) "
                                       "DO NOTHING RETURNING lettre")
                            .arg(c.table(QStringLiteral("initiale"))),
                        {lettre}, &q)) {
          refus = c.erreur();
          return false;
        }
        if (q.next()) ++r.lettres;
      }
    }
    // The company record: its first row, as start-up reads it.
    if (reference.table_existe(QStringLiteral("Personalisation"))) {
      const auto lignes = reference.lignes(QStringLiteral("Personalisation"));
      if (!lignes) {
        refus = db::raison_echec(reference);
        return false;
      }
      if (!lignes->isEmpty()) {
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
    // The customers, after the server's own.
    if (!clients.isEmpty()) {
      if (!clients_serveur::remplir(clients, &refus)) return false;
      r.clients = int(clients.size() / TAILLE_FICHE_CLIENT);
    }
    return true;
  });
  if (!ok) return refuser(refus.isEmpty() ? c.erreur() : refus);
  r.ok = true;
  return r;
}

}  // namespace orifex
