// The skinned button: its five looks over a background, the up picture standing in
// for an empty one, where a mouse release still clicks, space and Escape, Default and
// Cancel, clicks through cut-out pixels, and the modal result it gives its form.

#include "AnimationTestSupport.h"
#include "GDIButtonTestSupport.h"

#include "win32/Keyboard.h"
#include "win32/Window.h"

#include <vector>

namespace
{
using skin_testing::GDIButtonTest;
using skin_testing::SetLinkPicture;
using skin_testing::TClickCounter;

constexpr int SPACE_SCAN_CODE = 0x39;
constexpr int ESCAPE_SCAN_CODE = 0x01;
// Right and bottom are exclusive: 195 - 20 = 175 wide and 97 - 30 = 67 high, the size the
// definition gives a button.
const RECT BUTTON_AREA{20, 30, 195, 97};

struct TLook
{
    const char* Name;
    TGDIButtonState State;
    // A plain function pointer, so the lambdas in the table must not capture; they reach the
    // button through the parameter.
    void (*Apply)(TGDIButton& a_Button);
};

// One definition serves all the looks, while each look gets a fresh button that is deleted before
// the next takes its place. No pressed, hovered or disabled state can therefore leak from one
// picture into another.
TEST_F(GDIButtonTest, TheFiveLooksOverTheBackgroundMatchTheirGoldenPictures)
{
    TGDIButtonDefinition* definition = MakeDefinition();
    std::vector<std::pair<TGDIButtonState, TGDIButtonState>> changes;
    definition->SetOnButtonStateChange([&](vcl::TObject*, vcl::TControl*, TGDIButtonState a_Old,
                                           TGDIButtonState a_New) { changes.emplace_back(a_Old, a_New); });
    const TLook looks[] = {
        {"gdibutton-up", gbsUp, [](TGDIButton&) {}},
        {"gdibutton-down", gbsDown,
         [](TGDIButton& a_Button) { a_Button.Perform(WM_LBUTTONDOWN, MK_LBUTTON, 0); }},
        {"gdibutton-focused", gbsFocused, [](TGDIButton& a_Button) { a_Button.SetFocus(); }},
        {"gdibutton-hovered", gbsHovered,
         [](TGDIButton& a_Button) { a_Button.Perform(vcl::CM_MOUSEENTER, 0, 0); }},
        {"gdibutton-disabled", gbsDisabled, [](TGDIButton& a_Button) { a_Button.SetEnabled(false); }},
    };
    for (const TLook& look : looks)
    {
        TGDIButton* button = MakeButton(BUTTON_AREA.left, BUTTON_AREA.top);
        button->SetCaption("Start");
        button->SetDefinition(definition);
        EXPECT_EQ(button->Width(), 175);
        EXPECT_EQ(button->Height(), 67);
        m_Form->Show();
        // Takes the focus away after showing the form, so that a focused look can come from the
        // look's own action alone.
        SetFocus(nullptr);
        look.Apply(*button);
        vcl::TDIB picture;
        // The state is checked after the grab because the button reports its change while
        // painting.
        Grab(BUTTON_AREA, picture);
        EXPECT_EQ(button->State(), look.State) << look.Name;
        ExpectGolden(picture, look.Name);
        delete button;
    }
    ASSERT_FALSE(changes.empty());
    // The up look comes first in the table and adds no entry, so the first recorded change must be
    // the one from up to down made by the second look.
    EXPECT_EQ(changes.front(), std::make_pair(gbsUp, gbsDown))
        << "reported while painting, before the picture";
}

// Searches the grabbed pixels for the two system colours instead of comparing with a golden
// picture. The limits are lower bounds, so the exact shape of the letters does not matter.
TEST_F(GDIButtonTest, TheDisabledCaptionIsEmbossedInHighlightAndShadow)
{
    TGDIButton* button = MakeButton(BUTTON_AREA.left, BUTTON_AREA.top);
    button->SetDefinition(MakeDefinition());
    button->SetCaption("Start");
    button->SetEnabled(false);
    m_Form->Show();
    vcl::TDIB picture;
    Grab(BUTTON_AREA, picture);
    const uint32_t highlight = vcl::ColorToRGB(vcl::clBtnHighlight);
    const uint32_t shadow = vcl::ColorToRGB(vcl::clBtnShadow);
    int highlights = 0;
    int shadows = 0;
    // Counts shadow pixels that have a highlight pixel one step to the right and one down, for
    // example shadow at (10, 10) with highlight at (11, 11).
    int shadowsBelowRightOfHighlight = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
        {
            highlights += picture.Pixel(x, y) == highlight ? 1 : 0;
            shadows += picture.Pixel(x, y) == shadow ? 1 : 0;
        }
    // Both loops stop one short of the edge because each step also reads the pixel at (x + 1, y +
    // 1).
    for (int y = 0; y + 1 < picture.Height(); ++y)
        for (int x = 0; x + 1 < picture.Width(); ++x)
            shadowsBelowRightOfHighlight +=
                picture.Pixel(x, y) == shadow && picture.Pixel(x + 1, y + 1) == highlight ? 1 : 0;
    EXPECT_GT(highlights, 10);
    EXPECT_GT(shadows, 10);
    EXPECT_GT(shadowsBelowRightOfHighlight, 5) << "the highlight copy lies (1, 1) further";
}

TEST_F(GDIButtonTest, AnEmptyDownLinkShowsTheUpPictureWhilePressed)
{
    TGDIButtonDefinition* definition = MakeDefinition();
    SetLinkPicture(*definition, TGDIButtonDefinition::DOWN_LINK, vcl::TDIB());
    TGDIButton* button = MakeButton(BUTTON_AREA.left, BUTTON_AREA.top);
    button->SetDefinition(definition);
    m_Form->Show();
    SetFocus(nullptr);
    vcl::TDIB up;
    Grab(BUTTON_AREA, up);
    button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    vcl::TDIB pressed;
    Grab(BUTTON_AREA, pressed);
    // The state still turns to down; it is just the picture that falls back to the up link.
    EXPECT_EQ(button->State(), gbsDown);
    vcl::TMemoryStream upBytes;
    vcl::TMemoryStream pressedBytes;
    up.SaveToStream(upBytes);
    pressed.SaveToStream(pressedBytes);
    // Compares the saved streams, so the two grabs must agree in format and size as well as in
    // every pixel.
    EXPECT_TRUE(upBytes.Bytes() == pressedBytes.Bytes());
}

TEST_F(GDIButtonTest, ADefinitionFixesTheSizeAndWithoutOneTheButtonIs100By50)
{
    TGDIButtonDefinition* definition = MakeDefinition();
    TGDIButton* first = MakeButton(0, 0);
    TGDIButton* second = MakeButton(0, 100);
    first->SetDefinition(definition);
    second->SetDefinition(definition);
    // The requested 20 x 20 is overruled by the definition, and the paint buffer has to follow the
    // button's real size.
    first->SetBounds(5, 5, 20, 20);
    EXPECT_EQ(first->Width(), 175);
    EXPECT_EQ(first->Buffer().Width(), 175);
    EXPECT_EQ(definition->Buttons().size(), 2u);
    first->SetDefinition(nullptr);
    EXPECT_EQ(first->Width(), 100);
    EXPECT_EQ(first->Height(), 50);
    EXPECT_EQ(first->Buffer().Height(), 50);
    // The second button is still registered here, so deleting the definition must clear its
    // pointer and bring it back to the default size. The first had already let go.
    delete definition;
    EXPECT_EQ(second->Definition(), nullptr);
    EXPECT_EQ(second->Width(), 100);
}

// Records the definition's notices it is told of.
class TNoticedButton : public TGDIButton
{
public:
    // The log is kept by reference and shared between buttons, which is what makes the order of
    // their notices visible. It must stay alive for as long as notices can arrive.
    TNoticedButton(vcl::TComponent* a_Owner, std::vector<std::string>& a_Log, std::string a_Name)
        : TGDIButton(a_Owner), m_Log(a_Log), m_Tag(std::move(a_Name))
    {
    }

protected:
    void WndProc(vcl::TMessage& a_Message) override
    {
        // Logs the message as its distance from GDM_TRANSPARENCY, so "first 1" is the notice one
        // above it. Logging comes before the base class handles the message, so the entry stands
        // ahead of anything that handling sets off.
        if (a_Message.Msg >= GDM_TRANSPARENCY && a_Message.Msg <= GDM_DESTROYED)
            m_Log.push_back(m_Tag + " " + std::to_string(a_Message.Msg - GDM_TRANSPARENCY));
        TGDIButton::WndProc(a_Message);
    }

private:
    std::vector<std::string>& m_Log;
    std::string m_Tag;
};

TEST_F(GDIButtonTest, TheDefinitionTellsItsButtonsTheLaterRegisteredFirst)
{
    std::vector<std::string> log;
    TGDIButtonDefinition* definition = MakeDefinition();
    auto* first = new TNoticedButton(m_Form, log, "first");
    auto* second = new TNoticedButton(m_Form, log, "second");
    first->SetDefinition(definition);
    second->SetDefinition(definition);
    // Registering informs just the button that registers: the first one gets no second notice when
    // the other joins.
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 1"})) << "GDM_SIZE on registering";
    log.clear();
    definition->Font().SetColor(vcl::clRed);
    definition->SetTranslucencyFactor(200);
    definition->SetTranslucent(false);
    definition->SetTranslucencyFactor(100);
    definition->SetWidth(60);
    // The font colour gives the 2s and the width the 1s. Three calls touch the translucency but
    // there are two rounds of 0, so one of those calls sends nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"second 2", "first 2", "second 0", "first 0", "second 0",
                                             "first 0", "second 1", "first 1"}));
    EXPECT_EQ(first->Width(), 175) << "the pictures keep the size";
    log.clear();
    vcl::TDIB picture;
    skin_testing::FillPlate(picture, 175, 67, 0x00FF00);
    // The reference cast throws if the link holds another kind of graphic. The new picture has the
    // same 175 x 67 size, and the buttons hear a single 3 each, without a size notice.
    dynamic_cast<vcl::TDIB&>(definition->GetLink(gbsHovered).Graphic()).Assign(picture);
    EXPECT_EQ(log, (std::vector<std::string>{"second 3", "first 3"}));
    log.clear();
    second->SetDefinition(nullptr);
    // Letting go of the definition is told to the leaving button alone, so the first one logs
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"second 4"}));
    log.clear();
    delete definition;
    // The second button has already left, so the end of the definition reaches the first one only.
    EXPECT_EQ(log, (std::vector<std::string>{"first 5"}));
}

TEST_F(GDIButtonTest, TextFlagsFollowWrapLayoutAndAlignment)
{
    TGDIButtonDefinition definition(nullptr);
    EXPECT_EQ(definition.GetTextFlags(), UINT(DT_SINGLELINE | DT_VCENTER | DT_CENTER));
    definition.SetWordWrap(true);
    definition.SetLayout(vcl::TTextLayout::tlBottom);
    definition.SetAlignment(vcl::TAlignment::taRightJustify);
    EXPECT_EQ(definition.GetTextFlags(), UINT(DT_WORDBREAK | DT_BOTTOM | DT_RIGHT));
    definition.SetLayout(vcl::TTextLayout::tlTop);
    definition.SetAlignment(vcl::TAlignment::taLeftJustify);
    // DT_TOP and DT_LEFT are both zero, so top and left add no bits and the word break flag is all
    // that remains.
    EXPECT_EQ(definition.GetTextFlags(), UINT(DT_WORDBREAK));
    // An index outside the links raises an assertion; FailureOf cuts off its "(unit, line)" tail,
    // which would otherwise tie the test to a source line.
    EXPECT_EQ(skin_testing::FailureOf([&] { definition.GetLink(7); }), "Assertion failure");
}

// The button is 175 x 67, so its last pixel is (174, 66), yet a release at (175, 67) still counts
// as inside. One further, at x = 176, or at x = -1, does not click.
TEST_F(GDIButtonTest, AReleaseOnTheRightAndBottomEdgesStillClicks)
{
    TGDIButton* button = MakeButton(10, 10);
    button->SetDefinition(MakeDefinition());
    m_Form->Show();
    const struct
    {
        int X;
        int Y;
        int Clicks;
    } releases[] = {{175, 67, 1}, {176, 0, 0}, {0, 0, 1}, {-1, 5, 0}};
    for (const auto& release : releases)
    {
        m_Clicks->Count = 0;
        // Every round starts with a press inside the button and a cleared counter, so the place of
        // the release alone decides the outcome.
        button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, vcl::PointToLParam(5, 5));
        EXPECT_TRUE(button->Pressed());
        button->Perform(WM_LBUTTONUP, 0, vcl::PointToLParam(release.X, release.Y));
        EXPECT_EQ(m_Clicks->Count, release.Clicks) << release.X << ", " << release.Y;
        // The hover state follows the release point as well, and the press ends whether or not it
        // became a click.
        EXPECT_EQ(button->MouseInside(), release.Clicks == 1);
        EXPECT_FALSE(button->Pressed());
    }
}

TEST_F(GDIButtonTest, SpaceClicksOnReleaseAndEscapeInBetweenCancels)
{
    TGDIButton* button = MakeButton(10, 10);
    button->SetDefinition(MakeDefinition());
    m_Form->Show();
    button->SetFocus();
    Pump();
    m_Host->PostKey(SPACE_SCAN_CODE, true);
    Pump();
    EXPECT_TRUE(button->Pressed());
    // Pumping again with no key posted must leave the button pressed: the click waits for the key
    // to come up.
    Pump();
    m_Host->PostKey(SPACE_SCAN_CODE, false);
    Pump();
    EXPECT_EQ(m_Clicks->Count, 1);
    EXPECT_FALSE(button->Pressed());

    // The counter is not reset, so the expected 1 is the click from the first half. Space coming
    // up after Escape must add nothing.
    m_Host->PostKey(SPACE_SCAN_CODE, true);
    m_Host->PostKey(ESCAPE_SCAN_CODE, true);
    m_Host->PostKey(ESCAPE_SCAN_CODE, false);
    m_Host->PostKey(SPACE_SCAN_CODE, false);
    Pump();
    EXPECT_EQ(m_Clicks->Count, 1) << "Escape cancelled the click";
    EXPECT_FALSE(button->Pressed());
}

TEST_F(GDIButtonTest, DefaultTakesEnterWithNoFocusedWindowAndCancelEscapeButNotWithCtrl)
{
    TGDIButton* ok = MakeButton(10, 10);
    TGDIButton* cancel = MakeButton(10, 100);
    TClickCounter cancels;
    // Gives the cancel button a counter of its own, so that its clicks can be told from those of
    // the other button in m_Clicks.
    cancel->SetOnClick(cancels.Event());
    ok->SetDefault(true);
    cancel->SetCancel(true);
    m_Form->Show();
    SetFocus(nullptr);
    EXPECT_TRUE(ok->IsFocusedOrDefault());
    // Oks and Cancels are running totals, as the counters are not cleared between rows. The first
    // three rows leave both at 0, plain Enter makes it 1 and 0, and plain Escape 1 and 1. The
    // order of the rows therefore matters.
    const struct
    {
        WPARAM Key;
        vcl::TShiftState Shift;
        int Oks;
        int Cancels;
    } keys[] = {{VK_RETURN, vcl::ssCtrl, 0, 0},
                {VK_ESCAPE, vcl::ssCtrl, 0, 0},
                {VK_RETURN, vcl::ssAlt, 0, 0},
                {VK_RETURN, 0, 1, 0},
                {VK_ESCAPE, 0, 1, 1}};
    for (const auto& key : keys)
    {
        m_Form->Perform(vcl::CM_DIALOGKEY, key.Key, static_cast<LPARAM>(key.Shift));
        EXPECT_EQ(m_Clicks->Count, key.Oks);
        EXPECT_EQ(cancels.Count, key.Cancels);
    }
    // With the focus on the cancel button, Enter no longer falls to the default one: its count
    // stays at 1 while cancels goes from 1 to 2.
    cancel->SetFocus();
    EXPECT_FALSE(ok->IsFocusedOrDefault()) << "another window has the focus";
    m_Form->Perform(vcl::CM_DIALOGKEY, VK_RETURN, 0);
    EXPECT_EQ(m_Clicks->Count, 1);
    EXPECT_EQ(cancels.Count, 2) << "Enter goes to the focused button";
}

TEST_F(GDIButtonTest, TheCaptionsAcceleratorClicksAnEnabledVisibleButtonOnAShowingParent)
{
    TGDIButton* button = MakeButton(10, 10);
    button->SetCaption("&Opslaan");
    const struct
    {
        const char* Case;
        char Character;
        bool Enabled, Visible, Shown;
        int Clicks;
    } cases[] = {
        {"the accelerator", 'o', true, true, true, 1}, {"in upper case", 'O', true, true, true, 1},
        {"another letter", 'p', true, true, true, 0},  {"disabled", 'o', false, true, true, 0},
        {"hidden", 'o', true, false, true, 0},         {"on a hidden form", 'o', true, true, false, 0}};
    // Every round sets all three conditions again, so no case depends on what the one before it
    // left behind.
    for (const auto& c : cases)
    {
        m_Clicks->Count = 0;
        button->SetEnabled(c.Enabled);
        button->SetVisible(c.Visible);
        m_Form->SetVisible(c.Shown);
        // The cast to unsigned char keeps a character above 0x7F from being sign-extended into a
        // large message parameter.
        const LRESULT taken = m_Form->Perform(vcl::CM_DIALOGCHAR, static_cast<unsigned char>(c.Character), 0);
        EXPECT_EQ(m_Clicks->Count, c.Clicks) << c.Case;
        // The form's answer must be nonzero exactly when a click happened, so an accelerator that
        // is not used is not reported as taken.
        EXPECT_EQ(taken != 0, c.Clicks != 0) << c.Case;
    }
}

TEST_F(GDIButtonTest, AClickOnACutOutPixelOfTheClickRegionGoesToTheControlBehind)
{
    TGDIButton* behind = MakeButton(10, 10);
    // This button has no definition, so SetBounds can give it the same 175 x 67 area. It is made
    // first and lies behind the later one.
    behind->SetBounds(10, 10, 175, 67);
    TClickCounter behindClicks;
    behind->SetOnClick(behindClicks.Event());
    TGDIButtonDefinition* definition = MakeDefinition();
    // Bottom-left pixel red: the left half is cut out.
    vcl::TDIB region;
    region.SetSize(175, 67, 24);
    for (int y = 0; y < 67; ++y)
        for (int x = 0; x < 175; ++x)
        {
            uint8_t* pixel = region.ScanLine(y) + x * 3;
            pixel[0] = 0;
            // Columns below 80 become red and the rest yellow. The bottom-left pixel is red, so
            // red is the colour cut out.
            pixel[1] = x < 80 ? 0 : 0xFF;
            pixel[2] = 0xFF;
        }
    SetLinkPicture(*definition, TGDIButtonDefinition::CLICK_REGION_LINK, region);
    TGDIButton* button = MakeButton(10, 10);
    button->SetDefinition(definition);
    m_Form->Show();
    // Adding the button's position of 10 turns a point of the region into one on the form: column
    // 40 is in the cut-out part, column 120 below is in the solid part.
    ClickAt(10 + 40, 10 + 30);
    EXPECT_EQ(behindClicks.Count, 1);
    EXPECT_EQ(m_Clicks->Count, 0);
    ClickAt(10 + 120, 10 + 30);
    EXPECT_EQ(m_Clicks->Count, 1);
    EXPECT_EQ(behindClicks.Count, 1);
}

TEST_F(GDIButtonTest, ShowModalAnswersTheModalResultOfTheButtonClicked)
{
    TGDIButton* button = MakeButton(10, 10);
    button->SetDefinition(MakeDefinition());
    button->SetModalResult(vcl::mrOk);
    // The mouse input is posted before ShowModal because that call does not return until the form
    // has a modal result; its own message loop takes the input from the queue. The point (50, 40)
    // lies within the button.
    m_Host->PostMouseMove(50, 40);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    EXPECT_EQ(m_Form->ShowModal(), vcl::mrOk);
    EXPECT_EQ(m_Clicks->Count, 1);
}

TEST_F(GDIButtonTest, TheMouseCheckRepairsAMissedLeave)
{
    TGDIButton* button = MakeButton(10, 10);
    button->SetDefinition(MakeDefinition());
    m_Form->Show();
    m_Host->PostMouseMove(50, 40);
    Pump();
    button->Perform(vcl::CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(button->MouseInside());
    // Moves the cursor off the button. The queue is not pumped after this, so the later change of
    // MouseInside has to come from the timer's check.
    SetCursorPos(300, 250);
    button->Perform(WM_NULL, 0, 0);
    // Static, because the tick source lambda captures nothing and could not read an ordinary
    // local.
    static DWORD now = 1000;
    // The fake clock goes in before the delay is set, so the timer does not mix real ticks with
    // the made-up ones.
    TWexSharedTimer::SetTickSource([] { return now; });
    button->SetMouseCheckDelay(40);
    // Moves the clock by exactly the delay, 1000 to 1040 on a first run, so a check is due as soon
    // as 40 ticks have passed. OnTimer is then called by hand, with no waiting.
    now += 40;
    TWexSharedTimer::Instance().OnTimer(nullptr);
    // The timer is a shared instance, so the fake source must be removed or later tests would run
    // with a clock that stands still.
    TWexSharedTimer::SetTickSource(nullptr);
    EXPECT_FALSE(button->MouseInside());
}
} // namespace
