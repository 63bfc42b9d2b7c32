/*
 * Types into edit fields through posted scan codes and compares the text, the change events and
 * the drawn pixels with what is expected. Keys are only queued at first. TypePump, or the loop of
 * ShowModal, then turns them into messages for the focused field, so a field must have the focus
 * before its keys are pumped. The drawing tests compare whole windows with each other rather than
 * with fixed colours, which works because Make gives the fields one size.
 */
#include "vcl/Edit.h"
#include "vcl/Button.h"
#include "vcl/Forms.h"

#include "PaintSupport.h"

namespace
{
using namespace vcl;

constexpr int kA = 0x1E;
constexpr int kB = 0x30;
constexpr int kC = 0x2E;
constexpr int kShift = 0x2A;
constexpr int kBackspace = 0x0E;
constexpr int kTab = 0x0F;
constexpr int kEnter = 0x1C;

class EditTest : public vcl_test::FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        m_Form->SetBounds(0, 0, 300, 120);
        m_Name = Make(10, 10);
        m_Password = Make(150, 10);
        m_Password->SetPasswordChar('*');
    }
    void TearDown() override { FormFixture::TearDown(); }
    TEdit* Make(int a_Left, int a_Top)
    {
        auto* edit = new TEdit(m_Form);
        edit->SetParent(m_Form);
        edit->SetBounds(a_Left, a_Top, 121, 21);
        return edit;
    }
    void Key(int a_ScanCode)
    {
        m_Host->PostKey(a_ScanCode, true);
        m_Host->PostKey(a_ScanCode, false);
    }
    // Pumps as the application does, characters made from key-downs.
    static void TypePump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            // Makes the character messages out of key-downs. Without it the letters would never
            // reach the text.
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // The pixels of an edit's window, row by row.
    static std::vector<TColor> Pixels(TEdit* a_Edit)
    {
        std::vector<TColor> pixels;
        for (int y = 0; y < a_Edit->Height(); ++y)
        {
            for (int x = 0; x < a_Edit->Width(); ++x)
            {
                pixels.push_back(WindowPixel(a_Edit->Handle(), x, y));
            }
        }
        return pixels;
    }

    TEdit* m_Name = nullptr;
    TEdit* m_Password = nullptr;
};

TEST_F(EditTest, TypedCharactersBackspaceAndTabFillTheFieldsEnterClicksTheDefaultButton)
{
    auto* ok = new TButton(m_Form);
    ok->SetParent(m_Form);
    ok->SetBounds(10, 60, 75, 25);
    // As the default button it is clicked by Enter from within a field, and its modal result then
    // ends ShowModal.
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    // Keys go to the field focused when they are gathered: one pump per field.
    m_Form->Show();
    m_Name->SetFocus();
    // Shift is held for the first letter only. The keys A, b, c and Backspace leave "Ab", and Tab
    // then moves the focus to the password field.
    m_Host->PostKey(kShift, true);
    Key(kA);
    m_Host->PostKey(kShift, false);
    for (const int scanCode : {kB, kC, kBackspace, kTab})
    {
        Key(scanCode);
    }
    TypePump();
    EXPECT_TRUE(m_Password->Focused());
    for (const int scanCode : {kC, kA, kB, kEnter})
    {
        Key(scanCode);
    }

    // The keys c, a, b and Enter are still queued and are handled by the modal loop. Enter has to
    // be among them, because the click it causes is what ends the loop.
    EXPECT_EQ(m_Form->ShowModal(), mrOk);
    EXPECT_EQ(m_Name->Text(), "Ab");
    EXPECT_EQ(m_Password->Text(), "cab") << "Tab moved on; Enter added nothing";
    EXPECT_EQ(m_Password->DisplayText(), "***");

    m_Password->SetText("");
    m_Password->SetFocus();
    Key(kBackspace);
    TypePump();
    EXPECT_EQ(m_Password->Text(), "") << "Backspace in an empty field";
}

TEST_F(EditTest, APasswordFieldDrawsItsCharacterNeverTheText)
{
    // One field shows the plain text and the other real asterisks. The password field must look
    // like the second and unlike the first.
    auto* clear = Make(10, 50);
    auto* stars = Make(150, 50);
    m_Password->SetText("abc");
    clear->SetText("abc");
    stars->SetText("***");
    m_Form->Show();
    Pump();

    EXPECT_EQ(Pixels(m_Password), Pixels(stars));
    EXPECT_NE(Pixels(m_Password), Pixels(clear));
    // Compares with the empty name field, so that fields drawn blank could not pass.
    EXPECT_NE(Pixels(clear), Pixels(m_Name)) << "the text is drawn";
}

class TChangeCounter : public TObject
{
public:
    void Changed(TObject*) { ++Count; }
    int Count = 0;
};

TEST_F(EditTest, MaximumLengthUpperCaseSelectAllAndOnChange)
{
    TChangeCounter changes;
    m_Name->SetOnChange(TNotifyEvent::Of<&TChangeCounter::Changed>(&changes));
    m_Name->SetMaxLength(3);
    m_Name->SetCharCase(TEditCharCase::ecUpperCase);
    m_Name->SetText("xy");
    // The first of four changes. A then replaces the selected "xy", B and C are added, and the
    // last A is over the limit of 3 and fires nothing.
    EXPECT_EQ(changes.Count, 1);
    m_Name->SelectAll();
    EXPECT_EQ(m_Name->SelLength(), 2);
    m_Form->Show();
    m_Name->SetFocus();
    for (const int scanCode : {kA, kB, kC, kA})
        Key(scanCode);
    TypePump();
    EXPECT_EQ(m_Name->Text(), "ABC") << "the selection replaced, upper case, a fourth character ignored";
    EXPECT_EQ(m_Name->SelLength(), 0);
    EXPECT_EQ(changes.Count, 4);

    m_Name->SelectAll();
    Key(kBackspace);
    TypePump();
    EXPECT_EQ(m_Name->Text(), "") << "Backspace drops the selection";
    // Dropping three selected characters at once is a single change.
    EXPECT_EQ(changes.Count, 5);
    m_Name->SetText("");
    EXPECT_EQ(changes.Count, 5) << "no change, no event";

    m_Password->SetText("abc");
    // Setting the case also converts text that is already there.
    m_Password->SetCharCase(TEditCharCase::ecUpperCase);
    EXPECT_EQ(m_Password->Text(), "ABC");
}

TEST_F(EditTest, WithoutBorderTheFaceIsPlain)
{
    auto* plain = Make(10, 50);
    plain->SetBorderStyle(TBorderStyle::bsNone);
    m_Form->Show();
    Pump();
    const std::vector<TColor> sunken = Pixels(m_Name);
    const std::vector<TColor> flat = Pixels(plain);
    EXPECT_NE(sunken, flat);
    // The field is 121 by 21, so it has 2541 pixels, and index 1270 is x 60 in row 10, the exact
    // middle.
    EXPECT_EQ(flat.front(), flat[flat.size() / 2]) << "the corner has the face's colour";
}
} // namespace
