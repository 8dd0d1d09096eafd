#pragma once
// What sets the case windows of diphasique_orifex apart: their entry boxes in entry order
// (kind, length limit, conversion into the record's US unit), their texts, where their rows
// stand on screen and on the printed sheet. One description per case; the case window and the
// sheet are built from it.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "twophase/calcul_omega.h"
#include "twophase/donnees_cas.h"

namespace orifex::diphasique {

enum class GenreSaisie {
  fluide,     // any text, the fluid name
  numerique,  // digits, "." and "-"; its converted value goes to the record
  oui_non     // yes or no: "Y" (or the French "O") or "N"; the record keeps "Y" or "N"
};

// The values a numeric box's quantity can take in the calculation: flows, specific volumes and
// densities, pressures and discharge coefficients that the formulas divide by or take the
// root of are refused at zero or below before any calculation.
enum class Borne {
  aucune,
  positive,              // above zero
  positive_ou_nulle,     // zero or above (a phase that may be absent, an overpressure, a Cp)
  absolue_positive,      // a gauge pressure in bar whose absolute value is above zero
  coefficient,           // a discharge coefficient: above zero, at most 1
  temperature,           // degrees Celsius, not below absolute zero (-273.15)
  rapport_chaleurs       // a ratio of specific heats Cp/Cv: above 1
};

// What a box holds, where the boxes are checked against each other: the back pressure not above
// the set pressure, a vapour specific volume above the liquid's, a saturation pressure of a
// subcooled liquid (D8, D9) below the relieving pressure, the partial pressures of the gas and
// of the vapour (D14) not above it, each nor together, by more than a rounding (0.5 %); and the
// pairs that would make omega zero or negative: the
// specific volume at 90 % not above the inlet's (D3, D15), the density at 90 % not below the
// liquid's (D9), no vapour flow with a Cp of 0 (D1-D2).
enum class Role {
  autre,
  tarage,                // set pressure, bar g
  surpression,           // overpressure, %
  contrepression,        // back pressure, bar g
  volume_vapeur,         // specific volume of the vapour (or vapour and gas), m3/kg
  volume_liquide,        // specific volume of the liquid, m3/kg
  saturation_liquide,    // saturation pressure of a subcooled liquid, bar abs
  pression_partielle,    // partial pressure of the non-condensable gas, bar abs
  saturation_vapeur,     // saturation (partial) pressure of the vapour beside the gas, bar abs
  volume_entree,         // specific volume of the fluid at the inlet (omega from v9), m3/kg
  volume_90,             // specific volume at 90 % of the inlet pressure, m3/kg
  densite_liquide,       // liquid density at the inlet, kg/m3
  densite_90,            // density at 90 % of the saturation pressure, kg/m3
  debit_vapeur,          // vapour (or vapour and gas) mass flow, kg/h
  chaleur_specifique     // liquid specific heat Cp, kJ/kg°C
};

struct SaisieCas {
  QString boite;            // objectName of the entry box
  QString label;            // objectName of its caption label
  int chaine = 0;           // string code of the caption
  QString nom_unite;        // objectName of the unit label (empty: none)
  QString unite;            // fixed unit text or hint
  GenreSaisie genre = GenreSaisie::numerique;
  int longueur = 0;         // maximum length, 0 for none
  // Stores the numeric value of the box (numeric boxes), converted, into the record.
  std::function<void(DonneesCas&, double)> stocker;
  // For a yes/no box: the record field it writes, or none.
  QString DonneesCas::* champ_texte = nullptr;
  Borne borne = Borne::aucune;
  // Whether the case's formulas read the box: an empty box they read is refused rather than
  // taken as 0 (a temperature that only the sheet shows may stay empty).
  bool utilisee = true;
  Role role = Role::autre;
  // Whether `unite` is a unit that the sheet prints in its unit column; a hint for typing (the
  // symbol "k", a usual value "(0.85)", the letters of a yes/no box) stays on the window.
  bool unite_imprimee = true;
};

// A result row of the window and of the sheet.
enum class LigneResultat { region, ecoulement, critique, limite, section_requise, orifice,
                           section_selectionnee, debit_maxi };

struct DescriptionCas {
  Cas cas;
  QString nom_fenetre;    // Feuille_d1_d2, Feuille_d3, Feuille_d4
  QString titre;          // the title bar, the same in both languages
  QString label_api;      // heading, printed as the sheet's title
  int chaine_texte = 0;   // the case description
  QList<SaisieCas> saisies;
  int meneuses = 2;                 // the leading boxes of the click rule (1 to n)
  bool image_a_l_entree = true;     // Enter in the filled last box shows the calculate image
  bool clic_dernier_desactive = false;  // a click in the last box disables Calcul first
  bool fluide_desactive_calcul = false; // any change of the fluid box disables Calcul
  bool majuscules_repere = false;  // the tag in capitals when left (the job stays as typed)
  bool clic_desactive_calcul = true;       // a click in a box before the last disables Calcul
  QString texte_fluide;                    // the fluid box's text at opening
  int chaine_processdata = 0;              // caption of the input column (0: the fixed one)
  int hauteur_client = 8595;               // twips
  // Tops, twips (empty: one under the other from the first input row).
  QList<int> hauts_saisies;         // entry boxes
  QList<LigneResultat> resultats;   // result rows, in order
  QList<int> chaines_resultats;     // their captions' string codes (empty: the usual ones)
  QList<int> hauts_resultats;       // value labels of the result rows
  QList<int> hauts_entete = {4680, 5040, 5400};  // item, tag and affair boxes
  int gauche_texte = 7200, haut_texte = 1560, largeur_texte = 4095, hauteur_texte = 855;
  int gauche_cadre = 7200, haut_cadre = 2400, largeur_cadre = 4095;  // Frame_coeff
  int gauche_unite_resultat = 4320;  // "cm2", "Kg/h" (4200 in D4)
  QString unite_debit_si = QStringLiteral("Kg/h");   // rated capacity, metric
  QString unite_debit_us = QStringLiteral("lbs/h");  // rated capacity, US
  // Where each result row prints on the sheet: its y, in order of `resultats` (empty: 350
  // under the row before, after the inputs).
  QList<int> y_resultats;

  int haut_saisie(int k) const;
  int haut_resultat(int i) const;
  int y_resultat(int i) const;
  int chaine_de_resultat(int i) const;
};

const DescriptionCas& description(Cas cas);

// The caption label, the string code of each result row and the objectNames of its values.
QString label_resultat(LigneResultat l);
int chaine_resultat(LigneResultat l);

// The conversions of the entry boxes, applied to a box's numeric value.
double bar_en_psi(double bar);         // × 14.5
double celsius_en_rankine(double c);   // × 9/5 + 32 + 460
double kg_en_lb(double kg);            // ÷ 0.4536
double m3kg_en_ft3lb(double v);        // × 16.02
double kjkg_en_btulb(double h);        // × 0.43
double kjkgc_en_btulbf(double c);      // × 0.2388
double kgm3_en_lbft3(double r);        // ÷ 16.02
double m3h_en_usgpm(double q);         // × 4.403

// An input the calculation must not take, found before anything is calculated: the box the
// focus goes back to (entry order) and why, naming the box by its caption.
struct RefusSaisie {
  int boite = -1;  // -1: every box can be taken
  QString message;
};
// The boxes checked in entry order, each on its own (empty while the formulas read it, a text
// that is no number, or a value its quantity cannot take, see Borne), then against each other (see Role); the first
// refusal found. `textes` are the boxes' texts in entry order.
RefusSaisie refus_saisie(const DescriptionCas& desc, const QStringList& textes);
// The box of that refusal, or -1.
int saisie_refusee(const DescriptionCas& desc, const QStringList& textes);

// The numeric value of an entry box's text, read whole (valeur_boite): 0 for an empty box and
// for a text that is no number ("38-231", "--5"), which refus_saisie refuses.
double valeur_saisie(const QString& texte);

}  // namespace orifex::diphasique
