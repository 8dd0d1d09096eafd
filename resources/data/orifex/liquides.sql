-- Usual liquids offered by the liquid entry window, in alphabetical order of the French
-- name, with the name in French, English, German and Spanish (upper case, no accents, at
-- most 30 characters) and the relative density to water (at most 5 characters).
--
-- The names "EAU SURCHAUFFEE" / "SUPERHEAT WATER" switch on the flashing-water
-- calculation and "EAU" / "WATER" is the plain water it falls back to: both are used
-- exactly as written here.
-- Sources: published physical properties of standard handbooks, density at 20 °C (liquefied
-- gases: saturated liquid at 20 °C; solutions: the mass concentration given in the name).
-- Rows MADE UP for this suite (commercial grades and mixtures without a single published
-- value: typical densities) are marked below.

CREATE TABLE "liquide" ("Nom Français" TEXT, "Densité" TEXT, "Nom Anglais" TEXT, "Nom Allemand" TEXT, "Nom Espagnol" TEXT);
INSERT INTO "liquide" VALUES
  ('ACETATE D''ETHYLE', '0.900', 'ETHYL ACETATE', 'ETHYLACETAT', 'ACETATO DE ETILO'),
  ('ACETONE', '0.790', 'ACETONE', 'ACETON', 'ACETONA'),
  ('ACIDE ACETIQUE', '1.049', 'ACETIC ACID', 'ESSIGSAEURE', 'ACIDO ACETICO'),
  ('ACIDE CHLORHYDRIQUE 33%', '1.164', 'HYDROCHLORIC ACID 33%', 'SALZSAEURE 33%', 'ACIDO CLORHIDRICO 33%'),
  ('ACIDE NITRIQUE 65%', '1.391', 'NITRIC ACID 65%', 'SALPETERSAEURE 65%', 'ACIDO NITRICO 65%'),
  ('ACIDE SULFURIQUE 98%', '1.836', 'SULPHURIC ACID 98%', 'SCHWEFELSAEURE 98%', 'ACIDO SULFURICO 98%'),
  ('AMMONIAC LIQUIDE', '0.610', 'LIQUID AMMONIA', 'FLUESSIGAMMONIAK', 'AMONIACO LIQUIDO'),
  ('BENZENE', '0.877', 'BENZENE', 'BENZOL', 'BENCENO'),
  ('BUTANE LIQUIDE', '0.579', 'LIQUID BUTANE', 'FLUESSIGBUTAN', 'BUTANO LIQUIDO'),
  ('CYCLOHEXANE', '0.779', 'CYCLOHEXANE', 'CYCLOHEXAN', 'CICLOHEXANO'),
  ('EAU', '1.000', 'WATER', 'WASSER', 'AGUA'),
  ('EAU DE MER', '1.025', 'SEA WATER', 'MEERWASSER', 'AGUA DE MAR'),  -- MADE UP: typical sea water, salinity 35 g/kg
  ('EAU SURCHAUFFEE', '1.000', 'SUPERHEAT WATER', 'HEISSWASSER', 'AGUA SOBRECALENTADA'),  -- the flashing-water case; its density comes from the water table
  ('ESSENCE', '0.740', 'GASOLINE', 'BENZIN', 'GASOLINA'),  -- MADE UP: typical motor gasoline
  ('ETHANOL', '0.789', 'ETHANOL', 'ETHANOL', 'ETANOL'),
  ('ETHYLENE GLYCOL', '1.113', 'ETHYLENE GLYCOL', 'ETHYLENGLYKOL', 'ETILENGLICOL'),
  ('FIOUL LOURD', '0.980', 'HEAVY FUEL OIL', 'SCHWEROEL', 'FUELOLEO PESADO'),  -- MADE UP: typical heavy fuel oil
  ('GAZOLE', '0.840', 'DIESEL OIL', 'DIESELKRAFTSTOFF', 'GASOLEO'),  -- MADE UP: typical diesel oil
  ('GLYCERINE', '1.261', 'GLYCERINE', 'GLYCERIN', 'GLICERINA'),
  ('HEPTANE', '0.684', 'N-HEPTANE', 'N-HEPTAN', 'N-HEPTANO'),
  ('HEXANE', '0.659', 'N-HEXANE', 'N-HEXAN', 'N-HEXANO'),
  ('KEROSENE', '0.800', 'KEROSENE', 'KEROSIN', 'QUEROSENO'),  -- MADE UP: typical kerosene
  ('METHANOL', '0.792', 'METHANOL', 'METHANOL', 'METANOL'),
  ('PETROLE BRUT', '0.870', 'CRUDE OIL', 'ROHOEL', 'PETROLEO CRUDO'),  -- MADE UP: typical crude oil
  ('PROPANE LIQUIDE', '0.500', 'LIQUID PROPANE', 'FLUESSIGPROPAN', 'PROPANO LIQUIDO'),
  ('SOUDE CAUSTIQUE 50%', '1.525', 'CAUSTIC SODA 50%', 'NATRONLAUGE 50%', 'SOSA CAUSTICA 50%'),
  ('TOLUENE', '0.867', 'TOLUENE', 'TOLUOL', 'TOLUENO');
