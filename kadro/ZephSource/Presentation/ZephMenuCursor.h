#pragma once
// The menu cursor runs an open in-game menu: it keeps the stack of open menus (the
// game pushes the root, a submenu pushes itself when chosen) with the selected line of
// each, takes the window messages that the game's menu state hands it (back, up, down,
// or the selected line's own keys), keeps the action code that the player chose and
// draws the open menu every frame. The game owns the cursor and the menus; the cursor
// holds the two menu bitmaps, the game's title font and backdrop while it lives.

#include "WexObject.h"
#include "WexRC.h"
#include "ZephBitmap.h"
#include "ZephFont.h"

#include "Engine/kyRGBA.h"
#include "win32/Message.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CZephMenu;

// One open menu and its selected line: 0 when opened, -1 for none.
class CZephMenuStackItem : public CWexObject
{
public:
    // A null menu fails "a_Menu!=0".
    explicit CZephMenuStackItem(CZephMenu* a_Menu);

    CZephMenu* m_Menu;
    int m_Selected = 0;
};

class CZephMenuCursor : public CWexObject
{
public:
    using FontPointer = CWexRCPointer<CZephFont>;
    using BitmapPointer = CWexRCPointer<CZephBitmap>;
    using FrameFunction = std::function<void()>;

    // The title bar's text while a slow setting is applied.
    static constexpr const char* WAIT_TEXT = "Even wachten...";

    // Takes both menu bitmaps from the engine wrapper's bitmap manager, which loads
    // them on first use; a missing one fails there.
    CZephMenuCursor();
    // Lets the bitmaps and the stack go; the menus stay.
    ~CZephMenuCursor() override;
    CZephMenuCursor(const CZephMenuCursor&) = delete;
    CZephMenuCursor& operator=(const CZephMenuCursor&) = delete;

    // Opens the menu on top, its first line selected.
    void PushMenu(CZephMenu* a_Menu);
    // Closes the top menu; an empty stack fails "m_Stack.size() > 0".
    void PopMenu();
    void CloseAllMenus() { m_Stack.clear(); }
    // The game's menu state is finished when no menu is open.
    bool IsStackEmpty() const { return m_Stack.empty(); }
    int GetStackSize() const { return static_cast<int>(m_Stack.size()); }
    // Null when no menu is open.
    CZephMenu* GetTopMenu() const;
    // The top menu's selected line; -1 when none or no menu is open.
    int GetSelected() const;

    // The action code chosen by a selectable line; 0 until one is chosen.
    void SetAction(int a_Action) { m_Action = a_Action; }
    int GetMenuCode() const { return m_Action; }

    // While a slow setting is applied the cursor waits: it refuses every message and
    // draws every line disabled under the wait text.
    bool IsWaiting() const { return m_Waiting; }
    void SetWaiting(bool a_Waiting) { m_Waiting = a_Waiting; }
    // The frame that shows the menu while a slow setting waits: the game's menu state
    // runs one frame of itself. Without one, nothing is drawn while waiting.
    void SetFrameFunction(FrameFunction a_Frame) { m_FrameFunction = std::move(a_Frame); }
    void RunFrame();

    // Whether the message was used: back (the "Menu" action or Escape) closes the top
    // menu, Up and Down move the selection, anything else goes to the selected line.
    // False while waiting or when no menu is open.
    bool HandleKey(const MSG& a_Message);
    // Selects the first enabled line from a_Start on (or back), wrapping around the
    // menu; -1 when no line is enabled.
    void MoveSelection(int a_Start, bool a_Forward);

    // The game's resources of the menu drawing: the title's font (the line font when
    // none is given) and the picture laid over the game (none when null).
    void SetTitleFont(FontPointer a_Font) { m_TitleFont = std::move(a_Font); }
    void SetBackdrop(BitmapPointer a_Bitmap) { m_Backdrop = std::move(a_Bitmap); }
    // The text in the title bar: the wait text while waiting, else the top menu's title.
    std::string GetTitleText() const;
    // Draws the open menu inside a frame: backdrop, bars, title and the lines in the
    // line font, from a_X, a blank line below a_Y. Nothing when no menu is open.
    void Render(float a_X, float a_Y, const FontPointer& a_Font);

    const BitmapPointer& GetMenuBitmap1() const { return m_MenuBitmap1Handle; }
    const BitmapPointer& GetMenuBitmap2() const { return m_MenuBitmap2Handle; }

private:
    void RenderBars() const;
    void RenderTitle(const FontPointer& a_Font) const;

    const kyRGBA m_TitleColour{181.0f, 181.0f, 181.0f, 255.0f};
    const kyRGBA m_ItemColour{255.0f, 255.0f, 255.0f, 255.0f};
    const kyRGBA m_DisabledColour{160.0f, 160.0f, 160.0f, 255.0f};
    const kyRGBA m_SelectedColour{255.0f, 128.0f, 0.0f, 255.0f};
    std::vector<CZephMenuStackItem> m_Stack;
    int m_Action = 0;
    bool m_Waiting = false;
    FrameFunction m_FrameFunction;
    BitmapPointer m_MenuBitmap1Handle;
    BitmapPointer m_MenuBitmap2Handle;
    FontPointer m_TitleFont;
    BitmapPointer m_Backdrop;
};
