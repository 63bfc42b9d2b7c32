CREATE TABLE "o" (
  "id" INTEGER PRIMARY KEY AUTOINCREMENT,
  "klant" INTEGER,
  CONSTRAINT "o0" FOREIGN KEY ("klant") REFERENCES "klant" ("id"),
  CONSTRAINT "o ""1""" FOREIGN KEY ("a", "b") REFERENCES "x" ("c", "d")
)