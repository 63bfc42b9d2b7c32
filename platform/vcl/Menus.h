#pragma once
// Popup menus: a list of items (a caption of "-" is a separator) that Popup shows at a
// screen point as a stay-on-top window holding the mouse and, while it is shown, the
// keys (one menu is shown at a time). A click on an enabled item closes the menu and
// runs the item's OnClick; a click outside closes it. Up and Down move the highlight
// over the enabled items (round at the ends), Home and End to the first and last;
// Enter or Space chooses the highlighted item, the accelerator letter of a caption
// ("&X") chooses its item; Escape or Alt closes the menu. The menu owns its items and
// its window.

#include "vcl/Component.h"
#include "vcl/NotifyEvent.h"

#include "win32/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl
{
class TPopupMenuWindow;

class TMenuItem : public TObject
{
public:
    std::string Caption;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    int Tag = 0;
    TNotifyEvent OnClick;

    bool IsSeparator() const { return Caption == "-"; }
    // Fires OnClick with the item as sender when assigned.
    void Click();
};

class TPopupMenu : public TComponent
{
public:
    explicit TPopupMenu(TComponent* a_Owner);
    ~TPopupMenu() noexcept(false) override;

    // A new item at the end.
    TMenuItem& Add(const std::string& a_Caption, TNotifyEvent a_OnClick = {});
    int Count() const { return static_cast<int>(m_Items.size()); }
    // Null outside 0 .. Count() - 1.
    TMenuItem* Items(int a_Index) const;

    // Fires OnPopup, closes the menu shown (another or this), then shows the visible
    // items with the window's top-left corner at the screen point, nothing highlighted;
    // the focused form's active control hears CM_CANCELMODE first.
    virtual void Popup(int a_X, int a_Y);
    // The menu shown; null when none is.
    static TPopupMenu* Shown();
    // A key message while shown (WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR; the
    // others are swallowed).
    void KeyMessage(UINT a_Message, WPARAM a_Key);
    // The highlighted item; -1 when none is.
    int HotIndex() const;
    // Hides the window without choosing.
    void CloseUp();
    bool PoppedUp() const;
    // Where the menu was shown last.
    POINT PopupPoint() const { return m_PopupPoint; }
    // The screen rectangle of a visible item while the menu is shown; empty otherwise.
    RECT ItemScreenRect(int a_Index) const;
    void SetOnPopup(TNotifyEvent a_Event) { m_OnPopup = a_Event; }

private:
    friend class TPopupMenuWindow;
    // Closes the menu, then clicks the item when it is enabled.
    void Choose(int a_Index);
    // Up, Down, Home and End move the highlight; Alt closes the menu.
    void MoveHot(WPARAM a_Key);

    std::vector<std::unique_ptr<TMenuItem>> m_Items;
    std::unique_ptr<TPopupMenuWindow> m_Window;
    POINT m_PopupPoint{};
    TNotifyEvent m_OnPopup;
};
} // namespace vcl
