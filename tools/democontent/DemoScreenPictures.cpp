/*
 * Draws the pictures of the loading, retry and results screens in memory. Each builder makes a
 * blank canvas and hands Paint a function that answers colour and alpha for one pixel, mostly by
 * way of PanelPixel or a room view. ScreenPictures gathers the canvases under their names.
 * ColourBitmap and AlphaBitmap then turn one canvas into two bitmaps of the same size, since the
 * colours and the alpha are written apart.
 */
#include "DemoScreenPictures.h"

#include "BmpWriter.h"
#include "DemoRoomLooks.h"
#include "DemoSigns.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace democontent
{
namespace
{
// Screen files place their pictures on a virtual screen of this size.
constexpr float VIRTUAL_WIDTH = 640, VIRTUAL_HEIGHT = 480;
constexpr int BACKGROUND_SIZE = 256;
constexpr int LANGUAGE_ROWS = 8;

struct SArea
{
    float m_Left, m_Top, m_Right, m_Bottom; // virtual pixels
};

// Calls a_Pixel once for every pixel, row by row from the top, and overwrites both colour and
// alpha, so nothing of the blank canvas remains.
void Paint(SCanvas& a_Canvas, const std::function<SPanelPixel(int, int)>& a_Pixel)
{
    for (int y = 0; y < a_Canvas.m_Height; ++y)
        for (int x = 0; x < a_Canvas.m_Width; ++x)
        {
            const SPanelPixel pixel = a_Pixel(x, y);
            const size_t at = size_t(y) * size_t(a_Canvas.m_Width) + size_t(x);
            a_Canvas.m_Colours[at] = pixel.m_Colour;
            a_Canvas.m_Alpha[at] = pixel.m_Alpha;
        }
}

// A full-screen background: the glowing wall with slate panels in gold frames over the
// areas where the screen writes its texts, so that they read on a quiet ground.
SCanvas Background(const std::vector<SArea>& a_Panels)
{
    SCanvas canvas = BlankCanvas(BACKGROUND_SIZE, BACKGROUND_SIZE);
    const float sx = BACKGROUND_SIZE / VIRTUAL_WIDTH, sy = BACKGROUND_SIZE / VIRTUAL_HEIGHT;
    Paint(canvas,
          [&](int a_X, int a_Y) -> SPanelPixel
          {
              for (const SArea& area : a_Panels)
              {
                  // Both edges are scaled and cut to whole pixels before the size is taken, so the
                  // right and bottom edges land where their own coordinates say. An area from 140
                  // to 500 across becomes left 56 and width 144.
                  const int left = int(area.m_Left * sx), top = int(area.m_Top * sy);
                  const int width = int(area.m_Right * sx) - left, height = int(area.m_Bottom * sy) - top;
                  if (a_X >= left && a_X < left + width && a_Y >= top && a_Y < top + height)
                  {
                      const SPanelPixel panel = PanelPixel(a_X - left, a_Y - top, width, height, SlateFill());
                      // The panel's clear corners and half transparent rim are not blended: those
                      // pixels fall through to the wall, which keeps the whole background opaque.
                      // Where areas overlap, the first one with an opaque pixel wins.
                      if (panel.m_Alpha == 255)
                          return panel;
                  }
              }
              return {GlowingWall(a_X, a_Y, BACKGROUND_SIZE, BACKGROUND_SIZE), 255};
          });
    return canvas;
}

// Letters of the name plaque, five columns of seven rows, a set bit a lit pixel.
struct SGlyph
{
    char m_Letter;
    // Top row first; OnLetter reads bit 4 as the leftmost column and bit 0 as the rightmost.
    uint8_t m_Rows[7];
};
constexpr SGlyph GLYPHS[] = {
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}}, {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}};
constexpr char NAME[] = "KADRO";
// In canvas pixels per glyph pixel, and in glyph pixels between letters. Each letter thus advances
// (5 + 1) * 3 = 18 pixels.
constexpr int GLYPH_SCALE = 3, GLYPH_GAP = 1;

// Column 5, the gap, and rows outside the glyph are never lit. A letter that GLYPHS lacks stays
// blank but still takes up its width in OnLettering.
bool OnLetter(char a_Letter, int a_Column, int a_Row)
{
    for (const SGlyph& glyph : GLYPHS)
        if (glyph.m_Letter == a_Letter)
            return a_Column >= 0 && a_Column < 5 && a_Row >= 0 && a_Row < 7 &&
                   (glyph.m_Rows[a_Row] >> (4 - a_Column)) & 1;
    return false;
}
} // namespace

bool OnLettering(const std::string& a_Text, int a_Scale, int a_X, int a_Y, int a_Width, int a_Top)
{
    const int letters = int(a_Text.size());
    const int advance = (5 + GLYPH_GAP) * a_Scale;
    // The gap after the last letter is left out of the centring: five letters at scale 3 are 90 -
    // 3 = 87 pixels wide, so on a width of 128 they start at 20.
    const int left = (a_Width - letters * advance + GLYPH_GAP * a_Scale) / 2;
    const int x = a_X - left, y = a_Y - a_Top;
    // Negative offsets must be turned away here, because division rounds towards zero and would
    // place them on the first letter. The upper bound on x also keeps the index into a_Text in
    // range; rows that are too low are left to OnLetter.
    if (x < 0 || y < 0 || x >= letters * advance)
        return false;
    return OnLetter(a_Text[size_t(x / advance)], (x % advance) / a_Scale, y / a_Scale);
}

namespace
{
// Whether a pixel of a plaque a_Width x a_Height lies on the name, centred.
bool OnName(int a_X, int a_Y, int a_Width, int a_Height)
{
    return OnLettering(NAME, GLYPH_SCALE, a_X, a_Y, a_Width, (a_Height - 7 * GLYPH_SCALE) / 2);
}

// The name plaque, once per language: gold letters with a dark shadow on framed slate.
SCanvas Logo()
{
    constexpr int WIDTH = 128, HEIGHT = 32;
    SCanvas canvas = BlankCanvas(WIDTH, HEIGHT * LANGUAGE_ROWS);
    Paint(canvas,
          [&](int a_X, int a_Y) -> SPanelPixel
          {
              // Every strip of 32 rows repeats the same plaque, one for each of the LANGUAGE_ROWS.
              const int y = a_Y % HEIGHT;
              // The letters are tested before their shadow, so they cover it where both fall. They
              // span rows 5 to 25 of the strip and darken downwards from 85 to 25 percent.
              if (OnName(a_X, y, WIDTH, HEIGHT))
                  return {Lighter(GOLD_LIGHT, 100 - 3 * y), 255};
              // Asking about the pixel up and to the left shifts the shadow one pixel down and to
              // the right.
              if (OnName(a_X - 1, y - 1, WIDTH, HEIGHT))
                  return {{20, 12, 4}, 255};
              return PanelPixel(a_X, y, WIDTH, HEIGHT, SlateFill());
          });
    return canvas;
}

// The progress bar: polished gold, light along its top.
SCanvas ProgressBar()
{
    SCanvas canvas = BlankCanvas(64, 8);
    Paint(canvas,
          [](int a_X, int a_Y) -> SPanelPixel
          {
              // The top row is brightest and the bottom row darkest; between them the light falls
              // from 94 percent in row 1 to 64 in row 6, with 4 percent more in every second
              // stripe of eight columns.
              const int shine = a_Y == 0 ? 115 : a_Y == 7 ? 55 : 100 - 6 * a_Y + 4 * ((a_X / 8) % 2);
              return {Lighter(GOLD_LIGHT, shine), 255};
          });
    return canvas;
}

// A slate panel in the gold frame, for a screen drawn over the game.
SCanvas Panel()
{
    constexpr int SIZE = 128;
    SCanvas canvas = BlankCanvas(SIZE, SIZE);
    Paint(canvas, [](int a_X, int a_Y) { return PanelPixel(a_X, a_Y, SIZE, SIZE, SlateFill()); });
    return canvas;
}

// A button: its look above its highlighted look, each a slate panel; highlighted lighter.
SCanvas Button()
{
    constexpr int WIDTH = 64, HEIGHT = 32;
    SCanvas canvas = BlankCanvas(WIDTH, 2 * HEIGHT);
    Paint(canvas,
          [&](int a_X, int a_Y) -> SPanelPixel
          {
              // The row within the half is used, so both looks get a complete frame. Only the
              // colour is lightened below; the alpha, and with it the outline, stays the same.
              SPanelPixel pixel = PanelPixel(a_X, a_Y % HEIGHT, WIDTH, HEIGHT, SlateFill());
              if (a_Y >= HEIGHT)
                  pixel.m_Colour = Lighter(pixel.m_Colour, 160);
              return pixel;
          });
    return canvas;
}

// A framed view into a sub level's room: its walls, floor and ceiling in its light, a door
// in the far wall.
class CRoomView
{
public:
    // Makes the four pictures once, so that At only has to look up texels. Nothing refers to
    // a_Look afterwards, which lets RoomView pass a temporary.
    explicit CRoomView(const SRoomLook& a_Look)
        : m_Walls(materials::Make(a_Look.m_Walls, 64, 64)), m_Floor(materials::Make(a_Look.m_Floor, 64, 64)),
          m_Ceiling(materials::Make(a_Look.m_Ceiling, 64, 64)),
          m_Door(materials::Make(a_Look.m_Door, 64, 64)), m_Light(a_Look.m_Light)
    {
    }

    // The colour seen through a_X, a_Y of a square view a_Size wide.
    Colour At(int a_X, int a_Y, int a_Size) const
    {
        // The eye sits at the origin and looks along z: side walls 1 away, the floor 0.7 below,
        // the ceiling 1.1 above and the far wall 3.2 ahead.
        constexpr float HALF_WIDTH = 1, FLOOR = -0.7f, CEILING = 1.1f, DEPTH = 3.2f, TEXELS = 40;
        const float dx = (2 * (float(a_X) + 0.5f) / float(a_Size) - 1) * 0.85f;
        const float dy = (1 - 2 * (float(a_Y) + 0.5f) / float(a_Size)) * 0.85f;
        // The ray advances 1 in z per unit of t, so t is the depth. It starts at the far wall, and
        // each surface that is hit nearer takes over with its own picture and light. The 1e-4
        // limits keep rays almost parallel to a surface from dividing by zero.
        float t = DEPTH;
        const materials::Picture* picture = &m_Walls;
        float light = 0.9f;
        if (std::abs(dx) > 1e-4f && HALF_WIDTH / std::abs(dx) < t)
            t = HALF_WIDTH / std::abs(dx), light = 0.7f;
        if (dy < -1e-4f && FLOOR / dy < t)
            t = FLOOR / dy, picture = &m_Floor, light = 1.0f;
        if (dy > 1e-4f && CEILING / dy < t)
            t = CEILING / dy, picture = &m_Ceiling, light = 0.55f;
        // The hit point picks the two texture axes: x and z on floor and ceiling, z and height on
        // the side walls, x and height on the far wall. Height is negated because picture rows run
        // downwards.
        const float x = dx * t, y = dy * t, z = t;
        float u = 0, v = 0;
        if (picture == &m_Floor || picture == &m_Ceiling)
            u = x, v = z;
        else if (t < DEPTH)
            u = z, v = -y;
        else
        {
            u = x, v = -y;
            // The door stands on the far wall, 0.7 wide and reaching up to 0.45. Its coordinates
            // are counted from its own top left corner, so its picture starts there.
            if (std::abs(x) < 0.35f && y < 0.45f)
                picture = &m_Door, u = x + 0.35f, v = 0.45f - y;
        }
        // The second % brings negative coordinates into range: -0.01 gives texel -1, which becomes
        // 63 in a picture of 64.
        const auto texel = [&](float a_Coordinate, int a_Size)
        { return ((int(std::floor(a_Coordinate * TEXELS)) % a_Size) + a_Size) % a_Size; };
        const materials::Rgb& c =
            picture->Palette[picture->Pixels[size_t(texel(v, picture->Height)) * size_t(picture->Width) +
                                             size_t(texel(u, picture->Width))]];
        // Surfaces darken with depth: full light up to 1.4, and 0.55 of it at the far wall.
        const float shade = light * std::clamp(1.35f - 0.25f * t, 0.2f, 1.0f);
        const auto lit = [&](uint8_t a_Value, uint8_t a_Light)
        { return uint8_t(std::min(255.0f, float(a_Value) * shade * float(a_Light) / 255.0f * 1.2f)); };
        return {lit(c.Red, m_Light.Red), lit(c.Green, m_Light.Green), lit(c.Blue, m_Light.Blue)};
    }

private:
    materials::Picture m_Walls, m_Floor, m_Ceiling, m_Door;
    materials::Rgb m_Light;
};

SCanvas LevelView(int a_SubLevel)
{
    constexpr int SIZE = 128;
    SCanvas canvas = BlankCanvas(SIZE, SIZE);
    const SCanvas view = RoomView(a_SubLevel, SIZE, SIZE);
    Paint(canvas,
          [&](int a_X, int a_Y) -> SPanelPixel
          {
              const SPanelPixel frame = PanelPixel(a_X, a_Y, SIZE, SIZE, SlateFill());
              // The same distance to the rim as in PanelPixel, so the view fills exactly what the
              // frame leaves free. The frame's pixels keep their alpha, and the view's outer three
              // pixels are hidden under it.
              const int edge = std::min(std::min(a_X, SIZE - 1 - a_X), std::min(a_Y, SIZE - 1 - a_Y));
              return edge < FRAME ? frame : SPanelPixel{view.m_Colours[size_t(a_Y * SIZE + a_X)], 255};
          });
    return canvas;
}

// a_Pixel gets the index into the canvas arrays rather than a position, which lets one writer
// serve both colours and alpha. TopDown matches the canvas, whose first row is the top one.
std::vector<unsigned char> Bitmap(const SCanvas& a_Canvas, const std::function<Colour(size_t)>& a_Pixel)
{
    bmp::Image image;
    image.Width = a_Canvas.m_Width;
    image.Height = a_Canvas.m_Height;
    image.TopDown = true;
    image.Pixels.reserve(a_Canvas.m_Colours.size() * 3);
    for (size_t i = 0; i < a_Canvas.m_Colours.size(); ++i)
    {
        const Colour colour = a_Pixel(i);
        image.Pixels.insert(image.Pixels.end(), {colour.Blue, colour.Green, colour.Red});
    }
    return bmp::Write(image);
}
} // namespace

SCanvas RoomView(int a_SubLevel, int a_Width, int a_Height, int a_Block)
{
    SCanvas canvas = BlankCanvas(a_Width, a_Height);
    const std::optional<SRoomLook> look = RoomLookOf("Level1_" + std::to_string(a_SubLevel) + ".bsp");
    const CRoomView view(look.value_or(SRoomLook{}));
    // The middle of a square view as wide as the picture, seen in blocks of a_Block pixels.
    const int size = std::max(a_Width, a_Height), block = std::max(1, a_Block);
    Paint(canvas,
          [&](int a_X, int a_Y) -> SPanelPixel
          {
              // All pixels of a block take the colour at its middle: with blocks of 8, columns 0
              // to 7 look at 4. The last term crops the square evenly: a 640 x 480 picture skips
              // 80 rows at the top and at the bottom.
              const int x = a_X / block * block + block / 2 + (size - a_Width) / 2;
              const int y = a_Y / block * block + block / 2 + (size - a_Height) / 2;
              // The middle of a cut-off last block can lie beyond the view: at size 100 with
              // blocks of 16, column 96 would look at 104, so it is held at 99.
              return {view.At(std::min(x, size - 1), std::min(y, size - 1), size), 255};
          });
    return canvas;
}

std::vector<SScreenPicture> ScreenPictures()
{
    // The loading screen writes its texts at 100, 320 and 370, the results screen its rows
    // from 90 down to 440, the retry screen on its own panel.
    std::vector<SScreenPicture> pictures = {
        {"LoadBgnd", Background({{140, 92, 500, 130}, {100, 306, 540, 404}})},
        {"LoadLogo", Logo()},
        {"LoadProg", ProgressBar()},
        {"RetryBgnd", Panel()},
        {"RetryLogo", Logo()},
        {"RetryYes", Button()},
        {"RetryNo", Button()},
        {"DebriefBgnd", Background({{80, 84, 560, 462}})},
        {"DebriefLogo", Logo()},
        {"DebriefPotion", SignCanvas(PotionSign)},
        {"DebriefMoney", SignCanvas(MoneyBagSign)},
        {"DebriefEnemy", SignCanvas(SkullSign)},
        {"DebriefSecret", SignCanvas(StarSign)},
    };
    // One view for each sub level that RoomLookOf has a look for, LoadLvl1 to LoadLvl5.
    for (int subLevel = 1; subLevel <= 5; ++subLevel)
        pictures.push_back({"LoadLvl" + std::to_string(subLevel), LevelView(subLevel)});
    return pictures;
}

std::vector<unsigned char> ColourBitmap(const SCanvas& a_Canvas)
{
    return Bitmap(a_Canvas, [&](size_t a_At) { return a_Canvas.m_Colours[a_At]; });
}

// Writes the alpha as grey: opaque pixels become white, a panel's corners black and its rim mid
// grey.
std::vector<unsigned char> AlphaBitmap(const SCanvas& a_Canvas)
{
    return Bitmap(a_Canvas,
                  [&](size_t a_At)
                  {
                      const uint8_t alpha = a_Canvas.m_Alpha[a_At];
                      return Colour{alpha, alpha, alpha};
                  });
}
} // namespace democontent
