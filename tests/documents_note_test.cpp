// The calculation note: the customers of the customer file by country, the header checks and
// the request date, the two notes of flashing superheated water, and the page drawn on the
// recording back end for the air, steam and liquid examples, the record left as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "common/chemins.h"
#include "common/cp1252.h"
#include "common/fichier_client.h"
#include "common/langue.h"
#include "common/nombres.h"
#include "common/page.h"
#include "common/services.h"
#include "documents/fiche_technique.h"
#include "documents/formules.h"
#include "documents/note_calcul.h"
#include "documents/impressions.h"
#include "documents/note_page.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "tests/support/etat_test.h"
#include "tests/support/exemples.h"
#include "tests/support/outils_test.h"

using namespace orifex;

namespace {

// One record of the customer file: the company at character 51, the country number and the
// outside-line digit at 246 and 249.
QByteArray fiche(const QString& societe, const char* pays, char prefixe = ' ') {
  QByteArray r(TAILLE_FICHE_CLIENT, ' ');
  const QByteArray s = vers_cp1252(societe).left(30);
  r.replace(50, s.size(), s);
  r.replace(245, 3, pays);
  r[248] = prefixe;
  return r;
}

// The pictures the note prints, in a folder of their own: the formula pictures the build
// typeset, and the company pictures when the program folder has none yet.
class Images {
 public:
  Images() {
    const QDir bin(QStringLiteral(ORIFEX_BIN_DIR));
    for (const QString& f : bin.entryList({QStringLiteral("*.gif")})) {
      QFile::copy(bin.filePath(f), dir_.filePath(f));
    }
    for (const char* f : {"imagesoup5.gif", "teleph.gif", "mail10.gif"}) {
      const QString chemin = dir_.filePath(QLatin1String(f));
      if (QFile::exists(chemin)) continue;
      QImage img(40, 40, QImage::Format_RGB32);
      img.fill(Qt::blue);
      img.save(chemin, "PNG");  // read by its content
    }
  }
  QString dossier() const { return dir_.path(); }
  void retirer(const char* f) const { QFile::remove(dir_.filePath(QLatin1String(f))); }

 private:
  QTemporaryDir dir_;
};

ArticleCourant entete(ArticleCourant a) {
  a.nom_du_client = QStringLiteral("ACME RAFFINAGE");
  a.numero_demande = QStringLiteral("DQ-2003-17");
  a.affaire = QStringLiteral("UNITE 12");
  a.date_de_demande = QStringLiteral("31/12/2003");
  a.item = QStringLiteral("3");
  a.repere = QStringLiteral("PSV-101");
  a.revision = 1;
  a.quantite = 2;
  a.offre_courante = QStringLiteral("OF17_A");
  return a;
}

ArticleCourant air() {
  ArticleCourant a = test::exemple_air();
  a.naturefluide = QStringLiteral("Gaz");
  return entete(a);
}

ArticleCourant liquide_iso() {
  ArticleCourant a;
  a.api_520 = QStringLiteral("4");
  a.choixcalcul = QStringLiteral("debit");
  a.fluide = a.naturefluide = QStringLiteral("Liquide");
  a.nomgaz = QStringLiteral("EAU");
  a.indicateur_unitdebit = 1;
  a.valdebit = 10000;
  a.valtarage = 10;
  a.plouvert = 12.013f;
  a.densitegaz = 1;
  a.valcpression = 1.5f;
  a.kw = 0;
  a.kd = a.kd_utilise = 0.7f;
  a.valsurpression = 10;
  a.volumemassique = 0.001002f;
  a.correction_cpression = 1;
  a.valdiscrupt = 1;
  a.section_calculee = 0.8812;
  return entete(a);
}

bool contient(const impression::PageEnregistree& p, const QString& t) {
  return p.trouver(t, true) != nullptr;
}

class Note : public ::testing::Test {
 protected:
  void SetUp() override { test::remettre_etat_initial(); }

  test::Environnement env_;
  Images images_;
  PorteeServices portee_;
};

}  // namespace

TEST_F(Note, ClientsParPays) {
  const QString chemin = QDir(env_.programme()).filePath(QStringLiteral("orifexclient.fic"));
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(fiche(QStringLiteral("  DUPONT SA  "), "000"));
  f.write(fiche(QStringLiteral("BRITISH CO"), "044", '0'));
  f.write(fiche(QStringLiteral("LYON CHIMIE"), "000", '1'));  // France, outside-line digit 1
  f.write(fiche(QStringLiteral("US VALVES"), "001"));          // country 001 is abroad
  f.write(fiche(QStringLiteral("DUPONT SA"), "   "));
  f.write("partial");
  f.close();
  EXPECT_EQ(clients_note(chemin, 0),
            QStringList({QStringLiteral("DUPONT SA"), QStringLiteral("LYON CHIMIE"),
                         QStringLiteral("DUPONT SA")}));
  EXPECT_EQ(clients_note(chemin, 1),
            QStringList({QStringLiteral("BRITISH CO"), QStringLiteral("US VALVES")}));
  EXPECT_TRUE(clients_note(chemin + QStringLiteral(".absent"), 0).isEmpty());
}

TEST_F(Note, DateDeDemande) {
  const struct {
    const char* texte;
    const char* date;  // nullptr: refused
  } cas[] = {
      {"31122003", "31/12/2003"}, {"31/12/2003", "31/12/2003"}, {"29022004", "29/02/2004"},
      {"01011998", "01/01/1998"}, {"32122003", nullptr},        {"01132003", nullptr},
      {"01011997", nullptr},      {"3112200", nullptr},         {"00002003", nullptr},
      {"29022003", nullptr},      {"3112200a", nullptr},        {"", nullptr},
      {"29022028", "29/02/2028"}, {"31022027", nullptr},        {"31/02/2027", nullptr},
      {"31042027", nullptr},      {"00012027", nullptr},        {"1/13/2027", nullptr},
  };
  for (const auto& c : cas) {
    const std::optional<QString> d = date_note(QLatin1String(c.texte));
    if (c.date) {
      ASSERT_TRUE(d) << c.texte;
      EXPECT_EQ(*d, QLatin1String(c.date));
    } else {
      EXPECT_FALSE(d) << c.texte;
    }
  }
}

TEST_F(Note, ControlesDeLEntete) {
  const auto refus = controle_note(BoiteNote::affaire, QString());
  ASSERT_TRUE(refus);
  EXPECT_EQ(refus->titre, chaine(223));
  EXPECT_EQ(refus->texte, QStringLiteral("Le champ référence affaire ne peut pas être vide."));
  EXPECT_FALSE(controle_note(BoiteNote::affaire, QStringLiteral("  ")));  // blanks are text
  EXPECT_EQ(controle_note(BoiteNote::item, QString())->texte, chaine(224));
  EXPECT_FALSE(controle_note(BoiteNote::quantite, QString()));
  // A date box that holds no date is refused, and says why.
  const auto date = controle_note(BoiteNote::date, QStringLiteral("32122003"));
  ASSERT_TRUE(date);
  EXPECT_EQ(date->texte, refus_date().texte);
  EXPECT_TRUE(controles_avant(BoiteNote::client).isEmpty());
  EXPECT_EQ(controles_avant(BoiteNote::quantite).size(), 7);
  EXPECT_EQ(controles_avant(BoiteNote::date),
            (QList<BoiteNote>{BoiteNote::client, BoiteNote::demande, BoiteNote::affaire}));
}

// The revision and the quantity are whole numbers typed in digits 0-9, read whole: digits of
// another script, which toInt() read as 0 while the box showed them, are refused naming the
// box, and the record keeps what it held.
TEST_F(Note, RevisionEtQuantiteLuesEntieres) {
  const struct {
    BoiteNote boite;
    const char* texte;
    std::optional<int> valeur;  // nullopt: refused
  } cas[] = {
      {BoiteNote::revision, "12", 12},
      {BoiteNote::revision, "0", 0},
      {BoiteNote::quantite, "007", 7},
      {BoiteNote::quantite, "999", 999},
      {BoiteNote::revision, "١٢", std::nullopt},    // Arabic-Indic
      {BoiteNote::revision, "１２", std::nullopt},  // full-width
      {BoiteNote::quantite, "١٢", std::nullopt},
      {BoiteNote::quantite, "۳", std::nullopt},     // Persian
      {BoiteNote::quantite, "1.5", std::nullopt},
      {BoiteNote::revision, "-1", std::nullopt},
      {BoiteNote::quantite, "1e3", std::nullopt},
  };
  for (const auto& c : cas) {
    const QString texte = QString::fromUtf8(c.texte);
    SCOPED_TRACE(c.texte);
    const auto refus = controle_note(c.boite, texte);
    ArticleCourant a = entete(ArticleCourant{});
    a.revision = 4;
    a.quantite = 5;
    saisir_entete_note(a, c.boite, texte, false);
    const std::int16_t champ = c.boite == BoiteNote::revision ? a.revision : a.quantite;
    if (c.valeur) {
      EXPECT_FALSE(refus) << refus->texte.toStdString();
      EXPECT_EQ(champ, *c.valeur);
    } else {
      ASSERT_TRUE(refus);
      const QString legende = chaine(c.boite == BoiteNote::revision ? 246 : 247);
      EXPECT_EQ(refus->boite, c.boite);
      EXPECT_EQ(refus->texte, message_boite(legende, texte));
      EXPECT_TRUE(refus->texte.contains(legende.trimmed())) << refus->texte.toStdString();
      EXPECT_EQ(champ, c.boite == BoiteNote::revision ? 4 : 5) << "the record keeps its value";
    }
  }
  // Emptied, each box holds 0; the quantity may stay empty, the revision may not.
  ArticleCourant a = entete(ArticleCourant{});
  a.revision = 4;
  saisir_entete_note(a, BoiteNote::revision, QString(), false);
  EXPECT_EQ(a.revision, 0);
  EXPECT_EQ(controle_note(BoiteNote::revision, QString())->texte, chaine(228));
  EXPECT_FALSE(date_note(QString::fromUtf8("٣١١٢٢٠٠٣")));
}

// What each header box stores as it is typed, and what the box then shows.
TEST_F(Note, EnteteSaisieDansLArticle) {
  const struct {
    BoiteNote boite;
    const char* texte;
    bool ajout_item;
    const char* montre;
  } cas[] = {
      {BoiteNote::client, "ACME", false, "ACME"},
      {BoiteNote::demande, "DQ-1", false, "DQ-1"},
      {BoiteNote::demande, "DQ-1", true, "DQ-1"},  // an added item keeps the quotation's number
      {BoiteNote::date, "3112", false, "3112"},    // as typed, until the date is confirmed
      {BoiteNote::item, "7", false, "7"},          // stored only when the box is left
      {BoiteNote::repere, "psv-1a", false, "PSV-1A"},
      {BoiteNote::revision, "12", false, "12"},
      {BoiteNote::quantite, "", false, ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    ArticleCourant a = entete(ArticleCourant{});
    const ArticleCourant avant = a;
    const QString texte = QString::fromUtf8(c.texte);
    EXPECT_EQ(saisir_entete_note(a, c.boite, texte, c.ajout_item), QString::fromUtf8(c.montre));
    EXPECT_EQ(a.nom_du_client, c.boite == BoiteNote::client ? texte : avant.nom_du_client);
    EXPECT_EQ(a.numero_demande,
              c.boite == BoiteNote::demande && !c.ajout_item ? texte : avant.numero_demande);
    EXPECT_EQ(a.date_de_demande, c.boite == BoiteNote::date ? texte : avant.date_de_demande);
    EXPECT_EQ(a.item, avant.item);
    EXPECT_EQ(a.repere, c.boite == BoiteNote::repere ? QStringLiteral("PSV-1A") : avant.repere);
    EXPECT_EQ(a.revision, c.boite == BoiteNote::revision ? 12 : avant.revision);
    EXPECT_EQ(a.quantite, c.boite == BoiteNote::quantite ? 0 : avant.quantite);
  }
  // A confirmed date is stored in its printed form; a wrong one leaves the record alone.
  ArticleCourant a = entete(ArticleCourant{});
  EXPECT_EQ(noter_date_note(a, QStringLiteral("01022004")), QStringLiteral("01/02/2004"));
  EXPECT_EQ(a.date_de_demande, QStringLiteral("01/02/2004"));
  EXPECT_FALSE(noter_date_note(a, QStringLiteral("32022004")));
  EXPECT_EQ(a.date_de_demande, QStringLiteral("01/02/2004"));
}

namespace {
// Flashing superheated water of code `code`, sized in a water part and a steam part of the
// areas given (cm²), 8500 and 1500 kg/h.
ArticleCourant eau_surchauffee(const char* code, float liquide, double vapeur) {
  ArticleCourant a = entete(ArticleCourant{});
  a.api_520 = QLatin1String(code);
  a.fluide = a.naturefluide = QStringLiteral("Liquide");
  a.nomgaz = QStringLiteral("EAU SURCHAUFFEE");
  a.eau_surchauffee = QStringLiteral("Oui");
  a.debit_eau_flash = 8500;
  a.debit_vapeur_flash = 1500;
  a.section_liquide_flash = liquide;
  a.section_vapeur_flash = vapeur;
  a.kd_vapeur_flash = 0.975f;
  return a;
}
}  // namespace

TEST_F(Note, EauSurchauffeeEnDeuxNotes) {
  ArticleCourant a = eau_surchauffee("3", 0.8123f, 3.2101);
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.kd_eau_surchauffee = 0.65f;
  a.kd = 0.65f;
  a.debitmaxi = 12000;
  const ArticleCourant avant = a;
  const QList<ArticleCourant> n = notes_a_imprimer(a);
  ASSERT_EQ(n.size(), 2);
  EXPECT_EQ(n[0].fluide, QStringLiteral("Liquide"));
  EXPECT_FLOAT_EQ(n[0].valdebit, 8500);
  EXPECT_EQ(n[0].debit, QStringLiteral("8500"));
  EXPECT_DOUBLE_EQ(double(n[0].section_calculee), 0.8123);
  EXPECT_FLOAT_EQ(n[0].kd, 0.65f);
  EXPECT_EQ(n[1].fluide, QStringLiteral("Vapeur"));
  EXPECT_EQ(n[1].naturefluide, QStringLiteral("Vapeur saturée"));
  EXPECT_FLOAT_EQ(n[1].valdebit, 1500);
  EXPECT_DOUBLE_EQ(double(n[1].section_calculee), 3.2101);
  EXPECT_FLOAT_EQ(n[1].kd, 0.975f);
  EXPECT_FLOAT_EQ(n[1].kd_utilise, 0.8775f);
  // The record keeps what the sizing left.
  EXPECT_EQ(a.fluide, avant.fluide);
  EXPECT_EQ(a.nomgaz, QStringLiteral("EAU SURCHAUFFEE"));
  EXPECT_FLOAT_EQ(a.kd, 0.65f);
  // Drawn, the steam note says saturated steam and both give their part flow and area.
  impression::PageEnregistree p;
  ASSERT_TRUE(dessiner_note(p, n[0], kFrancais, images_.dossier())) << p.erreur().toStdString();
  ASSERT_TRUE(dessiner_note(p, n[1], kFrancais, images_.dossier())) << p.erreur().toStdString();
  EXPECT_EQ(p.documents(), 2);
  EXPECT_TRUE(p.textes(1).contains(QStringLiteral(" 8500 ")));
  EXPECT_TRUE(p.textes(1).contains(QStringLiteral(" 0.8123 ")));
  EXPECT_TRUE(p.textes(1).contains(QStringLiteral(" 0.65 ")));
  EXPECT_TRUE(p.textes(2).contains(chaine_impression(635))) << p.textes(2).join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(p.textes(2).contains(QStringLiteral(" 1500 ")));
  EXPECT_TRUE(p.textes(2).contains(QStringLiteral(" 3.2101 ")));
  EXPECT_TRUE(p.textes(2).contains(QStringLiteral(" 0.975 ")));
  // An ordinary item is one note, the record itself.
  EXPECT_EQ(notes_a_imprimer(air()).size(), 1);
}

// ISO 4126-1 flashing water: each part's note prints its own area in mm² on row 34, not the
// total of the two that the orifice holds (71.82 mm² for parts of 18.2 and 53.6).
TEST_F(Note, EauSurchauffeeIsoChaquePartieSaSection) {
  ArticleCourant a = eau_surchauffee("4", 0.182f, 0.536);
  a.choixcalcul = QStringLiteral("debit");
  a.section_calculee = 0.7182;
  a.s9 = 0.7182f;
  a.kd_eau_surchauffee = 0.7f;
  const QList<ArticleCourant> n = notes_a_imprimer(a);
  ASSERT_EQ(n.size(), 2);
  const char* attendu[] = {" 18.2 ", " 53.6 "};
  for (int k = 0; k < 2; ++k) {
    impression::PageEnregistree p;
    ASSERT_TRUE(dessiner_note(p, n[k], kFrancais, images_.dossier()));
    bool vu = false;
    for (const impression::Trace& t : p.traces()) {
      if (t.y != 12500 || t.genre != impression::Trace::Genre::texte) continue;
      EXPECT_NE(t.texte, QStringLiteral(" 71.82 ")) << k;
      vu |= t.texte == QLatin1String(attendu[k]);
    }
    EXPECT_TRUE(vu) << "part " << k << ": " << attendu[k];
  }
  EXPECT_FLOAT_EQ(a.s9, 0.7182f);
}

TEST_F(Note, PageDeLExempleDAir) {
  const ArticleCourant a = air();
  impression::PageEnregistree p;
  ASSERT_TRUE(dessiner_note(p, a, kFrancais, images_.dossier())) << p.erreur().toStdString();
  EXPECT_EQ(p.documents(), 1);
  const impression::Trace* titre = p.trouver(QStringLiteral("NOTE DE CALCUL"));
  ASSERT_TRUE(titre);
  EXPECT_EQ(titre->police.taille, 17);
  EXPECT_TRUE(titre->police.gras);
  for (const char* t : {"ACME RAFFINAGE", "DQ-2003-17", "UNITE 12", "31/12/2003", "PSV-101",
                        " 10000 ", " 10.05 ", " 1.558 ", " 356.06 ", " 28.97 ", " 293.15 ",
                        "SOCIETE D'ESSAI", "Ingénieur d'essai"}) {
    EXPECT_TRUE(contient(p, QString::fromUtf8(t))) << t;
  }
  // No quotation number: the item is not stored yet; no valve drawing or model line.
  EXPECT_FALSE(contient(p, chaine_impression(243)));
  EXPECT_FALSE(contient(p, QStringLiteral("Type :")));
  // The gas rows too take one blank after the hyphen.
  EXPECT_TRUE(contient(p, QStringLiteral("21- ") + chaine_impression(87)));
  EXPECT_TRUE(contient(p, QStringLiteral(" 1- ") + chaine_impression(59)));
  // No body material chosen yet: its row is left out, not printed empty; once the selection
  // holds one, it prints with it.
  EXPECT_FALSE(p.trouver(QStringLiteral(" 9- ") + chaine_impression(78)));
  {
    ArticleCourant choisie = a;
    choisie.matierecorps = QStringLiteral("A216WCB");
    impression::PageEnregistree q;
    ASSERT_TRUE(dessiner_note(q, choisie, kFrancais, images_.dossier()));
    EXPECT_TRUE(q.trouver(QStringLiteral(" 9- ") + chaine_impression(78)));
    EXPECT_TRUE(q.trouver(QStringLiteral("A216WCB")));
  }
  // Frame down to 14550, formula picture at (6950, 12300).
  bool cadre = false, formule = false;
  for (const impression::Trace& t : p.traces()) {
    if (t.genre == impression::Trace::Genre::trait && t.x == 700 && t.y == 14550) cadre = true;
    if (t.genre == impression::Trace::Genre::image && t.x == 6950 && t.y == 12300) formule = true;
  }
  EXPECT_TRUE(cadre);
  EXPECT_TRUE(formule);

  // In English.
  impression::PageEnregistree en;
  ASSERT_TRUE(dessiner_note(en, a, kAnglais, images_.dossier()));
  EXPECT_TRUE(en.trouver(QStringLiteral("CALCULATION SHEET")));
  EXPECT_TRUE(contient(en, QStringLiteral("ACME RAFFINAGE")));
}

TEST_F(Note, LiquideIsoEtRemarques) {
  ArticleCourant a = liquide_iso();
  a.remarques = QString(120, QLatin1Char('x'));
  const ArticleCourant avant = a;
  impression::PageEnregistree p;
  ASSERT_TRUE(dessiner_note(p, a, kFrancais, images_.dossier()));
  // Pb = 1.5 + 1.013 absolute; Kv of 0 shows 1.
  EXPECT_TRUE(contient(p, QStringLiteral(" 2.513 ")));
  const impression::Trace* kv = p.trouver(QStringLiteral("Kv ="));
  ASSERT_TRUE(kv);
  bool un = false;
  for (const impression::Trace& t : p.traces()) {
    if (t.genre == impression::Trace::Genre::texte && t.y == kv->y && t.texte == QStringLiteral(" 1 "))
      un = true;
  }
  EXPECT_TRUE(un);
  // 120 characters of remarks: lines of 50, 50 and 20 from Y 13800.
  QList<const impression::Trace*> lignes;
  for (const impression::Trace& t : p.traces()) {
    if (t.genre == impression::Trace::Genre::texte && t.texte.startsWith(QLatin1Char('x')))
      lignes << &t;
  }
  ASSERT_EQ(lignes.size(), 3);
  EXPECT_EQ(lignes[0]->y, 13800);
  EXPECT_EQ(lignes[0]->x, 900);
  EXPECT_EQ(lignes[0]->texte.size(), 50);
  EXPECT_EQ(lignes[2]->texte.size(), 20);
  // The record is as it was.
  EXPECT_EQ(a.valcpression, avant.valcpression);
  EXPECT_EQ(a.kw, avant.kw);
  EXPECT_EQ(a.remarques, avant.remarques);
  EXPECT_EQ(a.valdebit, avant.valdebit);
}

// The ISO 4126-1 liquid prints the back pressure its ΔP was taken from, in bar a: 1.013 where
// the valve discharges to the atmosphere (not 0), so that P0 − Pb printed gives the area.
TEST_F(Note, PbDuLiquideIsoCommeUtilise) {
  ArticleCourant a = liquide_iso();
  for (const auto& [cpression, pb] : {std::pair{0.f, " 1.013 "}, std::pair{1.5f, " 2.513 "}}) {
    a.valcpression = cpression;
    for (const int langue : {kFrancais, kAnglais}) {
      impression::PageEnregistree p;
      ASSERT_TRUE(dessiner_note(p, a, langue, images_.dossier())) << p.erreur().toStdString();
      const impression::Trace* s = p.trouver(QStringLiteral("Pb ="));
      ASSERT_TRUE(s);
      bool vu = false;
      for (const impression::Trace& t : p.traces())
        vu |= t.genre == impression::Trace::Genre::texte && t.y == s->y && t.texte == QLatin1String(pb);
      EXPECT_TRUE(vu) << pb << " " << langue;
    }
  }
}

// The rupture disc factor's row names it Kc, as the formula picture printed beside it writes
// it, for a gas and a liquid, in both languages; nothing prints the Kq of old.
TEST_F(Note, LeDisqueDeRuptureSeNommeKcCommeDansLaFormuleImprimee) {
  const std::pair<ArticleCourant, const char*> cas[] = {{air(), "Kc"}, {liquide_iso(), "Kc ="}};
  for (const auto& [a, symbole] : cas) {
    const QString equation = equation_fenetre(fenetre_du_fichier(documents::image_formule(a)));
    EXPECT_TRUE(equation.contains(QStringLiteral("× Kc"))) << equation.toStdString();
    for (const int langue : {kFrancais, kAnglais}) {
      impression::PageEnregistree p;
      ASSERT_TRUE(dessiner_note(p, a, langue, images_.dossier())) << p.erreur().toStdString();
      EXPECT_TRUE(p.trouver(QLatin1String(symbole))) << symbole << " " << langue;
      EXPECT_FALSE(contient(p, QStringLiteral("Kq"))) << symbole << " " << langue;
    }
  }
}

TEST_F(Note, CodeAsmeEtGazIsoAutre) {
  ArticleCourant a = air();
  a.api_520 = QStringLiteral("3");
  impression::PageEnregistree p;
  ASSERT_TRUE(dessiner_note(p, a, kFrancais, images_.dossier()));
  EXPECT_TRUE(contient(p, chaine_impression(436)));
  EXPECT_TRUE(contient(p, chaine_impression(397) + QStringLiteral(" *0.9")));
  // ISO gas of a construction "autre": Kdr is the coefficient its formula used.
  a.api_520 = QStringLiteral("4");
  a.api_526 = QStringLiteral("autre");
  a.kd = 0.975f;
  a.kd_utilise = 0.84f;
  impression::PageEnregistree iso;
  ASSERT_TRUE(dessiner_note(iso, a, kFrancais, images_.dossier()));
  const impression::Trace* kdr = iso.trouver(QStringLiteral("Kdr"));
  ASSERT_TRUE(kdr);
  bool utilise = false;
  for (const impression::Trace& t : iso.traces()) {
    if (t.genre == impression::Trace::Genre::texte && t.y == kdr->y && t.texte == QStringLiteral(" 0.84 "))
      utilise = true;
  }
  EXPECT_TRUE(utilise);
}

TEST_F(Note, OrificeImposeEtImageAbsente) {
  ArticleCourant a = air();
  a.choixcalcul = QStringLiteral("Orifice impose");
  a.debitmaxi = 11798.73f;
  a.s9 = 11.86f;
  impression::PageEnregistree p;
  ASSERT_TRUE(dessiner_note(p, a, kFrancais, images_.dossier()));
  EXPECT_TRUE(contient(p, QStringLiteral(" 11798.73 ")));
  EXPECT_TRUE(contient(p, QStringLiteral(" 11.86 ")));
  EXPECT_FLOAT_EQ(a.valdebit, 10000);  // the record keeps its flow

  // A missing picture stops the note with a message; the printing road reports it.
  images_.retirer("fgazkgimpo.gif");
  impression::PageEnregistree q;
  EXPECT_FALSE(dessiner_note(q, a, kFrancais, images_.dossier()));
  EXPECT_TRUE(q.erreur().contains(QStringLiteral("fgazkgimpo.gif"))) << q.erreur().toStdString();
  definir_dossier_programme(images_.dossier());
  // The folder holds its orifex.mdb: without it the company record refuses the note first.
  ASSERT_FALSE(test::base_modifiee(images_.dossier(), QStringLiteral("SELECT 1")).isEmpty());
  services().imprimante = [](const DemandeImpression&, const TravailImpression& t) {
    impression::PageEnregistree page;
    return executer(page, t);
  };
  const IssueNotes r = imprimer_notes(a, kFrancais, etat_programme);
  EXPECT_EQ(r.imprimees, 0);
  ASSERT_EQ(r.erreurs.size(), 1);
  EXPECT_TRUE(r.erreurs.first().contains(QStringLiteral("fgazkgimpo.gif")));
  // No printer at all: a message too.
  services().imprimante = {};
  EXPECT_EQ(imprimer_notes(air(), kFrancais, etat_programme).erreurs.size(), 1);
}

// A company record that cannot be read (orifex.mdb damaged) gave documents without the
// supplier's name, printed, and no word. Each printing road refuses now, before the print
// dialog, saying the record and the damage; an empty table still prints as before.
TEST_F(Note, UneFicheSocieteIllisibleEstDiteEtRienNEstImprime) {
  int travaux = 0;
  services().imprimante = [&](const DemandeImpression&, const TravailImpression& t) {
    ++travaux;
    impression::PageEnregistree page;
    return executer(page, t);
  };
  // The pictures' folder as the program folder, with an orifex.mdb.
  definir_dossier_programme(images_.dossier());
  ASSERT_FALSE(test::base_modifiee(images_.dossier(), QStringLiteral("SELECT 1")).isEmpty());
  const IssueNotes sain = imprimer_notes(air(), kFrancais, etat_programme);
  ASSERT_EQ(sain.imprimees, 1) << sain.erreurs.join(u'\n').toStdString();
  ASSERT_EQ(travaux, 1);
  travaux = 0;
  ASSERT_TRUE(test::endommager_feuille(RenvoiChemin(QStringLiteral("orifex.mdb")),
                                       QStringLiteral("Personalisation"), 0));
  const auto dit = [](const QString& m) {
    return m.contains(QStringLiteral("Personalisation")) &&
           m.contains(QStringLiteral("orifex.mdb est endommagé")) &&
           m.contains(QStringLiteral("Rien n'est imprimé"));
  };
  const IssueNotes notes = imprimer_notes(air(), kFrancais, etat_programme);
  EXPECT_EQ(notes.imprimees, 0);
  ASSERT_EQ(notes.erreurs.size(), 1);
  EXPECT_TRUE(dit(notes.erreurs.first())) << notes.erreurs.first().toStdString();
  impression::PageEnregistree p;
  EXPECT_FALSE(dessiner_note(p, air(), kFrancais, images_.dossier()));
  EXPECT_TRUE(dit(p.erreur())) << p.erreur().toStdString();
  const IssueImpression fiche = documents::imprimer_fiche(air());
  EXPECT_EQ(fiche.resultat, ResultatImpression::echec);
  EXPECT_TRUE(dit(fiche.message)) << fiche.message.toStdString();
  EXPECT_EQ(travaux, 0);
  services().imprimante = {};
}

// The PDF file a note proposes names its quotation: the one its item is added to, or the one
// the first save of a new quotation will create, never the quotation printed before. A
// quotation not saved yet also gets the moment of printing, so that the first notes of two
// new quotations never share a name.
TEST_F(Note, LeFichierDeLaNoteNommeSonOffre) {
  const QDateTime moment(QDate(2026, 12, 13), QTime(10, 15, 30));
  const struct {
    std::int16_t ajout_item;
    std::int64_t numero;
    const char* date_enregist;
    const char* offre_courante;
    int langue;
    const char* partie;
    const char* attendu;
  } cas[] = {
      {1, 18, "", "OF17_A", kFrancais, "", "OF17_A_note_3"},  // added to quotation 17
      {0, 18, "20261213", "OF18_A", kFrancais, "", "OF18_A_note_3"},  // first item, saved
      // The first item of new quotation 18, not saved: the record still names quotation 17.
      {0, 18, "", "OF17_A", kFrancais, "", "OF18_A_note_3_20261213-101530"},
      {0, 18, "", "", kAnglais, "liquid", "OF18_A_calculation_note_3_liquid_20261213-101530"},
      {0, 0, "", "", kFrancais, "", "note_3_20261213-101530"},  // no number begun
  };
  for (const auto& c : cas) {
    EtatProgramme e;
    e.ajout_item = c.ajout_item;
    e.numero = c.numero;
    e.lettre_poste = QStringLiteral("A");
    ArticleCourant a = air();
    a.date_enregist = QLatin1String(c.date_enregist);
    a.offre_courante = QLatin1String(c.offre_courante);
    EXPECT_EQ(nom_fichier_note(a, e, c.langue, QLatin1String(c.partie), moment).toStdString(),
              c.attendu);
  }

  // Through the print button: the first note of new quotation 18, then of its next item.
  QStringList fichiers;
  services().imprimante = [&](const DemandeImpression& d, const TravailImpression&) {
    fichiers << d.fichier;
    return IssueImpression{ResultatImpression::annule, {}};
  };
  etat_programme.numero = 18;
  etat_programme.lettre_poste = QStringLiteral("A");
  ArticleCourant a = air();
  a.item = QStringLiteral("1");
  imprimer_notes(a, kFrancais, etat_programme);
  etat_programme.ajout_item = 1;
  a.offre_courante = QStringLiteral("OF18_A");
  a.item = QStringLiteral("2");
  imprimer_notes(a, kFrancais, etat_programme);
  ASSERT_EQ(fichiers.size(), 2);
  EXPECT_TRUE(fichiers[0].startsWith(QLatin1String("OF18_A_note_1_"))) << fichiers[0].toStdString();
  EXPECT_EQ(fichiers[1], QStringLiteral("OF18_A_note_2"));
}
