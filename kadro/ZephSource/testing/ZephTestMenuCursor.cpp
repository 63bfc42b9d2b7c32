/*
 * Records every message and draw, and handles an Escape key-down only while a menu is open, so
 * that the count stops at zero.
 */
#include "ZephTestMenuCursor.h"

namespace
{
constexpr WPARAM MODULE_ESCAPE_KEY = 27;
} // namespace

bool CZephTestMenuCursor::HandleMessage(const MSG& a_Message)
{
    m_Messages.push_back(a_Message);
    if (a_Message.message != WM_KEYDOWN || a_Message.wParam != MODULE_ESCAPE_KEY || m_OpenMenus == 0)
        return false;
    --m_OpenMenus;
    return true;
}

void CZephTestMenuCursor::Render(float a_X, float a_Y, const CWexRCPointer<CZephFont>& a_Font)
{
    m_Draws.push_back({a_X, a_Y, a_Font.Get()});
}
