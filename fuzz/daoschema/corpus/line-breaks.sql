CREATE TABLE "o" (
  "k" INTEGER,
  CONSTRAINT "o
0" FOREIGN KEY ("
k") REFERENCES "kl
ant" ("id")
)