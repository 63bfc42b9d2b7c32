#pragma once
// Builds the DAO database file of a model and fills it from a plain rows file: the
// writer of the databases the menu reads, for tests and for its content.
//
// A rows file holds one object per line: the object class name, then tab-separated
// "property=value" pairs with the values as the properties read them from text. Empty
// lines and lines starting with "#" are skipped. Objects are inserted through a
// connection, so they are validated and auto-increment keys are given by the file.

#include <string>

class TAppDAODatabase;

// Creates the file with every table, view, index and relation of the database's model;
// an existing file is opened and left as it is. True when the file was created.
bool BuildModelDatabase(TAppDAODatabase& a_Database);

// Inserts the objects of a_Rows; the number inserted. A line that cannot be inserted
// raises EHarlowe naming its line number, after the lines before it were inserted.
int FillModelDatabase(TAppDAODatabase& a_Database, const std::string& a_Rows);
