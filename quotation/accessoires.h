#pragma once
// Accessories and trim, free of widgets: which reference tables serve the flange facings,
// what the window proposes for bonnet, lever, spring, seat and facings, the seat limits, the
// remarks that the choices add, and what each step of the window writes into the record (the
// window passes the record and what its controls hold).
#include <QList>
#include <QString>
#include <optional>
#include <QStringList>
#include <array>
#include <cstdint>

namespace orifex {

struct ArticleCourant;
struct EtatProgramme;

// The two facing tables for a flange standard, a class text and an outlet rating.
struct TablesFaces {
  QString entree;
  QString sortie;
};
TablesFaces tables_faces(const QString& selectnorme, const QString& norme,
                         const QString& ratingsortie);

// The facing codes proposed when the window opens.
struct CodesFaces {
  QString entree;
  QString sortie;
};
CodesFaces codes_faces_proposes(const QString& selectnorme, const QString& norme);

// "Oui" or "Yes": the valve has a bellows.
bool soufflet_monte(const QString& soufflet);

// The line (from 1) of the spring list proposed: 5 for a body A351CF8M; otherwise by the
// relieving temperature compared in single precision: 3 below −59.44 °C, 1 up to 232.77 °C
// inclusive, 2 above.
int ligne_ressort(const QString& matierecorps, float valtemp);

// The bonnet proposed when the window opens.
struct PropositionChapeau {
  bool ferme = true;          // the closed option is selected (else the open one)
  bool ouvert_actif = false;  // the open option can be chosen
  QString etat_chapeau;       // text 509, 510 or 509 followed by 522
  int ligne_levier = 1;       // line of the lever list, from 1
  bool nace_visible = false;  // the NACE box (gas with a body A216WCB)
};
PropositionChapeau proposition_chapeau(const QString& fluide, const QString& soufflet,
                                       const QString& cpression, const QString& matierecorps);

// What the bonnet "Ok" stores: the bonnet state and, for steam, the lever line (0 keeps the
// lever as it is).
struct ValidationChapeau {
  QString etat_chapeau;
  int ligne_levier = 0;
};
ValidationChapeau validation_chapeau(const QString& fluide, bool ferme,
                                     const QString& etat_chapeau);

// One list of the reference database: the rows' texts in stored order. A table that does not
// meet what it needs as a whole (common/plages_colonnes.h: a facing without its code, two
// facings of one text, a seat whose minimum is above its maximum) gives no rows, and `erreur`
// names the file, the table, the row and the column.
struct ListeReference {
  QStringList lignes;
  QString erreur;  // empty when the table was read
};
// Column `matiere` of a material table.
ListeReference liste_matieres(const QString& table);
// The French (`langue` "F") or the English column of a two-language table.
ListeReference liste_bilingue(const QString& table, const QString& champ_francais,
                              const QString& champ_anglais, const QString& langue);
ListeReference liste_faces(const QString& table, const QString& langue);
ListeReference liste_leviers(const QString& langue);
ListeReference liste_ressorts(const QString& langue);

// The code of the facing whose text (in the language of `langue`) is `texte`; empty when no
// row has that text.
QString code_face(const QString& table, const QString& langue, const QString& texte);

// A seat material with its limits: relieving temperature in °C, set pressure in bar g.
// A limit left blank in the table is no limit (nullopt), not a limit of 0.
struct JointTorique {
  QString matiere;
  std::optional<double> minitemp, maxitemp, minitarage, maxitarage;
};
QList<JointTorique> joints_toriques(QString* erreur = nullptr);
// The seat materials as the list offers them: each name once (the rows of one material
// compared as the tables' keys are, blanks around it and case aside, in the form first met),
// in alphabetical order.
QStringList noms_joints(const QList<JointTorique>& joints);

// The seat check: every row of `matiere`, in stored order (a row within its limits is passed
// over); limits themselves allowed, blank limits not checked. A seat outside a row's
// temperature range (tested first) or set-pressure range is refused with that row's message.
struct ControleJoint {
  bool accepte = true;
  QString titre;
  QString texte;
};
ControleJoint controle_joint_torique(const QList<JointTorique>& joints, const QString& matiere,
                                     float valtemp, float valtarage);

// The remarks of the window: what the record held when the window opened, then one remark per
// part chosen away from its proposal, each part's remark replaced (never repeated) when the
// part is confirmed again; the whole kept within the 200 characters of the field.
enum class PartieRemarque { Buse, Clapet, Soufflet, Chapeau, Ressort, Accessoires };

class RemarquesAccessoires {
 public:
  static constexpr int LARGEUR = 200;
  // `remarques`: the record's remarks when the window opens; `ajoutees`: what an earlier
  // window added to them for the same item (the engineer came back through the selection),
  // not kept twice.
  explicit RemarquesAccessoires(const QString& remarques, const QString& ajoutees = {});
  void definir(PartieRemarque partie, const QString& texte);
  QString partie(PartieRemarque partie) const;
  // The remarks as stored in the record (the first 200 characters).
  QString texte() const;
  // What did not fit in the 200 characters, empty when everything fits.
  QString excedent() const;
  // What this window added at the end of the remarks it was given.
  QString ajoutees() const;

 private:
  QString base_;
  std::array<QString, 6> parties_;
};

// The remark of a material chosen away from its proposal: " Buse :316" and so on.
QString remarque_matiere(PartieRemarque partie, const QString& choisi, const QString& propose);
// The remark of the accessory boxes.
QString remarque_accessoires(bool detecteur_fuite, bool enveloppe, bool cryogenique, bool oxygene);

// The flag of the program state telling whether a part's material came from its list; none for
// the spring and the accessories.
std::int16_t* choix_liste(EtatProgramme& etat, PartieRemarque partie);

// NACE trim: a gas valve with a carbon-steel body (A216WCB) whose NACE box is shown and ticked
// gets a carbon-steel bonnet and stainless internals; the record then carries the mark.
inline const QString kChapeauNace = QStringLiteral("A216WCB");
inline const QString kInterneNace = QStringLiteral("316L");
bool nace_retenue(const QString& fluide, const QString& matierecorps, bool case_cochee);
// The record's NACE field: "Nace", or a blank.
QString marque_nace(bool nace);

// Only a 316L nozzle or disc can be hard-faced with stellite.
bool stellite_possible(const QString& matiere);
// A part's material as the record keeps it: with the stellite word after it when hard-faced.
QString matiere_stellitee(const QString& matiere, bool stellite);
// The record's stellite field of a part: the stellite word, or a blank.
QString marque_stellite(bool stellite);

// ---- What the window's steps write into the record

// The material proposed for the guide and the internals.
inline const QString kInterneProposee = QStringLiteral("316L");

// The bellows material the record keeps: `matiere` for a valve with a bellows; a blank for one
// without, so that a valve switched back to "no bellows" never carries the material of the
// bellows it no longer has.
void noter_matiere_soufflet(ArticleCourant& a, const QString& matiere);

// The record as the window opens, before any choice: no NACE nor stellite mark, guide and
// internals in 316L (the bellows only when there is one), the bonnet in the body's material and in its proposed state, the metal
// seat (text 517), the proposed facing codes, and the lever and spring lines the window's lists
// propose (proposition_chapeau, ligne_ressort).
struct OuvertureAccessoires {
  QString etat_chapeau;
  CodesFaces faces;
  QString levier;
  QString ressort;
};
void ouvrir_accessoires(ArticleCourant& a, const OuvertureAccessoires& o);

// The bonnet option chosen: the open bonnet (text 510) is stored at once; the closed one waits
// for the bonnet "Ok", which knows whether it is vented (valider_chapeau).
void choisir_chapeau(ArticleCourant& a, bool ouvert);

// The bonnet "Ok": the NACE mark, and with NACE trim (nace_retenue, `case_nace` the box shown
// and ticked) the bonnet and internals in its materials; then the bonnet state
// (validation_chapeau). Returns whether NACE trim was taken and the lever line to propose
// (0 keeps the lever).
struct IssueChapeau {
  bool nace = false;
  int ligne_levier = 0;
};
IssueChapeau valider_chapeau(ArticleCourant& a, bool ferme, bool case_nace);

// The stellite box of the nozzle or the disc: that part's mark (marque_stellite); no other part
// has one.
void marquer_stellite(ArticleCourant& a, PartieRemarque partie, bool stellite);

// The materials "Ok": each part's material, a stellited nozzle or disc with the stellite word
// after it (matiere_stellitee) and its mark; with any part stellited the seat is metal
// (text 517), otherwise it stays as chosen.
struct ChoixMatieres {
  QString chapeau, buse, clapet, soufflet;
  bool stellite_buse = false;
  bool stellite_clapet = false;
};
void appliquer_matieres(ArticleCourant& a, const ChoixMatieres& c);

// A seat material picked: stored when it passes the seat check (controle_joint_torique, with
// the record's relieving temperature and set pressure), the metal seat (text 517) otherwise.
// Returns the check, whose message the window shows.
ControleJoint choisir_joint(ArticleCourant& a, const QList<JointTorique>& joints,
                            const QString& matiere);

// A line chosen in one of the window's lists, or a facing code confirmed: stored as it is.
enum class ChampAccessoire { FaceEntree, FaceSortie, Levier, Ressort };
void noter_choix(ArticleCourant& a, ChampAccessoire champ, const QString& texte);

// The remarks as the window holds them, into the record (RemarquesAccessoires::texte), with
// what the window added to them (`remarques_accessoires`).
void reporter_remarques(ArticleCourant& a, const RemarquesAccessoires& r);

// The accessories "Ok": the test gag ("Oui" or "Non"), and the bonnet: the leak detector takes
// the bonnet vent (closed, text 509); without it the bonnet is as its "Ok" left it
// (`etat_chapeau_valide`).
struct ChoixAccessoires {
  bool vis_essai = false;
  bool detecteur_fuite = false;
};
void appliquer_accessoires(ArticleCourant& a, const ChoixAccessoires& c,
                           const QString& etat_chapeau_valide);

}  // namespace orifex
