#pragma once
// Pressure drop of a gas in a horizontal pipe by the simplified Renouard formula:
//   ΔP = 48.6 s L Q^1.82 / D^4.82
// with s the relative density of the gas, L the length in m, Q the flow in Nm³/h, D the
// inside diameter in mm and ΔP in bar.
#include <QString>
#include <optional>

namespace orifex {

struct EntreePerteCharge {
  double densite = 0;   // s
  double longueur = 0;  // L, m
  double debit = 0;     // Q, Nm³/h
  double diametre = 0;  // D, mm
};

struct ResultatPerteCharge {
  bool ok = false;
  QString message;  // why it was refused
  float perte = 0;  // bar
  QString texte;    // at most 3 decimals ("0.###")
};

// The pressure drop; a diameter of 0 (or less), and a negative input, are refused.
ResultatPerteCharge perte_de_charge(const EntreePerteCharge& e);

}  // namespace orifex
