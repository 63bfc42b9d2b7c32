#pragma once
// The label: a windowless control that shows its caption in its font, aligned across
// and up and down, on one line or broken at words, over its colour unless it is
// transparent; disabled, the text is drawn engraved. With AutoSize it takes the size
// of its text whenever the text or the font changes. Its accelerator focuses the
// control it names. TLabel is the plain label; the custom label is the base of labels
// with behaviour of their own.

#include "vcl/GraphicControl.h"
#include "vcl/TextAlignment.h"
#include "vcl/WinControl.h"

namespace vcl
{
class TCustomLabel : public TGraphicControl
{
public:
    explicit TCustomLabel(TComponent* a_Owner);
    ~TCustomLabel() noexcept(false) override;

    TAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(TAlignment a_Value);
    TTextLayout Layout() const { return m_Layout; }
    void SetLayout(TTextLayout a_Value);
    bool WordWrap() const { return m_WordWrap; }
    void SetWordWrap(bool a_Value);
    // On: the label sizes itself to its text (wrapped at its width with WordWrap),
    // keeping its left edge, or its right edge when right-justified.
    bool AutoSize() const { return m_AutoSize; }
    void SetAutoSize(bool a_Value);
    // On: nothing is filled behind the text.
    bool Transparent() const { return m_Transparent; }
    void SetTransparent(bool a_Value);
    // On: "&" marks the next character as the accelerator and "&&" stands for "&".
    bool ShowAccelChar() const { return m_ShowAccelChar; }
    void SetShowAccelChar(bool a_Value);
    // The control that the caption's accelerator focuses; null for none. Forgotten when
    // it goes (the two share an owner).
    TWinControl* FocusControl() const { return m_FocusControl; }
    void SetFocusControl(TWinControl* a_Control) { m_FocusControl = a_Control; }

protected:
    void Paint() override;
    // Draws (with DT_CALCRECT: measures into a_Rect) the caption on Canvas with the
    // flags, engraved when disabled; the canvas font is the caption's.
    virtual void DoDrawText(RECT& a_Rect, UINT a_Flags);
    // The flags of the label's text: tabs expanded, the alignment, word breaks with
    // WordWrap, no prefix without ShowAccelChar.
    UINT TextFlags() const;
    // Text and font changes size an auto-sizing label and repaint it; the accelerator
    // (CM_DIALOGCHAR) focuses FocusControl when it can take the focus.
    void WndProc(TMessage& a_Message) override;
    void Notification(TComponent* a_Component, TOperation a_Operation) override;

private:
    void AdjustBounds();

    TAlignment m_Alignment = TAlignment::taLeftJustify;
    TTextLayout m_Layout = TTextLayout::tlTop;
    bool m_WordWrap = false;
    bool m_AutoSize = true;
    bool m_Transparent = false;
    bool m_ShowAccelChar = true;
    TWinControl* m_FocusControl = nullptr;
};

class TLabel : public TCustomLabel
{
public:
    using TCustomLabel::TCustomLabel;
};
} // namespace vcl
