#pragma once
// A change of the quotation database waits its turn while another workstation saves (the
// database layer's wait for a lock, up to ATTENTE_VERROU_MAXIMALE_MS). Over a window, that wait
// is said after a second, the windows keep painting, and the user may give it up: the change
// then fails as when its time runs out, and writes nothing (its transaction rolls back).
//
//   bool abandon = false;
//   {
//     AttenteBaseOffres attente(this);
//     r = enregtable(...);
//     abandon = attente.abandonnee();
//   }  // the dialog goes here, before any message is shown
//   if (abandon && !enregistre) message(..., attente_offres_abandonnee(non_enregistre));
#include <QString>
#include <memory>

#include "common/suivi_attente.h"

class QWidget;

namespace orifex {

class AttenteBaseOffres {
 public:
  explicit AttenteBaseOffres(QWidget* fenetre);
  AttenteBaseOffres(const AttenteBaseOffres&) = delete;
  AttenteBaseOffres& operator=(const AttenteBaseOffres&) = delete;

  // Whether the user gave the wait up: what was asked of the database failed.
  bool abandonnee() const { return *abandon_; }

 private:
  std::shared_ptr<bool> abandon_;
  SuiviAttenteActif suivi_;
};

// What is waited for, as the dialog names it: "la base des offres (orifex_offre.mdb)" / "the
// quotation database (server:5432/orifex)", naming the store that serves.
QString base_offres_attendue();

// What the status bar says while a read of the store may last (cadre/ui/lecture_dite.h),
// naming the store (the quotation database's file, or the server): the list of quotations,
// quotation `table`, or item `item` of it.
QString lecture_liste_offres();
QString lecture_offre_dite(const QString& table);
QString lecture_item_dite(const QString& table, const QString& item);

// The message of a change given up: that nothing was written, then `suite` on a line of its
// own (what stays as it was).
QString attente_offres_abandonnee(const QString& suite);

}  // namespace orifex
