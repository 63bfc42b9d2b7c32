#pragma once
// The custom edit: a one-line windowed text field with a caret and a selection, a
// formatting rectangle that the text stays inside, alignment by the window's ES_
// style, a read-only mode and a length limit. The keys move the caret (with Shift
// they extend the selection), Delete and Backspace remove, characters replace the
// selection; every change of the text fires Change.

#include "vcl/CustomControl.h"

#include "win32/EditMessages.h"

#include <string>

namespace vcl
{
class TCustomEdit : public TCustomControl
{
public:
    // 121 x 21, a tab stop, the window colour, AutoSelect on.
    explicit TCustomEdit(TComponent* a_Owner);
    ~TCustomEdit() noexcept(false) override;

    const std::string& Text() const { return m_Text; }
    // On a change: stored, caret to the start without selection, repainted, Change.
    void SetText(const std::string& a_Value);
    // Empties the text.
    virtual void Clear();

    // The selection in characters from the start; the caret is at its moving end.
    int SelStart() const;
    int SelLength() const;
    // Moves the caret there without selection.
    void SetSelStart(int a_Value);
    // Selects from SelStart on; the caret goes to the far end.
    void SetSelLength(int a_Value);
    void SelectAll();
    std::string SelText() const;
    // Replaces the selection (ReadOnly or not), caret after the new text.
    void SetSelText(const std::string& a_Value);
    int CaretPos() const { return m_Caret; }

    bool ReadOnly() const { return m_ReadOnly; }
    // Through EM_SETREADONLY, which derived fields hear.
    void SetReadOnly(bool a_Value);
    // 0: no limit on typed text.
    int MaxLength() const { return m_MaxLength; }
    void SetMaxLength(int a_Value) { m_MaxLength = a_Value; }
    bool AutoSelect() const { return m_AutoSelect; }
    void SetAutoSelect(bool a_Value) { m_AutoSelect = a_Value; }
    bool HideSelection() const { return m_HideSelection; }
    void SetHideSelection(bool a_Value);
    void SetOnChange(TNotifyEvent a_Event) { m_OnChange = a_Event; }

protected:
    // Fires OnChange.
    virtual void Change();
    // The face in Color, then the text in the formatting rectangle, the selection
    // highlighted while focused (or always without HideSelection), the caret while focused.
    void Paint() override;
    // The EM_ messages, WM_GETTEXT, WM_SETTEXT, WM_GETTEXTLENGTH, WM_GETDLGCODE; a
    // new size or font gives back the default formatting rectangle; a focus change repaints.
    void WndProc(TMessage& a_Message) override;
    // Focuses the field and puts the caret at the clicked character.
    void MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;
    // Left, Right, Home, End (with Shift extending) and Delete, after the handler.
    void KeyDown(WORD& a_Key, TShiftState a_Shift) override;
    // Backspace and printable characters, after the handler.
    void KeyPress(char& a_Key) override;
    // The formatting rectangle a new window starts with: the client area inside a
    // two-pixel sunken border.
    virtual RECT DefaultEditRect() const;
    // The formatting rectangle in force.
    RECT EditRect() const;

private:
    // The x of the text's first character in client coordinates, by the alignment.
    int TextOrigin() const;
    int CharacterAt(int a_X) const;
    // Replaces the selection by a_Value and fires Change when the text changed.
    void ReplaceSelection(const std::string& a_Value);
    void MoveCaret(int a_Position, bool a_Extend);

    std::string m_Text;
    int m_Anchor = 0;
    int m_Caret = 0;
    bool m_ReadOnly = false;
    int m_MaxLength = 0;
    bool m_AutoSelect = true;
    bool m_HideSelection = true;
    bool m_HasEditRect = false;
    RECT m_EditRect{};
    TNotifyEvent m_OnChange;
};
} // namespace vcl
