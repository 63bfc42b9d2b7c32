// The texts a database file stores: relations read from any table text write back to
// the same relation, and any query text translates or is refused as an engine error.
#include "dao/DaoErrors.h"
#include "dao/DaoRelationText.h"
#include "dao/JetSql.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
bool SameRelation(const dao::Relation& a_Left, const dao::Relation& a_Right)
{
    if (a_Left.GetName() != a_Right.GetName() || a_Left.GetTable() != a_Right.GetTable() ||
        a_Left.GetFields().size() != a_Right.GetFields().size())
    {
        return false;
    }
    for (size_t i = 0; i < a_Left.GetFields().size(); ++i)
    {
        if (a_Left.GetFields()[i]->GetName() != a_Right.GetFields()[i]->GetName() ||
            a_Left.GetFields()[i]->GetForeignName() != a_Right.GetFields()[i]->GetForeignName())
        {
            return false;
        }
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    const std::string text(reinterpret_cast<const char*>(a_Data), a_Size);
    const std::string plain = "CREATE TABLE \"t\" (\n  \"a\" INTEGER\n)";
    for (const dao::Relation& relation : dao::RelationsIn(text, "t"))
    {
        const std::string related = dao::WithConstraint(plain, relation);
        const auto written = dao::RelationsIn(related, "t");
        if (written.size() != 1 || !SameRelation(written[0], relation) ||
            dao::WithoutConstraint(related, relation) != plain)
        {
            std::abort();
        }
    }
    try
    {
        dao::TranslateJetSql(text);
    }
    catch (const dao::EngineError&)
    {
    }
    return 0;
}
