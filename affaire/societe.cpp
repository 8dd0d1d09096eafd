/*
 * Reads the company record from the store the setting picks, and holds both stores to one rule.
 * From orifex.mdb, fiche_societe_dossier checks the connection, the Personalisation table, its
 * first row and each of the five fields in turn, and stops at the first failure. From the server,
 * the values come as one list. Both paths end in fiche_complete, which refuses an empty name or
 * address. After the editor saves, only the server store sends the record on.
 */
#include "affaire/societe.h"

#include <QSqlRecord>

#include "common/magasins.h"
#include "common/langue.h"
#include "affaire/affaire_serveur.h"

namespace orifex {

namespace {

// Writes the reason only when the caller asked for one, and returns nullopt so that each refusal
// fits in a single return.
std::optional<QStringList> refuser(QString* refus, const QString& raison) {
  if (refus) *refus = raison;
  return std::nullopt;
}

QString aucune_ligne() {
  return texte_local(QStringLiteral("la table ne contient aucune ligne"),
                     QStringLiteral("the table holds no row"));
}

// The name and the address head every page: without them a document goes out unsigned. The
// same rule whichever store the record comes from.
std::optional<QStringList> fiche_complete(QStringList valeurs, QString* refus) {
  // Positions follow the order Societé, Nom, Adresse, Telephone, Email, so 0 is the name and 2 the
  // address. A list too short to reach them gives an empty text, which is refused here.
  if (valeurs.value(0).trimmed().isEmpty()) {
    return refuser(refus, texte_local(QStringLiteral("le nom de la société (champ « Societé ») est vide"),
                                      QStringLiteral("the company name (field \"Societé\") is empty")));
  }
  if (valeurs.value(2).trimmed().isEmpty()) {
    return refuser(refus, texte_local(QStringLiteral("l'adresse (champ « Adresse ») est vide"),
                                      QStringLiteral("the address (field \"Adresse\") is empty")));
  }
  return valeurs;
}

}  // namespace

std::optional<QStringList> fiche_societe(const db::Connexion& base, QString* refus) {
  return magasin_societe().fiche(base, refus);
}

namespace {

std::optional<QStringList> fiche_societe_dossier(const db::Connexion& base, QString* refus) {
  const QString table = QStringLiteral("Personalisation");
  // Shadows the namespace's refuser, so each refusal below passes only its reason.
  auto refuser = [refus](const QString& raison) { return orifex::refuser(refus, raison); };
  // A missing file and a damaged one both come here, each said by the database layer.
  if (!base.ok()) return refuser(db::raison_echec(base));
  if (!base.table_existe(table)) {
    return refuser(texte_local(QStringLiteral("la table %1 manque dans la base"),
                               QStringLiteral("table %1 is missing from the database"))
                       .arg(table));
  }
  const auto lignes = base.lignes(table);
  if (!lignes) return refuser(db::raison_echec(base));
  if (lignes->isEmpty()) {
    return refuser(aucune_ligne());
  }
  const QSqlRecord& r = lignes->first();
  QStringList valeurs;
  // Fields are found by name rather than by column position. Their order in the list is the order
  // fiche_complete's indices rely on.
  for (const char* champ : {"Societé", "Nom", "Adresse", "Telephone", "Email"}) {
    const QString nom = QString::fromUtf8(champ);
    const int i = r.indexOf(nom);
    if (i < 0) {
      return refuser(texte_local(QStringLiteral("le champ « %1 » manque"),
                                 QStringLiteral("field \"%1\" is missing"))
                         .arg(nom));
    }
    // A null field becomes an empty text, so a null name or address is refused by fiche_complete.
    valeurs << (r.isNull(i) ? QString() : r.value(i).toString());
  }
  return fiche_complete(valeurs, refus);
}

// ---- The two stores of the company record.

class SocieteDossier final : public MagasinSociete {
 public:
  std::optional<QStringList> fiche(const db::Connexion& base, QString* refus) override {
    return fiche_societe_dossier(base, refus);
  }
  std::optional<QString> apres_ecriture(const QStringList&) override { return std::nullopt; }
};

class SocieteServeur final : public MagasinSociete {
 public:
  std::optional<QStringList> fiche(const db::Connexion&, QString* refus) override {
    const auto valeurs = fiche_societe_serveur(refus);
    if (!valeurs) {
      // A server read that failed without a reason is reported as a table with no row, so a caller
      // that asked for a reason gets one.
      if (refus && refus->isEmpty()) *refus = aucune_ligne();
      return std::nullopt;
    }
    return fiche_complete(*valeurs, refus);
  }
  std::optional<QString> apres_ecriture(const QStringList& fiche) override {
    QString refus;
    if (ecrire_fiche_societe_serveur(fiche, &refus)) return std::nullopt;
    return refus;
  }
};

}  // namespace

MagasinSociete& magasin_societe() {
  return magasin_du_reglage<MagasinSociete, SocieteDossier, SocieteServeur>();
}

}  // namespace orifex
