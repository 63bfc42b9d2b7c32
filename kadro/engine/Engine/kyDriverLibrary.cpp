/*
 * Loads a driver library, obtains its function table through the exported hook and accepts it only
 * if the interface version matches. Loading runs in steps, path, module, hook, version, and the
 * caller's record is filled only after the last one succeeds. Each failing step logs its own
 * reason.
 */
#include "Engine/kyDriverLibrary.h"

#include "Engine/kyErrorLog.h"
#include "win32/Module.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* MODULE_SourceFile = "Engine\\System";
constexpr size_t MODULE_MaxPath = 512;

bool IsVersionSupported(const kyDriverTable& a_Table)
{
    // Both numbers must match exactly; a higher minor version is refused too.
    return a_Table.VersionMajor == KY_DRIVER_VERSION_MAJOR && a_Table.VersionMinor == KY_DRIVER_VERSION_MINOR;
}

// Calls the hook and checks what it gives; the library stays loaded either way.
kyDriverTable* HookTable(HMODULE a_Module, const char* a_FileName)
{
    auto hook = reinterpret_cast<kyDriver_HookFunction>(GetProcAddress(a_Module, KY_DRIVER_HOOK_NAME));
    if (!hook)
    {
        kyErrorLog_Add(-1, "", MODULE_SourceFile, __LINE__, "No DriverHook in driver: ", a_FileName);
        return nullptr;
    }
    // Starts as null so that a hook which reports success without storing a table is still caught.
    kyDriverTable* table = nullptr;
    if (!hook(&table) || !table)
    {
        kyErrorLog_Add(-1, "", MODULE_SourceFile, __LINE__, "DriverHook failed: ", a_FileName);
        return nullptr;
    }
    if (!IsVersionSupported(*table))
    {
        kyErrorLog_Add(-1, "", MODULE_SourceFile, __LINE__, "Wrong driver version: ", a_FileName);
        return nullptr;
    }
    return table;
}
} // namespace

bool kyDriverLibrary_MakePath(const char* a_Folder, const char* a_FileName, char* a_Path, size_t a_Size)
{
    const size_t folderLength = std::strlen(a_Folder);
    // The empty-folder test must come first, since the index folderLength - 1 would wrap around
    // for length 0.
    const bool hasSeparator = folderLength == 0 || std::strchr("/:\\", a_Folder[folderLength - 1]) != nullptr;
    const int length =
        std::snprintf(a_Path, a_Size, "%s%s%s", a_Folder, hasSeparator ? "" : "\\", a_FileName);
    // snprintf returns the length the full path needs without its terminator, so a length equal to
    // a_Size is already too long. "drv" and "fxraster.dll" give 3 + 1 + 12 = 16 characters and
    // need a buffer of 17.
    return length >= 0 && static_cast<size_t>(length) < a_Size;
}

bool kyDriverLibrary_Exists(const char* a_Folder, const char* a_FileName)
{
    char path[MODULE_MaxPath];
    return kyDriverLibrary_MakePath(a_Folder, a_FileName, path, sizeof(path)) &&
           win32::ModuleFileExists(path);
}

bool kyDriverLibrary_Load(const char* a_Folder, const char* a_FileName, kyDriverLibrary* a_Library)
{
    *a_Library = {};
    char path[MODULE_MaxPath];
    if (!kyDriverLibrary_MakePath(a_Folder, a_FileName, path, sizeof(path)))
    {
        kyErrorLog_Add(-1, "", MODULE_SourceFile, __LINE__, "Driver path too long: ", a_FileName);
        return false;
    }
    HMODULE module = LoadLibraryA(path);
    if (!module)
    {
        kyErrorLog_Add(-1, "", MODULE_SourceFile, __LINE__, "Could not load driver: ", a_FileName);
        return false;
    }
    kyDriverTable* table = HookTable(module, a_FileName);
    if (!table)
    {
        // HookTable leaves the module loaded when it fails, so it has to be released here.
        FreeLibrary(module);
        return false;
    }
    a_Library->Module = module;
    a_Library->Table = table;
    return true;
}

bool kyDriverLibrary_Unload(kyDriverLibrary* a_Library)
{
    if (a_Library->Module && !FreeLibrary(a_Library->Module))
    {
        kyErrorLog_Add(-1, "", MODULE_SourceFile, __LINE__, "Could not unload driver", nullptr);
        // The record is kept on failure, so the module handle is not lost and the caller can try
        // again.
        return false;
    }
    *a_Library = {};
    return true;
}
