/*
 * Defines the file-name objects of the hero's sounds and gathers pointers to them into one table,
 * indexed by ground and foot. The table is filled once, on the first call of KdGetHeroSoundNames,
 * and holds addresses only, so the objects must live as long as it does; they are globals for that
 * reason. The three shot sounds stand outside the table and are used by name.
 */
#include "KdHeroSounds.h"

#include "KDGame.h"

namespace
{
CZephResourceFolderName& Sounds = ZEPH_SOUNDS_FOLDER;
// Bound by a call at start-up, so it must stay above the voice names that use it: globals of one
// source file are initialised in the order they are defined.
CZephResourceFolderName& Voices = CKDGame::GetVoicesFolderObject();

// One object per cell, even where the names repeat: [ground][foot] by ooze, water,
// other ground.
CZephSoundFileName MODULE_FastSteps[ZEPH_GROUND_KINDS][2] = {
    {{Sounds, "Kdwalk1.wav"}, {Sounds, "Kdwalk1.wav"}},
    {{Sounds, "KdLWater.wav"}, {Sounds, "KdRWater.wav"}},
    {{Sounds, "Kdwalk7.wav"}, {Sounds, "Kdwalk8.wav"}},
};
CZephSoundFileName MODULE_SlowSteps[ZEPH_GROUND_KINDS][2] = {
    {{Sounds, "Kdwalk1.wav"}, {Sounds, "Kdwalk1.wav"}},
    {{Sounds, "Kdwalk1.wav"}, {Sounds, "Kdwalk1.wav"}},
    {{Sounds, "Kdwalk1.wav"}, {Sounds, "Kdwalk2.wav"}},
};
CZephSoundFileName MODULE_Jumps[ZEPH_GROUND_KINDS] = {
    {Sounds, "Kdwalk1.wav"}, {Sounds, "Kdwalk1.wav"}, {Sounds, "KdJump1.wav"}};
CZephSoundFileName MODULE_Landings[ZEPH_GROUND_KINDS] = {
    {Sounds, "Kdwalk1.wav"}, {Sounds, "Kdwalk1.wav"}, {Sounds, "kdland1.wav"}};
CZephSoundFileName MODULE_Breaths[2] = {{Sounds, "empty.wav"}, {Sounds, "empty.wav"}};
CZephSoundFileName MODULE_Loop(Sounds, "empty.wav");
CZephSoundFileName MODULE_HurtLight(Voices, "Kdgen1.wav");
CZephSoundFileName MODULE_HurtMedium(Voices, "Kdgen2.wav");
CZephSoundFileName MODULE_HurtHeavy(Voices, "KdGen3.wav");
CZephSoundFileName MODULE_Death(Voices, "KdGen7.wav");

SZephPlayerSoundNames MakeTable()
{
    // Value-initialised, so no pointer is left indeterminate if a field is not filled below.
    SZephPlayerSoundNames names = {};
    for (int ground = 0; ground < ZEPH_GROUND_KINDS; ++ground)
    {
        for (int foot = 0; foot < 2; ++foot)
        {
            names.FastStep[ground][foot] = &MODULE_FastSteps[ground][foot];
            names.SlowStep[ground][foot] = &MODULE_SlowSteps[ground][foot];
        }
        names.Jump[ground] = &MODULE_Jumps[ground];
        names.Landing[ground] = &MODULE_Landings[ground];
    }
    names.Breath[0] = &MODULE_Breaths[0];
    names.Breath[1] = &MODULE_Breaths[1];
    names.Loop = &MODULE_Loop;
    names.HurtLight = &MODULE_HurtLight;
    names.HurtMedium = &MODULE_HurtMedium;
    names.HurtHeavy = &MODULE_HurtHeavy;
    names.Death = &MODULE_Death;
    return names;
}
} // namespace

const SZephPlayerSoundNames& KdGetHeroSoundNames()
{
    // Built on the first call; later calls answer the same object, so callers may keep the
    // reference.
    static const SZephPlayerSoundNames names = MakeTable();
    return names;
}

CZephSoundFileName SOUND_HERO_SHOT(ZEPH_SOUNDS_FOLDER, "kdshoot1.wav");
CZephSoundFileName SOUND_HERO_POWER_SHOT(ZEPH_SOUNDS_FOLDER, "kdshoot2.wav");
CZephSoundFileName SOUND_HERO_SUPER_SHOT(ZEPH_SOUNDS_FOLDER, "kdshoot3.wav");
