#include "documents/chargement.h"

#include <QDate>
#include <QSqlField>
#include <algorithm>
#include <functional>

#include "common/base.h"
#include "common/langue.h"
#include "common/nombres.h"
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

// N: the value as a single. A number column gives its number; a text column the number it holds
// (its leading number, so that a text without one reads 0 instead of stopping the load).
float simple(const QVariant& v) {
  if (v.isNull()) return 0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (ok && v.typeId() != QMetaType::QString) return static_cast<float>(d);
  return static_cast<float>(lire_nombre(v.toString()));
}

// N*: written as text, then read as the leading decimal number of that text.
float nombre_du_texte(const QVariant& v) {
  if (v.isNull()) return 0;
  if (v.typeId() == QMetaType::QString) return static_cast<float>(lire_nombre(v.toString()));
  return static_cast<float>(lire_nombre(QString::number(v.toDouble(), 'g', 15)));
}

std::int16_t entier(const QVariant& v) {
  const double d = v.isNull() ? 0 : (v.typeId() == QMetaType::QString ? lire_nombre(v.toString())
                                                                         : v.toDouble());
  const double r = std::round(d);
  return static_cast<std::int16_t>(std::clamp(r, -32768.0, 32767.0));
}

using Affectation = std::function<void(ArticleCourant&, const QVariant&)>;

struct Colonne {
  const char* nom;
  Affectation affecter;
};

#define T_(m) [](ArticleCourant& a, const QVariant& v) { a.m = texte(v); }
#define N_(m) [](ArticleCourant& a, const QVariant& v) { a.m = simple(v); }
#define NT_(m) [](ArticleCourant& a, const QVariant& v) { a.m = nombre_du_texte(v); }
#define I_(m) [](ArticleCourant& a, const QVariant& v) { a.m = entier(v); }

const QList<Colonne>& colonnes() {
  static const QList<Colonne> c = {
      {"Nom du client", T_(nom_du_client)},
      {"N° demande", T_(numero_demande)},
      {"Affaire", T_(affaire)},
      {"Date de demande", T_(date_de_demande)},
      {"Item", T_(item)},
      {"Numoffre", T_(offre_courante)},
      {"Repère", T_(repere)},
      {"Révision", I_(revision)},
      {"Quantité", I_(quantite)},
      {"Date", [](ArticleCourant& a, const QVariant& v) { a.date_enregist = date_courte(v); }},
      {"Cp/cv", N_(cp_cv)},
      {"Massemol", N_(massemol)},
      {"Densitegaz", N_(densitegaz)},
      {"Temp", T_(temp)},
      {"Tempmeca", T_(tempmeca)},
      {"Nomgaz", T_(nomgaz)},
      {"Unitetemp", T_(unitetemp)},
      {"Unitetempmeca", T_(unitetempmeca)},
      {"Unitetarage", T_(unitetarage)},
      {"Tarage", T_(tarage)},
      {"Unitedebit", T_(unitedebit)},
      {"Debit", T_(debit)},
      {"Choixnorme", T_(choixnorme)},
      {"Naturefluide", T_(naturefluide)},
      {"Cpression", T_(cpression)},
      {"Unite cpression", T_(unite_cpression)},
      {"Unitepservice", T_(unitepservice)},
      {"Soufflet", T_(soufflet)},
      {"Naturecpression", T_(naturecpression)},
      {"API 520", T_(api_520)},
      {"API 526", T_(api_526)},
      {"Selectnorme", T_(selectnorme)},
      {"Norme", T_(norme)},
      {"normebrides", T_(normebrides)},
      {"Matierecorps", T_(matierecorps)},
      {"Symbolbuse", T_(symbolbuse)},
      {"Classepression",
       [](ArticleCourant& a, const QVariant& v) {
         a.classepression = v.isNull() ? QString() : QString::number(entier(v));
       }},
      {"Entraxea", T_(entraxea)},
      {"Entraxeb", T_(entraxeb)},
      {"Hauteur", T_(hauteur)},
      {"Poidsunit", T_(poidsunit)},
      {"Dnentree", T_(dnentree)},
      {"Dnsortie", T_(dnsortie)},
      {"Ressort", T_(ressort)},
      {"Levier", T_(levier)},
      {"Nace", T_(nace)},
      {"Faceentree", T_(faceentree)},
      {"Facesortie", T_(facesortie)},
      {"Visessai", T_(visessai)},
      {"Ratingentree", T_(ratingentree)},
      {"Ratingsortie", T_(ratingsortie)},
      {"Sectionbuse", N_(sectionbuse)},
      {"Figure", T_(figure)},
      {"debitmaxi", NT_(debitmaxi)},
      {"valsurpression", N_(valsurpression)},
      {"Facteur Z", N_(facteur_z)},
      {"Section calculée",
       [](ArticleCourant& a, const QVariant& v) {
         a.section_calculee = v.isNull() ? 0.0 : lire_nombre(v.toString());
       }},
      {"Valpservice", N_(valpservice)},
      {"valreglageressort", N_(valreglageressort)},
      {"Fluide", T_(fluide)},
      {"P1", NT_(p1)},
      {"Kw", N_(kw)},
      {"valviscosité", NT_(valviscosite)},
      {"Unité viscosité", T_(unite_viscosite)},
      {"Kp", N_(kp)},
      {"Kq", NT_(kq)},
      {"K6", NT_(k6)},
      {"K1", N_(k1)},
      {"Kb", NT_(kb)},
      {"remarques", T_(remarques)},
      {"Choixcalcul", T_(choixcalcul)},
      {"discrupt", N_(valdiscrupt)},
      {"Indicateur unitdebit", I_(indicateur_unitdebit)},
      {"Valdebit", NT_(valdebit)},
      {"Valtarage", NT_(valtarage)},
      {"Kd", N_(kd)},
      {"valcpression", NT_(valcpression)},
      {"Facteur cpression", N_(correction_cpression)},
      {"visco", N_(visco)},
      {"Plouvert", N_(plouvert)},
      {"valtempk", N_(valtempk)},
      {"c1", N_(c1)},
      {"bruit1", N_(bruit1)},
      {"bruit30", N_(bruit30)},
      {"force", N_(force)},
      {"Pression service", N_(pression_service)},
      {"busematiere", T_(busematiere)},
      {"clapetmatiere", T_(clapetmatiere)},
      {"souffletmatiere", T_(souffletmatiere)},
      {"etat_chapeau", T_(etat_chapeau)},
      {"matierejt", T_(matierejt)},
      {"chapeaumatiere", T_(chapeaumatiere)},
      {"guidematiere", T_(guidematiere)},
      // The orifice's area in square inches is not stored: the sizing's own rounding of s9.
      {"s9",
       [](ArticleCourant& a, const QVariant& v) {
         a.s9 = simple(v);
         a.s9_sq = static_cast<float>(RoundNumber(double(a.s9) / 6.45161, 3));
       }},
      {"viso", N_(viso)},
      {"ciso", N_(ciso)},
      {"volumemassique", N_(volumemassique)},
      {"Section calculée sq", N_(section_calculee_sq)},
  };
  return c;
}

#undef T_
#undef N_
#undef NT_
#undef I_

int indice(const QSqlRecord& ligne, const QString& nom) {
  const int i = ligne.indexOf(nom);
  if (i >= 0) return i;
  for (int k = 0; k < ligne.count(); ++k)
    if (ligne.fieldName(k).compare(nom, Qt::CaseInsensitive) == 0) return k;
  return -1;
}

}  // namespace

QString charger_ligne(const QSqlRecord& ligne, ArticleCourant& article) {
  for (const Colonne& c : colonnes()) {
    const int i = indice(ligne, QString::fromUtf8(c.nom));
    if (i >= 0) c.affecter(article, ligne.value(i));
  }
  // Read with the row, present or not: a row without the mark has no price.
  article.prix_fixe = prix_fixe(ligne);
  const int l = indice(ligne, QStringLiteral("Langue"));
  return l >= 0 ? texte(ligne.value(l)) : QString();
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
std::optional<QList<QSqlRecord>> lire_table(const QString& table, QString* erreur) {
  if (!db::nom_table_offre_valide(table)) {
    *erreur = texte_local(QStringLiteral("Le nom d'offre « %1 » n'est pas valide.").arg(table),
                          QStringLiteral("“%1” is not a quotation name.").arg(table));
    return std::nullopt;
  }
  db::Connexion& base = db::connexion_programme(chemin_base_offres());
  if (!base.ok()) {
    *erreur = base.erreur();
    return std::nullopt;
  }
  // A damaged page may read without error, with an item twice and another lost: nothing is
  // printed from a table the check does not find sound.
  auto lignes = base.verifier_table(table) ? base.lignes(table) : std::nullopt;
  if (!lignes) {
    *erreur = texte_local(QStringLiteral("L'offre %1 ne peut pas être lue : %2.")
                              .arg(table, db::raison_echec(base)),
                          QStringLiteral("The quotation %1 cannot be read: %2.")
                              .arg(table, db::raison_echec(base)));
  }
  return lignes;
}
}  // namespace

Chargement charge_folio(const QString& table, const QString& item, ArticleCourant& article) {
  Chargement r;
  const auto lignes = lire_table(table, &r.message);
  if (!lignes) return r;
  for (const QSqlRecord& l : *lignes) {
    if (texte(l.value(indice(l, QStringLiteral("Item")))) == item) {
      r.langue = charger_ligne(l, article);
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
  const auto lignes = lire_table(table, &r.erreur);
  if (!lignes) {
    r.lisible = false;
    return r;
  }
  r.nombre_lignes = static_cast<int>(lignes->size());
  r.lignes = ordonner_par_item(*lignes);
  return r;
}

}  // namespace orifex::documents
