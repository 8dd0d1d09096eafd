/*
 * Builds the editor settings for each reference table as ConfigEditeur records. Each gives the
 * window, the table, a title code, the fields (name, width, a flag, caption code, caption text),
 * which fields are numbers, and the buttons. Two helpers cover the shared shapes: minimum for the
 * orifice-letter tables and coefficients for the one-row coefficient tables. The gas and
 * coefficient editors report data errors and record positions in the screen's language.
 * editeur_coefficients picks which coefficient editor to open from the code.
 */
#include "sizing/editeurs.h"

#include "common/langue.h"
#include "common/noms_fenetres.h"
#include "affaire/etat.h"

namespace orifex {

namespace {

// Accented literals such as "Nom Français" go through fromUtf8 so their letters survive; plain
// ASCII names use QStringLiteral.
QString u(const char* s) { return QString::fromUtf8(s); }

// The gas file's editor names its position and its data errors in the screen's language.
QString prefixe_erreur_gaz() {
  return texte_local(u("L'événement d'erreur de données a atteint err:"),
                     QStringLiteral("Data error event hit err:"));
}
QString position_gaz() {
  return texte_local(QStringLiteral("Enregistrement: "), QStringLiteral("Record: "));
}

// One row per orifice letter, whose letter cannot change, and the lowest set pressure allowed.
ConfigEditeur minimum(const QString& fenetre, const QString& table, int titre, double plancher,
                      const QString& texte) {
  ConfigEditeur c;
  c.fenetre = fenetre;
  c.table = table;
  c.code_titre = titre;
  // The true flag on "buse" is what keeps the orifice letter from being changed.
  c.champs = {{QStringLiteral("buse"), 1, true, 79, {}}, {QStringLiteral("Tarage mini"), 5, false, 744, {}}};
  // Only the set pressure is a number; the letter stays text.
  c.champs[1].nombre = true;
  c.boutons = boutons_editeur(false);
  // The floor checks field 1, "Tarage mini". The text must match the number: config_mini passes
  // 0.2 with "0.2", and the bellows table passes 1 with "1".
  c.champ_plancher = 1;
  c.plancher = plancher;
  c.texte_plancher = texte;
  return c;
}

// The one row of a coefficient table.
ConfigEditeur coefficients(const QString& fenetre, const QString& table, int titre) {
  ConfigEditeur c;
  c.fenetre = fenetre;
  c.table = table;
  c.code_titre = titre;
  c.champs = {{QStringLiteral("GAZ"), 5, false, 416, {}},
              {QStringLiteral("Vapeur"), 5, false, 417, {}},
              {QStringLiteral("Liquide"), 5, false, 418, {}}};
  // All three columns (gas, steam, liquid) hold numbers.
  for (ChampEditeur& champ : c.champs) champ.nombre = true;
  // Only saving and closing are offered, with no adding or deleting, so the table keeps its one
  // row.
  c.boutons = {{ActionEditeur::Enregistrer, QStringLiteral("cmdUpdate"), 695},
               {ActionEditeur::Fermer, QStringLiteral("cmdClose"), 109}};
  // Note 711 is shown under the fields. config_isocoeff keeps it and adds its red notes.
  c.notes = {711};
  c.message_enregistre = true;
  c.prefixe_erreur = prefixe_erreur_gaz();
  c.legende_position = position_gaz();
  return c;
}

}  // namespace

ConfigEditeur config_gazs() {
  ConfigEditeur c;
  c.fenetre = fenetres::Feuille_gazs;
  c.table = QStringLiteral("gazparfaits");
  c.code_titre = 16;
  // Cp/cv has caption code 0 and carries its caption as text ("Cp/cv:") instead.
  c.champs = {{u("Nom Français"), 30, false, 723, {}},
              {u("Masse Moléculaire"), 6, false, 20, {}},
              {u("Densité"), 6, false, 21, {}},
              {QStringLiteral("Cp/cv"), 6, false, 0, QStringLiteral("Cp/cv:")},
              {QStringLiteral("Nom Anglais"), 30, false, 724, {}},
              {QStringLiteral("Nom Allemand"), 30, false, 725, {}},
              {QStringLiteral("Nom Espagnol"), 30, false, 726, {}}};
  // Molecular mass, relative density, Cp/cv.
  for (int i : {1, 2, 3}) c.champs[i].nombre = true;
  // Unlike the one-row tables, this editor can add and delete gases.
  c.boutons = {{ActionEditeur::Ajouter, QStringLiteral("cmdAdd"), 698},
               {ActionEditeur::Supprimer, QStringLiteral("cmdDelete"), 699},
               {ActionEditeur::Rafraichir, QStringLiteral("cmdRefresh"), 700},
               {ActionEditeur::Enregistrer, QStringLiteral("cmdUpdate"), 695},
               {ActionEditeur::Fermer, QStringLiteral("cmdClose"), 109}};
  c.prefixe_erreur = prefixe_erreur_gaz();
  c.legende_position = position_gaz();
  // The gas entry window reads its list again at its next use.
  c.a_la_fermeture = [] { etat_programme.compteur_passage = 1; };
  return c;
}

ConfigEditeur config_liquide() {
  ConfigEditeur c;
  c.fenetre = fenetres::Feuille_liquide;
  c.table = QStringLiteral("liquide");
  c.code_titre = 722;
  c.champs = {{u("Nom Français"), 30, false, 723, {}},
              {u("Densité"), 5, false, 21, {}},
              {QStringLiteral("Nom Anglais"), 30, false, 724, {}},
              {QStringLiteral("Nom Allemand"), 30, false, 725, {}},
              {QStringLiteral("Nom Espagnol"), 30, false, 726, {}}};
  c.champs[1].nombre = true;  // the relative density
  c.boutons = boutons_editeur(true);
  return c;
}

ConfigEditeur config_mini() {
  // The floor is 0.2 bar g without bellows. The bellows table below uses 1 bar g.
  return minimum(fenetres::Feuille_mini, QStringLiteral("Minitarage"), 734, 0.2, QStringLiteral("0.2"));
}

ConfigEditeur config_minitaragesoufflet() {
  return minimum(fenetres::Feuille_minitaragesoufflet, QStringLiteral("minitaragesoufflet"), 743,
                 1.0, QStringLiteral("1"));
}

ConfigEditeur config_api520av() {
  return coefficients(fenetres::Feuille_api520av, QStringLiteral("api520avec"), 712);
}

ConfigEditeur config_isocoeff() {
  ConfigEditeur c = coefficients(fenetres::Feuille_isocoeff, QStringLiteral("iso_coeffecoul"), 549);
  // These are added to note 711, which comes from coefficients.
  c.notes_rouges = {551, 552};
  // An empty box is a missing coefficient, which the ISO check reports.
  c.espace_si_vide = true;
  return c;
}

ConfigEditeur config_sectapi() {
  ConfigEditeur c;
  c.fenetre = fenetres::Feuille_sectapi;
  c.table = QStringLiteral("sectapi");
  // The captions in the interface language, read each time the window opens.
  c.titre = texte_local(QStringLiteral("Form1"), QStringLiteral("Orifice areas"));
  const auto l = [](const char* francais, const char* anglais) {
    return texte_local(QString::fromUtf8(francais), QString::fromUtf8(anglais));
  };
  // Every field has caption code 0, so the localized texts built by l are what label the boxes.
  c.champs = {{QStringLiteral("Symbol buse"), 5, true, 0, l("Symbol buse", "Orifice letter")},
              {QStringLiteral("Section"), 5, true, 0, l("Section API cm2", "API area cm2")},
              {QStringLiteral("Section sqinch"), 5, false, 0, l("Section API sqinch", "API area sq in")},
              {QStringLiteral("SectionR"), 5, false, 0, l("Section ASME cm2", "ASME area cm2"), -1, true},
              {QStringLiteral("SectionR sqinch"), 5, false, 0, l("Section ASME  sqinch", "ASME area sq in"), -1, true}};
  // Field 0, the orifice letter, stays text; the four area columns are numbers.
  for (int i : {1, 2, 3, 4}) c.champs[i].nombre = true;
  c.boutons = boutons_editeur(false);
  // The database's own report, without a position caption.
  c.prefixe_erreur = prefixe_erreur_base();
  // prefixe_erreur_base has no position caption to go with it, so the one that may be in place is
  // cleared.
  c.legende_position.clear();
  return c;
}

QString editeur_coefficients(const QString& api_520) {
  // Code "4" opens the ISO table editor; any other code, for example "1", opens the certified
  // coefficients editor.
  return api_520 == QLatin1String("4") ? QString(fenetres::Feuille_isocoeff)
                                       : QString(fenetres::Feuille_api520av);
}

}  // namespace orifex
