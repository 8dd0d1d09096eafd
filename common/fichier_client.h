#pragma once
// The customer file orifexclient.fic as the quotation windows read it: fixed records of 309
// single-byte characters, blank-padded, no header.
#include <QByteArray>
#include <QList>
#include <QString>

namespace orifex {

inline constexpr int TAILLE_FICHE_CLIENT = 309;

struct FicheClient {
  QString societe;  // `Société`, 30 characters from character 51
  QString email;    // `E-Mail`, 75 characters from character 111
  QString pays;     // country number, 3 characters from character 246 ("000" = France)
  QString prefixe;  // outside-line digit `Préfix`, the character after the country number

  // France is country number 0 ("000", or blank). The outside-line digit plays no part.
  bool france() const;
};

class FichierClient {
 public:
  explicit FichierClient(QString chemin) : chemin_(std::move(chemin)) {}

  // Whole records only: a partial last record is not counted. A missing file has none (and
  // reading never creates it).
  int nombre_fiches() const;
  // Record n, counting from 1; empty when there is no such whole record.
  QByteArray fiche(int n) const;
  QList<FicheClient> toutes() const;

  static FicheClient decoder(const QByteArray& fiche);

 private:
  QString chemin_;
};

}  // namespace orifex
