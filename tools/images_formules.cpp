// Writes the formula pictures of the printed pages (fgazkg.gif …) into a folder, typeset from
// the same equations as the formula windows. Run by the build into the program folder:
//   orifex_images_formules <folder>
#include <gif_lib.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <vector>

#include "documents/equations.h"
#include "documents/formules.h"

namespace {

// A grey-level picture as a GIF file of 256 greys, readable by every user of the program folder
// as the other files there are (giflib creates its files for their owner alone). False when
// the file cannot be written.
bool ecrire_gif(const QImage& image, const QString& chemin) {
  const QImage gris = image.convertToFormat(QImage::Format_Grayscale8);
  int erreur = 0;
  const QByteArray nom = QFile::encodeName(chemin);
  GifFileType* gif = EGifOpenFileName(nom.constData(), false, &erreur);
  if (!gif) return false;
  std::vector<GifColorType> couleurs(256);
  for (int i = 0; i < 256; ++i) {
    couleurs[i].Red = couleurs[i].Green = couleurs[i].Blue = static_cast<GifByteType>(i);
  }
  ColorMapObject* palette = GifMakeMapObject(256, couleurs.data());
  bool ok = palette && EGifPutScreenDesc(gif, gris.width(), gris.height(), 8, 255, palette) ==
                           GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, gris.width(), gris.height(), false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < gris.height(); ++y) {
    ok = EGifPutLine(gif, const_cast<GifPixelType*>(gris.constScanLine(y)), gris.width()) ==
         GIF_OK;
  }
  GifFreeMapObject(palette);
  if (EGifCloseFile(gif, &erreur) != GIF_OK || !ok) return false;
  // 0644, whatever mode an earlier build left the file with.
  return QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                           QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: orifex_images_formules <folder>\n");
    return 2;
  }
  const QDir dossier(QString::fromLocal8Bit(argv[1]));
  // The pages draw them 4000 × 1100 twips: about 360 dpi.
  const QSize taille(1000, 275);
  for (const QString& fichier : orifex::fichiers_formules()) {
    const QString texte = orifex::equation_fenetre(orifex::fenetre_du_fichier(fichier));
    if (!ecrire_gif(orifex::equations::image(texte, taille), dossier.filePath(fichier))) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(dossier.filePath(fichier)));
      return 1;
    }
  }
  return 0;
}
