/*
 * Describes the input forms of the seven two-phase cases and checks what is typed in them before
 * anything is calculated. Each case's DescriptionCas lists its boxes (SaisieCas). Each box carries
 * a storing function that converts the typed SI value to the US unit the record holds, a bound,
 * and a role that the cross-box checks look boxes up by. refus_saisie first checks each box alone.
 * It then fills a fresh DonneesCas through the storing functions, runs the cross checks in table
 * order, and finally compares pressures with the relieving pressure P0. The first refusal found is
 * returned with the box index and a French/English message.
 */
#include "twophase/cas.h"

#include <optional>
#include <vector>

#include "common/langue.h"
#include "common/nombres.h"

namespace orifex::diphasique {

// Gauge and absolute pressures alike are scaled by 14.5 only; the 14.7 psi of atmosphere is added
// where a gauge value must become absolute. For example, 10 bar becomes 145 psi.
double bar_en_psi(double bar) { return bar * 14.5; }
// Goes through Fahrenheit: 20 °C gives 68 °F, then 528 °R.
double celsius_en_rankine(double c) { return c * 9.0 / 5.0 + 32.0 + 460.0; }
double kg_en_lb(double kg) { return kg / 0.4536; }
double m3kg_en_ft3lb(double v) { return v * 16.02; }
double kjkg_en_btulb(double h) { return h * 0.43; }
double kjkgc_en_btulbf(double c) { return c * 0.2388; }
double kgm3_en_lbft3(double r) { return r / 16.02; }
double m3h_en_usgpm(double q) { return q * 4.403; }

int DescriptionCas::haut_saisie(int k) const {
  // Uses the case's own heights where it lists one for box k. Otherwise it spaces boxes 285 apart
  // from 600, so k = 3 gives 1455.
  return k < hauts_saisies.size() ? hauts_saisies[k] : 600 + 285 * k;
}

int DescriptionCas::haut_resultat(int i) const {
  if (i < hauts_resultats.size()) return hauts_resultats[i];
  // Without listed heights, the result rows start 380 below the last box and are 340 apart. With
  // D14's 18 boxes and no list, the last box sits at 600 + 285 × 17 = 5445, so row 0 lands at
  // 5825.
  return haut_saisie(int(saisies.size()) - 1) + 380 + 340 * i;
}

int DescriptionCas::y_resultat(int i) const {
  // The fallback counts boxes and rows together, 350 apart from 3500. For D14's 18 boxes, result
  // row 0 prints at 3500 + 350 × 18 = 9800.
  return i < y_resultats.size() ? y_resultats[i] : 3500 + 350 * int(saisies.size() + i);
}

int DescriptionCas::chaine_de_resultat(int i) const {
  // A case's own caption list overrides the shared code of each row. The subcooled cases use this
  // to give their flow rows captions other than chaine_resultat's.
  return i < chaines_resultats.size() ? chaines_resultats[i] : chaine_resultat(resultats.value(i));
}

// Every value the checks compare and the record stores is read from the box text through here.
double valeur_saisie(const QString& texte) { return valeur_boite(texte); }

namespace {

QString message_borne(Borne borne, const QString& nom) {
  // Borne::positive, and any bound not listed, takes the default message. Borne::aucune never
  // reaches this function, because dans_sa_borne always accepts it.
  switch (borne) {
    case Borne::positive_ou_nulle:
      return texte_local(
          QStringLiteral("« %1 » ne peut pas être négatif : le calcul n'est pas fait.").arg(nom),
          QStringLiteral("\"%1\" cannot be negative: nothing is calculated.").arg(nom));
    case Borne::absolue_positive:
      return texte_local(
          QStringLiteral("« %1 » doit laisser une pression absolue au-dessus de zéro : le calcul "
                         "n'est pas fait.").arg(nom),
          QStringLiteral("\"%1\" must leave an absolute pressure above zero: nothing is "
                         "calculated.").arg(nom));
    case Borne::coefficient:
      return texte_local(
          QStringLiteral("« %1 » est un coefficient de débit : il doit être supérieur à zéro et "
                         "ne pas dépasser 1 (0.65, non 6.5) ; le calcul n'est pas fait.").arg(nom),
          QStringLiteral("\"%1\" is a discharge coefficient: it must be above zero and at most 1 "
                         "(0.65, not 6.5); nothing is calculated.").arg(nom));
    case Borne::temperature:
      return texte_local(
          QStringLiteral("« %1 » ne peut pas être au-dessous du zéro absolu (-273.15 °C) : le "
                         "calcul n'est pas fait.").arg(nom),
          QStringLiteral("\"%1\" cannot be below absolute zero (-273.15 °C): nothing is "
                         "calculated.").arg(nom));
    case Borne::rapport_chaleurs:
      return texte_local(
          QStringLiteral("« %1 » doit être supérieur à 1 (k = Cp/Cv d'un gaz, 1.3 par exemple) : "
                         "le calcul n'est pas fait.").arg(nom),
          QStringLiteral("\"%1\" must be above 1 (k = Cp/Cv of a gas, 1.3 for instance): nothing "
                         "is calculated.").arg(nom));
    default:
      return texte_local(
          QStringLiteral("« %1 » doit être supérieur à zéro : le calcul n'est pas fait.").arg(nom),
          QStringLiteral("\"%1\" must be above zero: nothing is calculated.").arg(nom));
  }
}

bool dans_sa_borne(Borne borne, double v) {
  switch (borne) {
    case Borne::aucune: return true;
    case Borne::positive: return v > 0;
    case Borne::positive_ou_nulle: return v >= 0;
    // The box is in bar gauge: -1 bar g gives -14.5 + 14.7 = 0.2 psia and passes, while -1.02 bar
    // g gives about -0.09 psia and is refused.
    case Borne::absolue_positive: return bar_en_psi(v) + 14.7 > 0;
    case Borne::coefficient: return v > 0 && v <= 1;
    case Borne::temperature: return v >= -273.15;
    case Borne::rapport_chaleurs: return v > 1;
  }
  // Only reached for a value outside the enumeration; such a bound refuses nothing.
  return true;
}

// The relieving pressure P0 in psia as the calculation takes it from the two boxes: each value
// stored in single precision first, as the record holds it.
float pression_decharge(double tarage_bar, double surpression) {
  // Each box value is rounded to float before the combination, so P0 matches the float that the
  // saturation and partial-pressure checks compare against. Set 10 bar and 10 % give 145 psi and
  // 1.1 × 145 + 14.7 = 174.2 psia.
  const float tarage = static_cast<float>(bar_en_psi(tarage_bar));
  const float pourcent = static_cast<float>(surpression);
  return static_cast<float>((1.0 + pourcent / 100.0) * tarage + 14.7);
}

// A box refused beside another box of the form, both read as typed; `saisi` holds every
// value as the calculation takes it from the record. The message names the refused box (%1),
// then the other (%2).
struct RefusCroise {
  // The role looked up among the case's boxes. Every box with this role is tested, not only the
  // first.
  Role refusee;
  Role autre;              // Role::autre: no other box; the message names the refused one alone
  std::optional<Cas> cas;  // the check belongs to that case alone
  // Receives the refused box's value and the other box's value as typed (0 when there is no other
  // box), plus the whole record. Returns true to refuse.
  bool (*refuse)(double valeur, double valeur_autre, const DonneesCas& saisi);
  const char* fr;
  const char* en;
};

// In the order they are checked: the first refusal found is the one reported.
const std::vector<RefusCroise>& refus_croises() {
  // Built once, on first use. A check is skipped in a case that has no box with its other role. A
  // check that names no other box still tests every box with its refused role.
  static const std::vector<RefusCroise> table = {
      {Role::contrepression, Role::tarage, std::nullopt,
       [](double v, double tarage, const DonneesCas&) { return v > tarage; },
       "« %1 » ne peut pas dépasser « %2 » : le calcul n'est pas fait.",
       "\"%1\" cannot be above \"%2\": nothing is calculated."},
      {Role::volume_vapeur, Role::volume_liquide, std::nullopt,
       [](double v, double liquide, const DonneesCas&) { return !(v > liquide); },
       "« %1 » doit être supérieur à « %2 » : la vapeur occupe plus de volume que le liquide ; "
       "le calcul n'est pas fait.",
       "\"%1\" must be above \"%2\": the vapour takes more room than the liquid; nothing is "
       "calculated."},
      // Omega (or omega_s) of zero or below has no critical ratio.
      {Role::volume_90, Role::volume_entree, std::nullopt,
       [](double, double, const DonneesCas& d) { return !(omega_v9(d) > 0); },
       "« %1 » doit être supérieur à « %2 » : le fluide se détend quand la pression baisse, "
       "sinon ω serait nul ou négatif (il est gardé à 3 décimales) ; le calcul n'est pas fait.",
       "\"%1\" must be above \"%2\": the fluid expands as the pressure falls, else ω would be "
       "zero or negative (it is kept to 3 decimals); nothing is calculated."},
      {Role::densite_90, Role::densite_liquide, std::nullopt,
       [](double, double, const DonneesCas& d) { return !(omega_s_densites(d) > 0); },
       "« %1 » doit être inférieur à « %2 » : le liquide se vaporise en partie au-dessous de sa "
       "pression de saturation, sinon ωs serait nul ou négatif ; le calcul n'est pas fait.",
       "\"%1\" must be below \"%2\": part of the liquid flashes below its saturation pressure, "
       "else ωs would be zero or negative; nothing is calculated."},
      // D4 takes omega from the gas mass fraction kept to 4 decimals: a gas flow too small
      // beside the liquid's leaves it at zero.
      {Role::debit_vapeur, Role::autre, Cas::D4,
       [](double, double, const DonneesCas& d) { return !(fraction_gaz(d) > 0); },
       "« %1 » est trop faible devant le débit total : la fraction de gaz, gardée à 4 "
       "décimales, serait nulle, et ω avec elle ; le calcul n'est pas fait.",
       "\"%1\" is too small beside the total flow: the gas fraction, kept to 4 decimals, would "
       "be zero, and ω with it; nothing is calculated."},
      {Role::chaleur_specifique, Role::debit_vapeur, std::nullopt,
       [](double cp, double vapeur, const DonneesCas&) { return cp == 0 && vapeur == 0; },
       "« %1 » ne peut pas être nul quand « %2 » est nul : ω serait nul ; le calcul n'est pas "
       "fait.",
       "\"%1\" cannot be zero while \"%2\" is zero: ω would be zero; nothing is calculated."},
  };
  // Returned by reference, so the table lives for the whole run.
  return table;
}

}  // namespace

RefusSaisie refus_saisie(const DescriptionCas& desc, const QStringList& textes) {
  // Box names are trimmed so the messages quote the caption without padding.
  auto nom = [&desc](int k) { return chaine(desc.saisies[k].chaine).trimmed(); };
  auto valeur = [&textes](int k) { return valeur_saisie(textes.value(k)); };

  // Each box on its own.
  for (int k = 0; k < desc.saisies.size(); ++k) {
    const SaisieCas& s = desc.saisies[k];
    // Fluid names and Y/N boxes take no numeric checks and are never stored into the record here.
    if (s.genre != GenreSaisie::numerique) continue;
    // An empty box would be taken as 0: a Cp left out changes the area without a word.
    if (s.utilisee && textes.value(k).trimmed().isEmpty()) {
      // Only boxes marked utilisee are refused when empty. A printed-only temperature (D3, D4, D9,
      // D15) may stay blank, yet a typed value there still has to pass its bound.
      return {k, texte_local(
                     QStringLiteral("« %1 » est vide : tapez sa valeur ; le calcul n'est pas "
                                    "fait.").arg(nom(k)),
                     QStringLiteral("\"%1\" is empty: type its value; nothing is calculated.")
                         .arg(nom(k)))};
    }
    // Read whole: "38-231" is no set pressure of 38 bar g.
    if (nombre_boite(textes.value(k)).illisible()) {
      return {k, message_boite(nom(k), textes.value(k))};
    }
    // The bound test runs only after the text has been read whole, so a partly readable entry
    // never gets a bound message.
    if (!dans_sa_borne(s.borne, valeur(k))) return {k, message_borne(s.borne, nom(k))};
  }

  // The boxes against each other.
  auto premiere = [&desc](Role r) {
    for (int k = 0; k < desc.saisies.size(); ++k) {
      // Returns the first box with the role, or -1. The cross checks and the pressure checks rely
      // on -1 to skip what a case lacks.
      if (desc.saisies[k].role == r) return k;
    }
    return -1;
  };
  // The values as the calculation takes them from the record.
  DonneesCas saisi;
  for (int k = 0; k < desc.saisies.size(); ++k) {
    const SaisieCas& s = desc.saisies[k];
    // The record starts fresh for every check. Fields whose box the case lacks keep DonneesCas's
    // own initial values. The checks that read the record (omega_v9, omega_s_densites,
    // fraction_gaz) therefore see only this case's boxes, converted and rounded as the calculation
    // sees them.
    if (s.genre == GenreSaisie::numerique && s.stocker) s.stocker(saisi, valeur(k));
  }
  for (const RefusCroise& r : refus_croises()) {
    // A check tied to one case, such as the D4 gas fraction, is passed over in every other case.
    if (r.cas && *r.cas != desc.cas) continue;
    const int autre = r.autre == Role::autre ? -1 : premiere(r.autre);
    // Without the other box the comparison has nothing to compare against, so it is skipped rather
    // than refused.
    if (r.autre != Role::autre && autre < 0) continue;
    // D14 has two vapour volumes (the vapour with its gas, and the vapour alone): each is
    // checked.
    for (int k = 0; k < desc.saisies.size(); ++k) {
      if (desc.saisies[k].role != r.refusee) continue;
      // The record-based checks ignore both typed values and answer from `saisi` alone. They
      // refuse once, on the first box carrying the refused role.
      if (!r.refuse(valeur(k), autre < 0 ? 0 : valeur(autre), saisi)) continue;
      const QString fr = QString::fromUtf8(r.fr), en = QString::fromUtf8(r.en);
      // A check with no other box, such as the D4 gas fraction, fills only %1.
      if (autre < 0) return {k, texte_local(fr.arg(nom(k)), en.arg(nom(k)))};
      return {k, texte_local(fr.arg(nom(k), nom(autre)), en.arg(nom(k), nom(autre)))};
    }
  }

  const int tarage = premiere(Role::tarage);
  const int surpression = premiere(Role::surpression);
  // Both boxes are needed to build P0; without them the pressure checks below are not made and
  // nothing is refused.
  if (tarage < 0 || surpression < 0) return {};
  const float p0 = pression_decharge(valeur(tarage), valeur(surpression));
  // P0 is shown back in bar abs to three decimals, dividing by the same 14.5 the conversion
  // multiplied by.
  const QString p0_bar = texte_decimales(p0 / 14.5, 3);
  const int saturation = premiere(Role::saturation_liquide);
  // The saturation pressure is converted and rounded to float exactly as stored, then compared
  // with the float P0. A value equal to P0 is refused as well as one above it.
  if (saturation >= 0 && static_cast<float>(bar_en_psi(valeur(saturation))) >= p0) {
    return {saturation,
            texte_local(QStringLiteral("« %1 » doit rester au-dessous de la pression de décharge "
                                       "(%2 bar abs) : à cette pression le liquide n'est pas "
                                       "refroidi ; le calcul n'est pas fait.")
                            .arg(nom(saturation), p0_bar),
                        QStringLiteral("\"%1\" must stay below the relieving pressure (%2 bar "
                                       "abs): at that pressure the liquid is not subcooled; "
                                       "nothing is calculated.")
                            .arg(nom(saturation), p0_bar))};
  }
  // D14: the partial pressures of the gas and of the vapour, each and together, up to the
  // relieving pressure and beyond it by no more than the rounding of values typed to a few
  // digits (the calculation brings their sum back to P0).
  const int partielle = premiere(Role::pression_partielle);
  const int vapeur_sat = premiere(Role::saturation_vapeur);
  // The ceiling serves both the single partial pressures and their sum. It lies above P0 by
  // kArrondiPressionsPartielles of P0.
  const float plafond = plafond_pressions_partielles(p0);
  const QString plafond_bar = texte_decimales(plafond / 14.5, 3);
  // The rounding allowed, in % of P0, as the calculation takes it.
  const QString arrondi = QString::number(kArrondiPressionsPartielles * 100, 'g', 6);
  for (int k : {partielle, vapeur_sat}) {
    // The gas partial pressure is checked first, so when both are too high the message names that
    // box.
    if (k >= 0 && static_cast<float>(bar_en_psi(valeur(k))) > plafond) {
      return {k, texte_local(QStringLiteral("« %1 » ne peut pas dépasser la pression de décharge "
                                            "(%2 bar abs) de plus d'un arrondi, %4 % (%3 bar abs "
                                            "au plus) : le calcul n'est pas fait.")
                                 .arg(nom(k), p0_bar, plafond_bar, arrondi),
                             QStringLiteral("\"%1\" cannot be above the relieving pressure (%2 bar "
                                            "abs) by more than a rounding, %4 % (%3 bar abs at "
                                            "most): nothing is calculated.")
                                 .arg(nom(k), p0_bar, plafond_bar, arrondi))};
    }
  }
  // The sum is taken in double and rounded once to float before the comparison. A sum refusal is
  // reported on the saturation-pressure box.
  if (partielle >= 0 && vapeur_sat >= 0 &&
      static_cast<float>(bar_en_psi(valeur(partielle)) + bar_en_psi(valeur(vapeur_sat))) >
          plafond) {
    return {vapeur_sat,
            texte_local(QStringLiteral("« %1 » et « %2 » ensemble ne peuvent pas dépasser la "
                                       "pression de décharge (%3 bar abs) de plus d'un arrondi, "
                                       "%5 % (%4 bar abs au plus) : le calcul n'est pas fait.")
                            .arg(nom(partielle), nom(vapeur_sat), p0_bar, plafond_bar, arrondi),
                        QStringLiteral("\"%1\" and \"%2\" together cannot be above the "
                                       "relieving pressure (%3 bar abs) by more than a rounding, "
                                       "%5 % (%4 bar abs at most): nothing is calculated.")
                            .arg(nom(partielle), nom(vapeur_sat), p0_bar, plafond_bar, arrondi))};
  }
  // Reached when no check refuses: the texts may be calculated.
  return {};
}

int saisie_refusee(const DescriptionCas& desc, const QStringList& textes) {
  // Gives only the index of the refused box, dropping the message.
  return refus_saisie(desc, textes).boite;
}

namespace {

using D = DonneesCas;

SaisieCas borne(SaisieCas s, Borne b, Role r = Role::autre) {
  s.borne = b;
  // Role::autre as argument means "keep the role already set". That is how D8's stricter Cp bound
  // keeps its chaleur_specifique role, and D4's gas box keeps debit_vapeur.
  if (r != Role::autre) s.role = r;
  return s;
}

std::function<void(D&, double)> champ(float D::* f, double (*conversion)(double) = nullptr) {
  return [f, conversion](D& d, double v) {
    // Converts the typed value in double, then stores it rounded to float. This is the rounding
    // that the checks and the calculation both see.
    d.*f = static_cast<float>(conversion ? conversion(v) : v);
  };
}

std::function<void(D&, double)> champ_double(double D::* f) {
  // Stores the typed value unconverted and unrounded, for the two discharge coefficients that are
  // kept in double.
  return [f](D& d, double v) { d.*f = v; };
}

SaisieCas fluide() {
  // No storing function and no bound: the fluid name takes no part in the numeric checks.
  return {QStringLiteral("saisie_fluide"), QStringLiteral("Label_donnees_0"), 14, {}, {},
          GenreSaisie::fluide, 0, {}, nullptr};
}
SaisieCas tarage() {
  return {QStringLiteral("saisie_tarage"), QStringLiteral("Label_donnees_2"), 16,
          QStringLiteral("Label_unitetarage"), QStringLiteral("Bar(eff.)"), GenreSaisie::numerique,
          6, champ(&D::tarage, bar_en_psi), nullptr, Borne::positive, true, Role::tarage};
}
SaisieCas surpression() {
  return {QStringLiteral("saisie_surpression"), QStringLiteral("Label_donnees_3"), 17,
          QStringLiteral("Label_surpression2"), QStringLiteral("%"), GenreSaisie::numerique, 4,
          champ(&D::surpression), nullptr, Borne::positive_ou_nulle, true, Role::surpression};
}
// `utilisee`: whether the case's omega reads the temperature (D1-D2, D8, D14); the others only
// print it.
SaisieCas temperature(bool utilisee = true) {
  return {QStringLiteral("saisie_temp_f"), QStringLiteral("Label_temperature_f_0"), 18,
          QStringLiteral("Label_unitetemp_f"), QStringLiteral("°C"), GenreSaisie::numerique, 8,
          [](D& d, double c) { d.temp_r = static_cast<float>(celsius_en_rankine(c)); },
          nullptr, Borne::temperature, utilisee};
}
SaisieCas contrepression() {
  return {QStringLiteral("saisie_cpression"), QStringLiteral("Label_contrepression"), 19,
          QStringLiteral("Label_unitecpression"), QStringLiteral("Bar(eff)"),
          GenreSaisie::numerique, 8, champ(&D::cpression, bar_en_psi), nullptr,
          Borne::absolue_positive, true, Role::contrepression};
}
SaisieCas debit(int chaine, float D::* f) {
  // Every flow box shares one box name whatever field it fills. The total flow must be above zero,
  // any other flow may be zero, and only the gas-flow field gets the role that the D4 and Cp
  // checks look up.
  return {QStringLiteral("saisie_debitgaz"), QStringLiteral("Label_debitgaz"), chaine,
          QStringLiteral("Label_unitedebitgaz_0"), QStringLiteral("Kg/h"), GenreSaisie::numerique,
          8, champ(f, kg_en_lb), nullptr,
          f == &D::debittotal ? Borne::positive : Borne::positive_ou_nulle, true,
          f == &D::debitgaz ? Role::debit_vapeur : Role::autre};
}
SaisieCas debit_liquide() {
  return {QStringLiteral("saisie_debitliquide"), QStringLiteral("Label_debitliquide"), 21,
          QStringLiteral("Label_unitedebitgaz_1"), QStringLiteral("Kg/h"), GenreSaisie::numerique,
          8, champ(&D::debitliquide, kg_en_lb), nullptr, Borne::positive_ou_nulle};
}
SaisieCas volume_vapeur(int chaine, float D::* f) {
  return {QStringLiteral("saisie_specificvolumevapor"), QStringLiteral("Label_specificvolumevapor"),
          chaine, QStringLiteral("Label_unitedebitgaz_2"), QStringLiteral("m3/kg"),
          GenreSaisie::numerique, 8, champ(f, m3kg_en_ft3lb), nullptr, Borne::positive, true,
          f == &D::volumespecifiquevapeur ? Role::volume_vapeur
          : f == &D::volumespecifique0    ? Role::volume_entree
                                          : Role::autre};
}
SaisieCas volume_liquide(int chaine, float D::* f) {
  return {QStringLiteral("saisie_specificvolumeliquid"),
          QStringLiteral("Label_specificvolumeliquide"), chaine,
          QStringLiteral("Label_unitedebitgaz_3"), QStringLiteral("m3/kg"),
          GenreSaisie::numerique, 8, champ(f, m3kg_en_ft3lb), nullptr, Borne::positive, true,
          f == &D::volumespecifiqueliquide ? Role::volume_liquide
          : f == &D::volumespecifique9     ? Role::volume_90
                                           : Role::autre};
}
SaisieCas rapport_k() {
  return {QStringLiteral("saisie_rapportchaleurspecific"),
          QStringLiteral("Label_rapportchaleurspecific"), 26,
          QStringLiteral("Label_rapportchaleurspecifictexte"), QStringLiteral("k"),
          GenreSaisie::numerique, 5, champ(&D::rapportchaleurs), nullptr,
          Borne::rapport_chaleurs, true, Role::autre, false};
}
SaisieCas disque() {
  return {QStringLiteral("saisie_disquerupture"), QStringLiteral("Label_disquerupture"), 27,
          QStringLiteral("Label_discrupturetexte"), QStringLiteral("Y/N"), GenreSaisie::oui_non, 1,
          {}, &D::disquerupture, Borne::aucune, true, Role::autre, false};
}
SaisieCas coeff_gaz() {
  return {QStringLiteral("saisie_coeffgaz"), QStringLiteral("Label_coeffgaz"), 28, {}, {},
          GenreSaisie::numerique, 5, champ_double(&D::coeffgaz), nullptr, Borne::coefficient};
}
SaisieCas coeff_liquide() {
  return {QStringLiteral("saisie_coeffliquide"), QStringLiteral("Label_coeffliquide"), 29, {}, {},
          GenreSaisie::numerique, 5, champ_double(&D::coeffliquide), nullptr, Borne::coefficient};
}

// The result rows of the flashing cases, flow pattern first.
QList<LigneResultat> resultats_avec_ecoulement() {
  // The seven rows of D1-D2, D3 and D15, which print the flow pattern that D4 and D14 leave out.
  return {LigneResultat::ecoulement, LigneResultat::critique, LigneResultat::limite,
          LigneResultat::section_requise, LigneResultat::orifice,
          LigneResultat::section_selectionnee, LigneResultat::debit_maxi};
}

SaisieCas numerique(const char* boite, const char* label, int chaine, const char* nom_unite,
                    const char* unite, int longueur, std::function<void(D&, double)> stocker) {
  // Fields after the storing function keep their defaults from SaisieCas. Callers set the bound
  // and role afterwards through borne.
  return {QLatin1String(boite), QLatin1String(label), chaine, QLatin1String(nom_unite),
          QString::fromUtf8(unite), GenreSaisie::numerique, longueur, std::move(stocker)};
}

SaisieCas debit_volumique() {
  // Stored as US gallons per minute: 10 m3/h gives 44.03 USGPM.
  return borne(numerique("saisie_debitgaz", "Label_debitgaz", 51, "Label_unitedebitgaz_0", "m3/h",
                          8, champ(&D::debit_usgpm, m3h_en_usgpm)),
               Borne::positive);
}
SaisieCas densite(const char* boite, const char* label, int chaine, const char* nom_unite,
                  int longueur, float D::* f) {
  return borne(numerique(boite, label, chaine, nom_unite, "Kg/m3", longueur, champ(f, kgm3_en_lbft3)),
               Borne::positive,
               f == &D::densite_90 ? Role::densite_90 : Role::densite_liquide);
}
SaisieCas chaleur_latente() {
  // Omega divides by it.
  return borne(numerique("saisie_chaleurlatente", "Label_chaleurlatente", 24,
                         "Label_chaleurlatente2", "kJ/kg", 8,
                         champ(&D::chaleurlatente, kjkg_en_btulb)),
               Borne::positive);
}
SaisieCas chaleur_specifique() {
  return borne(numerique("saisie_chaleurspecificliquide", "Label_chaleurspecificliquide", 25,
                         "Label_chaleurspecificliquide2", "kJ/kg°C", 5,
                         champ(&D::chaleurspecifiqueliquide, kjkgc_en_btulbf)),
               Borne::positive_ou_nulle, Role::chaleur_specifique);
}
SaisieCas pression_absolue(const char* boite, const char* label, int chaine, const char* nom_unite,
                           int longueur, float D::* f) {
  // A partial pressure of the non-condensable gas may be zero (no gas); a saturation pressure
  // may not.
  SaisieCas s = borne(
      numerique(boite, label, chaine, nom_unite, "Bar abs", longueur, champ(f, bar_en_psi)),
      f == &D::pg0_psia ? Borne::positive_ou_nulle : Borne::positive);
  // The roles tie these boxes to the checks against P0 at the end of refus_saisie.
  if (f == &D::pression_saturation) s.role = Role::saturation_liquide;
  if (f == &D::pg0_psia) s.role = Role::pression_partielle;
  if (f == &D::pv0_psia) s.role = Role::saturation_vapeur;
  return s;
}

// The result rows of the subcooled cases, and their captions.
void resultats_sous_refroidis(DescriptionCas& c) {
  c.resultats = {LigneResultat::region, LigneResultat::ecoulement, LigneResultat::critique,
                 LigneResultat::limite, LigneResultat::section_requise, LigneResultat::orifice,
                 LigneResultat::section_selectionnee, LigneResultat::debit_maxi};
  // The caption codes follow the eight rows in order. Code 55 agrees with chaine_resultat for the
  // region row, while the flow and critical-flow rows get 57 and 67 instead of 30 and 31.
  c.chaines_resultats = {55, 57, 67, 32, 33, 34, 35, 36};
  c.unite_debit_si = QStringLiteral("m3/h");
  c.unite_debit_us = QStringLiteral("USGPM");
  // The two cases that call this set no box or row heights, so the fallbacks of haut_saisie,
  // haut_resultat and y_resultat place them.
  c.chaine_processdata = 50;
  c.hauteur_client = 9015;
}

QList<int> pas(int premier, int dernier, int n) {
  QList<int> r;
  // n must be at least 2, since n - 1 divides. Each step is truncated on its own, so gaps differ
  // by one: pas(600, 5030, 16) gives 600, 895, 1190, 1486, … 5030.
  for (int i = 0; i < n; ++i) r.append(premier + (dernier - premier) * i / (n - 1));
  return r;
}

DescriptionCas d1_d2() {
  DescriptionCas c;
  c.cas = Cas::D1_D2;
  c.nom_fenetre = QStringLiteral("Feuille_d1_d2");
  c.titre = QStringLiteral("Paragraphe D.2.1    Equation D.1 - D.2 ");
  c.label_api = QStringLiteral("API 520 annexe D   Section D.2.1          équation D.1 - D.2");
  c.chaine_texte = 0;
  // Sixteen boxes, matching the sixteen heights pas builds below. The vaporisation Y/N box stores
  // nothing in the record.
  c.saisies = {fluide(),
               {QStringLiteral("saisie_vapo"), QStringLiteral("Label_donnees_1"), 15,
                QStringLiteral("Label_vaporisation"), QStringLiteral("Y/N"), GenreSaisie::oui_non, 1,
                {}, nullptr, Borne::aucune, true, Role::autre, false},
               tarage(), surpression(), temperature(), contrepression(),
               debit(20, &D::debitgaz), debit_liquide(),
               volume_vapeur(22, &D::volumespecifiquevapeur),
               volume_liquide(23, &D::volumespecifiqueliquide),
               chaleur_latente(), chaleur_specifique(), rapport_k(), disque(), coeff_gaz(), coeff_liquide()};
  c.meneuses = 3;
  c.hauts_saisies = pas(600, 5030, 16);
  c.resultats = resultats_avec_ecoulement();
  // Seven heights for the seven rows of resultats_avec_ecoulement.
  c.hauts_resultats = {5330, 5630, 5925, 6340, 6720, 7070, 7430};
  c.hauts_entete = {4680, 5040, 5420};
  c.gauche_texte = 7200; c.haut_texte = 1560; c.largeur_texte = 4095; c.hauteur_texte = 855;
  c.gauche_cadre = 7200; c.haut_cadre = 2400; c.largeur_cadre = 4095;
  c.y_resultats = {9100, 9450, 9800, 10150, 10500, 10850, 11200};
  return c;
}

DescriptionCas d3() {
  DescriptionCas c;
  c.cas = Cas::D3;
  c.nom_fenetre = QStringLiteral("Feuille_d3");
  c.titre = QStringLiteral("Paragraphe D.2.1    Equation D.3");
  c.label_api = QStringLiteral("API 520 annexe D   Section D.2.1          équation D.3");
  c.chaine_texte = 1;
  // The two-phase discharge coefficient reuses the gas-coefficient box. Its caption and unit are
  // swapped, and it stores into coeff2phases as float, but it keeps the bound from 0 to 1.
  SaisieCas kd = coeff_gaz();
  kd.chaine = 43;
  kd.nom_unite = QStringLiteral("Label_coeff2phases");
  kd.unite = QStringLiteral("(0.85)");
  kd.unite_imprimee = false;
  kd.stocker = champ(&D::coeff2phases);
  // The volumes at the inlet and at 90 % carry the roles of the omega_v9 check, which runs on the
  // record rather than on the typed pair.
  c.saisies = {fluide(), tarage(), surpression(), temperature(false), contrepression(),
               debit(39, &D::debittotal), volume_vapeur(40, &D::volumespecifique0),
               volume_liquide(41, &D::volumespecifique9), disque(), kd};
  c.meneuses = 2;
  c.image_a_l_entree = false;
  c.clic_dernier_desactive = true;
  c.majuscules_repere = true;
  // Ten heights for the ten boxes.
  c.hauts_saisies = {600, 890, 1170, 1460, 1740, 2040, 2340, 2640, 2940, 3240};
  c.resultats = resultats_avec_ecoulement();
  c.hauts_resultats = {3540, 3840, 4140, 4560, 4920, 5280, 5640};
  c.hauts_entete = {5280, 5640, 6000};
  c.gauche_texte = 6960; c.haut_texte = 1200; c.largeur_texte = 4335; c.hauteur_texte = 1695;
  c.gauche_cadre = 6960; c.haut_cadre = 2880; c.largeur_cadre = 4335;
  c.y_resultats = {7000, 7350, 7700, 8050, 8400, 8700, 9050};
  return c;
}

DescriptionCas d4() {
  DescriptionCas c;
  c.cas = Cas::D4;
  c.nom_fenetre = QStringLiteral("Feuille_d4");
  c.titre = QStringLiteral("Paragraphe D.2.1    Equation D.4");
  c.label_api = QStringLiteral("API 520 annexe D   Section D.2.1          équation D.4");
  c.chaine_texte = 3;
  // The gas-flow box has the limit of the others: a longer number could leave single precision.
  // Omega comes from the gas phase alone: without gas it would be zero.
  c.saisies = {fluide(), tarage(), surpression(), temperature(false), contrepression(),
               borne(debit(20, &D::debitgaz), Borne::positive), debit_liquide(),
               volume_vapeur(22, &D::volumespecifiquevapeur),
               volume_liquide(23, &D::volumespecifiqueliquide), rapport_k(), disque(),
               coeff_gaz(), coeff_liquide()};
  c.meneuses = 2;
  c.fluide_desactive_calcul = true;
  c.hauts_saisies = pas(600, 4140, 13);
  c.resultats = {LigneResultat::critique, LigneResultat::limite, LigneResultat::section_requise,
                 LigneResultat::orifice, LigneResultat::section_selectionnee,
                 LigneResultat::debit_maxi};
  c.hauts_resultats = {4440, 4740, 5160, 5520, 5880, 6240};
  c.hauts_entete = {4680, 5040, 5400};
  c.gauche_texte = 7080; c.haut_texte = 1080; c.largeur_texte = 4095; c.hauteur_texte = 855;
  c.gauche_cadre = 7200; c.haut_cadre = 2160; c.largeur_cadre = 4095;
  c.gauche_unite_resultat = 4200;
  c.y_resultats = {8050, 8400, 8750, 9100, 9450, 9800};
  return c;
}

DescriptionCas d8() {
  DescriptionCas c;
  c.cas = Cas::D8;
  c.nom_fenetre = QStringLiteral("Feuille_d8");
  c.titre = QStringLiteral("Paragraphe D.2.2    Equation D.8");
  c.label_api = QStringLiteral("API 520 annexe D   Section D.2.2          équation D.8");
  c.chaine_texte = 5;
  // No heights are listed for D8, so its 15 boxes run from 600 to 600 + 285 × 14 = 4590. The eight
  // result rows then follow from 4970, 340 apart.
  c.saisies = {fluide(), tarage(), surpression(), temperature(), contrepression(),
               debit_volumique(),
               densite("saisie_densite", "Label_densite", 63, "Label_unitedensite", 7,
                       &D::densite_liquide),
               // Omega_s is proportional to Cp: at 0 it would be zero.
               borne(chaleur_specifique(), Borne::positive),
               pression_absolue("saisie_pressionsaturation", "Label_pressionsaturation", 52,
                                "Label_unitesaturation", 5, &D::pression_saturation),
               volume_vapeur(22, &D::volumespecifiquevapeur),
               volume_liquide(23, &D::volumespecifiqueliquide), chaleur_latente(), disque(),
               coeff_gaz(), coeff_liquide()};
  resultats_sous_refroidis(c);
  return c;
}

DescriptionCas d9() {
  DescriptionCas c;
  c.cas = Cas::D9;
  c.nom_fenetre = QStringLiteral("Feuille_d9");
  c.titre = QStringLiteral("Paragraphe D.2.2    Equation D.9");
  c.label_api = QStringLiteral("API 520 annexe D   Section D.2.2          équation D.9");
  c.chaine_texte = 6;
  // The inlet and 90 % densities carry the roles of the omega_s_densites check, which runs on the
  // stored values.
  c.saisies = {fluide(), tarage(), surpression(), temperature(false), contrepression(),
               debit_volumique(),
               densite("saisie_densite", "Label_densite", 63, "Label_unitedensite_0", 7,
                       &D::densite_liquide),
               pression_absolue("saisie_pressionsaturation", "Label_pressionsaturation", 52,
                                "Label_unitesaturation", 5, &D::pression_saturation),
               densite("saisie_densitetemps", "Label_densitetemps", 68, "Label_unitedensite_1", 8,
                       &D::densite_90),
               disque(), coeff_gaz(), coeff_liquide()};
  resultats_sous_refroidis(c);
  return c;
}

DescriptionCas d14() {
  DescriptionCas c;
  c.cas = Cas::D14;
  c.nom_fenetre = QStringLiteral("Feuille_d14");
  c.titre = QStringLiteral("Paragraphe D.2.3    Equation D.14");
  c.label_api = QStringLiteral("API 520 annexe D   Section D.2.3          équation D.14");
  c.chaine_texte = 7;
  SaisieCas gaz = debit(72, &D::debitgaz);
  // Allowed one more digit than the shared flow box.
  gaz.longueur = 9;
  // Without vapour and gas the void fraction is zero, and with it the gas's omega.
  gaz.borne = Borne::positive;
  SaisieCas liquide = debit_liquide();
  liquide.longueur = 9;
  // Eighteen boxes. Two of them carry the vapour-volume role, the vapour with its gas and the
  // vapour alone. The gas partial pressure may be zero, and the saturation pressure of the vapour
  // is bounded above zero.
  c.saisies = {fluide(), tarage(), surpression(), temperature(), contrepression(), gaz, liquide,
               volume_vapeur(69, &D::volumespecifiquevapeur),
               borne(numerique("saisie_volumespecifvapeur", "Label_volumespecificvapeur", 70,
                               "Label_unitevolumespecifvapeur", "m3/kg", 8,
                               champ(&D::vv0_ft3lb, m3kg_en_ft3lb)),
                     Borne::positive, Role::volume_vapeur),
               densite("saisie_densiteliquide", "Label_densiteliquide", 63,
                       "Label_unitedensiteliquide", 8, &D::densite_liquide),
               volume_liquide(23, &D::volumespecifiqueliquide), chaleur_latente(),
               chaleur_specifique(),
               pression_absolue("saisie_noncondensablegas", "Label_noncondensablegaz", 71,
                                "Label_unitepressionpartielle_0", 5, &D::pg0_psia),
               pression_absolue("saisie_saturationpression", "Label_saturationpression", 52,
                                "Label_unitepressionpartielle_1", 4, &D::pv0_psia),
               rapport_k(), disque(), coeff_gaz(), coeff_liquide()};
  // Like D4, D14 prints no flow-pattern row.
  c.resultats = {LigneResultat::critique, LigneResultat::limite, LigneResultat::section_requise,
                 LigneResultat::orifice, LigneResultat::section_selectionnee,
                 LigneResultat::debit_maxi};
  // Only some of the layout is set here; box and row positions come from the fallbacks of
  // haut_saisie, haut_resultat and y_resultat.
  c.hauteur_client = 8955;
  c.haut_texte = 1000;
  c.hauteur_texte = 1600;
  c.haut_cadre = 2700;
  c.hauts_entete = {4920, 5280, 5640};
  return c;
}

DescriptionCas d15() {
  DescriptionCas c;
  c.cas = Cas::D15;
  c.nom_fenetre = QStringLiteral("Feuille_d15");
  c.titre = QStringLiteral("Paragraphe D.2.3    Equation D.15");
  c.label_api = QStringLiteral("API 520 annexe D   Section D.2.3          équation D.15");
  c.chaine_texte = 8;
  SaisieCas total = debit(39, &D::debittotal);
  total.longueur = 9;
  // Same retargeting as D3, with its own unit caption.
  SaisieCas kd = coeff_gaz();
  kd.chaine = 43;
  kd.nom_unite = QStringLiteral("Label_coeffecoulement");
  kd.unite = QStringLiteral("(0.85)");
  kd.unite_imprimee = false;
  kd.stocker = champ(&D::coeff2phases);
  // As in D3, the inlet and 90 % volumes feed the omega_v9 check. The fluid density here takes the
  // liquid-density role.
  c.saisies = {fluide(), tarage(), surpression(), temperature(false), contrepression(), total,
               densite("saisie_densitefluide", "Label_densitefluide", 73,
                       "Label_unitedensitefluide", 7, &D::densite_liquide),
               volume_vapeur(40, &D::volumespecifique0), volume_liquide(41, &D::volumespecifique9),
               disque(), kd};
  c.resultats = resultats_avec_ecoulement();
  c.image_a_l_entree = false;
  c.clic_desactive_calcul = false;
  c.texte_fluide = QStringLiteral("crude");
  // The orifice row stands 300 below the required area, as on the D3 sheet.
  c.y_resultats = {7350, 7700, 8050, 8400, 8700, 9050, 9400};
  return c;
}

}  // namespace

const DescriptionCas& description(Cas cas) {
  // All seven descriptions are built on the first call, whatever case is asked for, and live until
  // the program ends. Callers may keep the returned reference.
  static const DescriptionCas a = d1_d2();
  static const DescriptionCas b = d3();
  static const DescriptionCas c = d4();
  static const DescriptionCas e = d8();
  static const DescriptionCas f = d9();
  static const DescriptionCas g = d14();
  static const DescriptionCas h = d15();
  switch (cas) {
    case Cas::D1_D2: return a;
    case Cas::D3: return b;
    case Cas::D4: return c;
    case Cas::D8: return e;
    case Cas::D9: return f;
    case Cas::D14: return g;
    case Cas::D15: return h;
  }
  // Only reached for a value outside Cas; D1-D2's description is given then.
  return a;
}

QString label_resultat(LigneResultat l) {
  // Returns the name of the form label that shows each result row.
  switch (l) {
    case LigneResultat::region: return QStringLiteral("Label_hisubcool");
    case LigneResultat::ecoulement: return QStringLiteral("Label_ecoulement");
    case LigneResultat::critique: return QStringLiteral("Label_critiqueflow");
    case LigneResultat::limite: return QStringLiteral("Label_limitecpression");
    case LigneResultat::section_requise: return QStringLiteral("Label_sectionrequise");
    case LigneResultat::orifice: return QStringLiteral("Label_orifice");
    case LigneResultat::section_selectionnee: return QStringLiteral("Label_sectionselectionne");
    case LigneResultat::debit_maxi: return QStringLiteral("Label_debit_max");
  }
  // An unknown row gets an empty label name.
  return {};
}

// The shared caption code of each row. Cases that list their own captions, such as D8 and D9,
// override it through chaine_de_resultat.
int chaine_resultat(LigneResultat l) {
  switch (l) {
    case LigneResultat::region: return 55;
    case LigneResultat::ecoulement: return 30;
    case LigneResultat::critique: return 31;
    case LigneResultat::limite: return 32;
    case LigneResultat::section_requise: return 33;
    case LigneResultat::orifice: return 34;
    case LigneResultat::section_selectionnee: return 35;
    case LigneResultat::debit_maxi: return 36;
  }
  // An unknown row gets code 0.
  return 0;
}

}  // namespace orifex::diphasique
