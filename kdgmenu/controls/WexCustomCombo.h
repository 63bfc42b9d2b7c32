#pragma once
// TWexCustomCombo: the older combo model: a bordered control holding an inner edit,
// a drop-down button on its right edge and a popup that opens below it (above when
// the screen ends). The derived combo supplies the edit and the popup; the combo owns
// its button. The combo's text is the inner edit's.

#include "WexCustomControl.h"
#include "WexSpeedButton.h"

#include "vcl/CustomEdit.h"

class TWexCustomCombo;

namespace WexCustomCombo
{
// The drop-down button: its owner must be a TWexCustomCombo.
class TWexComboButton : public TWexSpeedButton
{
public:
    // "<class>.Create: Owner is not TWexCustomCombo" for another owner.
    explicit TWexComboButton(vcl::TComponent* a_Owner);

    // "<class>.GetCombo: Owner is not TWexCustomCombo" for another owner.
    TWexCustomCombo* GetCombo() const;
    // Focuses the combo when it can be, then opens or closes its popup.
    void Click() override;

protected:
    // Without a glyph: the system's combo arrow, flat and pushed while down.
    void Paint() override;
};
} // namespace WexCustomCombo

class TWexCustomCombo : public TWexCustomControl
{
public:
    // 121 x 21 in the window colour.
    explicit TWexCustomCombo(vcl::TComponent* a_Owner);
    ~TWexCustomCombo() noexcept(false) override;

    WexCustomCombo::TWexComboButton& Button() { return *m_Button; }
    bool DroppedDown() const { return m_DroppedDown; }
    bool ReadOnly() const { return m_ReadOnly; }
    // On a change: stored, the button enabled as not ReadOnly.
    virtual void SetReadOnly(bool a_Value);
    bool FireOnChangeWhenDown() const { return m_FireOnChangeWhenDown; }
    void SetFireOnChangeWhenDown(bool a_Value) { m_FireOnChangeWhenDown = a_Value; }
    bool AcceptOnEnter() const { return m_AcceptOnEnter; }
    void SetOnChange(vcl::TNotifyEvent a_Event) { m_OnChange = a_Event; }
    void SetOnCloseUp(vcl::TNotifyEvent a_Event) { m_OnCloseUp = a_Event; }
    void SetOnDropDown(vcl::TNotifyEvent a_Event) { m_OnDropDown = a_Event; }

    void DropDown();
    void CloseUp(bool a_Accept);
    // F4, Alt+Up/Down toggle; Enter (AcceptOnEnter) and Esc close an open popup; Key 0
    // when taken. Nothing while ReadOnly.
    void HandleComboKey(WORD& a_Key, vcl::TShiftState a_Shift);
    // The inner edit takes the focus.
    void SetFocus() override;
    void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height) override;

    virtual vcl::TCustomEdit* GetEdit() = 0;
    virtual vcl::TWinControl* GetPopup() = 0;

protected:
    // OnChange, unless held back while the popup is open.
    virtual void DoChange();
    // Width - 2 by 120.
    virtual void SizePopup();
    virtual void SyncPopup() = 0;
    virtual void AcceptPopup() = 0;
    virtual void HidePopup();
    virtual void ShowPopup();
    // Focus, enabling and the text messages pass to the inner edit.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    // The edit fills the space left of the button, inside a one-pixel margin.
    void PlaceParts();

    WexCustomCombo::TWexComboButton* m_Button;
    bool m_FireOnChangeWhenDown = true;
    bool m_DroppedDown = false;
    bool m_ReadOnly = false;
    vcl::TNotifyEvent m_OnChange;
    vcl::TNotifyEvent m_OnCloseUp;
    vcl::TNotifyEvent m_OnDropDown;
    bool m_AcceptOnEnter = true;
};
