#pragma once
// TWexCustomEdit2: the library's single-line edit. Over the platform's edit it draws a
// sunken border in its own colour set, aligns right or centred, shows an instruction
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
    // False: a flat one-pixel dark frame in place of the sunken border.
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
    // The border style changed; the base repaints.
    virtual void Ctl3DChanged();
    bool SelectOnFocus() const { return m_SelectOnFocus; }
    void SetSelectOnFocus(bool a_Value) { m_SelectOnFocus = a_Value; }

    // Clipped children and the alignment style (multi-line for right and centre).
    void CreateParams(TCreateParams& a_Params) override;
    // The border, the edit's face and, when empty and unfocused, the instruction text.
    void Paint() override;
    // Sizes and font changes update the formatting rectangle; a click keeps the caret
    // where it falls; focus selects all when it came from the keyboard; dialogs keep
    // Enter, Esc and Tab.
    void WndProc(vcl::TMessage& a_Message) override;
    // Enter never reaches the text.
    void KeyPress(char& a_Key) override;
    // Makes the window again when there is one.
    void RecreateWnd();

private:
    void PaintBorder();
    void PaintInstruction();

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
