// Debug commands of the rendering aids and engine switches, the statistics, the screen
// dump and the low-end flag.
#include "ZephDebugKeyCommands.h"

#include "WexAssert.h"
#include "WexFileSystem.h"
#include "WexFormat.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephBoundingBox.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephGame.h"
#include "ZephInput.h"
#include "ZephSubLevel.h"

#include "Engine/kyEngine.h"

namespace
{
// One mask serves both the toggle and the test in ZephCmdToggleInterlacing, so the reply tells the
// state of the very flag that was flipped.
constexpr uint32_t MODULE_RGB_LIGHTING = 128;
// Exclusive bound of the search in ZephCmdScreenShot: the names run from ScreenDump0.bmp to
// ScreenDump99.bmp.
constexpr int MODULE_SCREEN_DUMPS = 100;

// SHIFT+F1 alternates the report and a blank for the whole run.
bool MODULE_StatisticsShown = false;
// Does not start from the setting: the first L writes 0.
bool MODULE_LowEndPC = true;

// Inverts an application setting, written as "%d"; answers the new value.
bool ToggleSetting(CWexSetting& a_Setting)
{
    // Any value other than 0 counts as on, so a stored 5 becomes 0 and the next call writes 1.
    const bool on = a_Setting.GetInt() == 0;
    a_Setting.SetValue(WexFormat("%d", on ? 1 : 0));
    return on;
}
} // namespace

// Both values outlive a command, so without this a test would start from what an earlier one left
// behind.
void ZephResetDebugRenderCommandsForTests()
{
    MODULE_StatisticsShown = false;
    MODULE_LowEndPC = true;
}

bool ZephCmdTogglePathRendering(std::string& a_Reply)
{
    const CZephGame::SubLevelPointer& subLevel =
        CZephApplication::Instance()->GetGame()->GetCurrentSubLevel();
    // The command needs a current sub-level; the check comes before the first use of the pointer.
    WEXASSERT_MSG(subLevel.IsNotNull(), "m_Pointer");
    const bool wasOn = subLevel->GetPathRendering();
    subLevel->SetPathRendering(!wasOn);
    // Chosen from the state before the change: wasOn true means that rendering has just been
    // switched off.
    a_Reply = wasOn ? "Path rendering is OFF" : "Path rendering is ON";
    return true;
}

bool ZephCmdToggleAIInfo(std::string& a_Reply)
{
    const bool on = ToggleSetting(CZephApplication::Instance()->GetRenderAIInfo());
    a_Reply = WexFormat("Rendering AI info is now %s", on ? "ON" : "off");
    return true;
}

bool ZephCmdToggleBoundingBoxes(std::string& a_Reply)
{
    // ToggleSetting answers the new value, so the text fits the state after the key press.
    a_Reply = CZephBoundingBox::GetRenderModeText(
        ToggleSetting(CZephApplication::Instance()->GetRenderBoundingBoxes()));
    return true;
}

bool ZephCmdCycleBoundingBoxMode(std::string& a_Reply)
{
    // Only the mode moves on; the setting that switches the boxes on or off is read for the reply
    // but not changed.
    CZephBoundingBox::CycleRenderMode();
    a_Reply = CZephBoundingBox::GetRenderModeText(
        CZephApplication::Instance()->GetRenderBoundingBoxes().GetInt() != 0);
    return true;
}

// The driver in use decides what the command does: the software driver is asked for first, then
// the RGB driver, and with neither only the reply is set.
bool ZephCmdToggleInterlacing(std::string& a_Reply)
{
    CZephEngine* engine = CZephEngine::Instance();
    if (engine->GetIsSoftwareDriver())
    {
        const int strategy = engine->GetSoftwareInterlaceStrategy();
        engine->SetSoftwareInterlaceStrategy((strategy + 1) % 3);
        a_Reply = "This feature has been temporary disabled (Software driver).";
    }
    else if (engine->IsRGBDriver())
    {
        kyEngine_ToggleRenderFlags(MODULE_RGB_LIGHTING);
        a_Reply =
            WexFormat("RGB lighting is %s", kyEngine_TestRenderFlags(MODULE_RGB_LIGHTING) ? "ON" : "OFF");
    }
    else
        a_Reply = "This feature requires RGB or SOFTWARE driver";
    return true;
}

bool ZephCmdToggleFrameStats(std::string& /*a_Reply*/)
{
    CZephEngine* engine = CZephEngine::Instance();
    engine->SetShowFrameStats(!engine->GetShowFrameStats());
    // Reads the flag that the line above has just flipped, so text printing becomes the opposite
    // of the statistics. This overrides what ZephCmdToggleTextPrinting had set before.
    engine->SetPrintTextEnabled(!engine->GetShowFrameStats());
    return true;
}

bool ZephCmdToggleTextPrinting(std::string& /*a_Reply*/)
{
    CZephEngine* engine = CZephEngine::Instance();
    engine->SetPrintTextEnabled(!engine->GetPrintTextEnabled());
    return true;
}

bool ZephCmdToggleCollision(std::string& a_Reply)
{
    CZephEngine* engine = CZephEngine::Instance();
    engine->SetCollisionEnabled(!engine->GetCollisionEnabled());
    a_Reply = engine->GetCollisionEnabled() ? "Collision is ON" : "Collision is OFF";
    return true;
}

// The setting is written here but not read, so a value set elsewhere does not change what the next
// call writes.
bool ZephCmdToggleLowEndPC(std::string& a_Reply)
{
    MODULE_LowEndPC = !MODULE_LowEndPC;
    CZephApplication::Instance()->GetIsLowEndPC().SetValue(WexFormat("%d", MODULE_LowEndPC ? 1 : 0));
    a_Reply = WexFormat("LowEndPC = %d", MODULE_LowEndPC ? 1 : 0);
    return true;
}

bool ZephCmdToggleFastKeys(std::string& a_Reply)
{
    const bool on = CZephApplication::Instance()->GetInput()->ToggleFastKeys();
    a_Reply = WexFormat("Fast keys now %s.", on ? "ON" : "OFF");
    return true;
}

bool ZephCmdStatistics(std::string& a_Reply)
{
    // The blank replaces the earlier report. Without a current sub-level the reply keeps what the
    // caller passed in.
    if (MODULE_StatisticsShown)
        a_Reply = " ";
    else if (const CZephGame::SubLevelPointer& subLevel =
                 CZephApplication::Instance()->GetGame()->GetCurrentSubLevel();
             subLevel.IsNotNull())
        subLevel->MemReport(a_Reply);
    // Flips even when there was no sub-level to report on, so the next call then gives the blank.
    MODULE_StatisticsShown = !MODULE_StatisticsShown;
    return true;
}

bool ZephCmdScreenShot(std::string& a_Reply)
{
    for (int number = 0; number < MODULE_SCREEN_DUMPS; ++number)
    {
        const std::string fileName =
            ZEPH_SCREENSHOTS_FOLDER.GetFullFileName(WexFormat("ScreenDump%d.bmp", number));
        // Takes the lowest free number and overwrites nothing: with dumps 0, 1 and 3 present, the
        // next one is number 2.
        if (WexFileExists(fileName))
            continue;
        kyEngine* engine = CZephEngine::Instance()->GetEngine();
        WEXASSERT_MSG(engine != nullptr, "m_Engine");
        if (kyEngine_ScreenShot(engine, fileName.c_str()))
        {
            a_Reply = "Saved screendump to " + fileName;
            return true;
        }
        // A failed write ends the search; higher numbers are not tried.
        a_Reply = "Error writing screen to " + fileName;
        return false;
    }
    // Reached only when all 100 names are taken.
    a_Reply =
        WexFormat("Could not generate a valid filename in %s", ZEPH_SCREENSHOTS_FOLDER.GetFullPath().c_str());
    return false;
}
