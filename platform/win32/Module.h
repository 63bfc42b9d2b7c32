#pragma once
// Loadable modules. A name ending ".dll" loads the ".so" of the same base name.
// A name beginning with "/" is an absolute host path (given by a program, never
// by level data); any other name is a game-folder name (GameFolder.h). Failures
// return null and set the last error.

#include "win32/Types.h"

using FARPROC = void (*)();

HMODULE LoadLibraryA(LPCSTR a_Name);
FARPROC GetProcAddress(HMODULE a_Module, LPCSTR a_ProcName);
BOOL FreeLibrary(HMODULE a_Module);
// The program's own module for a null name (the instance handle its entry gets);
// other names are not looked up.
HMODULE GetModuleHandleA(LPCSTR a_Name);

namespace win32
{
// Whether a module of that name is there to be loaded, without loading it.
bool ModuleFileExists(LPCSTR a_Name);

// For tests: unloads every module still loaded.
void FreeAllLibraries();
} // namespace win32
