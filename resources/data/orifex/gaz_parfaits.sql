-- Perfect gases offered by the gas entry window, in alphabetical order of the French
-- name, with the name in French, English, German and Spanish (upper case, no accents, at
-- most 30 characters), molecular mass M (kg/kmol), relative density to air and ratio of
-- specific heats Cp/cv.
--
-- Sources: published standard values: M and the ideal-gas Cp/cv at 15 °C (60 °F) and
-- 1 atm of the API 520 Part I table of gas properties; for the gases it does not list,
-- the ideal-gas heat capacity at 15 °C of standard handbooks (Cp/cv = Cp / (Cp - R)).
-- "Densité" = M / 28.97 truncated to 3 decimals, the density the gas window computes.
-- The window computes it from M and never reads this column: an empty "Densité" means none
-- given. "Masse Moléculaire" and "Cp/cv" are never empty; they and "Densité", when not
-- empty, are numbers, whole,
-- or the table is refused with the cell named.
-- Cp/cv is written with 2 decimals so that the window's Cp/cv check accepts it.
-- One row is MADE UP for this suite (no single published value) and marked below: the
-- typical natural gas.

CREATE TABLE "gazparfaits" ("Nom Français" TEXT, "Masse Moléculaire" TEXT, "Densité" TEXT, "Cp/cv" TEXT, "Nom Anglais" TEXT, "Nom Allemand" TEXT, "Nom Espagnol" TEXT);
INSERT INTO "gazparfaits" VALUES
  ('ACETYLENE', '26.04', '0.898', '1.23', 'ACETYLENE', 'ACETYLEN', 'ACETILENO'),
  ('AIR', '28.97', '1.000', '1.40', 'AIR', 'LUFT', 'AIRE'),
  ('AMMONIAC', '17.03', '0.587', '1.31', 'AMMONIA', 'AMMONIAK', 'AMONIACO'),
  ('ARGON', '39.95', '1.379', '1.67', 'ARGON', 'ARGON', 'ARGON'),
  ('AZOTE', '28.01', '0.966', '1.40', 'NITROGEN', 'STICKSTOFF', 'NITROGENO'),
  ('BENZENE (VAPEUR)', '78.11', '2.696', '1.12', 'BENZENE (VAPOUR)', 'BENZOL (DAMPF)', 'BENCENO (VAPOR)'),
  ('BUTADIENE-1,3', '54.09', '1.867', '1.12', '1,3-BUTADIENE', '1,3-BUTADIEN', '1,3-BUTADIENO'),
  ('BUTANE', '58.12', '2.006', '1.09', 'N-BUTANE', 'N-BUTAN', 'N-BUTANO'),
  ('BUTENE-1', '56.11', '1.936', '1.11', '1-BUTENE', '1-BUTEN', '1-BUTENO'),
  ('CHLORE', '70.91', '2.447', '1.33', 'CHLORINE', 'CHLOR', 'CLORO'),
  ('CHLORURE D''HYDROGENE', '36.46', '1.258', '1.40', 'HYDROGEN CHLORIDE', 'CHLORWASSERSTOFF', 'CLORURO DE HIDROGENO'),
  ('DIOXYDE DE CARBONE', '44.01', '1.519', '1.29', 'CARBON DIOXIDE', 'KOHLENDIOXID', 'DIOXIDO DE CARBONO'),
  ('DIOXYDE DE SOUFRE', '64.06', '2.211', '1.27', 'SULPHUR DIOXIDE', 'SCHWEFELDIOXID', 'DIOXIDO DE AZUFRE'),
  ('ETHANE', '30.07', '1.037', '1.19', 'ETHANE', 'ETHAN', 'ETANO'),
  ('ETHYLENE', '28.05', '0.968', '1.24', 'ETHYLENE', 'ETHYLEN', 'ETILENO'),
  ('GAZ NATUREL (TYPE)', '17.96', '0.619', '1.27', 'NATURAL GAS (TYPICAL)', 'ERDGAS (TYPISCH)', 'GAS NATURAL (TIPICO)'),  -- MADE UP: typical pipeline natural gas, relative density 0.62
  ('HELIUM', '4.003', '0.138', '1.66', 'HELIUM', 'HELIUM', 'HELIO'),
  ('HEPTANE', '100.20', '3.458', '1.05', 'N-HEPTANE', 'N-HEPTAN', 'N-HEPTANO'),
  ('HEXANE', '86.18', '2.974', '1.06', 'N-HEXANE', 'N-HEXAN', 'N-HEXANO'),
  ('HYDROGENE', '2.016', '0.069', '1.41', 'HYDROGEN', 'WASSERSTOFF', 'HIDROGENO'),
  ('HYDROGENE SULFURE', '34.08', '1.176', '1.32', 'HYDROGEN SULPHIDE', 'SCHWEFELWASSERSTOFF', 'SULFURO DE HIDROGENO'),
  ('ISOBUTANE', '58.12', '2.006', '1.10', 'ISOBUTANE', 'ISOBUTAN', 'ISOBUTANO'),
  ('ISOPENTANE', '72.15', '2.490', '1.08', 'ISOPENTANE', 'ISOPENTAN', 'ISOPENTANO'),
  ('KRYPTON', '83.80', '2.892', '1.67', 'KRYPTON', 'KRYPTON', 'CRIPTON'),
  ('METHANE', '16.04', '0.553', '1.31', 'METHANE', 'METHAN', 'METANO'),
  ('MONOXYDE DE CARBONE', '28.01', '0.966', '1.40', 'CARBON MONOXIDE', 'KOHLENMONOXID', 'MONOXIDO DE CARBONO'),
  ('NEON', '20.18', '0.696', '1.67', 'NEON', 'NEON', 'NEON'),
  ('OCTANE', '114.23', '3.943', '1.05', 'N-OCTANE', 'N-OKTAN', 'N-OCTANO'),
  ('OXYGENE', '32.00', '1.104', '1.40', 'OXYGEN', 'SAUERSTOFF', 'OXIGENO'),
  ('PENTANE', '72.15', '2.490', '1.07', 'N-PENTANE', 'N-PENTAN', 'N-PENTANO'),
  ('PROPANE', '44.10', '1.522', '1.13', 'PROPANE', 'PROPAN', 'PROPANO'),
  ('PROPYLENE', '42.08', '1.452', '1.15', 'PROPYLENE', 'PROPYLEN', 'PROPILENO'),
  ('PROTOXYDE D''AZOTE', '44.01', '1.519', '1.27', 'NITROUS OXIDE', 'DISTICKSTOFFMONOXID', 'OXIDO NITROSO'),
  ('TOLUENE (VAPEUR)', '92.14', '3.180', '1.09', 'TOLUENE (VAPOUR)', 'TOLUOL (DAMPF)', 'TOLUENO (VAPOR)'),
  ('VAPEUR D''EAU', '18.02', '0.622', '1.33', 'WATER VAPOUR', 'WASSERDAMPF', 'VAPOR DE AGUA'),
  ('XENON', '131.29', '4.531', '1.67', 'XENON', 'XENON', 'XENON');
