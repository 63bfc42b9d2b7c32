#pragma once
// The hero's sound files: the step, jump, landing, breathing and loop sounds and the
// voices (in the voices folder) that the framework's player plays from the hero's table,
// and the weapon sounds the hero plays itself. Each is a file name registered for the
// start-up preload; they live for the whole run.

#include "ZephFileSystem.h"
#include "ZephPlayerSoundNames.h"

// The table the hero hands the framework's player.
const SZephPlayerSoundNames& KdGetHeroSoundNames();

extern CZephSoundFileName SOUND_HERO_SHOT;
extern CZephSoundFileName SOUND_HERO_POWER_SHOT;
extern CZephSoundFileName SOUND_HERO_SUPER_SHOT;
