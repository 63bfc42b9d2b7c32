#pragma once
// One value as it goes into and comes out of an SQLite statement. Texts are code page
// 1252 on this side; the wrapper stores them as UTF-8.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sqlite
{
struct Null
{
    bool operator==(const Null&) const = default;
};
using Blob = std::vector<uint8_t>;
using Value = std::variant<Null, int64_t, double, std::string, Blob>;

inline bool IsNull(const Value& a_Value)
{
    return std::holds_alternative<Null>(a_Value);
}
} // namespace sqlite
