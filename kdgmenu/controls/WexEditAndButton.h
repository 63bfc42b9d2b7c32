#pragma once
// TWexCustomEditAndButton: the library's edit with a small button in its right end
// (the drop-down arrow unless a glyph or a kind is given). It owns the button; the
// arrow bitmap, drawn once, is shared by every such edit.

#include "WexEdit2.h"
#include "WexSpeedButton.h"

namespace WexEditAndButton
{
// The button inside the edit: without a glyph it draws the system's combo arrow.
class TWexComboButton : public TWexSpeedButton
{
public:
    using TWexSpeedButton::TWexSpeedButton;

protected:
    void Paint() override;
};
} // namespace WexEditAndButton

// The shared 22 x 8 arrow: a black downward triangle and its disabled form, side by
// side on magenta, made on the first call; the finalization list frees it.
const vcl::TBitmap& ComboArrowBitmap();
// Frees the shared arrow (its finalization procedure).
void FreeComboArrowBitmap();

class TWexCustomEditAndButton : public TWexCustomEdit2
{
public:
    // 145 x 21; the arrow glyph in two images, the button's width SM_CXHSCROLL.
    explicit TWexCustomEditAndButton(vcl::TComponent* a_Owner);
    ~TWexCustomEditAndButton() noexcept(false) override;

    WexEditAndButton::TWexComboButton& Button() { return *m_Button; }
    TWexColors& ButtonColors() { return m_Button->WexColors(); }
    TWexButtonKind ButtonKind() const { return m_Button->Kind(); }
    void SetButtonKind(TWexButtonKind a_Value);
    const vcl::TBitmap& Glyph() const { return m_Button->Glyph(); }
    // A bitmap becomes the button's own glyph; null gives back the shared arrow.
    void SetGlyph(const vcl::TBitmap* a_Value);
    bool GlyphAssigned() const { return m_GlyphAssigned; }
    int NumGlyphs() const { return m_Button->NumGlyphs(); }
    // 1 to 4; another value raises ERangeError.
    void SetNumGlyphs(int a_Value);
    void SetOnButtonClick(vcl::TNotifyEvent a_Event) { m_OnButtonClick = a_Event; }
    // The edit and its button.
    void Invalidate() override;
    void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height) override;

protected:
    // Fires OnButtonClick.
    virtual void ButtonClick();
    // F4 without shift keys or Alt+Down clicks the button (unless ReadOnly).
    virtual void ButtonKeyDown(WORD& a_Key, vcl::TShiftState a_Shift);
    // Glyph width / NumGlyphs + 5 with a glyph, else SM_CXHSCROLL.
    virtual void UpdateButtonWidth();
    // Places the button at that width and narrows the text to it.
    void SetButtonWidth(int a_Width);
    // The text ends left of the button.
    void AdjustEditRect(RECT& a_Rect) override;
    void CreateParams(TCreateParams& a_Params) override;
    // A flat edit has a flat button, never transparent.
    void Ctl3DChanged() override;
    void WndProc(vcl::TMessage& a_Message) override;
    void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override;

private:
    void ButtonClicked(vcl::TObject* a_Sender);
    void UpdateButtonEnabled();
    // The button stands at the right edge inside the border.
    void PlaceButton();

    WexEditAndButton::TWexComboButton* m_Button;
    bool m_GlyphAssigned = false;
    vcl::TNotifyEvent m_OnButtonClick;
};
