#include "quotation/ui/attente_offres.h"

#include "common/langue.h"
#include "common/ui/attente_dite.h"
#include "quotation/offres.h"

namespace orifex {

namespace {

SuiviAttente suivi_offres(QWidget* fenetre, std::shared_ptr<bool> abandon) {
  SuiviAttente dite = attente_dite(fenetre);
  return [dite = std::move(dite), abandon](const AvancementAttente& ou) {
    // The database layer names the file or the server; the user knows it as the quotation
    // database, on the store that serves (as the reads say it). A save of a first item holds
    // orifex.mdb too (the counter), in the same transaction.
    AvancementAttente dit = ou;
    dit.objet = base_offres_attendue();
    const bool continuer = dite(dit);
    if (!continuer) *abandon = true;
    return continuer;
  };
}

}  // namespace

AttenteBaseOffres::AttenteBaseOffres(QWidget* fenetre)
    : abandon_(std::make_shared<bool>(false)), suivi_(suivi_offres(fenetre, abandon_)) {}

QString base_offres_attendue() {
  return texte_local(QStringLiteral("la base des offres (%1)"),
                     QStringLiteral("the quotation database (%1)"))
      .arg(magasin_offres().lieu());
}

QString lecture_liste_offres() {
  return texte_local(QStringLiteral("Lecture de la liste des offres (%1)…"),
                     QStringLiteral("Reading the list of quotations (%1)…"))
      .arg(magasin_offres().lieu());
}

QString lecture_offre_dite(const QString& table) {
  return texte_local(QStringLiteral("Lecture de l'offre %1 (%2)…"),
                     QStringLiteral("Reading quotation %1 (%2)…"))
      .arg(table, magasin_offres().lieu());
}

QString lecture_item_dite(const QString& table, const QString& item) {
  return texte_local(QStringLiteral("Lecture de l'item %1 de l'offre %2 (%3)…"),
                     QStringLiteral("Reading item %1 of quotation %2 (%3)…"))
      .arg(item.trimmed(), table, magasin_offres().lieu());
}

QString attente_offres_abandonnee(const QString& suite) {
  return texte_local(QStringLiteral("L'attente de la base des offres a été abandonnée : rien "
                                    "n'y est écrit.\n%1"),
                     QStringLiteral("The wait for the quotation database was given up: "
                                    "nothing was written into it.\n%1"))
      .arg(suite);
}

}  // namespace orifex
