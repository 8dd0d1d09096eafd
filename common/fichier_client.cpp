/*
 * Reads and writes the customer file, a run of fixed-size records of TAILLE_FICHE_CLIENT bytes in
 * cp1252, each field at a set offset and width and padded with blanks. FichierClient gets its
 * bytes through magasin_clients(), a store that magasin_du_reglage picks between the disk one and
 * one that sends only the program folder's customer file to the office's server. lire_fiches
 * checks each record and decodes the records up to the first one it refuses. societes_clients
 * builds lists of company names from those records. On the server the records are rows of the
 * client table keyed by a 1-based numero and read back into the same byte layout; changer rewrites
 * them in one transaction that locks the carnet row and advances its generation when something is
 * written.
 */
#include "common/fichier_client.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>

#include "common/chemins.h"
#include "common/serveur.h"
#include "common/cp1252.h"
#include "common/magasins.h"
#include "common/langue.h"
#include "common/nombres.h"

namespace orifex {

namespace {

// Trailing blanks are the field's padding and are dropped before decoding; blanks inside or in
// front of the text are kept.
QString lire_champ(const char* fiche, ChampFiche c) {
  int n = c.largeur;
  while (n > 0 && fiche[c.debut + n - 1] == ' ') --n;
  return depuis_cp1252(QByteArray::fromRawData(fiche + c.debut, n));
}

// Only the encoded bytes overwrite the record, cut to the field's width, so a shorter text leaves
// the blanks already there as padding.
void poser_champ(QByteArray& fiche, ChampFiche c, const QString& texte) {
  const QByteArray octets = vers_cp1252(texte).left(c.largeur);
  fiche.replace(c.debut, octets.size(), octets);
}

FicheClient decoder_octets(const char* f) {
  using namespace champs_fiche;
  FicheClient c;
  c.contact = lire_champ(f, contact);
  c.societe = lire_champ(f, societe);
  c.telephone = lire_champ(f, telephone);
  c.fax = lire_champ(f, fax);
  c.email = lire_champ(f, email);
  c.page_web = lire_champ(f, page_web);
  c.pays = lire_champ(f, pays);
  c.prefixe = lire_champ(f, prefixe);
  c.adresse = lire_champ(f, adresse);
  return c;
}

// Decomposes the text, drops the accent marks and folds case, so "Élan" and "elan" give the same
// key "elan".
QString cle_tri(const QString& s) {
  const QString d = s.normalized(QString::NormalizationForm_KD);
  QString r;
  r.reserve(d.size());
  for (const QChar c : d) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    r.append(c.toCaseFolded());
  }
  return r;
}

}  // namespace

QString chemin_fichier_clients() { return RenvoiChemin(QStringLiteral("orifexclient.fic")); }

bool avant_alphabetique(const QString& a, const QString& b) {
  const int c = cle_tri(a).compare(cle_tri(b));
  // Two names with the same key are then ordered by their plain text, so "Eclair" and "éclair"
  // always come out in one fixed order.
  return c != 0 ? c < 0 : a < b;
}

QStringList societes_clients(const QString& chemin, const ChoixSocietes& choix, QString* refus) {
  QStringList r;
  for (const FicheClient& f : FichierClient(chemin).toutes(refus)) {
    // With a filter of 0 only French records are kept; with any other value only the foreign ones
    // are kept.
    if (choix.filtre_pays && f.france() != (*choix.filtre_pays == 0)) continue;
    const QString societe = choix.rognees ? f.societe.trimmed() : f.societe;
    if (choix.sans_vides && societe.isEmpty()) continue;
    if (choix.sans_doublons && r.contains(societe)) continue;
    r << societe;
  }
  if (choix.alphabetique) std::stable_sort(r.begin(), r.end(), avant_alphabetique);
  return r;
}

// An empty code counts as France, and so does a code of digits only whose value is zero: "0" or
// "000" gives true, "33" gives false, and "F" gives false without being read as a number.
bool FicheClient::france() const {
  const QString p = pays.trimmed();
  if (p.isEmpty()) return true;
  for (const QChar c : p) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return lire_nombre(p) == 0.0;
}

// Integer division, so a partial record at the end of the file is not counted.
int FichierClient::nombre_fiches() const {
  return static_cast<int>(magasin_clients().taille(chemin_) / TAILLE_FICHE_CLIENT);
}

QByteArray FichierClient::fiche(int n) const { return magasin_clients().fiche(chemin_, n); }

QList<FicheClient> FichierClient::toutes() const { return toutes(nullptr); }

QList<FicheClient> FichierClient::toutes(QString* refus) const {
  if (refus) refus->clear();
  const std::optional<QByteArray> contenu = magasin_clients().octets(chemin_, nullptr);
  // When the bytes cannot be read, the list is empty and `refus` stays cleared, because the
  // store's own error is not asked for.
  if (!contenu) return {};
  Lecture l = lire_fiches(*contenu);
  if (refus) *refus = l.message(chemin_);
  return std::move(l.fiches);
}

namespace {

// The program folder's files.
class ClientsDossier : public MagasinClients {
 public:
  std::optional<QByteArray> octets(const QString& chemin, QString* erreur) const override {
    QFile f(chemin);
    // A missing file reads as empty content, which gives zero records rather than a failure.
    if (!f.exists()) return QByteArray();
    if (!f.open(QIODevice::ReadOnly)) {
      if (erreur) *erreur = f.errorString();
      return std::nullopt;
    }
    QByteArray r = f.readAll();
    if (f.error() != QFileDevice::NoError) {
      if (erreur) *erreur = f.errorString();
      return std::nullopt;
    }
    return r;
  }
  qint64 taille(const QString& chemin) const override {
    const QFileInfo info(chemin);
    return info.isFile() ? info.size() : 0;
  }
  QByteArray fiche(const QString& chemin, int n) const override {
    // Records count from 1. For n = 2 the file must hold at least 2 × TAILLE_FICHE_CLIENT bytes,
    // and the read starts at byte TAILLE_FICHE_CLIENT.
    if (n < 1 || qint64(n) * TAILLE_FICHE_CLIENT > taille(chemin)) return {};
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    if (!f.seek(static_cast<qint64>(n - 1) * TAILLE_FICHE_CLIENT)) return {};
    const QByteArray r = f.read(TAILLE_FICHE_CLIENT);
    return r.size() == TAILLE_FICHE_CLIENT ? r : QByteArray();
  }
};

// The office's server for the program folder's customer file; any other file from the disk.
class ClientsServeur final : public ClientsDossier {
 public:
  std::optional<QByteArray> octets(const QString& chemin, QString* erreur) const override {
    if (!du_serveur(chemin)) return ClientsDossier::octets(chemin, erreur);
    return clients_serveur::octets(erreur);
  }
  qint64 taille(const QString& chemin) const override {
    if (!du_serveur(chemin)) return ClientsDossier::taille(chemin);
    // The size is that of the whole content fetched from the server, and 0 when the fetch fails.
    return clients_serveur::octets().value_or(QByteArray()).size();
  }
  QByteArray fiche(const QString& chemin, int n) const override {
    if (!du_serveur(chemin)) return ClientsDossier::fiche(chemin, n);
    const auto o = clients_serveur::octets();
    if (!o || n < 1 || qsizetype(n) * TAILLE_FICHE_CLIENT > o->size()) return {};
    return o->mid(qsizetype(n - 1) * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT);
  }

 private:
  static bool du_serveur(const QString& chemin) { return chemin == chemin_fichier_clients(); }
};

}  // namespace

MagasinClients& magasin_clients() {
  return magasin_du_reglage<MagasinClients, ClientsDossier, ClientsServeur>();
}

// The disk store, whatever magasin_clients() currently uses.
const MagasinClients& clients_du_dossier() {
  static const ClientsDossier dossier;
  return dossier;
}

namespace {
// What is wrong with the record at `f` (309 bytes), empty when it can be one: its country code
// digits followed by blanks (or blanks only), its outside-line digit one the entry window
// takes (a digit, "*", "#", ",") or a blank. A
// field written longer than its width moves the following fields, and those of every
// following record, onto these.
// A stored text as a message shows it: a control character (a line break) by its code.
QString texte_visible(const QByteArray& octets) {
  QString r;
  for (const QChar c : depuis_cp1252(octets)) {
    // Control characters and DEL are shown as a two-digit hex code, so a line feed reads "\x0a" in
    // the message.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
      r += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    } else {
      r += c;
    }
  }
  return r;
}

QByteArray sans_blancs_a_droite(QByteArray o) {
  while (o.endsWith(' ')) o.chop(1);
  return o;
}

QString raison_fiche(const char* f) {
  using namespace champs_fiche;
  const QByteArray code(f + pays.debut, pays.largeur);
  int n = 0;
  while (n < code.size() && code[n] >= '0' && code[n] <= '9') ++n;
  bool blancs = true;
  for (int i = n; i < code.size(); ++i) blancs &= code[i] == ' ';
  if (!blancs) {
    return texte_local(QStringLiteral("le code pays « %1 » n'est pas un nombre de %2 chiffres au "
                                      "plus"),
                       QStringLiteral("the country code \"%1\" is not a number of at most %2 "
                                      "digits"))
        .arg(texte_visible(sans_blancs_a_droite(code)), QString::number(pays.largeur));
  }
  const char p = f[prefixe.debut];
  if (p != ' ' && (p < '0' || p > '9') && p != '*' && p != '#' && p != ',') {
    return texte_local(QStringLiteral("le préfixe « %1 » n'est pas un chiffre, « * », « # » ni « , »"),
                       QStringLiteral("the outside-line digit \"%1\" is not a digit, \"*\", "
                                      "\"#\" nor \",\""))
        .arg(texte_visible(QByteArray(1, p)));
  }
  return {};
}
}  // namespace

// Stops at the first refused record: `fiches` holds the records before it and `refusee` numbers it
// from 1.
FichierClient::Lecture FichierClient::lire_fiches(const QByteArray& contenu) {
  Lecture r;
  const qsizetype n = contenu.size() / TAILLE_FICHE_CLIENT;
  r.fiches.reserve(n);
  for (qsizetype i = 0; i < n; ++i) {
    const char* f = contenu.constData() + i * TAILLE_FICHE_CLIENT;
    if (QString raison = raison_fiche(f); !raison.isEmpty()) {
      r.refusee = int(i + 1);
      r.raison = std::move(raison);
      return r;
    }
    r.fiches.append(decoder_octets(f));
  }
  // Only reached when every whole record passed. For a content of 2 × TAILLE_FICHE_CLIENT + 10
  // bytes, n is 2, reste is 10 and the refused record is 3.
  if (const qsizetype reste = contenu.size() % TAILLE_FICHE_CLIENT; reste != 0) {
    r.refusee = int(n + 1);
    r.raison = texte_local(QStringLiteral("elle est incomplète : %1 octets au lieu de %2 (un "
                                          "champ plus long que sa largeur décale les fiches qui "
                                          "le suivent)"),
                           QStringLiteral("it is incomplete: %1 bytes instead of %2 (a field "
                                          "longer than its width shifts the records after it)"))
                   .arg(reste)
                   .arg(TAILLE_FICHE_CLIENT);
  }
  return r;
}

// Builds one sentence from the native path, the refused record's number, the reason and the span
// of records that were still read.
QString FichierClient::Lecture::message(const QString& chemin) const {
  if (ok()) return {};
  const QString fichier = QDir::toNativeSeparators(chemin);
  const QString avant =
      fiches.isEmpty()
          ? texte_local(QStringLiteral("Aucune fiche n'est lue."),
                        QStringLiteral("No record is read."))
          : texte_local(QStringLiteral("Seules les fiches qui la précèdent (1 à %1) sont lues."),
                        QStringLiteral("Only the records before it (1 to %1) are read."))
                .arg(fiches.size());
  return texte_local(QStringLiteral("Le fichier client « %1 » est refusé à la fiche %2 : %3. %4"),
                     QStringLiteral("Customer file \"%1\" is refused at record %2: %3. %4"))
      .arg(fichier, QString::number(refusee), raison, avant);
}

// The refusal is dropped: the caller only gets the records before the first refused one.
QList<FicheClient> FichierClient::decoder_tout(const QByteArray& contenu) {
  return lire_fiches(contenu).fiches;
}

// A shorter input is padded with blanks to the full record size, so the field reads never go past
// its data; a longer one is read from its first TAILLE_FICHE_CLIENT bytes only.
FicheClient FichierClient::decoder(const QByteArray& fiche) {
  if (fiche.size() >= TAILLE_FICHE_CLIENT) return decoder_octets(fiche.constData());
  QByteArray complete = fiche;
  complete.append(QByteArray(TAILLE_FICHE_CLIENT - fiche.size(), ' '));
  return decoder_octets(complete.constData());
}

// Starts from an all-blank record, so every field shorter than its width ends in blank padding.
QByteArray FichierClient::encoder(const FicheClient& f) {
  using namespace champs_fiche;
  QByteArray r(TAILLE_FICHE_CLIENT, ' ');
  poser_champ(r, contact, f.contact);
  poser_champ(r, societe, f.societe);
  poser_champ(r, telephone, f.telephone);
  poser_champ(r, fax, f.fax);
  poser_champ(r, email, f.email);
  poser_champ(r, page_web, f.page_web);
  poser_champ(r, pays, f.pays);
  poser_champ(r, prefixe, f.prefixe);
  poser_champ(r, adresse, f.adresse);
  return r;
}

}  // namespace orifex

namespace orifex::clients_serveur {

namespace {

// The order of these columns sets the value indexes used in lire and the order of the placeholders
// after numero in the upsert.
const char* const kColonnes = "contact, societe, telephone, fax, email, page_web, pays, prefixe, adresse";

bool lire(serveur::Connexion& c, QByteArray* contenu) {
  QSqlQuery q;
  if (!c.executer(QStringLiteral("SELECT %1 FROM %2 ORDER BY numero")
                      .arg(QString::fromLatin1(kColonnes), c.table(QStringLiteral("client"))),
                  {}, &q)) {
    return false;
  }
  // Cleared only once the query has succeeded. Each row is encoded to a fixed-width record, so the
  // content has the disk file's layout.
  contenu->clear();
  while (q.next()) {
    FicheClient f;
    f.contact = q.value(0).toString();
    f.societe = q.value(1).toString();
    f.telephone = q.value(2).toString();
    f.fax = q.value(3).toString();
    f.email = q.value(4).toString();
    f.page_web = q.value(5).toString();
    f.pays = q.value(6).toString();
    f.prefixe = q.value(7).toString();
    f.adresse = q.value(8).toString();
    contenu->append(FichierClient::encoder(f));
  }
  return true;
}

// numero comes first, then the nine columns in the order of kColonnes, matching the ten
// placeholders of the upsert.
QVariantList valeurs(int numero, const FicheClient& f) {
  return {numero, f.contact, f.societe, f.telephone, f.fax, f.email, f.page_web, f.pays, f.prefixe,
          f.adresse};
}

// Writes the records of `apres` over those of `avant`: the rows that differ, those past the
// end removed.
bool ecrire(serveur::Connexion& c, const QByteArray& avant, const QByteArray& apres) {
  const qsizetype n_avant = avant.size() / TAILLE_FICHE_CLIENT;
  const qsizetype n_apres = apres.size() / TAILLE_FICHE_CLIENT;
  const QString ecriture =
      QStringLiteral("INSERT INTO %1 AS c (numero, %2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON "
                     "CONFLICT (numero) DO UPDATE SET contact = EXCLUDED.contact, societe = "
                     "EXCLUDED.societe, telephone = EXCLUDED.telephone, fax = EXCLUDED.fax, email "
                     "= EXCLUDED.email, page_web = EXCLUDED.page_web, pays = EXCLUDED.pays, "
                     "prefixe = EXCLUDED.prefixe, adresse = EXCLUDED.adresse, version = "
                     "c.version + 1")
          .arg(c.table(QStringLiteral("client")), QString::fromLatin1(kColonnes));
  for (qsizetype i = 0; i < n_apres; ++i) {
    const QByteArray fiche = apres.mid(i * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT);
    // Only a record whose bytes differ from the one at the same place before is upserted, under
    // numero i + 1. An update also increments the row's version.
    if (i < n_avant && avant.mid(i * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT) == fiche) continue;
    if (!c.executer(ecriture, valeurs(int(i + 1), FichierClient::decoder(fiche)))) return false;
  }
  // When records were lost at the end, the rows past the new count go. For 3 records before and 2
  // after, numero 3 is deleted.
  return n_avant <= n_apres ||
         c.executer(QStringLiteral("DELETE FROM %1 WHERE numero > ?").arg(c.table(QStringLiteral("client"))),
                    {int(n_apres)});
}

}  // namespace

std::optional<QByteArray> octets(QString* erreur, qint64* generation) {
  serveur::Connexion* c = serveur::connexion_prete(erreur);
  if (!c) return std::nullopt;
  QByteArray contenu;
  qint64 g = 0;
  // One state of the book: the count and the records read in one transaction.
  const bool ok = c->transaction([&] {
    QSqlQuery q;
    if (!c->executer(QStringLiteral("SELECT generation FROM %1").arg(c->table(QStringLiteral("carnet"))),
                     {}, &q) ||
        !q.next()) {
      return false;
    }
    g = q.value(0).toLongLong();
    return lire(*c, &contenu);
  });
  if (!ok) {
    if (erreur) *erreur = c->erreur();
    return std::nullopt;
  }
  if (generation) *generation = g;
  return contenu;
}

Issue changer(const std::function<bool(const QByteArray&, qint64, QByteArray*)>& changement) {
  Issue r;
  serveur::Connexion* c = serveur::connexion_prete(&r.erreur);
  if (!c) return r;
  bool refuse = false;
  const bool ok = c->transaction([&] {
    QSqlQuery q;
    // FOR UPDATE holds the carnet row until the transaction ends, so two changes cannot both start
    // from the same generation.
    if (!c->executer(QStringLiteral("SELECT generation FROM %1 WHERE id = 1 FOR UPDATE")
                         .arg(c->table(QStringLiteral("carnet"))),
                     {}, &q) ||
        !q.next()) {
      return false;
    }
    const qint64 g = q.value(0).toLongLong();
    QByteArray avant;
    if (!lire(*c, &avant)) return false;
    QByteArray apres;
    // A refusal by the callback ends the transaction without copying the connection's error into
    // `erreur`, which sets it apart from a database failure.
    if (!changement(avant, g, &apres)) {
      refuse = true;
      return false;
    }
    r.generation = g;
    // When nothing changed, the generation stays g and ecrit stays false.
    if (apres == avant) return true;
    if (!ecrire(*c, avant, apres)) return false;
    r.generation = g + 1;
    r.ecrit = true;
    return c->executer(QStringLiteral("UPDATE %1 SET generation = ? WHERE id = 1")
                           .arg(c->table(QStringLiteral("carnet"))),
                       {r.generation});
  });
  r.ok = ok;
  if (!ok) {
    r.ecrit = false;
    if (!refuse) r.erreur = c->erreur();
  }
  return r;
}

bool remplir(const QByteArray& contenu, QString* erreur) {
  const Issue r = changer([&](const QByteArray& avant, qint64, QByteArray* apres) {
    *apres = avant + contenu.left(contenu.size() / TAILLE_FICHE_CLIENT * TAILLE_FICHE_CLIENT);
    return true;
  });
  if (!r.ok && erreur) *erreur = r.erreur;
  return r.ok;
}

}  // namespace orifex::clients_serveur
