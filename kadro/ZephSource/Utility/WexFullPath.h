#pragma once
// Full paths of file names, as the C runtime gives them: rooted at the game folder,
// with backslashes ("\Settings\GAME.INI").

#include <string>

constexpr size_t WEX_FULL_PATH_BUFFER = 512;

// A name that the game folder refuses (drive letter, ".." escape) stays as it is, so
// that opening it fails later through the caller's own error path.
std::string WexGetFullPath(const std::string& a_FileName);
