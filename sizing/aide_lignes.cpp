#include "sizing/aide_lignes.h"

#include "common/chaines.h"
#include "common/langue.h"

namespace orifex {

const QList<LigneAide>& lignes_aide(const QString& fenetre) {
  // Gas: the thirteen rows from Cp/cv down to the spring setting.
  static const QList<LigneAide> gaz = {
      {"Label_cpcv", 1},      {"Label_massemol", 2},  {"Label_densite", 3},
      {"Label_temp", 4},      {"Label_tempmeca", 5},  {"Label_debit", 6},
      {"Label_tarage", 7},    {"Label_surpression", 8}, {"Label_cpression", 9},
      {"Label_soufflet", 10}, {"Label_Z", 11},        {"Label_disc", 12},
      {"Label_reglageressoprt", 13}};
  static const QList<LigneAide> vapeur = {
      {"Label_tarage", 21},     {"Label_temp", 22},      {"Label_tempmeca", 23},
      {"Label_debit", 24},      {"Label_surpression", 25}, {"Label_cpression", 26},
      {"Label_soufflet", 27},   {"Label_reglageressoprt", 28}};
  static const QList<LigneAide> liquide = {
      {"Label_densite", 31},    {"Label_temp", 32},        {"Label_tempmeca", 33},
      {"Label_debit", 34},      {"Label_tarage", 35},      {"Label_surpression", 36},
      {"Label_cpression", 37},  {"Label_soufflet", 38},    {"Label_viscosite", 39},
      {"Label_disc", 40},       {"Label_reglageressoprt", 41}};
  static const QList<LigneAide> aucune;
  if (fenetre == QLatin1String("Feuille_mdigaz")) return gaz;
  if (fenetre == QLatin1String("Feuille_mdivapeur")) return vapeur;
  if (fenetre == QLatin1String("Feuille_mdiliquide")) return liquide;
  return aucune;
}

QString texte_aide_ligne(const QString& fenetre, const QString& label, bool anglais) {
  static const TableChaines table = TableChaines::charger(QStringLiteral(":/strings/orifex_aide.tsv"));
  for (const LigneAide& l : lignes_aide(fenetre)) {
    if (label == QLatin1String(l.label)) {
      return table.chaine((anglais ? kAnglais : kFrancais) + l.contexte);
    }
  }
  return {};
}

QString texte_aide_ligne(const QString& fenetre, const QString& label) {
  return texte_aide_ligne(fenetre, label, langue_programme().anglais());
}

}  // namespace orifex
