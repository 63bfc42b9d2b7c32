// The control wrapper: its hidden companion, focus by click, key messages reaching the
// wrapper's events and the form's key-up preview once per release.

#include "SkinFormTestSupport.h"
#include "WinControlWrapper.h"

#include "vcl/Form.h"

#include "win32/Keyboard.h"

#include <vector>

namespace
{
// Key takes hardware scan codes while the wrapper records virtual key codes, so this key is
// expected back as 32 and the next one as 65.
constexpr int SPACE_SCAN_CODE = 0x39;
constexpr int A_SCAN_CODE = 0x1E;

// Records what reaches the wrapper.
class TRecordingWrapper : public TWinControlWrapper
{
public:
    using TWinControlWrapper::TWinControlWrapper;
    // Entries are added before the base method runs, so they stand in the order of arrival,
    // whatever the base does with the call.
    std::vector<std::string> Seen;
    // Returned for whatever point is asked about; 1 claims a click for the wrapper and 0 lets it
    // pass by.
    int HitAnswer = 1;

protected:
    void DoEnter() override
    {
        Seen.push_back("enter");
        TWinControlWrapper::DoEnter();
    }
    void DoExit() override
    {
        Seen.push_back("exit");
        TWinControlWrapper::DoExit();
    }
    void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override
    {
        Seen.push_back("down " + std::to_string(a_Key));
        TWinControlWrapper::KeyDown(a_Key, a_Shift);
    }
    void KeyUp(WORD& a_Key, vcl::TShiftState a_Shift) override
    {
        Seen.push_back("up " + std::to_string(a_Key));
        TWinControlWrapper::KeyUp(a_Key, a_Shift);
    }
    void KeyPress(char& a_Key) override
    {
        // The character is appended as it is, so a space is recorded as "char" followed by two
        // blanks.
        Seen.push_back(std::string("char ") + a_Key);
        TWinControlWrapper::KeyPress(a_Key);
    }
    int HitTest(int, int) override { return HitAnswer; }
};

// Puts two wrappers side by side on one form: m_Ok covers x from 20 to 99 and m_Other from 120 to
// 199, both y from 20 to 49. Clicks at (30, 30) and (130, 30) therefore hit one each.
class WrapperTest : public skin_testing::SkinFormTest
{
protected:
    void SetUp() override
    {
        SkinFormTest::SetUp();
        m_Form = new vcl::TForm(nullptr);
        m_Form->SetBounds(0, 0, 300, 200);
        m_Ok = Make("btnReqOk", 20);
        m_Other = Make("btnReqCancel", 120);
    }
    void TearDown() override
    {
        // The wrappers were built with the form as their owner and are not deleted separately; the
        // form goes before the base fixture it was set up on.
        delete m_Form;
        SkinFormTest::TearDown();
    }
    TRecordingWrapper* Make(const std::string& a_Name, int a_Left)
    {
        auto* wrapper = new TRecordingWrapper(m_Form);
        wrapper->SetName(a_Name);
        wrapper->SetParent(m_Form);
        wrapper->SetBounds(a_Left, 20, 80, 30);
        wrapper->SetTabStop(true);
        return wrapper;
    }
    void Click(int a_X, int a_Y)
    {
        // The move has to come first because the button events carry no coordinates. Focus changes
        // can be checked once Pump has handled the posted events.
        m_Host->PostMouseMove(a_X, a_Y);
        m_Host->PostMouseButton(host::MouseButton::Left, true);
        m_Host->PostMouseButton(host::MouseButton::Left, false);
        Pump();
    }

    vcl::TForm* m_Form = nullptr;
    TRecordingWrapper* m_Ok = nullptr;
    TRecordingWrapper* m_Other = nullptr;
};

TEST_F(WrapperTest, TheCompanionIsNamedAfterTheWrapperAndHasNoSize)
{
    vcl::TWinControl* companion = m_Ok->WrappedControl();
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(companion->Name(), "WrapperbtnReqOk");
    EXPECT_EQ(companion->Owner(), m_Ok);
    EXPECT_EQ(companion->Parent(), m_Form);
    EXPECT_EQ(companion->Width(), 0);
    EXPECT_EQ(companion->Height(), 0);
    // Gives the companion a real size first, so that the zero width checked below must come from
    // the size message.
    companion->SetBounds(5, 5, 40, 40);
    m_Form->Show();
    SendMessageA(companion->Handle(), WM_SIZE, 0, 0);
    EXPECT_EQ(companion->Width(), 0) << "a size message puts it back";

    EXPECT_TRUE(m_Ok->TabStop());
    m_Ok->SetTabOrder(0);
    EXPECT_EQ(m_Ok->TabOrder(), 0);
    EXPECT_EQ(m_Other->TabOrder(), 1);

    m_Ok->SetEnabled(false);
    EXPECT_FALSE(companion->Enabled());
    EXPECT_FALSE(m_Ok->CanFocus());
    // Enabled again so that the visibility check starts from a usable wrapper.
    m_Ok->SetEnabled(true);
    m_Ok->SetVisible(false);
    EXPECT_FALSE(companion->Visible());
}

TEST_F(WrapperTest, AClickFocusesTheCompanionAndFocusMovesAreHeard)
{
    m_Form->Show();
    Pump();
    Click(30, 30);
    EXPECT_TRUE(m_Ok->Focused());
    EXPECT_EQ(m_Form->ActiveControl(), m_Ok->WrappedControl());
    EXPECT_EQ(m_Form->ActiveControl()->Name(), "WrapperbtnReqOk");
    Click(130, 30);
    EXPECT_TRUE(m_Other->Focused());
    EXPECT_EQ(m_Ok->Seen, (std::vector<std::string>{"enter", "exit"}));

    // Both wrappers refuse the point, so focus must stay where the second click left it.
    m_Ok->HitAnswer = 0;
    m_Other->HitAnswer = 0;
    Click(30, 30);
    EXPECT_TRUE(m_Other->Focused()) << "a point the wrapper does not own passes it by";
}

TEST_F(WrapperTest, KeysReachTheWrapperAndTheFormsKeyUpPreviewOncePerRelease)
{
    int previewUps = 0;
    int previewDowns = 0;
    m_Form->SetKeyPreview(true);
    m_Form->SetOnKeyUp([&](vcl::TObject*, WORD&, vcl::TShiftState) { ++previewUps; });
    m_Form->SetOnKeyDown([&](vcl::TObject*, WORD&, vcl::TShiftState) { ++previewDowns; });
    int wrapperUps = 0;
    m_Ok->SetOnKeyUp([&](vcl::TObject*, WORD&, vcl::TShiftState) { ++wrapperUps; });
    m_Form->Show();
    m_Ok->SetFocus();
    // SetFocus above has already recorded "enter"; clearing leaves just the key entries to
    // compare.
    m_Ok->Seen.clear();

    Key(SPACE_SCAN_CODE);
    Key(A_SCAN_CODE);
    EXPECT_EQ(previewUps, 2);
    EXPECT_EQ(previewDowns, 2);
    EXPECT_EQ(wrapperUps, 2);
    // The key code for A is 65 with or without Shift, while the character is a lower-case "a"
    // because Shift is not held.
    EXPECT_EQ(m_Ok->Seen,
              (std::vector<std::string>{"down 32", "char  ", "up 32", "down 65", "char a", "up 65"}));
}

TEST_F(WrapperTest, ACompanionDestroyedWithItsParentIsDropped)
{
    // Without an owner the wrapper is not freed by the form, so the test deletes it at the end.
    auto* wrapper = new TRecordingWrapper(nullptr);
    wrapper->SetName("btnLoose");
    wrapper->SetParent(m_Form);
    m_Form->Show();
    Pump();
    wrapper->SetParent(nullptr);
    vcl::TWinControl* companion = wrapper->WrappedControl();
    ASSERT_NE(companion, nullptr);
    // Deletes the companion behind the wrapper's back; the wrapper has to notice and answer with
    // its values for having none.
    delete companion;
    EXPECT_EQ(wrapper->WrappedControl(), nullptr);
    EXPECT_EQ(wrapper->TabOrder(), -1);
    EXPECT_FALSE(wrapper->TabStop());
    EXPECT_FALSE(wrapper->CanFocus());
    // Must return quietly without a companion, and the deletion after it must not free the
    // companion a second time.
    wrapper->SetFocus();
    delete wrapper;
}
} // namespace
