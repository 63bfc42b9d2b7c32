/*
 * Checks the translation as pure text, without a database. One table pairs query texts with the
 * expected SQL and parameters; the other test lists texts that must be refused.
 */
#include "dao/JetSql.h"
#include "dao/DaoErrors.h"

#include <gtest/gtest.h>

namespace
{
TEST(JetSqlTest, DeclaredParametersBecomePositionalAndOtherBracketsIdentifiers)
{
    // The cases cover, in order: extra blanks and a trimmed end, a lower-case keyword with a
    // bracketed name containing a blank, brackets inside both kinds of quotes, and a doubled quote
    // inside a literal.
    const struct
    {
        const char* Text;
        const char* Sql;
        std::vector<std::pair<std::string, std::string>> Parameters;
    } cases[] = {
        {"PARAMETERS  a LONG,  b TEXT; SELECT * FROM t WHERE x = [a] AND y = [b] ",
         "SELECT * FROM t WHERE x = ?1 AND y = ?2",
         {{"a", "LONG"}, {"b", "TEXT"}}},
        {"parameters [my b] text; SELECT [my b], [col] FROM t",
         "SELECT ?1, \"col\" FROM t",
         {{"my b", "TEXT"}}},
        {"SELECT '[a]', \"[b]\" FROM [t\"x]", "SELECT '[a]', \"[b]\" FROM \"t\"\"x\"", {}},
        {"PARAMETERS a LONG; SELECT 'it''s [a]', [a]", "SELECT 'it''s [a]', ?1", {{"a", "LONG"}}},
    };
    for (const auto& c : cases)
    {
        const dao::JetQuery query = dao::TranslateJetSql(c.Text);
        EXPECT_EQ(query.Sql, c.Sql) << c.Text;
        // JetParameter has no comparison operator, so the parameters are copied into pairs that
        // can be compared.
        std::vector<std::pair<std::string, std::string>> parameters;
        for (const dao::JetParameter& parameter : query.Parameters)
        {
            parameters.emplace_back(parameter.Name, parameter.Type);
        }
        EXPECT_EQ(parameters, c.Parameters) << c.Text;
    }
}

TEST(JetSqlTest, BrokenTextIsRefusedAsAnSqlError)
{
    // The first text lacks the ";", the second the "]" and the third a type after the name.
    for (const char* text : {"PARAMETERS a LONG SELECT 1", "SELECT [a FROM t", "PARAMETERS a; SELECT 1"})
    {
        try
        {
            dao::TranslateJetSql(text);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << text;
        }
        catch (const dao::EngineError& error)
        {
            EXPECT_EQ(error.Number(), dao::ERR_SQL) << text;
        }
    }
}
} // namespace
