/*
 * Serves the registry calls for the current user from one store in memory that the whole program
 * shares. A handle leads to a lower-case path and the path to the stored key, and this lookup is
 * repeated on each call. Opening or creating a key loads the file on first use. Creating a key,
 * setting a value or deleting one marks the handle as changed, and closing a changed handle writes
 * the entire store, so a change reaches the disk only through such a close.
 */
#include "win32/Registry.h"

#include "win32/FileReplace.h"
#include "win32/RegistryText.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace win32::registry;

constexpr const char* kStoreName = "CurrentUser.keys";

// What a handle stands for. It holds a path and no pointer, so it stays harmless when the stored
// keys are cleared while it is open.
struct OpenKey
{
    std::string Path; // lower case
    bool Changed = false;
};

struct Store
{
    bool Loaded = false;
    StoredKeys Keys;
    // Several handles may be open on one path, each with its own Changed mark.
    std::map<HKEY, OpenKey> Open;
    // Counts up with each open; starting at 1 keeps a null handle from ever being a valid one.
    uintptr_t NextHandle = 1;
    // Without a value the folder comes from the environment.
    std::optional<std::filesystem::path> Folder;
};

Store& TheStore()
{
    static Store store;
    return store;
}

void Load(Store& a_Store)
{
    if (a_Store.Loaded)
    {
        return;
    }
    // Set before the read, so a missing file counts as a loaded, empty store and is not tried
    // again on each open.
    a_Store.Loaded = true;
    std::ifstream file(win32::registry::StoreFile(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    a_Store.Keys = ParseStoreText(text);
}

bool Save(const Store& a_Store)
{
    const std::string text = StoreText(a_Store.Keys);
    std::error_code error;
    // The folder must exist before the file can be written. The error is not looked at here; the
    // caller learns of a failure from the result of the replacement.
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

// Null covers three cases: an unknown handle, the hive itself, and a path that is no longer in the
// store. The pointer leads into the map and stays valid while other keys are added, but not once
// the keys are cleared.
StoredKey* FindKey(Store& a_Store, HKEY a_Key)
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
    std::string path = CleanKeyPath(a_SubKey != nullptr ? a_SubKey : "");
    if (!parent->empty())
    {
        // The parent's path as first written is preferred, so new keys below it keep its spelling;
        // the lower-case path serves when the parent is gone from the store. An empty a_SubKey
        // leaves only the parent's path, since CleanKeyPath drops the trailing separator.
        const StoredKey* parentKey = FindKey(store, a_Key);
        path = CleanKeyPath((parentKey != nullptr ? parentKey->Path : *parent) + "\\" + path);
    }
    if (path.empty())
    {
        return ERROR_FILE_NOT_FOUND; // the hive itself is not a key of values here
    }
    const std::string lower = LowerName(path);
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
        // Takes ever longer prefixes of the path: "A\B\C" makes "A", then "A\B", then "A\B\C".
        // After the last part, next is npos, which makes substr return the whole path and then
        // ends the loop.
        for (size_t at = 0; at != std::string::npos;)
        {
            const size_t next = path.find('\\', at);
            step = path.substr(0, next);
            StoredKey& made = store.Keys[LowerName(step)];
            // An empty Path marks an entry that the line above has just inserted; keys that
            // existed before keep their spelling.
            if (made.Path.empty())
            {
                made.Path = step;
            }
            at = next == std::string::npos ? next : next + 1;
        }
        changed = true;
    }
    const HKEY handle = reinterpret_cast<HKEY>(store.NextHandle++);
    // A handle that created a key starts as changed, so the new key is saved even when no value is
    // set.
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
    // Copied out because erasing the entry ends its life. The handle is gone even when the save
    // then fails.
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
    // FindKey gives null for the hive as well as for an unknown handle, so the handle is checked
    // on its own to tell the two errors apart.
    if (!PathOf(store, a_Key))
    {
        return ERROR_INVALID_HANDLE;
    }
    const StoredKey* key = FindKey(store, a_Key);
    const auto value = key != nullptr ? key->Values.find(LowerName(a_Name != nullptr ? a_Name : ""))
                                      : std::map<std::string, StoredValue>::const_iterator{};
    // The null test must come first: without a key the iterator belongs to no map and may not be
    // compared.
    if (key == nullptr || value == key->Values.end())
    {
        return ERROR_FILE_NOT_FOUND;
    }
    const StoredValue& found = value->second;
    // Strings are stored without their ending zero but reported with it: "abc" holds 3 bytes and
    // needs a buffer of 4.
    const DWORD size = static_cast<DWORD>(found.Data.size() + (found.Type == REG_SZ ? 1 : 0));
    if (a_Type != nullptr)
    {
        *a_Type = found.Type;
    }
    if (a_Data != nullptr)
    {
        // A buffer that is too small gets no part of the data, only the needed size. A null a_Data
        // skips this block and succeeds, which lets a caller ask for the size first.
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
    StoredKey* key = FindKey(store, a_Key);
    if (key == nullptr)
    {
        return ERROR_INVALID_HANDLE;
    }
    StoredValue value;
    value.Name = a_Name != nullptr ? a_Name : "";
    value.Type = a_Type;
    if (a_Type == REG_DWORD && a_Data != nullptr && a_Size >= 4)
    {
        value.Data.assign(reinterpret_cast<const char*>(a_Data), 4);
    }
    else if (a_Type == REG_SZ && a_Data != nullptr)
    {
        // The length is bounded by a_Size, so the text needs no ending zero, and anything after a
        // first zero is dropped.
        value.Data = std::string(reinterpret_cast<const char*>(a_Data),
                                 strnlen(reinterpret_cast<const char*>(a_Data), a_Size));
    }
    else
    {
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    }
    const std::string lower = LowerName(value.Name);
    const auto existing = key->Values.find(lower);
    if (existing != key->Values.end())
    {
        // Overwriting a value keeps the spelling its name was first given.
        value.Name = existing->second.Name;
    }
    key->Values[lower] = value;
    // This finds the existing entry and adds none, because FindKey returns a key only for a handle
    // in Open.
    store.Open[a_Key].Changed = true;
    return ERROR_SUCCESS;
}

LONG RegDeleteValueA(HKEY a_Key, LPCSTR a_Name)
{
    Store& store = TheStore();
    StoredKey* key = FindKey(store, a_Key);
    if (key == nullptr)
    {
        return ERROR_INVALID_HANDLE;
    }
    if (key->Values.erase(LowerName(a_Name != nullptr ? a_Name : "")) == 0)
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
    // Makes the next open or create read the store of the new folder; changes that were not yet
    // written are dropped with the keys.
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
    // A variable that is set but empty counts as unset.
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
    // Handle numbers start again at 1, so a handle kept from before may come to name another key.
    TheStore() = Store{};
}
} // namespace win32::registry
