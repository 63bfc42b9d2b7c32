#pragma once
// The skin chooses picture and loader classes by file type: the extension of the
// file name's last component, lower-cased, dot included.

#include <string>

// ".tga" for "MenuGfx\LOGO.TGA"; empty for a name without an extension.
std::string LowerFileExtension(const std::string& a_FileName);
