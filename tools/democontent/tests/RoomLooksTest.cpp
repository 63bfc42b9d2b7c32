// The sub levels' room looks: a dressed room loads in the engine with its walls, floor,
// ceiling, blocks and ooze each in its own material, its light in the look's colour, and
// the textures it does not paint kept as they were.
#include "DemoMarqueeWall.h"
#include "DemoRoomLooks.h"

#include "Bitmap/kyBitmap.h"
#include "Engine/kyVFile.h"
#include "World/kyWorld.h"
#include "World/kyWorldBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

namespace
{
using worldfiles::World;

// Five tests take their looks by these names. SubLevelsDifferInMaterialsAndLight also compares its
// sets with a literal 5, so a name added or removed here means changing that number too.
const char* const SUB_LEVELS[] = {"Level1_1.bsp", "Level1_2.bsp", "Level1_3.bsp", "Level1_4.bsp",
                                  "Level1_5.bsp"};

// The room is 256 wide, 256 high and 448 deep. Both blocks rest on its floor at Y -128 and have an
// empty motion string: one is 64 x 16 x 16, the other a slab 40 x 6 x 40. Once dressed, their
// faces are expected to be named "Ledge" or "Ooze", which is how the tests tell them from the
// room's own.
World RoomWithBlocks()
{
    return worldfiles::BoxRoomWith(
        {{{-32, -128, 0}, {32, -112, 16}, ""},
         {{40, -128, 0}, {80, -122, 40}, "", 0x20000, worldfiles::BlockFaces::Top, "Ooze"}},
        {-128, -128, -320}, {128, 128, 128});
}

// A level without a look fails the test but does not stop it: the default look is returned, so the
// caller goes on and the failure names the level.
democontent::SRoomLook LookOf(const char* a_Level)
{
    const std::optional<democontent::SRoomLook> look = democontent::RoomLookOf(a_Level);
    EXPECT_TRUE(look.has_value()) << a_Level;
    return look.value_or(democontent::SRoomLook{});
}

// Follows the face to its TexInfo, and from there to the texture. The result refers into the
// world's texture list, so read it again after anything that changes that list, such as DressRoom.
const std::string& TextureNameOf(const World& a_World, const worldfiles::Face& a_Face)
{
    const worldfiles::TexInfo& info = a_World.TexInfos[static_cast<size_t>(a_Face.TexInfo)];
    return a_World.Textures[static_cast<size_t>(info.Texture)].Name;
}

// What the room's faces show, by the axis they face across and whether high or low.
std::string SideOf(const World& a_World, const worldfiles::Face& a_Face)
{
    // The sign of the normal is not used; height decides instead. In a room whose top is at Y 128,
    // a horizontal face with its first corner at 128 is the ceiling, and one at any other height
    // counts as floor. The top of a block would therefore pass for floor, so callers sort out the
    // blocks' faces first.
    const worldfiles::Vec3& normal = a_World.Planes[static_cast<size_t>(a_Face.PlaneNum)].Normal;
    const worldfiles::Vec3& corner =
        a_World.Verts[static_cast<size_t>(a_World.VertIndex[static_cast<size_t>(a_Face.FirstVert)])];
    if (normal.Y != 0)
        return corner.Y == a_World.Models.front().Maxs.Y ? "ceiling" : "floor";
    return "wall";
}

// Owns at most one loaded world at a time, and checks after each test that no engine bitmap is
// left alive.
class RoomLooks : public testing::Test
{
protected:
    ~RoomLooks() override
    {
        // The world has to go before the count is taken, as the bitmaps it holds would still be
        // live. This also runs when an ASSERT has ended the test body early. A test that never
        // calls Load arrives here with a null pointer.
        kyWorld_Free(m_World);
        EXPECT_EQ(kyBitmap_GetLiveCount(), 0);
    }

    kyWorld* Load(const World& a_World)
    {
        // The memory file reads straight from this string, so the string must live until the file
        // is closed. The returned world is used after both are gone.
        std::string bytes = worldfiles::WriteWorld(a_World);
        kyVFileMemoryBlock block = {bytes.data(), static_cast<int32_t>(bytes.size())};
        kyVFile* file = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
        // Frees the world of the previous call, so a loop over the levels holds one at a time. A
        // pointer returned earlier is dead from here on; the fixture keeps ownership of the new
        // one.
        kyWorld_Free(m_World);
        m_World = file ? kyWorld_Create(file) : nullptr;
        kyVFile_Close(file);
        return m_World;
    }

    kyWorld* m_World = nullptr;
};

TEST_F(RoomLooks, EachSurfaceOfTheRoomGetsItsMaterialAndTheEngineLoadsIt)
{
    for (const char* level : SUB_LEVELS)
    {
        SCOPED_TRACE(level);
        World world = RoomWithBlocks();
        democontent::DressRoom(world, {}, LookOf(level));
        for (size_t face = 0; face < world.Faces.size(); ++face)
        {
            const std::string& name = TextureNameOf(world, world.Faces[face]);
            // TexInfos 0 to 2 are the room's own. The name is checked as well, because a ceiling
            // split from the floor may show through a TexInfo numbered 3 or higher.
            const bool ofRoom = world.Faces[face].TexInfo < 3 || name == "Ceiling";
            if (!ofRoom)
                EXPECT_TRUE(name == "Ledge" || name == "Ooze") << name;
            else
            {
                const std::string side = SideOf(world, world.Faces[face]);
                // The expected name comes from where the face lies, not from its TexInfo, so a
                // floor face that was given "Ceiling" fails here.
                EXPECT_EQ(name, side == "wall" ? "Stone" : side == "floor" ? "Floor" : "Ceiling") << side;
            }
        }
        ASSERT_NE(Load(world), nullptr);
        for (const char* name : {"Stone", "Floor", "Ceiling", "Ledge", "Ooze"})
        {
            kyBitmap_Info info{};
            // The lookup goes by name in the world the engine built, so it shows that each texture
            // survived the writing and reading, not just the dressing.
            ASSERT_TRUE(kyBitmap_GetInfo(kyWorld_GetBitmapByName(m_World, name), &info, nullptr)) << name;
            EXPECT_EQ(info.Width, 64) << name;
            EXPECT_EQ(info.Height, 64) << name;
        }
    }
}

TEST_F(RoomLooks, SubLevelsDifferInMaterialsAndLight)
{
    // A set drops duplicates: if two levels shared a wall palette, five inserts would leave only
    // four entries.
    std::set<std::vector<uint8_t>> walls, floors;
    std::set<std::string> lights;
    for (const char* level : SUB_LEVELS)
    {
        const democontent::SRoomLook look = LookOf(level);
        World world = RoomWithBlocks();
        democontent::DressRoom(world, {}, look);
        // Copies the palette of the first texture with this name. A name that is not found gives
        // an empty vector; were "Stone" missing on every level, the set would end with one entry
        // instead of five.
        const auto palette = [&](const char* a_Name)
        {
            for (const worldfiles::Texture& texture : world.Textures)
                if (texture.Name == a_Name)
                {
                    const auto& colours = world.Palettes[static_cast<size_t>(texture.PaletteIndex)];
                    return std::vector<uint8_t>(colours.begin(), colours.end());
                }
            return std::vector<uint8_t>{};
        };
        walls.insert(palette("Stone"));
        floors.insert(palette("Floor"));
        // The spaces keep the numbers apart: without them 12, 3, 4 and 1, 23, 4 would give the
        // same text.
        lights.insert(std::to_string(look.m_Light.Red) + " " + std::to_string(look.m_Light.Green) + " " +
                      std::to_string(look.m_Light.Blue));
    }
    EXPECT_EQ(walls.size(), 5u);
    EXPECT_EQ(floors.size(), 5u);
    EXPECT_EQ(lights.size(), 5u);
}

// The mean colour of the texture a_Name, red, green and blue.
std::array<double, 3> MeanColourOf(const World& a_World, const char* a_Name)
{
    // Each texel adds its share, already divided by the texel count, so the sum is the mean when
    // the loop ends: in a 64 x 64 texture each texel weighs 1/4096. A name that is not found
    // leaves black, and two textures of the same name would add up.
    std::array<double, 3> sum = {};
    for (const worldfiles::Texture& texture : a_World.Textures)
        if (texture.Name == a_Name)
        {
            const worldfiles::Palette& palette = a_World.Palettes[static_cast<size_t>(texture.PaletteIndex)];
            const size_t texels = static_cast<size_t>(texture.Width) * static_cast<size_t>(texture.Height);
            for (size_t i = 0; i < texels; ++i)
            {
                // TexData holds plain chars, which may be signed: without the cast, index 200
                // could become -56 and reach before the palette.
                const auto index =
                    static_cast<uint8_t>(a_World.TexData[static_cast<size_t>(texture.Offset) + i]);
                // A palette entry is three bytes, red first, so index 5 is read from bytes 15, 16
                // and 17.
                for (size_t channel = 0; channel < 3; ++channel)
                    sum[channel] += palette[3 * index + channel] / static_cast<double>(texels);
            }
        }
    return sum;
}

// The ooze hurts: a player must see where it lies, so it stands out from the floor around
// it in every sub level.
TEST_F(RoomLooks, TheOozeStandsOutFromTheFloor)
{
    for (const char* level : SUB_LEVELS)
    {
        World world = RoomWithBlocks();
        democontent::DressRoom(world, {}, LookOf(level));
        const std::array<double, 3> ooze = MeanColourOf(world, "Ooze");
        const std::array<double, 3> floor = MeanColourOf(world, "Floor");
        // Straight distance between the two mean colours. Differences of 40, 40 and 30 give about
        // 64 and pass; 30 in each channel gives about 52 and fails.
        const double distance = std::hypot(ooze[0] - floor[0], ooze[1] - floor[1], ooze[2] - floor[2]);
        EXPECT_GT(distance, 60.0) << level << ": ooze " << ooze[0] << " " << ooze[1] << " " << ooze[2]
                                  << ", floor " << floor[0] << " " << floor[1] << " " << floor[2];
    }
}

TEST_F(RoomLooks, LightMapsTakeTheLightsColour)
{
    World plain = RoomWithBlocks();
    // Copied before dressing, so that both worlds start from the same light bytes and can be
    // compared offset by offset.
    World dressed = plain;
    democontent::SRoomLook look = LookOf("Level1_5.bsp");
    // One channel for each case: 255 must leave the light as it was, 128 must scale it, and 0 must
    // put it out.
    look.m_Light = {255, 128, 0};
    democontent::DressRoom(dressed, {}, look);
    // Equal sizes come first, since the offset taken from the dressed face is used to read the
    // plain world too.
    ASSERT_EQ(dressed.LightData.size(), plain.LightData.size());
    const worldfiles::Face& face = dressed.Faces.front();
    const size_t texel = static_cast<size_t>(face.LightOfs) + 1;
    const auto byte = [](const World& a_World, size_t a_At)
    { return static_cast<uint8_t>(a_World.LightData[a_At]); };
    EXPECT_EQ(byte(dressed, texel), byte(plain, texel));
    // Whole-number division rounds down: a plain value of 200 becomes 25600 / 255 = 100.
    EXPECT_EQ(byte(dressed, texel + 1), byte(plain, texel + 1) * 128 / 255);
    EXPECT_EQ(byte(dressed, texel + 2), 0);
    // The byte before each map is not a texel.
    EXPECT_EQ(byte(dressed, texel - 1), byte(plain, texel - 1));
}

TEST_F(RoomLooks, AnimatedTexturesKeepTheirPixels)
{
    World world = RoomWithBlocks();
    // The offset is the length of TexData before the 64 texels are appended, so it points at the
    // first of them. Their values run from 0 to 63, which makes a changed or shifted texel show.
    worldfiles::Texture panorama = {"Panorama", 0, 8, 8, static_cast<int32_t>(world.TexData.size()), 0};
    for (int i = 0; i < 64; ++i)
        world.TexData += static_cast<char>(i);
    // The size before the push_back is the index the new texture will get, so this line must stay
    // ahead of it.
    world.TexInfos[1].Texture = static_cast<int32_t>(world.Textures.size());
    world.Textures.push_back(panorama);
    democontent::DressRoom(world, {}, LookOf("Level1_2.bsp"));
    // Looked up afresh through the TexInfo, and its offset read from there, so the test holds even
    // if dressing moved the texture or its data.
    const worldfiles::Texture& kept = world.Textures[static_cast<size_t>(world.TexInfos[1].Texture)];
    ASSERT_EQ(kept.Name, "Panorama");
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(world.TexData[static_cast<size_t>(kept.Offset + i)], static_cast<char>(i));
    // Its floor is not split from its ceiling: there is no "Floor".
    for (const worldfiles::Texture& texture : world.Textures)
        EXPECT_NE(texture.Name, "Floor");
    EXPECT_NE(Load(world), nullptr);
}

// The ground of a running text is dressed stone in a palette of its own, square (a
// narrower texture shows black), as wide as the room's end wall, so that the wall shows
// the whole line once and not a piece of it per tile, with a band of one dark colour along
// its top, where the text runs.
TEST_F(RoomLooks, TheRunningTextsGroundIsDressedStone)
{
    World world = RoomWithBlocks();
    // Starts as 128 x 32 texels, all of index 0, so both the size and the pixels checked below can
    // only come from the dressing.
    const worldfiles::Texture marquee = {"Marquee", 0, 128, 32, static_cast<int32_t>(world.TexData.size()),
                                         0};
    world.TexData.append(size_t(128) * 32, char(0));
    world.TexInfos[2].Texture = static_cast<int32_t>(world.Textures.size());
    world.Textures.push_back(marquee);
    // Counted before dressing: a palette index at or above this number belongs to a palette that
    // was added, not to one the room already had.
    const size_t palettes = world.Palettes.size();
    democontent::DressRoom(world, {}, LookOf("Level1_2.bsp"));
    const worldfiles::Texture& dressed = world.Textures[static_cast<size_t>(world.TexInfos[2].Texture)];
    ASSERT_EQ(dressed.Name, "Marquee");
    // The room runs from X -128 to 128, so its end wall is 256 wide.
    EXPECT_EQ(dressed.Width, 256);
    EXPECT_EQ(dressed.Height, 256);
    EXPECT_GE(dressed.PaletteIndex, static_cast<int32_t>(palettes));
    const std::string pixels = world.TexData.substr(static_cast<size_t>(dressed.Offset),
                                                    static_cast<size_t>(dressed.Width * dressed.Height));
    // The first 30 rows, 30 * 256 = 7680 texels, must all equal the very first one.
    const auto band = pixels.begin() + 30 * dressed.Width;
    EXPECT_TRUE(std::all_of(pixels.begin(), band, [&](char c) { return c == pixels.front(); }));
    const auto& palette = world.Palettes[static_cast<size_t>(dressed.PaletteIndex)];
    // Sums the three channels, so a smaller result means a darker colour. The limit of 180 below
    // is an average of 60 per channel.
    const auto darkness = [&](char a_Index)
    {
        const size_t entry = 3 * static_cast<uint8_t>(a_Index);
        return palette[entry] + palette[entry + 1] + palette[entry + 2];
    };
    EXPECT_LT(darkness(pixels.front()), 3 * 60) << "the band is dark";
    // Compares with the first texel of row 30: at least one texel below must differ, so a flat
    // fill fails.
    EXPECT_GT(std::count_if(band, pixels.end(), [&](char c) { return c != *band; }), 0) << "stone below";
    EXPECT_NE(Load(world), nullptr);
}

// Each block's faces show what the entity that drives it makes it; the pictures start at
// the block's low corner.
TEST_F(RoomLooks, DoorsVaultButtonElevatorAndLedgeShowTexturesOfTheirOwn)
{
    // Blocks that no entity drives: a lift moving along its own path and a still ledge.
    const struct
    {
        // A null Class adds no entities for the block. Two rows share the class "DoorModel", and
        // there the door type alone decides between "Door" and "Vault".
        const char* Class;
        const char* DoorType;
        bool Moves;
        const char* Texture;
    } DRIVERS[] = {{"DoorModel", "1", true, "Door"},
                   {"DoorModel", "3", true, "Vault"},
                   {"ElevatorModel", "", true, "Elevator"},
                   {"ButtonModel", "", true, "Vault"},
                   {"Trigger", "", false, "Lift"},
                   {nullptr, "", true, "Elevator"},
                   {nullptr, "", false, "Ledge"}};
    // A motion taken from the plain box room, reused for each block that moves; the others get an
    // empty string.
    const std::string path = worldfiles::BoxRoom().Motions.front().Bytes;
    std::vector<worldfiles::Block> blocks;
    std::vector<worldfiles::Entity> entities;
    for (const auto& driver : DRIVERS)
    {
        // Blocks are 32 wide and start 34 apart, which leaves gaps of 2. The seventh spans 84 to
        // 116 and still fits before the wall at 128; an eighth would not.
        const auto at = static_cast<float>(-120 + 34 * static_cast<int>(blocks.size()));
        blocks.push_back({{at, -128, 8}, {at + 32, -96, 40}, driver.Moves ? path : ""});
        if (!driver.Class)
            continue;
        // The block is already in the list, so numbers start at 1: the first is "Model1" with
        // model "*1", because model 0 is the room. A block without a driver still uses up its
        // number.
        const std::string name = "Model" + std::to_string(blocks.size());
        entities.push_back(
            {{"classname", "WorldModel"}, {"%Name%", name}, {"Model", "*" + std::to_string(blocks.size())}});
        entities.push_back(
            {{"classname", driver.Class}, {"worldmodel", name}, {"doortype", driver.DoorType}});
    }
    World world = worldfiles::BoxRoomWith(blocks, {-128, -128, -320}, {128, 128, 128});
    democontent::DressRoom(world, entities, LookOf("Level1_1.bsp"));
    // Walks from the model's leaves through LeafFaces to the faces. The set holds a single name
    // only if all faces of the block agree.
    const auto texturesOf = [&](size_t a_Model)
    {
        std::set<std::string> names;
        const worldfiles::Model& model = world.Models[a_Model];
        for (int32_t leaf = model.FirstLeaf; leaf < model.FirstLeaf + model.NumLeaves; ++leaf)
        {
            const worldfiles::Leaf& l = world.Leaves[static_cast<size_t>(leaf)];
            for (int32_t i = l.FirstFace; i < l.FirstFace + l.NumFaces; ++i)
            {
                const worldfiles::Face& face =
                    world.Faces[static_cast<size_t>(world.LeafFaces[static_cast<size_t>(i)])];
                names.insert(TextureNameOf(world, face));
                const worldfiles::TexInfo& info = world.TexInfos[static_cast<size_t>(face.TexInfo)];
                if (TextureNameOf(world, face) != "Lift")
                {
                    // A face's U is the corner's product with VecU plus ShiftU, so this shift puts
                    // U 0 at the low corner. With VecU (1, 0, 0) and Mins.X -120 it must be 120.
                    EXPECT_EQ(info.ShiftU, -(info.VecU.X * model.Mins.X + info.VecU.Y * model.Mins.Y +
                                             info.VecU.Z * model.Mins.Z));
                }
            }
        }
        return names;
    };
    for (size_t i = 0; i < std::size(DRIVERS); ++i)
        EXPECT_EQ(texturesOf(i + 1), std::set<std::string>{DRIVERS[i].Texture}) << "block " << i;
    ASSERT_NE(Load(world), nullptr);
    for (const auto& [name, size] : {std::pair{"Door", 64}, {"Vault", 32}, {"Elevator", 64}, {"Ledge", 64}})
    {
        kyBitmap_Info info{};
        ASSERT_TRUE(kyBitmap_GetInfo(kyWorld_GetBitmapByName(m_World, name), &info, nullptr)) << name;
        EXPECT_EQ(info.Width, size) << name;
    }
}

TEST(RoomLookNames, OnlyTheSubLevelsHaveLooks)
{
    // Folder and letter case must not matter. Below, "Level1_10.bsp" makes sure that a name merely
    // beginning like "Level1_1" is refused.
    for (const char* name : {"Level1_1.bsp", ".\\Levels\\level1_3.BSP", "LEVEL1_5.bsp"})
        EXPECT_TRUE(democontent::RoomLookOf(name).has_value()) << name;
    for (const char* name : {"Level1_6.bsp", "Level1_10.bsp", "Box.bsp", ""})
        EXPECT_FALSE(democontent::RoomLookOf(name).has_value()) << name;
}

// The running text enters its texture at one edge and leaves it at the other: the far wall,
// as wide as the texture, shows it once from edge to edge, with no seam where the text
// would vanish part way across.
TEST(MarqueeWall, TheFarWallShowsItsTextureOnceFromEdgeToEdge)
{
    const worldfiles::Vec3 mins{-128, -128, -320};
    const worldfiles::Vec3 maxs{128, 128, 240};
    World world = worldfiles::BoxRoomWith({}, mins, maxs);
    democontent::ShowMarqueeOnFarWallOnly(world, mins, maxs.Z);
    // Both start far outside any real coordinate, so the first corner replaces them.
    float lowest = 1e9f;
    float highest = -1e9f;
    int farFaces = 0;
    for (const worldfiles::Face& face : world.Faces)
    {
        const worldfiles::TexInfo& info = world.TexInfos[static_cast<size_t>(face.TexInfo)];
        for (int32_t i = face.FirstVert; i < face.FirstVert + face.NumVerts; ++i)
        {
            const worldfiles::Vec3& corner =
                world.Verts[static_cast<size_t>(world.VertIndex[static_cast<size_t>(i)])];
            if (face.TexInfo == democontent::ROOM_END_WALLS)
            {
                // Each corner is checked, so a near wall left with this TexInfo fails at once.
                ASSERT_EQ(corner.Z, mins.Z) << "only the far wall shows the running text";
                const float u =
                    corner.X * info.VecU.X + corner.Y * info.VecU.Y + corner.Z * info.VecU.Z + info.ShiftU;
                lowest = std::min(lowest, u);
                highest = std::max(highest, u);
            }
        }
        farFaces += face.TexInfo == democontent::ROOM_END_WALLS;
    }
    // Without a far face the two limits would still hold their start values.
    ASSERT_GT(farFaces, 0);
    EXPECT_EQ(lowest, 0.0f);
    // The wall spans 128 - (-128) = 256 units, so U must run from 0 to 256, one texel per unit.
    EXPECT_EQ(highest, maxs.X - mins.X);
}
} // namespace
