// The menu's pictures in one style: the data module's images and the four state pictures of every
// button definition as 32-bit Targas with alpha in "MenuGfx\", the screen backgrounds
// as bitmaps, and the key pictures as entries of the archive "MenuRcs".
#include "DemoContent.h"

#include "BmpWriter.h"
#include "DemoMenuIcons.h"
#include "DemoPictureStyle.h"
#include "MenuArchiveWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace democontent
{
namespace
{
struct Picture
{
    const char* Name;
    int Width;
    int Height;
};

// The images the data module loads by name.
// The large dialog background holds the option pages and the key configuration; the
// choice pages stand side by side on it, the two slider pages one above the other.
const Picture IMAGES[] = {{"zwart", 800, 600},    {"MessBgnd", 448, 311}, {"EditBgnd", 784, 584},
                          {"oHeader", 276, 45},   {"06010000", 100, 50},  {"06150000", 208, 400},
                          {"00120000", 228, 120}, {"0x120000", 200, 29},  {"06020000", 100, 50},
                          {"06030000", 100, 50},  {"06160000", 100, 50},  {"06170000", 100, 50},
                          {"06180000", 100, 50},  {"00030000", 128, 60}};

// The base names of the button definitions at their sizes.
const Picture DEFINITIONS[] = {
    {"0004", 175, 67}, {"0216", 175, 67}, {"0217", 175, 67}, {"0006", 175, 67}, {"0219", 175, 67},
    {"0223", 175, 67}, {"0212", 175, 67}, {"0213", 175, 67}, {"0222", 175, 67}, {"x006", 175, 40},
    {"x004", 175, 40}, {"0400", 120, 80}, {"0401", 120, 80}, {"0402", 120, 80}, {"0403", 120, 80},
    {"0404", 120, 80}, {"0700", 120, 80}, {"1000", 120, 80}, {"1001", 120, 80}, {"1002", 120, 80},
    {"1003", 120, 80}, {"1004", 120, 80}, {"0300", 100, 50}, {"0301", 100, 50}, {"0302", 100, 50},
    {"Hdr", 276, 45},  {"0016", 37, 29},  {"1102", 100, 50}, {"1101", 100, 50}, {"1103", 100, 50}};

// The key definitions, whose pictures the archive holds: light keys, on which the
// key's name stands in black, and the four arrow keys with their arrows.
const Picture KEY_DEFINITIONS[] = {{"keyn", 50, 50}, {"keyl", 96, 50}, {"karl", 50, 50},
                                   {"karr", 50, 50}, {"kard", 50, 50}, {"karu", 50, 50}};
constexpr Colour ARROW_INK = {24, 24, 40};

// The states in file order: up, hovered and focused, down, disabled.
constexpr int STATE_COUNT = 4;
const char* const STATE_SUFFIXES[STATE_COUNT] = {"0000", "0001", "0002", "0003"};

Colour Grey(Colour a_Colour)
{
    const auto grey = uint8_t((a_Colour.Red * 3 + a_Colour.Green * 6 + a_Colour.Blue) / 10);
    return {grey, grey, grey};
}

// The state's look: hovered lighter, down darker with its bevel sunk, disabled grey.
Colour StateColour(Colour a_Colour, int a_State)
{
    switch (a_State)
    {
    case 1:
        return Lighter(a_Colour, 135);
    case 2:
        return Lighter(a_Colour, 70);
    case 3:
        return Lighter(Grey(a_Colour), 80);
    default:
        return a_Colour;
    }
}

// 32-bit uncompressed Targa, top row first, 8 alpha bits, of the pixels a_Pixel gives
// as blue, green, red and alpha.
std::vector<unsigned char> Targa(int a_Width, int a_Height,
                                 const std::function<std::array<uint8_t, 4>(int, int)>& a_Pixel)
{
    std::vector<unsigned char> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.end(), {uint8_t(a_Width & 0xFF), uint8_t(a_Width >> 8), uint8_t(a_Height & 0xFF),
                               uint8_t(a_Height >> 8), 32, 0x28});
    for (int y = 0; y < a_Height; ++y)
        for (int x = 0; x < a_Width; ++x)
        {
            const std::array<uint8_t, 4> pixel = a_Pixel(x, y);
            bytes.insert(bytes.end(), pixel.begin(), pixel.end());
        }
    return bytes;
}

// A panel of the fill in the gold frame in the look of a_State.
std::vector<unsigned char> PanelTarga(int a_Width, int a_Height, const CFill& a_Fill, int a_State)
{
    return Targa(a_Width, a_Height,
                 [&](int a_X, int a_Y)
                 {
                     const SPanelPixel pixel = PanelPixel(a_X, a_Y, a_Width, a_Height, a_Fill, a_State == 2);
                     const Colour shown = StateColour(pixel.m_Colour, a_State);
                     return std::array<uint8_t, 4>{shown.Blue, shown.Green, shown.Red, pixel.m_Alpha};
                 });
}

// A drawn picture in the look of a_State, its frame sunk when down.
std::vector<unsigned char> CanvasTarga(const SCanvas& a_Canvas, int a_State)
{
    return Targa(
        a_Canvas.m_Width, a_Canvas.m_Height,
        [&](int a_X, int a_Y)
        {
            const size_t at = size_t(a_Y) * size_t(a_Canvas.m_Width) + size_t(a_X);
            const int edge = std::min(std::min(a_X, a_Canvas.m_Width - 1 - a_X),
                                      std::min(a_Y, a_Canvas.m_Height - 1 - a_Y));
            const Colour drawn =
                edge < FRAME && a_State == 2
                    ? PanelPixel(a_X, a_Y, a_Canvas.m_Width, a_Canvas.m_Height, SlateFill(), true).m_Colour
                    : a_Canvas.m_Colours[at];
            const Colour shown = StateColour(drawn, a_State);
            return std::array<uint8_t, 4>{shown.Blue, shown.Green, shown.Red, a_Canvas.m_Alpha[at]};
        });
}

using Drawing = std::function<SCanvas(int a_Width, int a_Height)>;

// The pictures drawn by their base names; the others are plain panels, grounds for texts.
std::map<std::string, Drawing> Drawings()
{
    const auto device = [](EDevice a_Device)
    { return [a_Device](int a_Width, int a_Height) { return DevicePicture(a_Device, a_Width, a_Height); }; };
    // The title tile, the options' devices and the start screen's.
    std::map<std::string, Drawing> drawings = {
        {"00030000", TitleTile},
        {"06010000", device(EDevice::Keyboard)},
        {"06020000", device(EDevice::Joystick)},
        {"06030000", device(EDevice::Gamepad)},
        {"1102", device(EDevice::Keyboard)},
        {"1103", device(EDevice::Joystick)},
        {"1101", device(EDevice::Gamepad)},
    };
    // The display modes "06160000" to "06180000" and the difficulties "0300" to "0302".
    for (int n = 0; n < 3; ++n)
    {
        drawings["061" + std::to_string(6 + n) + "0000"] = [n](int a_Width, int a_Height)
        { return DisplayPicture(n, a_Width, a_Height); };
        drawings["030" + std::to_string(n)] = [n](int a_Width, int a_Height)
        { return DifficultyPicture(n, a_Width, a_Height); };
    }
    // The levels "0400" to "0404", the current level "1000" to "1004", none of them "0700".
    for (int n = 0; n < 5; ++n)
    {
        drawings["040" + std::to_string(n)] = [n](int a_Width, int a_Height)
        { return LevelPicture(n + 1, false, a_Width, a_Height); };
        drawings["100" + std::to_string(n)] = [n](int a_Width, int a_Height)
        { return LevelPicture(n + 1, true, a_Width, a_Height); };
    }
    drawings["0700"] = [](int a_Width, int a_Height) { return LevelPicture(0, false, a_Width, a_Height); };
    return drawings;
}

// The picture a name shows, drawn; none for a plain panel.
std::optional<SCanvas> Drawn(const std::string& a_Name, int a_Width, int a_Height)
{
    static const std::map<std::string, Drawing> drawings = Drawings();
    const auto drawing = drawings.find(a_Name);
    if (drawing == drawings.end())
        return std::nullopt;
    return drawing->second(a_Width, a_Height);
}

// "zwart" darkens the screen under a dialog evenly; the others are drawn or panels.
std::vector<unsigned char> ImageTarga(const Picture& a_Image)
{
    if (std::string(a_Image.Name) == "zwart")
        return Targa(a_Image.Width, a_Image.Height,
                     [](int, int) {
                         return std::array<uint8_t, 4>{0, 0, 0, 160};
                     });
    if (const std::optional<SCanvas> drawn = Drawn(a_Image.Name, a_Image.Width, a_Image.Height))
        return CanvasTarga(*drawn, 0);
    return PanelTarga(a_Image.Width, a_Image.Height, SlateFill(), 0);
}

std::vector<unsigned char> StateTarga(const Picture& a_Definition, int a_State)
{
    if (const std::optional<SCanvas> drawn =
            Drawn(a_Definition.Name, a_Definition.Width, a_Definition.Height))
        return CanvasTarga(*drawn, a_State);
    return PanelTarga(a_Definition.Width, a_Definition.Height, SlateFill(), a_State);
}

// Whether a point of a key of a_Size lies on the arrow that points as the last letter
// of the base name says ('l', 'r', 'u', 'd'): a head of a triangle and a shaft.
bool OnArrow(char a_Direction, int a_X, int a_Y, int a_Size)
{
    const int centre = a_Size / 2;
    // Along: from the tail (0) to the tip; across: distance from the arrow's axis.
    int along = 0;
    int across = 0;
    switch (a_Direction)
    {
    case 'l':
        along = a_Size - 1 - a_X, across = a_Y - centre;
        break;
    case 'r':
        along = a_X, across = a_Y - centre;
        break;
    case 'u':
        along = a_Size - 1 - a_Y, across = a_X - centre;
        break;
    default:
        along = a_Y, across = a_X - centre;
        break;
    }
    across = std::abs(across);
    const int tail = a_Size / 5;
    const int neck = a_Size / 2;
    const int tip = a_Size - a_Size / 5;
    const bool shaft = along >= tail && along < neck && across <= a_Size / 14;
    const bool head = along >= neck && along <= tip && across <= (tip - along) * 2 / 3;
    return shaft || head;
}

// A key: the parchment face of the state, with its arrow on the arrow keys.
std::vector<unsigned char> KeyTarga(const Picture& a_Definition, int a_State)
{
    const std::string name = a_Definition.Name;
    const bool arrow = name.rfind("kar", 0) == 0;
    const std::vector<unsigned char> face =
        PanelTarga(a_Definition.Width, a_Definition.Height, ParchmentFill(), a_State);
    if (!arrow)
        return face;
    std::vector<unsigned char> bytes = face;
    constexpr size_t HEADER = 18;
    for (int y = 0; y < a_Definition.Height; ++y)
        for (int x = 0; x < a_Definition.Width; ++x)
            if (OnArrow(name.back(), x, y, a_Definition.Width))
            {
                const size_t at = HEADER + (size_t(y) * size_t(a_Definition.Width) + size_t(x)) * 4;
                bytes[at] = ARROW_INK.Blue;
                bytes[at + 1] = ARROW_INK.Green;
                bytes[at + 2] = ARROW_INK.Red;
            }
    return bytes;
}

// A 24-bit screen background of the glowing wall.
std::vector<unsigned char> Background(int a_Width, int a_Height)
{
    bmp::Image image;
    image.Width = a_Width;
    image.Height = a_Height;
    image.Pixels.reserve(size_t(a_Width) * size_t(a_Height) * 3);
    for (int y = 0; y < a_Height; ++y)
        for (int x = 0; x < a_Width; ++x)
        {
            const Colour wall = GlowingWall(x, y, a_Width, a_Height);
            image.Pixels.insert(image.Pixels.end(), {wall.Blue, wall.Green, wall.Red});
        }
    return bmp::Write(image);
}

std::string GfxName(const std::string& a_File)
{
    return ".\\MenuGfx\\" + a_File;
}

bool WriteArchive()
{
    std::vector<menuarchive::Entry> entries;
    for (const Picture& definition : KEY_DEFINITIONS)
        for (int state = 0; state < STATE_COUNT; ++state)
        {
            const std::vector<unsigned char> bytes = KeyTarga(definition, state);
            entries.emplace_back(std::string(definition.Name) + STATE_SUFFIXES[state] + ".tga",
                                 std::string(bytes.begin(), bytes.end()));
        }
    const menuarchive::Archive archive = menuarchive::BuildArchive(entries);
    // The data file last: the menu takes the archive as present by its ".img".
    return WriteGameFile(".\\MenuRcs.ind", archive.Index) && WriteGameFile(".\\MenuRcs.img", archive.Data);
}
} // namespace

bool WriteMenuPictures()
{
    bool ok = true;
    for (const Picture& image : IMAGES)
        ok &= WriteIfMissing(GfxName(std::string(image.Name) + ".tga"), [&] { return ImageTarga(image); });
    for (const Picture& definition : DEFINITIONS)
        for (int state = 0; state < STATE_COUNT; ++state)
            ok &= WriteIfMissing(GfxName(std::string(definition.Name) + STATE_SUFFIXES[state] + ".tga"),
                                 [&] { return StateTarga(definition, state); });
    for (const char* screen : {"MainScre", "QuickPla", "Difficul", "StartGam", "HighScor"})
        ok &= WriteIfMissing(GfxName(std::string(screen) + ".bmp"), [] { return Background(800, 600); });
    ok &= WriteIfMissing(GfxName("currentc.bmp"), [] { return Background(120, 80); });
    return ok && (GameFileExists(".\\MenuRcs.img") || WriteArchive());
}
} // namespace democontent
