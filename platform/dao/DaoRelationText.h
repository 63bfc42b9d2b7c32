#pragma once
// A relation as the constraint line that the foreign table's CREATE TABLE text holds,
// ",\n  CONSTRAINT "name" FOREIGN KEY (...) REFERENCES "table" (...)", and back.

#include "dao/DaoRelation.h"

#include <string>
#include <vector>

namespace dao
{
std::string ConstraintLine(const Relation& a_Relation);
// The text with the relation's line added before its closing bracket.
std::string WithConstraint(const std::string& a_CreateTable, const Relation& a_Relation);
// The text without the relation's line; unchanged when it has none.
std::string WithoutConstraint(const std::string& a_CreateTable, const Relation& a_Relation);
// The relations whose lines the CREATE TABLE text of a_ForeignTable holds.
std::vector<Relation> RelationsIn(const std::string& a_CreateTable, const std::string& a_ForeignTable);
} // namespace dao
