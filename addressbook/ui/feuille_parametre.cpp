/*
 * Builds the prefix window: a box of at most one character, which its validator limits to a digit,
 * '*', '#', ',' or nothing, filled from the settings file when the window opens. OK writes the box
 * back through ecrire_prefixe. Escape goes through demander_avant_de_fermer, which asks first only
 * when the text differs from what was read.
 */
#include "addressbook/ui/feuille_parametre.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "addressbook/boites.h"
#include "addressbook/reglages.h"
#include "addressbook/ui/noms.h"
#include "common/ui/touches.h"

namespace orifex::carnet {

feuille_parametre::feuille_parametre(QWidget* parent) : QDialog(parent) {
  setObjectName(noms::feuille_parametre);
  setWindowTitle(QStringLiteral("Paramètrage du préfix"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* l = new QVBoxLayout(this);
  auto* label = new QLabel(
      QStringLiteral("Entrez le préfix pour accéder à la ligne extérieure. SI aucun = OK"), this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setWordWrap(true);
  l->addWidget(label);
  Text_prefix = new QLineEdit(this);
  Text_prefix->setObjectName(QStringLiteral("Text_prefix"));
  Text_prefix->setMaxLength(1);
  // The trailing '?' in the pattern lets the box stay empty, so clearing it is accepted as well.
  Text_prefix->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9*#,]?")), this));
  Text_prefix->setText(lire_prefixe(FichierIni(chemin_reglages())));
  l->addWidget(Text_prefix);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("Command1"));
  ok->setDefault(true);
  l->addWidget(ok);
  connect(ok, &QPushButton::clicked, this, &feuille_parametre::valider);
  // Escape leaves the prefix as it was, asking first over one typed in.
  const QString lu = Text_prefix->text();
  // lu is captured by value, so the question on Escape compares against the prefix as loaded, not
  // against any later text.
  demander_avant_de_fermer(this, {[this, lu] { return Text_prefix->text() != lu; }, [this] { reject(); }});
  // Deferred to the event loop, so it runs after construction; end(false) puts the cursor after
  // the character without selecting it.
  QTimer::singleShot(0, Text_prefix, [this] { Text_prefix->end(false); });
}

void feuille_parametre::valider() {
  const Resultat r = ecrire_prefixe(FichierIni(chemin_reglages()), Text_prefix->text());
  // On a failed write the window stays open with the box unchanged, so the user can retry or press
  // Escape.
  if (!r.ok) {
    signaler(Icone::Erreur, QStringLiteral("Préfix"), r.message);
    return;
  }
  accept();
}

}  // namespace orifex::carnet
