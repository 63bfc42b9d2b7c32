#pragma once
// The menu's numbered texts from "settings\menu.ini": [MenuStrings] 1 to 80,
// [OrdinalWords] and [OrdinalNumbers] 1 to 7. Missing entries are empty.

#include <initializer_list>
#include <string>

constexpr int MENU_STRING_COUNT = 80;
constexpr int ORDINAL_COUNT = 7;

// Reads the three tables from the program folder's "settings\menu.ini".
void LoadMenuStrings();
// Empties the three tables.
void ClearMenuStrings();
// Entry a_Number of a table; empty outside its range.
const std::string& MenuString(int a_Number);
const std::string& OrdinalWord(int a_Number);
const std::string& OrdinalNumber(int a_Number);
// Entry a_Number with each "%s" filled by the next of a_Arguments (empty when they
// run out) and "%%" as "%"; the entry itself is never used as a format.
std::string FormatMenuString(int a_Number, std::initializer_list<std::string> a_Arguments);
