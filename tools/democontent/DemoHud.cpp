// The HUD's demo content: the icon strips and their icon file, the full-screen fade
// bitmaps, the effect pictures the hero's parts load by name, and the communicator's
// panel with its layout in "HUD.ini". Each file is written only where missing.
#include "DemoContent.h"

#include "BmpWriter.h"
#include "ZephFileSystem.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace democontent
{
namespace
{
struct Rgb
{
    uint8_t R, G, B;
};

// A picture with its alpha twin: colour and coverage per pixel.
class Canvas
{
public:
    Canvas(int a_Width, int a_Height)
        : m_Width(a_Width), m_Height(a_Height), m_Colour(size_t(a_Width * a_Height)),
          m_Alpha(size_t(a_Width * a_Height))
    {
    }

    void Fill(int a_Left, int a_Top, int a_Width, int a_Height, Rgb a_Colour, uint8_t a_Alpha = 255)
    {
        for (int y = a_Top; y < a_Top + a_Height; ++y)
            for (int x = a_Left; x < a_Left + a_Width; ++x)
                if (x >= 0 && y >= 0 && x < m_Width && y < m_Height)
                {
                    m_Colour[size_t(y * m_Width + x)] = a_Colour;
                    m_Alpha[size_t(y * m_Width + x)] = a_Alpha;
                }
    }

    // A disc of that radius around the centre.
    void Disc(int a_CX, int a_CY, int a_Radius, Rgb a_Colour)
    {
        for (int y = -a_Radius; y <= a_Radius; ++y)
            for (int x = -a_Radius; x <= a_Radius; ++x)
                if (x * x + y * y <= a_Radius * a_Radius)
                    Fill(a_CX + x, a_CY + y, 1, 1, a_Colour);
    }

    std::vector<unsigned char> Colour() const
    {
        std::vector<uint8_t> pixels;
        for (const Rgb& pixel : m_Colour)
            pixels.insert(pixels.end(), {pixel.B, pixel.G, pixel.R});
        return Write(pixels);
    }

    std::vector<unsigned char> Alpha() const
    {
        std::vector<uint8_t> pixels;
        for (uint8_t alpha : m_Alpha)
            pixels.insert(pixels.end(), {alpha, alpha, alpha});
        return Write(pixels);
    }

private:
    std::vector<unsigned char> Write(std::vector<uint8_t> a_Pixels) const
    {
        bmp::Image image;
        image.Width = m_Width;
        image.Height = m_Height;
        image.Pixels = std::move(a_Pixels);
        return bmp::Write(image);
    }

    int m_Width;
    int m_Height;
    std::vector<Rgb> m_Colour;
    std::vector<uint8_t> m_Alpha;
};

constexpr Rgb GOLD{250, 210, 60};
constexpr Rgb RED{220, 40, 40};
constexpr Rgb DARK{60, 20, 20};
constexpr Rgb BLUE{60, 120, 230};
constexpr Rgb GREEN{60, 200, 80};
constexpr Rgb WHITE{255, 255, 255};

// The seven segments of each digit: top, upper right, lower right, bottom, lower left,
// upper left, middle.
constexpr std::array<const char*, 10> SEGMENTS = {"1111110", "0110000", "1101101", "1111001", "0110011",
                                                  "1011011", "1011111", "1110000", "1111111", "1111011"};

// Digits 0 to 9 in 16 x 16 cells, eight to a row of a 128 x 32 strip.
Canvas Digits()
{
    Canvas canvas(128, 32);
    for (int digit = 0; digit < 10; ++digit)
    {
        const int x = (digit % 8) * 16 + 3;
        const int y = (digit / 8) * 16 + 1;
        const char* on = SEGMENTS[size_t(digit)];
        const int bars[7][4] = {{1, 0, 8, 2}, {8, 1, 2, 6}, {8, 7, 2, 6}, {1, 12, 8, 2},
                                {0, 7, 2, 6}, {0, 1, 2, 6}, {1, 6, 8, 2}};
        for (int segment = 0; segment < 7; ++segment)
            if (on[segment] == '1')
                canvas.Fill(x + bars[segment][0], y + bars[segment][1], bars[segment][2], bars[segment][3],
                            GOLD);
    }
    return canvas;
}

// A container's places: full, half and empty hearts in 16 x 16 cells.
Canvas Hearts()
{
    Canvas canvas(64, 16);
    for (int cell = 0; cell < 3; ++cell)
    {
        const int x = cell * 16;
        canvas.Disc(x + 5, 6, 4, DARK);
        canvas.Disc(x + 11, 6, 4, DARK);
        canvas.Fill(x + 3, 8, 11, 4, DARK);
        canvas.Fill(x + 6, 12, 5, 3, DARK);
        const int filled = cell == 0 ? 16 : (cell == 1 ? 8 : 0);
        for (int y = 0; y < 16; ++y)
            for (int px = 0; px < filled; ++px)
                if (px < 16)
                {
                    // Paint red over the dark heart where it lies.
                    const bool inside = (px - 5) * (px - 5) + (y - 6) * (y - 6) <= 16 ||
                                        (px - 11) * (px - 11) + (y - 6) * (y - 6) <= 16 ||
                                        (px >= 3 && px < 14 && y >= 8 && y < 12) ||
                                        (px >= 6 && px < 11 && y >= 12 && y < 15);
                    if (inside)
                        canvas.Fill(x + px, y, 1, 1, RED);
                }
    }
    return canvas;
}

// Pictures in 32 x 32 cells: a life (the hero's head), a heart, a coin, a potion, a slash.
Canvas Pictures()
{
    Canvas canvas(256, 32);
    canvas.Disc(16, 16, 11, GREEN);
    canvas.Fill(10, 12, 4, 4, DARK);
    canvas.Fill(19, 12, 4, 4, DARK);
    canvas.Disc(32 + 11, 13, 7, RED);
    canvas.Disc(32 + 21, 13, 7, RED);
    canvas.Fill(32 + 6, 16, 21, 6, RED);
    canvas.Fill(32 + 11, 22, 11, 5, RED);
    canvas.Disc(64 + 16, 16, 12, GOLD);
    canvas.Fill(64 + 14, 8, 4, 16, DARK);
    canvas.Fill(96 + 13, 4, 6, 8, BLUE);
    canvas.Disc(96 + 16, 20, 9, BLUE);
    for (int i = 0; i < 24; ++i)
        canvas.Fill(128 + 20 - i / 2, 4 + i, 3, 1, WHITE);
    return canvas;
}

// Twenty enemy marks in 16 x 16 cells, eight to a row: a ring of the kind's colour.
Canvas Enemies()
{
    Canvas canvas(128, 64);
    for (int kind = 0; kind < 20; ++kind)
    {
        const int x = (kind % 8) * 16;
        const int y = (kind / 8) * 16;
        const Rgb colour{uint8_t(80 + kind * 8), uint8_t(200 - kind * 7), uint8_t(60 + (kind % 4) * 45)};
        canvas.Disc(x + 8, y + 8, 6, colour);
        canvas.Disc(x + 8, y + 8, 2, DARK);
    }
    return canvas;
}

// The communicator's panel on the 640 x 480 screen, cut whole from its 256 x 128 picture,
// and the portrait's place on it.
struct SScreenBox
{
    int Left, Right, Top, Bottom;
};
constexpr int PANEL_WIDTH = 256;
constexpr int PANEL_HEIGHT = 128;
constexpr SScreenBox PANEL_ON_SCREEN = {20, 620, 340, 470};
constexpr SScreenBox PORTRAIT_ON_SCREEN = {42, 130, 358, 446};

// A screen position on the panel as a pixel of its picture.
int PanelX(int a_ScreenX)
{
    return (a_ScreenX - PANEL_ON_SCREEN.Left) * PANEL_WIDTH / (PANEL_ON_SCREEN.Right - PANEL_ON_SCREEN.Left);
}
int PanelY(int a_ScreenY)
{
    return (a_ScreenY - PANEL_ON_SCREEN.Top) * PANEL_HEIGHT / (PANEL_ON_SCREEN.Bottom - PANEL_ON_SCREEN.Top);
}

// The communicator's panel: a framed dark plate with a thin gold line round the
// portrait's place, which the panel's stretch onto the screen brings to the portrait's
// place exactly. Inside the line the plate goes on, so that the portrait, which fades
// in once the panel is up, fades in over the plate rather than out of a dark hole.
Canvas Panel()
{
    constexpr Rgb PLATE{20, 24, 60};
    Canvas canvas(PANEL_WIDTH, PANEL_HEIGHT);
    canvas.Fill(0, 0, PANEL_WIDTH, PANEL_HEIGHT, GOLD, 230);
    canvas.Fill(4, 4, PANEL_WIDTH - 8, PANEL_HEIGHT - 8, PLATE, 200);
    const int left = PanelX(PORTRAIT_ON_SCREEN.Left);
    const int top = PanelY(PORTRAIT_ON_SCREEN.Top);
    const int width = PanelX(PORTRAIT_ON_SCREEN.Right) - left;
    const int height = PanelY(PORTRAIT_ON_SCREEN.Bottom) - top;
    canvas.Fill(left - 1, top - 1, width + 2, height + 2, GOLD, 230);
    canvas.Fill(left, top, width, height, PLATE, 200);
    return canvas;
}

// A glow: a soft disc whose alpha falls off toward the rim.
Canvas Glow(Rgb a_Colour, int a_Size)
{
    Canvas canvas(a_Size, a_Size);
    const int half = a_Size / 2;
    for (int y = 0; y < a_Size; ++y)
        for (int x = 0; x < a_Size; ++x)
        {
            const int d2 = (x - half) * (x - half) + (y - half) * (y - half);
            const int alpha = 255 - 255 * d2 / (half * half);
            canvas.Fill(x, y, 1, 1, a_Colour, uint8_t(alpha < 0 ? 0 : alpha));
        }
    return canvas;
}

// The crosshair: a ring with four ticks.
Canvas Crosshair()
{
    Canvas canvas(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const int d2 = (x - 16) * (x - 16) + (y - 16) * (y - 16);
            if (d2 >= 100 && d2 <= 144)
                canvas.Fill(x, y, 1, 1, RED);
        }
    canvas.Fill(15, 0, 2, 8, RED);
    canvas.Fill(15, 24, 2, 8, RED);
    canvas.Fill(0, 15, 8, 2, RED);
    canvas.Fill(24, 15, 8, 2, RED);
    return canvas;
}

Canvas Plain(int a_Size, Rgb a_Colour)
{
    Canvas canvas(a_Size, a_Size);
    canvas.Fill(0, 0, a_Size, a_Size, a_Colour);
    return canvas;
}

bool WritePair(const std::string& a_Name, const Canvas& a_Canvas)
{
    const std::string folder = ZEPH_BITMAPS_FOLDER.GetPath() + "\\";
    return WriteIfMissing(folder + a_Name + ".bmp", [&] { return a_Canvas.Colour(); }) &&
           WriteIfMissing(folder + a_Name + "_a.bmp", [&] { return a_Canvas.Alpha(); });
}

constexpr const char* HUD_ICON_INI =
    "[IconList]\r\nCount=8\r\nico0=Numbers\r\nico1=Hearts\r\nico2=Enemies\r\nico3=PicLife\r\n"
    "ico4=PicHeart\r\nico5=PicCoin\r\nico6=PicPotion\r\nico7=PicSlash\r\n\r\n"
    "[Numbers]\r\nBitMap=hudnumbers.bmp\r\nAlphaBitMap=hudnumbers_a.bmp\r\nBaseX=0\r\nBaseY=0\r\nSizeX=16\r\n"
    "SizeY=16\r\nTotalPerLine=8\r\nTotal=10\r\nType=1\r\n\r\n"
    "[Hearts]\r\nBitMap=hudhearts.bmp\r\nAlphaBitMap=hudhearts_a.bmp\r\nBaseX=0\r\nBaseY=0\r\nSizeX=16\r\n"
    "SizeY=16\r\nTotalPerLine=4\r\nTotal=3\r\nType=5\r\n\r\n"
    "[Enemies]\r\nBitMap=hudenemies.bmp\r\nAlphaBitMap=hudenemies_a.bmp\r\nBaseX=0\r\nBaseY=0\r\nSizeX=16\r\n"
    "SizeY=16\r\nTotalPerLine=8\r\nTotal=20\r\nType=3\r\n\r\n"
    "[PicLife]\r\nBitMap=hudpictures.bmp\r\nAlphaBitMap=hudpictures_a.bmp\r\nBaseX=0\r\nSizeX=32\r\nSizeY="
    "32\r\n"
    "TotalPerLine=1\r\nTotal=1\r\nType=0\r\n\r\n"
    "[PicHeart]\r\nBitMap=hudpictures.bmp\r\nAlphaBitMap=hudpictures_a.bmp\r\nBaseX=32\r\nSizeX=32\r\nSizeY="
    "32\r\n"
    "TotalPerLine=1\r\nTotal=1\r\nType=0\r\n\r\n"
    "[PicCoin]\r\nBitMap=hudpictures.bmp\r\nAlphaBitMap=hudpictures_a.bmp\r\nBaseX=64\r\nSizeX=32\r\nSizeY="
    "32\r\n"
    "TotalPerLine=1\r\nTotal=1\r\nType=0\r\n\r\n"
    "[PicPotion]\r\nBitMap=hudpictures.bmp\r\nAlphaBitMap=hudpictures_a.bmp\r\nBaseX=96\r\nSizeX=32\r\n"
    "SizeY=32\r\nTotalPerLine=1\r\nTotal=1\r\nType=0\r\n\r\n"
    "[PicSlash]\r\nBitMap=hudpictures.bmp\r\nAlphaBitMap=hudpictures_a.bmp\r\nBaseX=128\r\nSizeX=32\r\n"
    "SizeY=32\r\nTotalPerLine=1\r\nTotal=1\r\nType=0\r\n\r\n"
    "[Icon0]\r\nName=LivesPicture\r\nIcon=PicLife\r\nX=16\r\nY=12\r\n"
    "[Icon1]\r\nName=LivesNumber\r\nIcon=Numbers\r\nX=52\r\nY=20\r\n"
    "[Icon2]\r\nName=HealthBar\r\nIcon=Hearts\r\nX=52\r\nY=56\r\n"
    "[Icon3]\r\nName=ScorePicture\r\nIcon=PicCoin\r\nX=520\r\nY=12\r\n"
    "[Icon4]\r\nName=ScoreNumber\r\nIcon=Numbers\r\nX=556\r\nY=20\r\n"
    "[Icon5]\r\nName=PotionPicture\r\nIcon=PicPotion\r\nX=16\r\nY=436\r\n"
    "[Icon6]\r\nName=PotionCount\r\nIcon=Numbers\r\nX=52\r\nY=444\r\n"
    "[Icon7]\r\nName=PotionSeparator\r\nIcon=PicSlash\r\nX=84\r\nY=436\r\n"
    "[Icon8]\r\nName=PotionNumber\r\nIcon=Numbers\r\nX=120\r\nY=444\r\n"
    "[Icon9]\r\nName=EnemyKind\r\nIcon=Enemies\r\nX=600\r\nY=420\r\n"
    "[Icon10]\r\nName=EnemyHealth\r\nIcon=Hearts\r\nX=440\r\nY=444\r\n"
    "[Icon11]\r\nName=HealthPicture\r\nIcon=PicHeart\r\nX=16\r\nY=48\r\n\r\n"
    "[Icon "
    "Define]\r\nDefine0=LivesPicture\r\nDefine1=LivesNumber\r\nDefine2=HealthBar\r\nDefine3=ScorePicture\r\n"
    "Define4=ScoreNumber\r\nDefine5=PotionPicture\r\nDefine6=PotionCount\r\nDefine7=PotionSeparator\r\n"
    "Define8=PotionNumber\r\nDefine9=EnemyKind\r\nDefine10=EnemyHealth\r\nDefine11=HealthPicture\r\n";

// The panel across the bottom of the screen: the plate, the portrait in its frame, the
// text beside it.
std::string HudIni()
{
    const auto box = [](const char* a_Prefix, const SScreenBox& a_Box)
    {
        const std::string prefix(a_Prefix);
        return prefix + "_LEFT=" + std::to_string(a_Box.Left) + "\r\n" + prefix +
               "_RIGHT=" + std::to_string(a_Box.Right) + "\r\n" + prefix +
               "_TOP=" + std::to_string(a_Box.Top) + "\r\n" + prefix +
               "_BOTTOM=" + std::to_string(a_Box.Bottom) + "\r\n";
    };
    return "[Communicator]\r\nASSETS=1\r\nPOPUP_SPEED=300\r\nBOTTOM=140\r\n" +
           box("TEXTRECT", {150, 600, 360, 460}) + box("PORTRAITRECT", PORTRAIT_ON_SCREEN) +
           "FONTNAME=Arial\r\nFONTSIZE=18\r\nFONTXSPACE=0\r\nFONTYSPACE=2\r\nFONTANTIALIASED=1\r\n\r\n"
           "[CommunicatorAsset0]\r\n" +
           box("SCREENRECT", PANEL_ON_SCREEN) + box("UVRECT", {0, PANEL_WIDTH, 0, PANEL_HEIGHT});
}

std::vector<unsigned char> Bytes(const char* a_Text)
{
    const std::string text(a_Text);
    return std::vector<unsigned char>(text.begin(), text.end());
}
} // namespace

bool WriteHudContent()
{
    const std::string settings = ZEPH_SETTINGS_FOLDER.GetPath() + "\\";
    const std::string bitmaps = ZEPH_BITMAPS_FOLDER.GetPath() + "\\";
    bool ok = WriteIfMissing(settings + "HudIcon.INI", [] { return Bytes(HUD_ICON_INI); }) &&
              WriteIfMissing(settings + "HUD.ini", [] { return Bytes(HudIni().c_str()); });
    ok = ok && WritePair("hudnumbers", Digits()) && WritePair("hudhearts", Hearts()) &&
         WritePair("hudpictures", Pictures()) && WritePair("hudenemies", Enemies()) &&
         WritePair("communic", Panel()) && WritePair("crosshair", Crosshair()) &&
         WritePair("KdSdw", Glow(Rgb{0, 0, 0}, 32));
    for (int score = 0; score < 5; ++score)
        ok = ok &&
             WritePair("score" + std::to_string(score), Glow(Rgb{uint8_t(120 + score * 30), 220, 90}, 32));
    ok = ok &&
         WriteIfMissing(bitmaps + "HUDBlack.bmp",
                        [] {
                            return Plain(16, Rgb{0, 0, 0}).Colour();
                        }) &&
         WriteIfMissing(bitmaps + "HUDWhite.bmp", [] { return Plain(16, WHITE).Colour(); });
    return ok;
}
} // namespace democontent
