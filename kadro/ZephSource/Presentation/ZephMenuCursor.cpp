// The menu cursor: the stack of open menus and the messages that move through it.
#include "ZephMenuCursor.h"

#include "WexAssert.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephInput.h"
#include "ZephMenu.h"
#include "ZephMenuMessages.h"
#include "ZephMenuSound.h"

#include "win32/Keyboard.h"

namespace
{
// The bars, knobs and sliders of the menu, loaded at start-up with the game's bitmaps.
CZephAlphaBitmapFileName MODULE_MenuBitmap1AlphaFileName(ZEPH_BITMAPS_FOLDER, "menu_bitmap1_a.bmp");
// Objects in one source file are constructed in order of declaration, so the alpha name whose
// address is passed here already exists.
CZeph3DBitmapFileName MODULE_MenuBitmap1FileName(ZEPH_BITMAPS_FOLDER, "menu_bitmap1.bmp",
                                                 &MODULE_MenuBitmap1AlphaFileName, false, 0, true);
CZephAlphaBitmapFileName MODULE_MenuBitmap2AlphaFileName(ZEPH_BITMAPS_FOLDER, "menu_bitmap2_a.bmp");
CZeph3DBitmapFileName MODULE_MenuBitmap2FileName(ZEPH_BITMAPS_FOLDER, "menu_bitmap2.bmp",
                                                 &MODULE_MenuBitmap2AlphaFileName, false, 0, true);
} // namespace

CZephMenuStackItem::CZephMenuStackItem(CZephMenu* a_Menu) : m_Menu(a_Menu)
{
    WEXASSERT(a_Menu!=0);
}

CZephMenuCursor::CZephMenuCursor()
{
    CZephBitmapMgr* bitmapMgr = CZephEngine::Instance()->GetBitmapMgr();
    m_MenuBitmap1Handle = bitmapMgr->GetOrAddBitmapFromFileName(MODULE_MenuBitmap1FileName);
    WEXASSERT(m_MenuBitmap1Handle.IsNotNull( ));
    m_MenuBitmap2Handle = bitmapMgr->GetOrAddBitmapFromFileName(MODULE_MenuBitmap2FileName);
    WEXASSERT(m_MenuBitmap2Handle.IsNotNull( ));
}

CZephMenuCursor::~CZephMenuCursor() = default;

void CZephMenuCursor::PushMenu(CZephMenu* a_Menu)
{
    m_Stack.emplace_back(a_Menu);
}

void CZephMenuCursor::PopMenu()
{
    WEXASSERT(m_Stack.size() > 0);
    m_Stack.pop_back();
}

CZephMenu* CZephMenuCursor::GetTopMenu() const
{
    return m_Stack.empty() ? nullptr : m_Stack.back().m_Menu;
}

int CZephMenuCursor::GetSelected() const
{
    return m_Stack.empty() ? -1 : m_Stack.back().m_Selected;
}

void CZephMenuCursor::RunFrame()
{
    // Calling an empty std::function would throw, so an unset one is skipped.
    if (m_FrameFunction)
        m_FrameFunction();
}

bool CZephMenuCursor::HandleKey(const MSG& a_Message)
{
    if (m_Waiting || m_Stack.empty())
        return false;
    const CZephMenuStackItem& top = m_Stack.back();
    if (CZephApplication::Instance()->GetInput()->IsMenuPressed(VK_ESCAPE))
    {
        ZephPlayMenuSound(ZEPH_MENU_SOUND_CLOSE);
        // This destroys the entry that top refers to, so top must not be used afterwards.
        PopMenu();
        return true;
    }
    const int key = ZephGetKeyDownCode(a_Message);
    if (key == VK_UP || key == VK_DOWN)
    {
        const bool forward = key == VK_DOWN;
        MoveSelection(top.m_Selected + (forward ? 1 : -1), forward);
        ZephPlayMenuSound(ZEPH_MENU_SOUND_MOVE);
        return true;
    }
    // Covers -1 for no enabled line and also an empty menu, whose selection is still 0; GetItem
    // would fail its index check on either.
    if (top.m_Selected < 0 || top.m_Selected >= top.m_Menu->GetItemCount())
        return false;
    // The line may push, pop or clear the stack during this call, which can leave top dangling, so
    // nothing reads it afterwards.
    return top.m_Menu->GetItem(top.m_Selected)->DoHandleKey(a_Message, *this);
}

void CZephMenuCursor::MoveSelection(int a_Start, bool a_Forward)
{
    if (m_Stack.empty())
        return;
    CZephMenuStackItem& top = m_Stack.back();
    const int count = top.m_Menu->GetItemCount();
    for (int i = 0; i < count; ++i)
    {
        const int candidate = ((a_Forward ? a_Start + i : a_Start - i) % count + count) % count;
        if (top.m_Menu->GetItem(candidate)->IsEnabled())
        {
            top.m_Selected = candidate;
            return;
        }
    }
    // Render repeats the search before it draws, so a line that is enabled later still gets
    // selected.
    top.m_Selected = -1;
}
