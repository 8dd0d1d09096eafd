#include "addressbook/carnet.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/chemins.h"

namespace orifex::carnet {

namespace {

QString echec_ecriture(const QString& chemin, const QString& raison) {
  return QStringLiteral("Le fichier « %1 » n'a pas pu être enregistré :\n%2\n\n"
                        "Il est resté tel qu'il était.")
      .arg(QDir::toNativeSeparators(chemin), raison);
}

QByteArray fiches_entieres(const QByteArray& contenu) {
  return contenu.left(contenu.size() / TAILLE_FICHE_CLIENT * TAILLE_FICHE_CLIENT);
}

}  // namespace

QString chemin_fichier_carnet() { return RenvoiChemin(QStringLiteral("orifexclient.fic")); }

QString nom_fichier(const QString& chemin) {
  const qsizetype i = std::max(chemin.lastIndexOf(QLatin1Char('/')),
                               chemin.lastIndexOf(QLatin1Char('\\')));
  return i < 0 ? chemin : chemin.mid(i + 1);
}

QString dossier_temp_utilisateur() {
  const uint uid = ::getuid();
  const QString dossier =
      QDir(QDir::tempPath()).filePath(QStringLiteral("orifexclient-%1").arg(uid));
  QFileInfo info(dossier);
  if (!info.exists()) {
    if (!QDir().mkpath(dossier)) return {};
    QFile::setPermissions(dossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    info.refresh();
  }
  // A folder of that name made by somebody else would let them read or swap the undo copy.
  if (!info.isDir() || info.isSymLink() || info.ownerId() != uid) return {};
  return dossier;
}

QString chemin_annulation(const QString& chemin_demarrage) {
  const QString dossier = dossier_temp_utilisateur();
  if (dossier.isEmpty()) return {};
  return dossier + QStringLiteral("/oldtemp") + nom_fichier(chemin_demarrage);
}

QStringList liste_societes(const QList<FicheClient>& fiches) {
  QStringList r;
  QSet<QString> vues;
  for (const FicheClient& f : fiches) {
    const QString s = f.societe.trimmed();
    if (s.isEmpty()) continue;
    const QString cle = s.toUpper();
    if (vues.contains(cle)) continue;
    vues.insert(cle);
    r.append(s);
  }
  return r;
}

Resultat ecrire_fichier(const QString& chemin, const QByteArray& contenu) {
  QSaveFile f(chemin);
  if (!f.open(QIODevice::WriteOnly)) return Resultat::echec(echec_ecriture(chemin, f.errorString()));
  if (f.write(contenu) != contenu.size()) {
    const QString raison = f.errorString();
    f.cancelWriting();
    return Resultat::echec(echec_ecriture(chemin, raison));
  }
  if (!f.commit()) return Resultat::echec(echec_ecriture(chemin, f.errorString()));
  return {};
}

Resultat FichierCarnet::ouvrir() const {
  if (fichier_existe(chemin_)) return {};
  QFileInfo info(chemin_);
  if (info.exists()) {
    return Resultat::echec(QStringLiteral("« %1 » n'est pas un fichier : le fichier client ne "
                                          "peut pas être créé.")
                               .arg(QDir::toNativeSeparators(chemin_)));
  }
  const Resultat r = ecrire_fichier(chemin_, QByteArray());
  if (!r.ok) {
    return Resultat::echec(QStringLiteral("Le fichier client « %1 » n'a pas pu être créé :\n%2")
                               .arg(QDir::toNativeSeparators(chemin_), r.message));
  }
  return r;
}

int FichierCarnet::nombre() const { return FichierClient(chemin_).nombre_fiches(); }

Resultat FichierCarnet::lire_octets(QByteArray* contenu) const {
  QFile f(chemin_);
  if (!f.exists()) {
    contenu->clear();
    return {};
  }
  if (!f.open(QIODevice::ReadOnly)) {
    return Resultat::echec(QStringLiteral("Le fichier client « %1 » ne peut pas être lu :\n%2")
                               .arg(QDir::toNativeSeparators(chemin_), f.errorString()));
  }
  *contenu = f.readAll();
  return {};
}

Resultat FichierCarnet::lire_tout(QList<FicheClient>* fiches) const {
  QByteArray contenu;
  const Resultat r = lire_octets(&contenu);
  if (r.ok) *fiches = FichierClient::decoder_tout(contenu);
  return r;
}

std::optional<FicheClient> FichierCarnet::lire(int n) const {
  const QByteArray octets = FichierClient(chemin_).fiche(n);
  if (octets.isEmpty()) return std::nullopt;
  return FichierClient::decoder(octets);
}

QStringList FichierCarnet::liste_societes() const {
  QList<FicheClient> fiches;
  lire_tout(&fiches);
  return carnet::liste_societes(fiches);
}

Resultat FichierCarnet::ajouter(const FicheClient& fiche) const {
  QByteArray contenu;
  if (Resultat r = lire_octets(&contenu); !r.ok) return r;
  return ecrire_fichier(chemin_, fiches_entieres(contenu) + FichierClient::encoder(fiche));
}

Resultat FichierCarnet::remplacer(int n, const FicheClient& fiche) const {
  QByteArray contenu;
  if (Resultat r = lire_octets(&contenu); !r.ok) return r;
  if (n < 1 || n > contenu.size() / TAILLE_FICHE_CLIENT) {
    return Resultat::echec(QStringLiteral("La référence n° %1 n'existe plus dans le fichier "
                                          "client : elle n'a pas été modifiée.")
                               .arg(n));
  }
  contenu.replace(static_cast<qsizetype>(n - 1) * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT,
                  FichierClient::encoder(fiche));
  return ecrire_fichier(chemin_, contenu);
}

Resultat FichierCarnet::supprimer(const QSet<int>& numeros) const {
  QByteArray contenu;
  if (Resultat r = lire_octets(&contenu); !r.ok) return r;
  if (annulation_.isEmpty()) {
    return Resultat::echec(QStringLiteral("Le dossier temporaire de la copie d'annulation ne "
                                          "peut pas être créé : rien n'a été supprimé."));
  }
  const qsizetype n = contenu.size() / TAILLE_FICHE_CLIENT;
  QByteArray reste;
  reste.reserve(contenu.size());
  for (qsizetype i = 0; i < n; ++i) {
    if (numeros.contains(static_cast<int>(i + 1))) continue;
    reste.append(contenu.constData() + i * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT);
  }
  // The undo copy first: if it cannot be written, nothing is deleted.
  if (Resultat r = ecrire_fichier(annulation_, contenu); !r.ok) {
    return Resultat::echec(QStringLiteral("La copie d'annulation n'a pas pu être faite : rien "
                                          "n'a été supprimé.\n\n") +
                           r.message);
  }
  return ecrire_fichier(chemin_, reste);
}

bool FichierCarnet::annulation_possible() const {
  return !annulation_.isEmpty() && fichier_existe(annulation_);
}

Resultat FichierCarnet::annuler() const {
  QFile copie(annulation_);
  if (!copie.open(QIODevice::ReadOnly)) {
    return Resultat::echec(QStringLiteral("La copie d'annulation ne peut pas être lue :\n%1")
                               .arg(copie.errorString()));
  }
  return ecrire_fichier(chemin_, copie.readAll());
}

}  // namespace orifex::carnet
