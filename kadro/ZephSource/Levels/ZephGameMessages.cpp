// The game's text messages in the middle of the screen.

#include "ZephGame.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexTrace.h"
#include "ZephClock.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"

#include <algorithm>

namespace
{
constexpr DWORD MODULE_REPEAT_PAUSE = 3000;
// Milliseconds, like the repeat pause, as both are compared with differences of the system time.
constexpr DWORD MODULE_MESSAGE_LIFE = 5000;
constexpr int MODULE_MAX_SHOWN = 8;
// In relative screen units, a little below the middle.
constexpr float MODULE_FIRST_LINE_Y = 8.0f / 15.0f;
// The plain engine text without fonts: pixel lines from here while above the limit.
constexpr int MODULE_PLAIN_X = 20;
constexpr int MODULE_PLAIN_FIRST_Y = 36;
constexpr int MODULE_PLAIN_LINE_HEIGHT = 12;
// From 36 to 132 in steps of 12 there is room for 8 lines, the same number as MODULE_MAX_SHOWN;
// change these values together.
constexpr int MODULE_PLAIN_END_Y = 132;
const kyRGBA MODULE_WHITE{255, 255, 255, 255};

bool TraceMessages()
{
    return GET_GLOBAL_SETTING_DebugDisplayMessage().GetInt() != 0;
}
} // namespace

// Returns true when the text was queued and false when it was turned down by the level, by an
// equal message in the list or by the repeat pause. Drawing is left to RenderMessages.
bool CZephGame::DisplayMessage(const std::string& a_Text, bool a_OnlyInLevel1)
{
    if (a_OnlyInLevel1)
    {
        WEXASSERT(m_CurrentSubLevel.IsNotNull());
        const std::string& subLevelName = m_CurrentSubLevel->GetName();
        int levelNr = -1;
        int subLevelNr = -1;
        int subSubLevelNr = -1;
        // A sub level whose name does not follow the naming scheme has no level number, so it
        // counts as not being level 1.
        if (!DecodeSubLevelName(subLevelName, levelNr, subLevelNr, subSubLevelNr))
        {
            if (TraceMessages())
                WexTrace("CZephGame::DisplayMessage(): won't display '%s' in unknown sublevel %s",
                         a_Text.c_str(), subLevelName.c_str());
            return false;
        }
        if (levelNr != 1)
        {
            if (TraceMessages())
                WexTrace("CZephGame::DisplayMessage(): won't display '%s' in level %d", a_Text.c_str(),
                         levelNr);
            return false;
        }
        if (TraceMessages())
            WexTrace("CZephGame::DisplayMessage(): display '%s' in level %d", a_Text.c_str(), levelNr);
    }
    else if (TraceMessages())
        WexTrace("CZephGame::DisplayMessage(): display '%s' in any level", a_Text.c_str());

    // Ignores case, so "Saved" is refused while "SAVED" is still in the list.
    const auto sameText = [&a_Text](const CZephTextMessage& a_Message)
    { return WexCompareNoCase(a_Message.GetText(), a_Text) == CR_EQUAL; };
    if (std::any_of(m_Messages.begin(), m_Messages.end(), sameText))
    {
        if (TraceMessages())
            WexTrace("CZephGame::DisplayMessage(): don't display duplicate message '%s'", a_Text.c_str());
        return false;
    }
    const DWORD now = ZephGetSystemTime();
    // Unsigned differences follow the timer through its wrap; no last message counts
    // as no time at all.
    const DWORD sinceLast = m_LastMessageTime ? now - *m_LastMessageTime : 0;
    // Compares with exact case, unlike the list check above. This test still refuses a repeat
    // after 3000 ms and lets it through after 3001.
    if (a_Text == m_LastMessageText && sinceLast <= MODULE_REPEAT_PAUSE)
        return false;
    m_Messages.emplace_back(a_Text, now);
    m_LastMessageTime = now;
    m_LastMessageText = a_Text;
    return true;
}

void CZephGame::RenderMessages()
{
    const DWORD now = ZephGetSystemTime();
    // A message that has not been drawn stays whatever its age, so those queued behind the first
    // eight are not lost before their turn. The unsigned difference stays right when the timer
    // wraps.
    std::erase_if(m_Messages, [now](const CZephTextMessage& a_Message)
                  { return a_Message.GetShown() && now - a_Message.GetTime() > MODULE_MESSAGE_LIFE; });
    const int count = std::min(static_cast<int>(m_Messages.size()), MODULE_MAX_SHOWN);
    if (GET_GLOBAL_SETTING_DebugSkipFonts().GetInt() == 0 && m_FontMessage.IsNotNull())
    {
        float y = MODULE_FIRST_LINE_Y;
        for (int i = 0; i < count; ++i)
        {
            CZephTextMessage& message = m_Messages[static_cast<size_t>(i)];
            // Centres the line: the width is a fraction of the screen, so a text 0.4 wide starts
            // at 0.3.
            const float x = (1.0f - m_FontMessage->GetTextWidth(message.GetText())) * 0.5f;
            m_FontMessage->PrintTextRelative(message.GetText(), x, y, MODULE_WHITE);
            // Moves down by the height of this text, so lines of different heights do not overlap.
            y += m_FontMessage->GetTextHeight(message.GetText());
            message.SetShown();
        }
        return;
    }
    CZephEngine* engine = CZephEngine::Instance();
    int y = MODULE_PLAIN_FIRST_Y;
    for (int i = 0; i < count && y < MODULE_PLAIN_END_Y; ++i, y += MODULE_PLAIN_LINE_HEIGHT)
    {
        CZephTextMessage& message = m_Messages[static_cast<size_t>(i)];
        engine->PrintText(MODULE_PLAIN_X, y, message.GetText(), false);
        // Marking the message as shown is what lets a later call remove it; lines beyond the limit
        // stay unmarked and wait.
        message.SetShown();
    }
}
