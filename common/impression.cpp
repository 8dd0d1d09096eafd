#include "common/impression.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/page_peintre.h"

namespace orifex {

IssueImpression executer(impression::Page& page, const TravailImpression& travail,
                         bool copies_dessinees) {
  if (!page.erreur().isEmpty()) return {ResultatImpression::echec, page.erreur()};
  const int fois = copies_dessinees ? 1 : page.exemplaires();
  bool ok = true;
  for (int c = 0; c < fois && ok; ++c) ok = travail(page);
  if (!ok || !page.erreur().isEmpty()) {
    return {ResultatImpression::echec,
            page.erreur().isEmpty() ? QStringLiteral("L'impression a échoué") : page.erreur()};
  }
  if (!page.incident().isEmpty()) return {ResultatImpression::incomplet, page.incident()};
  return {ResultatImpression::imprime, {}};
}

namespace {
QString& dossier_pdf() {
  static QString dossier;
  return dossier;
}
}  // namespace

QString fichier_pdf_propose(const DemandeImpression& demande) {
  QString nom = (demande.fichier.isEmpty() ? demande.titre : demande.fichier).trimmed();
  static const QRegularExpression interdits(QStringLiteral(R"([\s/\\:*?"<>|]+)"));
  nom.replace(interdits, QStringLiteral("_"));
  if (nom.isEmpty()) nom = QStringLiteral("document");
  const QString dossier = dossier_pdf().isEmpty() ? QDir::homePath() : dossier_pdf();
  return QDir(dossier).filePath(nom + QStringLiteral(".pdf"));
}

void retenir_dossier_pdf(const QString& fichier) {
  if (fichier.isEmpty()) return;
  dossier_pdf() = QFileInfo(fichier).absolutePath();
}

Imprimante& imprimante_programme() {
  static Imprimante i;
  return i;
}

IssueImpression imprimer(const DemandeImpression& demande, const TravailImpression& travail) {
  // A copy: the printer may replace the services while it runs.
  const Imprimante imprimante = imprimante_programme();
  if (!imprimante)
    return {ResultatImpression::echec, QStringLiteral("Aucune imprimante n'est installée")};
  return imprimante(demande, travail);
}

IssueImpression imprimer_pdf(const QString& chemin, const DemandeImpression& demande,
                             const TravailImpression& travail) {
  // Drawn into a neighbour first, so that a failed job leaves no half-written file.
  const QString provisoire = chemin + QStringLiteral(".part");
  IssueImpression r;
  {
    impression::PdfPage pdf(provisoire, demande.titre, demande.orientation);
    pdf.definir_exemplaires(demande.exemplaires);
    r = executer(pdf, travail, demande.copies_dessinees);
    if (!pdf.fermer() && r.resultat != ResultatImpression::echec)
      r = {ResultatImpression::echec, pdf.erreur()};
  }
  if (r.resultat != ResultatImpression::imprime && r.resultat != ResultatImpression::incomplet) {
    QFile::remove(provisoire);
    return r;
  }
  QFile::remove(chemin);
  if (!QFile::rename(provisoire, chemin)) {
    QFile::remove(provisoire);
    return {ResultatImpression::echec,
            QStringLiteral("Impossible d'écrire %1").arg(QFileInfo(chemin).fileName())};
  }
  return r;
}

}  // namespace orifex
