#pragma once
// The edit field: a one-line windowed control that holds a text the user types. It
// takes the focus on a click and by tabbing, adds each printable character it hears,
// drops the last one on Backspace, and draws its text, or with a password character
// one such character for each one of the text, on a sunken white face. The text is
// kept apart from the window's caption, so a password never reaches a window title.

#include "vcl/CustomControl.h"

#include <string>

namespace vcl
{
class TEdit : public TCustomControl
{
public:
    // 121 x 21, a tab stop, the window colour.
    explicit TEdit(TComponent* a_Owner);
    ~TEdit() noexcept(false) override;

    const std::string& Text() const { return m_Text; }
    // Stores and repaints.
    void SetText(const std::string& a_Value);
    // 0: the text is drawn as it is.
    char PasswordChar() const { return m_PasswordChar; }
    void SetPasswordChar(char a_Value);
    // What the field draws: the text, or the password character once per character.
    std::string DisplayText() const;

protected:
    // The sunken face, then DisplayText on one line, with a caret after it while focused.
    void Paint() override;
    // Focus changes repaint the caret.
    void WndProc(TMessage& a_Message) override;
    void MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;
    // After the OnKeyPress handler: a printable character is added, Backspace drops
    // the last character; both are then swallowed.
    void KeyPress(char& a_Key) override;

private:
    std::string m_Text;
    char m_PasswordChar = 0;
};
} // namespace vcl
