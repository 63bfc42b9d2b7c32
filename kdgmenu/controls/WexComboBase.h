#pragma once
// TWexComboBase: the library's drop-down combo model on an edit with a button. The
// value lives in a combo item (one class per combo kind); a popup of the kind's class
// opens below the edit; an incremental search, a short delay after typing stops,
// looks the typed text up and colours it by the result; a table of keys is passed on
// to the popup. The combo owns its two items and its popup; the kinds supply them
// and the conversions between text, item and popup. One action runs at a time.

#include "WexEditAndButton.h"

#include <cstdint>
#include <memory>
#include <vector>

class TWexComboBase;

// The value holder of a combo kind; null after construction.
class TWexComboItem : public vcl::TObject
{
public:
    // a_Combo is required ("Assertion failure").
    explicit TWexComboItem(TWexComboBase* a_Combo);
    ~TWexComboItem() noexcept(false) override;

    TWexComboBase* Combo() const { return m_Combo; }
    bool IsNull() const { return m_IsNull; }
    // Copies IsNull; kinds copy their value first.
    virtual void Assign(const TWexComboItem& a_Item);
    virtual bool IsEqual(const TWexComboItem& a_Item) const = 0;
    // Null becomes not null, then Changed.
    void SetNotNull();
    // Not null becomes null, then Changed; the combo's current item with text then
    // shows it (action 4).
    void Clear();

protected:
    void SetIsNull(bool a_Value) { m_IsNull = a_Value; }
    // Only for the combo's current item: the item-changed flag, and when the combo can
    // act its text, popup and OnItemChange follow (action 4).
    void Changed();

private:
    TWexComboBase* m_Combo;
    bool m_IsNull = true;
};

// A combo key: key code (bits 0 to 15), shift state (16 to 23), condition (24 to 31:
// 0 always, 1 while the popup is open, 2 while it is closed).
using TWexComboKey = uint32_t;
constexpr uint32_t CK_ALWAYS = 0;
constexpr uint32_t CK_WHEN_OPEN = 1;
constexpr uint32_t CK_WHEN_CLOSED = 2;
TWexComboKey MakeComboKey(WORD a_Key, vcl::TShiftState a_Shift, uint32_t a_Condition);
TWexComboKey MakeComboKey(WORD a_Key, uint32_t a_Condition);

// The actions of the combo; one at a time.
enum TWexComboAction : int
{
    caIdle = 0,
    caTextTyped = 1,
    caPopupChoice = 3,
    caItemAssigned = 4,
    caDroppingDown = 5,
    caClosingUp = 6,
    caSearching = 7,
    caApplyingSearch = 8,
};

class TWexComboBase : public TWexCustomEditAndButton
{
public:
    explicit TWexComboBase(vcl::TComponent* a_Owner);
    ~TWexComboBase() noexcept(false) override;

    // Starting an action while another runs: "<class>.SetAction: Cannot start a new
    // action when the previous action is unfinished.".
    void SetAction(int a_Action);
    int Action() const { return m_Action; }
    // Idle, not loading, not designing.
    bool CanAct() const;

    // The current item and the popup, made on first use by the kind's factories.
    TWexComboItem& Item();
    vcl::TWinControl& Popup();
    bool DroppedDown() const { return m_DroppedDown; }
    bool IsItemNull() { return Item().IsNull(); }
    bool Activated() const { return m_Activated; }

    // Opens the popup (not ReadOnly, enabled, not open yet).
    virtual void DropDown();
    // Closes the popup, taking its choice when a_Accept.
    virtual void CloseUp(bool a_Accept);
    // Clears the current item and reports the change.
    virtual void ClearItem();
    // The current item takes a_Item unless equal; shows it when the combo can act.
    void SetItem(const TWexComboItem& a_Item);
    // The popup's choice through the popup item into SetItem.
    void AcceptPopupItem();
    void PositionPopupIfDown();
    // ItemToText, everything selected, DefaultColor.
    void UpdateText();
    // Prepares the popup once (before the first key, drop-down or exit).
    void ActivateCombo();
    void DeactivateCombo();
    // Fires OnItemChange for a held change unless held back while open.
    virtual void DoItemChange();
    // Looks the text up and shows the result (the typed text completed, taken as new,
    // or red). A copy: the search rewrites the edit's text.
    void SearchText(std::string a_Text);
    // A search still waiting for its timer runs now, so that the item holds what was typed.
    void FlushIncSearch();

    void SetComboKeys(const std::vector<TWexComboKey>& a_Keys) { m_ComboKeys = a_Keys; }
    const std::vector<TWexComboKey>& ComboKeys() const { return m_ComboKeys; }
    bool AllowNew() const { return m_AllowNew; }
    void SetAllowNew(bool a_Value);
    bool AutoComplete() const { return m_AutoComplete; }
    void SetAutoComplete(bool a_Value) { m_AutoComplete = a_Value; }
    vcl::TColor DefaultColor() const { return m_DefaultColor; }
    void SetDefaultColor(vcl::TColor a_Value) { m_DefaultColor = a_Value; }
    vcl::TColor ErrorColor() const { return m_ErrorColor; }
    void SetErrorColor(vcl::TColor a_Value) { m_ErrorColor = a_Value; }
    vcl::TColor NewColor() const { return m_NewColor; }
    void SetNewColor(vcl::TColor a_Value) { m_NewColor = a_Value; }
    bool FireOnChangeWhenDown() const { return m_FireOnChangeWhenDown; }
    void SetFireOnChangeWhenDown(bool a_Value) { m_FireOnChangeWhenDown = a_Value; }
    int IncSearchDelay() const { return m_IncSearchDelay; }
    void SetIncSearchDelay(int a_Value) { m_IncSearchDelay = a_Value; }
    void SetOnItemChange(vcl::TNotifyEvent a_Event) { m_OnItemChange = a_Event; }
    void SetOnCloseUp(vcl::TNotifyEvent a_Event) { m_OnCloseUp = a_Event; }
    void SetOnDropDown(vcl::TNotifyEvent a_Event) { m_OnDropDown = a_Event; }
    void MarkItemChanged() { m_ItemChanged = true; }

    // The kind's item class: a new item of it.
    virtual std::unique_ptr<TWexComboItem> NewItem() = 0;

protected:
    // Action 3 when the popup's choice changed while activated.
    virtual void PopupChanged();
    virtual void HidePopup();
    virtual void ShowPopup();
    // Width - 2 by 120.
    virtual void SizePopup();
    virtual void DoActivatePopup() = 0;
    virtual bool CloseUpOnEnter() = 0;
    // Wires the new popup to the combo.
    virtual void InitPopup() = 0;
    virtual void DoDeactivatePopup() {}
    virtual bool DropDownOnEditClick() { return true; }
    virtual void DoDeactivated() {}
    // The kind's popup class: a new popup of it, owned by the combo.
    virtual vcl::TWinControl* NewPopup() = 0;
    virtual vcl::TCursor GetEditCursor(bool a_AllowNew);
    virtual bool DoIncSearch(const std::string& a_Text, TWexComboItem& a_Item) = 0;
    virtual void GetPopupItem(TWexComboItem& a_Item) = 0;
    virtual void TextToItem(const std::string& a_Text, TWexComboItem& a_Item) = 0;
    virtual void PositionPopup() = 0;
    virtual void ItemToText() = 0;

    // Toggles the popup; OnButtonClick is not fired.
    void ButtonClick() override;
    // F4, Alt+Down, Alt+Up toggle; while open Enter (where the kind takes it) and Esc close.
    void ButtonKeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override;
    // The combo keys, free typing, the search timer, focus loss, cancel mode, clicks.
    void WndProc(vcl::TMessage& a_Message) override;
    // Restarts the search timer (action 1), then OnChange.
    void Change() override;
    // A running search finishes first.
    virtual void DoExit();
    void StartIncSearchTimer();
    void StopIncSearchTimer();
    bool Destroying() const { return (ComponentState() & vcl::csDestroying) != 0; }
    // Puts the text's completed tail under a selection that typing replaces.
    void AutoCompleteText();
    bool ComboKeyPassed(vcl::TMessage& a_Message);

private:
    void TogglePopup();

    int m_Action = caIdle;
    std::unique_ptr<TWexComboItem> m_Item;
    vcl::TWinControl* m_Popup = nullptr;
    std::unique_ptr<TWexComboItem> m_PopupItem;
    std::vector<TWexComboKey> m_ComboKeys;
    bool m_AllowNew = true;
    bool m_AutoComplete = true;
    vcl::TColor m_DefaultColor = vcl::clWindowText;
    vcl::TColor m_ErrorColor = 255;
    bool m_FireOnChangeWhenDown = true;
    vcl::TColor m_NewColor = 0x800000;
    int m_IncSearchDelay = 250;
    bool m_Activating = false;
    bool m_DroppedDown = false;
    bool m_Activated = false;
    bool m_TimerRunning = false;
    bool m_FreeTyping = false;
    bool m_ItemChanged = false;
    vcl::TNotifyEvent m_OnItemChange;
    vcl::TNotifyEvent m_OnCloseUp;
    vcl::TNotifyEvent m_OnDropDown;
};

// While alive, the combo runs a_Action; idle again at the end, also on an exception.
class TComboActionScope
{
public:
    TComboActionScope(TWexComboBase& a_Combo, int a_Action) : m_Combo(a_Combo)
    {
        m_Combo.SetAction(a_Action);
    }
    ~TComboActionScope() { m_Combo.SetAction(caIdle); }
    TComboActionScope(const TComboActionScope&) = delete;
    TComboActionScope& operator=(const TComboActionScope&) = delete;

private:
    TWexComboBase& m_Combo;
};
