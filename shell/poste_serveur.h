#pragma once
// The workstation letters on the office's server (common/serveur.h): table `initiale` of the
// schema, one row per letter in use, the letter its key, so that two workstations asking for
// one letter at the same moment cannot both have it. Each row names the installation that
// holds it (`installation`, `nom`: shell/poste.h's, as the folder's table initiale_installation
// names it, whence the move to the server carries it), so that a workstation keeps its letter
// whatever its settings say. A row naming none (a letter the folder had from an earlier
// version) is proved at the first start by the settings, which give the letter with the mark
// of the folder's orifex.mdb (or, for a row of an earlier server version, the server's own mark
// `initiale_base`, drawn when the schema was made), and is then written as that installation's;
// a letter no workstation can prove is held by nobody, and anyone may free it.
// shell/poste.h turns to these when a server is set.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "shell/resultats_lettre.h"

namespace orifex {

// The texts both stores say: a letter in use; a letter not registered at start (the reason
// follows); the settings file not written; `message` with the holder named (nothing added
// when `detenteur` is empty).
QString message_lettre_en_service();
QString message_lettre_non_inscrite(const QString& lettre);
QString message_parametres_non_ecrits(const QString& chemin_ini);
QString message_tenue(const QString& message, const QString& detenteur);
// Freeing refused: a letter not in use; another's (its holder named when known).
QString message_lettre_pas_en_service(const QString& lettre);
QString message_lettre_d_une_autre(const QString& lettre, const QString& detenteur);
// The letter of the settings held by another workstation of the server's installation.
QString message_prise_serveur(const QString& lettre);

// The installation that holds a letter, as both stores keep it (their column `nom`): data, not a
// sentence, so that each reader is told of it in its own language. Kept as
// "user@computer:settings" ("marie@PC-MARIE:/home/marie/.config/orifex.ini"), the user and the
// computer percent-encoded beyond letters, digits and "-._~".
struct Detenteur {
  QString utilisateur;
  QString ordinateur;
  QString parametres;  // the settings file, as its path is written
};
QString detenteur_garde(const Detenteur& d);
// The holder kept as `garde`, worded in the interface language. A holder an earlier version
// kept as a sentence, in the language of the workstation that registered it, is read back into
// its parts; any other text is said as it stands.
QString texte_detenteur(const QString& garde);

// The workstation that asks, as the server's table knows a holder.
struct PosteServeur {
  QString installation;    // this installation's key
  QString nom;             // this installation as the table keeps it (detenteur_garde)
  QString chemin_ini;      // its settings file (keys `initiale` and `initiale_base`)
  QString marque_dossier;  // the mark of the program folder's orifex.mdb, as the folder's
                           // letters were marked in the settings
};

std::optional<QStringList> lettres_serveur(QString* erreur = nullptr);

// Adds the row of `lettre` (one letter A to Z, checked by the caller) for `poste` and writes
// its settings keys (the letter and the server's mark), all or none. A letter in use is
// refused (`prise`), naming its holder.
struct InscriptionServeur {
  bool ok = false;
  bool prise = false;  // another workstation holds it
  QString message;     // why it was not registered
};
InscriptionServeur inscrire_lettre_serveur(const QString& lettre, const PosteServeur& poste);

// At start, the letter of the settings against the server's table: this workstation's own
// (a row proved by the settings is written as its installation's now), registered when nobody
// holds it, or asked again when another workstation holds it or nobody can prove it.
ResultatLettreDemarrage lettre_serveur_au_demarrage(const QString& lettre, const PosteServeur& poste);

// Removes the row of `lettre` (checked by the caller) when `poste` holds it or nobody does.
// Another workstation's letter is refused, naming its holder; one not in use is said so. The
// row stays locked from its reading to its removal, so that a workstation proving it its own
// meanwhile waits and then finds it free. The settings are the caller's to clear.
ResultatLettre liberer_lettre_serveur(const QString& lettre, const PosteServeur& poste);

// Tests only: called while a freeing holds the row it read, before it removes it.
void definir_avant_liberation_serveur(std::function<void()> f);

}  // namespace orifex
