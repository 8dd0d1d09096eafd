// orifex_makedb serveur FOLDER [--ajouter [--remplacer-societe]]: copies the program folder
// FOLDER to the server its orifex_serveur.ini names (making the schema there when missing: the
// programs never do), and says what it copied, what an addition left, or why it copied nothing.
// orifex_makedb serveur FOLDER --relire: makes every workstation's next list of quotations read
// the server whole (after a change no change mark sees, quotation/offres_serveur.h).
#include <QCoreApplication>
#include <QDir>
#include <iostream>

#include "common/chemins.h"
#include "common/serveur.h"
#include "quotation/copie_serveur.h"
#include "quotation/offres_serveur.h"

int copier_serveur(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(2);
  const bool ajouter = args.contains(QStringLiteral("--ajouter"));
  const bool remplacer_societe = args.contains(QStringLiteral("--remplacer-societe"));
  const bool relire = args.contains(QStringLiteral("--relire"));
  QStringList dossiers = args;
  dossiers.removeAll(QStringLiteral("--ajouter"));
  dossiers.removeAll(QStringLiteral("--remplacer-societe"));
  dossiers.removeAll(QStringLiteral("--relire"));
  if (dossiers.size() != 1 || dossiers.first().startsWith(QLatin1Char('-')) ||
      (remplacer_societe && !ajouter) || (relire && ajouter)) {
    std::cerr << "usage: orifex_makedb serveur FOLDER [--ajouter [--remplacer-societe]] | "
                 "serveur FOLDER --relire\n";
    return 2;
  }
  const QString dossier = QDir(dossiers.first()).absolutePath();
  orifex::definir_dossier_programme(dossier);
  QString refus;
  const auto reglage = orifex::serveur::reglage_programme(&refus);
  if (!reglage) {
    std::cerr << "orifex_makedb: "
              << (refus.isEmpty() ? QStringLiteral("%1 names no server").arg(orifex::serveur::chemin_reglage())
                                  : refus)
                     .toStdString()
              << "\n";
    return 1;
  }
  if (relire) {
    QString erreur;
    const bool ok = orifex::relire_offres_serveur(&erreur);
    orifex::serveur::fermer();
    if (!ok) {
      std::cerr << "orifex_makedb: " << erreur.toStdString() << "\n";
      return 1;
    }
    std::cout << "orifex_makedb: " << reglage->nom().toStdString() << " schema "
              << reglage->schema.toStdString()
              << ": every workstation reads the whole list of quotations at its next look\n";
    return 0;
  }
  const orifex::ResultatCopie r = orifex::copier_vers_serveur(dossier, ajouter, remplacer_societe);
  orifex::serveur::fermer();
  if (!r.ok) {
    std::cerr << "orifex_makedb: " << r.message.toStdString() << "\n";
    return 1;
  }
  std::cout << "orifex_makedb: copied to " << reglage->nom().toStdString() << " schema "
            << reglage->schema.toStdString() << ": " << r.resume().toStdString() << "\n";
  return 0;
}
