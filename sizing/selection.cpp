#include "sizing/selection.h"

#include "common/tables_reference.h"
#include "common/plages_colonnes.h"
#include "affaire/article.h"
#include "common/langue.h"
#include "affaire/etat.h"
#include "common/messages.h"
#include "sizing/materiaux.h"
#include "sizing/capacite_liquide.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {

QString champ(const QSqlRecord& r, const QString& nom) {
  const int i = r.indexOf(nom);
  return i < 0 ? QString() : r.value(i).toString();
}

// A cell read as a number: one that is not wholly a number refuses its table.
float nombre(const QSqlRecord& r, const QString& nom) {
  return static_cast<float>(nombre_cellule(r, nom));
}

// The refusal of a selection whose flow no longer has its required area.
MessageControle message_section_modifiee() { return {126, 0, 13, true, texte_section_modifiee()}; }
// No orifice of the series for the required area or the letter.
MessageControle message_orifice_absent() { return {649, 648, 13, true, {}}; }

// Nothing selected: the designation goes, Continue is refused and the pipeline stops.
ResultatSelection refuser(VueSelection& vue, const MessageControle& message) {
  vue.afficher_figure(QString());
  vue.activer_continuer(false);
  return {false, {message}};
}

}  // namespace

LigneSerie lire_ligne_serie(const QSqlRecord& l) {
  auto c = [&l](const char* nom) { return champ(l, QString::fromUtf8(nom)); };
  // The limits the checks compare with the item, and the sizes, ratings and dimensions the
  // documents print as stored, are numbers, whole, within what their quantity can be, and never
  // empty: a cell that is not one refuses the series with the cell named.
  auto limite = [&l](const char* nom) { return texte_nombre_requis(l, nom); };
  LigneSerie r;
  r.buse = c("Buse symbol");
  // Kept in the quotation row as a whole number: read whole, as a class.
  r.classepression = limite("classe de pression");
  r.dn_entree_ansi = limite("DN entrée Ansi");
  r.dn_sortie_ansi = limite("DN sortie Ansi");
  r.dn_entree_pn = limite("DN entrée PN");
  r.dn_sortie_pn = limite("DN sortie PN");
  r.dn_entree_isopn = limite("DN entrée ISO-PN");
  r.dn_sortie_isopn = limite("DN sortie ISO-PN");
  r.rating_entree_ansi = limite("Rating entrée Ansi");
  r.rating_entree_pn = limite("Rating entrée PN");
  r.rating_entree_isopn = limite("Rating entrée ISO-PN");
  // The outlet class chooses the outlet's rating table: a number, whole ("15O" or "1 50"
  // would choose another class's table).
  r.rating_sortie_ansi = limite("Rating sortie Ansi");
  r.rating_sortie_pn = limite("Rating sortie PN");
  r.rating_sortie_isopn = limite("Rating sortie ISO-PN");
  r.tarage_maxi_api = limite("Tarage maxi API bar");
  r.tarage_maxi_pn = limite("Tarage maxi PN bar");
  r.cpression_constante_api = limite("C/pression constante API");
  r.cpression_equilibree_api = limite("C/pression équilibrée API");
  r.cpression_constante_pn = limite("C/pression constante PN");
  r.entraxea = limite("Entr'axe A");
  r.entraxeb = limite("Entr'axe B");
  r.hauteur = limite("Hauteur total");
  r.poidsunit = limite("Poids");
  r.tarage_mini = limite("Tarage mini");
  r.tarage_mini_soufflet = limite("Tarage mini soufflet");
  r.tarage_maxi_moins29 = limite("Tarage maxi -29°C");
  r.tarage_maxi_moins60 = limite("tarage maxi -60°C");
  // Read for the viewer of the maximum set pressures and the list of orifices: checked with
  // the rest of the row.
  limite("tarage maxi -100°C");
  limite("section");
  return r;
}

QList<LigneSerie> lire_serie(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneSerie>(lignes, lire_ligne_serie);
}

namespace {

// The forms the selection keeps of its tables.
QList<LigneOrifice> lire_orifices(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneOrifice>(lignes, [](const QSqlRecord& l) {
    return LigneOrifice{
        // The letter as the designation prints it; it is compared as its rule compares it.
        champ(l, QStringLiteral("Symbol buse")).trimmed(), nombre(l, QStringLiteral("section")),
        nombre(l, QStringLiteral("section sqinch")), nombre(l, QStringLiteral("sectionR")),
        nombre(l, QStringLiteral("sectionR sqinch"))};
  });
}

QList<LignePressionTemperature> lire_pression_temperature(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LignePressionTemperature>(lignes, [](const QSqlRecord& l) {
    return LignePressionTemperature{nombre(l, QStringLiteral("Température")),
                                    nombre(l, QStringLiteral("pression"))};
  });
}

QList<LigneTarageMini> lire_tarage_mini(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneTarageMini>(lignes, [](const QSqlRecord& l) {
    return LigneTarageMini{champ(l, QStringLiteral("buse")),
                           texte_nombre_requis(l, "Tarage mini")};
  });
}

QList<LigneBruit> lire_bruit(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneBruit>(lignes, [](const QSqlRecord& l) {
    return LigneBruit{nombre(l, QStringLiteral("pr1")), nombre(l, QStringLiteral("l1"))};
  });
}

// An actual area (ISO 4126) left empty in sectapi, when the sizing uses actual areas: the
// message naming the first such cell, empty when there is none. An empty cell reads 0, and the
// selection would skip that orifice for the next one.
QString section_reelle_vide(const QList<LigneOrifice>& orifices, const ArticleCourant& a) {
  if (a.api_520 != QLatin1String("3") && a.api_520 != QLatin1String("4")) return {};
  for (int i = 0; i < orifices.size(); ++i) {
    const LigneOrifice& o = orifices[i];
    if (!(o.sectionR > 0) || !(o.sectionR_sq > 0)) {
      return message_cellule_refusee(QStringLiteral("orifex.mdb"), QStringLiteral("sectapi"), i + 1,
                                     o.sectionR_sq > 0 ? QStringLiteral("SectionR")
                                                       : QStringLiteral("SectionR sqinch"),
                                     {});
    }
  }
  return {};
}

// A table named by the item (series, ratings) is not read when the item names none.
bool nommee(const QString& table) { return !table.trimmed().isEmpty(); }

}  // namespace

std::optional<QList<QSqlRecord>> SourceSelection::lignes(const QString& table) const {
  if (!nommee(table)) return std::nullopt;
  return lignes_reference(chemin_, table);
}

std::optional<QList<LigneOrifice>> SourceSelection::orifices() const {
  return valeur_reference<&lire_orifices>(chemin_, QStringLiteral("sectapi"));
}

std::shared_ptr<const QList<LigneSerie>> SourceSelection::serie(const QString& table) const {
  if (!nommee(table)) return nullptr;
  return forme_reference<&lire_serie>(chemin_, table);
}

TablePression SourceSelection::pression_temperature(const QString& table) const {
  if (!nommee(table)) return std::nullopt;
  return valeur_reference<&lire_pression_temperature>(chemin_, table);
}

TableTarageMini SourceSelection::tarage_mini(const QString& table) const {
  return valeur_reference<&lire_tarage_mini>(chemin_, table);
}

TableBruit SourceSelection::bruit() const {
  return valeur_reference<&lire_bruit>(chemin_, QStringLiteral("bruit"));
}

std::optional<LigneOrifice> choisir_orifice(const QList<LigneOrifice>& orifices,
                                            const ArticleCourant& a) {
  const bool debit = a.choixcalcul == QLatin1String("debit");
  const QString& code = a.api_520;
  const bool reelle = code == QLatin1String("4") || (debit && code == QLatin1String("3"));
  const bool effective = debit && (code == QLatin1String("1") || code == QLatin1String("2"));
  for (const LigneOrifice& o : orifices) {
    if (reelle) {
      if (a.s9_sq <= o.sectionR_sq) return o;
    } else if (effective) {
      if (a.s9_sq <= o.section_sq) return o;
    } else if (memes_cles(o.symbole, a.symbolbuse)) {
      return o;
    }
  }
  return std::nullopt;
}

bool prendre_orifice_liste(const QList<LigneOrifice>& orifices, const QString& lettre,
                           ArticleCourant& a) {
  for (const LigneOrifice& o : orifices) {
    if (!memes_cles(o.symbole, lettre)) continue;
    a.symbolbuse = o.symbole;
    if (a.api_520 == QLatin1String("1") || a.api_520 == QLatin1String("2")) {
      a.s9 = o.section;
      a.s9_sq = o.section_sq;
    } else if (a.api_520 == QLatin1String("3") || a.api_520 == QLatin1String("4")) {
      a.s9 = o.sectionR;
      a.s9_sq = o.sectionR_sq;
    }
    return true;
  }
  return false;
}

void vider_ligne_serie(ArticleCourant& a) {
  for (QString* m :
       {&a.classepression, &a.dn_entree_ansi, &a.dn_sortie_ansi, &a.dn_entree_pn,
        &a.dn_sortie_pn, &a.dn_entree_isopn, &a.dn_sortie_isopn, &a.rating_entree_ansi,
        &a.rating_entree_pn, &a.rating_entree_isopn, &a.rating_sortie_ansi, &a.rating_sortie_pn,
        &a.rating_sortie_isopn, &a.tarage_maxi_api, &a.tarage_maxi_pn,
        &a.cpression_constante_api, &a.cpression_equilibree_api, &a.cpression_constante_pn,
        &a.entraxea, &a.entraxeb, &a.hauteur, &a.poidsunit, &a.tarage_maxi_froid,
        &a.tarage_maxi_moins60, &a.tarage_mini, &a.tarage_mini_soufflet}) {
    m->clear();
  }
}

std::optional<QSqlRecord> ligne_serie(const QList<QSqlRecord>& serie, const QString& symbolbuse) {
  for (const QSqlRecord& l : serie) {
    if (memes_cles(champ(l, QStringLiteral("Buse symbol")), symbolbuse)) return l;
  }
  return std::nullopt;
}

const LigneSerie* ligne_serie(const QList<LigneSerie>& serie, const QString& symbolbuse) {
  for (const LigneSerie& l : serie) {
    if (memes_cles(l.buse, symbolbuse)) return &l;
  }
  return nullptr;
}

void copier_ligne_serie(const LigneSerie& l, ArticleCourant& a) {
  a.classepression = l.classepression;
  a.dn_entree_ansi = l.dn_entree_ansi;
  a.dn_sortie_ansi = l.dn_sortie_ansi;
  a.dn_entree_pn = l.dn_entree_pn;
  a.dn_sortie_pn = l.dn_sortie_pn;
  a.dn_entree_isopn = l.dn_entree_isopn;
  a.dn_sortie_isopn = l.dn_sortie_isopn;
  a.rating_entree_ansi = l.rating_entree_ansi;
  a.rating_entree_pn = l.rating_entree_pn;
  a.rating_entree_isopn = l.rating_entree_isopn;
  a.rating_sortie_ansi = l.rating_sortie_ansi;
  a.rating_sortie_pn = l.rating_sortie_pn;
  a.rating_sortie_isopn = l.rating_sortie_isopn;
  a.tarage_maxi_api = l.tarage_maxi_api;
  a.tarage_maxi_pn = l.tarage_maxi_pn;
  a.cpression_constante_api = l.cpression_constante_api;
  a.cpression_equilibree_api = l.cpression_equilibree_api;
  a.cpression_constante_pn = l.cpression_constante_pn;
  a.entraxea = l.entraxea;
  a.entraxeb = l.entraxeb;
  a.hauteur = l.hauteur;
  a.prix_fixe = false;
  a.poidsunit = l.poidsunit;
  a.tarage_mini = l.tarage_mini;
  a.tarage_mini_soufflet = l.tarage_mini_soufflet;
  if (a.api_526 == QLatin1String("84")) {
    a.tarage_maxi_froid = l.tarage_maxi_moins60;
  } else if (a.api_526 == QLatin1String("95") || a.api_526 == QLatin1String("2002")) {
    a.tarage_maxi_froid = l.tarage_maxi_moins29;
    a.tarage_maxi_moins60 = l.tarage_maxi_moins60;
  }
}

void copier_ligne_serie(const QSqlRecord& l, ArticleCourant& a) {
  copier_ligne_serie(lire_ligne_serie(l), a);
}

void brides_entree_sortie(ArticleCourant& a) {
  const bool legere = a.indice_classe == 8;
  switch (norme_brides(a.selectnorme)) {
    case NormeBrides::Ansi:
      a.dnentree = a.dn_entree_ansi;
      a.dnsortie = a.dn_sortie_ansi;
      a.ratingentree = legere ? QStringLiteral("300") : a.rating_entree_ansi;
      a.ratingsortie = a.rating_sortie_ansi;
      break;
    case NormeBrides::Din:
      a.dnentree = a.dn_entree_pn;
      a.dnsortie = a.dn_sortie_pn;
      a.ratingentree = legere ? QStringLiteral("40") : a.rating_entree_pn;
      a.ratingsortie = a.rating_sortie_pn;
      break;
    case NormeBrides::IsoPn: {
      a.dnentree = a.dn_entree_isopn;
      a.dnsortie = a.dn_sortie_isopn;
      const bool pn = a.norme == QLatin1String("ISO-PN 16") || a.norme == QLatin1String("ISO-PN 40");
      if (pn) {
        a.ratingentree = legere ? QStringLiteral("40") : a.rating_entree_pn;
        a.ratingsortie = a.rating_sortie_pn;
      } else {
        a.ratingentree = legere ? QStringLiteral("50") : a.rating_entree_isopn;
        a.ratingsortie = a.rating_sortie_isopn;
      }
      break;
    }
    case NormeBrides::Aucune: break;
  }
}

QString compose_figure(ArticleCourant& a) {
  a.figure = a.dnentree + QLatin1Char('.') + a.symbolbuse + QLatin1Char('.') + a.dnsortie;
  return a.figure;
}

void choisir_norme_brides(ArticleCourant& a, NormeBrides norme) {
  a.selectnorme = texte_norme_brides(norme);
}

void choisir_matiere(ArticleCourant& a, const QString& matierecorps) {
  a.matierecorps = matierecorps;
}

IssueClasse choisir_classe(ArticleCourant& a, EtatProgramme& e, const ClassePression& c) {
  if (classe_refusee(c, a.matierecorps)) return IssueClasse::Refusee;
  a.norme = c.texte;
  a.indice_classe = c.indice;
  e.indicateur_classe = QStringLiteral("9");
  const std::optional<TablesClasse> t = tables_classe(c, a.matierecorps, a.api_526);
  if (!t) {
    // The tables of an earlier choice would select a valve of another material or class.
    return IssueClasse::SansTables;
  }
  a.table_serie = t->table_serie;
  a.table_pt_entree = t->table_pt_entree;
  a.normebrides = t->normebrides;
  return IssueClasse::Retenue;
}

QList<OrificeSerie> orifices_serie(const QList<QSqlRecord>& serie, ArticleCourant& a,
                                   std::optional<double> section_mini) {
  QList<OrificeSerie> r;
  const NormeBrides norme = norme_brides(a.selectnorme);
  for (const QSqlRecord& l : serie) {
    a.dn_entree_ansi = champ(l, QStringLiteral("DN entrée Ansi"));
    a.dn_sortie_ansi = champ(l, QStringLiteral("DN sortie Ansi"));
    a.dn_entree_pn = champ(l, QStringLiteral("DN entrée PN"));
    a.dn_sortie_pn = champ(l, QStringLiteral("DN sortie PN"));
    a.dn_entree_isopn = champ(l, QStringLiteral("DN entrée ISO-PN"));
    a.dn_sortie_isopn = champ(l, QStringLiteral("DN sortie ISO-PN"));
    // Compared as single-precision values both sides, so that an orifice whose area equals
    // the required area is listed.
    if (section_mini) {
      // Read through its declaration: an area that is not one is not listed. The series
      // tables share one declaration, which rows handed in without their table's name use.
      const QString table =
          a.table_serie.isEmpty() ? QStringLiteral("deuswcb1") : a.table_serie;
      const LectureCellule section = lire_cellule(QStringLiteral("orifex.mdb"), table, 0,
                                                  QStringLiteral("section"),
                                                  l.value(QStringLiteral("section")));
      if (!section.valeur || static_cast<float>(*section.valeur) < static_cast<float>(*section_mini)) {
        continue;
      }
    }
    QString dimensions;
    if (norme == NormeBrides::Ansi) {
      dimensions = a.dn_entree_ansi + QLatin1Char('-') + a.dn_sortie_ansi;
    } else if (norme == NormeBrides::Din) {
      dimensions = a.dn_entree_pn + QLatin1Char('-') + a.dn_sortie_pn;
    } else if (norme == NormeBrides::IsoPn) {
      dimensions = a.dn_entree_isopn + QLatin1Char('-') + a.dn_sortie_isopn;
    }
    r.append({champ(l, QStringLiteral("Buse symbol")), dimensions});
  }
  return r;
}

QString fenetre_formule(const ArticleCourant& a, bool impose) {
  auto nom = [impose](const char* debit, const char* orifice) {
    return QLatin1String(impose ? orifice : debit);
  };
  const QString& code = a.api_520;
  const bool iso = code == QLatin1String("4");
  if (a.fluide == QLatin1String("Gaz")) {
    if (iso) return nom("Feuille_formulegazkgiso", "Feuille_formulegazkgisoimpo");
    if (a.indicateur_unitdebit == 1) return nom("Feuille_formulegaznm", "Feuille_formulegaznmimpo");
    return nom("Feuille_formulegazkg", "Feuille_formulegazkgimpo");
  }
  if (a.fluide == QLatin1String("Vapeur")) {
    if (iso) return nom("Feuille_formulevapeuriso", "Feuille_formulevapeurisoimpo");
    return nom("Feuille_formulevapeur", "Feuille_formulevapeurimpo");
  }
  if (a.fluide == QLatin1String("Liquide")) {
    const bool kg = a.indicateur_unitdebit != 0;
    if (code == QLatin1String("1")) {
      return kg ? nom("Feuille_formuleliqkg", "Feuille_formuleliqkgimpo")
                : nom("Feuille_formuleliqm3", "Feuille_formuleliqm3impo");
    }
    if (code == QLatin1String("2") || code == QLatin1String("3")) {
      return kg ? nom("Feuille_formuleliqkgavec", "Feuille_formuleliqkgavecimpo")
                : nom("Feuille_formuleliqm3avec", "Feuille_formuleliqm3avecimpo");
    }
    if (iso) {
      return a.choixcalcul == QLatin1String("debit")
                 ? fenetres::Feuille_formuleliqkgiso
                 : fenetres::Feuille_formuleliqkgiso_orifice;
    }
  }
  return {};
}

QStringList fenetres_formule_calcul(const ArticleCourant& a) {
  QStringList r;
  const QString nom = fenetre_formule(a, false);
  if (nom.isEmpty()) return r;
  r << nom;
  if (a.fluide == QLatin1String("Liquide") && a.eau_surchauffee == QLatin1String("Oui")) {
    ArticleCourant vapeur = a;
    vapeur.fluide = QStringLiteral("Vapeur");
    r << fenetre_formule(vapeur, false);
  }
  return r;
}

QString texte_section_modifiee() {
  return texte_local(
      QStringLiteral("La section calculée a été effacée ou modifiée dans la fenêtre de saisie "
                     "depuis le choix de la soupape. Validez de nouveau les données, puis "
                     "choisissez la classe de pression."),
      QStringLiteral("The calculated area has been cleared or changed in the entry window since "
                     "the valve was chosen. Confirm the data again, then choose the pressure "
                     "class."));
}

ResultatSelection selection_orifice(VueSelection& vue, const SourceSelection& source,
                                    ArticleCourant& a, EtatProgramme& e) {
  // With a flow given, the orifice comes from the required area: without one (the entry
  // window clears it when a field is clicked) the smallest orifice would be taken.
  if (section_requise_absente(a)) return refuser(vue, message_section_modifiee());
  vider_ligne_serie(a);

  const auto orifices = source.orifices();
  if (!orifices) return refuser(vue, message_table_absente(649, QStringLiteral("sectapi")));
  if (const QString vide = section_reelle_vide(*orifices, a); !vide.isEmpty()) {
    return refuser(vue, {649, 0, 13, true, vide});
  }
  const std::optional<LigneOrifice> o = choisir_orifice(*orifices, a);
  // The message alone would leave Continue enabled with no orifice behind it.
  if (!o) return refuser(vue, message_orifice_absent());
  const bool reelle = a.api_520 == QLatin1String("3") || a.api_520 == QLatin1String("4");
  a.sectionbuse = reelle ? o->sectionR : o->section;
  a.sectionbuse_sq = reelle ? o->sectionR_sq : o->section_sq;
  a.symbolbuse = o->symbole;

  const auto serie = source.serie(a.table_serie);
  const LigneSerie* ligne = serie ? ligne_serie(*serie, a.symbolbuse) : nullptr;
  if (!ligne) {
    vue.efface_classes();
    return refuser(vue,
                   serie ? message_orifice_absent() : message_table_absente(649, a.table_serie));
  }
  copier_ligne_serie(*ligne, a);
  brides_entree_sortie(a);
  vue.afficher_figure(compose_figure(a));

  ResultatSelection r;
  // Each check hands its message on; the first that fails stops the pipeline.
  auto controler = [&](const ResultatControle& c) {
    r.ok = !appliquer(c, a, e, &vue, r.messages);
    return r.ok;
  };
  const TablePression pt_entree = source.pression_temperature(a.table_pt_entree);
  if (!controler(controle_tarage_maxi(a))) return r;
  if (!controler(controle_basse_temperature(a))) return r;
  if (!controler(controle_pression_temperature(a, pt_entree))) return r;
  if (a.valtemp != a.valtempmeca) {
    if (!controler(controle_matiere_temperature(a))) return r;
    if (!controler(controle_tenue_meca(a, pt_entree))) return r;
  }
  if (!controler(controle_tarage_mini_soufflet(
          a, source.tarage_mini(QStringLiteral("minitaragesoufflet"))))) {
    return r;
  }
  table_pression_temperature(a);
  if (!controler(controle_contrepression(a, source.pression_temperature(a.table_pt_sortie)))) {
    return r;
  }

  r.ok = !appliquer(controle_tarage_mini(a, source.tarage_mini(QStringLiteral("Minitarage"))), a,
                    e, &vue, r.messages);
  vue.montrer_figure(true);
  vue.activer_changer(true);
  return r;
}

namespace {
// Why the noise table cannot give the noise of a gas or steam valve (a cell its declaration
// refuses, the file damaged); empty when it can, or when it is simply absent (the noise then
// takes the usual 58 dB term).
QString refus_bruit(const ArticleCourant& a, const TableBruit& bruit) {
  if (bruit || (a.fluide != QLatin1String("Gaz") && a.fluide != QLatin1String("Vapeur"))) {
    return {};
  }
  return raison_table_reference(QStringLiteral("bruit"));
}
}  // namespace

std::optional<bool> debit_maxi_soupape(ArticleCourant& a, EtatProgramme& e,
                                       const SourceSelection& source, int index_unite_debit_gaz) {
  if (a.fluide == QLatin1String("Liquide")) return debit_maxi_liquide(a, e);
  if (a.fluide != QLatin1String("Gaz") && a.fluide != QLatin1String("Vapeur")) return std::nullopt;
  const TableBruit bruit = source.bruit();
  // A noise table refused gives no noise rather than one from a damaged cell, and says why.
  if (const QString refus = refus_bruit(a, bruit); !refus.isEmpty()) {
    avertir(chaine(747), refus);
    return false;
  }
  if (a.fluide == QLatin1String("Gaz")) return debit_maxi_gaz(a, index_unite_debit_gaz, bruit);
  return debit_maxi_vapeur(a, bruit);
}

ResultatSelection capacite_soupape(const SourceSelection& source, int index_unite_debit_gaz,
                                   ArticleCourant& a, EtatProgramme& e) {
  if (a.fluide == QLatin1String("Liquide")) {
    debit_maxi_liquide(a, e);
    return {};
  }
  if (a.fluide != QLatin1String("Gaz") && a.fluide != QLatin1String("Vapeur")) return {};
  if (section_requise_absente(a)) return {false, {message_section_modifiee()}};
  const TableBruit bruit = source.bruit();
  if (const QString refus = refus_bruit(a, bruit); !refus.isEmpty()) {
    return {false, {{747, 0, 13, true, refus}}};
  }
  const bool ok = a.fluide == QLatin1String("Gaz")
                      ? debit_maxi_gaz(a, index_unite_debit_gaz, bruit)
                      : debit_maxi_vapeur(a, bruit);
  return {ok, {}};
}

}  // namespace orifex
