/*
 * Shows a popup menu in a window of its own without taking the activation, so the focus stays with
 * the control that had it. Popup lets OnPopup change the items, closes a menu still shown, then
 * measures and opens the window; MODULE_Shown names the one menu on screen. The mouse reaches the
 * window through its capture, while keys have to be handed to KeyMessage. Either way a choice ends
 * in Choose, which closes the menu before it runs the item's handler.
 */
#include "vcl/Menus.h"

#include "vcl/CustomControl.h"

#include "win32/Keyboard.h"

#include "win32/GdiPaint.h"
#include "win32/Message.h"
#include "win32/Window.h"

#include <algorithm>

namespace vcl
{
namespace
{
constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 8;
constexpr int kTextLeft = 20;
constexpr int kTextRight = 16;

// Not owned: set by Popup once the window is open, cleared by CloseUp and by the menu's
// destructor, so that it does not outlive the menu.
TPopupMenu* MODULE_Shown = nullptr;

// One rule for the mouse, the arrow keys and the accelerators, so hidden, disabled and separator
// items are passed over by all three.
bool Selectable(const TMenuItem& a_Item)
{
    return a_Item.Visible && a_Item.Enabled && !a_Item.IsSeparator();
}
} // namespace

// The shown menu: its visible items one below the other, the check mark left of the
// caption, disabled captions greyed. It holds the mouse while shown.
class TPopupMenuWindow : public TCustomControl
{
public:
    explicit TPopupMenuWindow(TPopupMenu& a_Menu) : TCustomControl(nullptr), m_Menu(a_Menu)
    {
        SetVisible(false);
        SetColor(clMenu);
    }

    // The items' places in client coordinates; hidden items get empty rectangles.
    std::vector<RECT> Layout() const
    {
        // One place for each item, hidden ones too, so that an index means the same here and in
        // the menu. Item, separator, item give 1 to 21, 21 to 29 and 29 to 49; Open adds up the
        // same heights plus 2, which makes 50.
        std::vector<RECT> places;
        int top = 1;
        for (int index = 0; index < m_Menu.Count(); ++index)
        {
            const TMenuItem& item = *m_Menu.Items(index);
            const int height = !item.Visible ? 0 : item.IsSeparator() ? kSeparatorHeight : kItemHeight;
            places.push_back(RECT{1, top, Width() - 1, top + height});
            top += height;
        }
        return places;
    }

    void Open(int a_X, int a_Y)
    {
        int width = 0;
        int height = 2;
        for (int index = 0; index < m_Menu.Count(); ++index)
        {
            const TMenuItem& item = *m_Menu.Items(index);
            if (item.Visible)
            {
                width = std::max(width, Canvas().TextWidth(item.Caption));
                height += item.IsSeparator() ? kSeparatorHeight : kItemHeight;
            }
        }
        // A widest caption of 60 gives 60 + 20 + 16 + 2 = 98: room for the check mark on the left,
        // a margin on the right and a pixel at each side.
        SetBounds(a_X, a_Y, width + kTextLeft + kTextRight + 2, height);
        // The window is kept between popups, so the last highlight has to be cleared.
        m_Hot = -1;
        // Shown without taking the activation, so that the focus stays where it was.
        SetWindowPos(Handle(), HWND_TOP, a_X, a_Y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
        SetVisible(true);
        // With the capture, presses outside the window arrive here too, and MouseDown can close
        // the menu.
        SetCapture(Handle());
    }

    int Hot() const { return m_Hot; }
    void SetHot(int a_Index)
    {
        if (a_Index != m_Hot)
        {
            m_Hot = a_Index;
            Invalidate();
        }
    }

    void Close()
    {
        // Another window may have taken the capture meanwhile; only the menu's own is released.
        if (HandleAllocated() && GetCapture() == Handle())
        {
            ReleaseCapture();
        }
        if (HandleAllocated())
        {
            SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        }
        SetVisible(false);
    }

protected:
    void CreateParams(TCreateParams& a_Params) override
    {
        TCustomControl::CreateParams(a_Params);
        a_Params.Style |= WS_BORDER;
        // A top-level tool window: without a parent no form clips it, topmost keeps it above
        // ordinary windows, and it gets no taskbar button.
        a_Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
        a_Params.WndParent = nullptr;
    }

    void Paint() override
    {
        Canvas().Brush().Color = clMenu;
        Canvas().FillRect(ClientRect());
        const std::vector<RECT> places = Layout();
        for (int index = 0; index < m_Menu.Count(); ++index)
        {
            const TMenuItem& item = *m_Menu.Items(index);
            const RECT& place = places[static_cast<size_t>(index)];
            if (!item.Visible)
            {
                continue;
            }
            if (item.IsSeparator())
            {
                const int middle = (place.top + place.bottom) / 2;
                Canvas().Pen().Color = clBtnShadow;
                Canvas().MoveTo(place.left + 2, middle - 1);
                Canvas().LineTo(place.right - 2, middle - 1);
                Canvas().Pen().Color = clBtnHighlight;
                Canvas().MoveTo(place.left + 2, middle);
                Canvas().LineTo(place.right - 2, middle);
                continue;
            }
            const bool hot = index == m_Hot && item.Enabled;
            Canvas().Brush().Color = hot ? clHighlight : clMenu;
            Canvas().FillRect(place);
            Canvas().Font().SetColor(!item.Enabled ? clGrayText : hot ? clHighlightText : clMenuText);
            // Clear, so that the text does not paint over the highlight; set back to solid below
            // for the next row's fill.
            Canvas().Brush().Style = TBrushStyle::bsClear;
            const int textTop = place.top + (kItemHeight - Canvas().TextHeight(item.Caption)) / 2;
            Canvas().TextOut(place.left + kTextLeft, textTop, StripHotKey(item.Caption));
            if (item.Checked)
            {
                Canvas().TextOut(place.left + 5, textTop, "v");
            }
            Canvas().Brush().Style = TBrushStyle::bsSolid;
        }
    }

    void MouseMove(TShiftState a_Shift, int a_X, int a_Y) override
    {
        TCustomControl::MouseMove(a_Shift, a_X, a_Y);
        SetHot(ItemAt(a_X, a_Y));
    }

    void MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override
    {
        TCustomControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
        // The point is in client coordinates and, under the capture, may be negative or past the
        // edges.
        if (a_X < 0 || a_Y < 0 || a_X >= Width() || a_Y >= Height())
        {
            m_Menu.CloseUp();
        }
    }

    void MouseUp(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override
    {
        TCustomControl::MouseUp(a_Button, a_Shift, a_X, a_Y);
        const int index = ItemAt(a_X, a_Y);
        if (index >= 0)
        {
            m_Menu.Choose(index);
        }
    }

    void WndProc(TMessage& a_Message) override
    {
        if (a_Message.Msg == WM_MOUSEACTIVATE)
        {
            // Without this a click would activate the menu window and take the focus from the
            // control that had it.
            a_Message.Result = MA_NOACTIVATE;
            return;
        }
        TCustomControl::WndProc(a_Message);
    }

private:
    // The enabled item (no separator) at the client point; -1 when there is none.
    int ItemAt(int a_X, int a_Y) const
    {
        const std::vector<RECT> places = Layout();
        for (int index = 0; index < m_Menu.Count(); ++index)
        {
            const RECT& place = places[static_cast<size_t>(index)];
            const TMenuItem& item = *m_Menu.Items(index);
            // Right and bottom edges count as outside, so with a first item from 1 to 21, y 21
            // belongs to the second only.
            if (Selectable(item) && a_X >= place.left && a_X < place.right && a_Y >= place.top &&
                a_Y < place.bottom)
            {
                return index;
            }
        }
        return -1;
    }

    static std::string StripHotKey(const std::string& a_Caption)
    {
        std::string text;
        for (size_t at = 0; at < a_Caption.size(); ++at)
        {
            // Drops the marking "&" and keeps what follows it: "&Save && Exit" becomes "Save &
            // Exit". An "&" at the very end has nothing to mark and stays.
            if (a_Caption[at] == '&' && at + 1 < a_Caption.size())
            {
                ++at;
            }
            text += a_Caption[at];
        }
        return text;
    }

    TPopupMenu& m_Menu;
    int m_Hot = -1;
};

void TMenuItem::Click()
{
    if (OnClick.Method != nullptr)
    {
        OnClick(this);
    }
}

TPopupMenu::TPopupMenu(TComponent* a_Owner) : TComponent(a_Owner)
{
}

TPopupMenu::~TPopupMenu() noexcept(false)
{
    if (MODULE_Shown == this)
    {
        MODULE_Shown = nullptr;
    }
    // The window refers to this menu and reads its items, so it goes while they still exist.
    m_Window.reset();
}

TMenuItem& TPopupMenu::Add(const std::string& a_Caption, TNotifyEvent a_OnClick)
{
    auto item = std::make_unique<TMenuItem>();
    item->Caption = a_Caption;
    item->OnClick = a_OnClick;
    // Held by pointer, so the returned reference stays valid when further items are added.
    m_Items.push_back(std::move(item));
    return *m_Items.back();
}

TMenuItem* TPopupMenu::Items(int a_Index) const
{
    return a_Index >= 0 && a_Index < Count() ? m_Items[static_cast<size_t>(a_Index)].get() : nullptr;
}

void TPopupMenu::Popup(int a_X, int a_Y)
{
    if (m_OnPopup.Method != nullptr)
    {
        m_OnPopup(this);
    }
    if (MODULE_Shown != nullptr)
    {
        MODULE_Shown->CloseUp();
    }
    SendCancelMode(nullptr);
    m_PopupPoint = POINT{a_X, a_Y};
    if (m_Window == nullptr)
    {
        m_Window = std::make_unique<TPopupMenuWindow>(*this);
    }
    m_Window->Open(a_X, a_Y);
    MODULE_Shown = this;
}

void TPopupMenu::CloseUp()
{
    if (MODULE_Shown == this)
    {
        MODULE_Shown = nullptr;
    }
    if (m_Window != nullptr)
    {
        m_Window->Close();
    }
}

TPopupMenu* TPopupMenu::Shown()
{
    return MODULE_Shown;
}

int TPopupMenu::HotIndex() const
{
    return PoppedUp() ? m_Window->Hot() : -1;
}

void TPopupMenu::KeyMessage(UINT a_Message, WPARAM a_Key)
{
    if (!PoppedUp())
    {
        return;
    }
    if (a_Message == WM_KEYDOWN || a_Message == WM_SYSKEYDOWN)
    {
        MoveHot(a_Key);
        return;
    }
    if (a_Message != WM_CHAR && a_Message != WM_SYSCHAR)
    {
        return;
    }
    // Enter, Space and Escape act on their characters, so that none reaches the
    // control under the menu once it is closed.
    const char character = static_cast<char>(a_Key);
    if (character == '\r' || character == ' ')
    {
        // With nothing highlighted the menu stays open and the key is used up.
        if (m_Window->Hot() >= 0)
        {
            Choose(m_Window->Hot());
        }
        return;
    }
    if (character == '\x1B')
    {
        CloseUp();
        return;
    }
    for (int index = 0; index < Count(); ++index)
    {
        if (Selectable(*Items(index)) && IsAccel(character, Items(index)->Caption))
        {
            Choose(index);
            return;
        }
    }
}

void TPopupMenu::MoveHot(WPARAM a_Key)
{
    std::vector<int> selectable;
    for (int index = 0; index < Count(); ++index)
    {
        if (Selectable(*Items(index)))
        {
            selectable.push_back(index);
        }
    }
    // Comes before the empty check, so that Alt also closes a menu in which nothing can be chosen.
    if (a_Key == VK_MENU)
    {
        CloseUp();
        return;
    }
    if (selectable.empty())
    {
        return;
    }
    const int hot = m_Window->Hot();
    const auto at = std::find(selectable.begin(), selectable.end(), hot);
    const int count = static_cast<int>(selectable.size());
    // The place among the selectable items, not the menu index. With items 0, 2 and 3 selectable
    // and 3 highlighted, the place is 2, and Down gives (2 + 1) % 3 = 0, the first again. Without
    // a highlight the place is -1: Down takes the first, Up the last.
    const int place = at != selectable.end() ? static_cast<int>(at - selectable.begin()) : -1;
    switch (a_Key)
    {
    case VK_DOWN:
        m_Window->SetHot(selectable[static_cast<size_t>((place + 1) % count)]);
        break;
    case VK_UP:
        m_Window->SetHot(selectable[static_cast<size_t>(place <= 0 ? count - 1 : place - 1)]);
        break;
    case VK_HOME:
        m_Window->SetHot(selectable.front());
        break;
    case VK_END:
        m_Window->SetHot(selectable.back());
        break;
    default:
        break;
    }
}

bool TPopupMenu::PoppedUp() const
{
    return m_Window != nullptr && m_Window->Visible();
}

RECT TPopupMenu::ItemScreenRect(int a_Index) const
{
    if (!PoppedUp() || Items(a_Index) == nullptr)
    {
        return RECT{};
    }
    RECT place = m_Window->Layout()[static_cast<size_t>(a_Index)];
    const POINT origin = m_Window->ClientOrigin();
    return RECT{place.left + origin.x, place.top + origin.y, place.right + origin.x, place.bottom + origin.y};
}

void TPopupMenu::Choose(int a_Index)
{
    // Closed first, so that the capture is released and MODULE_Shown no longer names this menu
    // when the handler runs; the handler may open another menu.
    CloseUp();
    TMenuItem* item = Items(a_Index);
    if (item != nullptr && item->Enabled)
    {
        item->Click();
    }
}
} // namespace vcl
