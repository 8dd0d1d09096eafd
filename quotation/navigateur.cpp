#include "quotation/navigateur.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlQuery>

#include "common/suivi_attente.h"
#include "common/base.h"
#include "common/langue.h"
#include "common/messages.h"
#include "common/plages_colonnes.h"
#include "quotation/declaration_ligne.h"
#include "quotation/ligne_offre.h"
#include "quotation/offres.h"
#include "cadre/etat_accueil.h"
#include "affaire/article.h"
#include "cadre/barre_etat.h"
#include "affaire/etat.h"
#include "affaire/fin_offre.h"

namespace orifex {

namespace {

QStandardItem* noeud(const QString& texte, SorteNoeud sorte, const QString& offre) {
  auto* n = new QStandardItem(texte);
  n->setEditable(false);
  n->setData(static_cast<int>(sorte), kRoleSorte);
  n->setData(offre, kRoleOffre);
  return n;
}

void rapporter(CompteRendu& r, const QString& texte) {
  r.refuser(MessageRefus::textes(chaine(454), texte));
}

}  // namespace

ArbreOffres lire_arbre() {
  ArbreOffres a;
  a.titre = chaine(456);
  const ListeOffres liste = liste_offres();
  a.lisible = liste.lisible;
  a.erreur = liste.erreur;
  for (const OffreListee& o : liste.offres) {
    OffreArbre oa;
    oa.table = o.table;
    for (const QString& ligne : o.items.lignes) {
      // "item--tag" as the store lists it; the item text holds no "-".
      const qsizetype i = ligne.indexOf(QLatin1String("--"));
      oa.items << ligne.left(i) + QStringLiteral("___") + ligne.mid(i + 2);
    }
    a.offres.append(oa);
  }
  QStringList illisibles = liste.illisibles;
  for (const QString& t : liste.endommagees) illisibles.removeAll(t);
  QStringList raisons;
  if (!liste.endommagees.isEmpty()) {
    raisons << texte_local(QStringLiteral("Offres endommagées dans %1, non listées : %2"),
                           QStringLiteral("Damaged quotations in %1, not listed: %2"))
                   .arg(QDir::toNativeSeparators(chemin_base_offres()),
                        liste.endommagees.join(QStringLiteral(", ")));
  }
  if (!illisibles.isEmpty()) {
    raisons << texte_local(QStringLiteral("Offres illisibles : %1"), QStringLiteral("Unreadable quotations: %1"))
                   .arg(illisibles.join(QStringLiteral(", ")));
  }
  raisons << liste.refusees;
  if (!raisons.isEmpty()) a.erreur = raisons.join(QLatin1Char('\n'));
  return a;
}

std::unique_ptr<QStandardItemModel> modele_arbre(const ArbreOffres& arbre) {
  auto m = std::make_unique<QStandardItemModel>();
  QStandardItem* racine = m->invisibleRootItem();
  racine->appendRow(noeud(arbre.titre, SorteNoeud::Titre, QString()));
  for (const OffreArbre& o : arbre.offres) {
    QStandardItem* n = noeud(o.table, SorteNoeud::Offre, o.table);
    QList<QStandardItem*> items;
    items.reserve(o.items.size());
    for (const QString& i : o.items) items << noeud(i, SorteNoeud::Item, o.table);
    n->appendRows(items);
    racine->appendRow(n);
  }
  return m;
}

QString item_du_noeud(const QString& texte) { return texte.section(QLatin1Char('_'), 0, 0); }

void suivre_selection(ArticleCourant& a, const Selection& s) {
  a.offre_courante = s.offre;
  a.item = s.item;
}

void fermer_navigation(ArticleCourant& a, const EtatProgramme& e, const QString& offre_en_ajout) {
  if (e.ajout_item == 1 && !offre_en_ajout.isEmpty()) {
    suivre_selection(a, Selection{offre_en_ajout});
  }
}

void cliquer(Selection& s, SorteNoeud sorte, const QString& texte, const QString& offre) {
  s.item = QStringLiteral(" ");
  switch (sorte) {
    case SorteNoeud::Titre: s.offre = QStringLiteral(" "); break;
    case SorteNoeud::Offre: s.offre = offre; break;
    case SorteNoeud::Item:
      s.item = item_du_noeud(texte);
      s.offre = offre;
      break;
  }
}

void deployer(Selection& s, SorteNoeud sorte, const QString& offre) {
  s.item = QStringLiteral(" ");
  if (sorte == SorteNoeud::Offre) s.offre = offre;
}

ResultatSuppression supprimer_selection(Selection& s) {
  ResultatSuppression r;
  if (!s.offre_choisie()) return r;
  // Only a quotation table is ever dropped or edited here, whatever a node says.
  if (!db::nom_table_offre_valide(s.offre)) return r;
  MagasinOffres& m = magasin_offres();
  QString faute;
  auto echec = [&] {
    r.issue = IssueSuppression::Echec;
    r.message = texte_local(QStringLiteral("La suppression a échoué : %1.\nRien n'a été supprimé."),
                            QStringLiteral("The deletion failed: %1.\nNothing was deleted."))
                    .arg(faute);
    return r;
  };
  if (!s.item_choisi()) {
    if (!poser_question(chaine(625), chaine(624) + s.offre)) {
      s.item = QStringLiteral(" ");
      r.issue = IssueSuppression::Refusee;
      return r;
    }
    if (m.supprimer_offre(s.offre, &faute) < 0) return echec();
    r.issue = IssueSuppression::Supprimee;
    r.offre_supprimee = true;
    return r;
  }
  if (!m.disponible(&faute)) return echec();
  // Nothing is deleted from a quotation whose item does not read: its row refused, an item
  // that is no item number, or two rows of one item (the delete would take the first for the
  // second).
  if (const LectureOffre l = m.lire(s.offre, s.item); !l.lignes) {
    r.issue = IssueSuppression::Echec;
    r.message = texte_local(QStringLiteral("%1\nRien n'a été supprimé."),
                            QStringLiteral("%1\nNothing was deleted."))
                    .arg(l.erreur);
    return r;
  }
  const int present = m.premiere_ligne(s.offre, s.item, &faute);
  if (present < 0) return echec();
  if (present == 0) return r;  // deleted meanwhile
  if (!poser_question(chaine(627), chaine(626) + s.item)) {
    s.item = QStringLiteral(" ");
    r.issue = IssueSuppression::Refusee;
    return r;
  }
  if (m.supprimer_item(s.offre, s.item, &faute) < 0) return echec();
  s.item = QStringLiteral(" ");
  r.issue = IssueSuppression::Supprimee;
  return r;
}

std::optional<LignePrix> lire_prix(const QString& table, const QString& item) {
  if (!db::nom_table_offre_valide(table)) return std::nullopt;
  // The store's rows (in the folder, from a table the check finds sound only).
  MagasinOffres& m = magasin_offres();
  const auto lignes = m.lignes(table, nullptr);
  if (!lignes) return std::nullopt;
  // The whole quotation through the row's declaration: a refused row, or an item twice, is
  // said, and nothing of the row is shown as the item's quantity or price; its item, tag and
  // model (free texts) are, so that what is typed then repairs the cells the save writes.
  lecture_avance();  // a window waiting on the item keeps its screen
  const RefusLigne refus = lire_lignes_offre(*lignes, {m.lieu(), table}, item);
  for (const QSqlRecord& l : *lignes) {
    if (l.value(nom_champ_offre(champ::item)).toString() != item) continue;
    const auto texte = [&l](int c) { return l.value(nom_champ_offre(c)).toString(); };
    LignePrix r{texte(champ::item), texte(champ::repere), l.value(QStringLiteral("Figure")).toString(),
                0, QString(), refus.message};
    if (refus) return r;
    const LectureCellule q =
        lire_nombre_ligne(nom_champ_offre(champ::quantite), l.value(nom_champ_offre(champ::quantite)));
    if (q.valeur) r.quantite = static_cast<int>(*q.valeur);
    r.prix = prix_unitaire(l);
    return r;
  }
  if (refus) return LignePrix{item, QString(), QString(), 0, QString(), refus.message};
  return std::nullopt;
}

void prendre_prix(ArticleCourant& a, const LignePrix& l) {
  a.repere = l.repere;
  a.quantite = static_cast<std::int16_t>(l.quantite);
  a.hauteur = l.prix;
}

CompteRendu enregistrer_prix(const QString& table, const QString& item, const QString& repere,
                             int quantite, const QString& prix) {
  CompteRendu r;
  const int largeur_repere = champs_offre()[champ::repere].largeur;
  const int largeur_prix = champs_offre()[champ::hauteur].largeur;
  if (!db::texte_stockable(repere, largeur_repere)) {
    rapporter(r, texte_local(QStringLiteral("Le repère doit tenir de 1 à %1 caractères."),
                             QStringLiteral("The tag must hold 1 to %1 characters."))
                     .arg(largeur_repere));
  }
  if (!db::texte_stockable(prix, largeur_prix)) {
    rapporter(r, texte_local(QStringLiteral("Le prix unitaire doit tenir de 1 à %1 caractères."),
                             QStringLiteral("The unit price must hold 1 to %1 characters."))
                     .arg(largeur_prix));
  }
  // The price is a number as its column declares it once priced: "12abc" is never stored.
  if (r.ok && !prix.trimmed().isEmpty()) {
    const LectureCellule l = lire_cellule_declaree(
        declaration_prix(), QStringLiteral("orifex_offre.mdb"), table, 1,
        nom_champ_offre(champ::hauteur), prix);
    if (!l.ok()) {
      rapporter(r, texte_local(QStringLiteral("Le prix unitaire est refusé : %1."),
                               QStringLiteral("The unit price is refused: %1."))
                       .arg(l.raison.isEmpty() ? l.refus : l.raison));
    }
  }
  if (!r.ok || !db::nom_table_offre_valide(table)) return r;
  MagasinOffres& m = magasin_offres();
  // Nothing is written into a damaged table, nor for an item whose row, as it will be stored,
  // does not read, nor while an item is no item number or stands twice (the price would go to
  // the first of them). What is typed here repairs the cells it writes.
  if (m.disponible(nullptr)) {
    QString refus;
    auto lignes = m.lignes(table, &refus);
    if (lignes) {
      for (QSqlRecord& l : *lignes) {
        if (l.value(nom_champ_offre(champ::item)).toString() != item) continue;
        l.setValue(nom_champ_offre(champ::repere), repere);
        l.setValue(nom_champ_offre(champ::quantite), quantite);
        l.setValue(nom_champ_offre(champ::hauteur), prix);
        if (l.indexOf(nom_champ_prix_fixe()) < 0) l.append(QSqlField(nom_champ_prix_fixe()));
        l.setValue(nom_champ_prix_fixe(), 1);
        break;
      }
      refus = lire_lignes_offre(*lignes, {m.lieu(), table}, item).message;
    }
    if (!refus.isEmpty()) {
      rapporter(r, texte_local(QStringLiteral("L'item n'a pas pu être enregistré : %1"),
                               QStringLiteral("The item could not be saved: %1"))
                       .arg(refus));
      return r;
    }
  }
  QString faute;
  const int ecrit = m.ecrire_prix(table, item, repere, quantite, prix, &faute);
  if (ecrit < 0) {
    rapporter(r, texte_local(QStringLiteral("L'item n'a pas pu être enregistré : %1"),
                             QStringLiteral("The item could not be saved: %1"))
                     .arg(faute));
    return r;
  }
  if (ecrit > 0) {
    r.signaler(MessageRefus::textes(
        QStringLiteral("ORIFEX"),
        texte_local(QStringLiteral("Enregistrement réussi avec succès"), chaine(526)), 0));
  }
  return r;
}

bool ajout_item_offre(ArticleCourant& a, EtatProgramme& e, const QString& table,
                      QString* erreur) {
  if (!db::nom_table_offre_valide(table)) return false;
  // A damaged table may read without error, and a refused row would lend the new item its
  // header: a quotation whose rows do not all read is not reopened to add an item.
  const LectureOffre lu = magasin_offres().lire(table);
  if (!lu.lignes) {
    if (erreur) *erreur = lu.erreur;
    return false;
  }
  const QList<QSqlRecord>* lignes = &*lu.lignes;
  // The revision the new item takes, read as its column declares it.
  std::int16_t revision = a.revision;
  for (const QSqlRecord& l : *lignes) {
    const QString colonne = nom_champ_offre(champ::revision);
    const LectureCellule c = lire_nombre_ligne(colonne, l.value(colonne));
    if (c.valeur) revision = static_cast<std::int16_t>(*c.valeur);
  }
  ++e.compteur_passage;
  e.ajout_item = 1;
  e.indicateur_modif = 1;
  e.table_existe = 1;
  // The new item starts as a new item of the same quotation does ("Autre item"): the record
  // reset, the header kept, no remarks. An item only viewed in the browser (its row loaded to
  // show or print it) lends it nothing: not its remarks, lever, test gag or NACE.
  remise_zero(a, e, false);
  a.remarques.clear();
  a.offre_courante = table;
  auto texte = [](const QSqlRecord& l, int c) { return l.value(nom_champ_offre(c)).toString(); };
  if (!lignes->isEmpty()) a.revision = revision;
  for (const QSqlRecord& l : *lignes) {
    a.nom_du_client = texte(l, champ::nom_du_client);
    a.affaire = texte(l, champ::affaire);
    a.figure = l.value(QStringLiteral("Figure")).toString();
    a.numero_demande = texte(l, champ::numero_demande);
    a.date_de_demande = texte(l, champ::date_de_demande);
  }
  ecrire_panneau(6, chaine(58) + table, true);
  ecrire_panneau(7, chaine(59) + a.item, true);
  etat_accueil().Label_menu1 = chaine(234);
  accueil_modifie();
  return true;
}

void fin_ajout_item(ArticleCourant& a, EtatProgramme& e) {
  effacer_drapeaux_offre(e);
  a.offre_courante = QStringLiteral(" ");
  for (int n = 6; n <= 7; ++n) ecrire_panneau(n, QString(), panneau(n).visible);
  etat_accueil().Label_menu1 = chaine(6);
  accueil_modifie();
}

}  // namespace orifex
