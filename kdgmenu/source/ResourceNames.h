#pragma once
// Resource names as the screens and settings give them: bare file names, looked up
// as a loose file in a resource folder before the archive.

#include <string>

// True for a name without folder separators, drive, or "..": a name that stays
// inside the folder it is looked up in.
bool IsBareName(const std::string& a_Name);
// True for a relative path without drive or "..": one that stays inside the program
// folder (".\\MenuGfx", "Gfx\\Menu").
bool IsInsideProgramFolder(const std::string& a_Path);
// True when a_Folder + a_Name is an existing file and a_Name is bare.
bool LooseFileExists(const std::string& a_Folder, const std::string& a_Name);
