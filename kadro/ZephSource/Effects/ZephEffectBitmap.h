#pragma once
// The bitmaps of the effect objects: taken from the engine wrapper's bitmap manager by
// file name, with an alpha bitmap attached when one is named.

#include "WexRC.h"

#include <string>

class CZephBitmap;

// The bitmap of the file; with a non-empty a_AlphaFileName that file's bitmap becomes its
// alpha bitmap.
CWexRCPointer<CZephBitmap> ZephEffectBitmap(const std::string& a_FileName,
                                            const std::string& a_AlphaFileName);
