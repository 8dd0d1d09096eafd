/*
 * Builds the values of one item row of a quotation table and the SQL that describes that row.
 * Constructeur appends one value per call and takes the field it checks from the number of values
 * already appended, so the calls in valeurs_ligne_offre must follow the field order of
 * champs_offre, one call per field. A value that breaks its field's limits becomes a fault in the
 * caller's list and a typed null, which keeps later values in place. champs_offre copies the field
 * descriptions once from the row's column declaration, and table creation, name lookup and the
 * structure check all read that copy.
 */
#include "quotation/ligne_offre.h"

#include <cmath>
#include <limits>

#include "common/base.h"
#include "common/langue.h"
#include "common/monnaie.h"
#include "common/nombres.h"
#include "common/plages_colonnes.h"
#include "affaire/article.h"
#include "affaire/etat.h"
#include "quotation/declaration_ligne.h"

namespace orifex {

namespace {

// No range check: nom_champ_offre checks the index first, and the other callers stay within the
// field count.
QString nom(int i) { return QString::fromUtf8(champs_offre()[static_cast<std::size_t>(i)].nom); }

// The text fields typed in the item window (and the quotation name and language the program
// sets): they must hold a text. The other text fields stay null when their member is empty.
bool texte_obligatoire(int i) {
  // The range test holds only while the fields from nom_du_client to repere have consecutive
  // indices.
  return (i >= champ::nom_du_client && i <= champ::repere) || i == champ::langue;
}


// Declared here because Constructeur calls these before their definitions below.
double simple(float v);
long long entier_arrondi(double v);

// Each method appends exactly one value on every path, so the position of each value always
// matches its field, even after a fault.
class Constructeur {
 public:
  explicit Constructeur(QStringList* fautes) : fautes_(fautes) {}

  void texte(const QString& valeur) {
    // The field being filled is the next one: after three values, field 3.
    const int i = static_cast<int>(valeurs_.size());
    const ChampOffre& c = champs_offre()[static_cast<std::size_t>(i)];
    if (valeur.isEmpty()) {
      if (texte_obligatoire(i)) {
        faute(texte_local(QStringLiteral("« %1 » : texte vide"),
                          QStringLiteral("\"%1\": empty text"))
                  .arg(nom(i)));
      }
      // A mandatory empty text is still appended as a null, once its fault is recorded.
      valeurs_.append(QVariant(QMetaType(QMetaType::QString)));
      return;
    }
    // A text too long for its field is still appended; the fault alone keeps the row from being
    // written.
    if (!db::texte_stockable(valeur, c.largeur)) {
      faute(texte_local(QStringLiteral("« %1 » : %2 caractères, %3 au plus"),
                        QStringLiteral("\"%1\": %2 characters, at most %3"))
                .arg(nom(i))
                .arg(valeur.size())
                .arg(c.largeur));
    }
    valeurs_.append(valeur);
  }

  // A number in a text field.
  void nombre_texte(double valeur, int decimales) {
    const int i = static_cast<int>(valeurs_.size());
    const int largeur = champs_offre()[static_cast<std::size_t>(i)].largeur;
    const QString t = texte_nombre(valeur, largeur, decimales);
    if (t.isEmpty()) {
      faute(texte_local(QStringLiteral("« %1 » : %2 ne tient pas en %3 caractères"),
                        QStringLiteral("\"%1\": %2 does not fit in %3 characters"))
                .arg(nom(i))
                .arg(valeur)
                .arg(largeur));
      valeurs_.append(QVariant(QMetaType(QMetaType::QString)));
      return;
    }
    valeurs_.append(t);
  }

  // A Single as the user sees it: its seven significant digits, not its binary tail.
  void monnaie(float valeur) { monnaie(simple(valeur)); }
  void monnaie(double valeur) {
    const int i = static_cast<int>(valeurs_.size());
    // Currency keeps four decimals and about 15 significant digits.
    if (!std::isfinite(valeur) || std::fabs(valeur) > 9.0e14) {
      faute(hors_limites(i, valeur));
      valeurs_.append(QVariant(QMetaType(QMetaType::Double)));
      return;
    }
    valeurs_.append(static_cast<double>(Monnaie(valeur)));
  }

  void entier(long long valeur) {
    const int i = static_cast<int>(valeurs_.size());
    // SMALLINT range: 40000 or -40000 is refused, and a null Int takes its place.
    if (valeur < std::numeric_limits<std::int16_t>::min() ||
        valeur > std::numeric_limits<std::int16_t>::max()) {
      faute(hors_limites(i, static_cast<double>(valeur)));
      valeurs_.append(QVariant(QMetaType(QMetaType::Int)));
      return;
    }
    valeurs_.append(static_cast<int>(valeur));
  }

  // A member kept as text that the row holds as a whole number: blank while nothing set it
  // (0); otherwise read whole, never by its leading number ("15O" or "150.5" refuse the row).
  void entier_texte(const QString& texte) {
    // A blank text goes through entier(0) and is stored as 0, not as null.
    if (texte.trimmed().isEmpty()) return entier(0);
    const std::optional<double> n = nombre_entier(texte);
    if (!n || *n != std::floor(*n)) {
      faute(texte_local(QStringLiteral("« %1 » : « %2 » n'est pas un nombre entier"),
                        QStringLiteral("\"%1\": \"%2\" is not a whole number"))
                .arg(nom(static_cast<int>(valeurs_.size())), texte.trimmed()));
      valeurs_.append(QVariant(QMetaType(QMetaType::Int)));
      return;
    }
    // An integral value such as 150.0 is rounded, then checked against the SMALLINT range by
    // entier.
    entier(entier_arrondi(*n));
  }

  // Stored as ISO text, for instance "2000-01-31" (yyyy-MM-dd).
  void date(const QDate& jour) { valeurs_.append(jour.toString(Qt::ISODate)); }
  void nul(QMetaType::Type type) { valeurs_.append(QVariant(QMetaType(type))); }

  // Rvalue-qualified: the list is moved out, so it is called once, on std::move of the builder.
  QVariantList resultat() && { return std::move(valeurs_); }

 private:
  static QString hors_limites(int i, double valeur) {
    return texte_local(QStringLiteral("« %1 » : %2 hors limites"),
                       QStringLiteral("\"%1\": %2 out of range"))
        .arg(nom(i))
        .arg(valeur);
  }
  void faute(const QString& f) {
    // With no list given, faults are dropped but the values are still built the same way.
    if (fautes_) fautes_->append(f);
  }
  QStringList* fautes_;
  QVariantList valeurs_;
};

double simple(float v) {
  // 0.1f holds about 0.100000001490116; written with 7 significant digits it gives "0.1", read
  // back as 0.1. Infinities and NaN skip the text step.
  return std::isfinite(v) ? QString::number(v, 'g', 7).toDouble() : static_cast<double>(v);
}

// A whole number written into a text field or an Integer field: rounded half away from zero.
long long entier_arrondi(double v) {
  // A non-finite value becomes the largest long long, which entier then refuses as out of range.
  // llround rounds 2.5 to 3 and -2.5 to -3.
  if (!std::isfinite(v)) return std::numeric_limits<long long>::max();
  return std::llround(v);
}

}  // namespace

QString type_sql_champ(const ChampOffre& c) {
  switch (c.type) {
    case TypeChamp::Texte:
      return QStringLiteral("TEXT(%1)").arg(c.largeur);
    case TypeChamp::Entier:
      return QStringLiteral("SMALLINT");
    case TypeChamp::Monnaie:
      return QStringLiteral("CURRENCY");
    case TypeChamp::Date:
      return QStringLiteral("DATE");
  }
  // Reached only for a type outside the four enumerators.
  return QString();
}

QString nom_champ_offre(int indice) {
  if (indice < 0 || indice >= NOMBRE_CHAMPS_OFFRE) return QString();
  return nom(indice);
}

const std::array<ChampOffre, NOMBRE_CHAMPS_OFFRE>& champs_offre() {
  // Filled on first call only. Entries beyond the declared columns stay value-initialised.
  static const std::array<ChampOffre, NOMBRE_CHAMPS_OFFRE> champs = [] {
    std::array<ChampOffre, NOMBRE_CHAMPS_OFFRE> r{};
    const std::vector<ColonneLigneOffre>& colonnes = colonnes_ligne_offre();
    for (std::size_t i = 0; i < r.size() && i < colonnes.size(); ++i) r[i] = colonnes[i].champ;
    return r;
  }();
  return champs;
}

int indice_champ_offre(const QString& n) {
  for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
    // Linear scan; the first field whose name matches, ignoring case, wins.
    if (nom(i).compare(n, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QString sql_creation_table_offre(const QString& table) {
  QStringList colonnes;
  for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
    const ChampOffre& c = champs_offre()[static_cast<std::size_t>(i)];
    colonnes << db::identifiant(nom(i)) + QLatin1Char(' ') + type_sql_champ(c);
  }
  return QStringLiteral("CREATE TABLE %1 (%2)")
      .arg(db::identifiant(table), colonnes.join(QStringLiteral(", ")));
}

bool structure_offre_conforme(const QStringList& champs) {
  // The field count plus one is accepted only when the extra, last field is the price mark.
  if (champs.size() == NOMBRE_CHAMPS_OFFRE + 1) {
    if (champs.last().compare(nom_champ_prix_fixe(), Qt::CaseInsensitive) != 0) return false;
  } else if (champs.size() != NOMBRE_CHAMPS_OFFRE) {
    return false;
  }
  for (int i = 0; i < NOMBRE_CHAMPS_OFFRE; ++i) {
    // Names are compared by position, so the same names in another order are not conforming.
    if (champs[i].compare(nom(i), Qt::CaseInsensitive) != 0) return false;
  }
  return true;
}

QString texte_nombre(double valeur, int largeur, int decimales) {
  if (!std::isfinite(valeur)) return QString();
  // If the text with four decimals is 8 characters long in a field 6 wide, it is retried with 3
  // decimals, then 2, until one fits. A failure even at 0 decimals gives the empty result.
  for (int d = decimales; d >= 0; --d) {
    const QString t = texte_decimales(valeur, d);
    if (t.size() <= largeur) return t;
  }
  return QString();
}

QVariantList valeurs_ligne_offre(const ArticleCourant& a, const ContexteLangue& langue,
                                 const QDate& jour, QStringList* fautes) {
  // Every call below fills the next field, so inserting, removing or reordering a call shifts
  // every later value.
  Constructeur r(fautes);

  r.texte(a.nom_du_client);
  r.texte(a.numero_demande);
  r.texte(a.affaire);
  r.texte(a.date_de_demande);
  r.texte(a.item);
  r.texte(a.offre_courante);
  r.texte(a.repere);
  r.entier(a.revision);
  r.entier(a.quantite);
  r.date(jour);
  r.texte(langue.langue);
  r.monnaie(a.cp_cv);
  r.monnaie(a.massemol);
  r.monnaie(a.densitegaz);
  r.texte(a.temp);
  r.texte(a.tempmeca);
  r.texte(a.nomgaz);
  r.texte(a.unitetemp);
  r.texte(a.unitetempmeca);
  r.texte(a.unitetarage);
  r.texte(a.tarage);
  r.texte(a.unitedebit);
  r.texte(a.debit);
  r.texte(a.choixnorme);
  r.texte(a.naturefluide);
  r.texte(a.cpression);
  r.texte(a.unitepservice);
  r.texte(a.soufflet);
  r.texte(a.naturecpression);
  r.texte(a.api_520);
  // A special construction: "autre" does not fit the field's four characters.
  r.texte(est_construction_speciale(a.api_526) ? code_construction_speciale() : a.api_526);
  r.texte(a.selectnorme);
  r.texte(a.norme);
  r.texte(a.matierecorps);
  r.texte(a.symbolbuse);
  // Kept as text in the record but stored as a whole number, through entier_texte's checks.
  r.entier_texte(a.classepression);
  r.texte(a.entraxea);
  r.texte(a.entraxeb);
  r.texte(a.hauteur);
  r.texte(a.poidsunit);
  r.texte(a.dnentree);
  r.texte(a.dnsortie);
  r.texte(a.ressort);
  r.texte(a.levier);
  r.texte(a.nace);
  r.texte(a.faceentree);
  r.texte(a.facesortie);
  r.texte(a.visessai);
  r.texte(a.ratingentree);
  r.texte(a.ratingsortie);
  // Passed through simple first, so the stored text shows the float's seven significant digits.
  r.nombre_texte(simple(a.sectionbuse), 4);
  r.texte(a.figure);
  r.nombre_texte(simple(a.debitmaxi), 4);
  r.entier(langue.ecran);
  r.monnaie(a.facteur_z);
  r.nombre_texte(static_cast<double>(a.section_calculee), 4);
  r.texte(a.unite_cpression);
  r.monnaie(a.valtempmeca);
  r.monnaie(a.valdebit);
  r.monnaie(a.valtarage);
  r.monnaie(a.valsurpression);
  r.monnaie(a.valcpression);
  r.monnaie(a.valtempk);
  r.monnaie(a.valtemp);
  r.monnaie(a.c);
  r.monnaie(a.c1);
  r.monnaie(a.valpservice);
  r.monnaie(a.valdiscrupt);
  r.monnaie(a.plouvert);
  r.monnaie(a.correction_cpression);
  // The flag is stored in a currency field, so it is converted to double.
  r.monnaie(static_cast<double>(a.indicateur_unitdebit));
  r.nombre_texte(simple(a.section_calculee_sq), 4);
  r.monnaie(a.kd);
  r.monnaie(a.pression_service);
  r.monnaie(a.valreglageressort);
  r.texte(a.fluide);
  r.monnaie(a.p1);
  r.monnaie(a.kw);
  r.monnaie(a.valviscosite);
  r.monnaie(a.kp);
  r.monnaie(a.kq);
  r.monnaie(a.k6);
  r.monnaie(a.k1);
  r.monnaie(a.valdiscrupt);  // discrupt: the same value as valdiscrupt
  r.nul(QMetaType::Double);  // valdensegaz: never written
  r.monnaie(a.kb);
  r.monnaie(a.viscosite);
  r.texte(a.unite_viscosite);
  r.monnaie(lire_nombre(a.date_enregist));
  r.texte(a.remarques);
  r.texte(a.choixcalcul);
  r.monnaie(a.visco);
  r.texte(a.normebrides);
  // A liquid item stores no noise or force (0), never values left by an earlier item.
  const bool sans_bruit = sans_bruit_ni_force(a);
  for (const float v : {a.force, a.bruit1, a.bruit30}) {
    // For instance a force of 12.5f gives 12.5, rounds to 13, and is written "13" with no
    // decimals.
    r.nombre_texte(sans_bruit ? 0.0 : static_cast<double>(entier_arrondi(simple(v))), 0);
  }
  r.texte(a.busematiere);
  r.texte(a.clapetmatiere);
  r.texte(a.souffletmatiere);
  r.nul(QMetaType::QString);  // code_construction: never written
  r.texte(a.etat_chapeau);
  r.texte(a.matierejt);
  r.texte(a.chapeaumatiere);
  r.texte(a.guidematiere);
  r.nombre_texte(simple(a.s9), 4);
  r.monnaie(a.volumemassique);
  r.monnaie(a.viso);
  r.monnaie(a.ciso);
  // One value per call: the list is only as long as the number of calls above.
  QVariantList valeurs = std::move(r).resultat();
  return valeurs;
}

}  // namespace orifex
