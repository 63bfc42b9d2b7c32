#pragma once
// The definition of a table. Fields and indexes appended before the table itself is
// appended to the database are created with it; later ones change the stored table.

#include "dao/DaoIndex.h"
#include "dao/DaoSession.h"

#include <memory>
#include <string>
#include <vector>

namespace dao
{
class TableDef
{
public:
    // A new definition, stored once the database appends it.
    TableDef(ErrorsPtr a_Errors, std::string a_Name);
    // Throws EngineError (ERR_ITEM_NOT_FOUND) when the file has no such table.
    static std::shared_ptr<TableDef> Read(SessionPtr a_Session, const std::string& a_Name);

    const std::string& GetName() const { return m_Name; }

    std::shared_ptr<Field> CreateField(const std::string& a_Name, int16_t a_Type, int32_t a_Size) const;
    HRESULT AppendField(std::shared_ptr<Field> a_Field);
    int16_t GetFieldCount() const { return static_cast<int16_t>(m_Fields.size()); }
    // By position from 0 or by name; ERR_ITEM_NOT_FOUND when there is none.
    HRESULT GetField(int16_t a_Index, std::shared_ptr<Field>& a_Field) const;
    HRESULT GetField(const std::string& a_Name, std::shared_ptr<Field>& a_Field) const;

    std::shared_ptr<Index> CreateIndex(const std::string& a_Name) const
    {
        return std::make_shared<Index>(a_Name);
    }
    // ERR_ITEM_NOT_FOUND for an index field that is no field of the table; a primary
    // index only before the table is stored.
    HRESULT AppendIndex(std::shared_ptr<Index> a_Index);
    int16_t GetIndexCount() const { return static_cast<int16_t>(m_Indexes.size()); }
    HRESULT GetIndex(int16_t a_Index, std::shared_ptr<Index>& a_Result) const;
    HRESULT GetIndex(const std::string& a_Name, std::shared_ptr<Index>& a_Result) const;
    HRESULT DeleteIndex(const std::string& a_Name);

    // Stores the table with its fields and indexes; throws EngineError or sqlite::Error.
    void Store(SessionPtr a_Session);

private:
    template <class Item>
    HRESULT Find(const std::vector<std::shared_ptr<Item>>& a_Items, const std::string& a_Name,
                 std::shared_ptr<Item>& a_Result) const;
    void CheckIndexFields(const Index& a_Index) const;
    void StoreIndex(const Index& a_Index) const;
    const Index* PrimaryIndex() const;

    ErrorsPtr m_Errors;
    SessionPtr m_Session; // null until stored
    std::string m_Name;
    std::vector<std::shared_ptr<Field>> m_Fields;
    std::vector<std::shared_ptr<Index>> m_Indexes;
};
} // namespace dao
