-- Trim materials, seats, levers, springs and flange facings offered by the accessories
-- window. Rows are read in stored order; the window relies on some positions:
--   * accessoires (levers and caps): line 1 is proposed for gas and liquid, line 2 for steam
--     when the window opens, line 3 for a closed and line 4 for an open steam bonnet once the
--     bonnet is confirmed;
--   * matiereressort (springs): line 1 from -59.44 °C up to 232.77 °C, line 2 above,
--     line 3 below -59.44 °C, line 5 for a stainless body A351CF8M;
--   * facing tables: the first row carries the code proposed by default (RF for ASME flanges,
--     Form C for DIN, B1 for ISO classes 20 and 50 and every ISO outlet, B2 for the higher ISO
--     inlet classes);
--   * the nozzle and disc lists hold "316L" (the default trim, the only one that can be
--     stellited), and the bonnet list holds the six body materials of the selection.
-- Texts must fit the item row: bonnet material 10 characters, nozzle 20 (with " Stellité"),
-- disc 25, bellows 20, seat 12, lever and spring 40.
--
-- Sources:
--   * Material designations: ASTM A216 (WCB), A217 (WC6), A352 (LC3, LCB), A351 (CF8M, CN7M),
--     A494 (M35-1) castings; UNS/AISI trim grades (316L, 316, 304L, 17-4 PH, Monel 400,
--     Hastelloy C276, Inconel 625/X-750, duplex 2205).
--   * O-ring seat temperature limits: the published general-purpose (standard compound)
--     service temperature ranges of the elastomer families (elastomer suppliers' O-ring
--     handbooks: NBR -30/+100 °C, HNBR -30/+150 °C, EPDM -45/+130 °C, CR -40/+100 °C,
--     VMQ -55/+200 °C, FKM -15/+200 °C, FFKM -15/+260 °C), PTFE -200/+230 °C.
--   * O-ring seat set-pressure limits: made up for this suite (no public source; they stand
--     for a manufacturer's soft-seat design limits and are marked below).
--   * Lever and spring texts: the French and English texts the printing program converts
--     between (so a stored item prints in either language).
--   * Facings: ASME B16.5 facings (RF, FF, RTJ, male/female, tongue/groove); DIN 2526 sealing
--     face forms (A, B, C, D, E, F, N, V13/R13, V14/R14); EN 1092-1 / ISO 7005-1 facing types
--     (A flat face, B1 raised face for the lower classes, B2 raised face finer finish for the
--     higher classes, C/D tongue and groove, E/F spigot and recess, G/H O-ring spigot and
--     groove).

CREATE TABLE "matierechapeau" ("matiere" TEXT(10));
INSERT INTO "matierechapeau" VALUES
('A216WCB'),
('A217WC6'),
('A352LC3'),
('A351CF8M'),
('A494M35-1'),
('A351CN7M'),
('A352LCB'),
('A105');

CREATE TABLE "matierebuse" ("matiere" TEXT(20));
INSERT INTO "matierebuse" VALUES
('316L'),
('316'),
('304L'),
('17-4 PH'),
('Duplex 2205'),
('Monel 400'),
('Hastelloy C276'),
('Inconel 625');

CREATE TABLE "matiereclapet" ("matiere" TEXT(25));
INSERT INTO "matiereclapet" VALUES
('316L'),
('316'),
('304L'),
('17-4 PH'),
('Duplex 2205'),
('Monel 400'),
('Hastelloy C276'),
('Inconel 625');

CREATE TABLE "matieresoufflet" ("matiere" TEXT(20));
INSERT INTO "matieresoufflet" VALUES
('316L'),
('Inconel 625'),
('Hastelloy C276'),
('Monel 400');

-- matiere, minimum and maximum relieving temperature (°C), minimum and maximum set pressure
-- (bar g). Temperatures: published ranges (see above). Set pressures: made up for this suite.
-- An empty limit means no limit on that side (the seat check skips it); any other cell is a
-- number, whole, or the table is refused with the cell named. A name is shown as it stands in
-- both languages: trade names with their ISO 1629 letters, written without accents.
CREATE TABLE "matierejointtorique" (
  "matiere" TEXT(12), "minitemp" TEXT, "maxitemp" TEXT, "minitarage" TEXT, "maxitarage" TEXT);
INSERT INTO "matierejointtorique" VALUES
('Nitrile NBR', '-30', '100', '0.5', '100'),
('HNBR', '-30', '150', '0.5', '100'),
('EPDM', '-45', '130', '0.5', '70'),
('Neoprene CR', '-40', '100', '0.5', '70'),
('Silicone VMQ', '-55', '200', '0.5', '40'),
('Viton FKM', '-15', '200', '0.5', '100'),
('Kalrez FFKM', '-15', '260', '1', '100'),
('PTFE', '-200', '230', '2', '50');

-- Spring materials, French and English; positions 1, 2, 3 and 5 are proposed by the window.
CREATE TABLE "matiereressort" ("matiere" TEXT(40), "matiereanglais" TEXT(40));
INSERT INTO "matiereressort" VALUES
('Acier carbone', 'Carbon steel'),
('Acier haute température', 'High temp alloy steel'),
('Acier basse température', 'Low temp alloy steel'),
('Inconel', 'High Nickel Alloy'),
('Acier inoxydable 316', '316 stainless steel');

-- Levers and caps, French and English; positions 1 to 4 are proposed by the window.
CREATE TABLE "accessoires" ("levier" TEXT(40), "levieranglais" TEXT(40));
INSERT INTO "accessoires" VALUES
('Capuchon vissé', 'Screwed cap'),
('Capuchon vissé à levier étanche', 'Screwed cap and packed lever'),
('Capuchon boulonné à levier étanche', 'Bolted cap and packed lever'),
('Capuchon vissé à levier simple', 'Screwed cap and plain lever'),
('Ouverture à distance par air', 'Remote air actuator');

-- ASME B16.5 flanges (inlet and outlet).
CREATE TABLE "faceansientree" ("textfrancais" TEXT(40), "textanglais" TEXT(40), "code" TEXT(15));
INSERT INTO "faceansientree" VALUES
('Face surélevée', 'Raised face', 'RF'),
('Face plate', 'Flat face', 'FF'),
('Joint annulaire', 'Ring type joint', 'RTJ'),
('Emboîtement mâle', 'Large male', 'LM'),
('Emboîtement femelle', 'Large female', 'LF'),
('Languette', 'Large tongue', 'LT'),
('Rainure', 'Large groove', 'LG');

CREATE TABLE "faceansisortie" ("textfrancais" TEXT(40), "textanglais" TEXT(40), "code" TEXT(15));
INSERT INTO "faceansisortie" VALUES
('Face surélevée', 'Raised face', 'RF'),
('Face plate', 'Flat face', 'FF'),
('Joint annulaire', 'Ring type joint', 'RTJ'),
('Emboîtement mâle', 'Large male', 'LM'),
('Emboîtement femelle', 'Large female', 'LF');

-- DIN flanges, and ISO PN 16 and PN 40 (DIN 2526 sealing faces).
CREATE TABLE "facedinentree" ("textfrancais" TEXT(40), "textanglais" TEXT(40), "code" TEXT(15));
INSERT INTO "facedinentree" VALUES
('Forme C : portée de joint tournée', 'Form C: turned raised face', 'Form C'),
('Forme A : face brute', 'Form A: unmachined face', 'Form A'),
('Forme B : face tournée', 'Form B: turned face', 'Form B'),
('Forme D : portée de joint fine', 'Form D: fine raised face', 'Form D'),
('Forme E : portée de joint très fine', 'Form E: very fine raised face', 'Form E'),
('Forme F : emboîtement femelle', 'Form F: recess', 'Form F'),
('Forme N : rainure', 'Form N: groove', 'Form N'),
('Forme V13 : emboîtement mâle', 'Form V13: male face', 'Form V13'),
('Forme R13 : emboîtement femelle', 'Form R13: female face', 'Form R13');

CREATE TABLE "facedinsortie" ("textfrancais" TEXT(40), "textanglais" TEXT(40), "code" TEXT(15));
INSERT INTO "facedinsortie" VALUES
('Forme C : portée de joint tournée', 'Form C: turned raised face', 'Form C'),
('Forme A : face brute', 'Form A: unmachined face', 'Form A'),
('Forme B : face tournée', 'Form B: turned face', 'Form B'),
('Forme D : portée de joint fine', 'Form D: fine raised face', 'Form D'),
('Forme E : portée de joint très fine', 'Form E: very fine raised face', 'Form E');

-- ISO PN 20 and PN 50 inlets, and every ISO outlet: raised face B1 first.
CREATE TABLE "faceisoentree20" ("textfrancais" TEXT(40), "textanglais" TEXT(40), "code" TEXT(15));
INSERT INTO "faceisoentree20" VALUES
('Type B1 : face surélevée', 'Type B1: raised face', 'B1'),
('Type A : face plate', 'Type A: flat face', 'A'),
('Type B2 : face surélevée fine', 'Type B2: fine raised face', 'B2'),
('Type E : emboîtement mâle', 'Type E: spigot', 'E'),
('Type F : emboîtement femelle', 'Type F: recess', 'F');

CREATE TABLE "faceisoentree50" ("textfrancais" TEXT(40), "textanglais" TEXT(40), "code" TEXT(15));
INSERT INTO "faceisoentree50" VALUES
('Type B1 : face surélevée', 'Type B1: raised face', 'B1'),
('Type B2 : face surélevée fine', 'Type B2: fine raised face', 'B2'),
('Type C : languette', 'Type C: tongue', 'C'),
('Type D : rainure', 'Type D: groove', 'D'),
('Type E : emboîtement mâle', 'Type E: spigot', 'E'),
('Type F : emboîtement femelle', 'Type F: recess', 'F');

-- ISO classes above 50: the finer raised face B2 first.
CREATE TABLE "faceisoentree100" ("textfrancais" TEXT(40), "textanglais" TEXT(40), "code" TEXT(15));
INSERT INTO "faceisoentree100" VALUES
('Type B2 : face surélevée fine', 'Type B2: fine raised face', 'B2'),
('Type B1 : face surélevée', 'Type B1: raised face', 'B1'),
('Type C : languette', 'Type C: tongue', 'C'),
('Type D : rainure', 'Type D: groove', 'D'),
('Type G : emboîtement joint torique', 'Type G: O-ring spigot', 'G'),
('Type H : gorge joint torique', 'Type H: O-ring groove', 'H');

CREATE TABLE "faceisosortie20" ("textfrancais" TEXT(40), "textanglais" TEXT(40), "code" TEXT(15));
INSERT INTO "faceisosortie20" VALUES
('Type B1 : face surélevée', 'Type B1: raised face', 'B1'),
('Type A : face plate', 'Type A: flat face', 'A'),
('Type B2 : face surélevée fine', 'Type B2: fine raised face', 'B2');

CREATE TABLE "faceisosortie50" ("textfrancais" TEXT(40), "textanglais" TEXT(40), "code" TEXT(15));
INSERT INTO "faceisosortie50" VALUES
('Type B1 : face surélevée', 'Type B1: raised face', 'B1'),
('Type B2 : face surélevée fine', 'Type B2: fine raised face', 'B2'),
('Type E : emboîtement mâle', 'Type E: spigot', 'E'),
('Type F : emboîtement femelle', 'Type F: recess', 'F');
