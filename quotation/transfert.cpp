/*
 * Copies one stored quotation into a transfer database as table OF9999, packs that database into a
 * zip archive named after the quotation, and builds the text of the message that goes with it. The
 * transfer row layout is the item row's fields without four of them, with Valdebitmaxi after
 * Valdebit and the sender's five fields after bruit30; it is built once and used by the CREATE,
 * the INSERT and the row builder, so their columns always agree in order. copier_offre_transfert
 * must have written the database before preparer_archive runs: that one refuses when the file is
 * missing, compacts it, zips it into a ".part" file and renames that onto the archive path.
 */
#include "quotation/transfert.h"

#include <zip.h>

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/monnaie.h"
#include "common/nombres.h"
#include "common/plages_colonnes.h"
#include "quotation/declaration_ligne.h"
#include "quotation/offres.h"
#include "affaire/article.h"
#include "affaire/etat.h"

namespace orifex {

namespace {

// The name of the single entry inside the archive, whatever path the transfer database had.
constexpr const char* kEntreeArchive = "orifex_transfert.mdb";

// The sender's fields and where they stand: after bruit30.
const ChampOffre kExpediteur[] = {{"firme", TypeChamp::Texte, 18},
                                  {"nomsoc", TypeChamp::Texte, 30},
                                  {"adresse", TypeChamp::Texte, 50},
                                  {"teleph", TypeChamp::Texte, 15},
                                  {"Email", TypeChamp::Texte, 40}};

// Keeps champs_offre's order; example: "… Valdebit, X …" becomes "… Valdebit, Valdebitmaxi, X …",
// and "bruit30" is followed by firme, nomsoc, adresse, teleph, Email.
QList<ChampOffre> construire_champs() {
  QList<ChampOffre> champs;
  for (const ChampOffre& c : champs_offre()) {
    const QString nom = QString::fromUtf8(c.nom);
    if (nom == QLatin1String("s9") || nom == QLatin1String("volumemassique") ||
        nom == QLatin1String("viso") || nom == QLatin1String("ciso")) {
      continue;
    }
    champs.append(c);
    if (nom == QLatin1String("Valdebit")) champs.append({"Valdebitmaxi", TypeChamp::Monnaie, 0});
    if (nom == QLatin1String("bruit30")) {
      for (const ChampOffre& e : kExpediteur) champs.append(e);
    }
  }
  return champs;
}

QString nom_champ(const ChampOffre& c) { return QString::fromUtf8(c.nom); }

// A null that keeps the column's type (a string for text and dates, an int, a double for
// currency); the final return is reached only for a value outside the enumerators.
QVariant nul(TypeChamp t) {
  switch (t) {
    case TypeChamp::Texte:
    case TypeChamp::Date:
      return QVariant(QMetaType(QMetaType::QString));
    case TypeChamp::Entier:
      return QVariant(QMetaType(QMetaType::Int));
    case TypeChamp::Monnaie:
      return QVariant(QMetaType(QMetaType::Double));
  }
  return {};
}

// An empty text stands as "." in the transferred row.
QString ou_point(const QString& t) { return t.isEmpty() ? QStringLiteral(".") : t; }

// One column per transfer field, in champs_transfert order, each name quoted through
// db::identifiant and typed by type_sql_champ.
QString sql_creation() {
  QStringList colonnes;
  for (const ChampOffre& c : champs_transfert())
    colonnes << db::identifiant(nom_champ(c)) + QLatin1Char(' ') + type_sql_champ(c);
  return QStringLiteral("CREATE TABLE %1 (%2)")
      .arg(db::identifiant(table_envoi()), colonnes.join(QStringLiteral(", ")));
}

// Positional markers, one per field, so a row from valeurs_ligne_transfert must hold exactly that
// many values in that order.
QString sql_insertion() {
  QStringList noms, marques;
  for (const ChampOffre& c : champs_transfert()) {
    noms << db::identifiant(nom_champ(c));
    marques << QStringLiteral("?");
  }
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(db::identifiant(table_envoi()), noms.join(QStringLiteral(", ")),
           marques.join(QStringLiteral(", ")));
}

QString texte_local_fr_en(const char* fr, const char* en) {
  return texte_local(QString::fromUtf8(fr), QString::fromUtf8(en));
}

}  // namespace

// The copy drops and recreates this table each time, so the transfer database holds one quotation
// at a time.
QString table_envoi() { return QStringLiteral("OF9999"); }

// Built on the first call and shared afterwards.
const QList<ChampOffre>& champs_transfert() {
  static const QList<ChampOffre> champs = construire_champs();
  return champs;
}

QString chemin_base_transfert() { return RenvoiChemin(QStringLiteral("orifex_transfert.mdb")); }

// An empty path for a name that is not a quotation; preparer_archive takes that empty path as its
// refusal.
QString chemin_archive_transfert(const QString& offre) {
  if (!db::nom_table_offre_valide(offre)) return QString();
  return RenvoiChemin(offre + QStringLiteral(".orx"));
}

Expediteur expediteur_article(const ArticleCourant& a) {
  return {a.societe, a.nom, a.adresse, a.telephone, a.email};
}

// Builds one value per transfer field, in order; a problem does not stop the build but is appended
// to `fautes`, and the caller refuses the copy when any was. With `fautes` null the values are
// built and the problems go unreported.
QVariantList valeurs_ligne_transfert(const QSqlRecord& ligne, const Expediteur& expediteur,
                                     int langue_interface, const QDateTime& maintenant,
                                     QStringList* fautes) {
  QVariantList valeurs;
  const QString item = ligne.value(QStringLiteral("Item")).toString();
  // The numbers the copy reads, rather than passes on, are read whole within their range: a
  // damaged cell is named, never sent as the number it starts with.
  auto nombre = [&](const QString& colonne) -> std::optional<double> {
    // Gives the number only when the reading is ok and holds a value; otherwise the column's
    // refusal is recorded as "Item X, «column»: reason" and nullopt returned.
    const LectureCellule l = lire_nombre_ligne(colonne, ligne.value(colonne));
    if (l.ok() && l.valeur) return l.valeur;
    if (fautes) {
      fautes->append(texte_local_fr_en("Item %1, « %2 » : %3.", "Item %1, \"%2\": %3.")
                         .arg(item, colonne, l.refus));
    }
    return std::nullopt;
  };
  for (const ChampOffre& c : champs_transfert()) {
    const QString nom = nom_champ(c);
    QVariant v;
    // The time of the copy in ISO format, not a stored date.
    if (nom == QLatin1String("Date")) {
      v = maintenant.toString(Qt::ISODate);
    } else if (nom == QLatin1String("Fichier ressource")) {
      v = langue_interface;
    } else if (nom == QLatin1String("Valdebitmaxi")) {
      // Taken from debitmaxi and passed through Monnaie; a cell that fails to read gives a typed
      // null and a recorded fault.
      const std::optional<double> n = nombre(QStringLiteral("debitmaxi"));
      v = n ? QVariant(static_cast<double>(Monnaie(*n))) : nul(c.type);
    } else if (nom == QLatin1String("valdiscrupt")) {
      // The rupture-disc factor is kept twice in the item row; the transfer gives both fields
      // the value of "discrupt".
      v = ligne.value(QStringLiteral("discrupt"));
    } else if (nom == QLatin1String("valdensegaz") || nom == QLatin1String("code_construction")) {
      // These two fields are sent null for every row.
      v = nul(c.type);
    } else if (nom == QLatin1String("firme")) {
      // An empty company is sent null, while the other sender fields send "." for empty.
      v = expediteur.societe.isEmpty() ? nul(c.type) : QVariant(expediteur.societe);
    } else if (nom == QLatin1String("nomsoc")) {
      v = ou_point(expediteur.nom);
    } else if (nom == QLatin1String("adresse")) {
      v = ou_point(expediteur.adresse);
    } else if (nom == QLatin1String("teleph")) {
      v = ou_point(expediteur.telephone);
    } else if (nom == QLatin1String("Email")) {
      v = ou_point(expediteur.email);
    } else {
      // Any other field is copied as stored, under its own name.
      v = ligne.value(nom);
      if (nom == QLatin1String("remarques") || nom == QLatin1String("Debit")) {
        v = ou_point(v.toString());
      } else if (nom == QLatin1String("Valdebit")) {
        // A zero flow, as an older program may have stored it, is never sent: the receiving
        // side divides by it. The smallest amount a Currency field holds stands for it.
        const std::optional<double> zero =
            v.isNull() ? std::nullopt : nombre_entier(v.toString());
        if (zero && *zero == 0) {
          v = 0.0001;
        } else if (const std::optional<double> n = nombre(nom)) {
          v = *n;
        }
      }
      // A null stored value becomes a null of the column's type.
      if (v.isNull()) v = nul(c.type);
    }
    // Example: a 20-character company name against width 18 records "Item X, "firme": 20
    // characters, at most 18."; the value is still appended, but the copy is refused.
    if (c.type == TypeChamp::Texte && !v.isNull() && !db::texte_stockable(v.toString(), c.largeur)) {
      if (fautes) {
        fautes->append(
            texte_local_fr_en("Item %1, « %2 » : %3 caractères, %4 au plus.",
                              "Item %1, \"%2\": %3 characters, at most %4.")
                .arg(item, nom)
                .arg(v.toString().size())
                .arg(c.largeur));
      }
    }
    valeurs.append(v);
  }
  return valeurs;
}

ResultatCopie copier_offre_transfert(const QString& offre, const Expediteur& expediteur,
                                     int langue_interface, const QDateTime& maintenant,
                                     const QString& chemin_transfert) {
  ResultatCopie r;
  r.offre = offre;
  // The name is checked before the store is touched.
  if (!db::nom_table_offre_valide(offre)) {
    r.message = texte_local_fr_en("« %1 » n'est pas une offre.", "\"%1\" is not a quotation.")
                    .arg(offre);
    return r;
  }
  // The rows as the store gives them, each read through the row's declaration: from a table
  // found sound only, since a damaged page may read without error, one row twice and another
  // lost.
  MagasinOffres& magasin = magasin_offres();
  QString indisponible;
  if (!magasin.disponible(&indisponible)) {
    r.message = texte_local_fr_en("La base des offres ne peut pas être ouverte : %1",
                                  "The quotation database cannot be opened: %1")
                    .arg(indisponible);
    return r;
  }
  LectureOffre lu = magasin.lire(offre);
  // An absent quotation has its own message; a failed read passes the store's error on as it
  // stands.
  if (lu.absente) {
    r.message = texte_local_fr_en("L'offre %1 n'existe plus.", "Quotation %1 no longer exists.")
                    .arg(offre);
    return r;
  }
  if (!lu.lignes) {
    r.message = lu.erreur;
    return r;
  }
  const QList<QSqlRecord> lignes = std::move(*lu.lignes);

  // Every row is converted before the transfer database is opened, so a fault in any row leaves an
  // earlier transfer untouched.
  QStringList fautes;
  QList<QVariantList> rangees;
  for (const QSqlRecord& l : lignes)
    rangees.append(valeurs_ligne_transfert(l, expediteur, langue_interface, maintenant, &fautes));
  if (!fautes.isEmpty()) {
    r.message = texte_local_fr_en("L'offre ne peut pas être copiée :\n%1",
                                  "The quotation cannot be copied:\n%1")
                    .arg(fautes.join(QLatin1Char('\n')));
    return r;
  }

  // A given path replaces the default transfer database.
  const QString chemin = chemin_transfert.isEmpty() ? chemin_base_transfert() : chemin_transfert;
  // At most two attempts: the second only after a damaged file has been removed.
  for (int essai = 0; essai < 2; ++essai) {
    db::Connexion base = db::Connexion::ouvrir_ou_creer(chemin);
    const QString insertion = sql_insertion();
    int numero = 0;
    // Drop, create and every insert run in one transaction; any failing step returns false and
    // fails the whole copy.
    const bool ok = base.ok() && base.transaction([&] {
      if (!base.executer(QStringLiteral("DROP TABLE IF EXISTS %1")
                             .arg(db::identifiant(table_envoi()))) ||
          !base.executer(sql_creation())) {
        return false;
      }
      for (const QVariantList& v : rangees) {
        // Counts the rows tried, so the message names the 1-based row that failed; 0 means the
        // opening, drop or create failed.
        ++numero;
        if (!base.executer(insertion, v)) return false;
      }
      return true;
    });
    if (ok) {
      r.ok = true;
      r.lignes = static_cast<int>(rangees.size());
      // The request number and project for the message come from the last row; a quotation without
      // rows leaves them empty, with 0 rows.
      if (!lignes.isEmpty()) {
        r.numero_demande = lignes.last().value(QStringLiteral("N° demande")).toString();
        r.affaire = lignes.last().value(QStringLiteral("Affaire")).toString();
      }
      return r;
    }
    r.message = texte_local_fr_en("La copie de l'offre a échoué (ligne %1) : %2",
                                  "The copy of the quotation failed (row %1): %2")
                    .arg(numero)
                    .arg(base.erreur());
    // A leftover that is not a database of ours is replaced once by a fresh one.
    const bool endommagee = base.panne() == db::Panne::Endommagee;
    // Retries only when the failure was a damaged database and its file could be removed;
    // otherwise the message stands.
    if (!endommagee || !QFile::remove(chemin)) break;
  }
  return r;
}

ResultatArchive preparer_archive(const QString& offre, const QString& chemin_transfert) {
  ResultatArchive r;
  r.chemin = chemin_archive_transfert(offre);
  if (r.chemin.isEmpty()) {
    r.message = texte_local_fr_en("« %1 » n'est pas une offre.", "\"%1\" is not a quotation.")
                    .arg(offre);
    return r;
  }
  const QString base_chemin =
      chemin_transfert.isEmpty() ? chemin_base_transfert() : chemin_transfert;
  if (!QFileInfo(base_chemin).isFile()) {
    r.message = texte_local_fr_en("Aucune offre n'a été copiée pour l'envoi.",
                                  "No quotation has been copied for sending.");
    return r;
  }
  etat_programme.compteur_passage = 0;
  {
    // The block closes this connection before the file is read into the archive.
    db::Connexion base = db::Connexion::ouvrir(base_chemin);
    if (!base.ok() || !base.compacter()) {
      r.message = texte_local_fr_en("La base de transfert ne peut pas être compactée : %1",
                                    "The transfer database cannot be compacted: %1")
                      .arg(base.erreur());
      return r;
    }
  }

  // The archive is written under ".part" and renamed only after zip_close succeeds, so the archive
  // path never holds a partly written zip from this code; a leftover ".part" is removed first.
  const QString provisoire = r.chemin + QStringLiteral(".part");
  QFile::remove(provisoire);
  const QByteArray nom_provisoire = QFile::encodeName(provisoire);
  const QByteArray nom_source = QFile::encodeName(base_chemin);
  int erreur = 0;
  zip_t* archive = zip_open(nom_provisoire.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erreur);
  QString faute;
  if (!archive) {
    zip_error_t e;
    zip_error_init_with_code(&e, erreur);
    faute = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
  } else {
    // Start 0 and length -1 read the whole database file.
    zip_source_t* source = zip_source_file(archive, nom_source.constData(), 0, -1);
    // A source the archive did not take is freed here; zip_discard closes without writing
    // anything.
    if (!source || zip_file_add(archive, kEntreeArchive, source, ZIP_FL_ENC_UTF_8) < 0) {
      faute = QString::fromUtf8(zip_strerror(archive));
      if (source) zip_source_free(source);
      zip_discard(archive);
    } else if (zip_close(archive) < 0) {
      faute = QString::fromUtf8(zip_strerror(archive));
      zip_discard(archive);
    }
  }
  if (faute.isEmpty()) {
    std::error_code ec;
    // An existing archive of the same name is replaced.
    std::filesystem::rename(std::filesystem::path(nom_provisoire.toStdString()),
                            std::filesystem::path(QFile::encodeName(r.chemin).toStdString()), ec);
    if (ec) faute = QString::fromStdString(ec.message());
  }
  // Any failure removes the partial file, so only a complete archive is left at the final name.
  if (!faute.isEmpty()) {
    QFile::remove(provisoire);
    r.message = texte_local_fr_en("L'archive %1 ne peut pas être écrite : %2",
                                  "The archive %1 cannot be written: %2")
                    .arg(QFileInfo(r.chemin).fileName(), faute);
    return r;
  }
  r.ok = true;
  return r;
}

QString adresse_utilitaire_transfert() {
  return QStringLiteral("https://www.example.com/orifex/orifextransfert/");
}

// The language of the text follows `anglais`, not the interface; each header value follows its
// label as given, empty when the quotation had no rows.
QString texte_message_transfert(const QString& offre, const QString& numero_demande,
                                const QString& affaire, bool anglais) {
  if (anglais) {
    return QStringLiteral("Quotation No.:") + offre + QLatin1Char('\n') +
           QStringLiteral("Request No.:") + numero_demande + QLatin1Char('\n') +
           QStringLiteral("Project:") + affaire + QStringLiteral("\n\n") +
           QStringLiteral("Please find attached the file of the quotation referenced above.") +
           QLatin1Char('\n') +
           QStringLiteral("To print the data sheets you will need the utility "
                          "<Orifextransfert.exe>, which you can find on the Internet at: ") +
           adresse_utilitaire_transfert() + QLatin1Char('\n') + QStringLiteral("Regards.");
  }
  return QStringLiteral("Offre N°:") + offre + QLatin1Char('\n') + QStringLiteral("N° demande:") +
         numero_demande + QLatin1Char('\n') + QStringLiteral("Affaire :") + affaire +
         QStringLiteral("\n\n") +
         QStringLiteral("Veuillez trouver ci-joint le fichier de l'offre ci-dessus référencée.") +
         QLatin1Char('\n') +
         QStringLiteral("Pour imprimer les fiches techniques, il vous faudra l'utilitaire "
                        "<Orifextransfert.exe> que vous pouvez trouver sur internet à "
                        "l'adresse : ") +
         adresse_utilitaire_transfert() + QLatin1Char('\n') + QStringLiteral("Salutations.");
}

}  // namespace orifex
