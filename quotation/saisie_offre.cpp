/*
 * Judges and formats the request date typed in the item window, and gives the title and text of
 * each failed header check. A text is judged only when it is exactly eight ASCII digits ddmmyyyy;
 * QDate then says whether the day exists, and years before 1998 are refused. date_demande_affichee
 * adds the slashes, and date_demande_complete strips them and judges again, so only a date
 * accepted on Enter counts as complete for a save.
 */
#include "quotation/saisie_offre.h"

#include <QDate>
#include <QRegularExpression>

#include "common/langue.h"
#include "affaire/etat.h"

namespace orifex {

namespace {
// \A and \z anchor the whole text, so a trailing newline or a space anywhere fails.
bool huit_chiffres(const QString& t) {
  static const QRegularExpression motif(QStringLiteral("\\A[0-9]{8}\\z"));
  return motif.match(t).hasMatch();
}
}  // namespace

JugementDate juger_date_demande(const QString& texte) {
  if (!huit_chiffres(texte)) return JugementDate::incomplete;
  // Example: "29022023" gives day 29, month 2, year 2023; QDate(2023, 2, 29) is invalid, so it is
  // impossible, while "29022024" is accepted.
  const int jour = texte.mid(0, 2).toInt();
  const int mois = texte.mid(2, 2).toInt();
  const int annee = texte.mid(4, 4).toInt();
  // The calendar says which days a month has, leap years included.
  if (annee < 1998 || !QDate(annee, mois, jour).isValid()) return JugementDate::impossible;
  return JugementDate::acceptee;
}

bool date_demande_acceptee(const QString& texte) {
  return juger_date_demande(texte) == JugementDate::acceptee;
}

TexteControle refus_date_demande() {
  return {chaine(225),
          texte_local(QStringLiteral("La date de demande s'écrit en huit chiffres jjmmaaaa : "
                                     "une date qui existe, de 1998 ou après."),
                      QStringLiteral("The request date is typed as eight digits ddmmyyyy: a "
                                     "date that exists, from 1998 on."))};
}

// Only the shape is checked here: "31022020" shows as 31/02/2020 though Enter refused it, and
// date_demande_complete then returns false for it.
QString date_demande_affichee(const QString& texte) {
  if (!huit_chiffres(texte)) return texte;
  return texte.mid(0, 2) + QLatin1Char('/') + texte.mid(2, 2) + QLatin1Char('/') + texte.mid(4, 4);
}

bool date_demande_complete(const QString& texte) {
  static const QRegularExpression motif(QStringLiteral("\\A[0-9]{2}/[0-9]{2}/[0-9]{4}\\z"));
  if (!motif.match(texte).hasMatch()) return false;
  QString chiffres = texte;
  chiffres.remove(QLatin1Char('/'));
  return date_demande_acceptee(chiffres);
}

TexteControle texte_controle(ControleEntete c) {
  switch (c) {
    case ControleEntete::Client:
      return {chaine(219), chaine(218)};
    case ControleEntete::NumDemande:
      return {chaine(221), chaine(220)};
    case ControleEntete::Affaire:
      return {chaine(223), chaine(222)};
    case ControleEntete::DateDemande:
      return {chaine(225), chaine(224)};
    // The title is the label string with its colon removed and its spaces trimmed.
    case ControleEntete::NumOffre:
      // The string table has no texts of its own for these two: the field named in the title
      // and the same wording as the other checks.
      return {chaine(243).remove(QLatin1Char(':')).trimmed(),
              texte_local(QStringLiteral("Le champ N° d'offre ne peut pas être vide."),
                          QStringLiteral("The quotation number must be filled."))};
    case ControleEntete::Item:
      return {chaine(623), texte_local(QStringLiteral("Le champ N° item ne peut pas être vide."),
                                       QStringLiteral("The item number must be filled."))};
    case ControleEntete::Repere:
      return {chaine(227), chaine(226)};
    case ControleEntete::Revision:
      return {chaine(229), chaine(228)};
  }
  // Reached only for a value outside the enumerators: an empty title and text.
  return {};
}

}  // namespace orifex
