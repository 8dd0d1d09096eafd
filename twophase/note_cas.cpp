#include "twophase/note_cas.h"

namespace orifex::diphasique {

QStringList morceaux_description(const QString& texte) {
  QString t = texte;
  const int n = t.size();
  for (int i = 0; i < n; ++i) {
    if (t[i] == QChar(13)) {
      t[i] = QLatin1Char('-');
      if (i + 1 < n) t[i + 1] = QLatin1Char('-');
    }
  }
  QStringList r;
  for (int debut = 0; debut < t.size(); debut += 110) {
    QString morceau = t.mid(debut, 110) + QLatin1Char('-');
    int k = 0;
    while (k < morceau.size() && morceau[k] == QLatin1Char(' ')) ++k;
    r.append(morceau.mid(k));
  }
  return r;
}

bool dessiner_note_cas(impression::Page& page, const NoteCas& note) {
  impression::Police police;
  police.nom = QStringLiteral("arial");
  police.taille = 18;
  page.definir_police(police);
  page.couleur(Qt::black);

  page.placer(1000, 300);
  page.ecrire_ligne(note.titre);
  page.trait(700, 700, 11000, 700, 15);

  page.placer(600, 1200);
  page.taille_police(10);
  for (const QString& morceau : morceaux_description(note.description)) {
    page.placer_x(600);
    page.gras(false);
    page.taille_police(10);
    page.ecrire_ligne(morceau);
  }

  auto ligne = [&page](const LigneNote& l) {
    page.placer(600, l.y);
    page.ecrire(l.libelle);
    page.tab(65);
    switch (l.genre) {
      case LigneNote::Genre::saisie:
        page.ecrire(l.valeur);
        page.tab(77);
        page.ecrire_ligne(l.unite);
        break;
      case LigneNote::Genre::saisie_sans_unite:
      case LigneNote::Genre::resultat:
        page.ecrire_ligne(l.valeur);
        break;
      case LigneNote::Genre::resultat_gras:
        page.taille_police(10);
        page.gras(true);
        page.ecrire_ligne(l.valeur);
        page.gras(false);
        page.taille_police(10);
        break;
    }
  };
  for (const LigneNote& l : note.entete) ligne(l);
  for (const LigneNote& l : note.lignes) ligne(l);
  return page.fin_document();
}

}  // namespace orifex::diphasique
