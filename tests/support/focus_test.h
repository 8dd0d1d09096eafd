#pragma once
// Whether a control draws the focus it has, as tests of the keyboard roads ask it.
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

namespace orifex::test {

// Whether `b` is drawn otherwise with the focus than once the focus has gone to `ailleurs`:
// its focus is drawn. The focus is back on `b` afterwards.
inline bool anneau_dessine(QWidget* b, QWidget* ailleurs) {
  const auto attendre = [] {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  };
  const QImage avec = b->grab().toImage();
  ailleurs->setFocus(Qt::OtherFocusReason);
  attendre();
  const bool autre = b->grab().toImage() != avec;
  b->setFocus(Qt::OtherFocusReason);
  attendre();
  return autre;
}

}  // namespace orifex::test
