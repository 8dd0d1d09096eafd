#pragma once
// Steam-table files for tests, made so that each value tells where it was read.
#include <QByteArray>
#include <QString>

namespace orifex::test {

// A superheat table of the whole grid (1 ... 200 bar g, each pressure's two ranges): 0.5 +
// 0.01 k on the 170-400 °C lines, 0.75 + 0.01 k on the 410-640 °C lines, plus 0.001 per
// pressure step (up to 5, up to 10, above 10 bar g). The lines go by pressure (each pressure's
// two lines together), or `groupee` by temperature (the 400 °C lines first).
inline QByteArray surchauffe(bool groupee = false) {
  auto ligne = [](int p, int t) {
    const int i = p <= 5 ? 0 : p <= 10 ? 1 : 2;
    QByteArray l = QString::asprintf("%3d%3d ", p, t).toLatin1();
    for (int k = 0; k < 24; ++k) {
      l += QString::asprintf("%6.3f ", (t == 400 ? 0.5 : 0.75) + 0.01 * k + 0.001 * i).toLatin1();
    }
    return l + "\n";
  };
  QByteArray r;
  if (groupee) {
    for (int t : {400, 640})
      for (int p = 1; p <= 200; ++p) r += ligne(p, t);
  } else {
    for (int p = 1; p <= 200; ++p)
      for (int t : {400, 640}) r += ligne(p, t);
  }
  return r;
}

// An ISO table of `n` lines from 1 bar a (the whole grid: 250): saturation 100 + p °C; block j: volume
// 0.8 + 0.01 j - 0.002 p, exponent 1.3 + 0.001 j, C 2.6 + 0.0002 p. Each line ends with
// `fin` ("\r\n" for a file written on Windows).
inline QByteArray iso(int n = 250, const char* fin = "\n") {
  QByteArray r;
  for (int p = 1; p <= n; ++p) {
    QByteArray l = QString::asprintf("%3d%3d %7.2f", p, 680, 100.0 + p).toLatin1();
    for (int j = 1; j <= 60; ++j) {
      l += QString::asprintf("%6.4f %6.4f %6.4f ", 0.8 + 0.01 * j - 0.002 * p, 1.3 + 0.001 * j,
                             2.6 + 0.0002 * p)
               .toLatin1();
    }
    r += l + fin;
  }
  return r;
}

}  // namespace orifex::test
