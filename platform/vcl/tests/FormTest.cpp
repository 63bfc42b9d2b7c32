/*
 * Tests modal forms, activation, the screen's list of forms, release, focus and keys with input
 * from a headless host. ShowModal returns only once a modal result is set, so those tests queue
 * their clicks or close messages first and let its loop take them. The other input tests queue
 * keys and then call ProcessMessages themselves. Small windowless controls turn a click or a key
 * into something a test can check.
 */
#include "PaintSupport.h"

#include "vcl/Form.h"
#include "vcl/Forms.h"

#include "win32/Keyboard.h"
#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace vcl;

// A windowless button that gives its form a modal result when clicked.
class TResultButton : public TControl
{
public:
    // Covers x 10 to 49 and y 10 to 29, so a click at (20, 20) hits it. The form owns it, and
    // tests need not keep the pointer.
    TResultButton(TForm* a_Form, TModalResult a_Result) : TControl(a_Form), m_Result(a_Result)
    {
        SetBounds(10, 10, 40, 20);
        SetParent(a_Form);
    }
    // Setting the result is what ends the form's modal loop; ShowModal then returns this value.
    void Click() override { GetParentForm(this)->SetModalResult(m_Result); }

private:
    TModalResult m_Result;
};

// Sets a flag when it goes.
class TGoneFlag : public TComponent
{
public:
    TGoneFlag(TComponent* a_Owner, bool& a_Gone) : TComponent(a_Owner), m_Gone(a_Gone) {}
    ~TGoneFlag() noexcept(false) override { m_Gone = true; }

private:
    // Refers to the test's own variable, which must outlive the component.
    bool& m_Gone;
};

class FormTest : public vcl_test::FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // Placed at the screen's corner, so that posted mouse positions are also positions in the
        // form.
        m_Form->SetBounds(0, 0, 200, 100);
    }
    void TearDown() override { FormFixture::TearDown(); }
};

TEST_F(FormTest, ShowModalAnswersTheModalResultOfTheButtonClicked)
{
    new TResultButton(m_Form, mrOk);
    // Queued before ShowModal, because nothing after that call runs until the click has ended it.
    m_Host->PostMouseMove(20, 20);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    m_Host->PostMouseButton(host::MouseButton::Left, false);

    EXPECT_FALSE(IsWindowVisible(m_Form->Handle()));
    EXPECT_EQ(m_Form->ShowModal(), mrOk);
    EXPECT_FALSE(IsWindowVisible(m_Form->Handle()));
}

TEST_F(FormTest, ClosingAModalFormCancelsItAndTheApplicationWindowIsEnabledAgain)
{
    // Plays the application's window, which must be usable again once the modal form has gone.
    TForm mainForm(nullptr);
    Application().SetHandle(mainForm.Handle());
    // Posted, not sent: a sent message would be handled here, before there is a modal loop to
    // cancel.
    PostMessageA(m_Form->Handle(), WM_CLOSE, 0, 0);

    EXPECT_EQ(m_Form->ShowModal(), mrCancel);
    EXPECT_TRUE(IsWindowEnabled(mainForm.Handle()));

    m_Form->Show();
    // Outside a modal loop the same message only hides this form, while for the application's
    // window it ends the application.
    SendMessageA(m_Form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(m_Form->Visible());
    SendMessageA(mainForm.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(Application().Terminated());
    // The main form is destroyed when the test returns, so the application must let go of its
    // handle first.
    Application().SetHandle(nullptr);
}

// A windowless control that, clicked, cancels another form's modal loop.
class TEndOtherButton : public TControl
{
public:
    TEndOtherButton(TForm* a_Form, TForm& a_Other) : TControl(a_Form), m_Other(a_Other)
    {
        SetBounds(10, 10, 40, 20);
        SetParent(a_Form);
    }
    // Lies at the same place as the result button of the modal form. A click that reaches the
    // wrong form therefore ends the loop with mrCancel, and the test fails instead of hanging.
    void Click() override { m_Other.SetModalResult(mrCancel); }

private:
    TForm& m_Other;
};

// A result button that notes, when clicked, what is active and what is enabled.
class TNotingResultButton : public TResultButton
{
public:
    TNotingResultButton(TForm* a_Form, HWND a_Other) : TResultButton(a_Form, mrOk), m_Other(a_Other) {}
    void Click() override
    {
        // Noted before the base call sets the result, while the form is still modal; afterwards
        // the other window is enabled and active again.
        ActiveAtClick = GetActiveWindow();
        OtherEnabledAtClick = IsWindowEnabled(m_Other) != FALSE;
        TResultButton::Click();
    }
    // Both fields start with values the test doesn't expect, so a click that never arrives can't
    // pass for a good one.
    HWND ActiveAtClick = nullptr;
    bool OtherEnabledAtClick = true;

private:
    HWND m_Other;
};

TEST_F(FormTest, AModalFormShownAgainComesInFrontActiveAndAloneEnabled)
{
    // A first modal run gives the form a window that has been shown and hidden, so the second run
    // has to bring an existing window forward.
    PostMessageA(m_Form->Handle(), WM_CLOSE, 0, 0);
    ASSERT_EQ(m_Form->ShowModal(), mrCancel) << "shown once before";
    TForm dialog(nullptr);
    dialog.SetBounds(0, 0, 300, 200);
    new TEndOtherButton(&dialog, *m_Form);
    dialog.Show();
    // Makes sure the dialog is in front at the point of the click before the modal form is shown
    // again.
    ASSERT_EQ(WindowFromPoint(POINT{20, 20}), dialog.Handle());
    auto* ok = new TNotingResultButton(m_Form, dialog.Handle());
    // Both forms have a button at (20, 20); mrOk or mrCancel tells which of them got the click.
    m_Host->PostMouseMove(20, 20);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    m_Host->PostMouseButton(host::MouseButton::Left, false);

    EXPECT_EQ(m_Form->ShowModal(), mrOk) << "the click reached the modal form, not the one behind";
    EXPECT_EQ(ok->ActiveAtClick, m_Form->Handle());
    EXPECT_FALSE(ok->OtherEnabledAtClick);
    EXPECT_TRUE(IsWindowEnabled(dialog.Handle()));
    EXPECT_EQ(GetActiveWindow(), dialog.Handle()) << "the activation goes back";
    EXPECT_EQ(WindowFromPoint(POINT{20, 20}), dialog.Handle());

    // Coming to the front isn't limited to modal forms: a plain Show does it too.
    m_Form->Show();
    EXPECT_EQ(WindowFromPoint(POINT{20, 20}), m_Form->Handle()) << "a form shown comes to the front";
    EXPECT_EQ(GetActiveWindow(), m_Form->Handle());
}

TEST_F(FormTest, ScreenListsTheFormsThatExist)
{
    // Has no owner, yet the screen lists it, after the form made earlier. An index equal to the
    // count answers null.
    auto* second = new TForm(nullptr);
    EXPECT_EQ(Screen().FormCount(), 2);
    EXPECT_EQ(Screen().Forms(0), m_Form);
    EXPECT_EQ(Screen().Forms(1), second);
    EXPECT_EQ(Screen().Forms(2), nullptr);

    delete second;

    EXPECT_EQ(Screen().FormCount(), 1);
}

TEST_F(FormTest, ReleasedFormGoesOnlyWhenItsMessageComesBack)
{
    bool gone = false;
    // Owned by the form, so the flag is set when the form is destroyed.
    new TGoneFlag(m_Form, gone);
    TForm* released = m_Form;
    // The form goes during this test, so the fixture must not keep a pointer to it.
    m_Form = nullptr;

    released->Release();
    EXPECT_FALSE(gone);
    Application().ProcessMessages();

    EXPECT_TRUE(gone);
    EXPECT_EQ(Screen().FormCount(), 0);
}

TEST_F(FormTest, ActiveControlFollowsTheFocusAndTakesItWhenTheFormShows)
{
    auto* first = new TWinControl(m_Form);
    auto* second = new TWinControl(m_Form);
    first->SetParent(m_Form);
    second->SetParent(m_Form);
    // On a hidden form this only remembers the control; Show then gives it the focus.
    m_Form->SetActiveControl(second);
    EXPECT_FALSE(second->Focused()) << "a hidden form gives no focus";

    m_Form->Show();
    EXPECT_TRUE(second->Focused());
    first->SetFocus();
    EXPECT_EQ(m_Form->ActiveControl(), first);

    // Deleting the focused control clears the form's reference to it, so no stale pointer remains.
    delete first;
    EXPECT_EQ(m_Form->ActiveControl(), nullptr);
}
// The host takes scan codes. Space yields a character, so one stroke gives a press event as well
// as down and up.
constexpr int kSpaceScanCode = 0x39;

// One row: whether the form previews keys, whether its handlers swallow them, and the log that
// must result.
struct PreviewCase
{
    bool Preview;
    bool PreviewSwallows;
    std::vector<std::string> Expected;
};

TEST_F(FormTest, KeyPreviewSeesEachKeyMessageOnceBeforeTheFocusedControl)
{
    // The form's handlers are set in every row; in the last one they stay silent because preview
    // is off.
    for (const PreviewCase& c :
         {PreviewCase{
              true, false, {"form down", "child down", "form press", "child press", "form up", "child up"}},
          PreviewCase{true, true, {"form down", "form press", "form up"}},
          PreviewCase{false, false, {"child down", "child press", "child up"}}})
    {
        std::vector<std::string> log;
        auto logKey = [&log](const std::string& a_Who, bool a_Swallow)
        {
            // The name and the flag are copied, since the returned handler outlives this call; the
            // log is shared by reference, so all handlers write to one list.
            return [&log, a_Who, a_Swallow](TObject*, WORD& a_Key, TShiftState)
            {
                log.push_back(a_Who);
                // A key of 0 means used up, and the child doesn't get that message. It doesn't
                // stop the rest of the stroke: in the second row the form still sees press and up.
                a_Key = a_Swallow ? 0 : a_Key;
            };
        };
        auto logPress = [&log](const std::string& a_Who, bool a_Swallow)
        {
            return [&log, a_Who, a_Swallow](TObject*, char& a_Key)
            {
                log.push_back(a_Who);
                a_Key = a_Swallow ? 0 : a_Key;
            };
        };
        m_Form->SetKeyPreview(c.Preview);
        m_Form->SetOnKeyDown(logKey("form down", c.PreviewSwallows));
        m_Form->SetOnKeyPress(logPress("form press", c.PreviewSwallows));
        m_Form->SetOnKeyUp(logKey("form up", c.PreviewSwallows));
        // Made anew for each row and deleted at its end, so one child at a time takes the focus.
        auto* child = new TWinControl(m_Form);
        child->SetParent(m_Form);
        child->SetOnKeyDown(logKey("child down", false));
        child->SetOnKeyPress(logPress("child press", false));
        child->SetOnKeyUp(logKey("child up", false));
        m_Form->Show();
        child->SetFocus();

        m_Host->PostKey(kSpaceScanCode, true);
        m_Host->PostKey(kSpaceScanCode, false);
        Application().ProcessMessages();

        EXPECT_EQ(log, c.Expected);
        delete child;
    }
}
constexpr int kTabScanCode = 0x0F;
constexpr int kEnterScanCode = 0x1C;
constexpr int kShiftScanCode = 0x2A;

// A windowless control that takes Enter offered as a dialog key.
class TEnterTaker : public TControl
{
public:
    TEnterTaker(TForm* a_Form, int& a_Taken) : TControl(a_Form), m_Taken(a_Taken) { SetParent(a_Form); }

protected:
    void WndProc(TMessage& a_Message) override
    {
        if (a_Message.Msg == CM_DIALOGKEY && a_Message.WParam == VK_RETURN &&
            (a_Message.LParam & ssCtrl) == 0)
        {
            ++m_Taken;
            // A result of 1 without the base call marks the key as taken. Enter with Ctrl held
            // goes on to the base class.
            a_Message.Result = 1;
            return;
        }
        TControl::WndProc(a_Message);
    }

private:
    int& m_Taken;
};

TEST_F(FormTest, TabMovesTheFocusAlongTheTabOrderAndShiftTabBack)
{
    auto* first = new TWinControl(m_Form);
    auto* second = new TWinControl(m_Form);
    // Parented in this order, which puts the first before the second in the tab order; Tab stops
    // only at controls with a tab stop.
    for (TWinControl* control : {first, second})
    {
        control->SetTabStop(true);
        control->SetParent(m_Form);
    }
    m_Form->Show();
    first->SetFocus();

    m_Host->PostKey(kTabScanCode, true);
    m_Host->PostKey(kTabScanCode, false);
    Application().ProcessMessages();
    EXPECT_TRUE(second->Focused());

    // Shift goes down before Tab and up after it, so it is held when Tab is handled.
    m_Host->PostKey(kShiftScanCode, true);
    m_Host->PostKey(kTabScanCode, true);
    m_Host->PostKey(kTabScanCode, false);
    m_Host->PostKey(kShiftScanCode, false);
    Application().ProcessMessages();
    EXPECT_TRUE(first->Focused());
}

TEST_F(FormTest, EnterWithNoFocusedControlIsOfferedToTheFormsControls)
{
    int taken = 0;
    new TEnterTaker(m_Form, taken);
    m_Form->Show();
    // Puts the focus on the form's own window, so no control has it and Enter is offered around as
    // a dialog key.
    SetFocus(m_Form->Handle());

    m_Host->PostKey(kEnterScanCode, true);
    m_Host->PostKey(kEnterScanCode, false);
    Application().ProcessMessages();

    // Once for the whole stroke: the key going up makes no second offer.
    EXPECT_EQ(taken, 1);
}
} // namespace
