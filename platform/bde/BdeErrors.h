#pragma once
// Failures of the BDE layer: an engine error carries a stack of error entries, each with
// its category (high byte of the code) and code.

#include "vcl/SysUtils.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bde
{
// Categories and codes this engine reports.
constexpr uint8_t ERRCAT_INTEGRITY = 0x26;
constexpr uint16_t DBIERR_KEYVIOL = 0x2601;    // a unique key or NOT NULL column refused the row
constexpr uint16_t DBIERR_FORIEGNKEYERR = 0x2606; // a reference to a missing row, or a referenced row
constexpr uint16_t DBIERR_EOF = 0x2202;        // end of a list or table
constexpr uint16_t DBIERR_UNKNOWNDB = 0x2108;  // no alias or open database of that name
constexpr uint16_t DBIERR_NOTOPEN = 0x2109;    // the database is not connected
constexpr uint16_t DBIERR_SQLFAILED = 0x3302;  // the engine refused the statement
constexpr uint16_t DBIERR_NOVALUE = 0x3304;    // a parameter without a value

struct DBError
{
    uint8_t Category = 0;
    uint16_t ErrorCode = 0;
    std::string Message;
};

class EDBEngineError : public vcl::Exception
{
public:
    EDBEngineError(uint16_t a_ErrorCode, const std::string& a_Message);

    int ErrorCount() const { return static_cast<int>(m_Errors.size()); }
    const DBError& Errors(int a_Index) const { return m_Errors.at(static_cast<size_t>(a_Index)); }

private:
    std::vector<DBError> m_Errors;
};
} // namespace bde
