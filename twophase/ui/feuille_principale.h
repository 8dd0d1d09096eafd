#pragma once
// The start form of diphasique_orifex: the seven cases of the two-phase sizing as clickable
// texts. A click opens the case's window (modeless) with the focus in its fluid box; the label
// under the mouse turns black with a border and stays so until another case label is hovered.
// By keys: the labels take the focus (Tab, and the arrows among them), the focused one drawn
// as the hovered one, and Enter or Space opens its case. Command1 closes the form; open case
// windows stay.
#include <QLabel>
#include <QWidget>

namespace orifex::diphasique {

class LabelCas : public QLabel {
  Q_OBJECT
 public:
  LabelCas(const QString& nom, QWidget* parent);
  void surligner(bool oui);
  bool surligne() const { return surligne_; }

 signals:
  void clique();
  void survole();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  // The focus shows the label as the mouse does.
  void focusInEvent(QFocusEvent* event) override;
  // Enter and Space open the case; the arrows go to the label before or after (the form
  // moves the focus: the key is passed on).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool surligne_ = false;
};

class Feuille_principale : public QWidget {
  Q_OBJECT
 public:
  explicit Feuille_principale(QWidget* parent = nullptr);

  // The settings file, read when the form loads.
  static QString chemin_ini();

  LabelCas* Label_n[7] = {};

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void survol(int i);
};

// The windows each case label opens, by label (0 to 6).
QString fenetre_du_cas(int i);

// Declares the case windows of this program in the window registry.
void installer_fenetres_diphasique();

}  // namespace orifex::diphasique
