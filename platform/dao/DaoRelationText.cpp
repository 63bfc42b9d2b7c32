/*
 * Writes a relation as one CONSTRAINT line of a CREATE TABLE text and reads such lines back.
 * ConstraintLine fixes the exact wording; WithConstraint inserts that line, WithoutConstraint
 * searches for the same characters, and RelationsIn finds line starts and hands each to
 * ReadRelation. The writer and the reader have to change together, because the reader accepts the
 * spacing, quoting and order of parts that the writer produces and nothing else.
 */
#include "dao/DaoRelationText.h"

#include "dao/JetSql.h"

#include <optional>

namespace dao
{
namespace
{
// The comma and line break belong to the line, so adding or removing a whole line keeps the list
// in the brackets well formed.
constexpr const char* LINE_START = ",\n  CONSTRAINT ";

std::string QuotedList(const std::vector<std::string>& a_Names)
{
    std::string list;
    for (const std::string& name : a_Names)
    {
        list += (list.empty() ? "" : ", ") + QuoteIdentifier(name);
    }
    return list;
}

// Reads the constraint text that ConstraintLine writes; each step fails on other text.
class ConstraintReader
{
public:
    // Keeps a reference to the text, so the text must outlive the reader. a_Start may equal the
    // text's length but not exceed it, or compare() throws.
    ConstraintReader(const std::string& a_Text, size_t a_Start) : m_Text(a_Text), m_At(a_Start) {}

    // Moves on only after a match, so a caller can try another word at the same place after a
    // failure.
    bool Expect(const std::string& a_Word)
    {
        if (m_Text.compare(m_At, a_Word.size(), a_Word) != 0)
        {
            return false;
        }
        m_At += a_Word.size();
        return true;
    }

    std::optional<std::string> Identifier()
    {
        if (!Expect("\""))
        {
            return std::nullopt;
        }
        std::string name;
        while (m_At < m_Text.size())
        {
            // The doubled quote has to be tried before the single one, or a name would end at its
            // first inner quote: "a""b" reads as a"b.
            if (Expect("\"\""))
            {
                name += '"';
            }
            else if (Expect("\""))
            {
                return name;
            }
            else
            {
                name += m_Text[m_At++];
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    // "(" identifiers separated by ", " ")".
    std::optional<std::vector<std::string>> List()
    {
        std::vector<std::string> names;
        if (!Expect("("))
        {
            return std::nullopt;
        }
        do
        {
            const auto name = Identifier();
            if (!name)
            {
                return std::nullopt;
            }
            names.push_back(*name);
        } while (Expect(", "));
        return Expect(")") ? std::optional(names) : std::nullopt;
    }

private:
    const std::string& m_Text;
    size_t m_At;
};

// Each part is read only if the one before it succeeded, so one failure carries through to an
// empty primary. Both column lists must be equally long, because they are paired by position.
std::optional<Relation> ReadRelation(const std::string& a_Text, size_t a_Start,
                                     const std::string& a_ForeignTable)
{
    ConstraintReader reader(a_Text, a_Start);
    const auto name = reader.Identifier();
    const auto foreign = name && reader.Expect(" FOREIGN KEY ") ? reader.List() : std::nullopt;
    const auto table = foreign && reader.Expect(" REFERENCES ") ? reader.Identifier() : std::nullopt;
    const auto primary = table && reader.Expect(" ") ? reader.List() : std::nullopt;
    if (!primary || primary->size() != foreign->size())
    {
        return std::nullopt;
    }
    Relation relation(*name, *table, a_ForeignTable);
    for (size_t i = 0; i < primary->size(); ++i)
    {
        // The field takes its name from the referenced table: FOREIGN KEY ("CustomerId")
        // REFERENCES "Customers" ("Id") gives field Id with foreign name CustomerId.
        auto field = relation.CreateField((*primary)[i]);
        field->SetForeignName((*foreign)[i]);
        relation.AppendField(std::move(field));
    }
    return relation;
}
} // namespace

std::string ConstraintLine(const Relation& a_Relation)
{
    std::vector<std::string> primary;
    std::vector<std::string> foreign;
    for (const auto& field : a_Relation.GetFields())
    {
        primary.push_back(field->GetName());
        foreign.push_back(field->GetForeignName());
    }
    return LINE_START + QuoteIdentifier(a_Relation.GetName()) + " FOREIGN KEY (" + QuotedList(foreign) +
           ") REFERENCES " + QuoteIdentifier(a_Relation.GetTable()) + " (" + QuotedList(primary) + ")";
}

std::string WithConstraint(const std::string& a_CreateTable, const Relation& a_Relation)
{
    const size_t close = a_CreateTable.find_last_of(')');
    std::string text = a_CreateTable.substr(0, close);
    // Drops the line break and spaces before the bracket, so that the new line's comma directly
    // follows the last entry.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    {
        text.pop_back();
    }
    return text + ConstraintLine(a_Relation) + "\n)";
}

std::string WithoutConstraint(const std::string& a_CreateTable, const Relation& a_Relation)
{
    const std::string line = ConstraintLine(a_Relation);
    const size_t start = a_CreateTable.find(line);
    return start == std::string::npos
               ? a_CreateTable
               : a_CreateTable.substr(0, start) + a_CreateTable.substr(start + line.size());
}

std::vector<Relation> RelationsIn(const std::string& a_CreateTable, const std::string& a_ForeignTable)
{
    const std::string lineStart = LINE_START;
    std::vector<Relation> relations;
    for (size_t at = a_CreateTable.find(lineStart); at != std::string::npos;
         at = a_CreateTable.find(lineStart, at + 1))
    {
        // A constraint that ReadRelation cannot read is skipped, and the search goes on behind its
        // start.
        if (auto relation = ReadRelation(a_CreateTable, at + lineStart.size(), a_ForeignTable))
        {
            relations.push_back(std::move(*relation));
        }
    }
    return relations;
}
} // namespace dao
