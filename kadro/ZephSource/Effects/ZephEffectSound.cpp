/*
 * Runs one sound from the frame clock. Each frame call settles whether a start is due, draws the
 * next pause after a repeating start, and then steps the fade, which can stop the sound and
 * disable the object. Enabling leaves a flag for the next frame call to act on. The factory
 * corrects delays and fade times before handing the object out, and the later pause and fade
 * arithmetic relies on that.
 */
#include "ZephEffectSound.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"
#include "ZephSoundCommands.h"
#include "ZephSoundSystem.h"

#include "crt/Rand.h"

#include <algorithm>
#include <memory>

const CEntityName ENTITY_EFFECT_SOUND("EffectSound");

namespace
{
constexpr const char* MODULE_CLASS = "CZephEffectSound";

std::string MODULE_Text(const char* a_Text)
{
    return a_Text ? a_Text : "";
}

bool MODULE_Is(const std::string& a_Command, const char* a_Name)
{
    return WexCompareNoCase(a_Command, a_Name) == CR_EQUAL;
}
} // namespace

// A quit met by the preload's loading step leaves through here, and the sound goes with it.
CZephGO* CZephEffectSound::CreateFromEntity(SZephEffectSoundEntity* a_Entity)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_Entity != nullptr);
    auto sound =
        std::make_unique<CZephEffectSound>(MakeObjectName(a_Entity->m_Name, "EffectSound"), a_Entity);
    sound->SetWexName(MODULE_Text(a_Entity->m_Name));
    sound->SetGroupName(MODULE_Text(a_Entity->m_GroupName));
    sound->SetEnabled(a_Entity->m_Enabled != 0);
    sound->CheckDelays(*a_Entity);
    // Zero or a negative time keeps the 2-second default, so StepFade never divides by zero.
    if (a_Entity->m_FadeInTime > 0.0f)
        sound->m_FadeInTime = a_Entity->m_FadeInTime;
    if (a_Entity->m_FadeOutTime > 0.0f)
        sound->m_FadeOutTime = a_Entity->m_FadeOutTime;
    if (!a_Entity->m_SoundFileName)
    {
        sound->ReportError("CZephEffectSound::CreateFromEntity() : Invalid (empty) soundfilename ''");
        a_Entity->m_SoundFileName = "";
    }
    if (CZephSoundSystem* soundSystem = ZephGetPlayableSoundSystem())
    {
        sound->m_SoundDef = soundSystem->GetSoundDefMgr().GetOrCreateSoundDef(sound->m_SoundFileName);
        if (sound->m_SoundDef.IsNull())
            sound->ReportError(WexFormat("Cannot preload sound '%s'", sound->m_SoundFileName.c_str()));
    }
    else
        sound->ReportError("Soundsystem not available");
    return sound.release();
}

// Both the object and the record get the corrected delays. A delay beyond the longest
// pause is cut to it, so that its milliseconds stay a number of the game clock.
void CZephEffectSound::CheckDelays(SZephEffectSoundEntity& a_Entity)
{
    // The condition is negated so that a NaN delay fails it too. A minimum of 3 with a maximum of
    // 2 becomes 1 and 5. m_Loop was already settled from the raw record, so this correction leaves
    // it alone.
    if (!(m_MaxDelay >= m_MinDelay && m_MinDelay >= 0.0f))
    {
        ReportError("CZephEffectSound::CreateFromEntity() : Invalid Min/Max delay values");
        m_MinDelay = 1.0f;
        m_MaxDelay = 5.0f;
    }
    else if (m_MaxDelay > MAX_DELAY_SECONDS)
    {
        ReportError(
            WexFormat("CZephEffectSound::CreateFromEntity() : Min/Max delay values above %.0f seconds",
                      static_cast<double>(MAX_DELAY_SECONDS)));
        // Cutting both keeps the minimum at or below the maximum. 1000000 seconds are 1000000000
        // ms, which fits an int.
        m_MinDelay = std::min(m_MinDelay, MAX_DELAY_SECONDS);
        m_MaxDelay = MAX_DELAY_SECONDS;
    }
    a_Entity.m_MinDelay = m_MinDelay;
    a_Entity.m_MaxDelay = m_MaxDelay;
}

// A repeating entity with a maximum delay of exactly 0 leaves the looping to the sound system, and
// no pause is drawn for it.
CZephEffectSound::CZephEffectSound(const std::string& a_Name, const SZephEffectSoundEntity* a_Entity)
    : CZephGO(a_Name), m_Entity(a_Entity), m_MinDelay(a_Entity->m_MinDelay), m_MaxDelay(a_Entity->m_MaxDelay),
      m_SoundFileName(MODULE_Text(a_Entity->m_SoundFileName)),
      m_Loop(a_Entity->m_Repeat != 0 && a_Entity->m_MaxDelay == 0.0f)
{
    ResetFade();
}

CZephEffectSound::~CZephEffectSound()
{
    m_Sound = nullptr;
    m_SoundDef = nullptr;
}

void CZephEffectSound::ResetFade()
{
    const bool fadeIn = m_Entity->m_FadeIn != 0;
    m_FadeState = fadeIn ? FADE_IN : FADE_NONE;
    m_Volume = fadeIn ? 0.0f : 1.0f;
}

void CZephEffectSound::StartSound()
{
    CZephSoundSystem* soundSystem = ZephGetPlayableSoundSystem();
    if (!soundSystem)
        return;
    m_Sound = m_Entity->m_Is3D != 0
                  ? soundSystem->PlaySoundByName(m_SoundFileName, m_Entity->m_Origin, m_Loop, true, 1.0f,
                                                 0.0f, 0.0f)
                  : soundSystem->CreateExistingSound(m_SoundFileName, m_Loop, 1.0f, 0.0f, 0.0f);
    if (m_Sound.IsNotNull())
        m_Sound->SetVolume(m_Volume);
}

void CZephEffectSound::StopSound()
{
    if (m_Sound.IsNotNull())
        m_Sound->Stop();
    m_Sound = nullptr;
}

// Without a drawn delay the answer stays true, so a sound that plays once or loops starts only
// through m_Start. The pause runs while the sound still plays: started at 1000 with a delay of
// 3000 and next checked at 1016, it may repeat after 4016, or later if it is still playing then.
bool CZephEffectSound::IsWaiting(int a_Now)
{
    if (m_Delay == ZEPHTIME_NONE)
        return true;
    if (m_EndTime == ZEPHTIME_NONE)
    {
        m_EndTime = a_Now + m_Delay;
        return true;
    }
    return a_Now <= m_EndTime;
}

void CZephEffectSound::DrawDelay()
{
    const int r = crt::rand() % 10000;
    // r runs from 0 to 9999. With delays of 1 and 5 seconds, r = 5000 gives 5000 * 4 * 0.1 + 1000
    // = 3000 ms.
    m_Delay =
        static_cast<int>(static_cast<float>(r) * (m_MaxDelay - m_MinDelay) * 0.1f + m_MinDelay * 1000.0f);
    WEXASSERT((m_Delay == ZEPHTIME_NONE) || (m_Delay >= 0));
    // Clearing the end makes IsWaiting count the new delay from its next call.
    m_EndTime = ZEPHTIME_NONE;
}

void CZephEffectSound::StepFade(int a_Elapsed)
{
    if (m_FadeState == FADE_NONE)
        return;
    WEXASSERT(a_Elapsed != ZEPHTIME_NONE);
    if (GET_GLOBAL_SETTING_DebugSound().GetInt() != 0)
        WexTraceString(WexFormat("volume : %f ", static_cast<double>(m_Volume)));
    if (m_Sound.IsNotNull())
        m_Sound->SetVolume(m_Volume);
    // A 16 ms frame moves a 2-second fade by 0.008. A fade-out starts from the volume reached so
    // far, so one begun at 0.5 takes half of m_FadeOutTime.
    const float seconds = static_cast<float>(a_Elapsed) * 0.001f;
    if (m_FadeState == FADE_IN)
    {
        m_Volume += seconds / m_FadeInTime;
        if (m_Volume >= 1.0f)
        {
            m_Volume = 1.0f;
            m_FadeState = FADE_NONE;
        }
        return;
    }
    m_Volume -= seconds / m_FadeOutTime;
    if (m_Volume <= 0.0f)
    {
        m_Volume = 0.0f;
        m_FadeState = FADE_NONE;
        // This completes a "disable" with fade-out: the object stayed enabled until here so that
        // frame calls could step the fade.
        StopSound();
        SetEnabled(false);
    }
}

void CZephEffectSound::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    // Returning before m_Start is cleared keeps the start pending until sound can play.
    if (!ZephGetPlayableSoundSystem())
        return;
    const bool waiting = !m_Start && IsWaiting(a_Now);
    if (!waiting && (m_Sound.IsNull() || !m_Sound->IsPlaying()))
    {
        StartSound();
        if (!m_Loop && m_Entity->m_Repeat != 0)
            DrawDelay();
    }
    StepFade(a_Elapsed);
    // Checked only on the start frame, so a sound that cannot play is reported once per start and
    // not on each frame.
    if (m_Start && m_Sound.IsNull())
        ReportError(WexFormat("CZephEffectSound::DoOnFrameCall() : Invalid soundfilename %s",
                              m_SoundFileName.c_str()));
    m_Start = false;
}

bool CZephEffectSound::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender,
                                   const CWSArgs& a_Arguments)
{
    if (MODULE_Is(a_Command, "AddFrequency"))
        return ZephAddFrequencyCommand(*this, MODULE_CLASS, m_Sound.Get(), a_Arguments, true);
    if (MODULE_Is(a_Command, "MultiplyVolume"))
        return ZephMultiplyVolumeCommand(*this, MODULE_CLASS, m_Sound.Get(), a_Arguments);
    if (MODULE_Is(a_Command, "enable"))
    {
        SetEnabled(true);
        m_Start = true;
        ResetFade();
        return true;
    }
    if (MODULE_Is(a_Command, "disable"))
    {
        if (m_Sound.IsNull())
            return true;
        if (m_Entity->m_FadeOut != 0)
            m_FadeState = FADE_OUT;
        else
        {
            StopSound();
            SetEnabled(false);
        }
        return true;
    }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CZephEffectSound::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer /*a_New*/)
{
    if (a_Old.IsNotNull())
        StopSound();
}
