/*
 * Holds an index definition as plain data, with a name fixed at construction and fields and flags
 * that can change later. Nothing here reaches the database. Fields are held by shared pointer, so
 * a change made through another holder of a Field shows here too.
 */
#pragma once
// The definition of an index of a table: its name, fields and properties.

#include "dao/DaoFieldDef.h"

#include <memory>
#include <string>
#include <vector>

namespace dao
{
// The name of a table's primary index.
inline constexpr const char* PRIMARY_KEY_INDEX = "PrimaryKey";

class Index
{
public:
    explicit Index(std::string a_Name) : m_Name(std::move(a_Name)) {}
    Index(std::string a_Name, std::vector<std::shared_ptr<Field>> a_Fields)
        : m_Name(std::move(a_Name)), m_Fields(std::move(a_Fields))
    {
    }

    const std::string& GetName() const { return m_Name; }
    const std::vector<std::shared_ptr<Field>>& GetFields() const { return m_Fields; }
    bool GetUnique() const { return m_Unique; }
    bool GetPrimary() const { return m_Primary; }
    bool GetRequired() const { return m_Required; }
    bool GetIgnoreNulls() const { return m_IgnoreNulls; }

    // The new field does not belong to the index until it is passed to AppendField. Type and size
    // are 0 because only the name is given.
    std::shared_ptr<Field> CreateField(const std::string& a_Name) const
    {
        return std::make_shared<Field>(a_Name, 0, 0);
    }
    // The order of the calls is the order GetFields returns.
    void AppendField(std::shared_ptr<Field> a_Field) { m_Fields.push_back(std::move(a_Field)); }
    void SetUnique(bool a_Unique) { m_Unique = a_Unique; }
    // Changes this flag alone; unique and required keep their own values.
    void SetPrimary(bool a_Primary) { m_Primary = a_Primary; }
    void SetRequired(bool a_Required) { m_Required = a_Required; }
    void SetIgnoreNulls(bool a_IgnoreNulls) { m_IgnoreNulls = a_IgnoreNulls; }

private:
    std::string m_Name;
    std::vector<std::shared_ptr<Field>> m_Fields;
    bool m_Unique = false;
    bool m_Primary = false;
    bool m_Required = false;
    bool m_IgnoreNulls = false;
};
} // namespace dao
