#include "sizing/selection.h"

#include "common/base.h"
#include "common/chemins.h"
#include "common/nombres.h"
#include "shell/article.h"
#include "shell/demarrage.h"
#include "shell/etat.h"
#include "common/messages.h"
#include "sizing/materiaux.h"
#include "sizing/liquide.h"
#include "common/noms_fenetres.h"

namespace orifex {

namespace {

QString champ(const QSqlRecord& r, const QString& nom) {
  const int i = r.indexOf(nom);
  return i < 0 ? QString() : r.value(i).toString();
}

float nombre(const QSqlRecord& r, const QString& nom) {
  return static_cast<float>(lire_nombre(champ(r, nom)));
}

// The refusal of a selection whose flow no longer has its required area.
MessageControle message_section_modifiee() { return {126, 0, 13, true, texte_section_modifiee()}; }
// No orifice of the series for the required area or the letter.
MessageControle message_orifice_absent() { return {649, 648, 13, true, {}}; }

// Nothing selected: the designation goes, Continue is refused and the pipeline stops.
ResultatSelection refuser(VueSelection& vue, const MessageControle& message) {
  etat_programme.code_retour = QStringLiteral("1");
  vue.afficher_figure(QString());
  vue.activer_continuer(false);
  return {false, {message}};
}

}  // namespace

SourceSelection::SourceSelection() : SourceSelection(RenvoiChemin(QStringLiteral("orifex.mdb"))) {}

SourceSelection::SourceSelection(const QString& chemin)
    : base_(std::make_unique<db::Connexion>(db::Connexion::ouvrir(chemin))) {}

SourceSelection::~SourceSelection() = default;

std::optional<QList<QSqlRecord>> SourceSelection::lignes(const QString& table) const {
  if (table.trimmed().isEmpty()) return std::nullopt;
  return base_->lignes(table);
}

std::optional<QList<LigneOrifice>> SourceSelection::orifices() const {
  const auto lignes_ = lignes(QStringLiteral("sectapi"));
  if (!lignes_) return std::nullopt;
  QList<LigneOrifice> r;
  for (const QSqlRecord& l : *lignes_) {
    r.append({champ(l, QStringLiteral("Symbol buse")), nombre(l, QStringLiteral("section")),
              nombre(l, QStringLiteral("section sqinch")), nombre(l, QStringLiteral("sectionR")),
              nombre(l, QStringLiteral("sectionR sqinch"))});
  }
  return r;
}

TablePression SourceSelection::pression_temperature(const QString& table) const {
  const auto lignes_ = lignes(table);
  if (!lignes_) return std::nullopt;
  QList<LignePressionTemperature> r;
  for (const QSqlRecord& l : *lignes_) {
    r.append({nombre(l, QStringLiteral("Température")), nombre(l, QStringLiteral("pression"))});
  }
  return r;
}

TableTarageMini SourceSelection::tarage_mini(const QString& table) const {
  const auto lignes_ = lignes(table);
  if (!lignes_) return std::nullopt;
  QList<LigneTarageMini> r;
  for (const QSqlRecord& l : *lignes_) {
    r.append({champ(l, QStringLiteral("buse")), champ(l, QStringLiteral("Tarage mini"))});
  }
  return r;
}

TableBruit SourceSelection::bruit() const {
  const auto lignes_ = lignes(QStringLiteral("bruit"));
  if (!lignes_) return std::nullopt;
  QList<LigneBruit> r;
  for (const QSqlRecord& l : *lignes_) {
    r.append({nombre(l, QStringLiteral("pr1")), nombre(l, QStringLiteral("l1"))});
  }
  return r;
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
    } else if (o.symbole == a.symbolbuse) {
      return o;
    }
  }
  return std::nullopt;
}

bool prendre_orifice_liste(const QList<LigneOrifice>& orifices, const QString& lettre,
                           ArticleCourant& a) {
  for (const LigneOrifice& o : orifices) {
    if (o.symbole != lettre) continue;
    a.symbolbuse = lettre;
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
    if (champ(l, QStringLiteral("Buse symbol")) == symbolbuse) return l;
  }
  return std::nullopt;
}

void copier_ligne_serie(const QSqlRecord& l, ArticleCourant& a) {
  auto c = [&l](const char* nom) { return champ(l, QString::fromUtf8(nom)); };
  a.classepression = c("classe de pression");
  a.dn_entree_ansi = c("DN entrée Ansi");
  a.dn_sortie_ansi = c("DN sortie Ansi");
  a.dn_entree_pn = c("DN entrée PN");
  a.dn_sortie_pn = c("DN sortie PN");
  a.dn_entree_isopn = c("DN entrée ISO-PN");
  a.dn_sortie_isopn = c("DN sortie ISO-PN");
  a.rating_entree_ansi = c("Rating entrée Ansi");
  a.rating_entree_pn = c("Rating entrée PN");
  a.rating_entree_isopn = c("Rating entrée ISO-PN");
  a.rating_sortie_ansi = c("Rating sortie Ansi");
  a.rating_sortie_pn = c("Rating sortie PN");
  a.rating_sortie_isopn = c("Rating sortie ISO-PN");
  a.tarage_maxi_api = c("Tarage maxi API bar");
  a.tarage_maxi_pn = c("Tarage maxi PN bar");
  a.cpression_constante_api = c("C/pression constante API");
  a.cpression_equilibree_api = c("C/pression équilibrée API");
  a.cpression_constante_pn = c("C/pression constante PN");
  a.entraxea = c("Entr'axe A");
  a.entraxeb = c("Entr'axe B");
  a.hauteur = c("Hauteur total");
  a.poidsunit = c("Poids");
  a.tarage_mini = c("Tarage mini");
  a.tarage_mini_soufflet = c("Tarage mini soufflet");
  if (a.api_526 == QLatin1String("84")) {
    a.tarage_maxi_froid = c("tarage maxi -60°C");
  } else if (a.api_526 == QLatin1String("95") || a.api_526 == QLatin1String("2002")) {
    a.tarage_maxi_froid = c("Tarage maxi -29°C");
    a.tarage_maxi_moins60 = c("tarage maxi -60°C");
  }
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
    if (section_mini && nombre(l, QStringLiteral("section")) < static_cast<float>(*section_mini)) {
      continue;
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

QString texte_section_modifiee() {
  return texte_local(
      QStringLiteral("La section calculée a été effacée ou modifiée dans la fenêtre de saisie "
                     "depuis le choix de la soupape. Validez de nouveau les données, puis "
                     "choisissez la classe de pression."),
      QStringLiteral("The calculated area has been cleared or changed in the entry window since "
                     "the valve was chosen. Confirm the data again, then choose the pressure "
                     "class."));
}

ResultatSelection selection_orifice(VueSelection& vue, const SourceSelection& source) {
  ArticleCourant& a = article_courant;
  // With a flow given, the orifice comes from the required area: without one (the entry
  // window clears it when a field is clicked) the smallest orifice would be taken.
  if (section_requise_absente(a)) return refuser(vue, message_section_modifiee());
  vider_ligne_serie(a);

  const auto orifices = source.orifices();
  if (!orifices) return refuser(vue, message_table_absente(649, QStringLiteral("sectapi")));
  const std::optional<LigneOrifice> o = choisir_orifice(*orifices, a);
  // The message alone would leave Continue enabled with no orifice behind it.
  if (!o) return refuser(vue, message_orifice_absent());
  const bool reelle = a.api_520 == QLatin1String("3") || a.api_520 == QLatin1String("4");
  a.sectionbuse = reelle ? o->sectionR : o->section;
  a.sectionbuse_sq = reelle ? o->sectionR_sq : o->section_sq;
  a.symbolbuse = o->symbole;

  const auto serie = source.lignes(a.table_serie);
  const std::optional<QSqlRecord> ligne = serie ? ligne_serie(*serie, a.symbolbuse) : std::nullopt;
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
    appliquer(c, &vue, r.messages);
    r.ok = !controle_echoue();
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

  r.ok = !appliquer(controle_tarage_mini(a, source.tarage_mini(QStringLiteral("Minitarage"))),
                    &vue, r.messages);
  vue.montrer_figure(true);
  vue.activer_changer(true);
  return r;
}

ResultatSelection capacite_soupape(const SourceSelection& source, int index_unite_debit_gaz) {
  ArticleCourant& a = article_courant;
  if (a.fluide == QLatin1String("Liquide")) {
    calcul_debit_maxi_liquide();
    return {};
  }
  if (a.fluide != QLatin1String("Gaz") && a.fluide != QLatin1String("Vapeur")) return {};
  if (section_requise_absente(a)) return {false, {message_section_modifiee()}};
  const TableBruit bruit = source.bruit();
  const bool ok = a.fluide == QLatin1String("Gaz") ? debit_maxi_gaz(a, index_unite_debit_gaz, bruit)
                                                    : debit_maxi_vapeur(a, bruit);
  return {ok, {}};
}

}  // namespace orifex
