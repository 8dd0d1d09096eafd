// The follower of a wait: installed for a scope, said after a second, given up by its button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QWidget>

#include "common/langue.h"
#include "common/suivi_attente.h"
#include "common/ui/attente_dite.h"

using namespace orifex;

namespace {

QProgressDialog* dialogue_attente() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String("Attente_dite") && w->isVisible()) {
      return qobject_cast<QProgressDialog*>(w);
    }
  }
  return nullptr;
}

AvancementAttente a(qint64 ms) {
  AvancementAttente ou;
  ou.objet = QStringLiteral("le fichier client");
  ou.occupant = QStringLiteral("POSTE-B");
  ou.ecoule_ms = ms;
  ou.limite_ms = 30000;
  return ou;
}

}  // namespace

TEST(SuiviAttente, WithoutAFollowerEveryWaitGoesOnAndAScopeRestoresTheOneBefore) {
  EXPECT_FALSE(attente_suivie());
  EXPECT_TRUE(attente_continue(a(50000)));
  {
    SuiviAttenteActif dehors([](const AvancementAttente&) { return false; });
    EXPECT_FALSE(attente_continue(a(0)));
    {
      SuiviAttenteActif dedans([](const AvancementAttente&) { return true; });
      EXPECT_TRUE(attente_continue(a(0)));
    }
    EXPECT_FALSE(attente_continue(a(0)));
  }
  EXPECT_FALSE(attente_suivie());
  EXPECT_TRUE(attente_continue(a(0)));
}

TEST(SuiviAttente, AWaitIsSaidAfterASecondNamingItsHolderAndItsButtonGivesItUp) {
  definir_langue(QStringLiteral("F"));
  QWidget fenetre;
  fenetre.show();
  {
    SuiviAttenteActif suivi(attente_dite(&fenetre));
    EXPECT_TRUE(attente_continue(a(200)));
    EXPECT_EQ(dialogue_attente(), nullptr) << "a short wait goes unsaid";
    EXPECT_TRUE(attente_continue(a(1500)));
    QProgressDialog* d = dialogue_attente();
    ASSERT_NE(d, nullptr);
    const QString texte = d->labelText();
    EXPECT_TRUE(texte.contains(QStringLiteral("le fichier client"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("POSTE-B"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("30 s"))) << texte.toStdString();
    auto* abandonner = d->findChild<QPushButton*>();
    ASSERT_NE(abandonner, nullptr);
    EXPECT_EQ(abandonner->text(), QStringLiteral("Abandonner"));
    abandonner->click();
    EXPECT_FALSE(attente_continue(a(2500)));
    EXPECT_FALSE(attente_continue(a(2600))) << "once given up, the wait stays given up";
  }
  EXPECT_EQ(dialogue_attente(), nullptr) << "the dialog goes with its scope";
}

TEST(SuiviAttente, TheSentenceFollowsTheInterfaceLanguage) {
  definir_langue(QStringLiteral("A"));
  AvancementAttente ou = a(12400);
  ou.objet = QStringLiteral("the customer file");
  EXPECT_EQ(texte_attente(ou),
            QStringLiteral("Waiting for the customer file, held by computer \u201cPOSTE-B\u201d: "
                           "12 s of 30 s at most."));
  ou.occupant.clear();
  ou.limite_ms = 0;
  EXPECT_EQ(texte_attente(ou), QStringLiteral("Waiting for the customer file: 12 s."));
  definir_langue(QStringLiteral("F"));
}
