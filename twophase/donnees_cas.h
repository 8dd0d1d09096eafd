#pragma once
// The one working record of diphasique_orifex, shared by the start form, every case window
// and the lookups of the two-phase database: the entry boxes store each typed value here in
// US units as it is typed, the calculation reads them and writes its results back. Nothing
// resets it while the program runs: a value stays until a box or a calculation writes it
// again, whichever case window that is.
//
// Internal units: pressures psig or psia, temperatures °R, mass flows lb/h, specific volumes
// ft3/lb, heats Btu/lb, mass fluxes lb/s·ft2, areas in2 (with cm2 and kg/h copies). Numbers
// are single precision, as each result is stored before the next step reads it; the gas and
// liquid discharge coefficients are kept as typed, in double precision.
#include <QString>
#include <cstdint>

namespace orifex::diphasique {

struct DonneesCas {
  // Program-wide settings.
  QString langue;                 // "F" or "A"
  QString chemin_ini;             // the settings file orifex.ini
  float section_trop_grande = 0;  // 1 when the last orifice lookup found none large enough

  // Inputs.
  QString nomfluide;
  float tarage = 0;                    // set pressure Ps, psig
  float surpression = 0;               // overpressure, % of the set pressure
  float temp_r = 0;                    // relieving temperature, °R
  float cpression = 0;                 // back pressure Pb, psig
  float debitgaz = 0;                  // vapour (gas) mass flow at the inlet, lb/h
  float debitliquide = 0;              // liquid mass flow at the inlet, lb/h
  float volumespecifiquevapeur = 0;    // v_v0, ft3/lb
  float volumespecifiqueliquide = 0;   // v_l0, ft3/lb
  float chaleurlatente = 0;            // h_vl0, Btu/lb
  float chaleurspecifiqueliquide = 0;  // Cp, Btu/lb·°F
  float rapportchaleurs = 0;           // k
  QString disquerupture;               // "Y" rupture disc upstream, "N" none
  double coeffgaz = 0;                 // gas discharge coefficient
  double coeffliquide = 0;             // liquid discharge coefficient
  float debittotal = 0;                // W, lb/h (typed in D3, computed in D1-D2 and D4)
  float volumespecifique0 = 0;         // v_0, ft3/lb (typed in D3)
  float volumespecifique9 = 0;         // v_9 at 90 % of the inlet pressure, ft3/lb (D3)
  float coeff2phases = 0;              // two-phase Kd (typed in D3)

  // Results.
  float pression0 = 0;              // P0, psia
  float pressionaval = 0;           // Pa, psia
  float eta_a = 0;                  // Pa/P0, 3 decimals
  float titre = 0;                  // vapour mass fraction, %
  float fractiongaz = 0;            // gas mass fraction, 4 decimals (D4)
  float ecartvolumespecifique = 0;  // v_v0 - v_l0 (D1-D2)
  float omega = 0;
  float eta_c = 0;                  // critical pressure ratio
  float pressioncritique = 0;       // Pc, psia
  float fluxcritique = 0;           // lb/s·ft2
  float fluxsouscritique = 0;
  float fluxmassique = 0;           // the flux the area uses
  float rapportcpression = 0;       // Pb/Ps, gauge over gauge
  float correction_cpression = 0;   // Kb
  float valdiscrupt = 0;            // Kc
  float section_calculee_sq = 0;    // required area, in2
  float section_calculee = 0;       // required area, cm2
  QString symbolbuse;               // API 526 orifice letter
  float sectionbuse_sq = 0;         // its area, in2
  float sectionbuse = 0;            // its area, cm2
  float debitmaxi = 0;              // its rated flow, lb/h
  float debitmaxi_kg = 0;           // its rated flow, kg/h

  // Subcooled cases: saturation pressure ratio and the chart column of the low subcooling.
  float eta_s = 0;
  float colonne_d3 = 0;

  // Inputs and intermediate values of the subcooled cases (D8, D9) and of the cases with a
  // non-condensable gas (D14, D15), where the fields above have no equivalent.
  float debit_usgpm = 0;          // liquid volumetric flow, US gallons per minute
  float densite_liquide = 0;      // liquid density at the inlet, lb/ft3
  float densite_90 = 0;           // density at 90 % of the saturation pressure, lb/ft3
  float pression_saturation = 0;  // saturation pressure Ps (D8, D9), psia
  float vv0_ft3lb = 0;            // vapour alone, without the gas, ft3/lb (D14)
  float pg0_psia = 0;             // partial pressure of the non-condensable gas (D14)
  float pv0_psia = 0;             // saturation pressure at the inlet (D14)
  float eta_st = 0;               // transition saturation pressure ratio
  float pst_psia = 0;             // transition saturation pressure
  float g_critique_eleve = 0;     // high-subcooling critical mass flux
  float g_subcritique_eleve = 0;  // high-subcooling subcritical mass flux
  float x0 = 0;                   // vapour-and-gas mass fraction (D14)
  float alpha0 = 0;               // void fraction (D14)
  float yg0 = 0;                  // gas mole fraction Pg0/P0 (D14)
  float alpha0_sur_k = 0;         // omega of the gas (D14)
  float eta_gc = 0, eta_vc = 0;   // critical ratios of the gas and of the vapour (D14)
  float eta_ga = 0, eta_va = 0;   // outlet ratios of the gas and of the vapour (D14)
  float g_sub_gaz = 0, g_sub_vapeur = 0;  // parts of the subcritical flux (D14)
};

// The running program's record.
DonneesCas& donnees_cas();

// Reads the interface language from key Langue of section [Options] of the settings file
// `chemin_ini` into the record and the program's language, as orifex reads it: "A" English,
// "F" French, in either case; French for a missing key or file; any other text French, said.
void init_langue(DonneesCas& d);

}  // namespace orifex::diphasique
