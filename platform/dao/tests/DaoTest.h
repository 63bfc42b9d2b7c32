#pragma once
// A database engine over a fresh game folder, with a small table t (id, name).

#include "dao/DaoDatabase.h"
#include "dao/DaoDynaset.h"
#include "dao/DaoEngine.h"
#include "dao/DaoQueryDef.h"

#include "TempGameFolder.h"

#include <string_view>

namespace dao_test
{
inline int ByteOrder(std::string_view a_Left, std::string_view a_Right)
{
    return a_Left.compare(a_Right);
}

class DaoTest : public testing_support::GameFolderTest
{
protected:
    // A new file "t.mdb" holding t with the given names, ids from 1.
    std::shared_ptr<dao::Database> CreateWithNames(std::initializer_list<const char*> a_Names);
    // The values of a dynaset's first column, from its first row to EOF.
    static std::vector<sqlite::Value> FirstColumn(dao::Recordset& a_Recordset);
    int32_t LastErrorNumber() const { return m_Engine.GetErrors().Item(0)->Number; }

    dao::DBEngine m_Engine{ByteOrder};
};
} // namespace dao_test
