#include "addressbook/outils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>

#include "common/cp1252.h"

namespace orifex::carnet {

namespace {

QString& champ_de(FicheClient& f, ChampOutil c) {
  switch (c) {
    case ChampOutil::Contact: return f.contact;
    case ChampOutil::Societe: return f.societe;
    case ChampOutil::Telephone: return f.telephone;
    case ChampOutil::Fax: return f.fax;
    case ChampOutil::Adresse: return f.adresse;
    case ChampOutil::PageWeb: return f.page_web;
    case ChampOutil::Email: return f.email;
    case ChampOutil::Pays: return f.pays;
  }
  return f.contact;
}

const QString& champ_de(const FicheClient& f, ChampOutil c) {
  return champ_de(const_cast<FicheClient&>(f), c);
}

int largeur_de(ChampOutil c) {
  using namespace champs_fiche;
  switch (c) {
    case ChampOutil::Contact: return contact.largeur;
    case ChampOutil::Societe: return societe.largeur;
    case ChampOutil::Telephone: return telephone.largeur;
    case ChampOutil::Fax: return fax.largeur;
    case ChampOutil::Adresse: return adresse.largeur;
    case ChampOutil::PageWeb: return page_web.largeur;
    case ChampOutil::Email: return email.largeur;
    case ChampOutil::Pays: return pays.largeur;
  }
  return 0;
}

QString sans_espaces(QString s) {
  s.remove(QLatin1Char(' '));
  return s;
}

// Applies `changer` to every record it accepts and writes the file once, under its lock and
// from the file as it is at that moment; a record whose new value the file cannot store stops
// the whole replacement.
template <class F>
IssueRemplacement remplacer(const FichierCarnet& fichier, F changer) {
  IssueRemplacement r;
  r.resultat = fichier.modifier([&](const QByteArray& avant, QByteArray* apres) {
    r.lignes.clear();
    *apres = avant;
    const qsizetype n = avant.size() / TAILLE_FICHE_CLIENT;
    for (qsizetype i = 0; i < n; ++i) {
      FicheClient f = FichierClient::decoder(avant.mid(i * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT));
      FicheClient ligne;
      if (!changer(f, &ligne)) continue;
      if (const auto refus = caractere_refuse(f)) return Resultat::echec(refus->message);
      r.lignes.append({static_cast<int>(i + 1), ligne});
      // Only the records replaced are written again; the others (and the bytes of a partial
      // last record) stay as they were.
      apres->replace(i * TAILLE_FICHE_CLIENT, TAILLE_FICHE_CLIENT, FichierClient::encoder(f));
    }
    return Resultat{};
  });
  if (!r.resultat.ok) r.lignes.clear();
  return r;
}

}  // namespace

QList<int> rechercher(const QList<FicheClient>& fiches, ChampOutil champ, const QString& texte) {
  const QString cle = majuscules_cp1252(texte);
  const qsizetype n = cle.size();
  const QString cle_nette = cle.trimmed();
  QList<int> r;
  if (cle.isEmpty()) return r;
  for (int i = 0; i < fiches.size(); ++i) {
    QString v = majuscules_cp1252(champ_de(fiches[i], champ)).trimmed();
    if (champ == ChampOutil::Telephone || champ == ChampOutil::Fax) v = sans_espaces(v);
    if (v.left(n) == cle_nette) r.append(i + 1);
  }
  return r;
}

QString texte_references_trouvees(int n) {
  return n == 0   ? QStringLiteral("Aucune référence trouvée.")
         : n == 1 ? QStringLiteral("1 référence trouvée :")
                  : QStringLiteral("%1 références trouvées :").arg(n);
}

QList<int> trier_numeros(const QList<FicheClient>& fiches, QList<int> numeros, int tri, int ordre) {
  static const ChampOutil colonnes[] = {ChampOutil::Contact, ChampOutil::Societe, ChampOutil::Telephone,
                                        ChampOutil::Fax,     ChampOutil::Adresse, ChampOutil::PageWeb,
                                        ChampOutil::Email,   ChampOutil::Pays};
  if (tri < 0 || tri > 8) {
    std::sort(numeros.begin(), numeros.end());
    return numeros;
  }
  auto texte = [&](int n) -> QString {
    const FicheClient& f = fiches.at(n - 1);
    return tri == 8 ? f.prefixe : champ_de(f, colonnes[tri]);
  };
  std::stable_sort(numeros.begin(), numeros.end(), [&](int a, int b) {
    const int c = texte(a).compare(texte(b), Qt::CaseSensitive);
    return ordre == 0 ? c < 0 : c > 0;
  });
  return numeros;
}

QString valeur_remplacement(ChampOutil champ, const QString& saisie, bool fax_complete) {
  QString v = majuscules_cp1252(saisie);
  const bool completer =
      champ == ChampOutil::Telephone || (fax_complete && champ == ChampOutil::Fax);
  if (completer && v.size() < 10) v = v.leftJustified(10, QLatin1Char('*'));
  return v;
}

IssueRemplacement remplacer_en_serie(const FichierCarnet& fichier, ChampOutil champ,
                                     const QString& cle_saisie, const QString& valeur) {
  const QString cle = majuscules_cp1252(cle_saisie);
  return remplacer(fichier, [&](FicheClient& f, FicheClient* ligne) {
    QString& v = champ_de(f, champ);
    bool egal = false;
    switch (champ) {
      case ChampOutil::Telephone:
        egal = sans_espaces(v).trimmed() == sans_espaces(cle).trimmed();
        break;
      case ChampOutil::Fax: egal = v.trimmed() == cle.trimmed(); break;
      default: egal = majuscules_cp1252(v).trimmed() == cle.trimmed(); break;
    }
    if (!egal) return false;
    *ligne = f;
    if (champ == ChampOutil::Telephone) ligne->telephone = sans_espaces(f.telephone);
    v = valeur.left(largeur_de(champ));
    if (champ == ChampOutil::Adresse || champ == ChampOutil::Email) *ligne = f;
    return true;
  });
}

IssueRemplacement remplacer_par_societe(const FichierCarnet& fichier, ChampOutil champ,
                                        const QString& societe, const QString& valeur) {
  const QString cle = majuscules_cp1252(societe).trimmed();
  const bool permis = champ == ChampOutil::Telephone || champ == ChampOutil::Fax ||
                      champ == ChampOutil::Adresse || champ == ChampOutil::Email;
  return remplacer(fichier, [&](FicheClient& f, FicheClient* ligne) {
    if (!permis || majuscules_cp1252(f.societe).trimmed() != cle) return false;
    *ligne = f;
    if (champ == ChampOutil::Telephone) ligne->telephone = sans_espaces(f.telephone);
    const QString v = champ == ChampOutil::Telephone ? valeur.trimmed() : valeur;
    champ_de(f, champ) = v.left(largeur_de(champ));
    if (champ == ChampOutil::Adresse || champ == ChampOutil::Email) *ligne = f;
    return true;
  });
}

QByteArray texte_export(const QList<FicheClient>& fiches) {
  static const struct {
    const char* etiquette;
    ChampOutil champ;
  } champs[] = {{" ## Société: ", ChampOutil::Societe},     {" ## Téléphone: ", ChampOutil::Telephone},
                {" ## Fax: ", ChampOutil::Fax},             {" ## Adresse: ", ChampOutil::Adresse},
                {" ## Page Web: ", ChampOutil::PageWeb},    {" ## E-Mail: ", ChampOutil::Email},
                {" ## Pays: ", ChampOutil::Pays}};
  QString texte;
  for (const FicheClient& f : fiches) {
    texte += f.contact.trimmed();
    for (const auto& c : champs) {
      const QString v = champ_de(f, c.champ).trimmed();
      if (!v.isEmpty()) texte += QString::fromUtf8(c.etiquette) + v;
    }
    texte += QStringLiteral("\r\n");
  }
  return vers_cp1252(texte);
}

QString chemin_export(const QString& chemin_fichier) {
  return chemin_fichier.left(chemin_fichier.size() - 4) + QStringLiteral(".txt");
}

Resultat exporter(const FichierCarnet& fichier, const QString& chemin) {
  QList<FicheClient> fiches;
  if (Resultat r = fichier.lire_tout(&fiches); !r.ok) return r;
  QSaveFile f(chemin);
  auto echec = [&chemin](const QString& raison) {
    return Resultat::echec(QStringLiteral("Impossible de créer le fichier \"%1\".\n\n(Erreur Qt "
                                          "n° %2 : %3)")
                               .arg(QDir::toNativeSeparators(chemin))
                               .arg(errno)
                               .arg(raison));
  };
  if (!f.open(QIODevice::WriteOnly)) return echec(f.errorString());
  const QByteArray texte = texte_export(fiches);
  if (f.write(texte) != texte.size()) {
    const QString raison = f.errorString();
    f.cancelWriting();
    return echec(raison);
  }
  if (!f.commit()) return echec(f.errorString());
  return {};
}

Statistiques statistiques(const FichierCarnet& fichier) {
  Statistiques s;
  QList<FicheClient> fiches;
  fichier.lire_tout(&fiches);
  const QFileInfo info(fichier.chemin());
  s.taille = info.exists() ? info.size() : 0;
  if (info.exists()) s.modification = info.lastModified();
  s.references = static_cast<int>(fiches.size());
  s.societes = static_cast<int>(liste_societes(fiches).size());
  for (const FicheClient& f : fiches) {
    s.telephones += !f.telephone.trimmed().isEmpty();
    s.fax += !f.fax.trimmed().isEmpty();
    s.adresses += !f.adresse.trimmed().isEmpty();
    s.pages_web += !f.page_web.trimmed().isEmpty();
    s.emails += !f.email.trimmed().isEmpty();
    s.pays += !f.pays.trimmed().isEmpty();
  }
  return s;
}

QString texte_taille(qint64 octets) {
  QString chiffres = QString::number(octets);
  for (qsizetype i = chiffres.size() - 3; i > 0; i -= 3) chiffres.insert(i, QLatin1Char(' '));
  return chiffres + (octets > 1 ? QStringLiteral(" octets") : QStringLiteral(" octet"));
}

QString texte_modification(const QDateTime& quand) {
  if (!quand.isValid()) return {};
  const QLocale fr(QLocale::French);
  QStringList mots = fr.toString(quand.date(), QStringLiteral("dddd d MMMM yyyy")).split(QLatin1Char(' '));
  for (QString& m : mots) {
    if (!m.isEmpty()) m[0] = m[0].toUpper();
  }
  return QStringLiteral("Le  %1  à  %2h%3")
      .arg(mots.join(QLatin1Char(' ')))
      .arg(quand.time().hour(), 2, 10, QLatin1Char('0'))
      .arg(quand.time().minute(), 2, 10, QLatin1Char('0'));
}

namespace {

Resultat lire_source(const QString& source, QByteArray* contenu) {
  QFile s(source);
  if (!s.open(QIODevice::ReadOnly)) {
    return Resultat::echec(QStringLiteral("Le fichier « %1 » ne peut pas être lu :\n%2")
                               .arg(QDir::toNativeSeparators(source), s.errorString()));
  }
  *contenu = s.readAll();
  if (s.error() != QFileDevice::NoError) {
    return Resultat::echec(QStringLiteral("Le fichier « %1 » ne peut pas être lu :\n%2")
                               .arg(QDir::toNativeSeparators(source), s.errorString()));
  }
  return {};
}

Resultat ecrire_copie(const QString& cible, const QByteArray& contenu, const VerrouPartage* verrou,
                      const IdentiteFichier* lu = nullptr) {
  QString raison;
  int erreur = 0;
  if (!ecrire_entier(cible, contenu, &raison, &erreur, verrou, lu)) {
    if (verrou && erreur == ENOLCK) return Resultat::echec(raison);
    if (erreur == EACCES || erreur == EROFS || erreur == EPERM) {
      return Resultat::echec(QStringLiteral("Impossible d'écrire sur la disquette, vérifiez "
                                            "qu'elle ne soit pas protégée en écriture."));
    }
    return Resultat::echec(
        QStringLiteral("Erreur inattendue : \n\nErreur n° %1 : %2").arg(erreur).arg(raison));
  }
  return {};
}

}  // namespace

Resultat copier_fichier(const QString& source, const QString& cible) {
  QByteArray contenu;
  if (Resultat r = lire_source(source, &contenu); !r.ok) return r;
  return ecrire_copie(cible, contenu, nullptr);
}

Resultat restaurer_fichier(const QString& source, const QString& cible, const ReglagesVerrou& reglages) {
  // Read first, without the lock: a removable volume may take long, and other programs'
  // writes wait for the lock only while the copy is written.
  QByteArray contenu;
  if (Resultat r = lire_source(source, &contenu); !r.ok) return r;
  return sous_verrou(
      cible,
      [&](const VerrouPartage& verrou) {
        // The file as the lock found it is the one replaced: one another program wrote after
        // taking this lock over is not.
        if (Resultat r = supprimer_restes_ecriture(cible, verrou.poste()); !r.ok) return r;
        IdentiteFichier lu;
        if (!identite_fichier(cible, &lu)) return ecrire_copie(cible, contenu, &verrou);
        return ecrire_copie(cible, contenu, &verrou, &lu);
      },
      reglages);
}

QString premier_fichier_fic(const QString& dossier) {
  const QStringList fic =
      QDir(dossier).entryList({QStringLiteral("*.fic")}, QDir::Files, QDir::Name);
  return fic.isEmpty() ? QString() : fic.first();
}

QString nom_restauration_bis(const QString& nom) {
  return nom.left(nom.size() - 4) + QStringLiteral("_2.fic");
}

QString volume_amovible() {
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    const QString racine = v.rootPath();
    if (v.isValid() && v.isReady() &&
        (racine.startsWith(QLatin1String("/media/")) || racine.startsWith(QLatin1String("/run/media/")))) {
      return racine;
    }
  }
  return {};
}

bool imprimer_liste(impression::Page& page, const QList<FicheClient>& fiches) {
  page.definir_police({.nom = QStringLiteral("Arial"), .taille = 8});
  const double w = page.largeur() - 1134;
  const double hauteur_utile = page.hauteur() - 1134;
  const double x0 = (page.largeur() - w) / 2;
  const double pas = std::round(1.5 * page.hauteur_ligne());
  static const double colonnes[] = {0, 0.2, 0.3, 0.38, 0.46, 0.66, 0.78, 0.9};
  double y = 500;
  for (const FicheClient& f : fiches) {
    if (y + pas > hauteur_utile) {
      if (!page.nouvelle_page()) return false;
      y = 500;
    }
    const QString valeurs[] = {f.contact.trimmed(), f.societe.trimmed(), f.telephone.trimmed(),
                               f.fax.trimmed(),     f.adresse.trimmed(), f.page_web.trimmed(),
                               f.email.trimmed(),   f.pays.trimmed()};
    // Each value stays in its column, smaller or cut when too long, never over the next one.
    for (int i = 0; i < 8; ++i) {
      const double fin = i < 7 ? x0 + colonnes[i + 1] * w - 60 : x0 + w;
      if (!valeurs[i].isEmpty()) page.ecrire_dans(x0 + colonnes[i] * w, fin, y, valeurs[i]);
    }
    y += pas;
  }
  return page.fin_document();
}

QUrl adresse_web(const QString& cellule) {
  const QString t = cellule.trimmed();
  if (t.isEmpty()) return {};
  QUrl u = QUrl::fromUserInput(t);
  const QString schema = u.scheme().toLower();
  if (schema != QLatin1String("http") && schema != QLatin1String("https") &&
      schema != QLatin1String("mailto")) {
    return {};
  }
  if (schema != QLatin1String("mailto") && u.host().isEmpty()) return {};
  return u;
}

QUrl adresse_mail(const QString& cellule) {
  const QString t = cellule.trimmed();
  if (t.isEmpty() || t.contains(QLatin1Char('?')) || t.contains(QLatin1Char('&'))) return {};
  QUrl u;
  u.setScheme(QStringLiteral("mailto"));
  u.setPath(t);
  return u.isValid() ? u : QUrl();
}

QString numero_a_composer(const QString& telephone, const QString& prefixe) {
  if (prefixe.trimmed().isEmpty()) return telephone.trimmed();
  QString n = prefixe.trimmed() + telephone.trimmed();
  n.remove(QLatin1Char('-'));
  return n;
}

bool numero_composable(const QString& numero) {
  bool chiffre = false;
  for (const QChar c : numero) {
    if (c.isDigit() && c.unicode() < 128) {
      chiffre = true;
      continue;
    }
    if (c == QLatin1Char('*') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
        c == QLatin1Char('-') || c == QLatin1Char(' ')) {
      continue;
    }
    return false;
  }
  return chiffre;
}

QByteArray commande_numerotation(const QString& numero) {
  QByteArray n;
  for (const QChar c : numero) {
    if (c == QLatin1Char('-') || c == QLatin1Char(' ')) continue;
    n.append(static_cast<char>(c.unicode()));
  }
  return QByteArrayLiteral("ATDT") + n + QByteArrayLiteral(";\r");
}

}  // namespace orifex::carnet
