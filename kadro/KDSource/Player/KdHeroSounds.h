#pragma once
// The hero's sound files: the step, jump and landing sounds by ground kind, which the
// framework's player plays, the breathing and move-state sounds, the voices (in the
// voices folder) and the weapon sounds, which the hero plays. Each is a file name
// registered for the start-up preload; they live for the whole run.

#include "ZephFileSystem.h"

// Ground kinds of the step table.
enum EKdGround
{
    KD_GROUND_OOZE,
    KD_GROUND_WATER,
    KD_GROUND_OTHER,
    KD_GROUND_COUNT
};

// Sounds of the step table.
enum EKdStepSound
{
    KD_STEP_FAST_ONE,
    KD_STEP_FAST_OTHER,
    KD_STEP_SLOW_ONE,
    KD_STEP_SLOW_OTHER,
    KD_STEP_JUMP,
    KD_STEP_LANDING,
    KD_STEP_COUNT
};

// One object per cell, even where the names repeat.
CZephSoundFileName& KdGetStepSound(EKdStepSound a_Sound, EKdGround a_Ground);

extern CZephSoundFileName SOUND_HERO_BREATH_1;
extern CZephSoundFileName SOUND_HERO_BREATH_2;
extern CZephSoundFileName SOUND_HERO_MOVE_STATE;
// Hurt voices by damage: under 10, 10 to under 40, 40 and more; then death.
extern CZephSoundFileName VOICE_HERO_HURT_LIGHT;
extern CZephSoundFileName VOICE_HERO_HURT_MEDIUM;
extern CZephSoundFileName VOICE_HERO_HURT_HEAVY;
extern CZephSoundFileName VOICE_HERO_DEATH;
extern CZephSoundFileName SOUND_HERO_SHOT;
extern CZephSoundFileName SOUND_HERO_POWER_SHOT;
extern CZephSoundFileName SOUND_HERO_SUPER_SHOT;
