-- The company record printed on every document: one row, which the installation fills in
-- from the company editor. Shipped with placeholder values made up for this suite, so that a
-- first quotation can be made at once; the e-mail address is left absent.
CREATE TABLE "Personalisation" (
  "Societé" TEXT(18),
  "Nom" TEXT(30),
  "Adresse" TEXT(50),
  "Telephone" TEXT(15),
  "Email" TEXT(40)
);
INSERT INTO "Personalisation" VALUES
  ('VOTRE SOCIETE', 'Ingénieur commercial', 'Adresse à compléter', '00 00 00 00 00', NULL);
