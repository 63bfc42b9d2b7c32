// Each enemy shot kind flies as a picture of its own, so that a player tells who fired it:
// a spinning bone, a green gob of goo, the jester's harlequin ball, a glowing lump of
// magma, a spotted mushroom, a grinning skull and the witch's violet ball. The frames are
// drawn at the size of the stand-ins, so the settings' sizes keep their meaning.
#include "DemoShotPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace democontent
{
namespace
{
constexpr int FRAME_SIZE = 16;
constexpr int FLARE_SIZE = 32;
constexpr float PI = 3.14159265f;

struct SPixel
{
    float Red, Green, Blue, Alpha; // 0 to 1
};

// A pixel of a frame at x, y (from -1 to 1, y down) of frame number a_Frame.
using PixelOf = std::function<SPixel(float a_X, float a_Y, int a_Frame)>;

struct SShotKind
{
    const char* m_Colour; // printf pattern of the colour file, with the frame number
    const char* m_Alpha;
    int m_Frames;
    PixelOf m_Pixel;
};

constexpr SPixel CLEAR = {0, 0, 0, 0};

// Coverage that fades over the last tenth inside an edge at distance 1.
float Edge(float a_Distance)
{
    return std::clamp((1.0f - a_Distance) * 10.0f, 0.0f, 1.0f);
}

// x, y turned by a_Angle.
std::array<float, 2> Turned(float a_X, float a_Y, float a_Angle)
{
    const float c = std::cos(a_Angle), s = std::sin(a_Angle);
    return {c * a_X - s * a_Y, s * a_X + c * a_Y};
}

// An ivory bone with knobbed ends, turning an eighth each frame.
SPixel Bone(float a_X, float a_Y, int a_Frame)
{
    const auto [x, y] = Turned(a_X, a_Y, static_cast<float>(a_Frame) * PI / 4);
    const float shaft = std::max(std::abs(x) / 0.62f, std::abs(y) / 0.2f);
    float knob = 2.0f;
    for (float end : {-0.66f, 0.66f})
        for (float side : {-0.18f, 0.18f})
            knob = std::min(knob, std::hypot(x - end, y - side) / 0.24f);
    const float cover = std::max(Edge(shaft), Edge(knob));
    const float shade = 0.8f + 0.2f * (1.0f - std::abs(y));
    return {0.95f * shade, 0.92f * shade, 0.8f * shade, cover};
}

// A wobbling gob of green slime with a wet highlight.
SPixel Goo(float a_X, float a_Y, int a_Frame)
{
    const float wobble = 0.12f * std::sin(static_cast<float>(a_Frame) * PI / 3 + 3 * std::atan2(a_Y, a_X));
    const float distance = std::hypot(a_X, a_Y) / (0.8f + wobble);
    const float shine = std::max(0.0f, 1.0f - std::hypot(a_X + 0.3f, a_Y + 0.3f) / 0.3f);
    const float light = 0.55f + 0.45f * (1.0f - distance);
    return {0.25f * light + shine, 0.85f * light + shine * 0.15f, 0.15f * light + shine, Edge(distance)};
}

// A ball in four harlequin quarters of red, yellow, blue and green, turning as it flies.
SPixel JesterBall(float a_X, float a_Y, int a_Frame)
{
    static constexpr SPixel QUARTERS[4] = {
        {0.95f, 0.15f, 0.15f, 1}, {1.0f, 0.85f, 0.1f, 1}, {0.15f, 0.3f, 0.95f, 1}, {0.2f, 0.8f, 0.25f, 1}};
    const float distance = std::hypot(a_X, a_Y) / 0.85f;
    const float angle = std::atan2(a_Y, a_X) + static_cast<float>(a_Frame) * PI / 8 + PI;
    const SPixel quarter = QUARTERS[static_cast<size_t>(angle / (PI / 2)) % 4];
    const float light = 0.7f + 0.3f * (1.0f - distance);
    return {quarter.Red * light, quarter.Green * light, quarter.Blue * light, Edge(distance)};
}

// A lump of magma: a white-yellow core in orange, a dark red crust that flickers.
SPixel Magma(float a_X, float a_Y, int a_Frame)
{
    const float crust = 0.08f * std::sin(5 * std::atan2(a_Y, a_X) + static_cast<float>(a_Frame) * PI / 2);
    const float distance = std::hypot(a_X, a_Y) / (0.85f + crust);
    const float heat = std::clamp(1.0f - distance, 0.0f, 1.0f);
    return {0.6f + 0.4f * heat, 0.1f + 0.9f * heat * heat, 0.05f + 0.6f * heat * heat * heat, Edge(distance)};
}

// A red cap with white spots on a pale stem, rocking as it flies.
SPixel Mushroom(float a_X, float a_Y, int a_Frame)
{
    const auto [x, y] = Turned(a_X, a_Y, 0.3f * std::sin(static_cast<float>(a_Frame) * PI / 2));
    const float cap = std::hypot(x / 0.9f, (y + 0.05f) / 0.7f);
    if (y < 0.05f && cap < 1.0f)
    {
        const bool spot =
            std::hypot(std::fmod(x + 1.3f, 0.5f) - 0.25f, std::fmod(y + 1.3f, 0.4f) - 0.2f) < 0.1f;
        return spot ? SPixel{0.97f, 0.95f, 0.9f, Edge(cap)} : SPixel{0.85f, 0.12f, 0.1f, Edge(cap)};
    }
    const float stem = std::max(std::abs(x) / 0.3f, (y - 0.4f) / 0.45f);
    return y >= 0.05f ? SPixel{0.92f, 0.88f, 0.75f, Edge(stem)} : CLEAR;
}

// A grey-white skull with dark eye holes and teeth, nodding as it flies.
SPixel Skull(float a_X, float a_Y, int a_Frame)
{
    const float y = a_Y + 0.08f * std::sin(static_cast<float>(a_Frame) * PI / 2);
    const float head = std::hypot(a_X / 0.8f, (y + 0.1f) / 0.7f);
    const float jaw = std::max(std::abs(a_X) / 0.45f, (y - 0.55f) / 0.3f);
    const float cover = std::max(Edge(head), y > 0.2f ? Edge(jaw) : 0.0f);
    const bool hole = std::hypot(std::abs(a_X) - 0.33f, y + 0.05f) < 0.2f ||
                      std::hypot(a_X, y - 0.3f) < 0.08f ||
                      (y > 0.55f && y < 0.7f && std::fmod(a_X + 1.0f, 0.22f) < 0.06f);
    const float shade = hole ? 0.12f : 0.85f;
    return {shade, shade, shade * 0.95f, cover};
}

// The witch's ball: a violet glow with a bright ring that swells and shrinks.
SPixel MagicBall(float a_X, float a_Y, int a_Frame)
{
    const float distance = std::hypot(a_X, a_Y);
    const float ring = 0.45f + 0.2f * std::sin(static_cast<float>(a_Frame) * PI / 3);
    const float band = std::max(0.0f, 1.0f - std::abs(distance - ring) / 0.15f);
    const float glow = std::clamp(1.0f - distance, 0.0f, 1.0f);
    return {0.55f * glow + band, 0.15f * glow + 0.7f * band, 0.9f * glow + band, std::max(glow, band)};
}

const SShotKind SHOT_KINDS[] = {
    {"bn%d.bmp", "bn%da.bmp", 4, Bone},
    {"snot%d.bmp", "snot%d_a.bmp", 6, Goo},
    {"jb%d.bmp", "jb%da.bmp", 4, JesterBall},
    {"mb%d.bmp", "mb%da.bmp", 4, Magma},
    {"msh%d.bmp", "msh%da.bmp", 4, Mushroom},
    {"skl_%d.bmp", "skl_%da.bmp", 4, Skull},
    {"eball%d.bmp", "eball%d_A.bmp", 6, MagicBall},
};

std::string Named(const char* a_Pattern, int a_Frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), a_Pattern, a_Frame);
    return name;
}

uint8_t Byte(float a_Level)
{
    return static_cast<uint8_t>(std::lround(255.0f * std::clamp(a_Level, 0.0f, 1.0f)));
}

// The picture and its coverage, a_Size square, from the pixel function; rows top first.
SShotFrame Draw(int a_Size, const std::function<SPixel(float, float)>& a_Pixel)
{
    SShotFrame frame;
    for (bmp::Image* image : {&frame.m_Picture, &frame.m_Coverage})
    {
        image->Width = image->Height = a_Size;
        image->TopDown = true;
    }
    const float half = static_cast<float>(a_Size) / 2;
    for (int row = 0; row < a_Size; ++row)
        for (int column = 0; column < a_Size; ++column)
        {
            const SPixel pixel = a_Pixel((static_cast<float>(column) + 0.5f - half) / half,
                                         (static_cast<float>(row) + 0.5f - half) / half);
            frame.m_Picture.Pixels.insert(frame.m_Picture.Pixels.end(),
                                          {Byte(pixel.Blue), Byte(pixel.Green), Byte(pixel.Red)});
            frame.m_Coverage.Pixels.insert(frame.m_Coverage.Pixels.end(), 3, Byte(pixel.Alpha));
        }
    return frame;
}

} // namespace

std::vector<SShotFrame> DemoShotFrames()
{
    std::vector<SShotFrame> frames;
    for (const SShotKind& kind : SHOT_KINDS)
        for (int number = 0; number < kind.m_Frames; ++number)
        {
            SShotFrame frame =
                Draw(FRAME_SIZE, [&](float a_X, float a_Y) { return kind.m_Pixel(a_X, a_Y, number); });
            frame.m_Colour = Named(kind.m_Colour, number);
            frame.m_Alpha = Named(kind.m_Alpha, number);
            frames.push_back(std::move(frame));
        }
    return frames;
}

SShotFrame DemoRayFlare()
{
    // White-hot along one edge, warming to gold along the other; a ray's own colours and
    // alphas shade it further.
    SShotFrame flare =
        Draw(FLARE_SIZE,
             [](float /*a_X*/, float a_Y)
             {
                 const float warm = (a_Y + 1) / 2;
                 return SPixel{1.0f, 1.0f - 0.12f * warm, 0.95f - 0.35f * warm, 1.0f - 0.2f * warm};
             });
    flare.m_Colour = "kaboom2.bmp";
    flare.m_Alpha = "kaboom2_a.bmp";
    return flare;
}
} // namespace democontent
