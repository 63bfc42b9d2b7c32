#pragma once
// Declarations of the effect-object classes of the level compiler, in the game's record
// order: music, sound, fog and decals, with the point class that a decal's "OriginNormal"
// names. Entities of these classes set the keys they need; missing keys read as 0.

#include "WorldFiles.h"

namespace worldfiles
{
Entity EffectMusicTypedef();
Entity EffectSoundTypedef();
Entity EffectFogTypedef();
Entity EffectDecalTypedef();
// "TargetPoint": an origin that other entities name by its "%Name%".
Entity TargetPointTypedef();
} // namespace worldfiles
