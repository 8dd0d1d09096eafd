#include "twophase/note_cas.h"

namespace orifex::diphasique {

QStringList morceaux_description(const QString& texte) {
  constexpr qsizetype kLargeur = 110;
  QStringList r;
  // A line break of the text (CR LF, CR or LF) starts a new printed line.
  QString t = texte;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& paragraphe : t.split(QLatin1Char('\n'))) {
    QString reste = paragraphe.trimmed();
    while (!reste.isEmpty()) {
      if (reste.size() <= kLargeur) {
        r.append(reste);
        break;
      }
      // The last space that leaves a line of at most kLargeur characters; a word longer than
      // a whole line is cut, and the cut marked with a hyphen.
      const qsizetype espace = reste.lastIndexOf(QLatin1Char(' '), kLargeur);
      if (espace > 0) {
        r.append(reste.left(espace).trimmed());
        reste = reste.mid(espace + 1).trimmed();
      } else {
        r.append(reste.left(kLargeur - 1) + QLatin1Char('-'));
        reste = reste.mid(kLargeur - 1).trimmed();
      }
    }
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
    // A remark row is its text alone, as wide as the page lets it be.
    if (l.genre == LigneNote::Genre::resultat && l.valeur.isEmpty()) return;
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
