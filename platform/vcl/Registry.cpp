/*
 * Reads and writes typed values under one open registry key, which the object owns and closes.
 * OpenKey sets the current key that the other methods work on. Readers check the stored type
 * through TypeOf first and raise ERegistryException on a mismatch; writers raise it when no key is
 * open or the write fails.
 */
#include "vcl/Registry.h"

#include <cstring>
#include <vector>

namespace vcl
{
namespace
{
[[noreturn]] void InvalidData(const std::string& a_Name)
{
    throw ERegistryException("Invalid data type for '" + a_Name + "'");
}
} // namespace

TRegistry::~TRegistry() noexcept(false)
{
    CloseKey();
}

bool TRegistry::OpenKey(const std::string& a_Key, bool a_CanCreate)
{
    const bool relative = a_Key.empty() || (a_Key.front() != '\\' && a_Key.front() != '/');
    // A name without a leading slash or backslash is looked up below the current key, so opening
    // "A" and then "B" reaches "B" inside "A". Without a current key the root is used.
    const HKEY parent = relative && m_CurrentKey != nullptr ? m_CurrentKey : m_RootKey;
    HKEY opened = nullptr;
    const LONG result = a_CanCreate
                            ? RegCreateKeyExA(parent, a_Key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                              KEY_ALL_ACCESS, nullptr, &opened, nullptr)
                            : RegOpenKeyExA(parent, a_Key.c_str(), 0, KEY_ALL_ACCESS, &opened);
    if (result != ERROR_SUCCESS)
    {
        return false;
    }
    // The old key is closed only now: it may have been the parent of the new one, and after a
    // failed open it stays current.
    CloseKey();
    m_CurrentKey = opened;
    return true;
}

void TRegistry::CloseKey()
{
    if (m_CurrentKey != nullptr)
    {
        RegCloseKey(m_CurrentKey);
        // Clearing the handle makes a second call harmless, such as the destructor's after an
        // explicit close.
        m_CurrentKey = nullptr;
    }
}

DWORD TRegistry::TypeOf(const std::string& a_Name) const
{
    DWORD type = 0;
    if (m_CurrentKey == nullptr ||
        RegQueryValueExA(m_CurrentKey, a_Name.c_str(), nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
    {
        // Zero stands for no open key or a failed query. It matches neither REG_DWORD nor REG_SZ,
        // so the readers raise for a missing value too.
        return 0;
    }
    return type;
}

bool TRegistry::ValueExists(const std::string& a_Name) const
{
    return TypeOf(a_Name) != 0;
}

int TRegistry::ReadInteger(const std::string& a_Name) const
{
    if (TypeOf(a_Name) != REG_DWORD)
    {
        InvalidData(a_Name);
    }
    BYTE bytes[4] = {};
    DWORD size = sizeof(bytes);
    RegQueryValueExA(m_CurrentKey, a_Name.c_str(), nullptr, nullptr, bytes, &size);
    uint32_t number = 0;
    std::memcpy(&number, bytes, sizeof(number));
    // The bits are kept, so a stored 0xFFFFFFFF reads as -1, matching what WriteInteger stores for
    // -1.
    return static_cast<int>(number);
}

bool TRegistry::ReadBool(const std::string& a_Name) const
{
    return ReadInteger(a_Name) != 0;
}

std::string TRegistry::ReadString(const std::string& a_Name) const
{
    if (TypeOf(a_Name) != REG_SZ)
    {
        InvalidData(a_Name);
    }
    DWORD size = 0;
    RegQueryValueExA(m_CurrentKey, a_Name.c_str(), nullptr, nullptr, nullptr, &size);
    // The extra zero byte ends the text even when the stored data has no terminator; "abc" stored
    // with one takes 4 bytes and gets a buffer of 5.
    std::vector<BYTE> bytes(size + 1, 0);
    RegQueryValueExA(m_CurrentKey, a_Name.c_str(), nullptr, nullptr, bytes.data(), &size);
    // The result stops at the first zero byte.
    return std::string(reinterpret_cast<const char*>(bytes.data()));
}

void TRegistry::WriteInteger(const std::string& a_Name, int a_Value)
{
    const auto number = static_cast<uint32_t>(a_Value);
    BYTE bytes[4];
    std::memcpy(bytes, &number, sizeof(bytes));
    if (m_CurrentKey == nullptr ||
        RegSetValueExA(m_CurrentKey, a_Name.c_str(), 0, REG_DWORD, bytes, sizeof(bytes)) != ERROR_SUCCESS)
    {
        throw ERegistryException("Failed to set data for '" + a_Name + "'");
    }
}

void TRegistry::WriteString(const std::string& a_Name, const std::string& a_Value)
{
    if (m_CurrentKey == nullptr || RegSetValueExA(m_CurrentKey, a_Name.c_str(), 0, REG_SZ,
                                                  reinterpret_cast<const BYTE*>(a_Value.c_str()),
                                                  static_cast<DWORD>(a_Value.size() + 1)) != ERROR_SUCCESS)
    {
        throw ERegistryException("Failed to set data for '" + a_Name + "'");
    }
}
} // namespace vcl
