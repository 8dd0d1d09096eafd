#pragma once
// Sending a quotation as one packed file. Picking a quotation copies its rows into table
// OF9999 of the transfer database orifex_transfert.mdb (with the sender's company data);
// sending compacts that database and packs it into the zip archive "OF<n>_<letter>.orx",
// the attachment of the e-mail. Both files live in the program folder until the next start.
//
//   ResultatCopie c = copier_offre_transfert("OF12_A", expediteur_article(a), langue_interface);
//   if (!c.ok) avertir(titre, c.message);
//   ResultatArchive a = preparer_archive("OF12_A");   // compaction, then packing
//
// The copy reads every field from the quotation's own rows and changes nothing in memory: the
// item being sized and its quotation stay as they were.
#include <QDateTime>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "quotation/ligne_offre.h"

namespace orifex {

struct ArticleCourant;

inline constexpr int NOMBRE_CHAMPS_TRANSFERT = 110;

// The name of the one table of the transfer database sent by e-mail (OF9999).
QString table_envoi();

// The 110 fields of OF9999 in order: the item row's fields with Valdebitmaxi after Valdebit
// and the five sender fields after bruit30, without s9, volumemassique, viso and ciso.
const QList<ChampOffre>& champs_transfert();

// orifex_transfert.mdb of the program folder.
QString chemin_base_transfert();
// The archive of quotation `offre` in the program folder; empty when `offre` is not a
// quotation table name, so that no other file name can be made from it.
QString chemin_archive_transfert(const QString& offre);

// The sender's company data, written into every row.
struct Expediteur {
  QString societe;    // firme
  QString nom;        // nomsoc
  QString adresse;    // adresse
  QString telephone;  // teleph
  QString email;      // Email
};
// The company data that item `a` carries (the working record's, never reset).
Expediteur expediteur_article(const ArticleCourant& a);

struct ResultatCopie {
  bool ok = false;
  QString message;  // why the copy stopped (nothing usable is left in OF9999 then)
  int lignes = 0;
  // The header of the last row copied, for the message text.
  QString offre;
  QString numero_demande;
  QString affaire;
};

// Creates the transfer database (or empties the existing one of OF9999), creates OF9999 and
// copies every row of quotation table `offre` of the program's quotation store into
// it, in stored order, all in one transaction: a row that cannot be written stops the copy
// with a message naming the item and the field. `langue_interface` (100 or 1100) goes into
// "Fichier ressource", `maintenant` into "Date".
ResultatCopie copier_offre_transfert(const QString& offre, const Expediteur& expediteur,
                                     int langue_interface,
                                     const QDateTime& maintenant = QDateTime::currentDateTime(),
                                     const QString& chemin_transfert = QString());

// The values of one OF9999 row from one quotation row (fields by name); each fault found (a
// text too long for its field) is appended to `fautes`.
QVariantList valeurs_ligne_transfert(const QSqlRecord& ligne, const Expediteur& expediteur,
                                     int langue_interface, const QDateTime& maintenant,
                                     QStringList* fautes);

struct ResultatArchive {
  bool ok = false;
  QString chemin;   // the archive written
  QString message;  // why it failed
};

// Compacts the transfer database and packs it, as the single entry "orifex_transfert.mdb",
// into the archive of `offre`. The archive is written beside its final name and renamed, so
// that an archive that exists is always whole. Resets `compteur_passage`.
ResultatArchive preparer_archive(const QString& offre, const QString& chemin_transfert = QString());

// The body of the e-mail for quotation `offre`, in French or in English.
QString texte_message_transfert(const QString& offre, const QString& numero_demande,
                                const QString& affaire, bool anglais = false);

// Where the receiving utility can be fetched, named in the body.
QString adresse_utilitaire_transfert();

}  // namespace orifex
