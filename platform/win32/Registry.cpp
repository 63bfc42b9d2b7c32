#include "win32/Registry.h"

#include "win32/FileReplace.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr const char* kStoreName = "CurrentUser.keys";

struct Value
{
    std::string Name; // as first written
    DWORD Type = REG_SZ;
    std::string Data; // a string's text, or the number's four bytes
};

struct Key
{
    std::string Path; // as first written, without a leading "\"
    std::map<std::string, Value> Values;
};

struct OpenKey
{
    std::string Path; // lower case
    bool Changed = false;
};

struct Store
{
    bool Loaded = false;
    std::map<std::string, Key> Keys; // by the lower-case path
    std::map<HKEY, OpenKey> Open;
    uintptr_t NextHandle = 1;
    std::optional<std::filesystem::path> Folder;
};

Store& TheStore()
{
    static Store store;
    return store;
}

std::string Lower(std::string a_Text)
{
    for (char& c : a_Text)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return a_Text;
}

// The key path with "/" as "\", without empty components.
std::string CleanPath(const std::string& a_Path)
{
    std::string clean;
    std::string part;
    auto flush = [&]()
    {
        if (!part.empty())
        {
            clean += (clean.empty() ? "" : "\\") + part;
            part.clear();
        }
    };
    for (const char c : a_Path)
    {
        if (c == '\\' || c == '/')
        {
            flush();
        }
        else
        {
            part += c;
        }
    }
    flush();
    return clean;
}

// Texts in the file: "\" escapes itself, line breaks, tabs and "=" / "]" markers.
std::string Escape(const std::string& a_Text)
{
    std::string out;
    for (const char c : a_Text)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '=':
            out += "\\e";
            break;
        case ']':
            out += "\\b";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& a_Text)
{
    std::string out;
    for (size_t i = 0; i < a_Text.size(); ++i)
    {
        if (a_Text[i] != '\\' || i + 1 == a_Text.size())
        {
            out += a_Text[i];
            continue;
        }
        switch (a_Text[++i])
        {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'e':
            out += '=';
            break;
        case 'b':
            out += ']';
            break;
        default:
            out += a_Text[i];
        }
    }
    return out;
}

// Escaped text up to the first unescaped a_Stop; npos when there is none.
size_t FindUnescaped(const std::string& a_Line, char a_Stop, size_t a_From)
{
    for (size_t i = a_From; i < a_Line.size(); ++i)
    {
        if (a_Line[i] == '\\')
        {
            ++i;
        }
        else if (a_Line[i] == a_Stop)
        {
            return i;
        }
    }
    return std::string::npos;
}

std::string NumberBytes(uint32_t a_Number)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
    {
        bytes[static_cast<size_t>(i)] = static_cast<char>((a_Number >> (8 * i)) & 0xFF);
    }
    return bytes;
}

uint32_t BytesNumber(const std::string& a_Bytes)
{
    uint32_t number = 0;
    for (size_t i = 0; i < 4 && i < a_Bytes.size(); ++i)
    {
        number |= static_cast<uint32_t>(static_cast<uint8_t>(a_Bytes[i])) << (8 * i);
    }
    return number;
}

// One "name=dword:n" or "name=sz:text" line into the key; damaged lines are skipped.
void ParseValue(Key& a_Key, const std::string& a_Line)
{
    const size_t equals = FindUnescaped(a_Line, '=', 0);
    if (equals == std::string::npos)
    {
        return;
    }
    Value value;
    value.Name = Unescape(a_Line.substr(0, equals));
    const std::string rest = a_Line.substr(equals + 1);
    if (rest.rfind("dword:", 0) == 0)
    {
        char* end = nullptr;
        const unsigned long number = std::strtoul(rest.c_str() + 6, &end, 16);
        if (end == rest.c_str() + 6 || *end != '\0' || number > 0xFFFFFFFFUL)
        {
            return;
        }
        value.Type = REG_DWORD;
        value.Data = NumberBytes(static_cast<uint32_t>(number));
    }
    else if (rest.rfind("sz:", 0) == 0)
    {
        value.Type = REG_SZ;
        value.Data = Unescape(rest.substr(3));
    }
    else
    {
        return;
    }
    a_Key.Values[Lower(value.Name)] = value;
}

void Load(Store& a_Store)
{
    if (a_Store.Loaded)
    {
        return;
    }
    a_Store.Loaded = true;
    std::ifstream file(win32::registry::StoreFile());
    std::string line;
    Key* key = nullptr;
    while (std::getline(file, line))
    {
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
        {
            const std::string path = CleanPath(Unescape(line.substr(1, line.size() - 2)));
            key = &a_Store.Keys[Lower(path)];
            key->Path = path;
        }
        else if (key != nullptr)
        {
            ParseValue(*key, line);
        }
    }
}

bool Save(const Store& a_Store)
{
    std::string text;
    for (const auto& [lower, key] : a_Store.Keys)
    {
        text += "[" + Escape(key.Path) + "]\n";
        for (const auto& [name, value] : key.Values)
        {
            char number[16];
            std::snprintf(number, sizeof(number), "%08x", BytesNumber(value.Data));
            text += Escape(value.Name) + "=" +
                    (value.Type == REG_DWORD ? std::string("dword:") + number : "sz:" + Escape(value.Data)) +
                    "\n";
        }
    }
    std::error_code error;
    std::filesystem::create_directories(win32::GetUserSettingsFolder(), error);
    return win32::ReplaceFileWith(win32::registry::StoreFile(), std::nullopt,
                                  [&](int a_Descriptor)
                                  { return win32::WriteAll(a_Descriptor, text.data(), text.size()); });
}

// The lower-case path of an open key, the root hive being "".
std::optional<std::string> PathOf(Store& a_Store, HKEY a_Key)
{
    if (a_Key == HKEY_CURRENT_USER)
    {
        return std::string();
    }
    const auto open = a_Store.Open.find(a_Key);
    if (open == a_Store.Open.end())
    {
        return std::nullopt;
    }
    return open->second.Path;
}

Key* FindKey(Store& a_Store, HKEY a_Key)
{
    const std::optional<std::string> path = PathOf(a_Store, a_Key);
    if (!path || path->empty())
    {
        return nullptr;
    }
    const auto key = a_Store.Keys.find(*path);
    return key == a_Store.Keys.end() ? nullptr : &key->second;
}

LONG OpenOrCreate(HKEY a_Key, LPCSTR a_SubKey, bool a_Create, HKEY* a_Result, DWORD* a_Disposition)
{
    Store& store = TheStore();
    Load(store);
    const std::optional<std::string> parent = PathOf(store, a_Key);
    if (!parent || a_Result == nullptr)
    {
        return ERROR_INVALID_HANDLE;
    }
    std::string path = CleanPath(a_SubKey != nullptr ? a_SubKey : "");
    if (!parent->empty())
    {
        const Key* parentKey = FindKey(store, a_Key);
        path = CleanPath((parentKey != nullptr ? parentKey->Path : *parent) + "\\" + path);
    }
    if (path.empty())
    {
        return ERROR_FILE_NOT_FOUND; // the hive itself is not a key of values here
    }
    const std::string lower = Lower(path);
    const bool exists = store.Keys.count(lower) != 0;
    if (!exists && !a_Create)
    {
        return ERROR_FILE_NOT_FOUND;
    }
    bool changed = false;
    if (!exists)
    {
        // Every key on the way exists too.
        std::string step;
        for (size_t at = 0; at != std::string::npos;)
        {
            const size_t next = path.find('\\', at);
            step = path.substr(0, next);
            Key& made = store.Keys[Lower(step)];
            if (made.Path.empty())
            {
                made.Path = step;
            }
            at = next == std::string::npos ? next : next + 1;
        }
        changed = true;
    }
    const HKEY handle = reinterpret_cast<HKEY>(store.NextHandle++);
    store.Open[handle] = OpenKey{lower, changed};
    *a_Result = handle;
    if (a_Disposition != nullptr)
    {
        *a_Disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    }
    return ERROR_SUCCESS;
}
} // namespace

LONG RegCreateKeyExA(HKEY a_Key, LPCSTR a_SubKey, DWORD, LPSTR, DWORD, DWORD, void*, HKEY* a_Result,
                     DWORD* a_Disposition)
{
    return OpenOrCreate(a_Key, a_SubKey, true, a_Result, a_Disposition);
}

LONG RegOpenKeyExA(HKEY a_Key, LPCSTR a_SubKey, DWORD, DWORD, HKEY* a_Result)
{
    return OpenOrCreate(a_Key, a_SubKey, false, a_Result, nullptr);
}

LONG RegCloseKey(HKEY a_Key)
{
    Store& store = TheStore();
    const auto open = store.Open.find(a_Key);
    if (open == store.Open.end())
    {
        return ERROR_INVALID_HANDLE;
    }
    const bool changed = open->second.Changed;
    store.Open.erase(open);
    if (changed && !Save(store))
    {
        return static_cast<LONG>(ERROR_WRITE_FAULT);
    }
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY a_Key, LPCSTR a_Name, DWORD*, DWORD* a_Type, BYTE* a_Data, DWORD* a_Size)
{
    Store& store = TheStore();
    if (!PathOf(store, a_Key))
    {
        return ERROR_INVALID_HANDLE;
    }
    const Key* key = FindKey(store, a_Key);
    const auto value = key != nullptr ? key->Values.find(Lower(a_Name != nullptr ? a_Name : ""))
                                      : std::map<std::string, Value>::const_iterator{};
    if (key == nullptr || value == key->Values.end())
    {
        return ERROR_FILE_NOT_FOUND;
    }
    const Value& found = value->second;
    const DWORD size = static_cast<DWORD>(found.Data.size() + (found.Type == REG_SZ ? 1 : 0));
    if (a_Type != nullptr)
    {
        *a_Type = found.Type;
    }
    if (a_Data != nullptr)
    {
        if (a_Size == nullptr || *a_Size < size)
        {
            if (a_Size != nullptr)
            {
                *a_Size = size;
            }
            return static_cast<LONG>(ERROR_MORE_DATA);
        }
        std::memcpy(a_Data, found.Data.data(), found.Data.size());
        if (found.Type == REG_SZ)
        {
            a_Data[found.Data.size()] = 0;
        }
    }
    if (a_Size != nullptr)
    {
        *a_Size = size;
    }
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY a_Key, LPCSTR a_Name, DWORD, DWORD a_Type, const BYTE* a_Data, DWORD a_Size)
{
    Store& store = TheStore();
    Key* key = FindKey(store, a_Key);
    if (key == nullptr)
    {
        return ERROR_INVALID_HANDLE;
    }
    Value value;
    value.Name = a_Name != nullptr ? a_Name : "";
    value.Type = a_Type;
    if (a_Type == REG_DWORD && a_Data != nullptr && a_Size >= 4)
    {
        value.Data.assign(reinterpret_cast<const char*>(a_Data), 4);
    }
    else if (a_Type == REG_SZ && a_Data != nullptr)
    {
        value.Data = std::string(reinterpret_cast<const char*>(a_Data),
                                 strnlen(reinterpret_cast<const char*>(a_Data), a_Size));
    }
    else
    {
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    }
    const std::string lower = Lower(value.Name);
    const auto existing = key->Values.find(lower);
    if (existing != key->Values.end())
    {
        value.Name = existing->second.Name;
    }
    key->Values[lower] = value;
    store.Open[a_Key].Changed = true;
    return ERROR_SUCCESS;
}

LONG RegDeleteValueA(HKEY a_Key, LPCSTR a_Name)
{
    Store& store = TheStore();
    Key* key = FindKey(store, a_Key);
    if (key == nullptr)
    {
        return ERROR_INVALID_HANDLE;
    }
    if (key->Values.erase(Lower(a_Name != nullptr ? a_Name : "")) == 0)
    {
        return ERROR_FILE_NOT_FOUND;
    }
    store.Open[a_Key].Changed = true;
    return ERROR_SUCCESS;
}

namespace win32
{
void SetUserSettingsFolder(const std::filesystem::path& a_Folder)
{
    Store& store = TheStore();
    store.Folder = a_Folder;
    store.Loaded = false;
    store.Keys.clear();
}

std::filesystem::path GetUserSettingsFolder()
{
    const Store& store = TheStore();
    if (store.Folder)
    {
        return *store.Folder;
    }
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0')
    {
        return std::filesystem::path(config) / "kadro";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".config" / "kadro";
}
} // namespace win32

namespace win32::registry
{
std::filesystem::path StoreFile()
{
    return GetUserSettingsFolder() / kStoreName;
}

void Reset()
{
    TheStore() = Store{};
}
} // namespace win32::registry
