#include "tests/support/relais_tcp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace orifex::test {

namespace {

// One workstation connection and its connection to the server.
struct Paire {
  int poste = -1;
  int serveur = -1;
  bool couper_a_la_reponse = false;  // the server was given the message to lose the answer of
};

void fermer(Paire& p) {
  if (p.poste >= 0) ::close(p.poste);
  if (p.serveur >= 0) ::close(p.serveur);
  p.poste = p.serveur = -1;
}

// Sends the whole of `donnees`; false when the other end is gone.
bool envoyer(int fd, const char* donnees, ssize_t n) {
  while (n > 0) {
    const ssize_t e = ::send(fd, donnees, size_t(n), MSG_NOSIGNAL);
    if (e < 0 && errno == EINTR) continue;
    if (e <= 0) return false;
    donnees += e;
    n -= e;
  }
  return true;
}

int joindre_serveur(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(quint16(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

RelaisTcp::RelaisTcp(int port_serveur) : port_serveur_(port_serveur) {
  if (port_serveur_ <= 0 || ::pipe2(reveil_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  ecoute_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = 0;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  if (ecoute_ < 0 || ::bind(ecoute_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::listen(ecoute_, 64) != 0 || ::getsockname(ecoute_, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
    return;
  }
  port_ = ntohs(a.sin_port);
  fil_ = std::thread([this] { tourner(); });
}

RelaisTcp::~RelaisTcp() {
  fin_ = true;
  reveiller();
  if (fil_.joinable()) fil_.join();
  if (ecoute_ >= 0) ::close(ecoute_);
  for (int fd : reveil_) {
    if (fd >= 0) ::close(fd);
  }
}

void RelaisTcp::reveiller() {
  if (reveil_[1] >= 0) (void)!::write(reveil_[1], "x", 1);
}

void RelaisTcp::suspendre() {
  suspendu_ = true;
  reveiller();
}

void RelaisTcp::reprendre() {
  suspendu_ = false;
  reveiller();
}

void RelaisTcp::couper_apres(const QByteArray& texte, bool puis_suspendre) {
  const std::lock_guard<std::mutex> g(m_);
  apres_ = texte;
  suspendre_apres_ = puis_suspendre;
}

void RelaisTcp::couper_avant(const QByteArray& texte) {
  const std::lock_guard<std::mutex> g(m_);
  avant_ = texte;
}

void RelaisTcp::suspendre_apres(const QByteArray& texte) {
  const std::lock_guard<std::mutex> g(m_);
  fige_apres_ = texte;
}

void RelaisTcp::tourner() {
  std::vector<Paire> paires;
  char tampon[65536];
  while (!fin_) {
    const bool suspendu = suspendu_;
    // While suspended nothing is read, nor accepted: the kernel holds what comes, as for a
    // server whose process does not run.
    std::vector<pollfd> fds;
    fds.push_back({reveil_[0], POLLIN, 0});
    if (!suspendu) {
      fds.push_back({ecoute_, POLLIN, 0});
      for (const Paire& p : paires) {
        fds.push_back({p.poste, POLLIN, 0});
        fds.push_back({p.serveur, POLLIN, 0});
      }
    }
    if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents) {
      while (::read(reveil_[0], tampon, sizeof tampon) > 0) {
      }
    }
    if (suspendu || fin_) continue;
    // The pairs this poll looked at; one joined below waits for the next.
    const size_t suivies = paires.size();
    if (fds[1].revents & POLLIN) {
      const int poste = ::accept4(ecoute_, nullptr, nullptr, SOCK_CLOEXEC);
      if (poste >= 0) {
        const int serveur = joindre_serveur(port_serveur_);
        if (serveur < 0) {
          ::close(poste);
        } else {
          paires.push_back({poste, serveur, false});
          ++connexions_;
        }
      }
    }
    for (size_t i = 0; i < suivies; ++i) {
      Paire& p = paires[i];
      const short du_poste = fds[2 + 2 * i].revents;
      const short du_serveur = fds[3 + 2 * i].revents;
      if (p.poste < 0) continue;
      if (du_poste & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t n = ::recv(p.poste, tampon, sizeof tampon, 0);
        if (n <= 0) {
          fermer(p);
          continue;
        }
        const QByteArray morceau = QByteArray::fromRawData(tampon, n);
        bool avant = false;
        bool figer = false;
        {
          const std::lock_guard<std::mutex> g(m_);
          if (!fige_apres_.isEmpty() && morceau.contains(fige_apres_)) {
            fige_apres_.clear();
            figer = true;
          } else if (!avant_.isEmpty() && morceau.contains(avant_)) {
            avant_.clear();
            avant = true;
          } else if (!apres_.isEmpty() && morceau.contains(apres_)) {
            apres_.clear();
            p.couper_a_la_reponse = true;
          }
        }
        if (avant) {
          ++coupures_;
          fermer(p);
          continue;
        }
        if (!envoyer(p.serveur, tampon, n)) {
          fermer(p);
          continue;
        }
        if (figer) {
          // Nothing more is read from now on, the answer to this message included.
          suspendu_ = true;
          break;
        }
      }
      if (p.poste >= 0 && (du_serveur & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = ::recv(p.serveur, tampon, sizeof tampon, 0);
        if (n <= 0 || p.couper_a_la_reponse) {
          if (n > 0) {
            ++coupures_;
            const std::lock_guard<std::mutex> g(m_);
            if (std::exchange(suspendre_apres_, false)) suspendu_ = true;
          }
          fermer(p);
          continue;
        }
        if (!envoyer(p.poste, tampon, n)) fermer(p);
      }
    }
    std::erase_if(paires, [](const Paire& p) { return p.poste < 0; });
  }
  for (Paire& p : paires) fermer(p);
}

}  // namespace orifex::test
