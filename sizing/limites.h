#pragma once
// The eight limit checks of the selected valve: maximum set pressure of the class, set
// pressure at low temperature, inlet rating at the higher of the design and relieving
// temperatures, body material at the design temperature, inlet rating at the design
// temperature, bellows limits, back pressure, and the minimum set pressure of the orifice.
// Each check reads the item and the rows of its table and returns what it decided; `appliquer`
// writes that into the item and the program state, tells the window, and hands the message on
// (or shows it).
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// A row of a pressure-temperature rating table: "Température" (degC), "pression" (bar g).
struct LignePressionTemperature {
  float temperature = 0;
  float pression = 0;
};
// A row of `Minitarage` or `minitaragesoufflet`: "buse", "Tarage mini" (bar g, as text).
struct LigneTarageMini {
  QString buse;
  QString tarage_mini;
};
// A table that could not be read is nullopt.
using TablePression = std::optional<QList<LignePressionTemperature>>;
using TableTarageMini = std::optional<QList<LigneTarageMini>>;

// What the selection window does with a check's decision.
class VueControles {
 public:
  virtual ~VueControles() = default;
  virtual void efface_classes() = 0;         // clears the class options and the designation
  virtual void cacher_cadres_classes() = 0;  // a material must be chosen again
  virtual void activer_continuer(bool actif) = 0;
  virtual void activer_changer(bool actif) = 0;
  virtual void offrir_table(int choix_table) = 0;  // enables the Table button
  virtual void montrer_figure(bool visible) = 0;
  virtual void desactiver_matiere(const QString& option) = 0;
};

struct MessageControle {
  int titre = 0;
  int texte = 0;
  int son = 13;
  bool modal = true;
  QString texte_libre;  // shown instead of `texte` when not empty
  bool operator==(const MessageControle&) const = default;
};

struct ResultatControle {
  bool a_couru = true;  // false: the check did not run (its conditions were not met)
  bool echec = false;   // the check failed
  std::optional<MessageControle> message;
  bool efface_classes = false;
  bool cacher_cadres_classes = false;
  bool desactive_continuer = false;
  bool desactive_changer = false;
  int table = 0;  // n > 0: the Table button is enabled with choix_table = n
  bool cache_figure = false;
  QStringList matieres_desactivees;  // material options disabled
  // Members written.
  std::optional<float> temp_comparaison;
  std::optional<std::int16_t> indicateur_tenue_meca;
  std::optional<QString> tarage_mini;
  std::optional<float> choix_source_pt;
  std::optional<QString> table_pt_sortie;
};

// The eight checks in the pipeline's order.
ResultatControle controle_tarage_maxi(const ArticleCourant& a);
ResultatControle controle_basse_temperature(const ArticleCourant& a);
ResultatControle controle_pression_temperature(const ArticleCourant& a,
                                               const TablePression& table_pt_entree);
ResultatControle controle_matiere_temperature(const ArticleCourant& a);
ResultatControle controle_tenue_meca(const ArticleCourant& a, const TablePression& table_pt_entree);
ResultatControle controle_tarage_mini_soufflet(const ArticleCourant& a,
                                               const TableTarageMini& minitaragesoufflet);
ResultatControle controle_contrepression(const ArticleCourant& a,
                                         const TablePression& table_pt_sortie);
ResultatControle controle_tarage_mini(const ArticleCourant& a, const TableTarageMini& minitarage);

// Writes the decision into the item and the program state (the design-rating flag, the table
// offered) and tells the window (which may be null); the check's message, when it has one, is
// added to `messages` for the caller to show. Returns whether the check failed.
bool appliquer(const ResultatControle& r, ArticleCourant& a, EtatProgramme& e, VueControles* vue,
               QList<MessageControle>& messages);
// The same, the message shown at once.
bool appliquer(const ResultatControle& r, ArticleCourant& a, EtatProgramme& e, VueControles* vue);

// Shows the messages of checks, each in its balloon, in order.
void afficher_messages(const QList<MessageControle>& messages);

// "Oui" or "Yes".
bool avec_soufflet(const QString& soufflet);

// The message for a table that the reference database lacks, under the title of the check
// that needed it; for a table refused for a cell that is not a number, the cell named; for a
// table that cannot be read (a damaged page), the table and the file named.
MessageControle message_table_absente(int titre, const QString& table);

}  // namespace orifex
