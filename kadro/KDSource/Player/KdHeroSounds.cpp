#include "KdHeroSounds.h"

#include "KDGame.h"

namespace
{
CZephResourceFolderName& Sounds = ZEPH_SOUNDS_FOLDER;

// Rows by EKdStepSound, columns by EKdGround.
CZephSoundFileName MODULE_StepSounds[KD_STEP_COUNT][KD_GROUND_COUNT] = {
    {{Sounds, "Kdwalk1.wav"}, {Sounds, "KdLWater.wav"}, {Sounds, "Kdwalk7.wav"}},
    {{Sounds, "Kdwalk1.wav"}, {Sounds, "KdRWater.wav"}, {Sounds, "Kdwalk8.wav"}},
    {{Sounds, "Kdwalk1.wav"}, {Sounds, "Kdwalk1.wav"}, {Sounds, "Kdwalk1.wav"}},
    {{Sounds, "Kdwalk1.wav"}, {Sounds, "Kdwalk1.wav"}, {Sounds, "Kdwalk2.wav"}},
    {{Sounds, "Kdwalk1.wav"}, {Sounds, "Kdwalk1.wav"}, {Sounds, "KdJump1.wav"}},
    {{Sounds, "Kdwalk1.wav"}, {Sounds, "Kdwalk1.wav"}, {Sounds, "kdland1.wav"}},
};
} // namespace

CZephSoundFileName& KdGetStepSound(EKdStepSound a_Sound, EKdGround a_Ground)
{
    return MODULE_StepSounds[a_Sound][a_Ground];
}

CZephSoundFileName SOUND_HERO_BREATH_1(ZEPH_SOUNDS_FOLDER, "empty.wav");
CZephSoundFileName SOUND_HERO_BREATH_2(ZEPH_SOUNDS_FOLDER, "empty.wav");
CZephSoundFileName SOUND_HERO_MOVE_STATE(ZEPH_SOUNDS_FOLDER, "empty.wav");
CZephSoundFileName VOICE_HERO_HURT_LIGHT(CKDGame::GetVoicesFolderObject(), "Kdgen1.wav");
CZephSoundFileName VOICE_HERO_HURT_MEDIUM(CKDGame::GetVoicesFolderObject(), "Kdgen2.wav");
CZephSoundFileName VOICE_HERO_HURT_HEAVY(CKDGame::GetVoicesFolderObject(), "KdGen3.wav");
CZephSoundFileName VOICE_HERO_DEATH(CKDGame::GetVoicesFolderObject(), "KdGen7.wav");
CZephSoundFileName SOUND_HERO_SHOT(ZEPH_SOUNDS_FOLDER, "kdshoot1.wav");
CZephSoundFileName SOUND_HERO_POWER_SHOT(ZEPH_SOUNDS_FOLDER, "kdshoot2.wav");
CZephSoundFileName SOUND_HERO_SUPER_SHOT(ZEPH_SOUNDS_FOLDER, "kdshoot3.wav");
