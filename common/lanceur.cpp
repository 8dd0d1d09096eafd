#include "common/lanceur.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>
#include <utility>

#include "common/chemins.h"
#include "common/langue.h"
#include "common/messages.h"

namespace orifex {

namespace {

class LanceurProcessus : public Lanceur {
 public:
  bool demarrer(const QString& chemin, const QStringList& arguments) override {
    const QFileInfo info(chemin);
    if (!info.isFile() || !info.isExecutable()) return false;
    return QProcess::startDetached(chemin, arguments, info.absolutePath());
  }

  bool ouvrir_adresse(const QUrl& adresse) override {
    if (adresse.isLocalFile()) return QDesktopServices::openUrl(adresse);
    // The desktop's opener starts detached and says nothing when no program takes the
    // address: ask first whether one is configured.
    QProcess requete;
    requete.start(QStringLiteral("xdg-mime"),
                  {QStringLiteral("query"), QStringLiteral("default"),
                   QStringLiteral("x-scheme-handler/") + adresse.scheme().toLower()});
    if (!requete.waitForFinished(5000) || requete.exitStatus() != QProcess::NormalExit ||
        requete.exitCode() != 0 || requete.readAllStandardOutput().trimmed().isEmpty()) {
      return false;
    }
    return QDesktopServices::openUrl(adresse);
  }
};

Lanceur*& lanceur_impose() {
  static Lanceur* l = nullptr;
  return l;
}

Lanceur& lanceur_courant() {
  static LanceurProcessus defaut;
  return lanceur_impose() ? *lanceur_impose() : defaut;
}

}  // namespace

void Lanceur::executer(const QString& programme, const QStringList& arguments, int delai_ms,
                       QObject* contexte, std::function<void(const IssueCommande&)> fin) {
  // The answer goes through the event loop whatever happens, and only once.
  auto reponse = std::make_shared<std::function<void(const IssueCommande&)>>(
      [contexte = QPointer<QObject>(contexte), fin = std::move(fin)](const IssueCommande& r) {
        if (contexte && fin) fin(r);
      });
  const auto repondre = [reponse](const IssueCommande& r) {
    if (!*reponse) return;
    const auto f = std::exchange(*reponse, {});
    f(r);
  };
  const QString chemin = programme.contains(QLatin1Char('/'))
                             ? programme
                             : QStandardPaths::findExecutable(programme);
  const QFileInfo info(chemin);
  if (chemin.isEmpty() || !info.isFile() || !info.isExecutable()) {
    QTimer::singleShot(0, QCoreApplication::instance(), [repondre] { repondre({}); });
    return;
  }
  // Owned by the application, so that a command still running at the time limit (a mail
  // program showing its message) is neither killed nor waited for.
  auto* p = new QProcess(QCoreApplication::instance());
  p->setProgram(chemin);
  p->setArguments(arguments);
  p->setStandardInputFile(QProcess::nullDevice());
  auto* limite = new QTimer(p);
  limite->setSingleShot(true);
  limite->setInterval(delai_ms);
  QObject::connect(p, &QProcess::started, limite, qOverload<>(&QTimer::start));
  QObject::connect(limite, &QTimer::timeout, p, [repondre] { repondre({true, false, -1}); });
  QObject::connect(p, &QProcess::errorOccurred, p, [p, repondre](QProcess::ProcessError e) {
    if (e != QProcess::FailedToStart) return;  // the end comes with `finished`
    repondre({});
    p->deleteLater();
  });
  QObject::connect(p, &QProcess::finished, p,
                   [p, repondre](int code, QProcess::ExitStatus statut) {
                     repondre({true, true, statut == QProcess::NormalExit ? code : -1});
                     p->deleteLater();
                   });
  p->start();
}

void definir_lanceur(Lanceur* lanceur) { lanceur_impose() = lanceur; }

bool lancer_programme(const QString& nom) { return lancer_chemin(RenvoiChemin(nom), {}); }

bool lancer_chemin(const QString& chemin, const QStringList& arguments) {
  return lanceur_courant().demarrer(chemin, arguments);
}

bool lancer_ou_signaler(const QString& nom) {
  if (lancer_programme(nom)) return true;
  avertir(QStringLiteral("ORIFEX"),
          texte_local(QStringLiteral("Le programme %1 est introuvable dans le dossier du "
                                     "programme (%2) ou n'a pas pu démarrer.")
                          .arg(nom, dossier_programme()),
                      QStringLiteral("The program %1 was not found in the program folder (%2) "
                                     "or could not start.")
                          .arg(nom, dossier_programme())));
  return false;
}

bool ouvrir_adresse(const QUrl& adresse) {
  const QString schema = adresse.scheme().toLower();
  if (!adresse.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https") &&
                             schema != QLatin1String("mailto"))) {
    return false;
  }
  return lanceur_courant().ouvrir_adresse(adresse);
}

void executer_commande(const QString& programme, const QStringList& arguments, int delai_ms,
                       QObject* contexte, std::function<void(const IssueCommande&)> fin) {
  lanceur_courant().executer(programme, arguments, delai_ms, contexte, std::move(fin));
}

void Lanceur::montrer_page(const QString& chemin, QObject* contexte,
                           std::function<void(bool)> fin) {
  // The desktop's opener, run as a command so that its answer is heard: it ends in failure
  // when no program takes the page. A browser it keeps running past the time limit has the page.
  executer(QStringLiteral("xdg-open"),
           {QUrl::fromLocalFile(QFileInfo(chemin).absoluteFilePath()).toString()}, 10000, contexte,
           [fin = std::move(fin)](const IssueCommande& r) {
             if (fin) fin(r.demarree && (!r.terminee || r.code == 0));
           });
}

void montrer_page(const QString& chemin, QObject* contexte, std::function<void(bool)> fin) {
  lanceur_courant().montrer_page(chemin, contexte, std::move(fin));
}

bool ouvrir_fichier(const QString& chemin) {
  if (!QFileInfo(chemin).isFile()) return false;
  return lanceur_courant().ouvrir_adresse(QUrl::fromLocalFile(QFileInfo(chemin).absoluteFilePath()));
}

}  // namespace orifex
