/*
 * Plays one mood at a time through a state machine that moves one step per frame call. Two
 * channels take turns: m_Selector decides which is current and which is next, and a change flips
 * it instead of copying channels. A change request is taken up only by the idle and playing steps,
 * so one raised during a fade stays set until the machine gets there. Sounds are created by the
 * steps, never by the factory, which only preloads their definitions.
 */
#include "ZephEffectMusic.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"
#include "ZephSoundCommands.h"
#include "ZephSoundSystem.h"

#include <memory>

const CEntityName ENTITY_EFFECT_MUSIC("EffectMusic");

namespace
{
// The preload loop runs up to this value. A type added after MUSIC_SHOCK needs this constant moved
// and its own case in GetMusicFileName, or it is not preloaded and fails there.
constexpr int MODULE_LAST_TYPE = CZephEffectMusic::MUSIC_SHOCK;

std::string MODULE_Text(const char* a_Text)
{
    return a_Text ? a_Text : "";
}

bool MODULE_TracesSound()
{
    return GET_GLOBAL_SETTING_DebugSound().GetInt() != 0;
}
} // namespace

// A quit met by a preload's loading step leaves through here: the music and the
// definitions it holds so far go with it.
CZephGO* CZephEffectMusic::CreateFromEntity(const SZephEffectMusicEntity* a_Entity)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_Entity != nullptr);
    auto music =
        std::make_unique<CZephEffectMusic>(MakeObjectName(a_Entity->m_Name, "EffectMusic"), a_Entity);
    music->SetWexName(MODULE_Text(a_Entity->m_Name));
    music->SetGroupName(MODULE_Text(a_Entity->m_GroupName));
    music->SetEnabled(a_Entity->m_Enabled != 0);
    // A time of 0 or less keeps the default of 2 seconds. The fade steps divide by these times, so
    // zero must not get in.
    if (a_Entity->m_FadeInTime > 0.0f)
        music->m_FadeInTime = a_Entity->m_FadeInTime;
    if (a_Entity->m_FadeOutTime > 0.0f)
        music->m_FadeOutTime = a_Entity->m_FadeOutTime;
    music->m_CrossFade = a_Entity->m_CrossFade != 0;
    CZephSoundSystem* soundSystem = ZephGetPlayableSoundSystem();
    if (!soundSystem)
    {
        music->ReportError("Soundsystem not available");
        // The object is still returned, with no preloads; its frame calls ask for the sound system
        // again each time.
        return music.release();
    }
    for (int type = MUSIC_NONE; type <= MODULE_LAST_TYPE; ++type)
    {
        const std::string fileName = music->GetMusicFileName(type);
        if (fileName.empty())
            continue;
        CWexRCPointer<CZephSoundDef> soundDef = soundSystem->GetSoundDefMgr().GetOrCreateSoundDef(fileName);
        if (soundDef.IsNull())
            music->ReportError(WexFormat("Cannot preload sound '%s'", fileName.c_str()));
        // A failed load is stored too, as a null definition, so GetPreloadCount counts the moods
        // that name a file, not those that loaded.
        music->m_Preloads.emplace_back(type, soundDef);
    }
    return music.release();
}

CZephEffectMusic::CZephEffectMusic(const std::string& a_Name, const SZephEffectMusicEntity* a_Entity)
    : CZephGO(a_Name), m_Entity(a_Entity)
{
}

CZephEffectMusic::~CZephEffectMusic()
{
    // Letting go of the sounds before the definitions here keeps that order independent of how the
    // members are declared.
    m_ChannelA.m_Sound = nullptr;
    m_ChannelB.m_Sound = nullptr;
    m_Preloads.clear();
}

std::string CZephEffectMusic::GetMusicFileName(int a_Type) const
{
    switch (a_Type)
    {
    case MUSIC_NONE:
        return "";
    case MUSIC_ACTION:
        return MODULE_Text(m_Entity->m_Action);
    case MUSIC_AMBIENT:
        return MODULE_Text(m_Entity->m_Ambient);
    case MUSIC_CAREFUL:
        return MODULE_Text(m_Entity->m_Careful);
    case MUSIC_EERIE:
        return MODULE_Text(m_Entity->m_Eerie);
    case MUSIC_VICTORY:
        return MODULE_Text(m_Entity->m_Victory);
    case MUSIC_SPECIAL:
        return MODULE_Text(m_Entity->m_Special);
    case MUSIC_SHOCK:
        return MODULE_Text(m_Entity->m_Shock);
    default:
        break;
    }
    WexGetAssertFunction()("false", __FILE__, __LINE__, WexFormat("No such music type '%i'!", a_Type));
    return "";
}

void CZephEffectMusic::StartCurrentChannel()
{
    SChannel& current = Current();
    // Stopping first also clears m_Sound, so without a playable sound system the check below finds
    // null and reports it instead of reusing the earlier sound.
    StopChannel(current);
    const std::string fileName = GetMusicFileName(current.m_Type);
    if (CZephSoundSystem* soundSystem = ZephGetPlayableSoundSystem())
        current.m_Sound = soundSystem->CreateExistingMusic(fileName, current.m_Loop, 1.0f, 0.0f, 0.0f);
    if (current.m_Sound.IsNotNull())
        current.m_Sound->SetVolume(current.m_Volume);
    else
        ReportError(
            WexFormat("CZephEffectMusic::DoOnFrameCall() : Invalid soundfilename %s", fileName.c_str()));
}

void CZephEffectMusic::ApplyVolume(SChannel& a_Channel)
{
    if (a_Channel.m_Sound.IsNotNull())
        a_Channel.m_Sound->SetVolume(a_Channel.m_Volume);
}

void CZephEffectMusic::StopChannel(SChannel& a_Channel)
{
    if (a_Channel.m_Sound.IsNotNull())
        a_Channel.m_Sound->Stop();
    a_Channel.m_Sound = nullptr;
}

bool CZephEffectMusic::IsChannelPlaying(SChannel& a_Channel)
{
    return a_Channel.m_Sound.IsNotNull() && a_Channel.m_Sound->IsPlaying();
}

void CZephEffectMusic::TraceVolume() const
{
    if (!MODULE_TracesSound())
        return;
    if (m_State == STATE_CROSS_FADING)
        WexTraceString(WexFormat("volume : %f / %f ", static_cast<double>(GetCurrent().m_Volume),
                                 static_cast<double>(GetNext().m_Volume)));
    else
        WexTraceString(WexFormat("volume : %f ", static_cast<double>(GetCurrent().m_Volume)));
}

void CZephEffectMusic::DoOnFrameCall(int /*a_Now*/, int a_Elapsed)
{
    // The state and volumes stand still while sound cannot play, and a fade goes on later from
    // where it was.
    if (!ZephGetPlayableSoundSystem())
        return;
    WEXASSERT(a_Elapsed != ZEPHTIME_NONE);
    const float seconds = static_cast<float>(a_Elapsed) * 0.001f;
    switch (m_State)
    {
    case STATE_IDLE:
        StepIdle();
        break;
    case STATE_START:
        StepStart();
        break;
    case STATE_FADING_IN:
        StepFadingIn(seconds);
        break;
    case STATE_PLAYING:
        StepPlaying();
        break;
    case STATE_CROSS_FADE_START:
        StepCrossFadeStart();
        break;
    case STATE_CROSS_FADING:
        StepCrossFading(seconds);
        break;
    case STATE_CROSS_FADE_END:
        StopChannel(Next());
        m_State = STATE_PLAYING;
        break;
    case STATE_FADING_OUT:
        StepFadingOut(seconds);
        break;
    case STATE_ENDED:
        StepEnded();
        break;
    default:
        WexGetAssertFunction()("false", __FILE__, __LINE__, WexFormat("Unknown state '%i'", m_State));
    }
}

void CZephEffectMusic::StepIdle()
{
    if (!m_ChangeRequest)
        return;
    m_ChangeRequest = false;
    // The next channel becomes the current one. At the start m_ChangeRequest is true and
    // m_Selector false, so the first step makes channel A, the ambient mood, current.
    m_Selector = !m_Selector;
    m_State = STATE_START;
}

void CZephEffectMusic::StepStart()
{
    // A channel that already plays is not restarted, but its volume is still set anew below.
    if (!IsChannelPlaying(Current()))
        StartCurrentChannel();
    SChannel& current = Current();
    current.m_Volume = current.m_FadeIn ? 0.0f : 1.0f;
    ApplyVolume(current);
    m_State = current.m_FadeIn ? STATE_FADING_IN : STATE_PLAYING;
}

void CZephEffectMusic::StepFadingIn(float a_Seconds)
{
    TraceVolume();
    SChannel& current = Current();
    ApplyVolume(current);
    // The step depends on the elapsed time, not on the number of calls: with a 2 second fade, 100
    // ms add 0.05.
    current.m_Volume += a_Seconds / m_FadeInTime;
    if (current.m_Volume >= 1.0f)
    {
        current.m_Volume = 1.0f;
        m_State = STATE_PLAYING;
    }
}

void CZephEffectMusic::StepPlaying()
{
    if (m_ChangeRequest)
    {
        m_ChangeRequest = false;
        // A cross-fade needs a mood to fade to. With MUSIC_NONE next, the current music fades out
        // instead, StepEnded flips to the empty channel and the machine goes idle. Without the
        // cross-fade flag the same path leads through STATE_START to the next mood.
        if (m_CrossFade && Next().m_Type != MUSIC_NONE)
        {
            m_Selector = !m_Selector;
            m_State = STATE_CROSS_FADE_START;
        }
        else
            m_State = STATE_FADING_OUT;
        return;
    }
    // A one-shot piece that has run out and a sound that could not be created both end here, since
    // a null sound counts as not playing.
    if (!IsChannelPlaying(Current()))
        m_State = STATE_ENDED;
}

void CZephEffectMusic::StepCrossFadeStart()
{
    // StepPlaying has already flipped the selector, so Current() is the incoming music and Next()
    // the outgoing one.
    if (!IsChannelPlaying(Current()))
        StartCurrentChannel();
    if (Current().m_FadeIn)
    {
        m_State = STATE_CROSS_FADING;
        return;
    }
    // Without a fade-in the music switches at once: the old channel is only silenced here, and
    // STATE_CROSS_FADE_END stops it on the next frame call.
    Current().m_Volume = 1.0f;
    Next().m_Volume = 0.0f;
    ApplyVolume(Current());
    ApplyVolume(Next());
    m_State = STATE_CROSS_FADE_END;
}

void CZephEffectMusic::StepCrossFading(float a_Seconds)
{
    TraceVolume();
    SChannel& current = Current();
    SChannel& next = Next();
    ApplyVolume(current);
    ApplyVolume(next);
    current.m_Volume += a_Seconds / m_FadeInTime;
    next.m_Volume -= a_Seconds / m_FadeOutTime;
    if (current.m_Volume >= 1.0f)
        current.m_Volume = 1.0f;
    if (next.m_Volume <= 0.0f)
        next.m_Volume = 0.0f;
    // The exact comparisons hold because both volumes were clamped above. The longer fade decides
    // the end: from 0 and 1, with 1 second in and 4 seconds out, the new music waits at full
    // volume for 3 seconds.
    if (current.m_Volume == 1.0f && next.m_Volume == 0.0f)
        m_State = STATE_CROSS_FADE_END;
}

void CZephEffectMusic::StepFadingOut(float a_Seconds)
{
    TraceVolume();
    SChannel& current = Current();
    ApplyVolume(current);
    current.m_Volume -= a_Seconds / m_FadeOutTime;
    if (current.m_Volume <= 0.0f)
    {
        current.m_Volume = 0.0f;
        m_State = STATE_ENDED;
    }
}

void CZephEffectMusic::StepEnded()
{
    StopChannel(Current());
    StopChannel(Next());
    // The follow-up mood waits in the other channel; it starts without a change request if that
    // channel has a type.
    m_Selector = !m_Selector;
    m_State = Current().m_Type != MUSIC_NONE ? STATE_START : STATE_IDLE;
}

void CZephEffectMusic::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer /*a_New*/)
{
    // Joining needs nothing here, because the frame calls start the music.
    if (a_Old.IsNotNull())
    {
        StopChannel(Current());
        StopChannel(Next());
    }
}
