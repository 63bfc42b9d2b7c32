#include "DemoRoomLooks.h"

#include <cctype>
#include <cstddef>

namespace democontent
{
namespace
{
using materials::Kind;
using materials::Look;
using materials::Rgb;

// The room's texture info across Y, which its floor and ceiling share as BoxRoomWith makes it.
constexpr int32_t ROOM_FLOOR_AND_CEILING = 1;
constexpr int TEXTURE_SIZE = 64;
// The vault's door shows its frame once across a lid of this size.
constexpr int VAULT_TEXTURE_SIZE = 32;
// The running text's wall shows its texture once across (the room is 256 wide and high),
// so that the whole line runs by in one piece, along a dark band at the texture's top
// where the text is drawn. The texture stays square: the wall shows a narrower one black.
constexpr int MARQUEE_SIZE = 256;
constexpr int MARQUEE_BAND_ROWS = 30;

// A door of boards of a_Wood held by bands of a_Iron with studs of a_Studs.
Look DoorOf(const materials::Ramp& a_Wood, const materials::Ramp& a_Iron, const materials::Ramp& a_Studs,
            uint32_t a_Seed)
{
    const materials::Ramp joints = {
        {uint8_t(a_Wood.Dark.Red / 3), uint8_t(a_Wood.Dark.Green / 3), uint8_t(a_Wood.Dark.Blue / 3)},
        a_Wood.Dark};
    return {Kind::Door, {{a_Wood, joints, a_Iron, a_Studs}}, a_Seed};
}

// A steel tread plate whose raised bars catch the light of a_Shine.
Look TreadPlateOf(const materials::Ramp& a_Steel, const Rgb& a_Shine, uint32_t a_Seed)
{
    return {Kind::TreadPlate, {{a_Steel, {{8, 8, 10}, a_Steel.Dark}, {a_Steel.Dark, a_Shine}, {}}}, a_Seed};
}

// Large stone blocks of a_Stone, a few of a_Other, in mortar of a_Mortar.
Look LedgeOf(const materials::Ramp& a_Stone, const materials::Ramp& a_Mortar, const materials::Ramp& a_Other,
             uint32_t a_Seed)
{
    return {Kind::Ashlar, {{a_Stone, a_Mortar, a_Other, {}}}, a_Seed};
}

// An iron vault door with rivets of a_Rivets and a lock of a_Brass.
Look VaultOf(const materials::Ramp& a_Iron, const materials::Ramp& a_Rivets, const materials::Ramp& a_Brass,
             uint32_t a_Seed)
{
    return {Kind::Vault, {{a_Iron, {{4, 4, 4}, a_Iron.Dark}, a_Rivets, a_Brass}}, a_Seed};
}

const materials::Ramp BRASS = {{90, 60, 10}, {250, 210, 90}};

// The ooze pool's slime: green.
const Look OOZE = {
    Kind::Ooze, {{{{20, 60, 10}, {90, 200, 40}}, {}, {{100, 200, 60}, {220, 255, 150}}, {}}}, 17};
// On grass a green ooze would not be seen: the courtyard's is violet.
const Look VIOLET_OOZE = {
    Kind::Ooze, {{{{40, 10, 55}, {140, 50, 170}}, {}, {{170, 90, 200}, {240, 190, 255}}, {}}}, 19};

// Level1_1, the cellar: red brick walls, worn flagstones, a ceiling of dark boards, iron
// fittings; warm lamp light.
const SRoomLook CELLAR = {
    {Kind::Brick,
     {{{{70, 25, 15}, {190, 90, 60}}, {{60, 55, 50}, {170, 165, 150}}, {{50, 30, 25}, {150, 100, 80}}, {}}},
     5},
    {Kind::Flagstones, {{{{60, 55, 50}, {170, 160, 140}}, {{20, 18, 16}, {70, 60, 50}}, {}, {}}}, 3},
    {Kind::Planks,
     {{{{30, 16, 8}, {110, 70, 38}}, {{8, 5, 2}, {30, 20, 10}}, {{40, 26, 14}, {120, 85, 50}}, {}}},
     9},
    {Kind::Metal,
     {{{{50, 55, 60}, {160, 170, 180}},
       {{20, 22, 25}, {200, 205, 210}},
       {{80, 85, 90}, {240, 240, 240}},
       {{70, 30, 10}, {170, 90, 40}}}},
     11},
    OOZE,
    {255, 214, 160},
    DoorOf({{40, 22, 10}, {140, 90, 50}}, {{25, 25, 28}, {120, 120, 125}}, {{90, 90, 90}, {230, 230, 220}},
           101),
    TreadPlateOf({{50, 55, 60}, {150, 158, 168}}, {235, 240, 245}, 103),
    LedgeOf({{62, 56, 50}, {168, 156, 136}}, {{20, 18, 16}, {80, 70, 60}}, {{70, 50, 40}, {160, 120, 100}},
            105),
    VaultOf({{30, 32, 36}, {120, 125, 135}}, {{90, 90, 95}, {235, 235, 240}}, BRASS, 107),
};

// Level1_2, the rain: water running down the walls, copper fittings; cold grey-blue light.
const SRoomLook RAIN = {
    {Kind::Water, {{{{10, 30, 70}, {70, 140, 190}}, {}, {{150, 200, 230}, {240, 250, 255}}, {}}}, 15},
    {Kind::Flagstones, {{{{40, 45, 55}, {130, 140, 150}}, {{10, 12, 16}, {50, 55, 60}}, {}, {}}}, 21},
    {Kind::Plaster, {{{{60, 65, 75}, {160, 170, 180}}, {}, {}, {}}}, 23},
    {Kind::Metal,
     {{{{70, 40, 20}, {200, 120, 70}},
       {{25, 15, 10}, {230, 170, 120}},
       {{120, 80, 50}, {250, 220, 180}},
       {{30, 90, 70}, {90, 180, 150}}}},
     25},
    OOZE,
    {170, 190, 255},
    DoorOf({{35, 40, 38}, {125, 130, 115}}, {{70, 40, 20}, {200, 120, 70}}, {{40, 90, 70}, {140, 210, 180}},
           111),
    TreadPlateOf({{40, 50, 65}, {140, 155, 175}}, {220, 235, 255}, 113),
    LedgeOf({{45, 50, 60}, {135, 145, 155}}, {{10, 12, 16}, {55, 60, 66}}, {{40, 60, 70}, {110, 140, 150}},
            115),
    VaultOf({{50, 35, 25}, {160, 110, 80}}, {{40, 90, 70}, {150, 220, 190}}, BRASS, 117),
};

// Level1_3, the crypt: big mossy grey-green blocks, dark slate floor, damp vault; pale
// green light.
const SRoomLook CRYPT = {
    {Kind::Brick,
     {{{{40, 45, 38}, {130, 140, 120}}, {{15, 20, 12}, {60, 75, 45}}, {{30, 55, 20}, {90, 140, 60}}, {}}},
     31},
    {Kind::Flagstones, {{{{30, 32, 38}, {100, 105, 115}}, {{8, 8, 10}, {40, 40, 45}}, {}, {}}}, 33},
    {Kind::Plaster, {{{{50, 60, 50}, {140, 155, 135}}, {}, {}, {}}}, 35},
    {Kind::Planks,
     {{{{35, 30, 20}, {110, 95, 70}}, {{8, 6, 4}, {30, 25, 18}}, {{45, 40, 25}, {125, 115, 80}}, {}}},
     37},
    OOZE,
    {190, 240, 205},
    DoorOf({{30, 25, 16}, {105, 90, 62}}, {{35, 28, 24}, {110, 95, 85}}, {{80, 80, 70}, {200, 200, 180}},
           121),
    TreadPlateOf({{35, 38, 36}, {110, 118, 110}}, {200, 220, 200}, 123),
    LedgeOf({{42, 48, 40}, {128, 138, 118}}, {{12, 16, 10}, {50, 62, 40}}, {{30, 58, 22}, {90, 140, 60}},
            125),
    VaultOf({{30, 40, 32}, {100, 120, 100}}, {{80, 90, 80}, {210, 225, 205}}, {{70, 60, 20}, {200, 180, 90}},
            127),
};

// Level1_4, the courtyard in the fog: grass underfoot, ochre plaster walls, a white
// vault, wooden fittings; grey daylight.
const SRoomLook COURTYARD = {
    {Kind::Plaster, {{{{120, 95, 55}, {225, 195, 140}}, {}, {}, {}}}, 41},
    {Kind::Grass,
     {{{{20, 50, 10}, {110, 180, 50}}, {{40, 30, 15}, {110, 85, 50}}, {{150, 150, 40}, {240, 230, 110}}, {}}},
     13},
    {Kind::Plaster, {{{{150, 150, 145}, {245, 245, 240}}, {}, {}, {}}}, 43},
    {Kind::Planks,
     {{{{50, 28, 12}, {150, 95, 50}}, {{10, 6, 3}, {40, 25, 12}}, {{60, 40, 20}, {170, 120, 70}}, {}}},
     45},
    VIOLET_OOZE,
    {236, 236, 226},
    DoorOf({{70, 40, 18}, {200, 140, 80}}, {{15, 15, 15}, {90, 90, 90}}, {{100, 100, 100}, {240, 240, 230}},
           131),
    TreadPlateOf({{80, 85, 90}, {190, 195, 200}}, {255, 255, 255}, 133),
    LedgeOf({{120, 95, 60}, {225, 200, 150}}, {{60, 45, 30}, {130, 110, 80}},
            {{110, 75, 50}, {210, 160, 120}}, 135),
    VaultOf({{35, 35, 38}, {130, 130, 138}}, {{100, 100, 100}, {240, 240, 235}}, BRASS, 137),
};

// Level1_5, the boss hall: purple-black brick, iron floor plates and vault, rusty
// fittings; red glow.
const SRoomLook HALL = {
    {Kind::Brick,
     {{{{35, 18, 40}, {120, 70, 130}}, {{10, 8, 12}, {50, 40, 55}}, {{60, 20, 30}, {150, 60, 70}}, {}}},
     51},
    {Kind::Metal,
     {{{{35, 35, 40}, {120, 120, 130}},
       {{10, 10, 12}, {170, 170, 180}},
       {{80, 80, 85}, {230, 230, 230}},
       {{70, 30, 10}, {170, 90, 40}}}},
     53},
    {Kind::Metal,
     {{{{25, 22, 25}, {90, 85, 95}},
       {{5, 5, 6}, {120, 115, 125}},
       {{60, 55, 60}, {190, 185, 190}},
       {{60, 25, 10}, {140, 70, 30}}}},
     55},
    {Kind::Metal,
     {{{{60, 30, 20}, {170, 90, 60}},
       {{20, 10, 8}, {200, 150, 120}},
       {{100, 90, 80}, {240, 230, 220}},
       {{90, 40, 10}, {200, 110, 40}}}},
     57},
    OOZE,
    {255, 160, 140},
    DoorOf({{28, 16, 24}, {100, 60, 80}}, {{60, 25, 10}, {160, 85, 40}}, {{120, 100, 80}, {240, 220, 190}},
           141),
    TreadPlateOf({{45, 40, 40}, {140, 130, 130}}, {255, 220, 200}, 143),
    LedgeOf({{40, 30, 45}, {125, 105, 130}}, {{10, 8, 12}, {50, 40, 55}}, {{60, 24, 34}, {150, 64, 74}}, 145),
    VaultOf({{25, 22, 25}, {95, 88, 98}}, {{110, 60, 50}, {240, 170, 140}}, {{110, 40, 10}, {255, 190, 80}},
            147),
};

std::string Lower(std::string a_Text)
{
    for (char& c : a_Text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return a_Text;
}

const Look* LookOf(const std::string& a_Texture, const SRoomLook& a_Look)
{
    if (a_Texture == "Stone" || a_Texture == "Ripple")
        return &a_Look.m_Walls;
    if (a_Texture == "Floor")
        return &a_Look.m_Floor;
    if (a_Texture == "Ceiling")
        return &a_Look.m_Ceiling;
    if (a_Texture == "Lift")
        return &a_Look.m_Blocks;
    if (a_Texture == "Ooze")
        return &a_Look.m_Ooze;
    if (a_Texture == "Door")
        return &a_Look.m_Door;
    if (a_Texture == "Elevator")
        return &a_Look.m_Elevator;
    if (a_Texture == "Ledge" || a_Texture == "Marquee")
        return &a_Look.m_Ledge;
    if (a_Texture == "Vault")
        return &a_Look.m_Vault;
    return nullptr;
}

worldfiles::Palette FilePalette(const std::array<Rgb, 256>& a_Colours)
{
    worldfiles::Palette palette = {};
    for (size_t i = 0; i < a_Colours.size(); ++i)
    {
        palette[3 * i] = a_Colours[i].Red;
        palette[3 * i + 1] = a_Colours[i].Green;
        palette[3 * i + 2] = a_Colours[i].Blue;
    }
    return palette;
}

bool IsCeilingFace(const worldfiles::World& a_World, const worldfiles::Face& a_Face)
{
    const float ceiling = a_World.Models.front().Maxs.Y;
    return a_Face.TexInfo == ROOM_FLOOR_AND_CEILING &&
           a_World.Verts[static_cast<size_t>(a_World.VertIndex[static_cast<size_t>(a_Face.FirstVert)])].Y ==
               ceiling;
}

// The floor and the ceiling each get a texture and the ceiling a texture info of its own,
// unless the floor's texture is not the walls' any more.
void SplitFloorAndCeiling(worldfiles::World& a_World)
{
    const int32_t shared = a_World.TexInfos[ROOM_FLOOR_AND_CEILING].Texture;
    if (a_World.Textures[static_cast<size_t>(shared)].Name != "Stone")
        return;
    const auto floor = static_cast<int32_t>(a_World.Textures.size());
    a_World.Textures.push_back({"Floor"});
    a_World.Textures.push_back({"Ceiling"});
    a_World.TexInfos[ROOM_FLOOR_AND_CEILING].Texture = floor;
    worldfiles::TexInfo ceiling = a_World.TexInfos[ROOM_FLOOR_AND_CEILING];
    ceiling.Texture = floor + 1;
    const auto ceilingInfo = static_cast<int32_t>(a_World.TexInfos.size());
    a_World.TexInfos.push_back(ceiling);
    for (worldfiles::Face& face : a_World.Faces)
        if (IsCeilingFace(a_World, face))
            face.TexInfo = ceilingInfo;
}

// The stone tiled over the running text's texture, in stone of the same size as on the
// other walls, with the darkest colour of its palette over the top rows, edged below by
// its brightest: a sign board that the white text reads on.
materials::Picture SignBoard(const materials::Picture& a_Stone)
{
    const auto brightness = [&](size_t a_Index)
    {
        const Rgb& colour = a_Stone.Palette[a_Index];
        return colour.Red + colour.Green + colour.Blue;
    };
    uint8_t darkest = 0;
    uint8_t brightest = 0;
    for (size_t i = 0; i < a_Stone.Palette.size(); ++i)
    {
        darkest = brightness(i) < brightness(darkest) ? uint8_t(i) : darkest;
        brightest = brightness(i) > brightness(brightest) ? uint8_t(i) : brightest;
    }
    materials::Picture board;
    board.Width = board.Height = MARQUEE_SIZE;
    board.Palette = a_Stone.Palette;
    for (int y = 0; y < MARQUEE_SIZE; ++y)
        for (int x = 0; x < MARQUEE_SIZE; ++x)
        {
            const int stone = (y % a_Stone.Height) * a_Stone.Width + x % a_Stone.Width;
            board.Pixels.push_back(y < MARQUEE_BAND_ROWS    ? darkest
                                   : y == MARQUEE_BAND_ROWS ? brightest
                                                            : a_Stone.Pixels[static_cast<size_t>(stone)]);
        }
    return board;
}

// Every texture anew: the look's pictures, each with a palette of its own, and the pixels
// of the others as they were.
void PaintTextures(worldfiles::World& a_World, const SRoomLook& a_Look)
{
    std::string pixels;
    for (worldfiles::Texture& texture : a_World.Textures)
    {
        const auto offset = static_cast<int32_t>(pixels.size());
        if (const Look* look = LookOf(texture.Name, a_Look))
        {
            const int size = look->Material == Kind::Vault ? VAULT_TEXTURE_SIZE : TEXTURE_SIZE;
            materials::Picture picture = materials::Make(*look, size, size);
            if (texture.Name == "Marquee")
                picture = SignBoard(picture);
            pixels.append(picture.Pixels.begin(), picture.Pixels.end());
            texture.Width = picture.Width;
            texture.Height = picture.Height;
            texture.PaletteIndex = static_cast<int32_t>(a_World.Palettes.size());
            a_World.Palettes.push_back(FilePalette(picture.Palette));
        }
        else
            pixels.append(a_World.TexData, static_cast<size_t>(texture.Offset),
                          static_cast<size_t>(texture.Width) * static_cast<size_t>(texture.Height));
        texture.Offset = offset;
    }
    a_World.TexData = std::move(pixels);
}

// Each light map texel (after the map's leading byte) in the look's light.
void TintLight(worldfiles::World& a_World, const Rgb& a_Light)
{
    const int channels[3] = {a_Light.Red, a_Light.Green, a_Light.Blue};
    for (const worldfiles::Face& face : a_World.Faces)
    {
        if (face.LightOfs < 0)
            continue;
        const size_t first = static_cast<size_t>(face.LightOfs) + 1;
        const size_t count =
            static_cast<size_t>(face.LightmapWidth) * static_cast<size_t>(face.LightmapHeight) * 3;
        for (size_t i = 0; i < count && first + i < a_World.LightData.size(); ++i)
        {
            auto& texel = reinterpret_cast<unsigned char&>(a_World.LightData[first + i]);
            texel = static_cast<unsigned char>(texel * channels[i % 3] / 255);
        }
    }
}
} // namespace

std::optional<SRoomLook> RoomLookOf(const std::string& a_FileName)
{
    const std::string name = Lower(a_FileName);
    const std::pair<const char*, const SRoomLook*> levels[] = {{"level1_1.", &CELLAR},
                                                               {"level1_2.", &RAIN},
                                                               {"level1_3.", &CRYPT},
                                                               {"level1_4.", &COURTYARD},
                                                               {"level1_5.", &HALL}};
    for (const auto& [level, look] : levels)
        if (name.find(level) != std::string::npos)
            return *look;
    return std::nullopt;
}

void DressRoom(worldfiles::World& a_World, const std::vector<worldfiles::Entity>& a_Entities,
               const SRoomLook& a_Look)
{
    if (a_World.Models.empty() || a_World.TexInfos.size() <= ROOM_FLOOR_AND_CEILING)
        return;
    SplitFloorAndCeiling(a_World);
    GiveModelsTextures(a_World, a_Entities);
    PaintTextures(a_World, a_Look);
    TintLight(a_World, a_Look.m_Light);
}
} // namespace democontent
