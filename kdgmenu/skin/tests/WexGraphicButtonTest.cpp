// The windowed graphic button: its state from the mouse and the owner-draw flags, the
// hint handler it holds while hovered, its window's shape and style from the
// definition, and its picture hint window.

#include "AnimationTestSupport.h"
#include "SkinFormTestSupport.h"
#include "WexGraphicButton.h"
#include "WexGraphicHint.h"

#include "vcl/Form.h"

#include "win32/GdiRegion.h"
#include "win32/Window.h"

#include <memory>
#include <utility>
#include <vector>

namespace
{
using skin_testing::FailureOf;

constexpr int WIDTH = 80;
constexpr int HEIGHT = 30;
constexpr uint32_t BACKGROUND = 0x00123456;
// Indexed by TWexGraphicState and written as 0x00BBGGRR. The colours all differ from each other
// and from BACKGROUND, so one pixel tells which state's picture was drawn, if any.
constexpr uint32_t STATE_COLOURS[] = {0x2050C0, 0x102870, 0x20A040, 0xE08020, 0x808080};
constexpr uint32_t HINT_COLOUR = 0x00406080;

std::unique_ptr<vcl::TDIB> Solid(int a_Width, int a_Height, uint32_t a_Colour)
{
    auto picture = std::make_unique<vcl::TDIB>();
    picture->SetSize(a_Width, a_Height, 24);
    picture->Canvas().Brush().Color = static_cast<vcl::TColor>(a_Colour);
    picture->Canvas().FillRect({0, 0, a_Width, a_Height});
    return picture;
}

// A colour (0x00BBGGRR) as PixelRgb reads it (0x00RRGGBB).
uint32_t Rgb(uint32_t a_Colour)
{
    // Swaps the outer bytes and keeps green: 0x2050C0 becomes 0xC05020.
    return ((a_Colour & 0xFF) << 16) | (a_Colour & 0xFF00) | ((a_Colour >> 16) & 0xFF);
}

// Replaces the whole link through SetLink, which is also how the tests make a definition reshape
// the buttons that use it.
void SetLinkPicture(TWexGraphicDef& a_Definition, int a_Index, const vcl::TDIB& a_Picture)
{
    TWexLinkedGraphic link;
    link.Assign(a_Picture);
    a_Definition.SetLink(a_Index, link);
}

// Counts a button's enter and leave notices.
class TNoticeCounter : public vcl::TObject
{
public:
    void Entered(vcl::TObject*) { ++Enters; }
    void Left(vcl::TObject*) { ++Leaves; }
    int Enters = 0;
    int Leaves = 0;
};

// Gives each test a 300 x 200 form at the screen's origin, so form and screen coordinates are
// treated as the same. The form owns the definitions and buttons made here, and a test that
// deletes one early relies on it leaving its owner. State changes reported by a definition collect
// in m_States.
class WexGraphicButtonTest : public skin_testing::SkinFormTest
{
protected:
    void SetUp() override
    {
        SkinFormTest::SetUp();
        m_Form = new vcl::TForm(nullptr);
        m_Form->SetBounds(0, 0, 300, 200);
    }
    void TearDown() override
    {
        // The form goes first, while the window system its windows belong to is still there; the
        // base class then resets that system.
        delete m_Form;
        SkinFormTest::TearDown();
    }
    // Solid state pictures of WIDTH x HEIGHT in STATE_COLOURS; the disabled one only
    // with a_WithDisabled.
    TWexGraphicDef* MakeDefinition(bool a_WithDisabled = true)
    {
        auto* definition = new TWexGraphicDef(m_Form);
        // The state values run without a gap from wgsUp to wgsDisabled and serve both as link
        // index and as colour index.
        for (int state = wgsUp; state <= wgsDisabled; ++state)
            if (state != wgsDisabled || a_WithDisabled)
                SetLinkPicture(*definition, state, *Solid(WIDTH, HEIGHT, STATE_COLOURS[state]));
        definition->SetOnButtonStateChange(
            [this](vcl::TObject*, vcl::TControl*, TWexGraphicState, TWexGraphicState a_New)
            { m_States.push_back(a_New); });
        return definition;
    }
    TWexGraphicButton* MakeButton(TWexGraphicDef* a_Definition)
    {
        auto* button = new TWexGraphicButton(m_Form);
        // The size of 10 x 10 is deliberately not the definition's, so a width of 80 later shows
        // that SetDefinition resized the button. The corner stays at (100, 50), and the button
        // then covers x 100 to 179 and y 50 to 79.
        button->SetBounds(100, 50, 10, 10);
        button->SetParent(m_Form);
        button->SetDefinition(a_Definition);
        button->SetCaption("Go");
        return button;
    }
    void MoveTo(int a_X, int a_Y)
    {
        m_Host->PostMouseMove(a_X, a_Y);
        Pump();
    }
    // The button's face drawn over BACKGROUND.
    static std::unique_ptr<vcl::TDIB> Face(TWexGraphicButton& a_Button)
    {
        // Starting from a known background makes pixels that the button leaves alone recognisable.
        std::unique_ptr<vcl::TDIB> face = Solid(a_Button.Width(), a_Button.Height(), BACKGROUND);
        a_Button.PaintTo(face->Canvas().Handle(), 0, 0);
        return face;
    }

    vcl::TForm* m_Form = nullptr;
    std::vector<TWexGraphicState> m_States;
};

TEST_F(WexGraphicButtonTest, HoveringHoldsTheHintHandlerAndShowsTheHoveredPicture)
{
    TWexGraphicDef* definition = MakeDefinition();
    TWexGraphicButton* button = MakeButton(definition);
    TNoticeCounter notices;
    button->SetOnMouseEnter(vcl::TNotifyEvent::Of<&TNoticeCounter::Entered>(&notices));
    button->SetOnMouseLeave(vcl::TNotifyEvent::Of<&TNoticeCounter::Left>(&notices));
    int earlierHandlerCalls = 0;
    // Installed before the mouse enters, so this is the handler the button has to save and later
    // give back.
    vcl::Application().SetOnShowHint([&](std::string&, bool&, vcl::THintInfo&) { ++earlierHandlerCalls; });
    m_Form->Show();
    Pump();
    EXPECT_EQ(button->Width(), WIDTH) << "the definition's size";
    EXPECT_EQ(button->State(), wgsUp);

    MoveTo(110, 60);
    EXPECT_TRUE(button->MouseInside());
    EXPECT_EQ(notices.Enters, 1);
    EXPECT_EQ(button->State(), wgsHovered);
    EXPECT_EQ(Face(*button)->PixelRgb(2, 2), Rgb(STATE_COLOURS[wgsHovered]));
    std::string text = "Go";
    bool canShow = true;
    vcl::THintInfo info;
    // The handler is called directly instead of waiting for a hint to come up.
    vcl::Application().OnShowHint()(text, canShow, info);
    EXPECT_EQ(earlierHandlerCalls, 0) << "the button's handler replaced it";
    EXPECT_EQ(info.HintWindowClass, nullptr) << "no hint picture, no picture hint";
    // Changing a link reshapes the button and replaces its window, which counts as a leave
    // although the mouse has not moved.
    SetLinkPicture(*definition, TWexGraphicDef::HINT_LINK, *Solid(120, 40, HINT_COLOUR));
    EXPECT_EQ(notices.Leaves, 1) << "the reshaped window went with the mouse inside";
    // The new window learns of the mouse only from a new move, hence one pixel further and a
    // second enter.
    MoveTo(111, 61);
    EXPECT_EQ(notices.Enters, 2);
    vcl::Application().OnShowHint()(text, canShow, info);
    EXPECT_EQ(info.HintWindowClass, &vcl::MakeHintWindow<TWexGraphicHintWindow>);
    EXPECT_EQ(info.HintData, definition);

    MoveTo(10, 10);
    EXPECT_FALSE(button->MouseInside());
    EXPECT_EQ(notices.Leaves, 2);
    EXPECT_EQ(button->State(), wgsUp);
    EXPECT_EQ(m_States.back(), wgsUp);
    vcl::Application().OnShowHint()(text, canShow, info);
    EXPECT_EQ(earlierHandlerCalls, 1) << "the saved handler is back";

    MoveTo(110, 60);
    // The button is freed without a leave from the mouse; if its handler stayed installed, the
    // next call would run into a deleted object.
    delete button;
    vcl::Application().OnShowHint()(text, canShow, info);
    EXPECT_EQ(earlierHandlerCalls, 2) << "a button freed while hovered gives the handler back";
}

TEST_F(WexGraphicButtonTest, StateFollowsTheOwnerDrawFlagsAndDrawsOnlyItsOwnPicture)
{
    TWexGraphicDef* definition = MakeDefinition(false);
    // The caption may use the whole face, so the large text set below has room to leave pixels
    // that can be counted.
    definition->SetOnGetCaptionRect([](vcl::TObject*, TWexGraphicState) { return RECT{0, 0, WIDTH, HEIGHT}; });
    TWexGraphicButton* button = MakeButton(definition);
    vcl::TFont font;
    font.SetHeight(-20);
    font.SetColor(vcl::clWhite);
    button->SetFont(font);
    button->SetCaption("WWW");
    m_Form->Show();
    Pump();
    EXPECT_EQ(Face(*button)->PixelRgb(2, 2), Rgb(STATE_COLOURS[wgsUp]));

    // The button has the focus when it is disabled below, so the disabled state must win over the
    // focused one.
    button->SetFocus();
    Pump();
    EXPECT_EQ(button->State(), wgsFocused);
    EXPECT_EQ(Face(*button)->PixelRgb(2, 2), Rgb(STATE_COLOURS[wgsFocused]));

    button->SetEnabled(false);
    // Pure green occurs in no state picture and not in the background, so every pixel of this
    // colour counted below belongs to the caption. It also reads the same in either byte order.
    button->SetDisabledFontColor(static_cast<vcl::TColor>(0x0000FF00));
    const std::unique_ptr<vcl::TDIB> picture = Face(*button);
    const vcl::TDIB& face = *picture;
    EXPECT_EQ(button->State(), wgsDisabled);
    EXPECT_EQ(face.PixelRgb(2, 2), Rgb(BACKGROUND)) << "no disabled picture, no fallback to the up picture";
    int captionPixels = 0;
    for (int y = 0; y < face.Height(); ++y)
        for (int x = 0; x < face.Width(); ++x)
            captionPixels += face.PixelRgb(x, y) == Rgb(0x0000FF00) ? 1 : 0;
    EXPECT_GT(captionPixels, 0) << "the caption in DisabledFontColor";

    button->SetDefinition(nullptr);
    EXPECT_NE(Face(*button)->PixelRgb(2, 2), Rgb(BACKGROUND)) << "a plain push-button frame";
}

TEST_F(WexGraphicButtonTest, TheWindowTakesTheDefinitionsShapeAndStyle)
{
    TWexGraphicDef* definition = MakeDefinition();
    const std::unique_ptr<vcl::TDIB> white = Solid(WIDTH, HEIGHT, 0x00FFFFFF);
    vcl::TDIB& shape = *white;
    shape.Canvas().Brush().Color = vcl::clBlack;
    // Black on the left half, x 0 to 39, is the part to cut away; the white right half stays.
    shape.Canvas().FillRect({0, 0, WIDTH / 2, HEIGHT});
    SetLinkPicture(*definition, TWexGraphicDef::REGION_LINK, shape);
    TWexGraphicButton* button = MakeButton(definition);
    m_Form->Show();
    Pump();
    const HWND window = button->Handle();
    // The button type is a number in the low style bits, so it is masked out and compared whole.
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & vcl::BS_TYPEMASK, static_cast<LONG>(vcl::BS_OWNERDRAW));
    // The point is 10 pixels into the button, in the black half, and so hits the form behind; the
    // next one, 70 pixels in, hits the button.
    EXPECT_EQ(WindowFromPoint({100 + 10, 60}), m_Form->Handle()) << "the black half is cut out";
    EXPECT_EQ(WindowFromPoint({100 + WIDTH - 10, 60}), window);
    EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);

    definition->SetTransparent(true);
    SetLinkPicture(*definition, TWexGraphicDef::REGION_LINK, shape); // reshapes: a new window
    // The handle is asked for again because the reshaping made a new window; the one kept in
    // window is no longer the button's.
    EXPECT_NE(GetWindowLongA(button->Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
    // Without WS_CLIPCHILDREN the form also paints beneath its children, which a transparent
    // button needs to have something to show through.
    EXPECT_EQ(GetWindowLongA(m_Form->Handle(), GWL_STYLE) & static_cast<LONG>(WS_CLIPCHILDREN), 0);
    EXPECT_EQ(WindowFromPoint({100 + 10, 60}), m_Form->Handle()) << "the new window has the region too";

    button->SetDefinition(nullptr);
    // Without a definition the button goes back to a size of its own, 104 x 24, and the point that
    // was cut out belongs to it again.
    EXPECT_EQ(button->Width(), 104);
    EXPECT_EQ(button->Height(), 24);
    EXPECT_EQ(WindowFromPoint({100 + 10, 60}), button->Handle()) << "the region is gone";

    button->SetDefinition(definition);
    // The definition is deleted while the button still uses it; the button must drop its pointer
    // rather than keep one to a freed object.
    delete definition;
    EXPECT_EQ(button->Definition(), nullptr);
}

TEST_F(WexGraphicButtonTest, TheHintWindowShowsTheDefinitionsPictureAndFont)
{
    TWexGraphicDef* definition = MakeDefinition();
    vcl::TFont font;
    font.SetHeight(-14);
    font.SetColor(vcl::clWhite);
    definition->SetHintFont(font);
    TWexGraphicHintWindow window(nullptr);
    // The hint data has to be a TWexGraphicDef: a form is refused here and a null pointer below.
    EXPECT_EQ(FailureOf([&] { window.CalcHintRect(200, "Start", m_Form); }), "Assertion failure");
    EXPECT_EQ(FailureOf([&] { window.ActivateHintData({0, 0, 10, 10}, "Start", nullptr); }),
              "Assertion failure");

    RECT rect = window.CalcHintRect(200, "Start", definition);
    EXPECT_EQ(rect.top, 0);
    // The rectangle is two pixels lower than the picture: 30 gives 28 here, and the 40-pixel hint
    // picture gives 38 below.
    EXPECT_EQ(rect.bottom, HEIGHT - 2) << "the up picture stands in for a missing hint picture";
    EXPECT_GT(rect.right, 6);
    // The width comes from the text and not from the 80-pixel picture; 200 is the limit passed in.
    EXPECT_LT(rect.right, 200);

    SetLinkPicture(*definition, TWexGraphicDef::HINT_LINK, *Solid(120, 40, HINT_COLOUR));
    rect = window.CalcHintRect(200, "Start", definition);
    EXPECT_EQ(rect.bottom, 38);
    // The calculated rectangle starts at the origin, so it is moved to (20, 30) on the screen and
    // keeps its size.
    window.ActivateHintData({20, 30, 20 + rect.right, 30 + rect.bottom}, "Start", definition);
    EXPECT_EQ(window.Picture().Width(), 120);
    EXPECT_EQ(window.HintFont().Height(), -14);
    // Deleted before the window paints, so the drawing below can rely only on what
    // ActivateHintData took over.
    delete definition;
    const std::unique_ptr<vcl::TDIB> face = Solid(window.Width(), window.Height(), BACKGROUND);
    window.PaintTo(face->Canvas().Handle(), 0, 0);
    // The corner pixel is where a border would show first, so the hint colour here also rules out
    // a frame.
    EXPECT_EQ(face->PixelRgb(0, 0), Rgb(HINT_COLOUR)) << "no frame, and the copy outlives the definition";
}
} // namespace
