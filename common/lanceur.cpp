#include "common/lanceur.h"

#include <QFileInfo>
#include <QProcess>

#include "common/chemins.h"

namespace orifex {

namespace {

class LanceurProcessus : public Lanceur {
 public:
  bool demarrer(const QString& chemin, const QStringList& arguments) override {
    const QFileInfo info(chemin);
    if (!info.isFile() || !info.isExecutable()) return false;
    return QProcess::startDetached(chemin, arguments, info.absolutePath());
  }
};

Lanceur*& lanceur_impose() {
  static Lanceur* l = nullptr;
  return l;
}

}  // namespace

void definir_lanceur(Lanceur* lanceur) { lanceur_impose() = lanceur; }

bool demarrer_programme(const QString& nom) {
  static LanceurProcessus defaut;
  Lanceur& l = lanceur_impose() ? *lanceur_impose() : defaut;
  return l.demarrer(RenvoiChemin(nom), {});
}

}  // namespace orifex
