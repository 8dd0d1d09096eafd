#include "shell/fenetres.h"

#include <QMetaObject>

#include "shell/article.h"
#include "shell/etat.h"

namespace orifex {

RegistreFenetres& RegistreFenetres::instance() {
  static RegistreFenetres r;
  return r;
}

void RegistreFenetres::enregistrer(const QString& nom, QObject* fenetre,
                                   std::function<void(QObject*)> dechargement) {
  entrees_.removeIf([&nom](const Entree& e) { return e.nom == nom || e.fenetre.isNull(); });
  entrees_.append({nom, fenetre, std::move(dechargement)});
}

QObject* RegistreFenetres::fenetre(const QString& nom) const {
  for (const Entree& e : entrees_) {
    if (e.nom == nom && !e.fenetre.isNull()) return e.fenetre.data();
  }
  return nullptr;
}

bool RegistreFenetres::decharger(const QString& nom) {
  for (qsizetype i = 0; i < entrees_.size(); ++i) {
    if (entrees_[i].nom != nom) continue;
    Entree e = entrees_.takeAt(i);
    if (e.fenetre.isNull()) return false;
    if (e.dechargement) {
      e.dechargement(e.fenetre.data());
    } else {
      QObject* f = e.fenetre.data();
      if (f->isWidgetType()) QMetaObject::invokeMethod(f, "hide");
      f->deleteLater();
    }
    return true;
  }
  return false;
}

QStringList RegistreFenetres::chargees() const {
  QStringList r;
  for (const Entree& e : entrees_) {
    if (!e.fenetre.isNull()) r << e.nom;
  }
  return r;
}

const QStringList& feuilles_secondaires() {
  static const QStringList noms = {
      QStringLiteral("Feuille_accessoire"), QStringLiteral("Feuille_api520av"),
      QStringLiteral("Feuille_coefficient"), QStringLiteral("Feuille_vapcpression"),
      QStringLiteral("Feuille_data"), QStringLiteral("Feuille_formulegazkg"),
      QStringLiteral("Feuille_formulegaznm"), QStringLiteral("Feuille_item"),
      QStringLiteral("Feuille_langue"), QStringLiteral("Feuille_offre"),
      QStringLiteral("Feuille_treeview"), QStringLiteral("Feuille_gazs"),
      QStringLiteral("Feuille_acceuille"), QStringLiteral("Feuille_apropos"),
      QStringLiteral("Feuille_bulle"), QStringLiteral("Feuille_folio"),
      QStringLiteral("Feuille_formuleliqkg"), QStringLiteral("Feuille_formuleliqkgavec"),
      QStringLiteral("Feuille_formuleliqm3"), QStringLiteral("Feuille_formuleliqm3avec"),
      QStringLiteral("Feuille_formulevapeur"), QStringLiteral("Feuille_gazcpression"),
      QStringLiteral("Feuille_impressionlangue"), QStringLiteral("Feuille_liqcpression"),
      QStringLiteral("Feuille_liquide"), QStringLiteral("Feuille_lisezmoi"),
      QStringLiteral("Feuille_personalisationi"), QStringLiteral("Feuille_taragemaxi"),
      QStringLiteral("Feuille_graphe"), QStringLiteral("Feuille_mini"),
      QStringLiteral("Feuille_minitaragesoufflet"), QStringLiteral("Feuille_taragemini"),
      QStringLiteral("Feuille_tarageminisoufflet"), QStringLiteral("Feuille_calcul"),
      QStringLiteral("Feuille_Trombonne"), QStringLiteral("Feuille_message"),
      QStringLiteral("Feuille_messagegaz"), QStringLiteral("feuille_option"),
      QStringLiteral("Feuille_transfert"), QStringLiteral("Feuille_reglementation"),
      QStringLiteral("Feuille_pays"), QStringLiteral("Feuille_note"),
      QStringLiteral("Feuille_edition"), QStringLiteral("Feuille_init"),
      QStringLiteral("Feuille_pertedecharge"), QStringLiteral("Feuille_tableasme"),
      QStringLiteral("Feuille_tablesociete"), QStringLiteral("Feuille_sectapi"),
      QStringLiteral("Feuille_calculeausurchauffee")};
  return noms;
}

void decharge_feuilles() {
  RegistreFenetres& r = RegistreFenetres::instance();
  for (const QString& nom : feuilles_secondaires()) r.decharger(nom);
  // The settings file is rewritten at start only: doing it here would wipe the language,
  // sound and options each time a quotation or an item closes without a stored letter.
  if (etat_programme.langue_ecran == 1100) traduction_anglais();
}

namespace {
std::function<void()>& action_interface() {
  static std::function<void()> a;
  return a;
}
}  // namespace

void definir_nouvelle_offre_interface(std::function<void()> action) {
  action_interface() = std::move(action);
}

QString fenetre_saisie_fluide(const QString& fluide) {
  if (fluide == QLatin1String("Gaz")) return QStringLiteral("Feuille_mdigaz");
  if (fluide == QLatin1String("Vapeur")) return QStringLiteral("Feuille_mdivapeur");
  if (fluide == QLatin1String("Liquide")) return QStringLiteral("Feuille_mdiliquide");
  return QString();
}

void decharger_fenetres_saisie() {
  RegistreFenetres& r = RegistreFenetres::instance();
  for (const char* nom : {"Feuille_mdigaz", "Feuille_mdivapeur", "Feuille_mdiliquide"}) {
    r.decharger(QLatin1String(nom));
  }
}

void nouvelle_offre() {
  decharger_fenetres_saisie();
  EtatProgramme& e = etat_programme;
  e.indicateur_modif = 0;
  e.table_existe = 0;
  e.ajout_item = 0;
  e.compteur_passage = 0;
  if (action_interface()) action_interface()();
  e.index_unites_gaz.fill(0);
  e.index_unites_vapeur.fill(0);
  e.index_unites_liquide.fill(0);
  remise_zero(false);
  decharge_feuilles();
}

}  // namespace orifex
