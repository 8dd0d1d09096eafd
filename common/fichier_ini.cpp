#include "common/fichier_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include "common/cp1252.h"

namespace orifex {

namespace {

QList<QByteArray> lignes_de(const QByteArray& contenu) {
  QList<QByteArray> lignes = contenu.split('\n');
  for (QByteArray& l : lignes) {
    if (l.endsWith('\r')) l.chop(1);
  }
  if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
  return lignes;
}

// "[Name]" gives Name (trimmed); anything else gives a null text.
QString section_de(const QByteArray& ligne) {
  const QByteArray t = ligne.trimmed();
  if (!t.startsWith('[')) return {};
  const int fin = t.indexOf(']');
  if (fin < 0) return {};
  return depuis_cp1252(t.mid(1, fin - 1)).trimmed();
}

bool cle_de(const QByteArray& ligne, QString* cle, QString* valeur) {
  const QByteArray t = ligne.trimmed();
  if (t.isEmpty() || t.startsWith(';') || t.startsWith('[')) return false;
  const int egal = t.indexOf('=');
  if (egal < 0) return false;
  *cle = depuis_cp1252(t.left(egal)).trimmed();
  *valeur = depuis_cp1252(t.mid(egal + 1)).trimmed();
  return true;
}

bool meme_nom(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Replaces the key's line in its section, or adds it after the section's last line, creating
// the section at the end when it is missing.
void remplacer_cle(QList<QByteArray>* lignes_, const QString& section, const QString& cle,
                   const QString& valeur) {
  QList<QByteArray>& lignes = *lignes_;
  const QByteArray nouvelle = vers_cp1252(cle.trimmed() + QLatin1Char('=') + valeur);

  int debut = -1;  // index of the section line
  int fin = -1;    // index after the section's last non-empty line
  for (int i = 0; i < lignes.size(); ++i) {
    const QString s = section_de(lignes[i]);
    if (!s.isNull()) {
      if (debut >= 0) break;
      if (meme_nom(s, section.trimmed())) {
        debut = i;
        fin = i + 1;
      }
      continue;
    }
    if (debut < 0) continue;
    QString k, v;
    if (cle_de(lignes[i], &k, &v) && meme_nom(k, cle.trimmed())) {
      lignes[i] = nouvelle;
      fin = -2;
      break;
    }
    if (!lignes[i].trimmed().isEmpty()) fin = i + 1;
  }
  if (debut < 0) {
    lignes.append(vers_cp1252(QLatin1Char('[') + section.trimmed() + QLatin1Char(']')));
    lignes.append(nouvelle);
  } else if (fin >= 0) {
    lignes.insert(fin, nouvelle);
  }
}

}  // namespace

bool FichierIni::lire_valeur(const QString& section, const QString& cle, QString* valeur) const {
  QFile f(chemin_);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QList<QByteArray> lignes = lignes_de(f.readAll());
  bool dans_section = false;
  for (const QByteArray& ligne : lignes) {
    const QString s = section_de(ligne);
    if (!s.isNull()) {
      dans_section = meme_nom(s, section.trimmed());
      continue;
    }
    if (!dans_section) continue;
    QString k, v;
    if (cle_de(ligne, &k, &v) && meme_nom(k, cle.trimmed())) {
      *valeur = v;
      return true;
    }
  }
  return false;
}

int FichierIni::lire_entier(const QString& section, const QString& cle, int defaut) const {
  QString v;
  if (!lire_valeur(section, cle, &v) || v.isEmpty()) return defaut;
  long long n = 0;
  for (QChar c : v) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    n = n * 10 + (c.unicode() - '0');
    if (n > 0x7fffffff) return 0x7fffffff;
  }
  return static_cast<int>(n);
}

QString FichierIni::lire_texte(const QString& section, const QString& cle,
                               const QString& defaut) const {
  QString v;
  if (!lire_valeur(section, cle, &v)) return defaut;
  return v.left(127);
}

bool FichierIni::remplacer(const QByteArray& contenu) const {
  const QFileInfo info(chemin_);
  if (!QDir().mkpath(info.absolutePath())) return false;
  QSaveFile f(chemin_);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(contenu) != contenu.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool FichierIni::ecrire(const QString& section, const QString& cle, const QString& valeur) const {
  return ecrire(section, {{cle, valeur}});
}

bool FichierIni::ecrire(const QString& section,
                        const QList<QPair<QString, QString>>& cles_valeurs) const {
  QByteArray contenu;
  {
    QFile f(chemin_);
    if (f.exists()) {
      if (!f.open(QIODevice::ReadOnly)) return false;
      contenu = f.readAll();
    }
  }
  QList<QByteArray> lignes = lignes_de(contenu);
  for (const auto& [cle, valeur] : cles_valeurs) remplacer_cle(&lignes, section, cle, valeur);
  QByteArray sortie;
  for (const QByteArray& l : lignes) {
    sortie += l;
    sortie += "\r\n";
  }
  return remplacer(sortie);
}

}  // namespace orifex
