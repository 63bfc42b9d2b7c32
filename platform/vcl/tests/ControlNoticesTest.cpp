/*
 * Feeds mouse, focus and key input to a form and checks which of its controls hear cancel-mode
 * notices and accelerator characters. The fixture puts three logging controls and a windowless
 * label on a shown form, posts input through the headless host, then pumps it into messages. The
 * controls write into one log that belongs to the fixture, so a single vector shows both who was
 * told and in what order. SetUp empties that log last, and the tests empty it again between steps.
 * A separate table test covers IsAccel alone, without a form.
 */
#include "PaintSupport.h"

#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

#include "win32/EditMessages.h"
#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace vcl;

constexpr int kAltScanCode = 0x38;
constexpr int kSScanCode = 0x1F;

// A windowed control that logs the cancel-mode notices and accelerator characters it
// hears, answers the accelerator of its caption, and wants characters when told.
class TNoticed : public TWinControl
{
public:
    TNoticed(TForm* a_Form, const std::string& a_Name, int a_Left, std::vector<std::string>& a_Log)
        : TWinControl(a_Form), m_Log(a_Log)
    {
        SetName(a_Name);
        SetBounds(a_Left, 10, 40, 20);
        SetParent(a_Form);
    }
    bool WantsChars = false;

protected:
    void WndProc(TMessage& a_Message) override
    {
        switch (a_Message.Msg)
        {
        case CM_CANCELMODE:
        {
            // The sender travels in LParam as a pointer. It is null when a popup menu opens, and
            // that is logged as "nil".
            const auto* sender = reinterpret_cast<TComponent*>(a_Message.LParam);
            m_Log.push_back(Name() + " cancel " + (sender != nullptr ? sender->Name() : "nil"));
            return;
        }
        case CM_DIALOGCHAR:
            if (IsAccel(static_cast<char>(a_Message.WParam), Caption()))
            {
                m_Log.push_back(Name() + " accel " + std::string(1, static_cast<char>(a_Message.WParam)));
                // A result of 1 reports the character as taken. A letter that does not match falls
                // through to the base procedure instead.
                a_Message.Result = 1;
                return;
            }
            break;
        case WM_GETDLGCODE:
            // This answer decides how far a plain letter travels: with DLGC_WANTCHARS it ends at
            // this control, with 0 it is pressed here and then also offered to the accelerators.
            a_Message.Result = WantsChars ? DLGC_WANTCHARS : 0;
            return;
        default:
            break;
        }
        TWinControl::WndProc(a_Message);
    }
    // The key is logged but left unchanged, so the character is not swallowed here and can still
    // reach an accelerator.
    void KeyPress(char& a_Key) override { m_Log.push_back(Name() + " press " + std::string(1, a_Key)); }

private:
    // Held by reference: the fixture's vector must outlive the control.
    std::vector<std::string>& m_Log;
};

class ControlNotices : public vcl_test::FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        m_Form->SetBounds(0, 0, 300, 100);
        m_Edit = new TNoticed(m_Form, "edit", 10, m_Log);
        m_Other = new TNoticed(m_Form, "other", 60, m_Log);
        m_Save = new TNoticed(m_Form, "save", 110, m_Log);
        m_Save->SetCaption("&Save");
        m_Label = new TControl(m_Form);
        m_Label->SetName("label");
        m_Label->SetBounds(160, 10, 40, 20);
        m_Label->SetParent(m_Form);
        // Showing and focusing can cause notices of their own, so they are pumped through before
        // the log is cleared.
        m_Form->Show();
        m_Form->SetActiveControl(m_Edit);
        Pump();
        m_Log.clear();
    }
    void TearDown() override { FormFixture::TearDown(); }

    void Pump() { Application().ProcessMessages(); }
    void PressAt(int a_X, int a_Y)
    {
        // The button events carry no position, so the move has to come first to place the click.
        m_Host->PostMouseMove(a_X, a_Y);
        m_Host->PostMouseButton(host::MouseButton::Left, true);
        m_Host->PostMouseButton(host::MouseButton::Left, false);
        Pump();
    }
    void Type(int a_ScanCode, bool a_Alt)
    {
        if (a_Alt)
        {
            // Alt goes down before the letter and up after it, so that the letter arrives while
            // Alt is held.
            m_Host->PostKey(kAltScanCode, true);
        }
        m_Host->PostKey(a_ScanCode, true);
        m_Host->PostKey(a_ScanCode, false);
        if (a_Alt)
        {
            m_Host->PostKey(kAltScanCode, false);
        }
        Pump();
    }

    TNoticed* m_Edit = nullptr;
    TNoticed* m_Other = nullptr;
    TNoticed* m_Save = nullptr;
    TControl* m_Label = nullptr;
    std::vector<std::string> m_Log;
};

TEST_F(ControlNotices, TheActiveControlHearsCancelModeFromWhatTakesTheMouseOrTheFocus)
{
    // The label covers x 160 to 199 and y 10 to 29, so this point hits it. The edit stays the
    // active control and hears the label named as sender.
    PressAt(170, 15); // the windowless label
    EXPECT_EQ(m_Log, (std::vector<std::string>{"edit cancel label"}));

    m_Log.clear();
    PressAt(15, 15); // the active control itself: it tells the sender apart
    EXPECT_EQ(m_Log, (std::vector<std::string>{"edit cancel edit"}));

    m_Log.clear();
    // Nothing is pumped here: the notice has to arrive during the SetFocus call itself.
    m_Other->SetFocus();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"edit cancel other"}));

    m_Log.clear();
    TPopupMenu menu(nullptr);
    menu.Add("Open");
    // Popup returns with the menu still open. The focus moved in the step before, so it is now
    // "other" that hears the notice.
    menu.Popup(50, 50);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"other cancel nil"}));
    menu.CloseUp();
}

TEST_F(ControlNotices, AltLettersAndUnwantedLettersReachTheAcceleratorOfTheForm)
{
    struct Case
    {
        const char* Name;
        bool WantsChars;
        bool Alt;
        std::vector<std::string> Log;
    };
    // Alt sends the letter to the accelerators past the focused control, even one that wants
    // characters. Without Alt the focused control gets it first, and only an unwanted letter goes
    // on to "&Save".
    const Case cases[] = {
        {"Alt+S on a control that wants characters", true, true, {"save accel s"}},
        {"S on a control that wants characters", true, false, {"edit press s"}},
        {"S on a control that does not want them", false, false, {"edit press s", "save accel s"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        m_Log.clear();
        m_Edit->WantsChars = c.WantsChars;
        // The edit is active already, so focusing it again adds no cancel entry to the log.
        m_Edit->SetFocus();
        Type(kSScanCode, c.Alt);
        EXPECT_EQ(m_Log, c.Log);
    }
}

TEST(IsAccel, TheLetterAfterASingleAmpersandInEitherCase)
{
    struct Case
    {
        char Char;
        const char* Caption;
        bool Accel;
    };
    // A doubled ampersand is a literal one and marks no letter: in "A&&B&c" the pair is skipped
    // and only c counts. An ampersand at the very end has no letter after it, so "Save&" has no
    // accelerator.
    const Case cases[] = {
        {'s', "&Save", true},   {'S', "&save", true},  {'v', "Sa&ve", true},  {'a', "Sa&ve", false},
        {'s', "&&Save", false}, {'c', "A&&B&c", true}, {'&', "Save&", false}, {'s', "Save", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsAccel(c.Char, c.Caption), c.Accel) << c.Char << " in " << c.Caption;
    }
}
} // namespace
