#pragma once
// The edit field: a one-line windowed control that holds a text the user types. It
// takes the focus on a click and by tabbing, adds each printable character it hears
// (in upper case when asked, none beyond the maximum length), replaces the selection
// with it, drops the selection or the last character on Backspace, and draws its
// text, or with a password character one such character for each one of the text, on
// a sunken white face or without border. Every change of the text fires OnChange.
// The text is kept apart from the window's caption, so a password never reaches a
// window title.

#include "vcl/CustomControl.h"

#include <string>

namespace vcl
{
enum class TEditCharCase
{
    ecNormal,
    ecUpperCase,
    ecLowerCase,
};

enum class TBorderStyle
{
    bsNone,
    bsSingle,
};

class TEdit : public TCustomControl
{
public:
    // 121 x 21, a tab stop, the window colour.
    explicit TEdit(TComponent* a_Owner);
    ~TEdit() noexcept(false) override;

    const std::string& Text() const { return m_Text; }
    // Stores, drops the selection, repaints and fires OnChange when the text differs.
    // The maximum length limits typing only.
    void SetText(const std::string& a_Value);
    // 0: no limit on the characters typed.
    int MaxLength() const { return m_MaxLength; }
    void SetMaxLength(int a_Value) { m_MaxLength = a_Value < 0 ? 0 : a_Value; }
    // Typed letters are changed to it; the text already there is changed at once.
    TEditCharCase CharCase() const { return m_CharCase; }
    void SetCharCase(TEditCharCase a_Value);
    TBorderStyle BorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(TBorderStyle a_Value);
    // The whole text selected: the next character typed replaces it.
    void SelectAll();
    // Characters selected, 0 or the whole text.
    int SelLength() const { return m_AllSelected ? static_cast<int>(m_Text.size()) : 0; }
    const TNotifyEvent& OnChange() const { return m_OnChange; }
    void SetOnChange(TNotifyEvent a_Event) { m_OnChange = a_Event; }
    // 0: the text is drawn as it is.
    char PasswordChar() const { return m_PasswordChar; }
    void SetPasswordChar(char a_Value);
    // What the field draws: the text, or the password character once per character.
    std::string DisplayText() const;

protected:
    // The face (sunken unless without border), then DisplayText on one line, highlighted
    // while selected, with a caret after it while focused.
    void Paint() override;
    // Focus changes repaint the caret.
    void WndProc(TMessage& a_Message) override;
    void MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;
    // After the OnKeyPress handler: a printable character is added in the field's case
    // unless the maximum length is reached, Backspace drops the selection or the last
    // character; both are then swallowed.
    void KeyPress(char& a_Key) override;

private:
    std::string Cased(const std::string& a_Text) const;
    void ChangeText(const std::string& a_Value);

    std::string m_Text;
    char m_PasswordChar = 0;
    int m_MaxLength = 0;
    TEditCharCase m_CharCase = TEditCharCase::ecNormal;
    TBorderStyle m_BorderStyle = TBorderStyle::bsSingle;
    bool m_AllSelected = false;
    TNotifyEvent m_OnChange;
};
} // namespace vcl
