/*
 * Implements the list combo, whose value is a row's text together with its index. Typed text
 * becomes an item in DoIncSearch; a choice in the list is announced by ListChanged and read in
 * GetPopupItem. PositionPopup and ItemToText go the other way, from the current item to the list
 * and the edit. The rows live in the popup's list box, so even looking up an item's index creates
 * the popup if it does not exist yet.
 */
#include "WexComboBox2.h"

#include "vcl/SysUtils.h"

#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/Window.h"

#include <algorithm>
#include <cctype>

namespace
{
std::string Upper(std::string a_Text)
{
    // The lambda takes unsigned char because std::toupper is undefined for the negative values a
    // plain char above 127 may give.
    std::transform(a_Text.begin(), a_Text.end(), a_Text.begin(),
                   [](unsigned char a_Char) { return static_cast<char>(std::toupper(a_Char)); });
    return a_Text;
}

const TWexComboBoxItem& AsListItem(const TWexComboItem& a_Item)
{
    const auto* item = dynamic_cast<const TWexComboBoxItem*>(&a_Item);
    VCL_ASSERT(item != nullptr, "Assertion failure");
    return *item;
}

TWexComboBoxItem& AsListItem(TWexComboItem& a_Item)
{
    auto* item = dynamic_cast<TWexComboBoxItem*>(&a_Item);
    VCL_ASSERT(item != nullptr, "Assertion failure");
    return *item;
}
} // namespace

void TWexComboBoxItem::SetText(const std::string& a_Value)
{
    if (a_Value == m_Text)
    {
        return;
    }
    m_Text = a_Value;
    // Looked up before Changed, so that whatever reacts to the change finds text and index in
    // step.
    m_Index = static_cast<TWexCustomComboBox2*>(Combo())->Items().IndexOf(m_Text);
    SetIsNull(false);
    Changed();
}

void TWexComboBoxItem::SetIndex(int a_Value)
{
    if (a_Value == m_Index)
    {
        return;
    }
    m_Index = a_Value;
    const vcl::TStringList& rows = static_cast<TWexCustomComboBox2*>(Combo())->Items();
    if (a_Value >= 0 && a_Value < rows.Count())
    {
        m_Text = rows.Strings(a_Value);
        SetIsNull(false);
    }
    else
    {
        m_Text.clear();
        SetIsNull(true);
    }
    Changed();
}

// The order matters when two rows share a text. With rows A, B, A and a source at index 2, SetText
// may settle on row 0 and SetIndex then moves to 2. The base call comes last because both setters
// can change the null flag, which has to end up as the source's.
void TWexComboBoxItem::Assign(const TWexComboItem& a_Item)
{
    const TWexComboBoxItem& other = AsListItem(a_Item);
    SetText(other.m_Text);
    SetIndex(other.m_Index);
    TWexComboItem::Assign(a_Item);
}

bool TWexComboBoxItem::IsEqual(const TWexComboItem& a_Item) const
{
    const TWexComboBoxItem& other = AsListItem(a_Item);
    return IsNull() == other.IsNull() && m_Text == other.m_Text && m_Index == other.m_Index;
}

TWexComboBoxPopup::TWexComboBoxPopup(vcl::TComponent* a_Owner) : TWexListBox(a_Owner)
{
    SetVisible(false);
    SetTabStop(false);
    SetTracking(true);
    SetCtl3D(false); // the window's one-pixel border, no client edge
}

TWexCustomComboBox2* TWexComboBoxPopup::Combo() const
{
    VCL_ASSERT(m_Combo != nullptr, "Assertion failure");
    return m_Combo;
}

void TWexComboBoxPopup::KeyNavigate(WORD a_Key, vcl::TShiftState a_Shift)
{
    if (a_Shift == vcl::ssCtrl && a_Key == VK_PRIOR)
    {
        a_Key = VK_HOME;
        a_Shift = 0;
    }
    else if (a_Shift == vcl::ssCtrl && a_Key == VK_NEXT)
    {
        a_Key = VK_END;
        a_Shift = 0;
    }
    // Activation comes before the move, since the base acts on a changed choice only while the
    // combo is activated.
    Combo()->ActivateCombo();
    TWexListBox::KeyNavigate(a_Key, a_Shift);
}

void TWexComboBoxPopup::CreateParams(TCreateParams& a_Params)
{
    TWexListBox::CreateParams(a_Params);
    a_Params.Style |= WS_BORDER;
    // Assigned, not added, so extended styles set by the base are dropped. Without a parent window
    // the list can reach beyond the form's edges.
    a_Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    a_Params.WndParent = nullptr;
}

void TWexComboBoxPopup::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TWexListBox::MouseUp(a_Button, a_Shift, a_X, a_Y);
    // After a drag the button may be released outside; then no row is taken here. The upper bounds
    // are exclusive: at a width of 100, x runs from 0 to 99.
    if (a_X >= 0 && a_X < Width() && a_Y >= 0 && a_Y < Height())
    {
        Combo()->CloseUp(true);
    }
}

void TWexComboBoxPopup::WndProc(vcl::TMessage& a_Message)
{
    if (a_Message.Msg == WM_MOUSEACTIVATE)
    {
        // MA_NOACTIVATE still lets the click through but leaves the activation where it was, so
        // typing can go on in the edit.
        a_Message.Result = MA_NOACTIVATE;
        return;
    }
    TWexListBox::WndProc(a_Message);
}

TWexCustomComboBox2::TWexCustomComboBox2(vcl::TComponent* a_Owner) : TWexComboBase(a_Owner)
{
    SetIncSearchDelay(0);
    SetComboKeys({MakeComboKey(VK_PRIOR, vcl::ssCtrl, CK_WHEN_OPEN),
                  MakeComboKey(VK_NEXT, vcl::ssCtrl, CK_WHEN_OPEN), MakeComboKey(VK_PRIOR, CK_WHEN_OPEN),
                  MakeComboKey(VK_NEXT, CK_WHEN_OPEN), MakeComboKey(VK_UP, CK_ALWAYS),
                  MakeComboKey(VK_DOWN, CK_ALWAYS)});
}

TWexCustomComboBox2::~TWexCustomComboBox2() noexcept(false) = default;

TWexComboBoxPopup& TWexCustomComboBox2::ListPopup()
{
    auto* popup = dynamic_cast<TWexComboBoxPopup*>(&Popup());
    VCL_ASSERT(popup != nullptr, "Assertion failure");
    return *popup;
}

TWexComboBoxItem& TWexCustomComboBox2::ListItem()
{
    return AsListItem(Item());
}

void TWexCustomComboBox2::SetItemIndex(int a_Value)
{
    ListItem().SetIndex(a_Value);
    DoItemChange();
}

void TWexCustomComboBox2::SetValue(const std::string& a_Value)
{
    ListItem().SetText(a_Value);
    DoItemChange();
}

std::unique_ptr<TWexComboItem> TWexCustomComboBox2::NewItem()
{
    return std::make_unique<TWexComboBoxItem>(this);
}

vcl::TWinControl* TWexCustomComboBox2::NewPopup()
{
    return new TWexComboBoxPopup(nullptr);
}

void TWexCustomComboBox2::PopupChanged()
{
    TWexComboBase::PopupChanged();
}

void TWexCustomComboBox2::DoActivatePopup()
{
    // SetSorted only stores the flag; the rows are put in order here, when the popup is prepared.
    if (m_Sorted)
    {
        ListPopup().SortItems();
    }
}

void TWexCustomComboBox2::InitPopup()
{
    TWexComboBoxPopup& popup = ListPopup();
    popup.SetOnChange(vcl::TNotifyEvent::Of<&TWexCustomComboBox2::ListChanged>(this));
    popup.SetCombo(this);
    popup.SetFont(Font());
}

void TWexCustomComboBox2::ListChanged(vcl::TObject* /*a_Sender*/)
{
    PopupChanged();
}

bool TWexCustomComboBox2::DoIncSearch(const std::string& a_Text, TWexComboItem& a_Item)
{
    TWexComboBoxItem& item = AsListItem(a_Item);
    if (a_Text.empty())
    {
        item.SetText({});
        return true;
    }
    const std::string typed = Upper(a_Text);
    const vcl::TStringList& rows = Items();
    // The first match in row order wins. With rows Amsterdam and Berlin, typing "be" compares BE
    // with BERLIN and yields row 1 in the row's own spelling.
    for (int index = 0; index < rows.Count(); ++index)
    {
        if (Upper(rows.Strings(index)).starts_with(typed))
        {
            item.SetText(rows.Strings(index));
            // SetText returns early for an unchanged text, so the index is set separately to name
            // the matched row.
            item.SetIndex(index);
            return true;
        }
    }
    item.SetText(a_Text);
    // With new texts refused, the combo's current item is also taken off its row, so that an
    // earlier choice does not stay behind a text that matches nothing.
    if (!AllowNew())
    {
        ListItem().SetIndex(-1);
    }
    return false;
}

void TWexCustomComboBox2::GetPopupItem(TWexComboItem& a_Item)
{
    TWexComboBoxItem& item = AsListItem(a_Item);
    const int selected = ListPopup().ItemIndex();
    if (selected == -1)
    {
        item.SetText({});
    }
    else
    {
        item.SetIndex(selected);
    }
}

void TWexCustomComboBox2::TextToItem(const std::string& a_Text, TWexComboItem& a_Item)
{
    AsListItem(a_Item).SetText(a_Text);
}

void TWexCustomComboBox2::PositionPopup()
{
    TWexComboBoxPopup& popup = ListPopup();
    const int index = ListItem().IsNull() ? -1 : ListItem().Index();
    popup.SetItemIndex(index);
    popup.SetTrackIndex(index);
    popup.MakeVisible(popup.ItemIndex());
}

void TWexCustomComboBox2::ItemToText()
{
    SetText(ListItem().IsNull() ? std::string() : ListItem().Text());
}

void TWexCustomComboBox2::SizePopup()
{
    TWexComboBase::SizePopup();
    TWexComboBoxPopup& popup = ListPopup();
    const int rows = popup.Items().Count();
    const int height = popup.ItemHeight();
    // The two extra pixels are the border above and below. At a row height of 16 and a
    // DropDownCount of 8, an empty list is 18 high, three rows give 50 and twenty give 130.
    int total = rows * height + 2;
    if (rows <= 1)
    {
        total = height + 2;
    }
    else if (rows > m_DropDownCount)
    {
        total = height * m_DropDownCount + 2;
    }
    popup.SetBounds(popup.Left(), popup.Top(), popup.Width(), total);
    popup.SetTrackIndex(popup.ItemIndex());
    popup.MakeVisible(popup.ItemIndex());
}
