#include "quotation/accessoires.h"

#include <QSet>
#include <QSqlRecord>
#include <cmath>

#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/nombres.h"
#include "common/plages_colonnes.h"
#include "common/tables_reference.h"
#include "affaire/article.h"
#include "affaire/etat.h"

namespace orifex {

namespace {

// Checked whole as it opens: a damaged page may read without error and give one row twice
// and lose another (a seat material offered twice, another gone).
db::Connexion base_reference() {
  return db::Connexion::ouvrir_verifiee(RenvoiChemin(QStringLiteral("orifex.mdb")));
}

QString message_table(const QString& table, const QString& erreur) {
  return texte_local(QStringLiteral("Table %1 illisible : %2"),
                     QStringLiteral("Table %1 cannot be read: %2"))
      .arg(table, erreur);
}

// The rows of `table`, with the columns `champs` as texts; `erreur` set when the database,
// the table or a column is missing.
QList<QStringList> lire(const QString& table, const QStringList& champs, QString* erreur) {
  QList<QStringList> r;
  db::Connexion base = base_reference();
  if (!base.ok()) {
    if (erreur) *erreur = message_table(table, db::raison_echec(base));
    return r;
  }
  const auto lignes = base.lignes(table);
  if (!lignes) {
    if (erreur) *erreur = message_table(table, base.erreur());
    return r;
  }
  // Every declared cell, and what the table needs as a whole (a code for every facing, a
  // seat's minimum not above its maximum): a table that does not meet it is refused with the
  // cell named.
  const QString exigences =
      verifier_table(QStringLiteral("orifex.mdb"), table, int(lignes->size()),
                     colonnes_lues(*lignes), cellules_lues(*lignes));
  if (!exigences.isEmpty()) {
    if (erreur) *erreur = exigences;
    return r;
  }
  for (const QSqlRecord& rec : *lignes) {
    QStringList l;
    for (const QString& c : champs) {
      const int i = rec.indexOf(c);
      if (i < 0) {
        if (erreur) {
          *erreur = message_table(
              table,
              texte_local(QStringLiteral("champ %1 absent"), QStringLiteral("no field %1")).arg(c));
        }
        return {};
      }
      l << rec.value(i).toString();
    }
    r << l;
  }
  return r;
}

}  // namespace

TablesFaces tables_faces(const QString& selectnorme, const QString& norme,
                         const QString& ratingsortie) {
  if (selectnorme == QLatin1String("ANSI")) {
    return {QStringLiteral("faceansientree"), QStringLiteral("faceansisortie")};
  }
  if (selectnorme == QLatin1String("DIN")) {
    return {QStringLiteral("facedinentree"), QStringLiteral("facedinsortie")};
  }
  if (selectnorme == QLatin1String("ISO-PN")) {
    if (norme == QLatin1String("ISO-PN 16") || norme == QLatin1String("ISO-PN 40")) {
      return {QStringLiteral("facedinentree"), QStringLiteral("facedinsortie")};
    }
    QString entree = QStringLiteral("faceisoentree100");
    if (norme == QLatin1String("ISO-PN 20")) entree = QStringLiteral("faceisoentree20");
    if (norme == QLatin1String("ISO-PN 50")) entree = QStringLiteral("faceisoentree50");
    // Outlet ratings other than 20 and 50 take the table of the nearer class: up to 20 the
    // class 20 table, above it the class 50 one.
    const QString sortie = lire_nombre(ratingsortie) <= 20.0 ? QStringLiteral("faceisosortie20")
                                                             : QStringLiteral("faceisosortie50");
    return {entree, sortie};
  }
  return {};
}

CodesFaces codes_faces_proposes(const QString& selectnorme, const QString& norme) {
  if (selectnorme == QLatin1String("ANSI")) return {QStringLiteral("RF"), QStringLiteral("RF")};
  if (selectnorme == QLatin1String("ISO-PN")) {
    if (norme == QLatin1String("ISO-PN 20") || norme == QLatin1String("ISO-PN 50")) {
      return {QStringLiteral("B1"), QStringLiteral("B1")};
    }
    if (norme != QLatin1String("ISO-PN 16") && norme != QLatin1String("ISO-PN 40")) {
      return {QStringLiteral("B2"), QStringLiteral("B1")};
    }
    return {QStringLiteral("Form C"), QStringLiteral("Form C")};
  }
  if (selectnorme == QLatin1String("DIN")) {
    return {QStringLiteral("Form C"), QStringLiteral("Form C")};
  }
  return {};
}

bool soufflet_monte(const QString& soufflet) {
  return soufflet == QLatin1String("Oui") || soufflet == QLatin1String("Yes");
}

int ligne_ressort(const QString& matierecorps, float valtemp) {
  if (matierecorps == QLatin1String("A351CF8M")) return 5;
  if (valtemp < -59.44f) return 3;
  if (valtemp <= 232.77f) return 1;
  return 2;
}

PropositionChapeau proposition_chapeau(const QString& fluide, const QString& soufflet,
                                       const QString& cpression, const QString& matierecorps) {
  PropositionChapeau p;
  const QString ferme = chaine(509);
  const QString ferme_event = chaine(509) + chaine(522);
  const bool soufflet_present = soufflet_monte(soufflet);
  p.nace_visible = matierecorps == QLatin1String("A216WCB");
  if (fluide == QLatin1String("Vapeur")) {
    p.nace_visible = false;
    p.ferme = false;
    p.ouvert_actif = true;
    p.etat_chapeau = chaine(510);
    p.ligne_levier = 2;
    if (cpression != QLatin1String("0")) {
      p.ferme = true;
      p.ouvert_actif = false;
      p.etat_chapeau = ferme;
    }
    if (soufflet_present) {
      p.ferme = true;
      p.ouvert_actif = false;
      p.etat_chapeau = ferme_event;
    }
    return p;
  }
  if (fluide == QLatin1String("Liquide")) p.nace_visible = false;
  p.ferme = true;
  p.ouvert_actif = false;
  p.etat_chapeau = soufflet_present ? ferme_event : ferme;
  p.ligne_levier = 1;
  return p;
}

ValidationChapeau validation_chapeau(const QString& fluide, bool ferme,
                                     const QString& etat_chapeau) {
  ValidationChapeau v{etat_chapeau, 0};
  if (fluide == QLatin1String("Vapeur")) {
    if (ferme) {
      v.etat_chapeau = chaine(509) + chaine(522);
      v.ligne_levier = 3;
    } else {
      v.ligne_levier = 4;
    }
  } else if (fluide == QLatin1String("Liquide") && ferme) {
    v.etat_chapeau = chaine(509) + chaine(522);
  }
  return v;
}

ListeReference liste_matieres(const QString& table) {
  ListeReference r;
  for (const QStringList& l : lire(table, {QStringLiteral("matiere")}, &r.erreur)) {
    r.lignes << l.first();
  }
  return r;
}

ListeReference liste_bilingue(const QString& table, const QString& champ_francais,
                              const QString& champ_anglais, const QString& langue) {
  ListeReference r;
  const QString champ = langue == QLatin1String("F") ? champ_francais : champ_anglais;
  for (const QStringList& l : lire(table, {champ}, &r.erreur)) r.lignes << l.first();
  return r;
}

ListeReference liste_faces(const QString& table, const QString& langue) {
  return liste_bilingue(table, QStringLiteral("textfrancais"), QStringLiteral("textanglais"),
                        langue);
}

ListeReference liste_leviers(const QString& langue) {
  return liste_bilingue(QStringLiteral("accessoires"), QStringLiteral("levier"),
                        QStringLiteral("levieranglais"), langue);
}

ListeReference liste_ressorts(const QString& langue) {
  return liste_bilingue(QStringLiteral("matiereressort"), QStringLiteral("matiere"),
                        QStringLiteral("matiereanglais"), langue);
}

QString code_face(const QString& table, const QString& langue, const QString& texte) {
  const QString champ =
      langue == QLatin1String("F") ? QStringLiteral("textfrancais") : QStringLiteral("textanglais");
  for (const QStringList& l : lire(table, {champ, QStringLiteral("code")}, nullptr)) {
    if (memes_cles(l[0], texte)) return l[1];
  }
  return QString();
}

QList<JointTorique> joints_toriques(QString* erreur) {
  const QString table = QStringLiteral("matierejointtorique");
  const QStringList champs = {QStringLiteral("matiere"), QStringLiteral("minitemp"),
                              QStringLiteral("maxitemp"), QStringLiteral("minitarage"),
                              QStringLiteral("maxitarage")};
  const QList<QStringList> lignes = lire(table, champs, erreur);
  QList<JointTorique> r;
  for (int n = 0; n < lignes.size(); ++n) {
    const QStringList& l = lignes[n];
    std::optional<double> limites[4];
    for (int c = 1; c <= 4; ++c) {
      // Through the column's declaration: a blank limit is no limit (the table's comment says
      // so); any other text is a number, whole and within its range, or the table is refused
      // with the cell named: no seat is then offered but the metal one.
      const LectureCellule lu =
          lire_cellule(QStringLiteral("orifex.mdb"), table, n + 1, champs[c], l[c]);
      if (!lu.ok()) {
        if (erreur) *erreur = lu.refus;
        return {};
      }
      limites[c - 1] = lu.valeur;
    }
    r.append({l[0], limites[0], limites[1], limites[2], limites[3]});
  }
  return r;
}

QStringList noms_joints(const QList<JointTorique>& joints) {
  QStringList r;
  QSet<QString> vus;
  for (const JointTorique& j : joints) {
    if (vus.contains(cle_comparee(j.matiere))) continue;
    vus.insert(cle_comparee(j.matiere));
    r << j.matiere;
  }
  r.sort();
  return r;
}

namespace {
// The record keeps single-precision values: a limit typed as the same number as the service
// condition is met exactly.
bool sous(float valeur, const std::optional<double>& mini) {
  return mini && valeur < static_cast<float>(*mini);
}
bool dessus(float valeur, const std::optional<double>& maxi) {
  return maxi && valeur > static_cast<float>(*maxi);
}
QString texte_limite(const std::optional<double>& l, bool arrondi) {
  if (!l) return QStringLiteral("-");
  return QString::number(arrondi ? std::round(*l) : *l);
}
}  // namespace

ControleJoint controle_joint_torique(const QList<JointTorique>& joints, const QString& matiere,
                                     float valtemp, float valtarage) {
  ControleJoint c;
  for (const JointTorique& j : joints) {
    if (!memes_cles(j.matiere, matiere)) continue;
    if (sous(valtemp, j.minitemp) || dessus(valtemp, j.maxitemp)) {
      c.accepte = false;
      c.titre = chaine(815);
      // Whole degrees, rounded to the nearest (a limit of -15 °C reads -15, not -14).
      c.texte = chaine(813) + QStringLiteral("  ") + texte_limite(j.minitemp, true) +
                QStringLiteral("  +") + texte_limite(j.maxitemp, true) + QStringLiteral(" °C");
      return c;
    }
    if (sous(valtarage, j.minitarage) || dessus(valtarage, j.maxitarage)) {
      c.accepte = false;
      c.titre = chaine(816);
      c.texte = chaine(814) + QStringLiteral("  ") + texte_limite(j.minitarage, false) +
                QStringLiteral("   ") + texte_limite(j.maxitarage, false) + QStringLiteral(" Bar G");
      return c;
    }
  }
  return c;
}

RemarquesAccessoires::RemarquesAccessoires(const QString& remarques, const QString& ajoutees)
    : base_(remarques) {
  if (!ajoutees.isEmpty() && base_.endsWith(ajoutees)) base_.chop(ajoutees.size());
}

void RemarquesAccessoires::definir(PartieRemarque partie, const QString& texte) {
  parties_[static_cast<std::size_t>(partie)] = texte;
}

QString RemarquesAccessoires::ajoutees() const {
  const QString tout = texte();
  return tout.size() > base_.size() ? tout.mid(base_.size()) : QString();
}

QString RemarquesAccessoires::partie(PartieRemarque partie) const {
  return parties_[static_cast<std::size_t>(partie)];
}

namespace {
QString remarques_entieres(const QString& base, const std::array<QString, 6>& parties) {
  QString r = base;
  for (const QString& p : parties) r += p;
  return r;
}
}  // namespace

QString RemarquesAccessoires::texte() const { return remarques_entieres(base_, parties_).left(LARGEUR); }

QString RemarquesAccessoires::excedent() const {
  return remarques_entieres(base_, parties_).mid(LARGEUR);
}

QString remarque_matiere(PartieRemarque partie, const QString& choisi, const QString& propose) {
  if (choisi == propose || choisi.isEmpty()) return QString();
  switch (partie) {
    case PartieRemarque::Buse:
      return QStringLiteral(" Buse :") + choisi;
    case PartieRemarque::Clapet:
      return QStringLiteral(" Clapet :") + choisi;
    case PartieRemarque::Soufflet:
      return QStringLiteral(" Soufflet  :") + choisi;
    case PartieRemarque::Chapeau:
      return QStringLiteral(" Chapeau  :") + choisi;
    case PartieRemarque::Ressort:
      return QStringLiteral(" Ressort  :") + choisi;
    case PartieRemarque::Accessoires:
      break;
  }
  return QString();
}

QString remarque_accessoires(bool detecteur_fuite, bool enveloppe, bool cryogenique, bool oxygene) {
  QString r;
  if (detecteur_fuite) r += QStringLiteral("  ") + chaine(513) + QStringLiteral(" :");
  if (enveloppe) r += chaine(512) + QStringLiteral(" :");
  if (cryogenique) r += chaine(523);
  if (oxygene) r += chaine(524);
  return r;
}

std::int16_t* choix_liste(EtatProgramme& etat, PartieRemarque partie) {
  switch (partie) {
    case PartieRemarque::Buse:
      return &etat.choix_liste_buse;
    case PartieRemarque::Clapet:
      return &etat.choix_liste_clapet;
    case PartieRemarque::Soufflet:
      return &etat.choix_liste_soufflet;
    case PartieRemarque::Chapeau:
      return &etat.choix_liste_chapeau;
    case PartieRemarque::Ressort:
    case PartieRemarque::Accessoires:
      break;
  }
  return nullptr;
}

bool nace_retenue(const QString& fluide, const QString& matierecorps, bool case_cochee) {
  return fluide == QLatin1String("Gaz") && matierecorps == kChapeauNace && case_cochee;
}

QString marque_nace(bool nace) { return nace ? QStringLiteral("Nace") : QStringLiteral(" "); }

bool stellite_possible(const QString& matiere) { return matiere == QLatin1String("316L"); }

QString matiere_stellitee(const QString& matiere, bool stellite) {
  return stellite ? matiere + QLatin1Char(' ') + chaine(390) : matiere;
}

QString marque_stellite(bool stellite) { return stellite ? chaine(390) : QStringLiteral(" "); }

void noter_matiere_soufflet(ArticleCourant& a, const QString& matiere) {
  a.souffletmatiere = soufflet_monte(a.soufflet) ? matiere : QStringLiteral(" ");
}

void ouvrir_accessoires(ArticleCourant& a, const OuvertureAccessoires& o) {
  a.nace = marque_nace(false);
  a.stellite = marque_stellite(false);
  a.guidematiere = a.busematiere = a.clapetmatiere = kInterneProposee;
  noter_matiere_soufflet(a, kInterneProposee);
  a.etat_chapeau = o.etat_chapeau;
  a.levier = o.levier;
  a.chapeaumatiere = a.matierecorps;
  a.matierejt = chaine(517);
  a.faceentree = o.faces.entree;
  a.facesortie = o.faces.sortie;
  a.ressort = o.ressort;
}

void choisir_chapeau(ArticleCourant& a, bool ouvert) {
  if (ouvert) a.etat_chapeau = chaine(510);
}

IssueChapeau valider_chapeau(ArticleCourant& a, bool ferme, bool case_nace) {
  IssueChapeau r;
  r.nace = nace_retenue(a.fluide, a.matierecorps, case_nace);
  // A box unticked since the last "Ok" takes the NACE mark away again.
  a.nace = marque_nace(r.nace);
  if (r.nace) {
    a.chapeaumatiere = kChapeauNace;
    a.busematiere = a.clapetmatiere = kInterneNace;
    noter_matiere_soufflet(a, kInterneNace);
  }
  const ValidationChapeau v = validation_chapeau(a.fluide, ferme, a.etat_chapeau);
  a.etat_chapeau = v.etat_chapeau;
  r.ligne_levier = v.ligne_levier;
  return r;
}

void marquer_stellite(ArticleCourant& a, PartieRemarque partie, bool stellite) {
  if (partie == PartieRemarque::Buse) a.stellite_buse = marque_stellite(stellite);
  if (partie == PartieRemarque::Clapet) a.stellite_clapet = marque_stellite(stellite);
}

void appliquer_matieres(ArticleCourant& a, const ChoixMatieres& c) {
  if (c.stellite_buse || c.stellite_clapet) a.matierejt = chaine(517);
  // The suffix follows the material itself, so that a second "Ok" does not add it again.
  a.busematiere = matiere_stellitee(c.buse, c.stellite_buse);
  a.clapetmatiere = matiere_stellitee(c.clapet, c.stellite_clapet);
  a.stellite_buse = marque_stellite(c.stellite_buse);
  a.stellite_clapet = marque_stellite(c.stellite_clapet);
  noter_matiere_soufflet(a, c.soufflet);
  a.chapeaumatiere = c.chapeau;
}

ControleJoint choisir_joint(ArticleCourant& a, const QList<JointTorique>& joints,
                            const QString& matiere) {
  const ControleJoint c = controle_joint_torique(joints, matiere, a.valtemp, a.valtarage);
  a.matierejt = c.accepte ? matiere : chaine(517);
  return c;
}

void noter_choix(ArticleCourant& a, ChampAccessoire champ, const QString& texte) {
  switch (champ) {
    case ChampAccessoire::FaceEntree: a.faceentree = texte; break;
    case ChampAccessoire::FaceSortie: a.facesortie = texte; break;
    case ChampAccessoire::Levier: a.levier = texte; break;
    case ChampAccessoire::Ressort: a.ressort = texte; break;
  }
}

void reporter_remarques(ArticleCourant& a, const RemarquesAccessoires& r) {
  a.remarques = r.texte();
  a.remarques_accessoires = r.ajoutees();
}

void appliquer_accessoires(ArticleCourant& a, const ChoixAccessoires& c,
                           const QString& etat_chapeau_valide) {
  a.visessai = c.vis_essai ? QStringLiteral("Oui") : QStringLiteral("Non");
  a.etat_chapeau = c.detecteur_fuite ? chaine(509) : etat_chapeau_valide;
}

}  // namespace orifex
