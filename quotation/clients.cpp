#include "quotation/clients.h"

#include <algorithm>

#include "common/chemins.h"
#include "common/fichier_client.h"

namespace orifex {

namespace {
QString cle_tri(const QString& s) {
  const QString d = s.normalized(QString::NormalizationForm_KD);
  QString r;
  r.reserve(d.size());
  for (const QChar c : d) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    r.append(c.toCaseFolded());
  }
  return r;
}
}  // namespace

QString chemin_fichier_clients() { return RenvoiChemin(QStringLiteral("orifexclient.fic")); }

bool avant_alphabetique(const QString& a, const QString& b) {
  const int c = cle_tri(a).compare(cle_tri(b));
  return c != 0 ? c < 0 : a < b;
}

QStringList liste_clients(const QString& chemin, int filtre_pays) {
  QStringList r;
  for (const FicheClient& f : FichierClient(chemin).toutes()) {
    const QString societe = f.societe.trimmed();
    if (societe.isEmpty()) continue;
    if (f.france() == (filtre_pays == 0)) r << societe;
  }
  std::stable_sort(r.begin(), r.end(), avant_alphabetique);
  return r;
}

}  // namespace orifex
