#pragma once
// What the address book's tests share: a customer record in one line, a file's bytes, and a
// recorder of the message boxes that answers as told.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <ostream>

#include "addressbook/boites.h"
#include "common/fichier_client.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orifex::carnet::essai {

inline FicheClient client(const QString& contact, const QString& societe = {},
                          const QString& telephone = {}, const QString& pays = QStringLiteral("000")) {
  FicheClient f;
  f.contact = contact;
  f.societe = societe;
  f.telephone = telephone;
  f.pays = pays;
  return f;
}

inline QByteArray lire(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void ecrire_fiches(const QString& chemin, const QList<FicheClient>& fiches) {
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly)) return;
  for (const FicheClient& x : fiches) f.write(FichierClient::encoder(x));
}

// The boxes shown, answered in turn from `reponses` (then with the first button), for the
// life of the object.
struct BoitesEnregistrees {
  QList<Boite> vues;
  QList<Reponse> reponses;
  BoitesEnregistrees() {
    definir_afficheur_boites([this](const Boite& b) {
      vues.append(b);
      if (!reponses.isEmpty()) return reponses.takeFirst();
      return b.boutons == Boutons::OuiNonAnnuler ? Reponse::Oui : Reponse::Ok;
    });
  }
  ~BoitesEnregistrees() { definir_afficheur_boites({}); }
  BoitesEnregistrees(const BoitesEnregistrees&) = delete;
  BoitesEnregistrees& operator=(const BoitesEnregistrees&) = delete;
};

}  // namespace orifex::carnet::essai
