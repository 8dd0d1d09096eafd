#include "calculators/feu.h"

#include <charconv>
#include <cmath>

#include "calculators/simple.h"
#include "calculators/unites_tarage.h"
#include "common/nombres.h"

namespace orifex::feu {

Tarage controle_donneetarage(int index, const QString& texte) {
  Tarage t;
  t.pdo = static_cast<float>(RoundNumber(tarage_bar_g(index, texte), 2));
  if (t.pdo < kTarageMini)
    t.verdict = Verdict::Mini;
  else if (t.pdo > kTarageMaxi)
    t.verdict = Verdict::Maxi;
  return t;
}

QStringList unites_surface() { return {QStringLiteral("M2"), QStringLiteral("Square feet (ft2)")}; }

Surface controle_donneesurface(int index, const QString& texte) {
  Surface s;
  double a = valeur_boite(texte);
  if (index == 1) {
    a *= 0.09290304;  // ft² to m²
    s.unite = 2;
  }
  const double arrondi = tient_en_simple(a) ? RoundNumber(static_cast<float>(a), 6) : a;
  s.depassement = !tient_en_simple(arrondi);
  s.a_prime = s.depassement ? 0.0f : static_cast<float>(arrondi);
  return s;
}

float dimension(const QString& texte) {
  return en_simple(RoundNumber(en_simple(valeur_boite(texte)), 2));
}

float calcul_surface(float d, float l) {
  constexpr double pi = 3.14159265;
  const float r = static_cast<float>(d / 2.0);
  const float fonds = static_cast<float>(2.0 * (static_cast<double>(r) * r * pi));
  const float virole = static_cast<float>(static_cast<double>(d) * pi * l);
  return static_cast<float>(RoundNumber(static_cast<double>(fonds) + virole, 4));
}

QString texte_surface(float a_prime) {
  // The shortest text that reads back as the same single-precision value.
  char tampon[64];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, a_prime, std::chars_format::fixed);
  return QString::fromLatin1(tampon, r.ptr - tampon);
}

std::optional<Orifice> cherche_buse(const QList<LigneSectapi>& lignes, float a_in2) {
  for (const LigneSectapi& l : lignes) {
    const float sq = en_simple(l.section_sq);
    if (sq >= a_in2) {
      return Orifice{l.symbole, en_simple(l.section), sq};
    }
  }
  return std::nullopt;
}

Section calcul_section(float f, float pdo, float a_prime,
                       const std::optional<QList<LigneSectapi>>& sectapi) {
  Section s;
  if (!(f >= 0)) {
    s.echec = Echec::FNegatif;
    return s;
  }
  if (!(a_prime >= 0)) {
    s.echec = Echec::SurfaceNegative;
    return s;
  }
  s.p1 = static_cast<float>(static_cast<double>(pdo) * 1.1 + 1.013);
  const double brut =
      static_cast<double>(f) * 18.2 * a_prime / std::sqrt(static_cast<double>(s.p1));
  if (!tient_en_simple(brut)) {
    s.echec = Echec::Depassement;
    return s;
  }
  float a = static_cast<float>(brut);
  a = static_cast<float>(static_cast<double>(a) + 0.06);
  const double arrondi = RoundNumber(a, 2);
  if (!tient_en_simple(arrondi)) {
    s.echec = Echec::Depassement;
    return s;
  }
  s.a_cm2 = static_cast<float>(arrondi);
  s.a_in2 = static_cast<float>(RoundNumber(static_cast<double>(s.a_cm2) / 6.45161, 3));
  if (!sectapi || sectapi->isEmpty()) {
    s.echec = Echec::TableIllisible;
    return s;
  }
  s.orifice = cherche_buse(*sectapi, s.a_in2);
  if (!s.orifice) s.echec = Echec::AucunOrifice;
  return s;
}

}  // namespace orifex::feu
