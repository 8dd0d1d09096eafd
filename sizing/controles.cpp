#include "sizing/controles.h"

#include "common/langue.h"
#include "common/tables_reference.h"

namespace orifex {

bool rendre_compte(const CompteRendu& r) {
  afficher_messages(r);
  return r.ok;
}

}  // namespace orifex

namespace orifex::controle {

void refuser(CompteRendu& r, EtatProgramme& e, const MessageRefus& m) {
  r.refuser(m);
  e.indicateur_modif = 1;
}

MessageRefus message_table(int titre, const char* table) {
  // A cell that is not a number, or a page that cannot be read, is named.
  const QString raison = raison_table_reference(QLatin1String(table));
  if (!raison.isEmpty()) return message(titre, raison);
  return message(
      titre,
      texte_local(QStringLiteral("La table %1 de la base de référence orifex.mdb ne peut pas "
                                 "être lue. Le calcul ne peut pas être fait.")
                      .arg(QLatin1String(table)),
                  QStringLiteral("Table %1 of the reference database orifex.mdb cannot be "
                                 "read. The calculation cannot be made.")
                      .arg(QLatin1String(table))));
}

MessageRefus message_contrepression() {
  return message(603,
                 texte_local(QStringLiteral("La contre-pression atteint la pression de décharge : "
                                            "la soupape ne peut pas évacuer le débit. Modifiez la "
                                            "contre-pression."),
                             QStringLiteral("The back pressure reaches the relieving pressure: the "
                                            "valve cannot relieve the flow. Change the back "
                                            "pressure.")));
}

}  // namespace orifex::controle
