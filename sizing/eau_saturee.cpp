#include "sizing/eau_saturee.h"

#include <cmath>

#include "common/langue.h"
#include "common/monnaie.h"
#include "common/nombres.h"

namespace orifex {

double temperature_saturation(double tarage) { return 100.0 * std::pow(tarage + 1.013, 0.25); }

double capacite_eau_saturee(double tarage) {
  return -0.295 * tarage * tarage + 140.38 * tarage + 444.21;
}

EtatEau etat_eau(double temp, double ts) {
  if (temp > ts) return EtatEau::vapeur;
  if (temp > 0.95 * ts) return EtatEau::saturee;
  return EtatEau::refroidie;
}

int code_etat_eau(EtatEau e) {
  switch (e) {
    case EtatEau::saturee: return 799;
    case EtatEau::vapeur: return 800;
    case EtatEau::refroidie: return 801;
  }
  return 799;
}

ResultatEauSaturee calcul_eau_saturee(const EntreeEauSaturee& e,
                                      const std::optional<QList<LigneSectapi>>& sectapi) {
  ResultatEauSaturee r;
  const double p = e.tarage;
  const double w = e.debit;
  if (!std::isfinite(w) || !(w > 0)) {
    r.message = texte_local(QStringLiteral("Le débit requis doit être supérieur à 0."),
                            QStringLiteral("The required flow must be greater than 0."));
    return r;
  }
  if (!std::isfinite(p) || p < 0) {
    r.message = texte_local(QStringLiteral("La pression de tarage ne peut pas être négative."),
                            QStringLiteral("The set pressure cannot be negative."));
    return r;
  }
  if (!std::isfinite(e.temp)) {
    r.message = texte_local(QStringLiteral("La température n'est pas un nombre."),
                            QStringLiteral("The temperature is not a number."));
    return r;
  }
  if (!sectapi || sectapi->isEmpty()) {
    r.message = texte_local(QStringLiteral("La table « sectapi » ne peut pas être lue."),
                            QStringLiteral("Table \"sectapi\" cannot be read."));
    return r;
  }
  r.ts = temperature_saturation(p);
  r.etat = etat_eau(e.temp, r.ts);
  r.qm = capacite_eau_saturee(p);
  // The area is kept as a Currency (4 decimals), then shown to 2; the inch area comes from
  // the shown value.
  r.section = RoundNumber(static_cast<double>(Monnaie(w / r.qm)), 2);
  r.section_sq = RoundNumber(r.section / 6.4516, 3);
  r.calcule = true;

  const LigneSectapi* choisie = nullptr;
  for (const LigneSectapi& l : *sectapi) {
    if (l.section_sq >= r.section_sq) {
      choisie = &l;
      break;
    }
  }
  if (!choisie) {
    r.message = chaine(648);
    return r;
  }
  r.symbole = choisie->symbole;
  r.section_buse = choisie->section;
  r.section_buse_sq = choisie->section_sq;
  const double a = r.section_buse;
  r.debit_proportion = RoundNumber(a * w / r.section, 2);
  r.debit_vapeur = RoundNumber(a * 52.5 * 0.975 * (1.1 * p + 1.013), 2);
  r.debit_eau = RoundNumber(1000.0 * a * 0.65 * std::sqrt(1.1 * p) / 0.196, 2);
  r.ok = true;
  return r;
}

QString texte_sections(const QString& cm2, const QString& in2) {
  return cm2 + QStringLiteral(" cm2") + QStringLiteral("    |   ") + in2 + QStringLiteral(" in2");
}

QStringList tranches_annonce(const QString& annonce) {
  QString t = annonce;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("--"));
  t.replace(QLatin1Char('\r'), QStringLiteral("--"));
  t.replace(QLatin1Char('\n'), QStringLiteral("--"));
  QStringList tranches;
  for (qsizetype i = 0; i < t.size(); i += 110) {
    QString tranche = t.mid(i, 110) + QLatin1Char('-');
    qsizetype debut = 0;
    while (debut < tranche.size() && tranche[debut] == QLatin1Char(' ')) ++debut;
    tranches << tranche.mid(debut);
  }
  return tranches;
}

bool imprimer_eau_saturee(impression::Page& p, const FeuilleEauSaturee& f) {
  using impression::Police;
  p.definir_police({.taille = 18});
  p.placer(1000, 300);
  p.ecrire(f.titre);
  p.trait(700, 700, 11000, 700, 15);

  p.definir_police({.taille = 10});
  p.marge_gauche(600);
  p.placer(600, 1200);
  for (const QString& t : tranches_annonce(f.annonce)) p.ecrire_ligne(t);

  auto ligne = [&p](double y, const FeuilleEauSaturee::Ligne& l, int colonne, bool gras) {
    p.placer(600, y);
    p.ecrire(l.libelle);
    p.tab(colonne);
    p.gras(gras);
    p.ecrire(l.valeur);
    p.gras(false);
    if (!l.unite.isEmpty()) {
      p.tab(77);
      p.ecrire(l.unite);
    }
  };
  ligne(2000, f.item, 65, false);
  ligne(2350, f.repere, 65, false);
  ligne(2700, f.affaire, 65, false);
  ligne(3500, f.fluide, 65, false);
  ligne(3850, f.tarage, 65, false);
  ligne(4200, f.temperature, 65, false);
  ligne(4550, f.debit, 65, false);
  p.taille_police(12);
  ligne(4900, f.etat, 55, false);
  p.taille_police(10);
  ligne(5250, f.section, 65, true);
  ligne(5600, f.orifice, 65, true);
  ligne(5950, f.section_buse, 65, true);
  ligne(6650, f.debit_proportion, 65, false);
  ligne(7000, f.debit_vapeur, 65, false);
  ligne(7350, f.debit_eau, 65, false);
  return p.fin_document();
}

}  // namespace orifex
