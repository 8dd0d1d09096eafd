/*
 * Builds, as plain data, what the item data-sheet window shows and stores what that window and the
 * printing window edit. textes_folio first lays out fixed header, item, material and selection
 * rows. It then appends, for each of the three fluid frames, the frame's caption followed by a
 * caption, value and unit triple for every line that frame shows. Captions come from the string
 * table at the offset of the row's language letter; only the bonnet caption uses the interface
 * offset. panneaux_folio gives the status-bar panels, and the last two functions each write one
 * member of the record.
 */
#include "documents/folio.h"

#include "common/base.h"
#include "common/langue.h"
#include "documents/chargement.h"
#include "documents/fiche_technique.h"
#include "documents/format_nombres.h"
#include "quotation/accessoires.h"
#include "quotation/offres.h"
#include "affaire/article.h"

namespace orifex::documents {

// format_texte rounds a numeric text to the pattern with the regional separator, and sur_ecran
// turns that separator back into a point: "12.5" gives "12.50", and "0.5" gives "0.50", because
// the pattern's single 0 keeps one integer digit.
QString prix_folio(const QString& hauteur) {
  return sur_ecran(format_texte(hauteur, QStringLiteral("#####0.00")));
}

// The match is exact and case-sensitive; for any other fluid no frame is named.
QString cadre_folio(const ArticleCourant& a) {
  if (a.fluide == QLatin1String("Gaz")) return QStringLiteral("Frame_gaz");
  if (a.fluide == QLatin1String("Liquide")) return QStringLiteral("Frame_liquide");
  if (a.fluide == QLatin1String("Vapeur")) return QStringLiteral("Frame_vapeur");
  return {};
}

QList<TexteControle> textes_folio(const ArticleCourant& a, const QString& langue_ligne,
                                  int langue_interface) {
  // `o` is the string-table offset of the row's language letter, so s(n) is string n in the
  // language the item was saved in.
  const int o = offset_langue_ligne(langue_ligne);
  const TableChaines& t = langue_programme().table;
  const auto s = [&](int n) { return t.chaine(o + n); };
  const auto n = [](float v) { return texte_nombre(v); };
  const bool sans_bruit = sans_bruit_ni_force(a);
  // When sans_bruit_ni_force holds, the two noise values and the force show "-" rather than a
  // number.
  const auto bruit = [&](float v) { return sans_bruit ? QStringLiteral("-") : n(v); };
  // The price is shown only for a fixed price and is empty otherwise. The bonnet caption is read
  // at the interface offset plus 371, not at `o`.
  QList<TexteControle> r = {
      {QStringLiteral("Feuille_folio"), s(60)},
      // A blank between each caption and its value ("Customer : RAFFINERIE"); the request
      // date captioned as such, apart from the saving date.
      {QStringLiteral("Label_textedebut"), s(61) + QLatin1Char(' ') + a.nom_du_client},
      {QStringLiteral("Label_projet"), s(62) + QLatin1Char(' ') + a.affaire},
      {QStringLiteral("Label_vref"), s(63) + QLatin1Char(' ') + a.numero_demande},
      {QStringLiteral("Label_nref"), s(64) + QLatin1Char(' ') + a.offre_courante},
      {QStringLiteral("Label_date"), s(943) + QLatin1Char(' ') + a.date_enregist},
      {QStringLiteral("Label_datedemande"), s(242) + QLatin1Char(' ') + a.date_de_demande},
      {QStringLiteral("Label_titem"), s(65)},
      {QStringLiteral("Label_item"), a.item},
      {QStringLiteral("Label_trepere"), s(66)},
      {QStringLiteral("Label_repere"), a.repere},
      {QStringLiteral("Label_trevision"), s(67)},
      {QStringLiteral("Label_revision"), QString::number(a.revision)},
      {QStringLiteral("Label_tquantite"), s(68)},
      {QStringLiteral("Label_quantite"), QString::number(a.quantite)},
      {QStringLiteral("Label_tprix"), s(453)},
      {QStringLiteral("Label_prix"), a.prix_fixe ? prix_folio(a.hauteur) : QString()},
      {QStringLiteral("Label_tsoufflet"), s(28)},
      // A valve without bellows has no bellows material: "Non", as on the printed sheet.
      {QStringLiteral("Label_soufflet"), soufflet_monte(a.soufflet) ? a.souffletmatiere : s(72)},
      {QStringLiteral("Label_tlevier"), s(73)},
      {QStringLiteral("Label_levier"), a.levier},
      {QStringLiteral("Label_tvisessai"), s(74)},
      {QStringLiteral("Label_visessai"), a.visessai},
      {QStringLiteral("Label_tdnentree"), s(75)},
      {QStringLiteral("Label_dnentree"), a.dnentree},
      {QStringLiteral("Label_tdnsortie"), s(76)},
      {QStringLiteral("Label_dnsortie"), a.dnsortie},
      {QStringLiteral("Label_tnorme1"), a.selectnorme},
      {QStringLiteral("Label_norme1"), a.ratingentree},
      {QStringLiteral("Label_tnorme2"), a.selectnorme},
      {QStringLiteral("Label_norme2"), a.ratingsortie},
      {QStringLiteral("Label_tface1"), s(77)},
      {QStringLiteral("Label_face1"), a.faceentree},
      {QStringLiteral("Label_tface2"), s(77)},
      {QStringLiteral("Label_face2"), a.facesortie},
      {QStringLiteral("Label_tcorps"), s(78)},
      {QStringLiteral("Label_corps"), a.matierecorps},
      {QStringLiteral("Label_tbuse"), s(79) + QLatin1Char(' ') + a.stellite},
      {QStringLiteral("Label_buse"), a.busematiere},
      {QStringLiteral("Label_tclapet"), s(80) + QLatin1Char(' ') + a.stellite},
      {QStringLiteral("Label_clapet"), a.clapetmatiere},
      {QStringLiteral("Label_tguide"), s(81)},
      {QStringLiteral("Label_guide"), a.guidematiere},
      {QStringLiteral("Label_tbague"), s(82)},
      {QStringLiteral("Label_bague"), a.matierejt},
      {QStringLiteral("Label_tressort"), s(83)},
      {QStringLiteral("Label_ressort"), a.ressort},
      {QStringLiteral("Label_tchapeau"),
       t.chaine(langue_interface + 371) + QLatin1Char(' ') + a.etat_chapeau},
      {QStringLiteral("Text_chapeau"), a.chapeaumatiere},
      {QStringLiteral("Label_tsectcalcul"), s(85)},
      {QStringLiteral("Label_sectcalculée"), texte_nombre(a.section_calculee)},
      {QStringLiteral("Label_tsectchoisie"), s(86)},
      {QStringLiteral("Label_sectchoisie"), n(a.sectionbuse)},
      {QStringLiteral("Label_tfig"), s(101)},
      {QStringLiteral("Label_fig"), a.figure},
      {QStringLiteral("Label_tbruit1"), s(746)},
      {QStringLiteral("Label_bruit1"), bruit(a.bruit1)},
      {QStringLiteral("Label_tbruit30"), s(747)},
      {QStringLiteral("Label_bruit30"), bruit(a.bruit30)},
      {QStringLiteral("Label_tforce"), s(748)},
      {QStringLiteral("Label_force"), bruit(a.force)},
      {QStringLiteral("Frame_selection"), s(380)},
      {QStringLiteral("Label_codecalcul"), s(381)},
      {QStringLiteral("Label_tcodecalcul"), a.choixnorme},
      {QStringLiteral("Labelconstructioncode"), s(382)},
      {QStringLiteral("Label_tconstructioncode"), texte_construction(a.api_526, o)},
      {QStringLiteral("Label_codenace"), s(383)},
      {QStringLiteral("Label_tcodenace"), a.nace},
  };
  // The fluid frames: one row of caption, value and unit per line, the frame's own suffix on
  // each name ("Label_tdebit_gaz", "Label_debit_gaz", "Label_udebit_gaz").
  struct Ligne {
    // The stem of the three control names of the line; the frame's suffix is appended in the loop.
    const char* cle;
    // The caption's string number. 0 and negative values are not string numbers: they pick the
    // temperature and back-pressure captions built in the loop.
    int chaine;
    QString valeur;
    QString unite;
    // The frames that show this line, chosen through the member pointer of `cadres`.
    bool gaz, liquide, vapeur;
  };
  // Zero value and empty unit when the record holds no viscosity, so another item's unit is never
  // shown.
  const ViscositeImprimee viscosite = viscosite_imprimee(a, o);
  // Translates a stored pressure unit into the row's language through the pressure list; a unit
  // the list does not know stays as stored.
  const auto pression = [o](const QString& unite) {
    return texte_liste(ListeProgramme::unite_pression, unite, o);
  };
  // Under "Fluid name" the fluid's own name: the gas or liquid picked or typed, the kind of
  // steam; the list values in the row's language.
  const QString nom_fluide =
      a.fluide == QLatin1String("Gaz")       ? texte_liste(ListeProgramme::nom_gaz, a.nomgaz, o)
      : a.fluide == QLatin1String("Liquide") ? texte_liste(ListeProgramme::nom_liquide, a.nomgaz, o)
                                             : texte_liste(ListeProgramme::nature_fluide,
                                                           a.naturefluide, o);
  // Sixteen lines in display order. Molar mass, Cp/Cv and Z appear only in the gas frame, density
  // in gas and liquid, and viscosity only in liquid.
  const QList<Ligne> lignes = {
      {"fluide", 87, nom_fluide, {}, true, true, true},
      {"debit", 88, a.debit, a.unitedebit, true, true, true},
      {"massemol", 89, n(a.massemol), {}, true, false, false},
      {"densite", 90, n(a.densitegaz), {}, true, true, false},
      {"cpcv", 91, n(a.cp_cv), {}, true, false, false},
      // Pressure units spelt as the documents and the spring-setting row write them.
      {"tarage", 92, a.tarage, pression(a.unitetarage), true, true, true},
      {"facteurz", 93, n(a.facteur_z), {}, true, false, false},
      {"temp", 0, a.temp, a.unitetemp, true, true, true},
      {"tempmeca", 23, a.tempmeca, a.unitetempmeca, true, true, true},
      {"cpression", -1, a.cpression, pression(a.unite_cpression), true, true, true},
      {"surpression", 96, n(a.valsurpression), {}, true, true, true},
      // The spring is set in bar g, written as the pressure list writes it ("Bar eff.").
      {"reglage", 97, n(a.valreglageressort), s(130), true, true, true},
      {"pservice", 98, n(a.pression_service), pression(a.unitetarage), true, true, true},
      {"debitmaxi", 99, n(a.debitmaxi), a.unitedebit, true, true, true},
      {"viscosite", 108, n(viscosite.valeur), viscosite.unite, false, true, false},
      {"discrupt", 30, n(a.valdiscrupt), {}, true, true, true},
  };
  // One entry per frame: control-name suffix, title string and the Ligne flag that selects its
  // lines.
  const struct {
    const char* suffixe;
    int titre;
    bool Ligne::*present;
  } cadres[] = {{"gaz", 100, &Ligne::gaz}, {"liquide", 401, &Ligne::liquide},
                {"vapeur", 402, &Ligne::vapeur}};
  // Counting the flags, the gas frame adds 1 + 15×3 = 46 entries, the liquid frame 1 + 13×3 = 40
  // and the steam frame 1 + 11×3 = 34.
  for (const auto& c : cadres) {
    const QString suffixe = QLatin1Char('_') + QString::fromUtf8(c.suffixe);
    r.append({QStringLiteral("Frame") + suffixe, s(c.titre)});
    for (const Ligne& l : lignes) {
      if (!(l.*c.present)) continue;
      QString legende;
      // The temperature caption is string 22 in the gas frame and 94 in the two others. The
      // back-pressure caption is the translated back-pressure kind, a blank, then string 95.
      if (l.chaine == 0) legende = s(QLatin1String(c.suffixe) == QLatin1String("gaz") ? 22 : 94);
      else if (l.chaine < 0)
        legende = texte_liste(ListeProgramme::nature_contrepression, a.naturecpression, o) +
                  QLatin1Char(' ') + s(95);
      else legende = s(l.chaine);
      // For example, "debit" in the gas frame yields Label_tdebit_gaz, Label_debit_gaz and
      // Label_udebit_gaz.
      const QString cle = QString::fromUtf8(l.cle) + suffixe;
      r.append({QStringLiteral("Label_t") + cle, legende});
      r.append({QStringLiteral("Label_") + cle, l.valeur});
      r.append({QStringLiteral("Label_u") + cle, l.unite});
    }
  }
  return r;
}

// Panels 3 to 5 are visible only when their condition holds, with empty text otherwise. Panels 6
// and 7 are always shown, their caption joined to the quotation or item with no blank added.
QList<PanneauFolio> panneaux_folio(const ArticleCourant& a, const QString& langue_ligne) {
  const int o = offset_langue_ligne(langue_ligne);
  const TableChaines& t = langue_programme().table;
  // Exact string comparisons: for example, api_526 "95" hides panel 4 and choixcalcul other than
  // "debit" hides panel 5.
  const bool code1 = a.api_520 == QLatin1String("1");
  const bool e84 = a.api_526 == QLatin1String("84");
  const bool debit = a.choixcalcul == QLatin1String("debit");
  return {
      {3, code1, code1 ? t.chaine(o + 8) : QString()},
      {4, e84, e84 ? t.chaine(o + 51) : QString()},
      {5, debit, debit ? t.chaine(o + 54) : QString()},
      {6, true, t.chaine(o + 58) + a.offre_courante},
      {7, true, t.chaine(o + 59) + a.item},
  };
}

// Only remarks whose trimmed text is "." come back empty, so " . " does too; any other text is
// returned untrimmed.
QString remarques_folio(const ArticleCourant& a) {
  return a.remarques.trimmed() == QLatin1String(".") ? QString() : a.remarques;
}

// Kept exactly as typed, with no "." put in place of an empty text; remarques_folio maps a stored
// "." back to empty.
void noter_remarques_folio(ArticleCourant& a, const QString& remarques) {
  a.remarques = remarques;
}

// An absent result from the store becomes an empty list; `erreur` is handed to the store's call.
QStringList tables_offres(QString* erreur) {
  return magasin_offres().noms_offres(erreur).value_or(QStringList());
}

// Only sets the current quotation; the name is not checked against tables_offres.
void choisir_offre_edition(ArticleCourant& a, const QString& table) { a.offre_courante = table; }

}  // namespace orifex::documents
