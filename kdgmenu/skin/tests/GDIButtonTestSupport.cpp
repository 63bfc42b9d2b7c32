/*
 * Builds the scene that the skinned control tests share and turns what was drawn back into bytes a
 * test can compare. SetUp stops the shared timer's clock and makes the striped form;
 * MakeDefinition paints a plate per state through FillPlate and SetLinkPicture, and MakeButton
 * puts buttons on the same form. The form owns both, so TearDown frees them by deleting it. A look
 * is checked by calling Grab, which pumps pending messages before it copies the composed screen,
 * and handing the picture to ExpectGolden.
 */
#include "GDIButtonTestSupport.h"

#include "win32/WindowCompositor.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace skin_testing
{
namespace
{
constexpr int SCREEN_WIDTH = 400;
constexpr int SCREEN_HEIGHT = 300;

// A file that cannot be opened gives an empty vector, which ExpectGolden takes as a missing golden
// picture.
std::vector<uint8_t> ReadBytes(const std::string& a_Path)
{
    std::ifstream file(a_Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& a_Path, const std::vector<uint8_t>& a_Bytes)
{
    std::ofstream file(a_Path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(a_Bytes.data()), static_cast<std::streamsize>(a_Bytes.size()));
}
} // namespace

void FillPlate(vcl::TDIB& a_Picture, int a_Width, int a_Height, uint32_t a_Colour)
{
    a_Picture.SetSize(a_Width, a_Height, 32);
    constexpr int RADIUS = 12;
    for (int y = 0; y < a_Height; ++y)
    {
        uint8_t* row = a_Picture.ScanLine(y);
        for (int x = 0; x < a_Width; ++x)
        {
            // Distances outside the inner rectangle inset by RADIUS, 0 within it. In a 175 x 67
            // plate (1, 1) gives 11 and 11, distance 242 > 144, a corner; (4, 4) gives 8 and 8,
            // distance 128, between 64 and 144, so rim. (0, 33) gives 12 and 0, exactly 144, so
            // the straight sides are not cut.
            const int dx = std::max({RADIUS - x, x - (a_Width - 1 - RADIUS), 0});
            const int dy = std::max({RADIUS - y, y - (a_Height - 1 - RADIUS), 0});
            const int distance = dx * dx + dy * dy;
            const bool edge = x < 4 || y < 4 || x >= a_Width - 4 || y >= a_Height - 4 ||
                              distance > (RADIUS - 4) * (RADIUS - 4);
            // The corners are black: the key colour of the bottom-left pixel.
            const bool corner = distance > RADIUS * RADIUS;
            const uint32_t colour = corner ? 0 : a_Colour;
            uint8_t* pixel = row + x * 4;
            // Bytes go blue, green, red, alpha. The corner is tested before the edge because a
            // corner pixel also meets the edge condition.
            pixel[0] = static_cast<uint8_t>(colour);
            pixel[1] = static_cast<uint8_t>(colour >> 8);
            pixel[2] = static_cast<uint8_t>(colour >> 16);
            pixel[3] = corner ? 0 : edge ? 128 : 255;
        }
    }
}

void SetLinkPicture(TGDIButtonDefinition& a_Definition, int a_Index, const vcl::TDIB& a_Picture)
{
    TWexLinkedGraphic link;
    link.Assign(a_Picture);
    a_Definition.SetLink(a_Index, link);
}

TStripedForm::TStripedForm(vcl::TComponent* a_Owner) : vcl::TForm(a_Owner)
{
    SetColor(static_cast<vcl::TColor>(0x00305070));
    SetBounds(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

void TStripedForm::Paint()
{
    Canvas().Pen().Color = static_cast<vcl::TColor>(0x0090C0E0);
    Canvas().Pen().Width = 3;
    // Starting at -300 lets the first line end at (0, 300), so the lower left triangle is striped
    // too.
    for (int start = -SCREEN_HEIGHT; start < SCREEN_WIDTH; start += 12)
    {
        Canvas().MoveTo(start, 0);
        Canvas().LineTo(start + SCREEN_HEIGHT, SCREEN_HEIGHT);
    }
}

void GDIButtonTest::SetUp()
{
    SkinFormTest::SetUp();
    // Time stands still: the buttons' mouse checks never change a look under test.
    TWexSharedTimer::SetTickSource([]() -> DWORD { return 1000; });
    m_Form = new TStripedForm(nullptr);
}

void GDIButtonTest::TearDown()
{
    // The form goes before the base fixture is torn down; its buttons' click handlers point into
    // m_Clicks, a member that outlives this call.
    delete m_Form;
    TWexSharedTimer::SetTickSource(nullptr);
    SkinFormTest::TearDown();
}

TGDIButtonDefinition* GDIButtonTest::MakeDefinition()
{
    auto* definition = new TGDIButtonDefinition(m_Form);
    static constexpr uint32_t COLOURS[] = {0x2050C0, 0x102870, 0x20A040, 0xE08020, 0x808080};
    // The state indexes both COLOURS and the definition's links, so the states must stay within
    // the five colours.
    for (int state = gbsUp; state <= gbsDisabled; ++state)
    {
        vcl::TDIB plate;
        FillPlate(plate, 175, 67, COLOURS[state]);
        SetLinkPicture(*definition, state, plate);
    }
    vcl::TFont font;
    font.SetName("Comic Sans MS");
    font.SetHeight(-16);
    font.SetColor(vcl::clWhite);
    definition->SetFont(font);
    definition->CaptionRect().SetTopLeft({60, 0});
    definition->CaptionRect().SetBottomRight({160, 67});
    definition->SetAlignment(vcl::TAlignment::taLeftJustify);
    definition->SetTransparent(true);
    definition->SetTranslucent(true);
    return definition;
}

TGDIButton* GDIButtonTest::MakeButton(int a_Left, int a_Top)
{
    auto* button = new TGDIButton(m_Form);
    // The count already includes the new button, so names stay distinct while components are only
    // added.
    button->SetName("btnTest" + std::to_string(m_Form->ComponentCount()));
    button->SetParent(m_Form);
    button->SetBounds(a_Left, a_Top, 10, 10);
    button->SetTabStop(true);
    button->SetOnClick(m_Clicks->Event());
    return button;
}

// The rectangle must lie within the 400 x 300 screen, as the index is not checked: {20, 30, 195,
// 97} starts at 30 * 400 + 20 = 12020.
void GDIButtonTest::Grab(const RECT& a_Rect, vcl::TDIB& a_Picture)
{
    Pump();
    std::vector<uint32_t> frame(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT);
    win32::compositor::Compose(frame, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
    const int width = a_Rect.right - a_Rect.left;
    const int height = a_Rect.bottom - a_Rect.top;
    a_Picture.SetSize(width, height, 24);
    for (int y = 0; y < height; ++y)
    {
        uint8_t* row = a_Picture.ScanLine(y);
        for (int x = 0; x < width; ++x)
        {
            const uint32_t colour =
                frame[static_cast<size_t>(a_Rect.top + y) * SCREEN_WIDTH + a_Rect.left + x];
            row[x * 3] = static_cast<uint8_t>(colour);
            row[x * 3 + 1] = static_cast<uint8_t>(colour >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(colour >> 16);
        }
    }
}

void GDIButtonTest::ExpectGolden(const vcl::TDIB& a_Picture, const std::string& a_Name)
{
    vcl::TMemoryStream stream;
    a_Picture.SaveToStream(stream);
    const std::vector<uint8_t>& bytes = stream.Bytes();
    const std::string path = std::string(SKIN_GOLDEN_DIR) + "/" + a_Name + ".bmp";
    const char* update = std::getenv("KADRO_UPDATE_GOLDEN");
    // Only the exact value "1" switches to writing, and then nothing is compared.
    if (update != nullptr && std::string(update) == "1")
    {
        WriteBytes(path, bytes);
        WriteBytes("/tmp/skin2-" + a_Name + ".bmp", bytes);
        return;
    }
    const std::vector<uint8_t> golden = ReadBytes(path);
    ASSERT_FALSE(golden.empty()) << path;
    EXPECT_TRUE(golden == bytes) << a_Name << " differs from " << path;
}

// The move comes first so that the press lands at the point; the events are handled by the time
// Pump returns.
void GDIButtonTest::ClickAt(int a_X, int a_Y)
{
    m_Host->PostMouseMove(a_X, a_Y);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    Pump();
}
} // namespace skin_testing
