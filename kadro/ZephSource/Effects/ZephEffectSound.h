#pragma once
// CZephEffectSound: the game object of an "EffectSound" entity that plays one sound file
// of the level: once, looping, or again after random pauses; plain or in 3D at the
// entity's origin, fading in when it starts and out when it is disabled. It loads the
// file when it is made and keeps the definition and the playing sound counted; the
// entity record belongs to the level's entity set and outlives the object.

#include "ZephEntityList.h"
#include "ZephGO.h"
#include "ZephSound.h"
#include "ZephSoundDef.h"

#include "Engine/kyVec3d.h"

#include <cstddef>
#include <cstdint>

// The field record of an "EffectSound"; delays and fade times in seconds.
struct SZephEffectSoundEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_GroupName;
    int32_t m_Repeat;
    float m_MinDelay;
    float m_MaxDelay;
    const char* m_SoundFileName;
    int32_t m_Enabled;
    int32_t m_Is3D;
    int32_t m_FadeIn;
    float m_FadeInTime;
    int32_t m_FadeOut;
    float m_FadeOutTime;
};
static_assert(offsetof(SZephEffectSoundEntity, m_MaxDelay) <
              offsetof(SZephEffectSoundEntity, m_SoundFileName));
static_assert(offsetof(SZephEffectSoundEntity, m_FadeOut) < offsetof(SZephEffectSoundEntity, m_FadeOutTime));

// "EffectSound"
extern const CEntityName ENTITY_EFFECT_SOUND;

class CZephEffectSound : public CZephGO
{
public:
    enum EFadeState
    {
        FADE_NONE = 0,
        FADE_IN = 1,
        FADE_OUT = 2
    };

    // The factory function: named after the entity, else numbered "EffectSound". Bad
    // delays become 1 to 5 seconds; a missing file name becomes the empty text, both in
    // the object and in the record; the file is preloaded. Every problem is reported.
    static CZephGO* CreateFromEntity(SZephEffectSoundEntity* a_Entity);
    // The longest pause between two plays.
    static constexpr float MAX_DELAY_SECONDS = 1000000.0f;
    // The loop and fade state follow from the entity as the level gives it.
    CZephEffectSound(const std::string& a_Name, const SZephEffectSoundEntity* a_Entity);
    ~CZephEffectSound() override;

    // Plays the preloaded definition, in 3D at the origin when the entity asks, at the
    // object's volume; keeps the sound (null when none plays).
    void StartSound();

    const CWexRCPointer<CZephSound>& GetSound() const { return m_Sound; }
    bool GetHasPreloadedDef() const { return m_SoundDef.IsNotNull(); }
    // ZEPHTIME_NONE while no repeat is scheduled.
    int GetDelay() const { return m_Delay; }
    int GetEndTime() const { return m_EndTime; }
    bool GetLoop() const { return m_Loop; }
    int GetFadeState() const { return m_FadeState; }
    float GetVolume() const { return m_Volume; }
    float GetFadeInTime() const { return m_FadeInTime; }
    float GetFadeOutTime() const { return m_FadeOutTime; }
    float GetMinDelay() const { return m_MinDelay; }
    float GetMaxDelay() const { return m_MaxDelay; }

    kyVec3d GetPosition() override { return m_Entity->m_Origin; }
    // A sound stays where its entity is.
    void SetPosition(const kyVec3d& /*a_Position*/) override {}

protected:
    // Starts, repeats and fades; nothing while sound cannot play.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Leaving stops the sound.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    // Whether the object waits for its delay, fixing the end time on the first check.
    bool IsWaiting(int a_Now);
    // The next pause: r of 10000 from the minimum to the maximum delay, in milliseconds.
    // Bad delays become 1 to 5 seconds, too long ones the longest pause; reported.
    void CheckDelays(SZephEffectSoundEntity& a_Entity);
    void DrawDelay();
    void StepFade(int a_Elapsed);
    // The fade state and volume that "enable" and the construction start from.
    void ResetFade();
    void StopSound();

    const SZephEffectSoundEntity* m_Entity;
    // Seconds, as checked at creation.
    float m_MinDelay;
    float m_MaxDelay;
    std::string m_SoundFileName;
    CWexRCPointer<CZephSoundDef> m_SoundDef;
    int m_Delay = ZEPHTIME_NONE;
    int m_EndTime = ZEPHTIME_NONE;
    CWexRCPointer<CZephSound> m_Sound;
    bool m_Loop;
    bool m_Start = true;
    int m_FadeState = FADE_NONE;
    float m_Volume = 1.0f;
    float m_FadeInTime = 2.0f;
    float m_FadeOutTime = 2.0f;
};
