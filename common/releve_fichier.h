#pragma once
// How a file stands at one look, for whatever must tell whether a file changed between two
// looks: the lock of a shared file (renewed, taken over, moved aside) and the file it guards
// (replaced by another program's write). Every write of such a file either replaces it by
// another (another device or node) or changes its size or times: two looks that find the same
// saw the same file, unchanged.
//
//   const std::optional<ReleveFichier> avant = relever_fichier(nom);
//   ...
//   if (relever_fichier(nom) != avant) { ... changed, or it cannot be looked at ... }
#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace orifex {

struct ReleveFichier {
  bool existe = false;
  bool dossier = false;
  quint64 peripherique = 0;
  quint64 noeud = 0;
  qint64 taille = 0;
  qint64 modifie_ns = 0;
  qint64 change_ns = 0;
  // Its first bytes, when they were asked for and read without error.
  bool lu = false;
  QByteArray debut;
  bool operator==(const ReleveFichier&) const = default;
};

// The file at `nom` now, opened to be looked at: on a network file system an opening asks the
// folder's computer afresh, where a look by name may give what it cached. Up to `octets` of its
// first bytes are read with it. Missing: `existe` false. None: it is there but cannot be opened
// or looked at.
std::optional<ReleveFichier> relever_fichier(const QByteArray& nom, qsizetype octets = 0);
// The file open at `fd`, as `relever_fichier` gives it without its bytes.
std::optional<ReleveFichier> relever_descripteur(int fd);
// The file at `nom` by its name alone, never opened; a link that leads nowhere is there all the
// same, as itself. Missing: `existe` false. None: it cannot be looked at.
std::optional<ReleveFichier> relever_attributs(const QByteArray& nom);

}  // namespace orifex
