#pragma once
// The rules of the item window's boxes that do not need a widget: the request date and the
// order of the header checks.
#include <QString>

namespace orifex {

// What Enter makes of the request-date box: a date; not eight digits ddmmyyyy (the box beeps);
// or eight digits that make no day of the calendar from 1998 on (31/02, 29/02 of a common
// year, 31/04, a day or month 00, a month 13, 1997), refused with refus_date_demande.
enum class JugementDate { acceptee, incomplete, impossible };
JugementDate juger_date_demande(const QString& texte);

// Enter in the request-date box: true when the box holds exactly eight digits ddmmyyyy that
// make a day of the calendar from 1998 on.
bool date_demande_acceptee(const QString& texte);

// What the box shows and `date_de_demande` keeps when the box loses the focus: eight digits
// become dd/mm/yyyy; any other text is kept as it stands.
QString date_demande_affichee(const QString& texte);

// Whether a request date is complete for a save: dd/mm/yyyy built from an accepted date. Only
// what is saved or printed is checked: a date an earlier version stored is read as it stands.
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

// The message of a request date refused: its box named in the title, what a date must be in
// the text. The item window and the calculation note both say it.
TexteControle refus_date_demande();

}  // namespace orifex
