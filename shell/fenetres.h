#pragma once
// The registry of orifex's windows. A window created on first use registers itself under its
// name; unloading it closes and destroys it and drops the reference, so that the next use
// creates it afresh. Kept free of widgets: windows are held as QObjects.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

namespace orifex {

class RegistreFenetres {
 public:
  static RegistreFenetres& instance();

  // Registers `fenetre` under `nom` (replacing a stale entry). `dechargement` runs when the
  // window is unloaded; by default the window is hidden and destroyed.
  void enregistrer(const QString& nom, QObject* fenetre,
                   std::function<void(QObject*)> dechargement = {});
  // The window registered under `nom`, or nullptr when it is not loaded.
  QObject* fenetre(const QString& nom) const;
  bool chargee(const QString& nom) const { return fenetre(nom) != nullptr; }
  // Unloads the window `nom` when it is loaded; false when it was not.
  bool decharger(const QString& nom);
  QStringList chargees() const;

 private:
  struct Entree {
    QString nom;
    QPointer<QObject> fenetre;
    std::function<void(QObject*)> dechargement;
  };
  QList<Entree> entrees_;
};

// The 49 secondary windows that decharge_feuilles unloads, in its order.
const QStringList& feuilles_secondaires();

// Unloads the secondary windows in their fixed order, then converts the yes/no members to
// English when the interface is English.
void decharge_feuilles();

// What closing a quotation does to the windows of the shell (home page, status bar); set by
// the shell's windows, nothing by default.
void definir_nouvelle_offre_interface(std::function<void()> action);

// The entry window of a fluid ("Gaz", "Vapeur", "Liquide"); empty for any other text.
QString fenetre_saisie_fluide(const QString& fluide);

// Unloads the three fluid entry windows (an item or the quotation is closed).
void decharger_fenetres_saisie();

// Closes the quotation in progress: unloads the entry windows, clears the flags, the status
// panels and the saved unit positions, resets the record and unloads the secondary windows.
void nouvelle_offre();

}  // namespace orifex
