#pragma once
// Call results of the DAO objects and the engine error numbers they record.

#include <cstdint>

namespace dao
{
using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;

// A failed call: the control facility with the engine's error number.
constexpr HRESULT FailureResult(int32_t a_Number)
{
    return static_cast<HRESULT>(0x800A0000u | static_cast<uint32_t>(a_Number));
}

constexpr bool Failed(HRESULT a_Result)
{
    return a_Result < 0;
}

// Engine error numbers.
inline constexpr int32_t ERR_FILE_NOT_FOUND = 3024;
inline constexpr int32_t ERR_DATABASE_EXISTS = 3204;
// A refused password; files of this engine carry none, so it never answers it.
inline constexpr int32_t ERR_INVALID_PASSWORD = 3031;
inline constexpr int32_t ERR_ITEM_NOT_FOUND = 3265;
inline constexpr int32_t ERR_NOT_A_DATABASE = 3343;
inline constexpr int32_t ERR_NO_CURRENT_RECORD = 3021;
inline constexpr int32_t ERR_NO_TRANSACTION = 3034;
inline constexpr int32_t ERR_READ_ONLY = 3027;
inline constexpr int32_t ERR_NOT_SUPPORTED = 3251;
inline constexpr int32_t ERR_RECORD_DELETED = 3167;
inline constexpr int32_t ERR_NOT_EDITING = 3020;
inline constexpr int32_t ERR_NO_INDEX = 3019;
inline constexpr int32_t ERR_NO_SUCH_TABLE = 3078;
inline constexpr int32_t ERR_INVALID_BOOKMARK = 3159;
inline constexpr int32_t ERR_INVALID_ARGUMENT = 3001;
inline constexpr int32_t ERR_SQL = 3075;
inline constexpr int32_t ERR_ENGINE = 3146;
// Integrity rules.
inline constexpr int32_t ERR_RELATED_RECORDS_EXIST = 3200;
inline constexpr int32_t ERR_RELATED_RECORD_REQUIRED = 3201;
inline constexpr int32_t ERR_VALUE_REQUIRED = 3206;
inline constexpr int32_t ERR_CONSTRAINT = 3281;
inline constexpr int32_t ERR_RULE_VIOLATED = 3373;
inline constexpr int32_t ERR_DUPLICATE_KEY = 3379;

// Recordset types.
inline constexpr int32_t dbOpenTable = 1;
inline constexpr int32_t dbOpenDynaset = 2;
} // namespace dao
