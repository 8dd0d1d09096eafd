#include "addressbook/carnet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

#include "common/chemins.h"
#include "common/serveur.h"
#include "common/cp1252.h"
#include "common/magasins.h"
#include "common/langue.h"

namespace orifex::carnet {

namespace {

// The lock file could not be made: the folder refuses it (EACCES, EROFS, EPERM), or the lock's
// few bytes could not be written, a full disk being told from another failure by the folder's
// free space.
QString verrou_impossible(const QString& chemin, int code) {
  const QString dossier = QFileInfo(chemin).absolutePath();
  const QStorageInfo disque(dossier);
  QString cause =
      QStringLiteral("le fichier de verrou n'a pas pu être créé dans le dossier « %1 »");
  if (code == EACCES || code == EROFS || code == EPERM) {
    cause = QStringLiteral("le dossier « %1 » est protégé en écriture");
  } else if (code == ENOSPC || code == EDQUOT || (disque.isValid() && disque.bytesAvailable() < 4096)) {
    cause = QStringLiteral("le disque du dossier « %1 » est plein : libérez de la place, puis "
                           "recommencez");
  }
  return QStringLiteral("Le fichier client ne peut pas être verrouillé : %1.\n\nIl est resté "
                        "tel qu'il était.")
      .arg(cause.arg(QDir::toNativeSeparators(dossier)));
}

QString echec_ecriture(const QString& chemin, const QString& raison) {
  return QStringLiteral("Le fichier « %1 » n'a pas pu être enregistré :\n%2\n\n"
                        "Il est resté tel qu'il était.")
      .arg(QDir::toNativeSeparators(chemin), raison);
}

QByteArray fiches_entieres(const QByteArray& contenu) {
  return contenu.left(contenu.size() / TAILLE_FICHE_CLIENT * TAILLE_FICHE_CLIENT);
}

QByteArray empreinte(const QByteArray& octets) {
  return QCryptographicHash::hash(octets, QCryptographicHash::Sha256);
}

FicheClient fiche_numero(const QByteArray& contenu, qsizetype i) {
  return FichierClient::decoder(contenu.mid(i * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT));
}

// The record (from 0) of `contenu` holding what the user saw: the one at the number seen when
// it still holds it, else the first one with that content not already `pris`; -1 when the
// record changed or vanished.
qsizetype retrouver(const QByteArray& contenu, const FicheVue& vue, const QSet<qsizetype>& pris) {
  const qsizetype n = contenu.size() / TAILLE_FICHE_CLIENT;
  const qsizetype vu = vue.numero - 1;
  if (vu >= 0 && vu < n && !pris.contains(vu) && fiche_numero(contenu, vu) == vue.fiche) return vu;
  for (qsizetype i = 0; i < n; ++i) {
    if (!pris.contains(i) && fiche_numero(contenu, i) == vue.fiche) return i;
  }
  return -1;
}

Resultat disparue(const FicheVue& vue, const QString& action) {
  return Resultat::echec(
      QStringLiteral("La référence \"%1\" a été modifiée ou supprimée par un autre programme "
                     "depuis son affichage : elle n'a pas été %2, et rien n'a été changé.\n\n"
                     "La liste montre maintenant le fichier tel qu'il est.")
          .arg(vue.fiche.contact.trimmed(), action));
}

// The temporary file a write of "name" goes through lies beside it as ".name" + this mark +
// eight letters or digits: hidden, and named as nobody names a copy, so that what a write cut
// short leaves is never taken for a copy the user made ("orifexclient.fic.bak001").
const QString kMarqueEcriture = QStringLiteral("~orifexclient-ecriture-");
constexpr int kLongueurSuffixe = 8;

QString suffixe_aleatoire() {
  static const char lettres[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString s;
  for (int i = 0; i < kLongueurSuffixe; ++i) {
    s += QLatin1Char(lettres[QRandomGenerator::global()->bounded(int(sizeof lettres) - 1)]);
  }
  return s;
}

QString modifie_depuis_votre_modification() {
  return QStringLiteral(
      "Le fichier client a été modifié par un autre programme depuis votre dernière "
      "modification : l'annuler effacerait aussi ce changement. Rien n'a été annulé.");
}

// A change on the server: the same rules over the records' bytes, held by the server's
// transaction instead of the file's lock.
Resultat echec_serveur(const QString& erreur) {
  return Resultat::echec(QStringLiteral("Le fichier client n'a pas pu être enregistré :\n%1\n\n"
                                        "Il est resté tel qu'il était.")
                             .arg(erreur));
}

const char* const kNomsChamps[] = {"Contact", "Société", "Téléphone", "Fax",   "Adresse",
                                   "Page Web", "E-Mail", "Pays",      "Préfix"};

}  // namespace

std::optional<CaractereRefuse> caractere_refuse(const FicheClient& f) {
  // In the order of the grid's columns, so that the form can put the focus on the field.
  const QString* champs[] = {&f.contact, &f.societe,  &f.telephone, &f.fax,    &f.adresse,
                             &f.page_web, &f.email,   &f.pays,      &f.prefixe};
  for (int i = 0; i < 9; ++i) {
    // The one rule of both stores for control characters (common/cp1252.h): the folder's file
    // would keep them, the server refuses them, so neither takes them.
    if (const auto c = caractere_de_controle(*champs[i])) {
      return CaractereRefuse{
          i, *c,
          texte_local(QStringLiteral("Le champ « %1 » ne peut pas être enregistré : %2.\nRien n'a "
                                     "été enregistré."),
                      QStringLiteral("Field \"%1\" cannot be saved: %2.\nNothing was saved."))
              .arg(QString::fromUtf8(kNomsChamps[i]), raison_caractere_de_controle(*c))};
    }
    if (const auto c = caractere_hors_cp1252(*champs[i])) {
      return CaractereRefuse{
          i, *c,
          QStringLiteral("Le caractère %1 du champ « %2 » ne peut pas être enregistré : le "
                         "fichier client ne garde que les caractères d'Europe de l'Ouest "
                         "(Windows-1252).\nRemplacez-le, par exemple par la lettre sans "
                         "accent ; rien n'a été enregistré.")
              .arg(nommer_caractere(*c), QString::fromUtf8(kNomsChamps[i]))};
    }
  }
  return std::nullopt;
}

Resultat sous_verrou(const QString& chemin, const std::function<Resultat(const VerrouPartage&)>& faire,
                     const ReglagesVerrou& reglages) {
  VerrouPartage::Reglages partage = reglages;
  if (partage.objet.isEmpty()) partage.objet = QStringLiteral("le fichier client");
  VerrouPartage verrou(chemin + QStringLiteral(".lock"), std::move(partage));
  if (!verrou.prendre(reglages.attente_ms)) {
    const QString fichier_verrou = QDir::toNativeSeparators(verrou.chemin());
    switch (verrou.empechement()) {
      case VerrouPartage::Empechement::Dossier:
        return Resultat::echec(
            QStringLiteral("Le fichier client ne peut pas être verrouillé : « %1 » est un dossier, "
                           "à la place du fichier de verrou. Supprimez ou renommez ce dossier, puis "
                           "recommencez.\n\nIl est resté tel qu'il était.")
                .arg(fichier_verrou));
      case VerrouPartage::Empechement::Reste:
        return Resultat::echec(
            QStringLiteral("Le fichier client ne peut pas être verrouillé : le verrou « %1 », que "
                           "plus aucun programme ne renouvelle, ne peut pas être retiré (%2). Rendez "
                           "son dossier modifiable ou supprimez ce fichier, puis recommencez.\n\nIl "
                           "est resté tel qu'il était.")
                .arg(fichier_verrou, raison_ecriture(verrou.erreur())));
      case VerrouPartage::Empechement::Remise:
        return Resultat::echec(
            QStringLiteral("Le fichier client ne peut pas être verrouillé : le verrou « %1 », écarté "
                           "un instant pour être examiné, était encore tenu et n'a pas pu être remis "
                           "en place (%2). Le programme qui le tient n'enregistrera pas sa "
                           "modification en cours. Vérifiez que le dossier répond, puis "
                           "recommencez.\n\nLe fichier client est resté tel qu'il était : rien n'a "
                           "été changé.")
                .arg(fichier_verrou, raison_ecriture(verrou.erreur())));
      case VerrouPartage::Empechement::Abandon:
        return Resultat::echec(
            (verrou.occupant().isEmpty()
                 ? QStringLiteral("Vous avez abandonné l'attente du fichier client")
                 : QStringLiteral("Vous avez abandonné l'attente du fichier client, verrouillé par "
                                  "l'ordinateur « %1 »")
                       .arg(verrou.occupant())) +
            QStringLiteral(" : rien n'a été changé.\n\nIl est resté tel qu'il était."));
      case VerrouPartage::Empechement::Aucun: break;
    }
    if (verrou.erreur() != 0) return Resultat::echec(verrou_impossible(chemin, verrou.erreur()));
    const QString poste = verrou.occupant();
    return Resultat::echec(
        poste.isEmpty()
            ? QStringLiteral("Le fichier client est en cours d'écriture par un autre programme : "
                             "réessayez dans un instant.\n\nIl est resté tel qu'il était.")
            : QStringLiteral("Le fichier client est en cours d'écriture par l'ordinateur « %1 » : "
                             "réessayez dans un instant.\n\nIl est resté tel qu'il était.")
                  .arg(poste));
  }
  return faire(verrou);
}

Resultat sous_verrou(const QString& chemin, const std::function<Resultat()>& faire, int attente_ms) {
  ReglagesVerrou r;
  r.attente_ms = attente_ms;
  return sous_verrou(chemin, [&](const VerrouPartage&) { return faire(); }, r);
}

QString verrou_perdu(const QString& chemin, const VerrouPartage& verrou, int code) {
  const QString preneur = verrou.preneur();
  const QString qui = preneur.isEmpty() ? QStringLiteral("un autre programme")
                                        : QStringLiteral("l'ordinateur « %1 »").arg(preneur);
  const QString fin = QStringLiteral("\n\nRien n'a été écrit : recommencez, la modification partira "
                                     "du fichier tel qu'il est maintenant.");
  if (code == ENOENT) {
    return QStringLiteral("Le fichier « %1 » n'a pas été enregistré : pendant l'écriture, son verrou "
                          "est passé à %2, qui a modifié le fichier entre-temps.")
               .arg(QDir::toNativeSeparators(chemin), qui) +
           fin;
  }
  if (code != ENOLCK) {
    const QString cause =
        code == ETIMEDOUT ? QStringLiteral("le dossier partagé n'a pas répondu à temps")
                          : QStringLiteral("système : %1").arg(QString::fromLocal8Bit(std::strerror(code)));
    return QStringLiteral("Le fichier « %1 » n'a pas été enregistré : son verrou n'a pas pu être "
                          "renouvelé à temps (%2), et un autre ordinateur a pu le reprendre et "
                          "modifier le fichier entre-temps.")
               .arg(QDir::toNativeSeparators(chemin), cause) +
           fin;
  }
  if (preneur.isEmpty()) {
    return QStringLiteral("Le fichier « %1 » n'a pas été enregistré : pendant l'écriture, son verrou "
                          "a été écarté par un autre programme, qui a pu le modifier entre-temps.")
               .arg(QDir::toNativeSeparators(chemin)) +
           fin;
  }
  return QStringLiteral("Le fichier « %1 » n'a pas été enregistré : pendant l'écriture, son verrou "
                        "est passé à %2, qui a pu le modifier entre-temps.")
             .arg(QDir::toNativeSeparators(chemin), qui) +
         fin;
}

bool identite_fichier(const QString& chemin, IdentiteFichier* identite) {
  // Opened rather than looked up: on a network file system an opening asks the folder's
  // computer afresh, where a look may give what it cached.
  const std::optional<ReleveFichier> r = relever_fichier(QFile::encodeName(chemin));
  if (!r) return false;
  *identite = *r;
  return true;
}

Resultat supprimer_restes_ecriture(const QString& chemin, const QString& poste, bool creation) {
  if (chemin.isEmpty()) return {};
  const QFileInfo info(chemin);
  const QDir dossier = info.absoluteDir();
  const QString debut = QLatin1Char('.') + info.fileName() + kMarqueEcriture;
  const QRegularExpression reste(QRegularExpression::anchoredPattern(
      QRegularExpression::escape(debut) + QStringLiteral("[A-Za-z0-9]{%1}").arg(kLongueurSuffixe)));
  for (const QString& nom : dossier.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!reste.match(nom).hasMatch()) continue;
    const QString fichier = dossier.filePath(nom);
    int e = etape_verrou("nettoyage", poste);
    if (e == 0 && ::unlink(QFile::encodeName(fichier).constData()) != 0 && errno != ENOENT) e = errno;
    if (e == 0) continue;
    const QString reste =
        QStringLiteral("le fichier « %1 », laissé par une écriture interrompue (celle d'un "
                       "ordinateur arrêté ou mis en veille pendant qu'il enregistrait), ne peut pas "
                       "être supprimé (%2). Tant qu'il est là, cette écriture peut encore se poser "
                       "sur le fichier client et défaire une modification faite depuis. Supprimez "
                       "ce fichier, ou faites donner le droit de supprimer des fichiers dans le "
                       "dossier « %3 », puis recommencez.")
            .arg(QDir::toNativeSeparators(fichier), raison_ecriture(e),
                 QDir::toNativeSeparators(dossier.absolutePath()));
    if (creation) {
      // There was no file yet: nothing stayed as it was, none was made.
      return Resultat::echec(
          QStringLiteral("Le fichier client « %1 » n'a pas pu être créé : ")
              .arg(QDir::toNativeSeparators(info.absoluteFilePath())) +
          reste + QStringLiteral("\n\nAucun fichier client n'a été créé."));
    }
    return Resultat::echec(QStringLiteral("Le fichier client n'a pas été modifié : ") + reste +
                           QStringLiteral("\n\nLe fichier client est resté tel qu'il était : "
                                          "rien n'a été changé."));
  }
  return {};
}

bool ecrire_entier(const QString& chemin, const QByteArray& contenu, QString* raison, int* code,
                   const VerrouPartage* verrou, const IdentiteFichier* lu) {
  auto echec = [&](int e) {
    if (code) *code = e;
    if (raison) *raison = QString::fromLocal8Bit(std::strerror(e));
    return false;
  };
  // A link is written through: it keeps pointing where the user made it point.
  QFileInfo info(chemin);
  if (info.isSymLink()) info.setFile(info.symLinkTarget());
  const QByteArray cible = QFile::encodeName(info.absoluteFilePath());
  QByteArray temporaire;
  int fd = -1;
  for (int essai = 0; fd < 0 && essai < 100; ++essai) {
    const QString nom = QLatin1Char('.') + info.fileName() + kMarqueEcriture + suffixe_aleatoire();
    temporaire = QFile::encodeName(info.absoluteDir().filePath(nom));
    fd = ::open(temporaire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return echec(errno);
  }
  if (fd < 0) return echec(EEXIST);
  auto abandonner = [&](int e) {
    ::close(fd);
    ::unlink(temporaire.constData());
    return echec(e);
  };
  // A file written again keeps its permissions; a new one gets those of any new file.
  struct stat etat;
  if (::stat(cible.constData(), &etat) == 0 && ::fchmod(fd, etat.st_mode & 07777) != 0) {
    return abandonner(errno);
  }
  for (qsizetype fait = 0; fait < contenu.size();) {
    const ssize_t n = ::write(fd, contenu.constData() + fait, size_t(contenu.size() - fait));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return abandonner(n < 0 ? errno : EIO);
    fait += n;
  }
  if (::fsync(fd) != 0 && errno != EINVAL) return abandonner(errno);
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(temporaire.constData());
    return echec(e);
  }
  // The last looks before the file is replaced. A lock taken over while this wrote, or one not
  // renewed lately (another computer may take it over at any moment), means that another
  // program may have written since this one read, and its change would be lost.
  auto refuser = [&](int e) {
    ::unlink(temporaire.constData());
    if (code) *code = ENOLCK;
    if (raison) *raison = verrou_perdu(chemin, *verrou, e);
    return false;
  };
  if (verrou) {
    if (const int e = verrou->pret_a_ecrire(); e != 0) return refuser(e);
    (void)etape_verrou("remplacement", verrou->poste());
    // The file itself, last: the one read still in place (or still missing), whatever the
    // lock says. A program frozen since the look above, whose lock was taken over meanwhile,
    // finds the file the other one wrote.
    if (lu) {
      IdentiteFichier maintenant;
      if (!identite_fichier(info.absoluteFilePath(), &maintenant) || !(maintenant == *lu)) {
        (void)verrou->a_moi();  // names the taker, when there is one
        return refuser(ENOLCK);
      }
    }
    // No file operation between this and the rename: only the clock is read again. A lock
    // found gone meanwhile was moved aside by a taker, which is what the user is told.
    if (!verrou->renouvele_recemment()) return refuser(verrou->perdu() ? ENOLCK : ETIMEDOUT);
    (void)etape_verrou("renommage", verrou->poste());
  }
  if (::rename(temporaire.constData(), cible.constData()) != 0) {
    const int e = errno;
    // The temporary file gone under a lock: a program that took the lock over from this one,
    // frozen since its last look, cleared what it took for a killed writer's leftover, and
    // may have changed the file since. Nothing was written.
    if (verrou && e == ENOENT && ::access(temporaire.constData(), F_OK) != 0) {
      (void)verrou->a_moi();  // names the taker, when its lock is still there
      if (code) *code = ENOLCK;
      if (raison) *raison = verrou_perdu(chemin, *verrou, ENOENT);
      return false;
    }
    ::unlink(temporaire.constData());
    return echec(e);
  }
  return true;
}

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
    const QString cle = majuscules_cp1252(s);
    if (vues.contains(cle)) continue;
    vues.insert(cle);
    r.append(s);
  }
  return r;
}

QString raison_ecriture(int code) {
  QString r = QStringLiteral("le système a refusé l'écriture");
  if (code == ENOSPC || code == EDQUOT) {
    r = QStringLiteral("le disque est plein : libérez de la place, puis recommencez");
  } else if (code == EROFS || code == EACCES || code == EPERM) {
    r = QStringLiteral("le fichier ou son dossier est protégé en écriture");
  }
  return r + QStringLiteral(" (système : %1)").arg(QString::fromLocal8Bit(std::strerror(code)));
}

Resultat ecrire_fichier(const QString& chemin, const QByteArray& contenu, const VerrouPartage* verrou,
                        const IdentiteFichier* lu) {
  int code = 0;
  QString raison;
  if (!ecrire_entier(chemin, contenu, &raison, &code, verrou, lu)) {
    if (verrou && code == ENOLCK) return Resultat::echec(raison);
    return Resultat::echec(echec_ecriture(chemin, raison_ecriture(code)));
  }
  return {};
}

// ---- The two stores of the book.

class FichierCarnet::Magasin {
 public:
  virtual ~Magasin() = default;
  virtual Resultat ouvrir(const FichierCarnet& f) const = 0;
  virtual int nombre(const FichierCarnet& f) const = 0;
  virtual Resultat lire_octets(const FichierCarnet& f, QByteArray* contenu,
                               IdentiteFichier* identite) const = 0;
  virtual std::optional<FicheClient> lire(const FichierCarnet& f, int n) const = 0;
  virtual Resultat modifier(const FichierCarnet& f, const Changement& changement) const = 0;
  virtual bool annulation_possible(const FichierCarnet& f) const = 0;
  virtual Resultat annuler(const FichierCarnet& f) const = 0;
};

// The customer file of the program folder, changed under its lock with the undo copy beside it.
class FichierCarnet::Dossier final : public FichierCarnet::Magasin {
 public:
  Resultat ouvrir(const FichierCarnet& f) const override {
    // A missing file is created in a change like any other: an address book that starts while
    // another computer adds its first customers never replaces them by an empty file. A write cut
    // short before its rename leaves its temporary file: nobody writes while the lock is held,
    // so any such file now is a leftover (the next change clears them as well).
    //
    // A file that is there is read without the lock: the lock is then asked for once, to clear
    // those leftovers, and not waited for. Another computer's lock, left or live, never holds
    // the start up.
    ReglagesVerrou reglages = f.verrou_;
    if (fichier_existe(f.chemin_)) reglages.attente_ms = 0;
    Resultat creation;
    const Resultat r = sous_verrou(f.chemin_, [&](const VerrouPartage& verrou) {
      const bool present = fichier_existe(f.chemin_);
      const Resultat restes = supprimer_restes_ecriture(f.chemin_, verrou.poste(), !present);
      (void)supprimer_restes_ecriture(f.annulation_);
      if (present || fichier_existe(f.chemin_)) return Resultat{};
      if (!restes.ok) return restes;
      if (QFileInfo::exists(f.chemin_)) {
        return Resultat::echec(QStringLiteral("« %1 » n'est pas un fichier : le fichier client ne "
                                              "peut pas être créé.")
                                   .arg(QDir::toNativeSeparators(f.chemin_)));
      }
      IdentiteFichier absent;
      if (!identite_fichier(f.chemin_, &absent) || absent.existe) {
        return Resultat::echec(QStringLiteral("Le fichier client « %1 » ne peut pas être lu.")
                                   .arg(QDir::toNativeSeparators(f.chemin_)));
      }
      (void)etape_verrou("creation", verrou.poste());
      QString raison;
      int code = 0;
      if (!ecrire_entier(f.chemin_, QByteArray(), &raison, &code, &verrou, &absent)) {
        // There was no file yet: the reason alone, and that none was made.
        creation = Resultat::echec(
            QStringLiteral("Le fichier client « %1 » n'a pas pu être créé :\n%2\n\nAucun fichier "
                           "client n'a été créé.")
                .arg(QDir::toNativeSeparators(f.chemin_), code == ENOLCK ? raison : raison_ecriture(code)));
      }
      return creation;
    }, reglages);
    if (!creation.ok) return creation;
    // A file that is there opens even when its lock is busy: only its creation needs the lock.
    if (!r.ok && !fichier_existe(f.chemin_)) return r;
    return {};
  }

  // Read from the file itself, as every change of this book is, whatever another reader of the
  // program asks.
  int nombre(const FichierCarnet& f) const override {
    return int(clients_du_dossier().taille(f.chemin_) / TAILLE_FICHE_CLIENT);
  }

  Resultat lire_octets(const FichierCarnet& f, QByteArray* contenu,
                       IdentiteFichier* identite) const override {
    QFile fichier(f.chemin_);
    if (!fichier.exists()) {
      // Looked at again by its identity: a file made since the look above is not taken as missing.
      if (identite && !identite_fichier(f.chemin_, identite)) {
        return Resultat::echec(QStringLiteral("Le fichier client « %1 » ne peut pas être lu :\n%2")
                                   .arg(QDir::toNativeSeparators(f.chemin_), QString::fromLocal8Bit(std::strerror(errno))));
      }
      if (identite && identite->existe) {
        return Resultat::echec(QStringLiteral("Le fichier client « %1 » vient d'être créé par un autre "
                                              "programme : recommencez.")
                                   .arg(QDir::toNativeSeparators(f.chemin_)));
      }
      contenu->clear();
      return {};
    }
    if (!fichier.open(QIODevice::ReadOnly)) {
      return Resultat::echec(QStringLiteral("Le fichier client « %1 » ne peut pas être lu :\n%2")
                                 .arg(QDir::toNativeSeparators(f.chemin_), fichier.errorString()));
    }
    if (identite) {
      // The identity of the very file read, taken from its open handle.
      const std::optional<ReleveFichier> r = relever_descripteur(fichier.handle());
      if (!r) {
        return Resultat::echec(QStringLiteral("Le fichier client « %1 » ne peut pas être lu :\n%2")
                                   .arg(QDir::toNativeSeparators(f.chemin_), QString::fromLocal8Bit(std::strerror(errno))));
      }
      *identite = *r;
    }
    *contenu = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError) {
      return Resultat::echec(QStringLiteral("Le fichier client « %1 » ne peut pas être lu :\n%2")
                                 .arg(QDir::toNativeSeparators(f.chemin_), fichier.errorString()));
    }
    return {};
  }

  std::optional<FicheClient> lire(const FichierCarnet& f, int n) const override {
    const QByteArray octets = clients_du_dossier().fiche(f.chemin_, n);
    if (octets.isEmpty()) return std::nullopt;
    return FichierClient::decoder(octets);
  }

  Resultat modifier(const FichierCarnet& f, const Changement& changement) const override {
    return sous_verrou(f.chemin_, [&](const VerrouPartage& verrou) -> Resultat {
      // What writers killed before their rename left (each as big as the file) goes now: nobody
      // else writes while the lock is held. One that cannot be removed stops the change: a
      // writer frozen before its rename could still put it over this change once it wakes.
      if (Resultat r = supprimer_restes_ecriture(f.chemin_, verrou.poste()); !r.ok) return r;
      QByteArray avant;
      IdentiteFichier lu;
      if (Resultat r = f.lire_octets(&avant, &lu); !r.ok) return r;
      QByteArray apres;
      if (Resultat r = changement(avant, &apres); !r.ok) return r;
      if (apres == avant) return {};
      if (f.annulation_.isEmpty()) {
        return Resultat::echec(QStringLiteral("Le dossier temporaire de la copie d'annulation ne "
                                              "peut pas être créé : rien n'a été changé."));
      }
      // The undo copy first: if it cannot be written, nothing is changed (and the earlier copy
      // is whole, so the earlier undo still holds).
      if (Resultat r = ecrire_fichier(f.annulation_, avant); !r.ok) {
        return Resultat::echec(QStringLiteral("La copie d'annulation n'a pas pu être faite : rien "
                                              "n'a été changé.\n\n") +
                               r.message);
      }
      f.etat_->possible = false;
      if (Resultat r = ecrire_fichier(f.chemin_, apres, &verrou, &lu); !r.ok) return r;
      *f.etat_ = {true, empreinte(apres), empreinte(avant), {}, -1};
      return {};
    }, f.verrou_);
  }

  bool annulation_possible(const FichierCarnet& f) const override {
    return f.etat_->possible && !f.annulation_.isEmpty() && fichier_existe(f.annulation_);
  }

  Resultat annuler(const FichierCarnet& f) const override {
    return sous_verrou(f.chemin_, [&f](const VerrouPartage& verrou) -> Resultat {
      if (!f.etat_->possible) return Resultat::echec(QStringLiteral("Il n'y a rien à annuler."));
      // Like every change: a writer frozen before its rename, whose lock this one took over,
      // must not put its change back over the undo once it wakes.
      if (Resultat r = supprimer_restes_ecriture(f.chemin_, verrou.poste()); !r.ok) return r;
      QByteArray maintenant;
      IdentiteFichier lu;
      if (Resultat r = f.lire_octets(&maintenant, &lu); !r.ok) return r;
      if (empreinte(maintenant) != f.etat_->empreinte_fichier) {
        f.etat_->possible = false;
        return Resultat::echec(modifie_depuis_votre_modification());
      }
      QFile copie(f.annulation_);
      if (!copie.open(QIODevice::ReadOnly)) {
        return Resultat::echec(QStringLiteral("Impossible d'annuler (fichier cache introuvable)"));
      }
      const QByteArray ancien = copie.readAll();
      if (empreinte(ancien) != f.etat_->empreinte_copie) {
        f.etat_->possible = false;
        return Resultat::echec(QStringLiteral("La copie d'annulation a été remplacée depuis votre "
                                              "dernière modification : rien n'a été annulé."));
      }
      if (Resultat r = ecrire_fichier(f.chemin_, ancien, &verrou, &lu); !r.ok) return r;
      f.etat_->possible = false;
      return {};
    }, f.verrou_);
  }
};

// The office's server: each change one transaction holding the book, the records before it kept
// in memory in place of the undo copy.
class FichierCarnet::Serveur final : public FichierCarnet::Magasin {
 public:
  Resultat ouvrir(const FichierCarnet&) const override {
    QString erreur;
    if (!clients_serveur::octets(&erreur)) {
      return Resultat::echec(QStringLiteral("Le fichier client ne peut pas être lu :\n%1").arg(erreur));
    }
    return {};
  }

  int nombre(const FichierCarnet&) const override {
    const auto o = clients_serveur::octets();
    return o ? int(o->size() / TAILLE_FICHE_CLIENT) : 0;
  }

  Resultat lire_octets(const FichierCarnet&, QByteArray* contenu, IdentiteFichier*) const override {
    QString erreur;
    const auto o = clients_serveur::octets(&erreur);
    if (!o) return Resultat::echec(QStringLiteral("Le fichier client ne peut pas être lu :\n%1").arg(erreur));
    *contenu = *o;
    return {};
  }

  std::optional<FicheClient> lire(const FichierCarnet&, int n) const override {
    const auto o = clients_serveur::octets();
    if (!o || n < 1 || qsizetype(n) * TAILLE_FICHE_CLIENT > o->size()) return std::nullopt;
    return FichierClient::decoder(o->mid(qsizetype(n - 1) * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT));
  }

  Resultat modifier(const FichierCarnet& f, const Changement& changement) const override {
    Resultat refus;
    QByteArray copie;
    const clients_serveur::Issue issue =
        clients_serveur::changer([&](const QByteArray& avant, qint64, QByteArray* apres) {
          refus = changement(avant, apres);
          copie = avant;
          return refus.ok;
        });
    if (!refus.ok) return refus;
    if (!issue.ok) return echec_serveur(issue.erreur);
    if (issue.ecrit) {
      f.etat_->possible = true;
      f.etat_->avant_serveur = copie;
      f.etat_->generation_serveur = issue.generation;
    }
    return {};
  }

  bool annulation_possible(const FichierCarnet& f) const override {
    return f.etat_->possible && f.etat_->generation_serveur >= 0;
  }

  Resultat annuler(const FichierCarnet& f) const override {
    if (!f.etat_->possible) return Resultat::echec(QStringLiteral("Il n'y a rien à annuler."));
    // Only while the book is as this program's change left it: another workstation's change
    // since would be wiped out.
    bool change = false;
    const clients_serveur::Issue issue =
        clients_serveur::changer([&](const QByteArray&, qint64 generation, QByteArray* apres) {
          change = generation != f.etat_->generation_serveur;
          *apres = f.etat_->avant_serveur;
          return !change;
        });
    if (change) {
      f.etat_->possible = false;
      return Resultat::echec(modifie_depuis_votre_modification());
    }
    if (!issue.ok) return echec_serveur(issue.erreur);
    f.etat_->possible = false;
    return {};
  }
};

FichierCarnet::FichierCarnet(QString chemin, QString chemin_annulation)
    : magasin_(&magasin_du_reglage<Magasin, Dossier, Serveur>()),
      chemin_(std::move(chemin)),
      annulation_(std::move(chemin_annulation)) {}

Resultat FichierCarnet::ouvrir() const { return magasin_->ouvrir(*this); }

int FichierCarnet::nombre() const { return magasin_->nombre(*this); }

Resultat FichierCarnet::lire_octets(QByteArray* contenu, IdentiteFichier* identite) const {
  return magasin_->lire_octets(*this, contenu, identite);
}

Resultat FichierCarnet::lire_tout(QList<FicheClient>* fiches) const {
  QByteArray contenu;
  const Resultat r = lire_octets(&contenu);
  if (!r.ok) return r;
  // A record that cannot be one refuses the file there, named; the records before it are
  // given all the same.
  FichierClient::Lecture l = FichierClient::lire_fiches(contenu);
  const QString refus = l.message(chemin_);
  *fiches = std::move(l.fiches);
  if (!refus.isEmpty()) return Resultat::echec(refus);
  return r;
}

std::optional<FicheClient> FichierCarnet::lire(int n) const { return magasin_->lire(*this, n); }

QStringList FichierCarnet::liste_societes() const {
  QList<FicheClient> fiches;
  lire_tout(&fiches);
  return carnet::liste_societes(fiches);
}

Resultat FichierCarnet::modifier(const Changement& changement) const {
  return magasin_->modifier(*this, changement);
}

Resultat FichierCarnet::ajouter(const FicheClient& fiche) const {
  if (const auto refus = caractere_refuse(fiche)) return Resultat::echec(refus->message);
  return modifier([&](const QByteArray& avant, QByteArray* apres) {
    *apres = fiches_entieres(avant) + FichierClient::encoder(fiche);
    return Resultat{};
  });
}

Resultat FichierCarnet::remplacer(const FicheVue& vue, const FicheClient& fiche) const {
  if (const auto refus = caractere_refuse(fiche)) return Resultat::echec(refus->message);
  return modifier([&](const QByteArray& avant, QByteArray* apres) {
    const qsizetype i = retrouver(avant, vue, {});
    if (i < 0) return disparue(vue, QStringLiteral("modifiée"));
    *apres = avant;
    apres->replace(i * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT, FichierClient::encoder(fiche));
    return Resultat{};
  });
}

Resultat FichierCarnet::supprimer(const QList<FicheVue>& vues) const {
  return modifier([&](const QByteArray& avant, QByteArray* apres) {
    QSet<qsizetype> pris;
    for (const FicheVue& v : vues) {
      const qsizetype i = retrouver(avant, v, pris);
      if (i < 0) return disparue(v, QStringLiteral("supprimée"));
      pris.insert(i);
    }
    const qsizetype n = avant.size() / TAILLE_FICHE_CLIENT;
    apres->clear();
    apres->reserve(avant.size());
    for (qsizetype i = 0; i < n; ++i) {
      if (!pris.contains(i)) apres->append(avant.constData() + i * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT);
    }
    return Resultat{};
  });
}

bool FichierCarnet::annulation_possible() const { return magasin_->annulation_possible(*this); }

Resultat FichierCarnet::annuler() const { return magasin_->annuler(*this); }

}  // namespace orifex::carnet
