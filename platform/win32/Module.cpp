/*
 * Loads shared libraries through the dlopen family behind the Windows module calls. A name is
 * first turned into a host file name and resolved to a path, then opened, and the handle is
 * counted in one table. GetProcAddress and FreeLibrary accept just the handles in that table, so
 * LoadLibraryA has to come first.
 */
#include "win32/Module.h"

#include "crt/Compare.h"
#include "win32/FileErrno.h"
#include "win32/GameFolder.h"
#include "win32/PathMatch.h"

#include <dlfcn.h>
#include <string>
#include <unordered_map>

namespace
{
// Loaded modules with their load counts.
std::unordered_map<void*, int>& LoadedModules()
{
    static std::unordered_map<void*, int> MODULE_Loaded;
    return MODULE_Loaded;
}

// "name.dll" is "name.so"; a last component without a dot gets ".so".
std::string HostModuleName(std::string_view a_Name)
{
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
    // the last part.
    const size_t lastPart = a_Name.find_last_of("\\/") + 1;
    const std::string_view base = a_Name.substr(lastPart);
    // The ending is compared without case: "Sub\Tool.DLL" becomes "Sub\Tool.so", "Tool" becomes
    // "Tool.so", and "Tool.bin" stays as it is.
    if (base.size() >= 4 && crt::EqualNoCase(base.substr(base.size() - 4), ".dll"))
    {
        return std::string(a_Name.substr(0, a_Name.size() - 4)) + ".so";
    }
    return std::string(a_Name) + (base.find('.') == std::string_view::npos ? ".so" : "");
}

std::optional<std::filesystem::path> ResolveModulePath(std::string_view a_Name)
{
    const std::string name = HostModuleName(a_Name);
    // front() needs a non-empty name; both callers turn away null and empty names first.
    if (name.front() != '/')
    {
        return win32::ResolveGamePath(name);
    }
    const std::optional<win32::NameComponents> components = win32::SplitWindowsName(name);
    if (!components)
    {
        return std::nullopt;
    }
    return win32::MatchComponents("/", *components);
}
} // namespace

HMODULE LoadLibraryA(LPCSTR a_Name)
{
    if (!a_Name || !*a_Name)
    {
        return win32::Fail(ERROR_INVALID_PARAMETER, HMODULE{});
    }
    const std::optional<std::filesystem::path> path = ResolveModulePath(a_Name);
    if (!path)
    {
        return win32::Fail(ERROR_INVALID_NAME, HMODULE{});
    }
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call, and RTLD_LOCAL keeps
    // the module's symbols out of the lookup for others.
    void* module = ::dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
    {
        return win32::Fail(ERROR_MOD_NOT_FOUND, HMODULE{});
    }
    // dlopen gives the same handle for a library that is already open, so a repeated load raises
    // its count.
    ++LoadedModules()[module];
    return static_cast<HMODULE>(module);
}

namespace win32
{
bool ModuleFileExists(LPCSTR a_Name)
{
    if (!a_Name || !*a_Name)
    {
        return false;
    }
    const std::optional<std::filesystem::path> path = ResolveModulePath(a_Name);
    // With an error code the file check reports failure as false instead of throwing.
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}
} // namespace win32

FARPROC GetProcAddress(HMODULE a_Module, LPCSTR a_ProcName)
{
    if (!LoadedModules().contains(a_Module))
    {
        return win32::Fail(ERROR_INVALID_HANDLE, FARPROC{});
    }
    if (!a_ProcName)
    {
        return win32::Fail(ERROR_INVALID_PARAMETER, FARPROC{});
    }
    void* symbol = ::dlsym(a_Module, a_ProcName);
    if (!symbol)
    {
        return win32::Fail(ERROR_PROC_NOT_FOUND, FARPROC{});
    }
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE a_Module)
{
    std::unordered_map<void*, int>& loaded = LoadedModules();
    const auto it = loaded.find(a_Module);
    if (it == loaded.end())
    {
        return win32::Fail(ERROR_INVALID_HANDLE, FALSE);
    }
    // The entry goes with the last load, after which the handle is refused as invalid.
    if (--it->second == 0)
    {
        loaded.erase(it);
    }
    ::dlclose(a_Module);
    return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR a_Name)
{
    if (a_Name)
    {
        return win32::Fail(ERROR_MOD_NOT_FOUND, HMODULE{});
    }
    // Opened once and kept out of the table, so FreeLibrary refuses this handle.
    static void* const MODULE_Program = ::dlopen(nullptr, RTLD_NOW);
    return static_cast<HMODULE>(MODULE_Program);
}

namespace win32
{
void FreeAllLibraries()
{
    for (const auto& [module, count] : LoadedModules())
    {
        // dlopen counts its opens too, so a module loaded three times needs three closes.
        for (int i = 0; i < count; ++i)
        {
            ::dlclose(module);
        }
    }
    LoadedModules().clear();
}
} // namespace win32
