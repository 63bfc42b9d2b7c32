/*
 * Runs and draws one frame of play. DoHandle leads: it runs the sub level's logic, lets the
 * objects add themselves to the world, and then draws between BeginFrame and EndFrame. The stamps
 * it takes on the way go into the frame information, which the overlay prints. The overlay is
 * drawn before the frame is closed, so its times are those of the frame before.
 */
#include "KdGStateGAME.h"
#include "KDPlayer.h"

#include "WexAssert.h"
#include "WexFloatSetting.h"
#include "WexFormat.h"
#include "Zeph3DSprite.h"
#include "ZephApplication.h"
#include "ZephCommunicator.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephHUD.h"
#include "ZephLight.h"

#include "Engine/kyEngine.h"
#include "World/kyWorldRender.h"

namespace
{
constexpr float MODULE_DefaultFadeSeconds = 3.0f;
constexpr float MODULE_MaxFadeSeconds = 10.0f;

int ReadFadeTime(const char* a_Key, const std::string& a_Section)
{
    const CWexFloatSetting setting(a_Key, a_Section, MODULE_DefaultFadeSeconds, 0.0f, MODULE_MaxFadeSeconds);
    return static_cast<int>(setting.GetFloat() * 1000.0f);
}
} // namespace

CKdGStateGAME::CKdGStateGAME(CZephGame* a_Game, int a_State, const std::string& a_Name)
    : CZephGameState(a_Game, a_State, a_Name)
{
    SetFadeInTime(ReadFadeTime("FadeInTime", a_Name));
    SetFadeOutTime(ReadFadeTime("FadeOutTime", a_Name));
}

CKdGStateGAME::~CKdGStateGAME() = default;

void CKdGStateGAME::DoHandle(bool a_FirstTime)
{
    if (a_FirstTime)
    {
        // The new object drops stamps and rates from an earlier stay in this state, so time spent
        // elsewhere is not counted as a frame.
        m_Info = std::make_unique<CKdFrameInfo>();
        m_SubLevel = GetGame()->GetCurrentSubLevel();
    }
    else
    {
        WEXASSERT(m_Info);
        m_Info->StartFrame(ZephGetSystemTime());
    }
    // The logic runs only while the application has frame calling on; the objects are rendered and
    // the world is drawn either way.
    if (CZephApplication::Instance()->GetFrameCalling() && m_SubLevel.IsNotNull())
        m_SubLevel->OnFrameCall();
    DoRenderObjects();
    if (!a_FirstTime)
        m_Info->StartRender(ZephGetSystemTime());

    // Without a sub level the fade goes over the game's empty one, made before the frame
    // begins: bitmaps join the engine outside frames.
    const SubLevelPointer fadeSubLevel = m_SubLevel.IsNotNull() ? m_SubLevel : GetGame()->GetEmptySubLevel();
    CZephEngine* engine = CZephEngine::Instance();
    engine->BeginFrame();
    DoRender();
    CZephConsole& console = CZephApplication::Instance()->GetConsole();
    // A visible console takes the place of the overlay, and while it is up no message is taken and
    // no life is counted.
    if (console.IsVisible())
        console.Render();
    else if (!a_FirstTime && GET_GLOBAL_SETTING_DebugPrintInfo().GetInt() != 0)
        RenderInfo();
    // Drawn last in the frame, so it also covers the console or the overlay.
    DoFade(fadeSubLevel);
    engine->EndFrame();

    if (!a_FirstTime)
    {
        WEXASSERT(m_Info);
        m_Info->EndFrame(ZephGetSystemTime());
    }
}

void CKdGStateGAME::DoRenderObjects()
{
    if (m_SubLevel.IsNotNull())
        m_SubLevel->OnRender();
}

void CKdGStateGAME::DoRender()
{
    // Behind the loading screen the sub level may still be without its world.
    CZephEngine* engine = CZephEngine::Instance();
    if (m_SubLevel.IsNotNull() && m_SubLevel->HasKyrrexWorld())
        engine->RenderWorld(m_SubLevel);
    // The cast gives null both for a missing player and for one of another class, and the overlays
    // are then skipped.
    if (m_SubLevel.IsNotNull())
        if (auto* hero = dynamic_cast<CKDPlayer*>(m_SubLevel->GetPlayer()))
            RenderHeroOverlays(*hero, *engine);
    GetGame()->RenderMessages();
}

void CKdGStateGAME::RenderHeroOverlays(CKDPlayer& a_Hero, CZephEngine& a_Engine)
{
    CZephHUD* hud = a_Hero.GetHUD();
    WEXASSERT(hud != 0);
    hud->DoOnRender(a_Engine);
    CZephCommunicator* communicator = a_Hero.GetCommunicator();
    WEXASSERT(communicator != 0);
    communicator->Render(a_Engine);
    a_Hero.GetCutScene().DoOnRender(a_Engine);
}

void CKdGStateGAME::RenderInfo()
{
    CZephEngine* engine = CZephEngine::Instance();
    const SubLevelPointer subLevel = GetGame()->GetCurrentSubLevel();
    engine->PrintText(20, 12, InfoLine(subLevel), false);
    const int mirrors = kyWorld_GetRenderCounters()->MirrorViews;
    if (mirrors > 0)
        engine->PrintText(20, 48, WexFormat("MIRRORS %02d (!!!)", mirrors), false);

    // A taken text is cleared from the state so that it is not offered again next frame. A text
    // equal to the one shown is refused and stays there.
    if (m_Info->TakeMessage(GetMessageText()))
        SetMessageText(std::string());
    // Printed before the life is updated, so a new message is on screen in the frame from which
    // its life counts.
    engine->PrintText(20, 24, m_Info->GetMessage(), false);
    m_Info->UpdateMessage(ZephGetSystemTime());
}

std::string CKdGStateGAME::InfoLine(const SubLevelPointer& a_SubLevel)
{
    CZephEngine* engine = CZephEngine::Instance();
    float frameRate = 0.0f;
    float renderRate = 0.0f;
    bool manySteps = false;
    if (a_SubLevel.IsNotNull())
    {
        // These calls also feed the sub level's statistics, so InfoLine must run once a frame; a
        // second call would enter the same times twice. Without a sub level both rates stay 0.
        renderRate = a_SubLevel->GetKyrrexFrameRate().AddFrameTime(m_Info->GetRenderTime());
        frameRate = a_SubLevel->GetGameFrameRate().AddFrameTime(m_Info->GetFrameTime());
        manySteps = a_SubLevel->GetStepCount() > 1;
    }
    std::string line = "F1=Help; " + engine->GetDriverDisplayName() + "; ";
    if (engine->GetDriverIsGlide())
        line += WexFormat("Cache: %03d; ", kyEngine_GetTextureUploadPercent(engine->GetEngine()));
    line += WexFormat("FPS %-2.1f (%-2.1f) (%-2.1f) %s; ", frameRate, renderRate,
                      m_Info->GetFramesPerSecond(), manySteps ? "!" : " ");
    line += WexFormat("DL %02d; Spr %03d; ", CZephLight::GetLightCount(), CZeph3DSprite::GetLiveCount());
    return line;
}
