#include "calculators/debiteau.h"

#include "calculators/simple.h"
#include "calculators/unites_tarage.h"
#include "common/nombres.h"
#include "common/tables_reference.h"

namespace orifex::debiteau {

Tarage verifie_tarage(int index, const QString& texte) {
  Tarage t;
  t.pdo = tarage_bar_g(index, texte);
  if (t.pdo < kTarageMini) {
    t.pdo = static_cast<float>(RoundNumber(t.pdo, 2));
    t.verdict = Verdict::Mini;
  } else if (t.pdo > kTarageMaxi) {
    t.verdict = Verdict::Maxi;
  }
  return t;
}

QStringList surpressions() { return {QStringLiteral("10"), QStringLiteral("3")}; }

bool surpression_admise(const QString& texte) {
  const float s = en_simple(valeur_boite(texte));
  return s == 3.0f || s == 10.0f;
}

QStringList unites_puissance() {
  return {QStringLiteral("Kcal/h"), QStringLiteral("Watts"), QStringLiteral("Thermies/h")};
}

float conversion_puissance(int index, const QString& texte) {
  const double v = valeur_boite(texte);
  switch (index) {
    case 1:
      return en_simple(v * 0.8604);  // W to kcal/h
    case 2:
      return en_simple(v * 1000);  // thermies/h to kcal/h
    default:
      return en_simple(v);
  }
}

namespace {
QList<LigneMolier> lignes_molier(const QList<QSqlRecord>& lignes) {
  return chaque_ligne<LigneMolier>(lignes, [](const QSqlRecord& r) {
    return LigneMolier{static_cast<float>(nombre_cellule(r, "tarage")),
                       static_cast<float>(nombre_cellule(r, "r"))};
  });
}
}  // namespace

std::optional<QList<LigneMolier>> lire_moliertarage() {
  return valeur_reference<&lignes_molier>({}, QStringLiteral("moliertarage"));
}

Debit calcul_debit(float pdo, float s, float e, const std::optional<QList<LigneMolier>>& table) {
  Debit d;
  if (!(e >= 0)) {
    d.echec = Echec::PuissanceNegative;
    return d;
  }
  d.p1 = static_cast<float>(static_cast<double>(pdo) + static_cast<double>(pdo) * s / 100 + 1.013);
  if (!table || table->isEmpty()) {
    d.echec = Echec::TableIllisible;
    return d;
  }
  // Water has no latent heat above its critical point, whatever the table's last row says.
  if (d.p1 > kPressionCritique) {
    d.echec = Echec::AuDelaCritique;
    return d;
  }
  const LigneMolier* ligne = nullptr;
  for (const LigneMolier& l : *table) {
    if (l.tarage >= d.p1) {
      ligne = &l;
      break;
    }
  }
  if (!ligne) {
    d.echec = Echec::HorsTable;
    d.derniere_pression = table->last().tarage;
    return d;
  }
  d.r = ligne->r;
  if (!(d.r > 0)) {
    d.echec = Echec::TableIllisible;
    return d;
  }
  const double qm = RoundNumber(static_cast<double>(e) / d.r, 2);
  if (!tient_en_simple(qm)) {
    d.echec = Echec::Depassement;
    return d;
  }
  d.qm = static_cast<float>(qm);
  return d;
}

}  // namespace orifex::debiteau
