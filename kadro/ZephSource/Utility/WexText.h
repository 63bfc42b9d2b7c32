#pragma once
// Small helpers on texts.

#include <string>

// Removes white space at the end.
void WexTrimRight(std::string& a_Text);
// True for the empty text and a text of white space only.
bool EmptyOrSpacesOnly(const std::string& a_Text);
// White space in the C locale's sense, safe for every byte value.
bool WexIsSpace(char a_Char);
