#include "twophase/affichage.h"

#include <algorithm>

#include "common/langue.h"
#include "common/nombres.h"

namespace orifex::diphasique {

namespace {

// The value label of a text result row.
const char* label_texte(LigneResultat l) {
  switch (l) {
    case LigneResultat::region: return "Label_hisubcooltexte";
    case LigneResultat::ecoulement: return "Label_flowpatterntexte";
    case LigneResultat::critique: return "Label_critiquetexte";
    default: return "Label_limitecpressiontexte";
  }
}

// The value labels of a result row.
QStringList labels_valeurs(LigneResultat l) {
  switch (l) {
    case LigneResultat::region:
    case LigneResultat::ecoulement:
    case LigneResultat::critique:
    case LigneResultat::limite:
      return {QLatin1String(label_texte(l))};
    case LigneResultat::section_requise:
      return {QStringLiteral("Label_sectionrequisetexte"), QStringLiteral("Label_sectionrequisetexte1")};
    case LigneResultat::orifice:
      return {QStringLiteral("Label_orificetexte")};
    case LigneResultat::section_selectionnee:
      return {QStringLiteral("Label_sectionselectetexte"), QStringLiteral("Label_sectionselectetexte1")};
    case LigneResultat::debit_maxi:
      return {QStringLiteral("Label_debit_maxikg"), QStringLiteral("Label_debitmaxilbs")};
  }
  return {};
}

}  // namespace

QHash<QString, QString> resultats_effaces(const DescriptionCas& desc) {
  QHash<QString, QString> t;
  for (LigneResultat l : desc.resultats) {
    for (const QString& nom : labels_valeurs(l)) t.insert(nom, QString());
  }
  return t;
}

namespace {

// The result texts, as the window shows them and the sheet prints them: numbers with a point.
QHash<QString, QString> textes(const ResultatCalcul& r, const DonneesCas& d) {
  const auto f = texte_court;
  QHash<QString, QString> t;
  if (r.etat == ResultatCalcul::Etat::erreur) return t;
  if (r.texte_region) t.insert(QStringLiteral("Label_hisubcooltexte"), chaine(r.texte_region));
  if (r.texte_ecoulement) {
    t.insert(QStringLiteral("Label_flowpatterntexte"), chaine(r.texte_ecoulement));
  }
  if (r.texte_critique) t.insert(QStringLiteral("Label_critiquetexte"), chaine(r.texte_critique));
  if (r.texte_limite) {
    t.insert(QStringLiteral("Label_limitecpressiontexte"), chaine(r.texte_limite));
  }
  if (r.etat == ResultatCalcul::Etat::trop_grande) {
    // The area found is shown, so that the engineer sees how far it is above the largest.
    t.insert(QStringLiteral("Label_sectionrequisetexte"),
             f(float(RoundNumber(d.section_calculee, 2))));
    t.insert(QStringLiteral("Label_sectionrequisetexte1"),
             f(float(RoundNumber(d.section_calculee_sq, 2))));
    for (const char* nom : {"Label_orificetexte", "Label_sectionselectetexte",
                            "Label_sectionselectetexte1", "Label_debit_maxikg",
                            "Label_debitmaxilbs"}) {
      t.insert(QLatin1String(nom), QString());
    }
    return t;
  }
  t.insert(QStringLiteral("Label_sectionrequisetexte"), f(d.section_calculee));
  t.insert(QStringLiteral("Label_sectionrequisetexte1"), f(d.section_calculee_sq));
  t.insert(QStringLiteral("Label_orificetexte"), d.symbolbuse);
  t.insert(QStringLiteral("Label_sectionselectetexte"), f(d.sectionbuse));
  t.insert(QStringLiteral("Label_sectionselectetexte1"), f(d.sectionbuse_sq));
  t.insert(QStringLiteral("Label_debitmaxilbs"), f(d.debitmaxi));
  t.insert(QStringLiteral("Label_debit_maxikg"), f(d.debitmaxi_kg));
  return t;
}

// The sheet's units in the program's language, as an engineer writes them: "kg/h" (not "Kg/h"),
// "kg/m³", "m³/kg", "cm²", "lb/h", the gauge pressure "bar eff." or "bar g". The window keeps
// the captions it was designed with.
QString unite_imprimee(const QString& unite) {
  if (unite.startsWith(QLatin1String("Bar(eff")))
    return texte_local(QStringLiteral("bar eff."), QStringLiteral("bar g"));
  static const QHash<QString, QString> ingenieur = {
      {QStringLiteral("Kg/h"), QStringLiteral("kg/h")},
      {QStringLiteral("Kg/m3"), QStringLiteral("kg/m³")},
      {QStringLiteral("m3/kg"), QStringLiteral("m³/kg")},
      {QStringLiteral("m3/h"), QStringLiteral("m³/h")},
      {QStringLiteral("cm2"), QStringLiteral("cm²")},
      {QStringLiteral("in2"), QStringLiteral("in²")},
      {QStringLiteral("lbs/h"), QStringLiteral("lb/h")},
      {QStringLiteral("Bar abs"), QStringLiteral("bar abs")},
      {QStringLiteral("kJ/kg°C"), QStringLiteral("kJ/(kg·°C)")},
  };
  return ingenieur.value(unite, texte_unite(unite));
}

QString trois(float v) { return texte_decimales(double(v), 3); }

// The rows the sheet prints under the results, so that an engineer can redo the area from the
// page: the back-pressure ratio and the factor Kb the area was divided by; for D8 and D9 in
// low subcooling, the critical ratio and the rule that gave it; for D14, the partial-pressure
// ratios the description names, with a word when neither is below 0.1.
QList<LigneNote> lignes_de_calcul(const DescriptionCas& desc, const ResultatCalcul& r,
                                  const DonneesCas& d, double y) {
  QList<LigneNote> l;
  const auto ligne = [&](const QString& libelle, const QString& valeur) {
    l.append({LigneNote::Genre::resultat, y, libelle, valeur, {}});
    y += 350;
  };
  if (r.etat == ResultatCalcul::Etat::erreur) return l;
  ligne(texte_local(QStringLiteral("Rapport de contre-pression Pb/Ps (relatif)"),
                    QStringLiteral("Back pressure ratio Pb/Ps (gauge)")),
        trois(d.rapportcpression));
  ligne(texte_local(QStringLiteral("Facteur de contre-pression Kb"),
                    QStringLiteral("Back pressure factor Kb")),
        trois(d.correction_cpression));
  if ((desc.cas == Cas::D8 || desc.cas == Cas::D9) && r.texte_region == 64) {
    // The designed rule: below 0.909 the critical ratio is taken equal to ηs, not read from
    // the chart of the full method.
    const bool regle = d.eta_s < 0.909f;
    ligne(texte_local(QStringLiteral("Rapport critique ηc"), QStringLiteral("Critical ratio ηc")),
          regle ? texte_local(QStringLiteral("ηc = ηs = %1 (règle : ηs < 0.909)"),
                              QStringLiteral("ηc = ηs = %1 (rule: ηs < 0.909)"))
                      .arg(trois(d.eta_s))
                : texte_local(QStringLiteral("%1 (table, ηs = %2)"),
                              QStringLiteral("%1 (chart, ηs = %2)"))
                      .arg(trois(d.eta_c), trois(d.eta_s)));
  }
  if (desc.cas == Cas::D14 && d.pression0 > 0) {
    const float pv = std::min(d.pv0_psia, d.pression0) / d.pression0;
    const float pg = d.yg0;
    ligne(QStringLiteral("Pv0/P0 ; Pg0/P0"), trois(pv) + QStringLiteral(" ; ") + trois(pg));
    if (!(pv < 0.1f) && !(pg < 0.1f)) {
      ligne(texte_local(QStringLiteral("Ni Pv0/P0 ni Pg0/P0 n'est inférieur à 0.1 : hors du "
                                       "domaine décrit ci-dessus."),
                        QStringLiteral("Neither Pv0/P0 nor Pg0/P0 is below 0.1: outside the "
                                       "range described above.")),
            QString());
    }
  }
  return l;
}

// A yes/no box as a word of the sheet; a box left empty prints nothing.
QString texte_oui_non(const QString& boite) {
  const QString v = valeur_oui_non(boite);
  if (v == QLatin1String("Y")) return texte_local(QStringLiteral("Oui"), QStringLiteral("Yes"));
  if (v == QLatin1String("N")) return texte_local(QStringLiteral("Non"), QStringLiteral("No"));
  return v;
}

}  // namespace

QString texte_unite(const QString& unite) {
  // The window keeps its designed French; in English both gauge units read as the other
  // windows' unit lists write a gauge pressure.
  const bool relative = unite.startsWith(QLatin1String("Bar(eff"));
  if (relative) return texte_local(unite, QStringLiteral("Bar (G)"));
  if (unite == QLatin1String("Y/N")) return texte_local(QStringLiteral("O/N"), unite);
  return unite;
}

bool lettre_oui_non(const QString& texte) {
  return texte == QLatin1String("Y") || texte == QLatin1String("N") ||
         (texte == QLatin1String("O") && !langue_programme().anglais());
}

QString valeur_oui_non(const QString& texte) {
  return texte == QLatin1String("O") ? QStringLiteral("Y") : texte;
}

QString entete_cas(const DescriptionCas& desc) {
  QString anglais = desc.label_api;
  anglais.replace(QStringLiteral("annexe"), QStringLiteral("appendix"))
      .replace(QString::fromUtf8("équation"), QStringLiteral("equation"));
  return texte_local(desc.label_api, anglais);
}

QString titre_fenetre(const DescriptionCas& desc) {
  QString anglais = desc.titre;
  anglais.replace(QStringLiteral("Paragraphe"), QStringLiteral("Paragraph"));
  return texte_local(desc.titre, anglais);
}

QHash<QString, QString> textes_resultats(const ResultatCalcul& r, const DonneesCas& d) {
  return textes(r, d);
}

NoteCas note_du_cas(const DescriptionCas& desc, const ResultatCalcul& r, const DonneesCas& d,
                          const QStringList& saisies, const QStringList& entete) {
  const QHash<QString, QString> res = textes(r, d);
  auto v = [&res](const char* nom) { return res.value(QLatin1String(nom)); };
  NoteCas f;
  f.titre = entete_cas(desc);
  f.description = chaine(desc.chaine_texte);
  const QString libelles[] = {QStringLiteral("Item"),
                              texte_local(QStringLiteral("Repère"), QStringLiteral("Tag")),
                              texte_local(QStringLiteral("Affaire"), QStringLiteral("Job"))};
  for (int i = 0; i < 3; ++i) {
    f.entete.append({LigneNote::Genre::saisie_sans_unite, 2000.0 + 350 * i, libelles[i],
                     entete.value(i), {}});
  }
  double y = 3500;
  for (int k = 0; k < desc.saisies.size(); ++k, y += 350) {
    const SaisieCas& s = desc.saisies[k];
    const bool unite = !s.nom_unite.isEmpty() && s.unite_imprimee;
    const QString valeur = s.genre == GenreSaisie::oui_non ? texte_oui_non(saisies.value(k))
                                                          : saisies.value(k);
    f.lignes.append({unite ? LigneNote::Genre::saisie : LigneNote::Genre::saisie_sans_unite,
                     y, chaine(s.chaine), valeur, unite ? unite_imprimee(s.unite) : QString()});
  }
  // A highlighted row: the metric value and unit, the separator, the US value and unit.
  auto deux = [](const QString& v1, const QString& u1, const QString& v2, const QString& u2) {
    return v1 + QLatin1Char(' ') + u1 + QLatin1String(kSeparateur) + v2 + QLatin1Char(' ') + u2;
  };
  const QString cm2 = unite_imprimee(QStringLiteral("cm2")), in2 = unite_imprimee(QStringLiteral("in2"));
  for (int i = 0; i < desc.resultats.size(); ++i) {
    const LigneResultat l = desc.resultats[i];
    LigneNote ligne{LigneNote::Genre::resultat_gras, double(desc.y_resultat(i)),
                       chaine(desc.chaine_de_resultat(i)), {}, {}};
    switch (l) {
      case LigneResultat::region:
      case LigneResultat::ecoulement:
      case LigneResultat::critique:
      case LigneResultat::limite:
        ligne.genre = LigneNote::Genre::resultat;
        ligne.valeur = v(label_texte(l));
        break;
      case LigneResultat::section_requise:
        ligne.valeur = deux(v("Label_sectionrequisetexte"), cm2, v("Label_sectionrequisetexte1"), in2);
        break;
      case LigneResultat::orifice:
        ligne.valeur = v("Label_orificetexte");
        break;
      case LigneResultat::section_selectionnee:
        ligne.valeur = deux(v("Label_sectionselectetexte"), cm2, v("Label_sectionselectetexte1"), in2);
        break;
      case LigneResultat::debit_maxi:
        ligne.valeur = deux(v("Label_debit_maxikg"), unite_imprimee(desc.unite_debit_si),
                            v("Label_debitmaxilbs"), unite_imprimee(desc.unite_debit_us));
        break;
    }
    f.lignes.append(ligne);
  }
  double sous_resultats = y;  // under the last entry row, and under the last result
  for (int i = 0; i < desc.resultats.size(); ++i)
    sous_resultats = std::max(sous_resultats, desc.y_resultat(i) + 350.0);
  f.lignes.append(lignes_de_calcul(desc, r, d, sous_resultats));
  return f;
}

}  // namespace orifex::diphasique
