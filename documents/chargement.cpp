#include "documents/chargement.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlField>
#include <algorithm>
#include <functional>

#include "common/base.h"
#include "common/langue.h"
#include "common/nombres.h"
#include "common/plages_colonnes.h"
#include "quotation/declaration_ligne.h"
#include "quotation/ligne_offre.h"
#include "quotation/offres.h"
#include "affaire/article.h"

namespace orifex::documents {

// The saving day written as a short date (dd/mm/yyyy, as the request date is kept).
QString date_courte(const QVariant& v) {
  if (v.isNull()) return {};
  QDate d = v.toDate();
  if (!d.isValid()) d = QDate::fromString(v.toString(), QStringLiteral("yyyyMMdd"));
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
}

namespace {

QString texte(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A stored number as the record's Single.
float simple(double v) { return static_cast<float>(v); }

// A stored whole number (revision, quantity, class, flow basis): its declared range keeps it
// within the 16-bit Integer of the record.
std::int16_t entier(double v) {
  return static_cast<std::int16_t>(std::clamp(std::round(v), -32768.0, 32767.0));
}

using AffectationTexte = void (*)(ArticleCourant&, const QVariant&);
using AffectationNombre = void (*)(ArticleCourant&, double);

// A column of the row and the member it loads: a text as stored, or a number read whole within
// its declared range (common/plages_colonnes.h).
struct Colonne {
  const char* nom;
  AffectationTexte texte = nullptr;
  AffectationNombre nombre = nullptr;
};

#define T_(n, m) Colonne{n, [](ArticleCourant& a, const QVariant& v) { a.m = texte(v); }, nullptr}
#define N_(n, m) Colonne{n, nullptr, [](ArticleCourant& a, double v) { a.m = simple(v); }}
#define I_(n, m) Colonne{n, nullptr, [](ArticleCourant& a, double v) { a.m = entier(v); }}

const QList<Colonne>& colonnes() {
  static const QList<Colonne> c = {
      T_("Nom du client", nom_du_client),
      T_("N° demande", numero_demande),
      T_("Affaire", affaire),
      T_("Date de demande", date_de_demande),
      T_("Item", item),
      T_("Numoffre", offre_courante),
      T_("Repère", repere),
      I_("Révision", revision),
      I_("Quantité", quantite),
      {"Date", [](ArticleCourant& a, const QVariant& v) { a.date_enregist = date_courte(v); }},
      N_("Cp/cv", cp_cv),
      N_("Massemol", massemol),
      N_("Densitegaz", densitegaz),
      T_("Temp", temp),
      T_("Tempmeca", tempmeca),
      T_("Nomgaz", nomgaz),
      T_("Unitetemp", unitetemp),
      T_("Unitetempmeca", unitetempmeca),
      T_("Unitetarage", unitetarage),
      T_("Tarage", tarage),
      T_("Unitedebit", unitedebit),
      T_("Debit", debit),
      T_("Choixnorme", choixnorme),
      T_("Naturefluide", naturefluide),
      T_("Cpression", cpression),
      T_("Unite cpression", unite_cpression),
      T_("Unitepservice", unitepservice),
      T_("Soufflet", soufflet),
      T_("Naturecpression", naturecpression),
      T_("API 520", api_520),
      // The stored code of a special construction is "autre" in the record.
      {"API 526",
       [](ArticleCourant& a, const QVariant& v) {
         a.api_526 = est_construction_speciale(texte(v)) ? QStringLiteral("autre") : texte(v);
       }},
      T_("Selectnorme", selectnorme),
      T_("Norme", norme),
      T_("normebrides", normebrides),
      T_("Matierecorps", matierecorps),
      T_("Symbolbuse", symbolbuse),
      {"Classepression", nullptr,
       [](ArticleCourant& a, double v) { a.classepression = QString::number(entier(v)); }},
      T_("Entraxea", entraxea),
      T_("Entraxeb", entraxeb),
      T_("Hauteur", hauteur),
      T_("Poidsunit", poidsunit),
      T_("Dnentree", dnentree),
      T_("Dnsortie", dnsortie),
      T_("Ressort", ressort),
      T_("Levier", levier),
      T_("Nace", nace),
      T_("Faceentree", faceentree),
      T_("Facesortie", facesortie),
      T_("Visessai", visessai),
      T_("Ratingentree", ratingentree),
      T_("Ratingsortie", ratingsortie),
      N_("Sectionbuse", sectionbuse),
      T_("Figure", figure),
      N_("debitmaxi", debitmaxi),
      N_("valsurpression", valsurpression),
      N_("Facteur Z", facteur_z),
      // The calculated area keeps four decimals, as the record's currency does.
      {"Section calculée", nullptr,
       [](ArticleCourant& a, double v) { a.section_calculee = v; }},
      N_("Valpservice", valpservice),
      N_("valreglageressort", valreglageressort),
      T_("Fluide", fluide),
      N_("P1", p1),
      N_("Kw", kw),
      N_("valviscosité", valviscosite),
      // The viscosity as typed, in its unit: the sheets print it beside that unit.
      N_("Viscosité", viscosite),
      T_("Unité viscosité", unite_viscosite),
      N_("Kp", kp),
      N_("Kq", kq),
      N_("K6", k6),
      N_("K1", k1),
      N_("Kb", kb),
      T_("remarques", remarques),
      T_("Choixcalcul", choixcalcul),
      N_("discrupt", valdiscrupt),
      I_("Indicateur unitdebit", indicateur_unitdebit),
      N_("Valdebit", valdebit),
      N_("Valtarage", valtarage),
      N_("Kd", kd),
      N_("valcpression", valcpression),
      N_("Facteur cpression", correction_cpression),
      N_("visco", visco),
      N_("Plouvert", plouvert),
      N_("valtempk", valtempk),
      N_("c1", c1),
      N_("bruit1", bruit1),
      N_("bruit30", bruit30),
      N_("force", force),
      N_("Pression service", pression_service),
      T_("busematiere", busematiere),
      T_("clapetmatiere", clapetmatiere),
      T_("souffletmatiere", souffletmatiere),
      T_("etat_chapeau", etat_chapeau),
      T_("matierejt", matierejt),
      T_("chapeaumatiere", chapeaumatiere),
      T_("guidematiere", guidematiere),
      // The orifice's area in square inches is not stored: the sizing's own rounding of s9.
      {"s9", nullptr,
       [](ArticleCourant& a, double v) {
         a.s9 = simple(v);
         a.s9_sq = static_cast<float>(RoundNumber(double(a.s9) / 6.45161, 3));
       }},
      N_("viso", viso),
      N_("ciso", ciso),
      N_("volumemassique", volumemassique),
      N_("Section calculée sq", section_calculee_sq),
  };
  return c;
}

#undef T_
#undef N_
#undef I_

int indice(const QSqlRecord& ligne, const QString& nom) {
  const int i = ligne.indexOf(nom);
  if (i >= 0) return i;
  for (int k = 0; k < ligne.count(); ++k)
    if (ligne.fieldName(k).compare(nom, Qt::CaseInsensitive) == 0) return k;
  return -1;
}

}  // namespace

QString message_ligne_refusee(const QString& table, const QString& item, const QString& colonne,
                              const QString& raison) {
  return texte_local(
      QStringLiteral("%5 : l'item %1 de l'offre %2 est refusé et ne sera pas imprimé : colonne "
                     "« %3 », %4.")
          .arg(item, table, colonne, raison, QFileInfo(chemin_base_offres()).fileName()),
      QStringLiteral("%5: item %1 of quotation %2 is refused and will not be printed: column "
                     "\"%3\", %4.")
          .arg(item, table, colonne, raison, QFileInfo(chemin_base_offres()).fileName()));
}

QStringList colonnes_nombres_ligne() {
  QStringList r;
  for (const Colonne& c : colonnes())
    if (c.nombre) r << QString::fromUtf8(c.nom);
  return r;
}

LigneChargee charger_ligne(const QSqlRecord& ligne, ArticleCourant& article,
                           const QString& table) {
  LigneChargee r;
  const int i_item = indice(ligne, QStringLiteral("Item"));
  const int i_offre = indice(ligne, QStringLiteral("Numoffre"));
  const QString offre =
      !table.isEmpty() ? table : (i_offre >= 0 ? texte(ligne.value(i_offre)) : QString());
  const QString item = i_item >= 0 ? texte(ligne.value(i_item)) : QString();
  auto refuser = [&](int i, const QString& raison) {
    r.refus = message_ligne_refusee(offre, item, ligne.fieldName(i), raison);
    return r;
  };
  // The whole row through its declaration first: a code, a date, the item or a number kept as
  // text that is not what its column holds refuses the row as a number does.
  if (const RefusLigne refus = lire_ligne_offre(ligne, {QStringLiteral("orifex_offre.mdb"), offre})) {
    r.refus = message_ligne_refusee(offre, item, refus.colonne, refus.raison);
    return r;
  }
  // Every number is read before anything is loaded: a refused row leaves the record as it was.
  struct Nombre {
    AffectationNombre affecter;
    double valeur;
  };
  QList<Nombre> nombres;
  for (const Colonne& c : colonnes()) {
    if (!c.nombre) continue;
    const QString nom = QString::fromUtf8(c.nom);
    const int i = indice(ligne, nom);
    if (i < 0) continue;
    const QVariant v = ligne.value(i);
    const LectureCellule l = lire_nombre_ligne(nom, v);
    if (!l.ok()) return refuser(i, l.refus);
    // An empty cell that a column declares as "none" is 0: no value, not another item's.
    nombres.append({c.nombre, l.valeur.value_or(0)});
  }
  // The price mark, read as the numbers are: a damaged mark would print a priced item without
  // its price. A row without the column, or an empty mark, has no price.
  if (const int i = indice(ligne, nom_champ_prix_fixe()); i >= 0) {
    const LectureCellule l = lire_nombre_ligne(nom_champ_prix_fixe(), ligne.value(i));
    if (!l.ok()) return refuser(i, l.refus);
  }
  for (const Colonne& c : colonnes()) {
    if (!c.texte) continue;
    const int i = indice(ligne, QString::fromUtf8(c.nom));
    if (i >= 0) c.texte(article, ligne.value(i));
  }
  for (const Nombre& n : nombres) n.affecter(article, n.valeur);
  // The coefficient the area used is not stored: the code's own from the stored Kd (ASME VIII
  // takes 90 % of it). The one typed for a construction "autre" is not kept: none, rather than
  // another item's.
  if (article.api_526 != QLatin1String("autre")) {
    article.kd_utilise =
        article.api_520 == QLatin1String("3") ? static_cast<float>(article.kd * 0.9) : article.kd;
  } else {
    article.kd_utilise = 0;
  }
  // The row keeps nothing of the two parts of flashing superheated water (only their total
  // area): none of another item's parts stays beside it.
  article.eau_surchauffee.clear();
  article.debit_eau_surchauffee = 0;
  article.taux_vaporisation = 0;
  article.debit_vapeur_flash = 0;
  article.debit_eau_flash = 0;
  article.eau_contrepression = 0;
  article.section_vapeur_flash = QVariant();
  article.section_liquide_flash = 0;
  article.kd_eau_surchauffee = 0;
  article.kd_vapeur_flash = 0;
  // Its area was sized from the row's own inputs, which the row's checks hold together; no
  // other item's inputs stay noted beside it to be compared with.
  article.entrees_section.clear();
  // Read with the row, present or not: a row without the mark has no price.
  article.prix_fixe = prix_fixe(ligne);
  const int l = indice(ligne, QStringLiteral("Langue"));
  r.langue = l >= 0 ? texte(ligne.value(l)) : QString();
  return r;
}

int offset_langue_ligne(const QString& lettre) {
  return lettre == QLatin1String("A") ? kAnglais : kFrancais;
}

QList<QSqlRecord> ordonner_par_item(const QList<QSqlRecord>& lignes) {
  struct Rang {
    int numero;
    int ordre;
  };
  QList<Rang> rangs;
  for (int k = 0; k < lignes.size(); ++k) {
    const int n = numero_item(texte(lignes[k].value(indice(lignes[k], QStringLiteral("Item")))));
    if (n >= 1) rangs.append({n, k});
  }
  std::stable_sort(rangs.begin(), rangs.end(),
                   [](const Rang& a, const Rang& b) { return a.numero < b.numero; });
  QList<QSqlRecord> r;
  for (const Rang& x : rangs) r.append(lignes[x.ordre]);
  return r;
}

namespace {
// The rows of quotation `table`, each read through the row's declaration (only those of
// `seul_item` whole, when given): a damaged table, a refused row or an item twice refuses them
// all.
std::optional<QList<QSqlRecord>> lire_table(const QString& table, QString* erreur,
                                            bool* refusee = nullptr,
                                            const QString& seul_item = {}) {
  MagasinOffres& m = magasin_offres();
  if (db::nom_table_offre_valide(table) && !m.disponible(erreur)) return std::nullopt;
  LectureOffre l = m.lire(table, seul_item);
  if (!l.lignes) {
    *erreur = l.erreur;
    if (refusee) *refusee = l.refusee;
  }
  return std::move(l.lignes);
}
}  // namespace

Chargement charge_folio(const QString& table, const QString& item, ArticleCourant& article) {
  Chargement r;
  bool refusee = false;
  const auto lignes = lire_table(table, &r.message, &refusee, item);
  if (!lignes) {
    if (refusee) r.issue = IssueChargement::refuse;
    return r;
  }
  for (int k = 0; k < lignes->size(); ++k) {
    const QSqlRecord& l = (*lignes)[k];
    if (texte(l.value(indice(l, QStringLiteral("Item")))) == item) {
      const LigneChargee c = charger_ligne(l, article, table);
      if (!c.ok()) {
        r.issue = IssueChargement::refuse;
        r.message = c.refus;
        return r;
      }
      r.langue = c.langue;
      r.issue = IssueChargement::charge;
      return r;
    }
  }
  r.issue = IssueChargement::introuvable;
  r.message = texte_local(
      QStringLiteral("L'item %1 n'est pas dans l'offre %2.").arg(item, table),
      QStringLiteral("Item %1 is not in the quotation %2.").arg(item, table));
  return r;
}

Chargement charge_folio_courant(ArticleCourant& article) {
  ArticleCourant a = article;
  const Chargement c = charge_folio(article.offre_courante, article.item, a);
  if (c.issue == IssueChargement::charge) article = a;
  return c;
}

LignesOffre lignes_offre(const QString& table) {
  LignesOffre r;
  const auto lignes = lire_table(table, &r.erreur, &r.refusee);
  if (!lignes) {
    r.lisible = false;
    return r;
  }
  r.nombre_lignes = static_cast<int>(lignes->size());
  r.lignes = ordonner_par_item(*lignes);
  // Every row printed is read whole first: one stored number that is not one refuses the
  // quotation's documents, naming its item and column, before any sheet or page is drawn.
  for (const QSqlRecord& l : r.lignes) {
    ArticleCourant essai;
    const LigneChargee c = charger_ligne(l, essai, table);
    if (!c.ok()) {
      r.lisible = false;
      r.refusee = true;
      r.erreur = c.refus;
      r.lignes.clear();
      return r;
    }
  }
  return r;
}

}  // namespace orifex::documents
