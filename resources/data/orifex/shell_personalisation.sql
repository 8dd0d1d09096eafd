-- The company record printed on every document: one row, which the installation fills in
-- from the company editor. Shipped empty: the first "Nouvelle offre" then asks for it, so that
-- no document goes out under a made-up company.
CREATE TABLE "Personalisation" (
  "Societé" TEXT(18),
  "Nom" TEXT(30),
  "Adresse" TEXT(50),
  "Telephone" TEXT(15),
  "Email" TEXT(40)
);
INSERT INTO "Personalisation" VALUES ('', '', '', '', NULL);
