#pragma once
// Superheated water that flashes. Water relieved above 110 °C partly flashes into steam as it
// leaves the valve: the flashed fraction comes from the water tables (enthalpy of the water at
// the relieving temperature against saturated water at the discharge pressure), the flow is
// split into a steam part and a water part, the water part is sized by the liquid formulas and
// the steam part by the steam formulas, and the required area is the sum of the two. For an
// imposed orifice the capacity is found the same way on a nominal 1000 kg/h and scaled to the
// orifice.
//
// Everything works on the item record and program state it is given and shows nothing: the
// messages and refusals come back as data (a refused check also marks the item as modified,
// indicateur_modif 1). The liquid window shows them and the results, and turns its controls
// back to plain water through the hook below.
#include <QString>
#include <QStringList>
#include <functional>

#include "common/compte_rendu.h"
#include "sizing/issue.h"

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

constexpr float temperature_mini_eau_surchauffee = 110.0f;   // °C, accepted itself
constexpr float temperature_maxi_eau_surchauffee = 374.15f;  // °C, accepted itself
constexpr float contrepression_maxi_eau_surchauffee = 51.0f; // bar g, accepted itself
// Saturated water at a discharge to atmosphere, kcal/kg: enthalpy and latent heat.
constexpr double enthalpie_eau_atmosphere = 100.05;
constexpr double chaleur_vaporisation_atmosphere = 538.8;

// Whether a usual liquid's name is superheated water: "EAU SURCHAUFFEE" in the French list,
// "SUPERHEAT WATER" in the English one.
bool nom_eau_surchauffee(const QString& nom);

// The flow units of the superheated-water frame, in list order: "Kg/H", "M3/H", "Litre/H".
const QStringList& unites_debit_eau_surchauffee();

// The liquid window's frame of superheated water (sizing/ui/frame_eau_surchauffee.h) works the
// item through the functions below.
//
// Whether the item is superheated water (`eau_surchauffee` "Oui"), and whether its frame has a
// flow to split (superheated water sized on its flow, not on an imposed orifice).
bool est_eau_surchauffee(const ArticleCourant& a);
bool cadre_eau_surchauffee(const ArticleCourant& a);
// Opening the frame: the discharge is to atmosphere (back pressure 0) until the frame's own
// back pressure is typed.
void ouvrir_eau_surchauffee(ArticleCourant& a);
// The frame's back pressure as typed (value and text), then converted from the unit of index
// `index` (cpression_eau); the discharge to atmosphere or against that back pressure.
void saisir_cpression_eau(ArticleCourant& a, const QString& texte);
void convertir_cpression_eau(ArticleCourant& a, int index, double x);
void choisir_decharge_eau(ArticleCourant& a, bool contrepression);
// The superheated-water flow as typed, before its split.
void saisir_debit_eau(ArticleCourant& a, const QString& texte);
// The OK of the frame: the water part becomes the flow of the item, in kg/h. In this order:
// `valdebit` the water part, its text put in the flow box by `ecrire` (which returns the text
// as the box holds it; the box's typing follows it into the item), `debit` that text, and
// `indicateur_unitdebit` 1 (a mass flow).
void prendre_part_eau(ArticleCourant& a, const std::function<QString(const QString&)>& ecrire);

// The relieving-temperature checks of superheated water (only while `eau_surchauffee` is
// "Oui"): below 110 °C the item turns into plain water (message 422/420), above 374.15 °C it is
// refused (422/419); both are refusals.
enum class TemperatureEau { Acceptee, EauNormale, Refusee };
Issue<TemperatureEau> controle_temperature_eau_surchauffee(ArticleCourant& a, EtatProgramme& e);

// The back pressure of the frame typed as x in the pressure unit of index `index` (-1 counts
// as 0), in bar g truncated to 2 decimals towards minus infinity, as the liquid window's own
// back pressure.
float cpression_eau(int index, double x);
// A back pressure above 51 bar g is refused (message 422/421).
CompteRendu controle_cpression_eau(const ArticleCourant& a, EtatProgramme& e);

// The flashed fraction `taux_vaporisation` (%, 2 decimals, at most 100) and the density
// `densitegaz` of the superheated water. A negative fraction (the water does not reach
// saturation at the discharge) turns the item into plain water with message 422/423.
enum class Vaporisation { Calculee, EauNormale, Echec };
Issue<Vaporisation> vaporisation_eau(ArticleCourant& a, EtatProgramme& e);

// The split of the superheated-water flow `debit` typed in the frame's unit of index `index`
// (-1 counts as 0) into `debit_vapeur_flash` and `debit_eau_flash` (kg/h, 1 decimal);
// `debit_eau_surchauffee` holds the flow in kg/h.
void repartition_debit_eau(ArticleCourant& a, double debit, int index);

// Turns the item into plain water: `eau_surchauffee` emptied, name "EAU", density 1, the first
// flow unit ("Litre/H", volume basis), `indicateur_modif` 1; then the window's hook runs.
void retour_eau_normale(ArticleCourant& a, EtatProgramme& e);
void definir_retour_eau_normale_interface(std::function<void()> action);
// The negative-fraction case: refused with message 422/423, then plain water.
CompteRendu message_eausurchauffee(ArticleCourant& a, EtatProgramme& e);

// The sizing of superheated water with the flow given: the fraction and the split are taken
// again from `debit_eau_surchauffee` at the present temperature and at the valve's back
// pressure `valcpression` (atmosphere when it is 0); the water
// part by calcul_section_liquide, the steam part ("Vapeur", the steam coefficient of the code)
// by calcul_section_vapeur, a part of 0 kg/h being left out; both parts divided by the
// rupture-disc factor. `section_calculee` = the sum, `section_calculee_sq` and `s9_sq` its
// square inches to 4 decimals. The item is a liquid again afterwards, whatever happened.
CompteRendu calcul_eau_surchauffee(ArticleCourant& a, EtatProgramme& e);

// The capacity of an imposed orifice for superheated water (the caller has set `choixcalcul`
// to "debit"): 1000 kg/h × orifice area / the total area for 1000 kg/h, in kg/h (Calculee).
// A negative fraction turns the item into plain water, puts the imposed-orifice mode back and
// leaves the plain-water capacity, already in the flow unit (EauNormale).
// EauNormale comes with the refusal of the negative fraction, and yet a capacity.
enum class CapaciteEauSurchauffee { Calculee, EauNormale, Echec };
using CapaciteEau = Issue<CapaciteEauSurchauffee>;
CapaciteEau debitmaxeausurchauffe(ArticleCourant& a, EtatProgramme& e);

}  // namespace orifex
