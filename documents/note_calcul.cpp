#include "documents/note_calcul.h"

#include <cmath>

#include "common/fichier_client.h"
#include "common/langue.h"
#include "common/nombres.h"
#include "affaire/article.h"
#include "quotation/saisie_offre.h"
#include "sizing/eau_surchauffee.h"

namespace orifex {

QStringList clients_note(const QString& chemin, int filtre_pays) {
  // In file order, a record without a company name giving an empty line.
  return societes_clients(chemin, {.filtre_pays = filtre_pays,
                                   .rognees = true,
                                   .sans_vides = false,
                                   .sans_doublons = false,
                                   .alphabetique = false});
}

namespace {

struct Message {
  int titre, texte;
};

Message message(BoiteNote b) {
  switch (b) {
    case BoiteNote::client: return {219, 218};
    case BoiteNote::demande: return {221, 220};
    case BoiteNote::affaire: return {223, 222};
    case BoiteNote::date:
    case BoiteNote::item: return {225, 224};
    case BoiteNote::repere: return {227, 226};
    case BoiteNote::revision: return {229, 228};
    case BoiteNote::quantite: break;
  }
  return {0, 0};
}

// The revision and the quantity: a whole number from 0 to 999 read whole (nombre_boite), so
// that digits of another script ("١٢", "１２"), which toInt() read as 0, are no number.
std::optional<std::int16_t> entier_note(const QString& texte) {
  const NombreBoite n = nombre_boite(texte);
  if (n.etat != NombreBoite::Etat::nombre || n.valeur != std::floor(n.valeur) || n.valeur < 0 ||
      n.valeur > 999) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(n.valeur);
}

}  // namespace

std::optional<RefusNote> controle_note(BoiteNote boite, const QString& texte) {
  const bool nombre = boite == BoiteNote::revision || boite == BoiteNote::quantite;
  if (nombre && !texte.isEmpty() && !entier_note(texte)) {
    const int legende = boite == BoiteNote::revision ? 246 : 247;
    return RefusNote{boite, chaine(legende), message_boite(chaine(legende), texte)};
  }
  if (boite == BoiteNote::quantite) return std::nullopt;
  const Message m = message(boite);
  // A box of blanks is not empty.
  if (texte.isEmpty()) return RefusNote{boite, chaine(m.titre), chaine(m.texte)};
  if (boite == BoiteNote::date && !date_note(texte)) return refus_date();
  return std::nullopt;
}

QList<BoiteNote> controles_avant(BoiteNote boite) {
  QList<BoiteNote> r;
  for (int i = 0; i < static_cast<int>(boite); ++i) r << static_cast<BoiteNote>(i);
  return r;
}

std::optional<QString> date_note(const QString& texte) {
  QString chiffres = texte;
  if (texte.size() == 10 && texte.at(2) == QLatin1Char('/') && texte.at(5) == QLatin1Char('/')) {
    chiffres = texte.left(2) + texte.mid(3, 2) + texte.mid(6, 4);
  }
  // The item window's rule: eight digits 0-9 that make a day of the calendar.
  if (!date_demande_acceptee(chiffres)) return std::nullopt;
  return date_demande_affichee(chiffres);
}

RefusNote refus_date() {
  const TexteControle t = refus_date_demande();
  return {BoiteNote::date, t.titre, t.texte};
}

QString saisir_entete_note(ArticleCourant& a, BoiteNote boite, const QString& texte,
                           bool ajout_item) {
  switch (boite) {
    case BoiteNote::client: a.nom_du_client = texte; break;
    case BoiteNote::demande:
      if (!ajout_item) a.numero_demande = texte;
      break;
    case BoiteNote::affaire: a.affaire = texte; break;
    case BoiteNote::date: a.date_de_demande = texte; break;
    case BoiteNote::item: break;
    case BoiteNote::repere:
      a.repere = texte.toUpper();
      return a.repere;
    // A text that is no whole number leaves the record as it was: printing refuses it.
    case BoiteNote::revision:
      if (texte.isEmpty()) a.revision = 0;
      if (const auto n = entier_note(texte)) a.revision = *n;
      break;
    case BoiteNote::quantite:
      if (texte.isEmpty()) a.quantite = 0;
      if (const auto n = entier_note(texte)) a.quantite = *n;
      break;
  }
  return texte;
}

std::optional<QString> noter_date_note(ArticleCourant& a, const QString& texte) {
  const std::optional<QString> d = date_note(texte);
  if (d) a.date_de_demande = *d;
  return d;
}

void noter_item_note(ArticleCourant& a, const QString& texte) { a.item = texte; }

QList<ArticleCourant> notes_a_imprimer(const ArticleCourant& a) {
  if (a.eau_surchauffee != QLatin1String("Oui")) return {a};
  // Each part is a sizing of its own: its flow, its area, the formula solved for the area
  // and the discharge coefficient it was sized with.
  const auto partie = [&a](float debit, double section) {
    ArticleCourant p = a;
    p.choixcalcul = QStringLiteral("debit");
    p.debit = QString::number(double(debit), 'g', 7);
    p.valdebit = debit;
    p.section_calculee = section;
    p.section_calculee_sq = static_cast<float>(RoundNumber(section / 6.45161, 4));
    // The area an ISO 4126-1 note prints in mm² is the orifice's `s9`, which the sizing left
    // at the total of the two parts: each part's is its own.
    p.s9 = static_cast<float>(section);
    p.s9_sq = p.section_calculee_sq;
    return p;
  };
  ArticleCourant liquide = partie(a.debit_eau_flash, a.section_liquide_flash);
  liquide.kd = a.kd_eau_surchauffee;
  ArticleCourant vapeur = partie(a.debit_vapeur_flash, a.section_vapeur_flash.toDouble());
  vapeur.naturefluide = QStringLiteral("Vapeur saturée");
  vapeur.fluide = QStringLiteral("Vapeur");
  vapeur.kd = a.kd_vapeur_flash;
  vapeur.kd_utilise = a.api_520 == QLatin1String("3") ? a.kd_vapeur_flash * 0.9f
                                                        : a.kd_vapeur_flash;
  return {liquide, vapeur};
}

QString note_impossible(const ArticleCourant& a) {
  // An ISO 4126-1 gas prints the coefficient its area used; the manufacturer's coefficient of
  // a construction "autre" is not kept in the row.
  if (a.api_520 == QLatin1String("4") && a.fluide == QLatin1String("Gaz") &&
      a.api_526 == QLatin1String("autre") && !(a.kd_utilise > 0)) {
    return texte_local(
        QStringLiteral("L'item %1 est d'une construction autre que l'API 526 : l'offre ne garde "
                       "pas le coefficient de débit du fabricant avec lequel sa section a été "
                       "calculée. Sa note de calcul s'imprime au dimensionnement.")
            .arg(a.item.trimmed()),
        QStringLiteral("Item %1 is of a construction other than API 526: the quotation does not "
                       "keep the manufacturer's discharge coefficient its area was calculated "
                       "with. Its calculation note is printed while the item is sized.")
            .arg(a.item.trimmed()));
  }
  if (a.eau_surchauffee == QLatin1String("Oui") || !nom_eau_surchauffee(a.nomgaz)) return {};
  return texte_local(
      QStringLiteral("L'item %1 est de l'eau surchauffée qui se vaporise : l'offre n'en garde que "
                     "la section totale (%2 cm²), pas le débit, la section et le coefficient de "
                     "ses parties liquide et vapeur. Sa note de calcul ne peut pas être imprimée "
                     "depuis l'offre ; elle s'imprime au dimensionnement, une note par partie.")
          .arg(a.item.trimmed(), QString::number(double(a.section_calculee), 'g', 7)),
      QStringLiteral("Item %1 is flashing superheated water: the quotation keeps only its total "
                     "area (%2 cm²), not the flow, area and coefficient of its liquid and steam "
                     "parts. Its calculation note cannot be printed from the quotation; it is "
                     "printed while the item is sized, one note for each part.")
          .arg(a.item.trimmed(), QString::number(double(a.section_calculee), 'g', 7)));
}

}  // namespace orifex
