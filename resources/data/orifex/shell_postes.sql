-- Workstation letters in use (one upper-case letter per row) and the quotation counter (the
-- number of the last quotation begun). A new installation has no letter in use and has begun
-- no quotation.
CREATE TABLE "initiale" ("lettre" TEXT(1));
CREATE TABLE "numoffre" ("numero" INTEGER);
INSERT INTO "numoffre" VALUES (0);
