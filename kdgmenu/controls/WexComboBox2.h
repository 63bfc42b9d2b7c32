#pragma once
// TWexCustomComboBox2: the list combo: its popup is a floating list box of the combo's
// rows, its value a row's text and index. Typing looks the text up as a prefix of the
// rows, without regard to letter case, and completes it; Up and Down step the value
// also while the popup is closed.

#include "WexComboBase.h"
#include "WexListBox.h"

class TWexCustomComboBox2;

// A row's text and index; -1 for a text that is no row.
class TWexComboBoxItem : public TWexComboItem
{
public:
    using TWexComboItem::TWexComboItem;

    const std::string& Text() const { return m_Text; }
    int Index() const { return m_Index; }
    // A new text: its row (exact match, -1 when none) and not null.
    void SetText(const std::string& a_Value);
    // A new index: that row's text and not null, or empty and null outside the rows.
    void SetIndex(int a_Value);
    void Assign(const TWexComboItem& a_Item) override;
    bool IsEqual(const TWexComboItem& a_Item) const override;

private:
    std::string m_Text;
    int m_Index = -1;
};

// The list box as a top-level tool window that never takes the activation; a release
// inside it takes the row.
class TWexComboBoxPopup : public TWexListBox
{
public:
    explicit TWexComboBoxPopup(vcl::TComponent* a_Owner);

    TWexCustomComboBox2* Combo() const;
    void SetCombo(TWexCustomComboBox2* a_Combo) { m_Combo = a_Combo; }
    // Ctrl+PgUp is Home and Ctrl+PgDn End; the combo is activated first.
    void KeyNavigate(WORD a_Key, vcl::TShiftState a_Shift) override;

protected:
    void CreateParams(TCreateParams& a_Params) override;
    void MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    // Never activated by a click.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    TWexCustomComboBox2* m_Combo = nullptr;
};

class TWexCustomComboBox2 : public TWexComboBase
{
public:
    // Search on the next tick; Up and Down always, the page keys while open go to the list.
    explicit TWexCustomComboBox2(vcl::TComponent* a_Owner);
    ~TWexCustomComboBox2() noexcept(false) override;

    TWexComboBoxPopup& ListPopup();
    TWexComboBoxItem& ListItem();
    vcl::TStringList& Items() { return ListPopup().Items(); }
    int ItemIndex() { return ListItem().Index(); }
    void SetItemIndex(int a_Value);
    const std::string& Value() { return ListItem().Text(); }
    void SetValue(const std::string& a_Value);
    int DropDownCount() const { return m_DropDownCount; }
    void SetDropDownCount(int a_Value) { m_DropDownCount = a_Value; }
    bool Sorted() const { return m_Sorted; }
    void SetSorted(bool a_Value) { m_Sorted = a_Value; }

    std::unique_ptr<TWexComboItem> NewItem() override;
    // The popup's choice changed.
    void PopupChanged() override;

protected:
    void DoActivatePopup() override;
    bool CloseUpOnEnter() override { return true; }
    void InitPopup() override;
    vcl::TWinControl* NewPopup() override;
    bool DoIncSearch(const std::string& a_Text, TWexComboItem& a_Item) override;
    void GetPopupItem(TWexComboItem& a_Item) override;
    void TextToItem(const std::string& a_Text, TWexComboItem& a_Item) override;
    void PositionPopup() override;
    void ItemToText() override;
    // One row high at most one row, DropDownCount rows when there are more, else all.
    void SizePopup() override;

private:
    void ListChanged(vcl::TObject* a_Sender);

    int m_DropDownCount = 8;
    bool m_Sorted = false;
};
