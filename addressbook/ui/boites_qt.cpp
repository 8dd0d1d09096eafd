#include "addressbook/ui/boites_qt.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include "addressbook/boites.h"
#include "common/messages.h"

namespace orifex::carnet {

void installer_boites_qt() {
  definir_afficheur_boites([](const Boite& b) {
    QMessageBox m(QApplication::activeWindow());
    switch (b.icone) {
      case Icone::Information: m.setIcon(QMessageBox::Information); break;
      case Icone::Avertissement: m.setIcon(QMessageBox::Warning); break;
      case Icone::Question: m.setIcon(QMessageBox::Question); break;
      case Icone::Erreur: m.setIcon(QMessageBox::Critical); break;
      case Icone::Aucune: break;
    }
    m.setWindowTitle(b.titre.isEmpty() ? QStringLiteral("Fichier client") : b.titre);
    m.setText(b.texte);
    switch (b.boutons) {
      case Boutons::Ok: m.setStandardButtons(QMessageBox::Ok); break;
      case Boutons::OkAnnuler:
        m.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        m.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
        break;
      case Boutons::OuiNon:
        m.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        m.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
        m.button(QMessageBox::No)->setText(QStringLiteral("Non"));
        break;
      case Boutons::OuiNonAnnuler:
        m.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        m.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
        m.button(QMessageBox::No)->setText(QStringLiteral("Non"));
        m.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
        break;
    }
    if (b.defaut) {
      const QMessageBox::StandardButton bouton[] = {QMessageBox::Ok, QMessageBox::Cancel,
                                                    QMessageBox::Yes, QMessageBox::No};
      if (QAbstractButton* d = m.button(bouton[static_cast<int>(*b.defaut)])) {
        m.setDefaultButton(qobject_cast<QPushButton*>(d));
      }
    }
    switch (m.exec()) {
      case QMessageBox::Ok: return Reponse::Ok;
      case QMessageBox::Yes: return Reponse::Oui;
      case QMessageBox::No: return Reponse::Non;
      default: return Reponse::Annuler;
    }
  });
  // The suite's yes/no question (Escape over typed input) in the same boxes; "Non", which
  // keeps what was typed, is the default.
  definir_question([](const QString& titre, const QString& texte) {
    return montrer({Icone::Question, titre, texte, Boutons::OuiNon, Reponse::Non}) == Reponse::Oui;
  });
}

}  // namespace orifex::carnet
