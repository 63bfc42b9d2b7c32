#pragma once
// The parts of the demo content, each written into the game folder (the platform's game
// folder, set by the program before any is called). Each returns false after printing
// what failed.

#include <string>
#include <vector>

namespace democontent
{
// The settings files the game reads at start.
bool WriteSettings();
// "Levels\Level1_1.bsp": the box room with a player start, a sun, the world entity and
// a few path points.
bool WriteLevel();
// Every sound and bitmap file name the program registers, as a tiny file of its kind,
// and the bitmaps that the game loads by name.
bool WriteRegisteredFiles();

// Writes bytes to a Windows-style name inside the game folder, creating its folders;
// false after printing the failure.
bool WriteGameFile(const std::string& a_Name, const std::vector<unsigned char>& a_Bytes);
bool WriteGameFile(const std::string& a_Name, const std::string& a_Text);
} // namespace democontent
