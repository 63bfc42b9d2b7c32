#pragma once
// TWexButton2: an owner-drawn push button whose face takes the colours of its
// TWexColors set, with one of two looks for the focused and the default button. It
// owns its colour set and the canvas it draws with.

#include "WexColors.h"

#include "vcl/Button.h"

#include <memory>

enum TWexButtonFocusStyle
{
    FS_HARLOWE,
    FS_WINDOWS,
};

// The state a face is drawn in.
enum TWexButton2State
{
    BS2_NORMAL = 0,
    BS2_PRESSED = 1,
    BS2_DISABLED = 2,
    BS2_FOCUSED = 3,
    BS2_DEFAULT = 4,
};

class TWexButton2 : public vcl::TButton
{
public:
    // 104 x 24, FS_HARLOWE.
    explicit TWexButton2(vcl::TComponent* a_Owner);
    ~TWexButton2() noexcept(false) override;

    TWexColors& WexColors() { return *m_WexColors; }
    // Copies the colours and repaints.
    void SetWexColors(const TWexColors& a_Value) { m_WexColors->Assign(&a_Value); }
    TWexButtonFocusStyle FocusStyle() const { return m_FocusStyle; }
    // Repaints on a change.
    void SetFocusStyle(TWexButtonFocusStyle a_Value);
    // The active default button: set by the platform's button-style change.
    bool IsDefault() const { return m_IsDefault; }

protected:
    // Owner-drawn; the font is set to 8 points each time the window is made.
    void CreateParams(TCreateParams& a_Params) override;
    void SetButtonStyle(bool a_Active) override;
    // The frame narrows a_Rect to the face's inside.
    virtual void DrawButtonFrame(vcl::TCanvas& a_Canvas, RECT& a_Rect, TWexButton2State a_State);
    // The caption centred, and the focus rectangle.
    virtual void DrawButtonContent(vcl::TCanvas& a_Canvas, RECT a_Rect, TWexButton2State a_State);
    // The caption, with a_Glyph (may be null) a_Spacing left of it.
    void DrawCaption(vcl::TCanvas& a_Canvas, RECT a_Rect, TWexButton2State a_State,
                     const vcl::TBitmap* a_Glyph, int a_Spacing);
    void DrawItem(const vcl::DRAWITEMSTRUCT& a_Item) override;
    // Enabling and font changes repaint.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    std::unique_ptr<vcl::TCanvas> m_Canvas;
    std::unique_ptr<TWexColors> m_WexColors;
    TWexButtonFocusStyle m_FocusStyle = FS_HARLOWE;
    bool m_IsDefault = false;
};
