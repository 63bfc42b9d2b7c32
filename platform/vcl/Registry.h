#pragma once
// TRegistry: one open key of the registry at a time below a root hive (the current
// user's), with typed reads and writes of its values. Reading a value that is missing
// or of another type raises ERegistryException; a write the store refuses raises it too.

#include "vcl/Object.h"
#include "vcl/SysUtils.h"

#include "win32/Registry.h"

#include <string>

namespace vcl
{
class ERegistryException : public Exception
{
public:
    using Exception::Exception;
};

class TRegistry : public TObject
{
public:
    TRegistry() = default;
    ~TRegistry() noexcept(false) override;
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return m_RootKey; }
    void SetRootKey(HKEY a_Value)
    {
        CloseKey();
        m_RootKey = a_Value;
    }
    // The key below the root (a leading "\"), or below the open key; the key open before
    // is closed. False when it does not exist and a_CanCreate is false.
    bool OpenKey(const std::string& a_Key, bool a_CanCreate);
    // Writes the store when the key was changed.
    void CloseKey();
    bool HasCurrentKey() const { return m_CurrentKey != nullptr; }

    bool ValueExists(const std::string& a_Name) const;
    int ReadInteger(const std::string& a_Name) const;
    // A number other than 0 is true.
    bool ReadBool(const std::string& a_Name) const;
    std::string ReadString(const std::string& a_Name) const;
    void WriteInteger(const std::string& a_Name, int a_Value);
    // 1 or 0.
    void WriteBool(const std::string& a_Name, bool a_Value) { WriteInteger(a_Name, a_Value ? 1 : 0); }
    void WriteString(const std::string& a_Name, const std::string& a_Value);

private:
    DWORD TypeOf(const std::string& a_Name) const;

    HKEY m_RootKey = HKEY_CURRENT_USER;
    HKEY m_CurrentKey = nullptr;
};
} // namespace vcl
