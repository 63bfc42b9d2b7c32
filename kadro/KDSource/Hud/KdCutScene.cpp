/*
 * Runs a scripted scene as a small state machine. Start saves the HUD mode, takes control from the
 * hero and begins the fade-in; DoOnFrameCall counts the time and moves on to the shown phase, and
 * after Stop to the off phase, where HUD and control are given back. DoOnRender derives the bars'
 * alpha from the same phase and timer, then prints the current line. Say may be called at any
 * point between; it replaces both voice and text, and the render pass drops the text once the
 * voice has ended.
 */
#include "KdCutScene.h"
#include "KdHUD.h"
#include "KdHudBitmaps.h"
#include "KdIniReader.h"
#include "WexNumber.h"

#include "KDGame.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephLanguage.h"
#include "ZephPlayer.h"
#include "ZephSound.h"
#include "ZephSoundDefMgr.h"
#include "ZephSoundSystem.h"
#include "ZephSubLevel.h"

#include <cmath>

namespace
{
constexpr const char* MODULE_Section = "CUT Scene";
const kyRGBA MODULE_TextColour{250.0f, 254.0f, 255.0f, 255.0f};
// Windows-1252: o with stroke, sharp s, e acute.
constexpr char MODULE_ExtraCharacters[] = {'\xF8', '\xDF', '\xE9'};

// Seconds to whole milliseconds, toward zero; not a number or below 0 gives 0.
int ToMilliseconds(float a_Seconds)
{
    const float ms = a_Seconds * 1000.0f;
    return ms > 0.0f ? WexToInt(ms) : 0;
}

CZephSoundSystem* SoundSystem()
{
    return CZephEngine::Instance()->GetSoundSystem();
}
} // namespace

CKdCutScene::CKdCutScene(CZephPlayer* a_Player) : m_Player(a_Player), m_Layout(KdReadCutSceneLayout())
{
    m_HBmpFade = CZephEngine::Instance()->GetBitmapMgr()->GetOrAddBitmapFromFileName(BITMAP_HUD_BLACK);
    WEXASSERT(m_HBmpFade.IsNotNull());
    m_TextPrinter =
        std::make_unique<CZephTextPrinter>(m_Layout.FontName, m_Layout.FontSize, 0.0f, 0.0f, true);
    WEXASSERT_MSG(m_TextPrinter != NULL, "Unable to create TextPrinter object");
    m_TextPrinter->SetTextColor(MODULE_TextColour);
    m_TextPrinter->AddCharacters(' ', '~');
    // These characters lie outside the range from space to tilde added above, so they are added
    // one at a time.
    for (char character : MODULE_ExtraCharacters)
        m_TextPrinter->AddCharacters(character, character);
}

CKdCutScene::~CKdCutScene()
{
    // Lets go of the printed characters while the text printer that made them still exists.
    m_Characters = CZephTextPrinter::CharacterList();
}

bool CKdCutScene::Start(float a_Seconds)
{
    WEXASSERT(m_Player != 0);
    // A scene already running keeps the mode saved by its first start.
    if (m_Phase == PHASE_OFF)
        m_SavedDisplayMode = GetHUDDisplayMode();
    // Calling Start during a running scene restarts the fade from invisible bars, even when they
    // were fully shown.
    m_Phase = PHASE_FADING_IN;
    m_Alpha = 0.0f;
    m_Elapsed = 0;
    m_FadeTime = ToMilliseconds(a_Seconds);
    // Must come after the mode is saved above, or the blank mode 0 would be what the end of the
    // scene restores.
    SetHUDDisplayMode(0);
    m_Player->DisableControl();
    return true;
}

void CKdCutScene::Stop(float a_Seconds)
{
    WEXASSERT(m_Player != 0);
    // The fade-out counts from full bars whatever the phase was, so a Stop halfway through the
    // fade-in makes the bars jump to full first.
    m_Alpha = 255.0f;
    m_Elapsed = 0;
    m_Phase = PHASE_FADING_OUT;
    m_FadeTime = ToMilliseconds(a_Seconds);
}

void CKdCutScene::Say(const std::string& a_Name)
{
    const std::string text =
        CKdIniReader(CZephGame::GetLanguageSetting(), MODULE_Section).ReadText(a_Name, std::string());
    // The new text is held in a local until the end because StopVoice, called here and again in
    // LoadSound, clears m_Text when a voice was present.
    StopVoice();
    const std::string fileName = a_Name + ".wav";
    if (LoadSound(fileName) && m_Voice.IsNull())
        m_Voice = SoundSystem()->CreateExistingSound(fileName, false, 1.0f, 0.0f, 0.0f);
    m_Text = text;
}

bool CKdCutScene::LoadSound(const std::string& a_FileName)
{
    StopVoice();
    // Dropped before anything is tried, so a failed load cannot leave the previous line's
    // definition behind and be taken for success by the return below.
    m_VoiceDef = CWexRCPointer<CZephSoundDef>();
    CZephSoundSystem* soundSystem = SoundSystem();
    // Line names come from level scripts: only a bare name inside the voices folder loads.
    if (!ZephIsBareFileName(a_FileName))
        WexTrace("CKdCutScene::LoadSound, Cannot preload sound '%s'", a_FileName.c_str());
    else if (CZephSoundSystem::IsSoundAllowed() && soundSystem->IsInitialized())
    {
        m_VoiceDef = soundSystem->GetSoundDefMgr().GetOrCreateSoundDef(CKDGame::GetVoicesFolder().GetPath(),
                                                                       a_FileName);
        if (m_VoiceDef.IsNull())
            WexTrace("CKdCutScene::LoadSound, Cannot preload sound '%s'", a_FileName.c_str());
    }
    else
        WexTrace("Soundsystem not available");
    return m_VoiceDef.IsNotNull();
}

void CKdCutScene::StopVoice()
{
    // With no voice the text is left alone; it is cleared only together with a voice.
    if (m_Voice.IsNull())
        return;
    m_Voice->Stop();
    m_Text.clear();
    // Our reference has to go before the clean-up call, otherwise the sound would still count as
    // used.
    m_Voice = CWexRCPointer<CZephSound>();
    SoundSystem()->RemoveUnusedSounds(true);
}

bool CKdCutScene::HasVoice() const
{
    return m_Voice.IsNotNull();
}

int CKdCutScene::GetDuration() const
{
    // A fade time of 0 means the settings decide: Start(1.5) lasts 1500 ms, while Start(0) with
    // the default settings lasts 2000 ms.
    return m_FadeTime > 0 ? m_FadeTime : m_Layout.FadeTime;
}

void CKdCutScene::DoOnFrameCall(int /*a_Now*/, int a_Elapsed)
{
    // The timer runs only during fades; the shown phase has no time limit and lasts until Stop.
    if (m_Phase != PHASE_FADING_IN && m_Phase != PHASE_FADING_OUT)
        return;
    m_Elapsed += a_Elapsed;
    if (m_Elapsed < GetDuration())
        return;
    m_Elapsed = 0;
    if (m_Phase == PHASE_FADING_IN)
    {
        m_Phase = PHASE_SHOWN;
        return;
    }
    m_Phase = PHASE_OFF;
    // A saved mode of -1 means the hero had no HUD of this class; SetHUDDisplayMode makes the same
    // class test before it passes a mode on.
    SetHUDDisplayMode(m_SavedDisplayMode);
    m_Player->EnableControl();
    m_FadeTime = 0;
}

float CKdCutScene::GetAlpha() const
{
    const int duration = GetDuration();
    // A duration of 0 counts as finished, which also avoids the division. At 500 of 2000 ms the
    // share is 0.25, giving alpha 63.75 when fading in and 191.25 when fading out.
    const float share = duration > 0 ? static_cast<float>(m_Elapsed) / static_cast<float>(duration) : 1.0f;
    switch (m_Phase)
    {
    case PHASE_FADING_IN:
        return share * 255.0f;
    case PHASE_SHOWN:
        return 255.0f;
    case PHASE_FADING_OUT:
        return 255.0f - share * 255.0f;
    default:
        return m_Alpha;
    }
}

void CKdCutScene::DoOnRender(CZephEngine& a_Engine)
{
    m_Alpha = GetAlpha();
    if (m_Phase == PHASE_OFF)
        return;
    for (const SKdScreenRect& bar : {m_Layout.TopBar, m_Layout.BottomBar})
        a_Engine.DrawBitmap(m_HBmpFade, bar.m_Left, bar.m_Right, bar.m_Top, bar.m_Bottom, nullptr, m_Alpha);
    // A line lasts as long as its voice, so one without a voice goes at the first render of the
    // shown phase. The fades are left out of the test, so text set during the fade-in is kept
    // until the bars are full.
    if (m_Phase == PHASE_SHOWN && (m_Voice.IsNull() || !m_Voice->IsPlaying()))
        m_Text.clear();
    if (!m_TextPrinter || m_Text.empty())
        return;
    const SKdScreenRect& box = m_Layout.TextBox;
    m_TextPrinter->PrintTextToScreen(m_Text, box.m_Left, box.m_Right, box.m_Top, box.m_Bottom, m_Characters);
    m_TextPrinter->PrintCharacters(a_Engine, m_Characters, box.m_Left, box.m_Right, box.m_Top, box.m_Bottom,
                                   255);
}

void CKdCutScene::DoOnSubLevelChange(const SubLevelPointer& a_Old, const SubLevelPointer& a_New)
{
    if (a_Old.IsNotNull())
    {
        m_HBmpFade = CZephBitmap::BitmapPointer();
        SoundSystem()->RemoveUnusedSounds(true);
    }
    // The last test keeps a bitmap the sub level already has from being added again.
    if (a_New.IsNotNull() && m_HBmpFade.IsNotNull() && !a_New->GetBitmapHasBeenAdded(m_HBmpFade))
    {
        const bool result = a_New->AddBitmap(m_HBmpFade);
        WEXASSERT(result);
    }
}

int CKdCutScene::GetHUDDisplayMode() const
{
    const auto* hud = dynamic_cast<const CKdHUD*>(m_Player->GetHUD());
    return hud ? hud->GetDisplayMode() : -1;
}

void CKdCutScene::SetHUDDisplayMode(int a_Mode) const
{
    if (auto* hud = dynamic_cast<CKdHUD*>(m_Player->GetHUD()))
        hud->SetDisplayMode(a_Mode);
}
