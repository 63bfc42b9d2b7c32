// The custom edit: caret and selection under the keys, typing over a selection, the
// length limit and read-only mode, and its edit messages.

#include "vcl/CustomEdit.h"
#include "vcl/Form.h"
#include "vcl/Forms.h"

#include "win32/Keyboard.h"

#include "PaintSupport.h"

#include <string>

namespace
{
using namespace vcl;

class CustomEditTest : public vcl_test::PaintTest
{
protected:
    // The form has to be shown and the edit focused before the tests send keys. The keys go
    // straight to the edit's window, so no message loop runs.
    void SetUp() override
    {
        PaintTest::SetUp();
        ResetForms();
        m_Form = new TForm(nullptr);
        m_Form->SetBounds(0, 0, 300, 100);
        m_Edit = new TCustomEdit(m_Form);
        m_Edit->SetParent(m_Form);
        m_Edit->SetBounds(10, 10, 150, 21);
        m_Form->Show();
        m_Edit->SetFocus();
    }
    void TearDown() override
    {
        // The form was made without an owner, so the test deletes it, and the edit it owns goes
        // along.
        delete m_Form;
        ResetForms();
        PaintTest::TearDown();
    }
    void Key(WORD a_Key, bool a_Shift = false)
    {
        BYTE state[256] = {};
        // The high bit, 0x80, marks a key as held down.
        state[VK_SHIFT] = a_Shift ? 0x80 : 0;
        SetKeyboardState(state);
        // SendMessage returns only after the edit has handled the key, so the shift state set
        // above is the one it sees. Shift is released again afterwards so that it does not leak
        // into the next key.
        SendMessageA(m_Edit->Handle(), WM_KEYDOWN, a_Key, 0);
        SendMessageA(m_Edit->Handle(), WM_KEYUP, a_Key, 0);
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
    }
    void Type(const std::string& a_Text)
    {
        for (const char c : a_Text)
            SendMessageA(m_Edit->Handle(), WM_CHAR, static_cast<unsigned char>(c), 0);
    }

    TForm* m_Form = nullptr;
    TCustomEdit* m_Edit = nullptr;
};

TEST_F(CustomEditTest, KeysMoveTheCaretAndShiftSelects)
{
    Type("abcdef");
    EXPECT_EQ(m_Edit->CaretPos(), 6);
    // From caret position 6, two steps left with Shift select positions 4 to 6, the text "ef".
    Key(VK_LEFT, true);
    Key(VK_LEFT, true);
    EXPECT_EQ(m_Edit->SelStart(), 4);
    EXPECT_EQ(m_Edit->SelLength(), 2);
    EXPECT_EQ(m_Edit->SelText(), "ef");
    Type("X");
    EXPECT_EQ(m_Edit->Text(), "abcdX") << "typing replaces the selection";
    // Home and Delete remove the a at the front. End and Backspace then remove the X at the back,
    // which leaves "bcd".
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(m_Edit->Text(), "bcdX");
    Key(VK_END, false);
    Type("\b");
    EXPECT_EQ(m_Edit->Text(), "bcd");
    Key(VK_HOME, false);
    Key(VK_END, true);
    EXPECT_EQ(m_Edit->SelLength(), 3);
    Key(VK_RIGHT);
    EXPECT_EQ(m_Edit->SelLength(), 0);
    EXPECT_EQ(m_Edit->CaretPos(), 3) << "Right without Shift goes to the selection's end";
}

TEST_F(CustomEditTest, ChangesFireOnChangeOnlyWhenTheTextChanges)
{
    int changes = 0;
    struct Counter : TObject
    {
        int* Count = nullptr;
        void Fired(TObject*) { ++*Count; }
    } counter;
    counter.Count = &changes;
    m_Edit->SetOnChange(TNotifyEvent::Of<&Counter::Fired>(&counter));
    Type("ab");
    EXPECT_EQ(changes, 2);
    // The text is "ab" already, so neither this call nor the caret move may fire the event.
    m_Edit->SetText("ab");
    Key(VK_LEFT);
    EXPECT_EQ(changes, 2);
    m_Edit->SetText("xyz");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(m_Edit->CaretPos(), 0) << "a new text puts the caret at its start";
}

TEST_F(CustomEditTest, LengthLimitAndReadOnly)
{
    m_Edit->SetMaxLength(3);
    // The limit of 3 drops the d and keeps what was typed before it.
    Type("abcd");
    EXPECT_EQ(m_Edit->Text(), "abc");
    m_Edit->SelectAll();
    Type("z");
    EXPECT_EQ(m_Edit->Text(), "z") << "a selection makes room";
    m_Edit->SetReadOnly(true);
    EXPECT_TRUE(m_Edit->ReadOnly());
    // Read-only has to stop letters, Backspace and Delete alike.
    Type("q\b");
    Key(VK_DELETE);
    EXPECT_EQ(m_Edit->Text(), "z");
}

TEST_F(CustomEditTest, EditMessagesReadAndSetTheSelectionTextAndRectangle)
{
    SendMessageA(m_Edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("hello"));
    EXPECT_EQ(SendMessageA(m_Edit->Handle(), WM_GETTEXTLENGTH, 0, 0), 5);
    char buffer[4] = {};
    // The size of 4 includes the terminating zero, so three characters fit and 3 is returned.
    EXPECT_EQ(SendMessageA(m_Edit->Handle(), WM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer)),
              3);
    EXPECT_EQ(std::string(buffer), "hel") << "cut to the buffer";

    // Positions count from zero and the end is exclusive, so 1 to 3 selects two characters, "el".
    SendMessageA(m_Edit->Handle(), EM_SETSEL, 1, 3);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(m_Edit->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1U);
    EXPECT_EQ(end, 3U);
    // An end of -1 stands for the end of the text, so all five characters are selected.
    SendMessageA(m_Edit->Handle(), EM_SETSEL, 0, -1);
    EXPECT_EQ(m_Edit->SelLength(), 5);

    RECT area{};
    SendMessageA(m_Edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    // The text area is inset by 2 from the sides of the 150 wide window: 2 to 148.
    EXPECT_EQ(area.left, 2);
    EXPECT_EQ(area.right, 148);
    const RECT narrow{5, 2, 100, 19};
    SendMessageA(m_Edit->Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&narrow));
    SendMessageA(m_Edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(area.right, 100);
    // Resizing discards the rectangle set by hand and insets the new width by 2 again: 200 - 2 =
    // 198.
    m_Edit->SetWidth(200);
    SendMessageA(m_Edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(area.right, 198) << "a new size starts again from the window";
}
} // namespace
