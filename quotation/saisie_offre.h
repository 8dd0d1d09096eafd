#pragma once
// The rules of the item window's boxes that do not need a widget: the request date and the
// order of the header checks.
#include <QString>

namespace orifex {

// Enter in the request-date box: true when the box holds exactly eight digits ddmmyyyy with a
// day of at most 31, a month of at most 12 and a year from 1998 (no other calendar test).
bool date_demande_acceptee(const QString& texte);

// What the box shows and `date_de_demande` keeps when the box loses the focus: eight digits
// become dd/mm/yyyy; any other text is kept as it stands.
QString date_demande_affichee(const QString& texte);

// Whether a request date is complete for a save: dd/mm/yyyy built from an accepted date.
bool date_demande_complete(const QString& texte);

// The header and item checks, in the order they run.
enum class ControleEntete {
  Client,
  NumDemande,
  Affaire,
  DateDemande,
  NumOffre,
  Item,
  Repere,
  Revision
};
inline constexpr int NOMBRE_CONTROLES_ENTETE = 8;

struct TexteControle {
  QString titre;
  QString texte;
};

// The title and text of the message of a failed check, in the interface language.
TexteControle texte_controle(ControleEntete c);

}  // namespace orifex
