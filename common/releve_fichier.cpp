#include "common/releve_fichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace orifex {

namespace {

qint64 en_ns(const struct timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

ReleveFichier releve(const struct stat& st) {
  ReleveFichier r;
  r.existe = true;
  r.dossier = S_ISDIR(st.st_mode);
  r.peripherique = quint64(st.st_dev);
  r.noeud = quint64(st.st_ino);
  r.taille = qint64(st.st_size);
  r.modifie_ns = en_ns(st.st_mtim);
  r.change_ns = en_ns(st.st_ctim);
  return r;
}

}  // namespace

std::optional<ReleveFichier> relever_descripteur(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return releve(st);
}

std::optional<ReleveFichier> relever_fichier(const QByteArray& nom, qsizetype octets) {
  const int fd = ::open(nom.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return ReleveFichier{};
    return std::nullopt;
  }
  std::optional<ReleveFichier> r = relever_descripteur(fd);
  if (r && !r->dossier && octets > 0) {
    char tampon[4096];
    ssize_t n = 0;
    while (r->debut.size() < octets) {
      n = ::read(fd, tampon, size_t(std::min<qsizetype>(qsizetype(sizeof tampon), octets - r->debut.size())));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      r->debut.append(tampon, n);
    }
    r->lu = n >= 0;
  }
  ::close(fd);
  return r;
}

std::optional<ReleveFichier> relever_attributs(const QByteArray& nom) {
  struct stat st;
  if (::stat(nom.constData(), &st) == 0 || ::lstat(nom.constData(), &st) == 0) return releve(st);
  if (errno == ENOENT) return ReleveFichier{};
  return std::nullopt;
}

}  // namespace orifex
