#include "sizing/controles.h"

#include "shell/demarrage.h"
#include "shell/etat.h"
#include "common/messages.h"

namespace orifex {

bool rendre_compte(const CompteRendu& r) {
  afficher_messages(r);
  if (!r.ok) etat_programme.code_retour = QStringLiteral("1");
  return r.ok;
}

bool rendre_compte(const ControleTable& c) {
  montrer_refus_table(c);
  if (!c.ok()) etat_programme.code_retour = QStringLiteral("1");
  return c.ok();
}

}  // namespace orifex

namespace orifex::controle {

void echec(const QString& titre, const QString& texte, int son) {
  etat_programme.code_retour = QStringLiteral("1");
  etat_programme.indicateur_modif = 1;
  afficher_bulle({titre, texte, son, true, false});
}

void refus_table(const QString& titre, const char* table) {
  echec(titre,
        texte_local(QStringLiteral("La table %1 de la base de référence ne peut pas être lue. "
                                   "Le calcul ne peut pas être fait.")
                        .arg(QLatin1String(table)),
                    QStringLiteral("Table %1 of the reference database cannot be read. The "
                                   "calculation cannot be made.")
                        .arg(QLatin1String(table))));
}

void refus_contrepression() {
  echec(chaine(603),
        texte_local(QStringLiteral("La contre-pression atteint la pression de décharge : la "
                                   "soupape ne peut pas évacuer le débit. Modifiez la "
                                   "contre-pression."),
                    QStringLiteral("The back pressure reaches the relieving pressure: the "
                                   "valve cannot relieve the flow. Change the back "
                                   "pressure.")));
}

}  // namespace orifex::controle
