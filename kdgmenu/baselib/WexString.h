#pragma once
// Text routines on 8-bit texts; positions count from 1, 0 means "not found".

#include "vcl/Canvas.h"
#include "vcl/StringList.h"

#include <string>
#include <vector>

// The first character upper-cased (ASCII letters only), the rest unchanged.
std::string UpperFirstChar(std::string a_Text);
// The first character upper-cased, the rest lower-cased (ASCII letters only).
std::string FirstUpperRestLower(std::string a_Text);
// Drops single occurrences of a_Char and turns a doubled one into one, as captions
// mark their accelerator key with "&".
std::string StripEscapeChar(char a_Char, const std::string& a_Text);
// The position of the first a_Sub in a_Text at or after a_StartPos (> 0); 0 when none.
int InStr(const std::string& a_Sub, const std::string& a_Text, int a_StartPos);
// The smallest non-zero InStr over the items; 0 when none occurs.
int InStrFirstOf(const vcl::TStringList& a_List, const std::string& a_Text, int a_StartPos);
int InStrFirstOfArray(const std::vector<std::string>& a_Items, const std::string& a_Text, int a_StartPos);
// Every a_Old replaced by a_New; the search goes on behind each inserted text.
std::string ReplaceAll(const std::string& a_Text, const std::string& a_Old, const std::string& a_New);
std::string RemoveAll(const std::string& a_Text, const std::string& a_Old);
// Blanks become "_", a leading digit gets "_" in front, and every other character that
// is not an ASCII letter, a digit or "_" is dropped.
std::string MakeIdentifier(const std::string& a_Text);
// a_Text as the canvas draws it into a_Rect on one line, shortened with an ellipsis at
// the end when it is too wide.
std::string ShortenToRect(const std::string& a_Text, const RECT& a_Rect, const vcl::TCanvas& a_Canvas);
