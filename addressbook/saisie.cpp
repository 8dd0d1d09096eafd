#include "addressbook/saisie.h"

#include <QSqlRecord>

#include "addressbook/boites.h"
#include "addressbook/modele.h"
#include "common/base.h"
#include "common/nombres.h"

namespace orifex::carnet {

namespace {
const QString kImpossible = QStringLiteral("Impossible de créer la nouvelle référence :\n\n");
const QString kExemple =
    QStringLiteral("Veuillez taper un numéro de 10 chiffres sur cet exemple :\n\n0547281936");
}  // namespace

QString page_web_saisie(const QString& texte) {
  return texte.trimmed().compare(QLatin1String("http://"), Qt::CaseInsensitive) == 0 ? QString()
                                                                                     : texte;
}

Controle controler_saisie(const FicheClient& f) {
  const QString manquante = QStringLiteral("Saisie manquante");
  const QString incorrecte = QStringLiteral("Saisie incorrecte");
  if (const auto refus = caractere_refuse(f)) {
    signaler(Icone::Information, incorrecte, refus->message);
    static const ChampSaisie champs[] = {ChampSaisie::Contact, ChampSaisie::Societe,
                                         ChampSaisie::Telephone, ChampSaisie::Fax,
                                         ChampSaisie::Adresse, ChampSaisie::PageWeb,
                                         ChampSaisie::Email, ChampSaisie::Pays,
                                         ChampSaisie::Prefixe};
    return {false, champs[refus->colonne]};
  }
  if (f.contact.trimmed().isEmpty()) {
    signaler(Icone::Information, manquante,
             kImpossible +
                 QStringLiteral("Vous devez obligatoirement entrer un contact pour la référence.\n"
                                "Veuillez entrer un contact (50 caractères maxi)."));
    return {false, ChampSaisie::Contact};
  }
  if (f.pays.trimmed().isEmpty()) {
    signaler(Icone::Information, manquante,
             kImpossible +
                 QStringLiteral("Vous devez obligatoirement entrer un pays pour la référence.\n"
                                "Cliquez sur la case pays et sélectionnez le pays sur la liste de "
                                "doite"));
    return {false, ChampSaisie::Contact};
  }
  if (!f.telephone.isEmpty() && f.telephone.size() < 10) {
    const Reponse r = montrer({Icone::Information, QStringLiteral("Avertissement"),
                               QStringLiteral("Attention : le numéro de téléphone saisi ne "
                                              "comporte pas 10 chiffres !"),
                               Boutons::OkAnnuler});
    if (r != Reponse::Ok) return {false, ChampSaisie::Aucun};
  }
  if (!f.telephone.isEmpty() && !(lire_nombre(f.telephone) > 0)) {
    signaler(Icone::Information, incorrecte,
             kImpossible + QStringLiteral("Le numéro de téléphone spécifié est incorrect.\n") +
                 kExemple);
    return {false, ChampSaisie::Telephone};
  }
  if (!f.fax.isEmpty() && (!(lire_nombre(f.fax) > 0) || f.fax.size() < 10)) {
    signaler(Icone::Information, incorrecte,
             kImpossible + QStringLiteral("Le numéro de fax spécifié est incorrect.\n") + kExemple);
    return {false, ChampSaisie::Fax};
  }
  if (!f.email.isEmpty() &&
      (!f.email.contains(QLatin1Char('@')) || !f.email.contains(QLatin1Char('.')))) {
    const Reponse r = montrer(
        {Icone::Avertissement, QStringLiteral("Avertissement : saisie incorrecte"),
         QStringLiteral("Erreur détectée dans la nouvelle référence (création quand même "
                        "possible) :\n\nL'adresse e-mail semble ne pas être correcte.\n"
                        "Veuillez taper une adresse e-mail (75 caractères maxi) sur cet "
                        "exemple :\n\njean.dupont@orange.fr"),
         Boutons::OkAnnuler});
    if (r != Reponse::Ok) return {false, ChampSaisie::Aucun};
    return {true, ChampSaisie::Email};
  }
  return {true, ChampSaisie::Aucun};
}

Resultat enregistrer_fiche(const FichierCarnet& fichier, const std::optional<FicheVue>& vue,
                           const FicheClient& fiche) {
  return vue ? fichier.remplacer(*vue, fiche) : fichier.ajouter(fiche);
}

QString texte_couper(const QStringList& c) {
  QString r;
  for (int i = ColContact; i <= ColPays && i < c.size(); ++i) {
    if (c.at(i).isEmpty()) continue;
    r += c.at(i);
    if (i != ColPays) r += QStringLiteral(" ,  ");
  }
  return r;
}

QString texte_copier(const QStringList& c) {
  auto cellule = [&c](int i) { return i < c.size() ? c.at(i) : QString(); };
  QString r = QStringLiteral("Mr ") + cellule(ColContact);
  if (!cellule(ColTelephone).trimmed().isEmpty()) r += QStringLiteral(" / Tél. : ") + cellule(ColTelephone);
  if (!cellule(ColFax).trimmed().isEmpty()) r += QStringLiteral(" / Fax : ") + cellule(ColFax);
  if (!cellule(ColEmail).trimmed().isEmpty()) r += QStringLiteral(" / ") + cellule(ColEmail);
  return r;
}

std::optional<QList<Pays>> lire_pays(const QString& base, QString* erreur) {
  db::Connexion& c = db::connexion_programme_verifiee(base);
  if (!c.ok()) {
    if (erreur) *erreur = db::raison_echec(c);
    return std::nullopt;
  }
  const auto lignes = c.lignes(QStringLiteral("Pays"));
  if (!lignes) {
    if (erreur) *erreur = c.erreur();
    return std::nullopt;
  }
  QList<Pays> r;
  r.reserve(lignes->size());
  for (const QSqlRecord& l : *lignes) {
    r.append({l.value(QStringLiteral("Nom pays")).toString(),
              l.value(QStringLiteral("N°")).toString()});
  }
  return r;
}

QString code_du_pays(const QList<Pays>& pays, const QString& nom) {
  for (const Pays& p : pays) {
    if (p.nom == nom) return p.code;
  }
  return {};
}

QString nom_du_pays(const QList<Pays>& pays, const QString& code) {
  const QString c = code.trimmed();
  for (const Pays& p : pays) {
    if (p.code == c) return p.nom;
  }
  return {};
}

}  // namespace orifex::carnet
