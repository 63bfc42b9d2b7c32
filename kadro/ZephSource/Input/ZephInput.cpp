/*
 * Connects the action table to the main window and to the current player's preferences. Init
 * claims an input handle from the window and then reads the mouse and keyboard settings from the
 * player file. Key bindings are not part of Init: they change only through LoadKeyBinds, which
 * passes on to the action table. The handle is a plain pointer that the destructor does not
 * release.
 */
#include "ZephInput.h"
#include "ZephApplication.h"
#include "ZephPlayerFile.h"

#include "WexAssert.h"
#include "WexFloatSetting.h"
#include "WexMainWindow.h"
#include "WexSetting.h"

namespace
{
constexpr const char* MODULE_INPUT_HANDLE_NAME = "CZephInput";
// Settings hold percentages.
constexpr float MODULE_SETTING_SCALE = 0.01f;
constexpr float MODULE_MIN_SENSITIVITY = 0.0f;
constexpr float MODULE_MAX_SENSITIVITY = 100.0f;
constexpr float MODULE_DEFAULT_MOUSE_SENSITIVITY = 50.0f;
constexpr float MODULE_DEFAULT_LOOK_SENSITIVITY = 12.5f;

// The default and the limits are percentages like the stored value, and scaling comes last: the
// look default 12.5 is returned as 0.125.
float MODULE_ReadPercentage(const char* a_Section, const char* a_Key, float a_Default,
                            const std::string& a_IniFileName)
{
    CWexFloatSetting setting(a_Key, a_Section, a_Default, MODULE_MIN_SENSITIVITY, MODULE_MAX_SENSITIVITY,
                             a_IniFileName);
    return setting.GetFloat() * MODULE_SETTING_SCALE;
}

bool MODULE_ReadSwitch(const char* a_Section, const char* a_Key, int a_Default,
                       const std::string& a_IniFileName)
{
    CWexSetting setting(a_Key, a_Section, a_Default, a_IniFileName);
    return setting.GetBool();
}

CWexMainWindow& MODULE_MainWindow()
{
    // Creating a handle needs a window, so the main window must exist before Init runs.
    CWexMainWindow* window = CWexMainWindow::FindInstance();
    WEXASSERT(window);
    return *window;
}
} // namespace

CZephInput::CZephInput(CZephInputActions::TimeFunc a_Time) : m_InputActions(a_Time)
{
}

CZephInput::~CZephInput() = default;

void CZephInput::Init()
{
    // The player file follows the current player, whom the game has chosen: asserts that
    // the game exists.
    CZephApplication::Instance()->GetGame();
    // A repeated Init keeps the handle it already has and only reads the settings again, which is
    // how a change of player takes effect.
    if (!m_InputHandle)
        m_InputHandle = MODULE_MainWindow().CreateInputHandle(MODULE_INPUT_HANDLE_NAME, false);
    ReadSettings();
}

void CZephInput::ReadSettings()
{
    // The file name is asked for on each read and not kept, because it changes with the current
    // player.
    const std::string playerFile = ZephGetPlayerIniFileName();
    m_MouseSensitivity =
        MODULE_ReadPercentage("Mouse", "Sensitivity", MODULE_DEFAULT_MOUSE_SENSITIVITY, playerFile);
    m_MouseInverse = MODULE_ReadSwitch("Mouse", "Inverse", 0, playerFile);
    m_MouseLook = MODULE_ReadSwitch("Mouse", "Look", 1, playerFile);
    m_MouseAllowed = MODULE_ReadSwitch("Mouse", "Allowed", 1, playerFile);
    m_AlwaysRun = MODULE_ReadSwitch("Keyboard", "AlwaysRun", 1, playerFile);
    m_XLookSensitivity =
        MODULE_ReadPercentage("Keyboard", "XLookSensitivity", MODULE_DEFAULT_LOOK_SENSITIVITY, playerFile);
    m_YLookSensitivity =
        MODULE_ReadPercentage("Keyboard", "YLookSensitivity", MODULE_DEFAULT_LOOK_SENSITIVITY, playerFile);
}

void CZephInput::ReleaseInputHandle()
{
    if (m_InputHandle)
        CWexMainWindow::ReleaseInputHandle(m_InputHandle);
}

void CZephInput::LoadKeyBinds()
{
    m_InputActions.LoadKeyBinds();
}

std::string CZephInput::GetActionKeyText(const std::string& a_ActionName) const
{
    return m_InputActions.GetActionKeyText(a_ActionName);
}

CWexInputHandle* CZephInput::GetInputHandle() const
{
    WEXASSERT_MSG(m_InputHandle != NULL, "You probably forgot to call CZephInput::Init()");
    return m_InputHandle;
}
