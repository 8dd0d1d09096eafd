#pragma once
// The calculation note's header and what its print button prints, free of widgets: the
// customers of the customer file by country, the checks of the header boxes with their
// messages, the request date in its printed form, and the notes of an item (one, or the
// liquid and steam parts of flashing superheated water). The window `Feuille_note` only
// binds boxes to these; the page itself is drawn by documents/note_page.h.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orifex {

struct ArticleCourant;

// The names of the customers of the customer file at `chemin`, in file order, one per record:
// the French ones (country number 0) for `filtre_pays` 0, the others for 1. A file that cannot
// be read gives none.
QStringList clients_note(const QString& chemin, int filtre_pays);

// The header boxes in entry order.
enum class BoiteNote { client, demande, affaire, date, item, repere, revision, quantite };
inline constexpr int kNombreBoitesNote = 8;

// A refused box: title and text (string codes, or fixed texts where no string exists).
struct RefusNote {
  BoiteNote boite;
  QString titre;
  QString texte;
};

// The check of one box on its text (`texte`): an empty box is refused with its message; the
// date must also be a date (see date_note); the revision and the quantity, when typed, a whole
// number from 0 to 999 written in digits 0-9 (refused as message_boite says, naming the box).
// The quantity box may stay empty.
std::optional<RefusNote> controle_note(BoiteNote boite, const QString& texte);
// The checks that a click in `boite` runs first, in entry order (the boxes before it).
QList<BoiteNote> controles_avant(BoiteNote boite);

// The request date in its printed form dd/mm/yyyy, from eight digits ddmmyyyy or a date
// already in that form; nothing for an impossible date (31/02, a month 13, day or month 00)
// or a year before 1998.
std::optional<QString> date_note(const QString& texte);
// The message of a date that is not one.
RefusNote refus_date();

// What a header box writes into the record `a` as it is typed: its field as typed, the tag in
// capitals, the revision and the quantity as whole numbers (0 for an empty box; a text that is
// no whole number leaves the field as it was, and printing refuses it). The request
// number of an item added to a quotation (`ajout_item`) stays the quotation's, and the item box
// writes nothing until it is left (noter_item_note). Returns the text the box shows: the tag in
// capitals, any other box as typed.
QString saisir_entete_note(ArticleCourant& a, BoiteNote boite, const QString& texte,
                           bool ajout_item);
// The request date confirmed: stored in its printed form when `texte` is a date (date_note),
// the record left as it is otherwise. Returns the printed form.
std::optional<QString> noter_date_note(ArticleCourant& a, const QString& texte);
// The item number, stored when its box is left and before printing.
void noter_item_note(ArticleCourant& a, const QString& texte);

// The copies of the record that the print button prints, in order: the item itself, or for
// flashing superheated water (`eau_surchauffee` "Oui") its liquid part then its steam part,
// each with its flow, area and discharge coefficient. The record itself is never changed.
QList<ArticleCourant> notes_a_imprimer(const ArticleCourant& a);

// Why no note can be printed from the record `a`, or empty. A stored row of flashing
// superheated water keeps only the total area of its two parts (liquid and steam), not the
// parts' flows, areas and coefficients, so no note of its own values gives that area: such an
// item loaded from its quotation prints no note (its notes are printed while it is sized), and
// the message says so. Nor is the manufacturer's coefficient of an ISO 4126-1 gas of a
// construction "autre" kept: without it (`kd_utilise` 0) no note is printed either.
QString note_impossible(const ArticleCourant& a);

}  // namespace orifex
