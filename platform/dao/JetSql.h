#pragma once
// Jet query text in SQLite's dialect: a leading "PARAMETERS name TYPE, ...;" declaration
// is taken off and gives the parameters; "[name]" of a declared parameter becomes its
// positional parameter "?n", any other "[name]" a quoted identifier. Literals stay as written.

#include <string>
#include <vector>

namespace dao
{
struct JetParameter
{
    std::string Name;
    std::string Type; // as declared, in capitals: "LONG", "TEXT", ...
};

struct JetQuery
{
    std::string Sql;
    std::vector<JetParameter> Parameters;
};

// A name as an SQLite identifier in double quotes.
std::string QuoteIdentifier(const std::string& a_Name);

// Throws EngineError (ERR_SQL) for a declaration without its ";" or an unclosed "[".
JetQuery TranslateJetSql(const std::string& a_Text);
} // namespace dao
