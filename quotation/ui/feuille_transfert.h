#pragma once
// The e-mail transfer window: pick a stored quotation (copied at once into the transfer
// database), pick the customer from the address book's file (which fills in the recipient),
// edit the address and the message, and send: the quotation is packed into its .orx archive
// and handed with the message to the desktop's mail program, or saved as an .eml file where
// the user chooses when no mail program takes it. The window stays responsive while the mail
// program answers, and says that it waits.
#include <QString>
#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace orifex {

struct Courriel;
struct ResultatCourriel;

class Feuille_transfert : public QWidget {
  Q_OBJECT
 public:
  // The window, created and shown (not modally) when it is not loaded. A window that cannot
  // list the quotations says so and is unloaded: nullptr.
  static Feuille_transfert* afficher();
  explicit Feuille_transfert(QWidget* parent = nullptr);

  // Where the .eml file goes when no mail program takes the message: the file chosen, or
  // empty when the user gives up. A save dialog by default; tests put their own.
  static std::function<QString(const QString& propose)> choisir_fichier_eml;

  // The operations behind the controls. liste_offres says when the quotation database cannot
  // be read, and returns false.
  bool liste_offres();
  void choisir_offre(const QString& offre);
  void liste_clients_transfert();
  void choisir_client(const QString& societe);
  // Packs the quotation and hands it to the mail program; the answer comes later, from the
  // event loop (en_attente() until then).
  void envoyer();
  bool en_attente() const { return envoi_en_cours_; }

  QString destinataire() const;

  QListWidget* List_offre;
  QLabel* Label_offre;
  QLabel* Label_message;
  QLabel* Label_destinataire;
  QListWidget* List_client;
  QLabel* Label_email;
  QLineEdit* saisie_email;
  QPlainTextEdit* saisie_message;
  QLabel* Label_copie;
  QPushButton* Cmd_fichierclient;
  QPushButton* Cmd_ok;
  QPushButton* Cmd_quitter;
  QGroupBox* Frame_connexion;
  QLabel* Label1;
  QListWidget* ListBox1;
  QPushButton* Command1;
  QPushButton* Command2;
  QLabel* Label2;
  QLabel* Label3;

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  // The recipients read again from the customer file, at once; the refusal of a record, if any.
  QString remplir_clients();
  void etat_connexion();
  // While the mail program is given the message: the waiting shown, a second send and another
  // quotation held back.
  void attente_messagerie(bool attente);
  void reponse_messagerie(const QString& offre, const Courriel& c, const ResultatCourriel& envoi);
  QString offre_copiee_;  // the quotation whose copy succeeded, empty otherwise
  bool envoi_en_cours_ = false;
};

}  // namespace orifex
