// The application's debug keys: the table with its registration order, the dispatch
// that fires at most one entry per call and the key listing.
#include "ZephApplication.h"

#include "WexFormat.h"
#include "WexMainWindow.h"
#include "WexTrace.h"
#include "ZephDebugKeyCommands.h"
#include "ZephDebugSwitches.h"
#include "ZephExplosionA.h"
#include "ZephGlobalSettings.h"
#include "ZephInput.h"

#include "win32/Keyboard.h"

namespace
{
// The auto-repeat argument of the table rows; rows with false fire once per press.
constexpr bool R = true;

// The table after the optional assertion test, in registration order.
const CZephDebugKey MODULE_DebugKeys[] = {
    {'Z', DKM_NONE, "Z      : Increase ZScale for camera (SHIFT+Z to descrease)", ZephCmdZScaleIncrease, R},
    {'Z', DKM_SHIFT, "", ZephCmdZScaleDecrease, R},
    {'G', DKM_NONE, "G      : Increase Gamma (SHIFT+G to decrease) (NB: Slow!)", ZephCmdGammaDecrease, R},
    {'G', DKM_SHIFT, "", ZephCmdGammaIncrease, R},
    {'F', DKM_NONE, "F      : Increase FOV (SHIFT+F to decrease)", ZephCmdFieldOfViewDecrease, R},
    {'F', DKM_SHIFT, "", ZephCmdFieldOfViewIncrease, R},
    {'R', DKM_NONE, "R      : Increase Render rect (SHIFT+R to decrease)", ZephCmdRenderRectIncrease, R},
    {'R', DKM_SHIFT, "", ZephCmdRenderRectDecrease, R},
    {'V', DKM_NONE, "V      : Increase Volume (SHIFT+V to decrease)", ZephCmdVolumeIncrease, R},
    {'V', DKM_SHIFT, "", ZephCmdVolumeDecrease, R},
    {'E', DKM_ANY, "E      : Display test explosion animation", ZephCmdTestExplosion, false},
    {'P', DKM_ANY, "P      : Toggle path rendering on/off", ZephCmdTogglePathRendering, false},
    {'K', DKM_ANY, "K      : Toggle Player Visibility", ZephCmdTogglePlayerVisibility, false},
    {'H', DKM_ANY, "H      : Toggle the HUD", ZephCmdNextHUDMode, false},
    {'X', DKM_NONE, "X      : Increase radius of crosshair (SHIFT+X to descrease)", ZephCmdCrosshairIncrease,
     R},
    {'X', DKM_SHIFT, "", ZephCmdCrosshairDecrease, R},
    {'L', DKM_NONE, "L      : Toggle Low End PC Settings", ZephCmdToggleLowEndPC, R},
    {'T', DKM_SHIFT, "SHIFT+T: Toggle any (!) text printing on/off", ZephCmdToggleTextPrinting, false},
    {VK_F1, DKM_NONE, "F1      : List commands", &CZephApplication::ListCommands, false},
    {VK_F1, DKM_SHIFT, "SHIFT+F1 : Statistics", ZephCmdStatistics, false},
    {VK_F2, DKM_NONE, "F2      : Toggle frame-calling on/off to see 'true' framerate",
     ZephCmdToggleFrameCalling, false},
    {VK_F2, DKM_SHIFT, "SHIFT+F2: Toggle AddPoly calls on/off to see 'true' framerate",
     ZephCmdToggleRenderCalling, false},
    {VK_F2, DKM_CONTROL, "CONTROL+F2: start framealling performance test", ZephCmdNone, false},
    {VK_F3, DKM_ANY, "F3      : Jump to 'next' Deathmatch start position", ZephCmdNextDeathMatchStart, false},
    {VK_F4, DKM_ANY, "F4      : ScreenShot (NB : Glide only)", ZephCmdScreenShot, false},
    {VK_F5, DKM_ANY, "F5      : Toggle Kyrrex Framerate info", ZephCmdToggleFrameStats, false},
    {VK_F6, DKM_ANY, "F6      : KADRO: Toggle player collision on/off", ZephCmdToggleCollision, false},
    {VK_F8, DKM_CONTROL, "CTRL+F8 : Toggle wireframe mode on/off (Glide only)", ZephCmdNone, false},
    {VK_F9, DKM_ANY, "F9      : Toggle God mode on/off", ZephCmdToggleGodMode, false},
    {VK_F10, DKM_ANY, "F10     : KADRO: Toggle Skills.", ZephCmdNextSkill, false},
    {VK_F11, DKM_ANY, "F11     : Fast keys on/off.", ZephCmdToggleFastKeys, false},
    {VK_OEM_COMMA, DKM_SHIFT, "< >     : Move 3D camera to left/right", ZephCmdCameraShiftLeft, false},
    {VK_OEM_PERIOD, DKM_SHIFT, "", ZephCmdCameraShiftRight, false},
    {'C', DKM_NONE, "C       : Drop Camera (SHIFT+C : pick it up)", ZephCmdDropCamera, false},
    {'C', DKM_SHIFT, "", ZephCmdPickUpCamera, false},
    {'A', DKM_ANY, "A       : Toggle rendering AI info", ZephCmdToggleAIInfo, false},
    {'B', DKM_NONE, "B       : Toggle Bounding Box rendering On/Off (SHIFT+B: cycle render mode)",
     ZephCmdToggleBoundingBoxes, false},
    {'B', DKM_SHIFT, "", ZephCmdCycleBoundingBoxMode, false},
    {'I', DKM_ANY, "I       : Toggle interlacing On/Off", ZephCmdToggleInterlacing, false},
    {'9', DKM_ANY, "9       : Toggle gouraud On/Off", ZephCmdNone, false},
    // The digit 0, although the line names the letter O.
    {'0', DKM_ANY, "O       : Toggle additive lighting On/Off", ZephCmdNone, false},
    {'S', DKM_NONE, "S       : faster game objects (SHIFT+S to slow down)", ZephCmdClockSpeedIncrease, R},
    {'S', DKM_SHIFT, "", ZephCmdClockSpeedDecrease, R},
};

// Alternates the listing and the blank reply for the whole run.
bool MODULE_CommandsListed = false;

// The keyboard as the input object sees it. Its handle is a shared (non-exclusive) one,
// which the main window answers as it answers no handle: keys count unless an
// exclusive handle, the open console's, has taken the input. For a key message the
// state is the one as of that message, so that a tap that is over before the keyboard
// is read still fires its key.
bool MODULE_IsKeyDown(const CWexMainWindow& a_Window, const MSG* a_Message, int a_Key)
{
    // The high bit of GetKeyState's result marks a key that is down, hence the test for a negative
    // value. A null message, another kind of message or a key that was up falls through to the
    // window's own key state.
    if (a_Message && (a_Message->message == WM_KEYDOWN || a_Message->message == WM_CHAR) &&
        GetKeyState(a_Key) < 0)
        return true;
    return a_Window.IsKeyDown(a_Key, nullptr);
}
} // namespace

void ZephResetDebugKeysForTests()
{
    MODULE_CommandsListed = false;
    ZephResetDebugPlayerCommandsForTests();
    ZephResetDebugRenderCommandsForTests();
    ZephSetDebugKeyTimer(nullptr);
}

// Fills m_DebugKeys from the constant table; the registered entries are separate, since
// dispatching changes their press state and firing time. Call it once, as a second call passes
// every entry to AddDebugKey again.
void CZephApplication::RegisterDebugKeys()
{
    // With this setting at 0 nothing is registered here, not even the assertion test.
    if (GET_GLOBAL_SETTING_DebugSecretCommands().GetInt() == 0)
        return;
    // Added ahead of the table, so its line leads the key listing.
    if (GET_GLOBAL_SETTING_DebugFakeAssertion().GetInt() != 0)
        AddDebugKey(
            CZephDebugKey('M', DKM_NONE, "M      : Test Assertion Fails", ZephCmdFakeAssertion, false));
    // The order matters beyond the listing: when two held keys could both fire, the dispatcher
    // takes the one registered first.
    for (const CZephDebugKey& key : MODULE_DebugKeys)
        AddDebugKey(key);
}

void CZephApplication::AddDebugKey(const CZephDebugKey& a_Key)
{
    m_DebugKeys.Add(a_Key);
}

// Walks the entries in registration order and stops at the first one that fires. Entries before it
// have their release noted on the way; those after it are not looked at until a later call. The
// return value is the fired command's own result, or false when nothing fired.
bool CZephApplication::DispatchDebugKeys(const MSG* a_Message, std::string& a_Reply)
{
    GetInput();
    bool result = false;
    for (CZephDebugKey& key : m_DebugKeys)
    {
        if (!MODULE_IsKeyDown(*m_MainWindow, a_Message, key.m_Key))
        {
            // Only the key itself re-arms an entry, not its modifiers. Letting go of SHIFT while Z
            // stays down leaves both Z entries as they were; letting go of Z re-arms both, so the
            // next press fires without waiting for the repeat time.
            key.m_Released = true;
            continue;
        }
        // The modifiers are read in the same way as the key, so a quick SHIFT+Z is judged as a
        // whole from the state at its message.
        const bool shiftDown = MODULE_IsKeyDown(*m_MainWindow, a_Message, VK_SHIFT);
        const bool controlDown = MODULE_IsKeyDown(*m_MainWindow, a_Message, VK_CONTROL);
        // A failed modifier test leaves m_Released alone. Holding Z and then adding SHIFT
        // therefore lets the SHIFT entry fire at once, because it has not yet fired during this
        // press.
        if (!key.ModifiersMatch(shiftDown, controlDown) || !key.ShouldFire())
            continue;
        result = key.Fire(*this, a_Reply);
        // One firing ends the call even when the command returned false, so no later entry runs in
        // its place.
        break;
    }
    if (a_Message && a_Message->message == WM_CHAR && !result && GET_GLOBAL_SETTING_DebugKeys().GetInt() != 0)
    {
        // For WM_CHAR, wParam holds a character code, not a virtual key. A typed q is traced as
        // "unknown keypress q 113 (71)".
        const int code = static_cast<int>(a_Message->wParam);
        WexTraceString(WexFormat("unknown keypress %c %d (%X)", code, code, static_cast<unsigned>(code)));
    }
    return result;
}

// Gives the full listing on the first call, a single space on the second, the listing again on the
// third, and so on. It is a member, unlike the other commands in the table, because it reads the
// application's own m_DebugKeys.
bool CZephApplication::ListCommands(std::string& a_Reply)
{
    if (MODULE_CommandsListed)
        a_Reply.assign(1, ' ');
    else
    {
        a_Reply.clear();
        for (const CZephDebugKey& key : m_DebugKeys)
        {
            // An empty description marks the second half of a pair whose first line already covers
            // both, such as SHIFT+Z next to Z. Without this test the listing would show blank
            // lines for them.
            if (key.m_Description.empty())
                continue;
            a_Reply += key.m_Description;
            a_Reply += '\n';
        }
        // The compiler fills in the date and time at which this source file was compiled, so a
        // build that leaves it untouched keeps showing the earlier stamp.
        a_Reply += WexFormat("Build: %s, %s", __DATE__, __TIME__);
    }
    MODULE_CommandsListed = !MODULE_CommandsListed;
    return true;
}
