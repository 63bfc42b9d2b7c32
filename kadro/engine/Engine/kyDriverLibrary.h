#pragma once
// Loading a rendering-driver library: the library by file name from the driver
// folder, its `DriverHook`, and the interface-version check. Used alike to probe a
// driver and to start one; a library that fails any step is unloaded again.

#include "Engine/kyDriver.h"

#include <cstddef>

struct kyDriverLibrary
{
    HMODULE Module;
    kyDriverTable* Table;
};

// The folder, "\" and the file name; no "\" is added when the folder is empty or
// ends in "/", ":" or "\". False when the path does not fit a_Size.
bool kyDriverLibrary_MakePath(const char* a_Folder, const char* a_FileName, char* a_Path, size_t a_Size);

// Whether the library's file is there to be loaded; nothing is loaded.
bool kyDriverLibrary_Exists(const char* a_Folder, const char* a_FileName);

// Loads the library, calls its `DriverHook` and checks the version (100.3). On any
// failure the library is unloaded, the failure logged with the file name, the record
// cleared and false returned.
bool kyDriverLibrary_Load(const char* a_Folder, const char* a_FileName, kyDriverLibrary* a_Library);

// Unloads a loaded library. True when it was unloaded (the record is cleared) or
// when none was loaded.
bool kyDriverLibrary_Unload(kyDriverLibrary* a_Library);
