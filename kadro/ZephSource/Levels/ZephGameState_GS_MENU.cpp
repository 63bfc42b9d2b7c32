/*
 * Runs one frame of the modal menu: the window's messages go to the cursor first and the menus are
 * drawn afterwards, so a key shows its effect in the same frame.
 */
#include "ZephGameState_GS_MENU.h"

#include "WexAssert.h"
#include "ZephApplication.h"
#include "ZephGame.h"
#include "ZephMenuCursor.h"
#include "ZephModalState.h"

namespace
{
constexpr float MODULE_MENU_X = 0.1f;
constexpr float MODULE_MENU_Y = 0.1f;
} // namespace

void CZephGameState_GS_MENU::DoHandle(bool /*a_FirstTime*/)
{
    // SetMenuCursor has to come before the first frame, because both lambdas below use the
    // pointer.
    WEXASSERT(m_MenuCursor!=0);
    ZephTakeModalMessages([this](const MSG& a_Message) { m_MenuCursor->HandleKey(a_Message); });
    ZephDrawModalFrame(m_BackgroundState,
                       [this]
                       {
                           const CZephGame* game = CZephApplication::Instance()->GetGame();
                           if (game->m_FontMenu.IsNull())
                               WexGetAssertFunction()("app.GetGame().m_FontMenu.IsNotNull()", __FILE__,
                                                      __LINE__, std::string());
                           m_MenuCursor->Render(MODULE_MENU_X, MODULE_MENU_Y, game->m_FontMenu);
                       });
}

bool CZephGameState_GS_MENU::DoIsFinished()
{
    WEXASSERT(m_MenuCursor!=0);
    return m_MenuCursor->IsStackEmpty();
}
