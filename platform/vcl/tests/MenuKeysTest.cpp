/*
 * Drives a popup menu by key presses posted to the headless host and checks which item is
 * highlighted, which is chosen and when the menu closes. Chosen items and characters that reach
 * the focused child go into one shared log, so an empty log shows both that nothing was chosen and
 * that no key leaked past the menu. Each key is pumped through before the next check, and the
 * cases close the menu before another begins.
 */
#include "PaintSupport.h"

#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace vcl;

constexpr int kEscapeScanCode = 0x01;
constexpr int kEnterScanCode = 0x1C;
constexpr int kSpaceScanCode = 0x39;
constexpr int kShiftScanCode = 0x2A;
constexpr int kAltScanCode = 0x38;
constexpr int kF10ScanCode = 0x44;
constexpr int kCScanCode = 0x2E;
constexpr int kUpScanCode = 0xC8;
constexpr int kDownScanCode = 0xD0;
constexpr int kHomeScanCode = 0xC7;
constexpr int kEndScanCode = 0xCF;
constexpr int kMenuKeyScanCode = 0xDD;

// Logs the menu items chosen.
class TChoiceLog : public TObject
{
public:
    // The log is held by reference, so it must outlive this object.
    explicit TChoiceLog(std::vector<std::string>& a_Log) : m_Log(a_Log) {}
    // The cast holds only for menu items as senders. The caption is logged as written, ampersand
    // included: "chose &Open".
    void Chosen(TObject* a_Sender) { m_Log.push_back("chose " + static_cast<TMenuItem*>(a_Sender)->Caption); }

private:
    std::vector<std::string>& m_Log;
};

// A form with a focused child and a menu of: Open, a separator, a disabled item, a
// hidden one, Close; the items log their clicks, the child its characters.
class MenuKeys : public vcl_test::FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        m_Form->SetBounds(0, 0, 300, 200);
        m_Child = new TWinControl(m_Form);
        m_Child->SetBounds(40, 30, 100, 50);
        m_Child->SetParent(m_Form);
        m_Child->SetOnKeyPress([this](TObject*, char& a_Key)
                               { m_Log.push_back(std::string("char ") + a_Key); });
        m_Menu = new TPopupMenu(m_Form);
        m_Menu->Add("&Open", TNotifyEvent::Of<&TChoiceLog::Chosen>(m_Choices.get()));
        m_Menu->Add("-");
        // Add returns the new item, which lets the flag be set in place. Disabled and hidden items
        // keep their index, so Close is number 4.
        m_Menu->Add("&Disabled", TNotifyEvent::Of<&TChoiceLog::Chosen>(m_Choices.get())).Enabled = false;
        m_Menu->Add("&Hidden", TNotifyEvent::Of<&TChoiceLog::Chosen>(m_Choices.get())).Visible = false;
        m_Menu->Add("&Close", TNotifyEvent::Of<&TChoiceLog::Chosen>(m_Choices.get()));
        m_Form->Show();
        m_Form->SetActiveControl(m_Child);
        Pump();
    }
    void TearDown() override { FormFixture::TearDown(); }

    // Hides the fixture's static Pump, so that messages here go through the application's own
    // processing instead of a bare dispatch loop.
    void Pump() { Application().ProcessMessages(); }
    void Key(int a_ScanCode)
    {
        m_Host->PostKey(a_ScanCode, true);
        m_Host->PostKey(a_ScanCode, false);
        Pump();
    }

    TWinControl* m_Child = nullptr;
    TPopupMenu* m_Menu = nullptr;
    std::vector<std::string> m_Log;
    // Declared after m_Log because it is built with a reference to it; members are destroyed in
    // reverse, so the log also goes last.
    std::unique_ptr<TChoiceLog> m_Choices = std::make_unique<TChoiceLog>(m_Log);
};

TEST_F(MenuKeys, UpAndDownSkipSeparatorsDisabledAndHiddenItemsRoundTheEnds)
{
    m_Menu->Popup(10, 10);
    EXPECT_EQ(TPopupMenu::Shown(), m_Menu);
    EXPECT_EQ(m_Menu->HotIndex(), -1);
    // Each key with the index it must highlight, starting from -1. Down takes 0, then jumps over 1
    // to 3 to reach 4, then wraps to 0; Up wraps back to 4.
    const std::vector<std::pair<int, int>> steps = {
        {kDownScanCode, 0}, {kDownScanCode, 4}, {kDownScanCode, 0}, {kUpScanCode, 4},
        {kUpScanCode, 0},   {kEndScanCode, 4},  {kHomeScanCode, 0},
    };
    for (const auto& [scanCode, hot] : steps)
    {
        Key(scanCode);
        EXPECT_EQ(m_Menu->HotIndex(), hot) << "after scan code " << scanCode;
    }
    EXPECT_TRUE(m_Log.empty()); // the keys stayed with the menu
    m_Menu->CloseUp();
}

TEST_F(MenuKeys, EnterSpaceAndAcceleratorsChooseEscapeAndAltClose)
{
    struct Case
    {
        const char* Name;
        std::vector<int> Keys;
        std::vector<std::string> Log;
    };
    // Enter with nothing highlighted is followed by Escape because the checks below want the menu
    // closed after every case. The accelerator needs no highlight first.
    const Case cases[] = {
        {"Enter on the highlighted item", {kDownScanCode, kEnterScanCode}, {"chose &Open"}},
        {"Space on the highlighted item", {kEndScanCode, kSpaceScanCode}, {"chose &Close"}},
        {"Enter with nothing highlighted", {kEnterScanCode, kEscapeScanCode}, {}},
        {"an accelerator", {kCScanCode}, {"chose &Close"}},
        {"Escape", {kDownScanCode, kEscapeScanCode}, {}},
        {"Alt", {kDownScanCode, kAltScanCode}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        m_Log.clear();
        m_Menu->Popup(10, 10);
        for (const int scanCode : c.Keys)
        {
            Key(scanCode);
        }
        EXPECT_EQ(m_Log, c.Log);
        EXPECT_FALSE(m_Menu->PoppedUp());
        EXPECT_EQ(TPopupMenu::Shown(), nullptr);
    }
    Key(kCScanCode); // with the menu closed the focused control has the keys again
    EXPECT_EQ(m_Log, (std::vector<std::string>{"char c"}));
}

TEST_F(MenuKeys, TheMenuKeyAndShiftF10PopTheNearestPopupMenuAtTheFocusedControl)
{
    // This menu has no owner and lives on the stack, so the child is detached from it before the
    // test ends.
    TPopupMenu childMenu(nullptr);
    childMenu.Add("Child");
    struct Case
    {
        const char* Name;
        TPopupMenu* ChildMenu;
        bool ShiftF10;
        TPopupMenu* Shown;
    };
    // A null ChildMenu leaves the control without a menu of its own, and the search then goes on
    // to the form's.
    const Case cases[] = {
        {"the menu key, the form's menu", nullptr, false, m_Menu},
        {"Shift+F10, the form's menu", nullptr, true, m_Menu},
        {"the menu key, the control's own menu", &childMenu, false, &childMenu},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        m_Form->SetPopupMenu(m_Menu);
        m_Child->SetPopupMenu(c.ChildMenu);
        if (c.ShiftF10)
        {
            // Shift stays down around the whole press of F10 and is released only after the menu
            // has popped up.
            m_Host->PostKey(kShiftScanCode, true);
            Key(kF10ScanCode);
            m_Host->PostKey(kShiftScanCode, false);
            Pump();
        }
        else
        {
            Key(kMenuKeyScanCode);
        }
        ASSERT_EQ(TPopupMenu::Shown(), c.Shown);
        // The menu opens at the child's client origin even when it belongs to the form, since the
        // place comes from the focused control.
        const POINT origin = m_Child->ClientOrigin();
        EXPECT_EQ(c.Shown->PopupPoint().x, origin.x);
        EXPECT_EQ(c.Shown->PopupPoint().y, origin.y);
        // Closes the menu so that the next case starts with none shown.
        Key(kEscapeScanCode);
        EXPECT_EQ(TPopupMenu::Shown(), nullptr);
    }
    m_Child->SetPopupMenu(nullptr);
    // m_Menu dangles from here on. The child has no menu either, so the menu key below finds
    // nothing to pop up.
    delete m_Menu; // the form forgets it
    EXPECT_EQ(m_Form->PopupMenu(), nullptr);
    Key(kMenuKeyScanCode);
    EXPECT_EQ(TPopupMenu::Shown(), nullptr);
}
} // namespace
