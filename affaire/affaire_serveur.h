#pragma once
// The quotation counter and the company record on the office's server (common/serveur.h):
// table `numoffre` holds the counter in its one row (the save of a new quotation's first item
// moves it, never down: quotation/offres_serveur.h), table "Personalisation" the company
// record with the fields of orifex.mdb's. The stores of orifex.mdb (compteur_offres.h,
// societe.h) turn to these when a server is set.
#include <QStringList>
#include <optional>

#include "affaire/compteur_offres.h"

namespace orifex {

namespace serveur {
class Connexion;
}

// The counter as the home page reads it: lisible false (with the reason, naming the server)
// when the server cannot be read.
CompteurOffres lire_compteur_serveur();

// Within the caller's transaction on `c`: moves the counter to `numero` (never down) and holds
// its row until the commit, so that the workstations of the office give new quotation numbers
// one at a time. False with the server's error in `c`.
bool avancer_compteur_serveur(serveur::Connexion& c, std::int64_t numero);

// The company record (Societé, Nom, Adresse, Telephone, Email); nullopt when it cannot be read
// (`refus` says why) or the table holds no row.
std::optional<QStringList> fiche_societe_serveur(QString* refus = nullptr);

// Writes the company record (five fields, in that order) as the table's one row.
bool ecrire_fiche_societe_serveur(const QStringList& fiche, QString* refus = nullptr);

}  // namespace orifex
