#pragma once
// The rules of the customer entry form and of the record commands, without the window: the
// checks of OK, the writing of a new, modified or duplicated record, the clipboard texts of
// Cut and Copy, and the country lookups on table "Pays" of orifex.mdb.
#include <QList>
#include <QString>
#include <optional>

#include "addressbook/carnet.h"
#include "common/fichier_client.h"

namespace orifex::carnet {

// Where the form puts the focus after its checks.
enum class ChampSaisie {
  Aucun,
  Contact,
  Societe,
  Telephone,
  Fax,
  Adresse,
  PageWeb,
  Email,
  Pays,
  Prefixe
};

struct Controle {
  bool ecrire = false;                     // every check passed (or was passed with OK)
  ChampSaisie focus = ChampSaisie::Aucun;  // where the focus goes
};

// The web page box as it is stored: the "http://" the box offers when it takes the focus is no
// address on its own, and is stored as an empty page.
QString page_web_saisie(const QString& texte);

// The checks of OK in their order, each with its message box (boites.h). A character that the
// file cannot store is refused first, its field named.
Controle controler_saisie(const FicheClient& fiche);

// Writes the form's record: appended when there is no `vue`, else written over the record the
// user saw (refused when another program changed or removed it meanwhile).
Resultat enregistrer_fiche(const FichierCarnet& fichier, const std::optional<FicheVue>& vue,
                           const FicheClient& fiche);

// The clipboard text of Cut: the cells 0 to 7 of a row, each non-empty one followed by
// " ,  " except the country code, which ends the text.
QString texte_couper(const QStringList& cellules);
// The clipboard text of Copy: "Mr " and the contact, then " / Tél. : " and the phone,
// " / Fax : " and the fax, " / " and the e-mail, for those not blank.
QString texte_copier(const QStringList& cellules);

// A country of table "Pays".
struct Pays {
  QString nom;   // "Nom pays"
  QString code;  // "N°"
};

// The rows of table "Pays" of `base`, first to last; nullopt (with `erreur`) when the database
// or the table cannot be read.
std::optional<QList<Pays>> lire_pays(const QString& base, QString* erreur);
// The first country named `nom`, and the name of the first country whose code is `code`
// (trimmed); empty when none.
QString code_du_pays(const QList<Pays>& pays, const QString& nom);
QString nom_du_pays(const QList<Pays>& pays, const QString& code);

}  // namespace orifex::carnet
