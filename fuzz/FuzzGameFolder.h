#pragma once
// Makes a fuzz process's scratch folder the game folder. Its files need not outlast a
// power cut, so replacing one is not flushed to disk: a flush per input can take
// seconds on a loaded machine.

#include "win32/FileReplace.h"
#include "win32/GameFolder.h"

#include <filesystem>

inline void UseAsFuzzGameFolder(const std::filesystem::path& a_Folder)
{
    win32::SetGameFolder(a_Folder);
    win32::SetReplacementsFlushed(false);
}
