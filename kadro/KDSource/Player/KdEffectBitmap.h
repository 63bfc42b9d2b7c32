#pragma once
// The bitmaps of the game's effects: a colour bitmap joined with its alpha twin, loaded
// through the engine's bitmap manager, and registered with the sub levels the effect
// enters.

#include "WexRC.h"
#include "ZephBitmap.h"
#include "ZephSubLevel.h"

#include <string>

// The colour bitmap with the alpha bitmap joined to it (none for an empty alpha name);
// a file that does not load fails the manager's assertion.
CWexRCPointer<CZephBitmap> KdLoadEffectBitmap(const std::string& a_FileName,
                                              const std::string& a_AlphaFileName);

// Registers the bitmap with the sub level unless it lists it already.
void KdAddEffectBitmap(const CWexRCPointer<CZephSubLevel>& a_SubLevel,
                       const CWexRCPointer<CZephBitmap>& a_Bitmap);
