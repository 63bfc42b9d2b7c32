#pragma once
// Bitmap and sound names that effect entities bring from level data: bare names in their
// resource folder. A name with a separator, ".." or a drive is reported by its object and
// counts as missing.

#include <string>

class CZephGO;

// The name when it is bare; otherwise an empty text after a_Object reported
// "<a_Where> : Invalid <a_What> '<name>'". Null and empty names answer empty silently.
std::string ZephEffectFileName(const CZephGO& a_Object, const char* a_Name, const char* a_Where,
                               const char* a_What);
