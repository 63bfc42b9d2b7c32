/*
 * Paints small menu pictures pixel by pixel into canvases that are returned by value; nothing is
 * kept between calls. Panel lays down the slate and frame, then asks a drawing for the colour of
 * each pixel inside the frame. The devices and the padlock are such drawings, pure functions of a
 * point. The title, room views and skulls go onto an empty panel afterwards by pixel index, so
 * that code must keep clear of the frame itself.
 */
#include "DemoMenuIcons.h"

#include "DemoScreenPictures.h"
#include "DemoSigns.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace democontent
{
namespace
{
constexpr Colour INK = {28, 26, 34};
constexpr Colour STEEL = {70, 72, 82};
constexpr Colour KEY = {214, 200, 160};
// Also the red of the joystick's fire button and of one gamepad button.
constexpr Colour BALL = {200, 40, 36};
constexpr Colour GREEN_BUTTON = {60, 170, 70};
constexpr Colour BLUE_BUTTON = {60, 110, 210};
// A caption written at the bottom of a picture stands this far above its bottom edge and
// is this high; a level's view is darkened behind it.
constexpr int CAPTION_BOTTOM = 16, CAPTION_HEIGHT = 22;

// A drawing in coordinates of the panel's inside from 0 to 1 each way: a colour, or none
// where the slate shows.
using Drawing = std::function<std::optional<Colour>(float, float)>;

// The slate panel in the gold frame with the drawing inside the frame.
SCanvas Panel(int a_Width, int a_Height, const Drawing& a_Drawing)
{
    SCanvas canvas = BlankCanvas(a_Width, a_Height);
    const float insideWidth = float(a_Width - 2 * FRAME), insideHeight = float(a_Height - 2 * FRAME);
    for (int y = 0; y < a_Height; ++y)
        for (int x = 0; x < a_Width; ++x)
        {
            const size_t at = size_t(y) * size_t(a_Width) + size_t(x);
            const SPanelPixel panel = PanelPixel(x, y, a_Width, a_Height, SlateFill());
            canvas.m_Colours[at] = panel.m_Colour;
            canvas.m_Alpha[at] = panel.m_Alpha;
            // Steps to the nearest border, 0 on the outermost pixels. On a picture no wider or
            // higher than two frames every pixel stops here, so the divisions by the inside size
            // are not reached.
            const int edge = std::min(std::min(x, a_Width - 1 - x), std::min(y, a_Height - 1 - y));
            if (edge < FRAME)
                continue;
            // Half a pixel is added to sample at pixel centres: 100 pixels inside give 0.005 to
            // 0.995. A drawing changes the colour only; the alpha stays the panel's.
            if (const std::optional<Colour> drawn = a_Drawing((float(x - FRAME) + 0.5f) / insideWidth,
                                                              (float(y - FRAME) + 0.5f) / insideHeight))
                canvas.m_Colours[at] = *drawn;
        }
    return canvas;
}

bool InBox(float a_X, float a_Y, float a_Left, float a_Top, float a_Right, float a_Bottom)
{
    // The left and top edges belong to the box, the right and bottom ones do not, so boxes that
    // touch share no point.
    return a_X >= a_Left && a_X < a_Right && a_Y >= a_Top && a_Y < a_Bottom;
}

// Distance in units of the panel's height, so that circles stay round on a wide panel.
float Distance(float a_X, float a_Y, float a_Cx, float a_Cy, float a_Aspect)
{
    // a_Aspect is the inside's width over its height. A radius of 0.1 thus means a tenth of the
    // inside height in both directions.
    return std::hypot((a_X - a_Cx) * a_Aspect, a_Y - a_Cy);
}

// Lit from the top: lighter at the top of its box, darker at the bottom.
Colour Shaded(Colour a_Colour, float a_Y, float a_Top, float a_Bottom)
{
    // The clamp holds the factor between 130 and 70 for points outside the box. The division comes
    // first, so a_Top and a_Bottom must differ.
    return Lighter(a_Colour, int(130 - 60 * std::clamp((a_Y - a_Top) / (a_Bottom - a_Top), 0.0f, 1.0f)));
}

// Takes no aspect, as nothing in it is round: the keyboard stretches with the panel.
std::optional<Colour> Keyboard(float a_X, float a_Y)
{
    constexpr float LEFT = 0.06f, TOP = 0.22f, RIGHT = 0.94f, BOTTOM = 0.82f;
    if (!InBox(a_X, a_Y, LEFT, TOP, RIGHT, BOTTOM))
        return std::nullopt;
    // Three rows of ten keys and a space bar, in a gold-rimmed case.
    const float u = (a_X - LEFT) / (RIGHT - LEFT), v = (a_Y - TOP) / (BOTTOM - TOP);
    if (u < 0.03f || u > 0.97f || v < 0.07f || v > 0.93f)
        return Shaded(GOLD_DARK, a_Y, TOP, BOTTOM);
    // Splits v from 0.1 to 0.9 into four rows: v = 0.6 gives 2.5, the middle of row 2. The strips
    // above and below come out as row -1 and row 4 and turn to ink.
    const float row = (v - 0.1f) / 0.8f * 4;
    const int rowIndex = int(std::floor(row));
    const float inRow = row - float(rowIndex);
    if (rowIndex < 0 || rowIndex > 3 || inRow < 0.15f || inRow > 0.85f)
        return INK;
    // Ten columns over u from 0.05 to 0.95, each with a gap at both sides. At u = 0.5 the result
    // is 5.0, a gap in the upper three rows but inside the space bar of the last.
    const float key = (u - 0.05f) / 0.9f * 10;
    const bool space = rowIndex == 3 && key > 2.3f && key < 7.7f;
    const bool inKey = rowIndex < 3 && key >= 0 && key < 10 && key - std::floor(key) > 0.12f &&
                       key - std::floor(key) < 0.88f;
    return space || inKey ? Shaded(KEY, inRow, 0, 1) : INK;
}

// The first test that matches wins, so the parts are tested from front to back: ball, stick, fire
// button, base. The ball's brightness is measured from a point up and left of its centre, which
// places the highlight there.
std::optional<Colour> Joystick(float a_X, float a_Y, float a_Aspect)
{
    // The ball on top of the leaning stick, the base with its fire button.
    if (Distance(a_X, a_Y, 0.57f, 0.24f, a_Aspect) < 0.14f)
        return Lighter(BALL, int(150 - 400 * Distance(a_X, a_Y, 0.54f, 0.2f, a_Aspect)));
    const float along = std::clamp((a_Y - 0.24f) / (0.74f - 0.24f), 0.0f, 1.0f);
    // The stick's middle moves from 0.57 under the ball to 0.5 at the base; halfway down, at a_Y =
    // 0.49, it is 0.535.
    const float stickX = 0.57f - 0.07f * along;
    // The shading runs across the stick, with X passed in place of Y, so its left side is the
    // lighter one.
    if (a_Y > 0.24f && a_Y < 0.74f && std::abs(a_X - stickX) * a_Aspect < 0.045f)
        return Shaded(STEEL, a_X, stickX - 0.05f, stickX + 0.05f);
    // Must come before the base, whose box starts at 0.72 and would hide the button's lower part.
    if (Distance(a_X, a_Y, 0.32f, 0.7f, a_Aspect) < 0.07f)
        return Lighter(BALL, 110);
    // Multiplying the aspect by 0.3 flattens the circle into a mound 0.07 high each way from its
    // centre but about 0.23 wide, in inside heights.
    if (InBox(a_X, a_Y, 0.2f, 0.72f, 0.8f, 0.9f) || Distance(a_X, a_Y, 0.5f, 0.74f, a_Aspect * 0.3f) < 0.07f)
        return a_Y < 0.75f ? GOLD_LIGHT : Shaded(STEEL, a_Y, 0.7f, 0.9f);
    return std::nullopt;
}

// The cross and buttons are tested before the body, which would otherwise cover them.
std::optional<Colour> Gamepad(float a_X, float a_Y, float a_Aspect)
{
    // The cross on the left, four buttons on the right, on a body with two grips.
    const float crossX = 0.3f, crossY = 0.47f, arm = 0.13f, thickness = 0.05f;
    const float dx = std::abs(a_X - crossX) * a_Aspect, dy = std::abs(a_Y - crossY);
    if ((dx < thickness && dy < arm) || (dy < thickness && dx < arm))
        return INK;
    // Top, bottom, left, right. The colours below go by this order: top and left green, bottom
    // red, right blue.
    const float buttons[][2] = {{0.7f, 0.36f}, {0.7f, 0.58f}, {0.62f, 0.47f}, {0.78f, 0.47f}};
    for (int n = 0; n < 4; ++n)
        if (Distance(a_X, a_Y, buttons[n][0], buttons[n][1], a_Aspect) < 0.065f)
            return n % 2 == 0 ? GREEN_BUTTON : n == 1 ? BALL : BLUE_BUTTON;
    const bool body = InBox(a_X, a_Y, 0.22f, 0.22f, 0.78f, 0.7f) ||
                      Distance(a_X, a_Y, 0.22f, 0.55f, a_Aspect) < 0.3f ||
                      Distance(a_X, a_Y, 0.78f, 0.55f, a_Aspect) < 0.3f;
    if (!body || a_Y < 0.2f || a_Y > 0.88f)
        return std::nullopt;
    return a_Y < 0.26f ? GOLD_LIGHT : Shaded(STEEL, a_Y, 0.2f, 0.9f);
}

std::optional<Colour> Padlock(float a_X, float a_Y, float a_Aspect)
{
    const float ring = Distance(a_X, a_Y, 0.5f, 0.42f, a_Aspect);
    // Only the upper half of the ring is drawn; it ends at 0.42, where the lock's body begins.
    if (a_Y < 0.42f && ring > 0.14f && ring < 0.22f)
        return Shaded(Lighter(STEEL, 190), a_Y, 0.2f, 0.45f);
    // The half width is divided by the aspect to keep the body's shape on wide panels: at aspect 2
    // it spans X from 0.36 to 0.64.
    if (InBox(a_X, a_Y, 0.5f - 0.28f / a_Aspect, 0.42f, 0.5f + 0.28f / a_Aspect, 0.85f))
    {
        const bool keyhole = Distance(a_X, a_Y, 0.5f, 0.58f, a_Aspect) < 0.06f ||
                             (std::abs(a_X - 0.5f) * a_Aspect < 0.025f && a_Y > 0.58f && a_Y < 0.74f);
        return keyhole ? INK : Shaded(GOLD_LIGHT, a_Y, 0.42f, 0.85f);
    }
    return std::nullopt;
}

// Copies a_Picture onto a_Canvas with its top left at a_Left, a_Top.
void Place(SCanvas& a_Canvas, const SCanvas& a_Picture, int a_Left, int a_Top)
{
    // Pixels outside the canvas are dropped. Any alpha above 0 copies the full colour without
    // blending, and the canvas keeps its own alpha.
    for (int y = 0; y < a_Picture.m_Height; ++y)
        for (int x = 0; x < a_Picture.m_Width; ++x)
        {
            const int tx = a_Left + x, ty = a_Top + y;
            if (tx < 0 || ty < 0 || tx >= a_Canvas.m_Width || ty >= a_Canvas.m_Height)
                continue;
            const size_t from = size_t(y) * size_t(a_Picture.m_Width) + size_t(x);
            if (a_Picture.m_Alpha[from] > 0)
                a_Canvas.m_Colours[size_t(ty) * size_t(a_Canvas.m_Width) + size_t(tx)] =
                    a_Picture.m_Colours[from];
        }
}
} // namespace

SCanvas TitleTile(int a_Width, int a_Height)
{
    // Sizes follow the height alone: 100 pixels give scales 5 and 2, with the name at row 20 and
    // the subtitle at 63. The lower limit of 1 also keeps the gradient's divisor from being 0.
    const int nameScale = std::max(1, a_Height / 20), subtitleScale = std::max(1, nameScale / 2);
    const int nameTop = a_Height * 2 / 10, subtitleTop = nameTop + 8 * nameScale + 3;
    SCanvas canvas = Panel(a_Width, a_Height, [](float, float) { return std::nullopt; });
    for (int y = FRAME; y < a_Height - FRAME; ++y)
        for (int x = FRAME; x < a_Width - FRAME; ++x)
        {
            // The order of the tests is the layering: the name hides its own shadow, which is the
            // same lettering one pixel right and down.
            Colour& colour = canvas.m_Colours[size_t(y) * size_t(a_Width) + size_t(x)];
            if (OnLettering("KADRO", nameScale, x, y, a_Width, nameTop))
                colour = Lighter(GOLD_LIGHT, 100 - 40 * (y - nameTop) / (7 * nameScale));
            else if (OnLettering("KADRO", nameScale, x - 1, y - 1, a_Width, nameTop))
                colour = {20, 12, 4};
            else if (OnLettering("NACHTMOOR", subtitleScale, x, y, a_Width, subtitleTop))
                colour = Lighter(GOLD_LIGHT, 80);
            else if (y == subtitleTop - 2 && std::abs(x - a_Width / 2) < a_Width * 3 / 10)
                colour = GOLD_DARK;
        }
    return canvas;
}

SCanvas DevicePicture(EDevice a_Device, int a_Width, int a_Height)
{
    // Measured inside the frame, since the drawings' coordinates span that area and not the whole
    // picture.
    const float aspect = float(a_Width - 2 * FRAME) / float(a_Height - 2 * FRAME);
    switch (a_Device)
    {
    case EDevice::Keyboard:
        return Panel(a_Width, a_Height, Keyboard);
    case EDevice::Joystick:
        return Panel(a_Width, a_Height, [=](float a_X, float a_Y) { return Joystick(a_X, a_Y, aspect); });
    default:
        return Panel(a_Width, a_Height, [=](float a_X, float a_Y) { return Gamepad(a_X, a_Y, aspect); });
    }
}

SCanvas DisplayPicture(int a_Quality, int a_Width, int a_Height)
{
    constexpr int BLOCKS[] = {6, 3, 1};
    SCanvas canvas = Panel(a_Width, a_Height, [](float, float) { return std::nullopt; });
    // Clamped because it indexes BLOCKS; a quality out of range shows the nearest one.
    const int quality = std::clamp(a_Quality, 0, 2);
    Place(canvas, RoomView(1, a_Width - 2 * FRAME, a_Height - 2 * FRAME, BLOCKS[quality]), FRAME, FRAME);
    return canvas;
}

SCanvas DifficultyPicture(int a_Difficulty, int a_Width, int a_Height)
{
    // The skulls fill the panel, dimmed, so that the difficulty's name reads over them.
    const int count = std::clamp(a_Difficulty, 0, 2) + 1;
    // One size for all, so that three fit side by side.
    const int gap = 1, size = std::min(a_Height - 2 * FRAME - 4, (a_Width - 2 * FRAME - 4 - 2 * gap) / 3);
    // Centres the row by its own count, so one or two skulls also stand in the middle. With an
    // inside of 100 by 60, size is 31 and three skulls take 95 pixels.
    const int left = (a_Width - count * size - (count - 1) * gap) / 2, top = (a_Height - size) / 2;
    // Converts a skull's pixels to the sign's own coordinates. The loops below do not clip as
    // Place does; they rely on size leaving a margin within the frame. A size of 0 or less draws
    // nothing.
    const float scale = float(SIGN_SIZE) / float(size);
    SCanvas canvas = Panel(a_Width, a_Height, [](float, float) { return std::nullopt; });
    for (int n = 0; n < count; ++n)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (const std::optional<Colour> skull =
                        SkullSign((float(x) + 0.5f) * scale, (float(y) + 0.5f) * scale))
                    canvas
                        .m_Colours[size_t(top + y) * size_t(a_Width) + size_t(left + n * (size + gap) + x)] =
                        Lighter(*skull, 55);
    return canvas;
}

SCanvas LevelPicture(int a_SubLevel, bool a_Current, int a_Width, int a_Height)
{
    const float aspect = float(a_Width - 2 * FRAME) / float(a_Height - 2 * FRAME);
    // Stretching Y by 1.15 shrinks the padlock upwards: its bottom moves from 0.85 to about 0.74,
    // leaving slate below.
    if (a_SubLevel <= 0)
        return Panel(a_Width, a_Height,
                     [=](float a_X, float a_Y) { return Padlock(a_X, a_Y * 1.15f, aspect); });
    SCanvas canvas = Panel(a_Width, a_Height, [](float, float) { return std::nullopt; });
    const int viewWidth = a_Width - 2 * FRAME, viewHeight = a_Height - 2 * FRAME;
    SCanvas view = RoomView(a_SubLevel, viewWidth, viewHeight);
    // A row of the view, which starts FRAME below the picture's top; hence FRAME is subtracted as
    // well.
    const int captionTop = a_Height - FRAME - CAPTION_BOTTOM - CAPTION_HEIGHT;
    for (int y = 0; y < viewHeight; ++y)
        for (int x = 0; x < viewWidth; ++x)
        {
            Colour& colour = view.m_Colours[size_t(y) * size_t(viewWidth) + size_t(x)];
            if (a_Current && std::min(std::min(x, viewWidth - 1 - x), std::min(y, viewHeight - 1 - y)) < 2)
                colour = GOLD_LIGHT;
            else if (!a_Current && y >= captionTop && y < captionTop + CAPTION_HEIGHT)
                colour = Lighter(colour, 40);
        }
    // Comes last because Place copies the pixels: the rim and the dark strip must already be in
    // the view.
    Place(canvas, view, FRAME, FRAME);
    return canvas;
}
} // namespace democontent
