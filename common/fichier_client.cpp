#include "common/fichier_client.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>

#include "common/chemins.h"
#include "common/serveur.h"
#include "common/cp1252.h"
#include "common/nombres.h"

namespace orifex {

namespace {

QString lire_champ(const char* fiche, ChampFiche c) {
  int n = c.largeur;
  while (n > 0 && fiche[c.debut + n - 1] == ' ') --n;
  return depuis_cp1252(QByteArray::fromRawData(fiche + c.debut, n));
}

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
  return c != 0 ? c < 0 : a < b;
}

QStringList societes_clients(const QString& chemin, const ChoixSocietes& choix) {
  QStringList r;
  for (const FicheClient& f : FichierClient(chemin).toutes()) {
    if (choix.filtre_pays && f.france() != (*choix.filtre_pays == 0)) continue;
    const QString societe = choix.rognees ? f.societe.trimmed() : f.societe;
    if (choix.sans_vides && societe.isEmpty()) continue;
    if (choix.sans_doublons && r.contains(societe)) continue;
    r << societe;
  }
  if (choix.alphabetique) std::stable_sort(r.begin(), r.end(), avant_alphabetique);
  return r;
}

bool FichierClient::sur_serveur() const {
  return chemin_ == chemin_fichier_clients() && serveur::serveur_actif();
}

bool FicheClient::france() const {
  return lire_nombre(pays) == 0.0;
}

int FichierClient::nombre_fiches() const {
  if (sur_serveur()) {
    const auto o = clients_serveur::octets();
    return o ? int(o->size() / TAILLE_FICHE_CLIENT) : 0;
  }
  const QFileInfo info(chemin_);
  if (!info.isFile()) return 0;
  return static_cast<int>(info.size() / TAILLE_FICHE_CLIENT);
}

QByteArray FichierClient::fiche(int n) const {
  if (sur_serveur()) {
    const auto o = clients_serveur::octets();
    if (!o || n < 1 || qsizetype(n) * TAILLE_FICHE_CLIENT > o->size()) return {};
    return o->mid(qsizetype(n - 1) * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT);
  }
  if (n < 1 || n > nombre_fiches()) return {};
  QFile f(chemin_);
  if (!f.open(QIODevice::ReadOnly)) return {};
  if (!f.seek(static_cast<qint64>(n - 1) * TAILLE_FICHE_CLIENT)) return {};
  const QByteArray r = f.read(TAILLE_FICHE_CLIENT);
  return r.size() == TAILLE_FICHE_CLIENT ? r : QByteArray();
}

QList<FicheClient> FichierClient::toutes() const {
  if (sur_serveur()) return decoder_tout(clients_serveur::octets().value_or(QByteArray()));
  QFile f(chemin_);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return decoder_tout(f.readAll());
}

QList<FicheClient> FichierClient::decoder_tout(const QByteArray& contenu) {
  QList<FicheClient> r;
  const qsizetype n = contenu.size() / TAILLE_FICHE_CLIENT;
  r.reserve(n);
  for (qsizetype i = 0; i < n; ++i) {
    r.append(decoder_octets(contenu.constData() + i * TAILLE_FICHE_CLIENT));
  }
  return r;
}

FicheClient FichierClient::decoder(const QByteArray& fiche) {
  if (fiche.size() >= TAILLE_FICHE_CLIENT) return decoder_octets(fiche.constData());
  QByteArray complete = fiche;
  complete.append(QByteArray(TAILLE_FICHE_CLIENT - fiche.size(), ' '));
  return decoder_octets(complete.constData());
}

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

const char* const kColonnes = "contact, societe, telephone, fax, email, page_web, pays, prefixe, adresse";

bool lire(serveur::Connexion& c, QByteArray* contenu) {
  QSqlQuery q;
  if (!c.executer(QStringLiteral("SELECT %1 FROM %2 ORDER BY numero")
                      .arg(QString::fromLatin1(kColonnes), c.table(QStringLiteral("client"))),
                  {}, &q)) {
    return false;
  }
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
    if (i < n_avant && avant.mid(i * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT) == fiche) continue;
    if (!c.executer(ecriture, valeurs(int(i + 1), FichierClient::decoder(fiche)))) return false;
  }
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
    if (!changement(avant, g, &apres)) {
      refuse = true;
      return false;
    }
    r.generation = g;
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
