#pragma once
// etat_programme: the program state of orifex held beside the item record: the settings read
// at start, the quotation counter and workstation letter, and the flags by which windows
// steer one another.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "common/langue.h"

namespace orifex {

struct EtatProgramme {
  // Program settings
  QString chemin_ini;
  QString etat_son;  // "Open" plays sounds; "Close" or empty plays none
  QString guillemet;
  QByteArray donnees_son;

  // Quotation management
  std::int64_t numero = 0;  // of the quotation begun: 1 to NUMERO_OFFRE_MAX (compteur_offres.h)
  QString lettre_poste;
  // What key initiale held at start when it was not a letter: the settings file is rewritten
  // then, and the letter window says why it asks.
  QString initiale_refusee;
  std::int16_t compte_items = 0;
  std::int16_t filtre_pays = 0;
  QString texte_message;

  // Flags and navigation (a check's outcome is not kept here: each check returns it)
  std::int16_t ajout_item = 0;
  std::int16_t table_existe = 0;
  std::int16_t indicateur_modif = 0;
  std::int16_t compteur_passage = 0;
  std::int16_t clic_saisie = 0;
  std::int16_t choix_table = 0;
  QString indicateur_classe;
  std::int16_t indicateur_tenue_meca = 0;
  std::int16_t choix_liste_clapet = 0;
  std::int16_t choix_liste_buse = 0;
  std::int16_t choix_liste_soufflet = 0;
  std::int16_t choix_liste_chapeau = 0;
  std::array<std::int16_t, 7> index_unites_gaz{};
  std::array<std::int16_t, 7> index_unites_vapeur{};
  std::array<std::int16_t, 7> index_unites_liquide{};
};

extern EtatProgramme etat_programme;

}  // namespace orifex
