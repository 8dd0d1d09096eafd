-- Discharge coefficients Kd of the valve, one row per table, one column per fluid
-- (GAZ: gas and vapour, Vapeur: steam, Liquide: liquid). Only the first row is read.
--
-- api52093 (API 520 without certification): published standard values of API RP 520
--   Part I. Gas, vapour and steam: 0.975, the effective coefficient for preliminary sizing
--   with API 526 effective areas. Liquid: 0.62, the effective coefficient of the sizing of
--   liquid valves not requiring capacity certification (API RP 520 Part I, 8th edition
--   2008, section 5.9: relieving pressure 1.25 x set pressure, with the overpressure factor
--   Kp), which is the method code "1" sizes by. (0.65 is the certified method's value at
--   10 % overpressure; earlier builds shipped it here, and the program puts a database that
--   still holds exactly that right when it starts.)
-- api520avec (API 520 with certification, ASME VIII div. 1): MADE UP for this suite (no
--   public source): the certified coefficients belong to the manufacturer of the valve.
--   The row ships with the API 520 preliminary values so that the certified codes can be
--   tried out; the user replaces them with the certified ones in the coefficient editor.
-- iso_coeffecoul (ISO 4126-1, derated coefficients Kdr = Kd x 0.9): MADE UP for this
--   suite (no public source): the same placeholders derated, 0.975 x 0.9 = 0.877 (5
--   characters) and 0.65 x 0.9 = 0.585; to be replaced with the manufacturer's Kdr.

CREATE TABLE "api52093" ("GAZ" TEXT, "Vapeur" TEXT, "Liquide" TEXT);
INSERT INTO "api52093" VALUES ('0.975', '0.975', '0.62');

-- Made-up placeholder row (see above).
CREATE TABLE "api520avec" ("GAZ" TEXT, "Vapeur" TEXT, "Liquide" TEXT);
INSERT INTO "api520avec" VALUES ('0.975', '0.975', '0.65');

-- Made-up placeholder row (see above).
CREATE TABLE "iso_coeffecoul" ("GAZ" TEXT, "Vapeur" TEXT, "Liquide" TEXT);
INSERT INTO "iso_coeffecoul" VALUES ('0.877', '0.877', '0.585');
