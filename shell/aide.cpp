#include "shell/aide.h"

#include "shell/informations.h"

namespace orifex {

QString page_aide(bool anglais) {
  return anglais ? QStringLiteral("orifexangl.html") : QStringLiteral("orifex.html");
}

QString page_index_aide(bool anglais) {
  return anglais ? QStringLiteral("orifexangl_index.html") : QStringLiteral("orifex_index.html");
}

namespace {
QString dans_langue(const QString& page, bool anglais) {
  return anglais ? QStringLiteral("en/") + page : page;
}
}  // namespace

QString page_atex(bool anglais) { return dans_langue(QStringLiteral("atex2.html"), anglais); }

QStringList pages_information(bool anglais) {
  static const QStringList pages = {
      QStringLiteral("calcul_soupapes_liquide.htm"), QStringLiteral("fluide_essai.htm"),
      QStringLiteral("influence_de_la_contre_pression.htm"), QStringLiteral("pdo_pr.htm"),
      QStringLiteral("reglagesoupapes_surete.htm"), QStringLiteral("chaudiere_circuit_ferme.htm")};
  QStringList resultat;
  for (const QString& p : pages) resultat << dans_langue(p, anglais);
  return resultat;
}

QStringList pages_ouvertes(bool anglais) {
  QStringList pages = {page_aide(anglais), page_index_aide(anglais), page_atex(anglais)};
  pages += pages_information(anglais);
  for (const PageReglementation& p : pages_reglementation())
    pages << dans_langue(QString::fromLatin1(p.page), anglais);
  return pages;
}

}  // namespace orifex
