// The second demo level's animated faces (a picture sliding over the floor and ceiling,
// a text running along the end walls, the side walls rippling like liquid) with their
// pictures, a swarm of planetoids with trails over the lift, and the in-game menu's
// bars, sliders and knobs.
#include "DemoAdventure.h"
#include "DemoMarqueeWall.h"

#include "ZephFileSystem.h"
#include "ZephMenuLayout.h"

#include "BmpWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace democontent
{
namespace
{
using worldfiles::Entity;

// 0x00RRGGBB
using Colour = uint32_t;

// A picture drawn with rectangles; its alpha twin is opaque where something was drawn.
class CPicture
{
public:
    // The size of m_Alpha is taken from m_Colour, which works only because m_Colour is declared
    // before it. Both start at zero, so a pixel that is not drawn is black and fully transparent.
    CPicture(int a_Width, int a_Height)
        : m_Width(a_Width), m_Height(a_Height), m_Colour(size_t(a_Width) * size_t(a_Height), 0),
          m_Alpha(m_Colour.size(), 0)
    {
    }

    void Set(int a_X, int a_Y, Colour a_Colour, uint8_t a_Alpha = 255)
    {
        // Pixels outside the picture are dropped, so a rectangle that sticks out is clipped and
        // its caller need not check.
        if (a_X < 0 || a_Y < 0 || a_X >= m_Width || a_Y >= m_Height)
            return;
        // Colour and alpha are overwritten, not blended: where shapes overlap, the last one drawn
        // wins.
        m_Colour[size_t(a_Y) * size_t(m_Width) + size_t(a_X)] = a_Colour;
        m_Alpha[size_t(a_Y) * size_t(m_Width) + size_t(a_X)] = a_Alpha;
    }

    // A framed rectangle: a_Fill inside, a_Frame on its outermost pixels.
    void Frame(const kyRect& a_Rect, Colour a_Fill, Colour a_Frame)
    {
        for (int y = a_Rect.Top; y < a_Rect.Bottom; ++y)
            for (int x = a_Rect.Left; x < a_Rect.Right; ++x)
            {
                // Right and Bottom lie just outside the rectangle, hence the - 1. An empty
                // rectangle draws nothing.
                const bool edge =
                    x == a_Rect.Left || y == a_Rect.Top || x == a_Rect.Right - 1 || y == a_Rect.Bottom - 1;
                Set(x, y, edge ? a_Frame : a_Fill);
            }
    }

    // A bar piece: a dark-to-light blend from a_Dark at a_Rect's top, with a gold line on
    // the edge that faces the screen's middle.
    void Bar(const kyRect& a_Rect, bool a_LineAtBottom)
    {
        // An empty rectangle leaves the loop without a pass, so the division by the height below
        // is not reached with zero.
        const int height = a_Rect.Bottom - a_Rect.Top;
        for (int y = a_Rect.Top; y < a_Rect.Bottom; ++y)
        {
            const int row = y - a_Rect.Top;
            // The line is three rows thick: the last three of a top bar, the first three of a
            // bottom bar.
            const bool line = a_LineAtBottom ? row >= height - 3 : row < 3;
            // The shade is lightest at a top bar's upper edge and gets darker downwards, and a
            // bottom bar goes the other way. With a height of 64, a top bar runs from 88 in row 0
            // to 25 in row 63, a bottom bar from 24 to 87. Multiplying before dividing keeps the
            // steps fine in whole numbers.
            const int shade = 24 + (a_LineAtBottom ? height - row : row) * 64 / height;
            // Blue is twice the shade and red half of it, so 88 gives 0x2C58B0. The shade must
            // stay below 128, or the doubled blue would spill into the green byte.
            const Colour colour =
                line ? 0xE0B040 : Colour(shade / 2) << 16 | Colour(shade) << 8 | Colour(shade * 2);
            // The gold line is opaque, while the rest of the bar gets 225 and lets a little of
            // what is behind it show through.
            for (int x = a_Rect.Left; x < a_Rect.Right; ++x)
                Set(x, y, colour, line ? 255 : 225);
        }
    }

    // Encodes either the colours or the alpha twin. Both come from the same drawing and have the
    // same size, so their pixels correspond one to one.
    std::vector<unsigned char> Bytes(bool a_Alpha) const
    {
        bmp::Image image;
        image.Width = m_Width;
        image.Height = m_Height;
        image.TopDown = true;
        for (size_t i = 0; i < m_Colour.size(); ++i)
        {
            // The multiplication copies the alpha into all three channels, which makes a grey: 225
            // becomes 0xE1E1E1.
            const Colour c = a_Alpha ? Colour(m_Alpha[i]) * 0x010101u : m_Colour[i];
            // The lowest byte of a Colour is blue, so taking the bytes from low to high gives the
            // blue, green, red order.
            image.Pixels.insert(image.Pixels.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
        }
        return bmp::Write(image);
    }

private:
    int m_Width;
    int m_Height;
    // Row by row from the top; pixel (x, y) is at y * m_Width + x.
    std::vector<Colour> m_Colour;
    // Has the same length and indexing as m_Colour; Set writes both together.
    std::vector<uint8_t> m_Alpha;
};

// The first menu bitmap: the three pieces of the top bar, then the slider's bar and knob
// as a line is neither selected nor disabled, selected, and disabled.
CPicture MenuBitmap1()
{
    // The source rectangles come from the menu's layout header, so the pieces land where that
    // layout places them. The picture has to be large enough for them, as whatever falls outside
    // is silently cut off.
    CPicture picture(256, 256);
    for (const SZephMenuBarPiece& piece : ZEPH_MENU_TOP_BAR)
        picture.Bar(piece.Source, true);
    // There is no row for a line that is selected and disabled at once, so nothing is drawn
    // specially for that case.
    const struct
    {
        bool m_Selected;
        bool m_Enabled;
        Colour m_Fill;
        Colour m_Frame;
    } states[] = {{false, true, 0x808080, 0xC0C0C0},
                  {true, true, 0xC06000, 0xFF8000},
                  {false, false, 0x404040, 0x606060}};
    for (const auto& state : states)
    {
        picture.Frame(ZephMenuSliderBarSource(state.m_Selected, state.m_Enabled), state.m_Fill,
                      state.m_Frame);
        // The knob is filled with the bar's frame colour and edged in white, so it stands out from
        // the bar in each state.
        picture.Frame(ZephMenuSliderKnobSource(state.m_Selected, state.m_Enabled), state.m_Frame, 0xFFFFFF);
    }
    return picture;
}

// The second menu bitmap: the three pieces of the bottom bar.
CPicture MenuBitmap2()
{
    // Bar pieces beyond these 256 by 128 pixels would be clipped, as in the first bitmap.
    CPicture picture(256, 128);
    for (const SZephMenuBarPiece& piece : ZEPH_MENU_BOTTOM_BAR)
        picture.Bar(piece.Source, false);
    return picture;
}

// The bitmap scroller's picture: colour bands running across, with rings, so that its
// slide is plain to see.
std::vector<unsigned char> ScrollPicture()
{
    constexpr int SIZE = 128;
    bmp::Image image;
    image.Width = image.Height = SIZE;
    image.TopDown = true;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
        {
            // The factor is close to 2 pi / 128, so the colours repeat about every 128 steps along
            // x + y. The bands therefore meet at opposite edges when the picture is repeated.
            const float band = static_cast<float>(x + y) * 0.049f;
            // The distance to the centre modulo 16 gives a ring every 16 pixels. The first 3
            // pixels of each are at full light, the rest at 0.7.
            const float ring =
                std::fmod(std::hypot(static_cast<float>(x - 64), static_cast<float>(y - 64)), 16.0f);
            const float light = ring < 3.0f ? 1.0f : 0.7f;
            // The sine is brought into the range 0 to 1 and the light is at most 1, so the result
            // fits a byte.
            const auto level = [&](float a_Phase)
            { return static_cast<uint8_t>(255.0f * light * (0.5f + 0.5f * std::sin(band + a_Phase))); };
            // The phases lie about a third of a circle apart, so the three channels peak in turn
            // and the bands run through the hues. The order is blue, green, red.
            image.Pixels.insert(image.Pixels.end(), {level(4.2f), level(2.1f), level(0.0f)});
        }
    return bmp::Write(image);
}

// A texture of palette indices: soft diagonal waves of grey, which show a ripple.
worldfiles::Texture WaveTexture(worldfiles::World& a_World, const char* a_Name, int a_Width, int a_Height)
{
    worldfiles::Texture texture;
    texture.Name = a_Name;
    texture.Width = a_Width;
    texture.Height = a_Height;
    // All textures share TexData, so the offset must be read before this texture's pixels are
    // added. One byte per pixel follows, a_Width * a_Height in all.
    texture.Offset = static_cast<int32_t>(a_World.TexData.size());
    // The indices stay between 50 and 170. The factor is about pi / 8, so the wave repeats every
    // 16 pixels across and every 8 down, and a 64 by 64 texture joins up with itself when tiled.
    for (int y = 0; y < a_Height; ++y)
        for (int x = 0; x < a_Width; ++x)
            a_World.TexData += static_cast<char>(
                static_cast<uint8_t>(110 + 60 * std::sin(static_cast<float>(x + 2 * y) * 0.3927f)));
    return texture;
}

// Each type is declared ahead of the entity that uses it. The entities find their targets by name:
// the texturename values must match the textures added in DemoAnimatedRoom, and the swarm's
// CoronaEntity must match the name of the corona entity before it.
std::vector<Entity> AnimationEntities()
{
    return {
        worldfiles::Typedef("TextureBitmapScroller", {{"name", "string"},
                                                      {"group", "string"},
                                                      {"origin", "point"},
                                                      {"DestX", "int"},
                                                      {"DestY", "int"},
                                                      {"ScrollPeriodX", "float"},
                                                      {"ScrollPeriodY", "float"},
                                                      {"Reserved1", "int"},
                                                      {"texturename", "string"},
                                                      {"bitmapname", "string"},
                                                      {"Reserved2", "int"},
                                                      {"enabled", "int"},
                                                      {"Reserved3", "int"}}),
        {{"classname", "TextureBitmapScroller"},
         {"name", "SlidingFloor"},
         {"origin", "0 -124 64"},
         {"ScrollPeriodX", "8"},
         {"ScrollPeriodY", "12"},
         {"texturename", "Panorama"},
         {"enabled", "1"}},
        worldfiles::Typedef("TextureTextScroller", {{"name", "string"},
                                                    {"group", "string"},
                                                    {"origin", "point"},
                                                    {"DestX", "int"},
                                                    {"DestY", "int"},
                                                    {"ScrollStepX", "int"},
                                                    {"ScrollStepY", "int"},
                                                    {"Reserved1", "int"},
                                                    {"texturename", "string"},
                                                    {"fontname", "string"},
                                                    {"text", "string"},
                                                    {"Reserved2", "int"},
                                                    {"enabled", "int"},
                                                    {"Reserved3", "int"}}),
        {{"classname", "TextureTextScroller"},
         {"name", "Marquee"},
         {"origin", "0 0 4"},
         {"ScrollStepX", "2"},
         {"texturename", "Marquee"},
         {"fontname", "Arial"},
         {"text", "Welkom in Level 1-2"},
         {"enabled", "1"}},
        worldfiles::Typedef("EffectLiquid", {{"name", "string"},
                                             {"group", "string"},
                                             {"origin", "point"},
                                             {"RowAmplitude", "int"},
                                             {"ColumnAmplitude", "int"},
                                             {"RowSpeed", "float"},
                                             {"ColumnSpeed", "float"},
                                             {"texturename", "string"},
                                             {"enabled", "int"}}),
        {{"classname", "EffectLiquid"},
         {"name", "RipplingWalls"},
         {"origin", "120 0 64"},
         {"RowAmplitude", "3"},
         {"ColumnAmplitude", "2"},
         {"RowSpeed", "2.5"},
         {"ColumnSpeed", "1.5"},
         {"texturename", "Ripple"},
         {"enabled", "1"}},
        DemoCoronaTypedef(),
        {{"classname", "EffectCoronaEntity"},
         {"%name%", "SwarmGlow"},
         {"origin", "0 0 40"},
         {"RadiusMin", "2"},
         {"RadiusMax", "6"},
         {"RadiusDistanceMin", "64"},
         {"RadiusDistanceMax", "512"},
         {"FadeTime", "0.3"},
         {"color", "120 200 255"},
         {"alphabitmapfilename", "Coreff_a.bmp"}},
        worldfiles::Typedef("EffectPlanetoid", {{"name", "string"},
                                                {"group", "string"},
                                                {"origin", "point"},
                                                {"enabled", "int"},
                                                {"RandomColor", "int"},
                                                {"Trails", "int"},
                                                {"CoronaEntity", "EffectCoronaEntity"},
                                                {"Planetoids", "int"},
                                                {"PlanetoidStartDistanceMin", "float"},
                                                {"PlanetoidStartDistanceMax", "float"},
                                                {"PlanetoidGravityMin", "float"},
                                                {"PlanetoidGravityMax", "float"},
                                                {"PlanetoidStartSpeedMin", "float"},
                                                {"PlanetoidStartSpeedMax", "float"}}),
        {{"classname", "EffectPlanetoid"},
         {"name", "Swarm"},
         {"origin", "0 0 40"},
         {"enabled", "1"},
         {"RandomColor", "1"},
         {"Trails", "1"},
         {"CoronaEntity", "SwarmGlow"},
         {"Planetoids", "12"},
         {"PlanetoidStartDistanceMin", "16"},
         {"PlanetoidStartDistanceMax", "48"},
         {"PlanetoidGravityMin", "40"},
         {"PlanetoidGravityMax", "80"},
         {"PlanetoidStartSpeedMin", "20"},
         {"PlanetoidStartSpeedMax", "40"}},
    };
}
} // namespace

// Builds the room from the blocks, gives each group of faces a texture of its own, and then writes
// the caller's entities together with the animations'. The entities are taken by value because the
// list is extended and used up here.
worldfiles::World DemoAnimatedRoom(const std::vector<worldfiles::Block>& a_Blocks,
                                   std::vector<worldfiles::Entity> a_Entities)
{
    worldfiles::World world = worldfiles::BoxRoomWith(a_Blocks, ADVENTURE_ROOM_MINS, ADVENTURE_ROOM_MAXS);
    const auto add = [&](int a_TexInfo, worldfiles::Texture a_Texture)
    {
        // The index is taken before the push, so it is the slot the new texture is about to fill.
        world.TexInfos[a_TexInfo].Texture = static_cast<int32_t>(world.Textures.size());
        world.Textures.push_back(std::move(a_Texture));
    };
    // The three textures start out with the same waves but are kept apart, because each animation
    // names one of them. Sharing a texture would put the slide, the text and the ripple on the
    // same faces.
    add(ROOM_SIDE_WALLS, WaveTexture(world, "Ripple", 64, 64));
    add(ROOM_FLOOR_AND_CEILING, WaveTexture(world, "Panorama", 64, 64));
    add(ROOM_END_WALLS, WaveTexture(world, "Marquee", 64, 64));
    ShowMarqueeOnFarWallOnly(world, ADVENTURE_ROOM_MINS, ADVENTURE_ROOM_MAXS.Z);
    // The returned list lives until the loop ends, so its entities can be moved out instead of
    // copied.
    for (Entity& entity : AnimationEntities())
        a_Entities.push_back(std::move(entity));
    // The caller's list may already declare a type that the animations declare too, such as the
    // corona's, so repeated declarations are reduced to one before writing. This comes last
    // because a_Entities is empty of use after the move.
    world.EntData = worldfiles::WriteEntities(worldfiles::DeclaredOnce(std::move(a_Entities)));
    return world;
}

bool WriteAnimationPictures()
{
    // Both menu pictures are drawn up front, and each serves a colour file and an alpha file. The
    // lambdas refer to these locals, so they may only be called before this function returns.
    const CPicture menu1 = MenuBitmap1();
    const CPicture menu2 = MenuBitmap2();
    // The calls are chained with &&, so the first failure ends the work and the pictures after it
    // are not tried.
    return WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("menu_bitmap1.bmp"),
                          [&] { return menu1.Bytes(false); }) &&
           WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("menu_bitmap1_a.bmp"),
                          [&] { return menu1.Bytes(true); }) &&
           WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("menu_bitmap2.bmp"),
                          [&] { return menu2.Bytes(false); }) &&
           WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("menu_bitmap2_a.bmp"),
                          [&] { return menu2.Bytes(true); }) &&
           WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("Text_scl.bmp"), ScrollPicture);
}
} // namespace democontent
