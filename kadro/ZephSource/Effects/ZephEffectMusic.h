#pragma once
// CZephEffectMusic: the game object of an "EffectMusic" entity that plays a sub level's
// background music. The entity names a file for each of seven moods; the object plays one
// mood at a time on two channels, changes moods on named commands with a fade-out and
// fade-in or a cross-fade, and hands one-shot pieces (shock, victory) over to a follow-up
// mood. It loads every file when it is made and holds the definitions and the playing
// sounds counted; the entity record belongs to the level's entity set and outlives it.

#include "ZephEntityList.h"
#include "ZephGO.h"
#include "ZephSound.h"
#include "ZephSoundDef.h"

#include "Engine/kyVec3d.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The field record of an "EffectMusic"; fade times in seconds.
struct SZephEffectMusicEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_GroupName;
    const char* m_Action;
    const char* m_Ambient;
    const char* m_Careful;
    const char* m_Eerie;
    const char* m_Shock;
    const char* m_Special;
    const char* m_Victory;
    int32_t m_Enabled;
    int32_t m_CrossFade;
    float m_FadeInTime;
    float m_FadeOutTime;
};
static_assert(offsetof(SZephEffectMusicEntity, m_Victory) < offsetof(SZephEffectMusicEntity, m_Enabled));
static_assert(offsetof(SZephEffectMusicEntity, m_FadeInTime) <
              offsetof(SZephEffectMusicEntity, m_FadeOutTime));

// "EffectMusic"
extern const CEntityName ENTITY_EFFECT_MUSIC;

class CZephEffectMusic : public CZephGO
{
public:
    // Music types, the moods of the commands.
    enum EMusicType
    {
        MUSIC_NONE = 0,
        MUSIC_ACTION = 1,
        MUSIC_AMBIENT = 2,
        MUSIC_CAREFUL = 3,
        MUSIC_EERIE = 4,
        MUSIC_VICTORY = 5,
        MUSIC_SPECIAL = 6,
        MUSIC_SHOCK = 7
    };
    // The states of the frame call's machine.
    enum EState
    {
        STATE_IDLE = 0,
        STATE_START = 1,
        STATE_FADING_IN = 2,
        STATE_PLAYING = 3,
        STATE_CROSS_FADE_START = 4,
        STATE_CROSS_FADING = 5,
        STATE_CROSS_FADE_END = 6,
        STATE_FADING_OUT = 7,
        STATE_ENDED = 8
    };

    struct SChannel
    {
        CWexRCPointer<CZephSound> m_Sound;
        float m_Volume;
        int m_Type;
        bool m_FadeIn;
        bool m_Loop;
    };

    // The factory function: named after the entity, else numbered "EffectMusic"; every
    // mood's file is preloaded, each failure reported.
    static CZephGO* CreateFromEntity(const SZephEffectMusicEntity* a_Entity);
    CZephEffectMusic(const std::string& a_Name, const SZephEffectMusicEntity* a_Entity);
    ~CZephEffectMusic() override;

    // The entity's file of a type, the empty text for none; another type fails.
    std::string GetMusicFileName(int a_Type) const;
    // Restarts the current channel with its type's preloaded file as music, at the channel
    // volume under the music volume.
    void StartCurrentChannel();

    int GetState() const { return m_State; }
    bool GetChangeRequest() const { return m_ChangeRequest; }
    bool GetCrossFade() const { return m_CrossFade; }
    float GetFadeInTime() const { return m_FadeInTime; }
    float GetFadeOutTime() const { return m_FadeOutTime; }
    const SChannel& GetCurrent() const { return m_Selector ? m_ChannelA : m_ChannelB; }
    const SChannel& GetNext() const { return m_Selector ? m_ChannelB : m_ChannelA; }
    int GetPreloadCount() const { return static_cast<int>(m_Preloads.size()); }

    kyVec3d GetPosition() override { return m_Entity->m_Origin; }
    // The music stays where its entity is.
    void SetPosition(const kyVec3d& /*a_Position*/) override {}

protected:
    // One step of the state machine; nothing while sound cannot play.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Leaving stops both channels; states, types and volumes stay.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    SChannel& Current() { return m_Selector ? m_ChannelA : m_ChannelB; }
    SChannel& Next() { return m_Selector ? m_ChannelB : m_ChannelA; }
    static void ApplyVolume(SChannel& a_Channel);
    static void StopChannel(SChannel& a_Channel);
    static bool IsChannelPlaying(SChannel& a_Channel);
    void TraceVolume() const;
    // The commands that begin with "Play" and "StopPlaying"; false for other names.
    bool DoPlayCommand(const std::string& a_Command);

    void StepIdle();
    void StepStart();
    void StepFadingIn(float a_Seconds);
    void StepPlaying();
    void StepCrossFadeStart();
    void StepCrossFading(float a_Seconds);
    void StepFadingOut(float a_Seconds);
    void StepEnded();

    const SZephEffectMusicEntity* m_Entity;
    std::vector<std::pair<int, CWexRCPointer<CZephSoundDef>>> m_Preloads;
    int m_State = STATE_IDLE;
    bool m_ChangeRequest = true;
    float m_FadeInTime = 2.0f;
    float m_FadeOutTime = 2.0f;
    bool m_CrossFade = false;
    SChannel m_ChannelA{{}, 0.0f, MUSIC_AMBIENT, true, true};
    SChannel m_ChannelB{{}, 0.0f, MUSIC_ACTION, true, true};
    // True: A is current and B next.
    bool m_Selector = false;
};
