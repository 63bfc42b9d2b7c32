#pragma once
// The definition of a relation: the rows of the foreign table refer through its fields
// (each field names its column of the primary table, its foreign name that of the foreign
// table) to a row of the primary table.

#include "dao/DaoFieldDef.h"

#include <memory>
#include <string>
#include <vector>

namespace dao
{
class Relation
{
public:
    Relation(std::string a_Name, std::string a_Table, std::string a_ForeignTable)
        : m_Name(std::move(a_Name)), m_Table(std::move(a_Table)), m_ForeignTable(std::move(a_ForeignTable))
    {
    }

    const std::string& GetName() const { return m_Name; }
    const std::string& GetTable() const { return m_Table; }
    const std::string& GetForeignTable() const { return m_ForeignTable; }
    const std::vector<std::shared_ptr<Field>>& GetFields() const { return m_Fields; }

    std::shared_ptr<Field> CreateField(const std::string& a_Name) const
    {
        return std::make_shared<Field>(a_Name, 0, 0);
    }
    void AppendField(std::shared_ptr<Field> a_Field) { m_Fields.push_back(std::move(a_Field)); }

private:
    std::string m_Name;
    std::string m_Table;
    std::string m_ForeignTable;
    std::vector<std::shared_ptr<Field>> m_Fields;
};
} // namespace dao
