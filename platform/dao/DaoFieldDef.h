#pragma once
// The definition of a field of a table, index or relation, as it is built before being
// appended and as it is read back from the file.

#include <cstdint>
#include <string>

namespace dao
{
// Field types.
inline constexpr int16_t dbBoolean = 1;
inline constexpr int16_t dbInteger = 3;
inline constexpr int16_t dbLong = 4;
inline constexpr int16_t dbCurrency = 5;
inline constexpr int16_t dbSingle = 6;
inline constexpr int16_t dbDouble = 7;
inline constexpr int16_t dbDate = 8;
inline constexpr int16_t dbText = 10;
inline constexpr int16_t dbLongBinary = 11;
inline constexpr int16_t dbMemo = 12;
// Field attributes.
inline constexpr int32_t dbAutoIncrField = 16;

class Field
{
public:
    Field(std::string a_Name, int16_t a_Type, int32_t a_Size)
        : m_Name(std::move(a_Name)), m_Type(a_Type), m_Size(a_Size)
    {
    }

    const std::string& GetName() const { return m_Name; }
    int16_t GetType() const { return m_Type; }
    int32_t GetSize() const { return m_Size; }
    int32_t GetAttributes() const { return m_Attributes; }
    bool GetRequired() const { return m_Required; }
    bool GetAllowZeroLength() const { return m_AllowZeroLength; }
    // In a relation: the field of the foreign table.
    const std::string& GetForeignName() const { return m_ForeignName; }

    void SetAttributes(int32_t a_Attributes) { m_Attributes = a_Attributes; }
    void SetRequired(bool a_Required) { m_Required = a_Required; }
    void SetAllowZeroLength(bool a_Allow) { m_AllowZeroLength = a_Allow; }
    void SetForeignName(const std::string& a_Name) { m_ForeignName = a_Name; }

private:
    std::string m_Name;
    int16_t m_Type;
    int32_t m_Size;
    int32_t m_Attributes = 0;
    bool m_Required = false;
    bool m_AllowZeroLength = true;
    std::string m_ForeignName;
};
} // namespace dao
