/*
 * Shows a wait only once it has lasted ATTENTE_DITE_APRES_MS. attente_dite returns a follower that
 * shares one EtatAttenteDite among all its copies, and each call to it passes through suivre. The
 * first call past the delay creates the modal dialog and the busy pointer. Later calls refresh the
 * dialog and handle events, at most once every 50 ms. Once the button is clicked, every call
 * returns false.
 */
#include "common/ui/attente_dite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressDialog>
#include <algorithm>
#include <memory>

#include "common/langue.h"

namespace orifex {

namespace {

// Destroyed with the last copy of the follower, which closes the dialog and restores the pointer.
struct EtatAttenteDite {
  QPointer<QWidget> fenetre;
  QPointer<QProgressDialog> dialogue;
  QElapsedTimer evenements;  // since the events were last handled
  bool abandon = false;
  bool pointeur = false;

  ~EtatAttenteDite() {
    delete dialogue.data();
    if (pointeur) QGuiApplication::restoreOverrideCursor();
  }

  void montrer() {
    const bool anglais = langue_programme().anglais();
    dialogue = new QProgressDialog(fenetre);
    dialogue->setObjectName(QStringLiteral("Attente_dite"));
    dialogue->setWindowTitle(anglais ? QStringLiteral("Please wait")
                                     : QStringLiteral("Veuillez patienter"));
    dialogue->setCancelButtonText(anglais ? QStringLiteral("Give up")
                                          : QStringLiteral("Abandonner"));
    dialogue->setWindowModality(Qt::ApplicationModal);
    // Kept shown at the limit: without these two lines, a value reaching the maximum would hide or
    // reset the dialog while the wait goes on.
    dialogue->setAutoClose(false);
    dialogue->setAutoReset(false);
    dialogue->setMinimumDuration(0);
    dialogue->setMinimumWidth(420);
    QObject::connect(dialogue.data(), &QProgressDialog::canceled, dialogue.data(),
                     [this] { abandon = true; });
    dialogue->show();
    // The window that waits shows the hourglass, which would stand over the button too: the
    // busy pointer says that the button can be clicked while the wait goes on.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    // Lets the destructor restore the pointer only when it was set.
    pointeur = true;
  }

  bool suivre(const AvancementAttente& ou) {
    if (abandon) {
      return false;
    }
    if (ou.ecoule_ms < ATTENTE_DITE_APRES_MS) {
      return true;
    }
    if (!dialogue) {
      montrer();
      // Forces the dialog that was just created to be filled now rather than 50 ms later.
      evenements.invalidate();
    }
    if (evenements.isValid() && evenements.elapsed() < 50) {
      return true;
    }
    if (ou.limite_ms > 0) {
      // Whole seconds: a limit of 30000 ms with 31500 ms elapsed gives a range of 0..30 and a
      // value of 30.
      dialogue->setRange(0, int(ou.limite_ms / 1000));
      dialogue->setValue(int(std::min(ou.ecoule_ms, ou.limite_ms) / 1000));
    } else {
      // An empty range shows a busy bar when there is no limit.
      dialogue->setRange(0, 0);
    }
    dialogue->setLabelText(texte_attente(ou));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    evenements.start();
    // Reports a click on the button made during processEvents at once.
    return !abandon;
  }
};

}  // namespace

QString texte_attente(const AvancementAttente& ou) {
  const bool anglais = langue_programme().anglais();
  const qint64 s = ou.ecoule_ms / 1000;
  // "de" before "le" and "les" contracts: "du fichier client", "des fichiers".
  QString francais = QStringLiteral("de ") + ou.objet;
  // "le fichier client" gives "du fichier client".
  if (ou.objet.startsWith(QStringLiteral("le "))) francais = QStringLiteral("du ") + ou.objet.mid(3);
  if (ou.objet.startsWith(QStringLiteral("les "))) francais = QStringLiteral("des ") + ou.objet.mid(4);
  QString texte = anglais ? QStringLiteral("Waiting for %1").arg(ou.objet)
                          : QStringLiteral("En attente %1").arg(francais);
  if (!ou.occupant.isEmpty()) {
    texte += anglais ? QStringLiteral(", held by computer \u201c%1\u201d").arg(ou.occupant)
                     : QStringLiteral(", tenu par l'ordinateur \u00ab\u00a0%1\u00a0\u00bb")
                           .arg(ou.occupant);
  }
  texte += anglais ? QStringLiteral(": %1 s").arg(s) : QStringLiteral(" : %1 s").arg(s);
  if (ou.limite_ms > 0) {
    texte += anglais ? QStringLiteral(" of %1 s at most.").arg(ou.limite_ms / 1000)
                     : QStringLiteral(" sur %1 s au plus.").arg(ou.limite_ms / 1000);
  } else {
    texte += QLatin1Char('.');
  }
  return texte;
}

SuiviAttente attente_dite(QWidget* fenetre) {
  auto etat = std::make_shared<EtatAttenteDite>();
  etat->fenetre = fenetre;
  return [etat](const AvancementAttente& ou) { return etat->suivre(ou); };
}

}  // namespace orifex
