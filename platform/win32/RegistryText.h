#pragma once
// The text of the current user's key-value store: one "[path]" line per key, then its
// values as "name=dword:hex" or "name=sz:text", with "\\" escaping line breaks, tabs,
// "=" and "]" and itself. Reading skips damaged lines; keys and value names match
// without regard to case.

#include "win32/Registry.h"

#include <map>
#include <string>
#include <string_view>

namespace win32::registry
{
struct StoredValue
{
    std::string Name; // as first written
    DWORD Type = REG_SZ;
    std::string Data; // a string's text, or the number's four bytes
};

struct StoredKey
{
    std::string Path;                          // as first written, without a leading "\"
    std::map<std::string, StoredValue> Values; // by the lower-case name
};

// By the lower-case path.
using StoredKeys = std::map<std::string, StoredKey>;

StoredKeys ParseStoreText(std::string_view a_Text);
std::string StoreText(const StoredKeys& a_Keys);
// ASCII letters in lower case.
std::string LowerName(std::string a_Text);
// "/" as "\", without empty components.
std::string CleanKeyPath(const std::string& a_Path);
} // namespace win32::registry
