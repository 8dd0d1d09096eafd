#pragma once
// Flange standard, body material and pressure class of the selected valve: the 24 class
// options, the material proposal from the relieving temperature, which options each choice
// enables or shows, the names of the series and pressure-temperature tables, and the flange
// standard text. Pure rules: they return what they decided and the selection window applies it.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace orifex {

struct ArticleCourant;

enum class NormeBrides { Aucune, Ansi, Din, IsoPn };

// "ANSI", "DIN", "ISO-PN"; anything else is no standard.
NormeBrides norme_brides(const QString& selectnorme);
QString texte_norme_brides(NormeBrides norme);

// The body materials, as `matierecorps` holds them.
namespace matiere {
inline const QString A216WCB = QStringLiteral("A216WCB");
inline const QString A217WC6 = QStringLiteral("A217WC6");
inline const QString A351CF8M = QStringLiteral("A351CF8M");
inline const QString A352LC3 = QStringLiteral("A352LC3");
inline const QString A494M35 = QStringLiteral("A494M35-1");
inline const QString A351CN7M = QStringLiteral("A351CN7M");
}  // namespace matiere

// The option button of a material ("Option_a216wcb" ...) and back; empty when unknown.
QString option_matiere(const QString& matierecorps);
QString matiere_option(const QString& option);
// The six material options in the window's order.
const QStringList& options_matieres();

// One pressure class option of the selection window.
struct ClassePression {
  QString option;   // "Option_ansi150"
  NormeBrides norme;
  QString texte;    // `norme`: "ANSI 150"
  std::int16_t indice;  // `indice_classe`: 1 to 6, 8 for a light-series class
  int serie;        // class digit of the series table
  int pt;           // class digit of the inlet pressure-temperature table
  int code_serie;   // text code shown in Label_serie (705, 706), 0 when hidden
  bool paire() const { return code_serie != 0; }
};

// The 24 class options: 7 ANSI, 7 DIN, 10 ISO-PN, in the window's order.
const QList<ClassePression>& classes_pression();
const ClassePression* classe_pression(const QString& option);
// The 23 options that `active_classes` enables and `efface_classes` clears (all but
// Option_isopn401).
const QStringList& options_classes_actives();
// The options of one standard's class frame.
QStringList options_classes(NormeBrides norme);

// An option's new state, applied in the order given.
struct EtatOption {
  QString option;
  bool valeur;
  bool operator==(const EtatOption&) const = default;
};

// The light-series options disabled when the set pressure is above 19.65 bar g.
QStringList options_legeres(NormeBrides norme);
bool au_dessus_serie_legere(float valtarage);

// Material proposal. `proposee` is empty when the temperature is exactly on a threshold (the
// material held before stays). `activation` enables or disables material options.
struct PropositionMatiere {
  QString proposee;
  QList<EtatOption> activation;
};
// Editions other than "84".
PropositionMatiere propose_matiere(float valtemp);
// Edition "84".
PropositionMatiere select_matiere(float valtemp);

// Choosing a flange standard: what the material frame offers and how the material is proposed.
struct RegleBrides {
  QList<EtatOption> visibilite;  // material options shown or hidden
  bool edition_84 = false;       // select_matiere instead of propose_matiere
  bool cadre_matieres = true;    // the material frame is shown
  bool cacher_listes = false;    // the orifice lists and their picture are hidden
};
RegleBrides regle_brides(NormeBrides norme, const QString& api_526);

// Choosing a material (after the temperature range of the two alloys was accepted): class
// options enabled and shown, applied in order after `active_classes`.
struct RegleMatiere {
  QList<EtatOption> activation;
  QList<EtatOption> visibilite;
};
RegleMatiere regle_matiere(const QString& matierecorps, NormeBrides norme, float valtarage);

// The temperature range of A494M35-1 (-28 to 315.56 degC) and A351CN7M (-28 to 148.9 degC);
// every other material has none and is always inside.
bool dans_plage_matiere(const QString& matierecorps, float temperature);
// The refusal text of the two alloys outside their range: 140 or 142 (0 for the others).
int texte_hors_plage(const QString& matierecorps);

// Tables and texts that a class choice fixes for the held material and edition; nullopt when
// the material has no series for that class.
struct TablesClasse {
  QString table_serie;
  QString table_pt_entree;
  QString normebrides;
  bool operator==(const TablesClasse&) const = default;
};
std::optional<TablesClasse> tables_classe(const ClassePression& classe,
                                          const QString& matierecorps,
                                          const QString& api_526);
// DIN 400 does not exist for A351CF8M (message 647/646).
bool classe_refusee(const ClassePression& classe, const QString& matierecorps);

// The outlet pressure-temperature table of a material for an outlet rating.
QString table_sortie(const QString& matierecorps, const QString& rating_sortie);
// `table_pression_temperature`: `rating_sortie_choisi` from the held standard, then
// `table_pt_sortie`.
void table_pression_temperature(ArticleCourant& a);
// `contrepression`: the outlet table the rating viewer shows after a back-pressure failure;
// nullopt leaves `table_pt_sortie` as it is.
std::optional<QString> table_contrepression(const QString& matierecorps,
                                            const QString& rating_sortie_choisi);

}  // namespace orifex
