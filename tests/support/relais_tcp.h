#pragma once
// A TCP relay between a workstation and the throwaway cluster (serveur_jetable.h, listening on
// 127.0.0.1 once ecouter_tcp() was asked), on a port of its own, that a test stops or cuts on
// demand, as the workstation would live it:
// - suspendu: nothing passes either way and no new connection is joined to the server, while
//   every connection stays open and the kernel goes on accepting: a server process frozen, its
//   disk stalled, its virtual machine paused, a cable cut;
// - a connection cut just after the server was given a message holding a text, at the server's
//   first answer to it, which the workstation never gets (a commit whose answer was lost), or cut
//   just before the server would have been given it.
// It runs on a thread of its own, so that the test's thread may wait in the workstation's code.
//
//   test::RelaisTcp relais(ServeurJetable::commun().ecouter_tcp());
//   serveur::Reglage r = ...; r.hote = QStringLiteral("127.0.0.1"); r.port = relais.port();
//   relais.suspendre();   // the next exchange gets no answer
#include <QByteArray>
#include <atomic>
#include <mutex>
#include <thread>

namespace orifex::test {

class RelaisTcp {
 public:
  explicit RelaisTcp(int port_serveur);
  ~RelaisTcp();
  RelaisTcp(const RelaisTcp&) = delete;
  RelaisTcp& operator=(const RelaisTcp&) = delete;

  // The relay's port on 127.0.0.1; 0 when it could not listen.
  int port() const { return port_; }

  void suspendre();
  void reprendre();
  bool suspendu() const { return suspendu_; }

  // The next workstation message holding `texte` is passed on, and its connection cut at the
  // server's first answer after it, which goes nowhere; with `puis_suspendre`, the relay is
  // suspended at that moment (the server gone just after it committed). Once.
  void couper_apres(const QByteArray& texte, bool puis_suspendre = false);
  // The next workstation message holding `texte` is not passed on: its connection is cut. Once.
  void couper_avant(const QByteArray& texte);
  // The next workstation message holding `texte` is passed on, and the relay suspended at once:
  // the server has it, its answer waits (a server frozen in the middle of a commit). Once.
  void suspendre_apres(const QByteArray& texte);
  // How many connections couper_apres or couper_avant cut so far.
  int coupures() const { return coupures_; }
  // How many connections the relay joined to the server so far.
  int connexions() const { return connexions_; }

 private:
  void tourner();
  void reveiller();
  int port_serveur_;
  int port_ = 0;
  int ecoute_ = -1;
  int reveil_[2] = {-1, -1};
  std::atomic<bool> suspendu_{false};
  std::atomic<bool> fin_{false};
  std::atomic<int> coupures_{0};
  std::atomic<int> connexions_{0};
  std::mutex m_;
  QByteArray apres_;  // guarded by m_
  QByteArray avant_;  // guarded by m_
  bool suspendre_apres_ = false;  // guarded by m_
  QByteArray fige_apres_;         // guarded by m_
  std::thread fil_;
};

}  // namespace orifex::test
