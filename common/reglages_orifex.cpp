#include "common/reglages_orifex.h"

#include <QList>

#include "common/langue.h"

namespace orifex {

namespace {
const QString kOrifex = QStringLiteral("Orifex");
const QString kRepFile = QStringLiteral("RepFile");
const QString kOptions = QStringLiteral("Options");

using Sorte = DeclarationCle::Sorte;

// A key of the file as the programs know it: its declaration, and how a new file writes it.
struct CleOrifex {
  DeclarationCle declaration;
  QString ecrite;    // the key's text in a new file, up to "=" ("Son =")
  QString creation;  // its value in a new file; null: a new file does not hold it
};

// A switch: "0" or "1". "10" is what the whole-number reads gave a missing key, and what
// earlier builds wrote for it: it reads as missing. Anything else is said and taken as "0", as
// the options window and the notices read it.
CleOrifex interrupteur(const QString& section, const QString& cle, const QString& ecrite,
                       const char* absente, const char* creation) {
  return {{.section = section,
           .cle = cle,
           .sorte = Sorte::Liste,
           .choix = {QStringLiteral("0"), QStringLiteral("1")},
           .absente = QLatin1String(absente),
           .refusee = QStringLiteral("0"),
           .anciennes = {{QStringLiteral("10"), QLatin1String(absente)}}},
          ecrite,
          QLatin1String(creation)};
}

CleOrifex texte(const QString& section, const QString& cle, const QString& ecrite,
                const QString& absente, const QString& creation) {
  return {{.section = section, .cle = cle, .absente = absente}, ecrite, creation};
}

// The keys in the order of a new file. What a missing key reads as is the program's own
// reading of it: the assistant, the splash and the information are shown, the backup and the
// sounds are off, the two notices hidden; a new file writes the sounds on and the notices and
// the information shown, as the program is first met.
const QList<CleOrifex>& cles() {
  static const QList<CleOrifex> c = [] {
    QList<CleOrifex> l;
    l << interrupteur(kOrifex, QStringLiteral("premier"), QStringLiteral("premier ="), "0", "0");
    // Not read by orifex: kept as a new file writes it.
    l << texte(kRepFile, QStringLiteral("RepFilePath"), QStringLiteral("RepFilePath="),
               QStringLiteral("A:\\"), QStringLiteral("A:\\"));
    l << interrupteur(kOptions, QStringLiteral("Feuille_acceuille"),
                      QStringLiteral("Feuille_acceuille="), "0", "0");
    l << interrupteur(kOptions, QStringLiteral("Sauvegarde"), QStringLiteral("Sauvegarde="), "0", "0");
    l << interrupteur(kOptions, QStringLiteral("Son"), QStringLiteral("Son ="), "0", "1");
    l << interrupteur(kOptions, QStringLiteral("Boitedialogue"), QStringLiteral("Boitedialogue ="),
                      "1", "0");
    l << interrupteur(kOptions, QStringLiteral("Boitedialogueiso"),
                      QStringLiteral("Boitedialogueiso ="), "1", "0");
    l << CleOrifex{{.section = kOptions,
                    .cle = QStringLiteral("Langue"),
                    .sorte = Sorte::Liste,
                    .choix = {QStringLiteral("A"), QStringLiteral("F")},
                    .absente = QStringLiteral("F"),
                    .refusee = QStringLiteral("F"),
                    .anciennes = {{QStringLiteral("10"), QStringLiteral("F")}}},
                   QStringLiteral("Langue ="),
                   QStringLiteral("F")};
    QStringList lettres;
    for (char c = 'A'; c <= 'Z'; ++c) lettres << QString(QLatin1Char(c));
    l << CleOrifex{{.section = kOptions, .cle = QStringLiteral("initiale"), .sorte = Sorte::Liste,
                    .choix = lettres},
                   QStringLiteral("initiale="),
                   QStringLiteral("")};
    l << interrupteur(kOptions, QStringLiteral("Boiteinfo"), QStringLiteral("Boiteinfo ="), "1", "0");
    // The mark of the orifex.mdb the letter was registered in (shell/poste.cpp): not in a new
    // file.
    l << texte(kOptions, QStringLiteral("initiale_base"), QString(), QString(), QString());
    return l;
  }();
  return c;
}

const CleOrifex& cle(const QString& nom) {
  for (const CleOrifex& c : cles()) {
    if (c.declaration.cle == nom) return c;
  }
  return cles().first();
}

bool anglais() { return langue_programme().anglais(); }
}  // namespace

bool lettre_poste_valide(const QString& lettre) {
  return lettre.size() == 1 && declaration_initiale().accepter(lettre) == lettre;
}

QString section_interrupteur(Interrupteur cle) {
  return declaration_interrupteur(cle).section;
}

QString nom_interrupteur(Interrupteur cle) {
  switch (cle) {
    case Interrupteur::premier: return QStringLiteral("premier");
    case Interrupteur::Feuille_acceuille: return QStringLiteral("Feuille_acceuille");
    case Interrupteur::Sauvegarde: return QStringLiteral("Sauvegarde");
    case Interrupteur::Son: return QStringLiteral("Son");
    case Interrupteur::Boitedialogue: return QStringLiteral("Boitedialogue");
    case Interrupteur::Boitedialogueiso: return QStringLiteral("Boitedialogueiso");
    case Interrupteur::Boiteinfo: return QStringLiteral("Boiteinfo");
  }
  return {};
}

const DeclarationCle& declaration_interrupteur(Interrupteur c) {
  return cle(nom_interrupteur(c)).declaration;
}
const DeclarationCle& declaration_langue() { return cle(QStringLiteral("Langue")).declaration; }
const DeclarationCle& declaration_initiale() { return cle(QStringLiteral("initiale")).declaration; }

QByteArray lignes_creation_ini() {
  QByteArray r;
  QString section;
  for (const CleOrifex& c : cles()) {
    if (c.creation.isNull()) continue;
    if (c.declaration.section != section) {
      if (!section.isEmpty()) r += "\r\n";
      section = c.declaration.section;
      r += "[" + section.toLatin1() + "]\r\n";
    }
    r += (c.ecrite + c.creation).toLatin1() + "\r\n";
  }
  return r;
}

bool ReglagesOrifex::refuse() const {
  const ContenuIni c = contenu();
  dire_refus(c, anglais());
  return c.etat() == ContenuIni::Etat::Refuse;
}

bool ReglagesOrifex::interrupteur(Interrupteur cle) const {
  return lire_cle(contenu(), declaration_interrupteur(cle), anglais()) == QLatin1String("1");
}

QString ReglagesOrifex::langue() const {
  // French is the language taken when the value is none of its choices, so French is the
  // language it is said in.
  return lire_cle(contenu(), declaration_langue(), false);
}

QString ReglagesOrifex::lettre_poste() const {
  const std::optional<QString> v = valeur_cle(contenu(), declaration_initiale(), anglais());
  if (!v) return {};
  return declaration_initiale().accepter(*v).value_or(QString());
}

QString ReglagesOrifex::initiale_refusee() const {
  const std::optional<QString> v = valeur_cle(contenu(), declaration_initiale(), anglais());
  if (!v || v->isEmpty() || declaration_initiale().accepter(*v)) return {};
  return *v;
}

std::optional<QByteArray> ReglagesOrifex::reecrit_sans_lettre() const {
  const ContenuIni c = contenu();
  if (c.etat() == ContenuIni::Etat::Absent) return lignes_creation_ini();
  QList<ContenuIni::Ecriture> ecritures;
  for (const CleOrifex& k : cles()) {
    if (k.creation.isNull()) continue;
    const DeclarationCle& d = k.declaration;
    const bool initiale = &d == &declaration_initiale();
    ecritures.append({d.section, d.cle, k.ecrite + d.absente, !initiale});
  }
  return c.avec(ecritures);
}

}  // namespace orifex
