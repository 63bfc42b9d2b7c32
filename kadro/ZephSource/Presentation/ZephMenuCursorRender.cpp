// The menu cursor's drawing of the open menu.
#include "ZephMenuCursor.h"

#include "ZephEngine.h"
#include "ZephMenu.h"
#include "ZephMenuLayout.h"

std::string CZephMenuCursor::GetTitleText() const
{
    if (m_Waiting)
        return WAIT_TEXT;
    return m_Stack.empty() ? std::string() : m_Stack.back().m_Menu->GetTitle();
}

void CZephMenuCursor::Render(float a_X, float a_Y, const FontPointer& a_Font)
{
    if (m_Stack.empty() || m_MenuBitmap1Handle.IsNull() || m_MenuBitmap2Handle.IsNull())
        return;
    MoveSelection(m_Stack.back().m_Selected, true);
    const CZephMenuStackItem& top = m_Stack.back();
    // The backdrop is a 3D bitmap: drawn only once it is in the world of the sub level.
    if (m_Backdrop.IsNotNull() && m_Backdrop->GetIsAddedToWorld())
        CZephEngine::Instance()->DrawBitmap(m_Backdrop, 0.0f, 1.0f, 0.0f, 1.0f, nullptr, 255.0f);
    RenderBars();
    RenderTitle(m_TitleFont.IsNotNull() ? m_TitleFont : a_Font);

    // One blank line under the title bar.
    float y = a_Y + 2.0f * a_Font->GetTextHeight(ZEPH_MENU_MEASURE_TEXT);
    for (int i = 0; i < top.m_Menu->GetItemCount(); ++i)
    {
        CZephMenuItem* item = top.m_Menu->GetItem(i);
        const kyRGBA colour = item->IsEnabled() && !m_Waiting ? m_ItemColour : m_DisabledColour;
        float x = a_X;
        item->DoRender(x, y, a_Font, i == top.m_Selected, colour, m_SelectedColour, m_MenuBitmap1Handle);
    }
}

void CZephMenuCursor::RenderBars() const
{
    CZephEngine& engine = *CZephEngine::Instance();
    for (const SZephMenuBarPiece& piece : ZEPH_MENU_TOP_BAR)
        engine.DrawBitmap(m_MenuBitmap1Handle, piece.Left, piece.Right, 0.0f, ZEPH_MENU_TOP_BAR_BOTTOM,
                          &piece.Source, 255.0f);
    for (const SZephMenuBarPiece& piece : ZEPH_MENU_BOTTOM_BAR)
        engine.DrawBitmap(m_MenuBitmap2Handle, piece.Left, piece.Right, ZEPH_MENU_BOTTOM_BAR_TOP, 1.0f,
                          &piece.Source, 255.0f);
}

// Centred by the menu's title, also while the wait text stands in its place.
void CZephMenuCursor::RenderTitle(const FontPointer& a_Font) const
{
    const std::string& title = m_Stack.back().m_Menu->GetTitle();
    const float x = (1.0f - a_Font->GetTextWidth(title)) * 0.5f;
    const float y = (ZEPH_MENU_TOP_BAR_BOTTOM - a_Font->GetTextHeight(ZEPH_MENU_MEASURE_TEXT)) * 0.5f -
                    ZEPH_MENU_TITLE_RAISE;
    a_Font->PrintTextOutlined(GetTitleText(), x, y, m_Waiting ? m_DisabledColour : m_TitleColour, false);
}
