-- Workstation letters in use (one upper-case letter per row) and the quotation counter (the
-- number of the last quotation begun). A new installation has no letter in use and has begun
-- no quotation.
CREATE TABLE "initiale" ("lettre" TEXT(1));
CREATE TABLE "numoffre" ("numero" INTEGER);
INSERT INTO "numoffre" VALUES (0);
-- One row per letter: the table refuses a letter twice. Which installation (computer and
-- settings file) holds each letter, as the user is told it.
CREATE UNIQUE INDEX "initiale_lettre" ON "initiale" ("lettre");
CREATE TABLE "initiale_installation" ("lettre" TEXT PRIMARY KEY, "installation" TEXT NOT NULL, "nom" TEXT NOT NULL);
