#include "quotation/entretien_offres.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "common/base.h"
#include "common/chemins.h"
#include "common/langue.h"
#include "common/suivi_attente.h"

namespace orifex {

namespace {
// The start's clean-up and compaction of the quotation database, behind another workstation's
// save, given up by the user: said as such, the file as it was and the start going on.
QString compactage_abandonne(const QString& chemin) {
  return texte_local(QStringLiteral("Vous avez abandonné l'attente de la base des offres %1, "
                                    "qu'un autre poste enregistrait : elle n'a été ni nettoyée ni "
                                    "compactée à ce démarrage, et n'a pas été modifiée. Les offres "
                                    "restent utilisables."),
                     QStringLiteral("You gave up waiting for the quotation database %1, which "
                                    "another workstation was saving: it was neither cleaned up nor "
                                    "compacted at this start, and was not changed. Quotations "
                                    "stay usable."))
      .arg(QDir::toNativeSeparators(chemin));
}

}  // namespace

QString message_base_offres(const QString& chemin, const QString& etat) {
  return texte_local(QStringLiteral("La base des offres %1 %2.\nTant qu'elle sera dans cet état, "
                                    "les offres ne pourront être ni enregistrées ni ouvertes. Le "
                                    "fichier n'a pas été modifié."),
                     QStringLiteral("The quotation database %1 %2.\nWhile it stays so, quotations "
                                    "can be neither saved nor opened. The file has not been "
                                    "changed."))
      .arg(QDir::toNativeSeparators(chemin), etat);
}

ResultatCompactage compacter_fichier_offres() {
  ResultatCompactage r;
  const QString chemin = RenvoiChemin(QStringLiteral("orifex_offre.mdb"));
  // The program's own connection is closed around the compaction; the next use opens it again.
  db::fermer_connexion_programme(chemin);
  const QFileInfo fichier(chemin);
  if ((!fichier.exists() && !fichier.isSymLink()) || (fichier.isFile() && fichier.size() == 0)) {
    // Never made here: the quotations are in that file, wherever it has gone. A file of no
    // byte holds none either (a copy cut short, a disk that was full): SQLite would take it
    // for an empty database, and the saves would go into it unseen.
    r.absente = true;
    return r;
  }
  // Opening it rolls back what an interrupted save left in its journal.
  db::Connexion base = db::Connexion::ouvrir(chemin);
  const std::optional<db::Connexion::Pages> pages =
      base.ok() ? base.pages() : std::nullopt;
  if (!pages) {
    r.ok = false;
    r.message = attente_abandonnee() ? compactage_abandonne(chemin) : message_base_offres(chemin, db::etat_base(base));
    return r;
  }
  // A save killed while it wrote both databases leaves a super-journal that nothing removes.
  r.super_journaux_supprimes = base.supprimer_super_journaux_orphelins();
  if (!db::a_compacter(*pages)) return r;
  r.compactee = base.compacter();
  if (!r.compactee) {
    // Read a moment ago: it serves as it is, only larger than it could be.
    r.ok = false;
    if (attente_abandonnee()) {
      r.message = compactage_abandonne(chemin);
      return r;
    }
    r.message = texte_local(QStringLiteral("La base des offres %1 n'a pas pu être compactée : "
                                           "%2.\nElle reste utilisable telle quelle."),
                            QStringLiteral("The quotation database %1 could not be compacted: "
                                           "%2.\nIt stays usable as it is."))
                    .arg(QDir::toNativeSeparators(chemin), db::raison_echec(base));
  }
  return r;
}

}  // namespace orifex
