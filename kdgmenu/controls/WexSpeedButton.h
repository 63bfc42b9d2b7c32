#pragma once
// TWexSpeedButton: a windowless button with a glyph and a caption, three-dimensional
// or flat, that can stay down as a member of a group (the buttons of one parent with
// the same GroupIndex) and can take a predefined kind's glyph and hint. It owns its
// glyph and its colour set; the kinds' glyphs and the exclusive state's pattern are
// the module's.

#include "ButtonGlyph.h"
#include "WexButtonKinds.h"
#include "WexColors.h"

#include "vcl/GraphicControl.h"

#include <memory>

// Performed on every control of a parent when one of its group buttons went down;
// WParam: the group index, LParam: the button.
constexpr UINT CM_WEXBUTTONPRESSED = vcl::CM_BASE + 0x60;

class TWexSpeedButton : public vcl::TGraphicControl
{
public:
    // 25 x 25, centred glyph (Margin -1), Spacing 4, glyph left, caption shown.
    explicit TWexSpeedButton(vcl::TComponent* a_Owner);
    ~TWexSpeedButton() noexcept(false) override;

    bool AllowAllUp() const { return m_AllowAllUp; }
    void SetAllowAllUp(bool a_Value);
    int GroupIndex() const { return m_GroupIndex; }
    void SetGroupIndex(int a_Value);
    bool Down() const { return m_Down; }
    // Always false without a group; a down button stays down unless AllowAllUp. Going
    // down raises the other down button of the group.
    void SetDown(bool a_Value);
    bool Cancel() const { return m_Cancel; }
    void SetCancel(bool a_Value) { m_Cancel = a_Value; }
    bool Default() const { return m_Default; }
    void SetDefault(bool a_Value) { m_Default = a_Value; }
    bool Flat() const { return m_Flat; }
    // Flat buttons are not opaque.
    void SetFlat(bool a_Value);
    bool TransparentWhenFlat() const { return m_TransparentWhenFlat; }
    void SetTransparentWhenFlat(bool a_Value);
    bool ShowCaption() const { return m_ShowCaption; }
    void SetShowCaption(bool a_Value);

    const vcl::TBitmap& Glyph() const { return m_Glyph->Glyph(); }
    // A glyph set by hand makes the kind read bkCustom.
    void SetGlyph(const vcl::TBitmap* a_Value);
    int NumGlyphs() const { return m_Glyph->NumGlyphs(); }
    void SetNumGlyphs(int a_Value) { m_Glyph->SetNumGlyphs(a_Value); }
    // bkCustom once a glyph was set by hand.
    TWexButtonKind Kind() const;
    // Another kind than bkCustom takes its glyph (two images) and, when the button has
    // none, its hint; the caption is cleared.
    void SetKind(TWexButtonKind a_Value);
    TWexButtonLayout Layout() const { return m_Layout; }
    void SetLayout(TWexButtonLayout a_Value);
    int Margin() const { return m_Margin; }
    // Values below -1 are ignored; -1 centres.
    void SetMargin(int a_Value);
    int Spacing() const { return m_Spacing; }
    void SetSpacing(int a_Value);
    TWexColors& WexColors() { return *m_Colors; }
    // Copies the colours.
    void SetWexColors(const TWexColors& a_Value) { m_Colors->Assign(&a_Value); }

    TWexButtonState State() const { return m_State; }
    bool MouseInControl() const { return m_MouseInControl; }

    void SetOnMouseEnter(vcl::TNotifyEvent a_Event) { m_OnMouseEnter = a_Event; }
    void SetOnMouseLeave(vcl::TNotifyEvent a_Event) { m_OnMouseLeave = a_Event; }

protected:
    void Paint() override;
    void WndProc(vcl::TMessage& a_Message) override;
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    // Fire OnMouseEnter and OnMouseLeave.
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();

private:
    bool Inside(int a_X, int a_Y) const;
    void GlyphChanged(vcl::TObject* a_Sender);
    // Tells the group that this button went down.
    void UpdateExclusive();
    void ButtonPressed(int a_GroupIndex, TWexSpeedButton* a_Sender);
    // A flat enabled button hears whether the mouse is over it.
    void UpdateTracking();
    void MouseEnter();
    void MouseLeave();
    // Enter for Default, Esc for Cancel; true when it clicked.
    bool DialogKey(WPARAM a_Key, LPARAM a_Shift);
    // The button and its parents up to the form are visible and enabled.
    bool CanClick() const;
    void FillPattern(const RECT& a_Rect);

    std::unique_ptr<TButtonGlyph> m_Glyph;
    std::unique_ptr<TWexColors> m_Colors;
    TWexButtonState m_State = TWexButtonState::Up;
    bool m_Dragging = false;
    bool m_MouseInControl = false;
    bool m_GlyphAssigned = false;
    bool m_AllowAllUp = false;
    int m_GroupIndex = 0;
    bool m_Down = false;
    bool m_Cancel = false;
    bool m_Default = false;
    bool m_Flat = false;
    bool m_TransparentWhenFlat = true;
    bool m_ShowCaption = true;
    mutable TWexButtonKind m_Kind = bkCustom;
    TWexButtonLayout m_Layout = blGlyphLeft;
    int m_Margin = -1;
    int m_Spacing = 4;
    vcl::TNotifyEvent m_OnMouseEnter;
    vcl::TNotifyEvent m_OnMouseLeave;
};
