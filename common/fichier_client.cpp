#include "common/fichier_client.h"

#include <QFile>
#include <QFileInfo>

#include "common/cp1252.h"
#include "common/nombres.h"

namespace orifex {

bool FicheClient::france() const {
  return lire_nombre(pays) == 0.0;
}

int FichierClient::nombre_fiches() const {
  const QFileInfo info(chemin_);
  if (!info.isFile()) return 0;
  return static_cast<int>(info.size() / TAILLE_FICHE_CLIENT);
}

QByteArray FichierClient::fiche(int n) const {
  if (n < 1 || n > nombre_fiches()) return {};
  QFile f(chemin_);
  if (!f.open(QIODevice::ReadOnly)) return {};
  if (!f.seek(static_cast<qint64>(n - 1) * TAILLE_FICHE_CLIENT)) return {};
  const QByteArray r = f.read(TAILLE_FICHE_CLIENT);
  return r.size() == TAILLE_FICHE_CLIENT ? r : QByteArray();
}

QList<FicheClient> FichierClient::toutes() const {
  QList<FicheClient> r;
  QFile f(chemin_);
  if (!f.open(QIODevice::ReadOnly)) return r;
  const QByteArray tout = f.readAll();
  for (qsizetype i = 0; i + TAILLE_FICHE_CLIENT <= tout.size(); i += TAILLE_FICHE_CLIENT) {
    r.append(decoder(tout.mid(i, TAILLE_FICHE_CLIENT)));
  }
  return r;
}

FicheClient FichierClient::decoder(const QByteArray& fiche) {
  auto champ = [&fiche](int debut, int longueur) {
    return depuis_cp1252(fiche.mid(debut - 1, longueur)).trimmed();
  };
  FicheClient c;
  c.societe = champ(51, 30);
  c.email = champ(111, 75);
  c.pays = champ(246, 3);
  c.prefixe = champ(249, 1);
  return c;
}

}  // namespace orifex
