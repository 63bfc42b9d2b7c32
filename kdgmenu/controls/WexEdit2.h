#pragma once
// TWexCustomEdit2: the library's single-line edit. Its window has a client edge, on
// which it paints a sunken border in its own colour set (without Ctl3D a one-pixel
// window border and a dark frame inside it), aligns right or centred, shows an instruction
// text in red while it is empty and unfocused, keeps Enter away from the text and
// selects everything on a keyboard focus but not on a click. It owns its canvas and
// its colour set. TWexEdit2 is the edit as forms place it.

#include "WexColors.h"

#include "vcl/CustomEdit.h"
#include "vcl/TextAlignment.h"

#include <memory>
#include <string>

class TWexCustomEdit2 : public vcl::TCustomEdit
{
public:
    explicit TWexCustomEdit2(vcl::TComponent* a_Owner);
    ~TWexCustomEdit2() noexcept(false) override;

    vcl::TAlignment Alignment() const { return m_Alignment; }
    // On a change the window is made again.
    void SetAlignment(vcl::TAlignment a_Value);
    TWexColors& EditBoxColors() { return *m_EditBoxColors; }
    // Copies the colours, then repaints.
    void SetEditBoxColors(const TWexColors& a_Value);
    bool InstructionIfEmpty() const { return m_InstructionIfEmpty; }
    void SetInstructionIfEmpty(bool a_Value);
    const std::string& InstructionText() const { return m_InstructionText; }
    void SetInstructionText(const std::string& a_Value);
    // False: the window's one-pixel border and a dark frame inside it in place of the
    // sunken border; the window's frame changes with it.
    bool Ctl3D() const { return m_Ctl3D; }
    void SetCtl3D(bool a_Value);
    // Only when not ReadOnly.
    void Clear() override;

protected:
    // Narrows the formatting rectangle; the base moves its left edge one pixel in once
    // the window exists.
    virtual void AdjustEditRect(RECT& a_Rect);
    // Reads the formatting rectangle, adjusts it, sets it and repaints it.
    void UpdateEditRect();
    // The border style changed; the base changes the window's frame and repaints.
    virtual void Ctl3DChanged();
    // The platform's rectangle, which counts from the window's corner, in client
    // coordinates: the frame takes the border's outer pixels.
    RECT DefaultEditRect() const override;
    bool SelectOnFocus() const { return m_SelectOnFocus; }
    void SetSelectOnFocus(bool a_Value) { m_SelectOnFocus = a_Value; }

    // Clipped children, the alignment style (multi-line for right and centre) and the
    // client edge (the window border without Ctl3D).
    void CreateParams(TCreateParams& a_Params) override;
    // The edit's face, the dark frame without Ctl3D and, when empty and unfocused, the
    // instruction text.
    void Paint() override;
    // WM_NCPAINT with Ctl3D paints the sunken border on the client edge; sizes and font
    // changes update the formatting rectangle; a click keeps the caret
    // where it falls; focus selects all when it came from the keyboard; dialogs keep
    // Enter, Esc and Tab.
    void WndProc(vcl::TMessage& a_Message) override;
    // Enter never reaches the text.
    void KeyPress(char& a_Key) override;
    // Makes the window again when there is one.
    void RecreateWnd();

private:
    // The sunken border over the whole window, through a window device context.
    void PaintBorder();
    void PaintFlatFrame();
    void PaintInstruction();
    // The frame's width on each side: the client edge's 2, or the border's 1.
    int FrameWidth() const { return m_Ctl3D ? 2 : 1; }

    vcl::TAlignment m_Alignment = vcl::TAlignment::taLeftJustify;
    std::unique_ptr<TWexColors> m_EditBoxColors;
    bool m_SelectOnFocus = true;
    bool m_InstructionIfEmpty = false;
    std::string m_InstructionText;
    bool m_Ctl3D = true;
};

class TWexEdit2 : public TWexCustomEdit2
{
public:
    using TWexCustomEdit2::TWexCustomEdit2;
};
