#include "common/langue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace orifex {

ContexteLangue& langue_programme() {
  static ContexteLangue c;
  return c;
}

void charger_chaines(const QString& chemin) { langue_programme().table = TableChaines::charger(chemin); }

void definir_langue(const QString& lettre) {
  ContexteLangue& c = langue_programme();
  // Any value but "A" (in either case, as the workstation letter is read) is taken as French,
  // so that a text can always be fetched.
  c.langue = lettre.trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0
                 ? QStringLiteral("A")
                 : QStringLiteral("F");
  c.ecran = c.langue == QLatin1String("A") ? kAnglais : kFrancais;
  c.impression = c.ecran;
  traduire_qt();
}

void traduire_qt() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  // One translator at a time, owned by the application: switching the language replaces it.
  static QPointer<QTranslator> actuel;
  if (actuel) {
    QCoreApplication::removeTranslator(actuel);
    delete actuel;
  }
  if (langue_programme().anglais()) return;
  auto* t = new QTranslator(app);
  // qt_fr gathers qtbase_fr with the other modules' catalogues that are installed.
  if (t->load(QStringLiteral("qt_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(t);
    actuel = t;
  } else {
    delete t;
  }
}

// A code outside the table's range has no text (and no offset is added to it).
QString chaine(int code) {
  const ContexteLangue& c = langue_programme();
  return TableChaines::code_valide(code) ? c.table.chaine(c.ecran + code) : QString();
}

QString chaine_impression(int code) {
  const ContexteLangue& c = langue_programme();
  return TableChaines::code_valide(code) ? c.table.chaine(c.impression + code) : QString();
}

bool chaine_existe(int code) {
  if (!TableChaines::code_valide(code)) return false;
  const TableChaines& t = langue_programme().table;
  return t.contient(kFrancais + code) && t.contient(kAnglais + code);
}

QString texte_local(const QString& francais, const QString& anglais) {
  return langue_programme().anglais() ? anglais : francais;
}

QString texte_date_a_saisir() {
  return texte_local(QStringLiteral("jjmmaaaa"), QStringLiteral("ddmmyyyy"));
}

QString texte_fixe(const QString& francais, int code) {
  return langue_programme().anglais() ? chaine(code) : francais;
}

}  // namespace orifex
