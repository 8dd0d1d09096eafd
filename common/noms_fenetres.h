/*
 * Defines one compile-time Latin-1 string constant per window, plus two for members of the item
 * data-sheet window. Each window constant's value is spelled exactly like the identifier that
 * holds it, while the two member constants write a dot where their identifiers have an underscore.
 * Being inline constexpr in a header, each constant is one object across every translation unit
 * that includes it, built at compile time without allocation.
 */
#pragma once
// The names of the suite's windows, as their objectName and as the registry knows them:
// windows open, find and unload one another by these names only.
#include <QLatin1String>

namespace orifex::fenetres {

// A QLatin1String only keeps a pointer to the literal and its length, so these constants cost
// nothing at start-up and can be passed wherever a QString is expected. A window's objectName must
// hold exactly this text for a lookup by name to find it.
inline constexpr QLatin1String Feuille_Trombonne{"Feuille_Trombonne"};
inline constexpr QLatin1String Feuille_accessoire{"Feuille_accessoire"};
inline constexpr QLatin1String Feuille_acceuille{"Feuille_acceuille"};
inline constexpr QLatin1String Feuille_api520av{"Feuille_api520av"};
inline constexpr QLatin1String Feuille_apropos{"Feuille_apropos"};
inline constexpr QLatin1String Feuille_bulle{"Feuille_bulle"};
inline constexpr QLatin1String Feuille_calcul{"Feuille_calcul"};
inline constexpr QLatin1String Feuille_calculeausurchauffee{"Feuille_calculeausurchauffee"};
inline constexpr QLatin1String Feuille_coefficient{"Feuille_coefficient"};
inline constexpr QLatin1String Feuille_data{"Feuille_data"};
inline constexpr QLatin1String Feuille_edition{"Feuille_edition"};
inline constexpr QLatin1String Feuille_folio{"Feuille_folio"};
inline constexpr QLatin1String Feuille_formulegazkg{"Feuille_formulegazkg"};
inline constexpr QLatin1String Feuille_formulegazkgimpo{"Feuille_formulegazkgimpo"};
inline constexpr QLatin1String Feuille_formulegazkgiso{"Feuille_formulegazkgiso"};
inline constexpr QLatin1String Feuille_formulegazkgisoimpo{"Feuille_formulegazkgisoimpo"};
inline constexpr QLatin1String Feuille_formulegaznm{"Feuille_formulegaznm"};
inline constexpr QLatin1String Feuille_formulegaznmimpo{"Feuille_formulegaznmimpo"};
inline constexpr QLatin1String Feuille_formuleliqkg{"Feuille_formuleliqkg"};
inline constexpr QLatin1String Feuille_formuleliqkgavec{"Feuille_formuleliqkgavec"};
inline constexpr QLatin1String Feuille_formuleliqkgavecimpo{"Feuille_formuleliqkgavecimpo"};
inline constexpr QLatin1String Feuille_formuleliqkgimpo{"Feuille_formuleliqkgimpo"};
inline constexpr QLatin1String Feuille_formuleliqkgiso{"Feuille_formuleliqkgiso"};
// The underscore here is part of the window name itself, in the value as in the identifier, so it
// does not mark a member the way the dot of the last two constants does.
inline constexpr QLatin1String Feuille_formuleliqkgiso_orifice{"Feuille_formuleliqkgiso_orifice"};
inline constexpr QLatin1String Feuille_formuleliqm3{"Feuille_formuleliqm3"};
inline constexpr QLatin1String Feuille_formuleliqm3avec{"Feuille_formuleliqm3avec"};
inline constexpr QLatin1String Feuille_formuleliqm3avecimpo{"Feuille_formuleliqm3avecimpo"};
inline constexpr QLatin1String Feuille_formuleliqm3impo{"Feuille_formuleliqm3impo"};
inline constexpr QLatin1String Feuille_formulevapeur{"Feuille_formulevapeur"};
inline constexpr QLatin1String Feuille_formulevapeurimpo{"Feuille_formulevapeurimpo"};
inline constexpr QLatin1String Feuille_formulevapeuriso{"Feuille_formulevapeuriso"};
inline constexpr QLatin1String Feuille_formulevapeurisoimpo{"Feuille_formulevapeurisoimpo"};
inline constexpr QLatin1String Feuille_gazcpression{"Feuille_gazcpression"};
inline constexpr QLatin1String Feuille_gazs{"Feuille_gazs"};
inline constexpr QLatin1String Feuille_graphe{"Feuille_graphe"};
inline constexpr QLatin1String Feuille_impressionlangue{"Feuille_impressionlangue"};
inline constexpr QLatin1String Feuille_info{"Feuille_info"};
inline constexpr QLatin1String Feuille_init{"Feuille_init"};
inline constexpr QLatin1String Feuille_isocoeff{"Feuille_isocoeff"};
inline constexpr QLatin1String Feuille_item{"Feuille_item"};
inline constexpr QLatin1String Feuille_kdasme{"Feuille_kdasme"};
inline constexpr QLatin1String Feuille_langue{"Feuille_langue"};
inline constexpr QLatin1String Feuille_liqcpression{"Feuille_liqcpression"};
inline constexpr QLatin1String Feuille_liquide{"Feuille_liquide"};
inline constexpr QLatin1String Feuille_lisezmoi{"Feuille_lisezmoi"};
inline constexpr QLatin1String Feuille_mdigaz{"Feuille_mdigaz"};
inline constexpr QLatin1String Feuille_mdiliquide{"Feuille_mdiliquide"};
inline constexpr QLatin1String Feuille_mdivapeur{"Feuille_mdivapeur"};
inline constexpr QLatin1String Feuille_menu{"Feuille_menu"};
inline constexpr QLatin1String Feuille_menu1{"Feuille_menu1"};
inline constexpr QLatin1String Feuille_menu1_cadre{"Feuille_menu1_cadre"};
inline constexpr QLatin1String Feuille_message{"Feuille_message"};
inline constexpr QLatin1String Feuille_messagegaz{"Feuille_messagegaz"};
inline constexpr QLatin1String Feuille_mini{"Feuille_mini"};
inline constexpr QLatin1String Feuille_minitaragesoufflet{"Feuille_minitaragesoufflet"};
inline constexpr QLatin1String Feuille_note{"Feuille_note"};
inline constexpr QLatin1String Feuille_offre{"Feuille_offre"};
inline constexpr QLatin1String Feuille_pays{"Feuille_pays"};
inline constexpr QLatin1String Feuille_personalisationi{"Feuille_personalisationi"};
inline constexpr QLatin1String Feuille_pertedecharge{"Feuille_pertedecharge"};
inline constexpr QLatin1String Feuille_question{"Feuille_question"};
inline constexpr QLatin1String Feuille_reglementation{"Feuille_reglementation"};
inline constexpr QLatin1String Feuille_sectapi{"Feuille_sectapi"};
inline constexpr QLatin1String Feuille_tableasme{"Feuille_tableasme"};
inline constexpr QLatin1String Feuille_tablesociete{"Feuille_tablesociete"};
inline constexpr QLatin1String Feuille_taragemaxi{"Feuille_taragemaxi"};
inline constexpr QLatin1String Feuille_taragemini{"Feuille_taragemini"};
inline constexpr QLatin1String Feuille_tarageminisoufflet{"Feuille_tarageminisoufflet"};
inline constexpr QLatin1String Feuille_transfert{"Feuille_transfert"};
inline constexpr QLatin1String Feuille_treeview{"Feuille_treeview"};
inline constexpr QLatin1String Feuille_vapcpression{"Feuille_vapcpression"};
// This is the one value that starts with a lower-case letter. QString comparison is case-sensitive
// by default, so the name must be used exactly as written here.
inline constexpr QLatin1String feuille_option{"feuille_option"};

// Public members of the item data-sheet window, reached by name like a window: printing the
// data sheet of the current item (offre_courante, item), and loading that item into the record.
inline constexpr QLatin1String Feuille_folio_impression_fiche{"Feuille_folio.impression_fiche"};
// Here the identifier joins window and member with an underscore but the value joins them with a
// dot: Feuille_folio_charge_folio holds "Feuille_folio.charge_folio", and the part before the dot
// equals Feuille_folio.
inline constexpr QLatin1String Feuille_folio_charge_folio{"Feuille_folio.charge_folio"};

}  // namespace orifex::fenetres
