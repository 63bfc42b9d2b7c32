// Reading world files: every chunk read back as the writer wrote it, the motions of the
// models, and the files that load with little in them.
#include "Actor/kyMotion.h"
#include "BSPFixtures.h"
#include "Engine/kyRam.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using bsp_fixtures::BSPTest;
using bsp_fixtures::Load;
using motion_fixtures::Store;
namespace wf = worldfiles;

namespace
{
// Compares exactly, with no tolerance, because the values are only stored and read back and not
// computed.
void ExpectVec(const wf::Vec3& a_Expected, const kyVec3d& a_Actual)
{
    EXPECT_EQ(a_Expected.X, a_Actual.X);
    EXPECT_EQ(a_Expected.Y, a_Actual.Y);
    EXPECT_EQ(a_Expected.Z, a_Actual.Z);
}

// Compares the writer's records with the engine's, which are different types, through a callback
// that gets the expected record first. ASSERT leaves only this function, so after a wrong count
// the caller still goes on to its next array.
template <typename Written, typename Read, typename Compare>
void ExpectArray(const char* a_Name, const std::vector<Written>& a_Expected, const Read* a_Actual,
                 int32_t a_Count, Compare a_Compare)
{
    SCOPED_TRACE(a_Name);
    // Must come before the loop: with a wrong count the loop would index past the end of one of
    // the arrays.
    ASSERT_EQ(static_cast<int32_t>(a_Expected.size()), a_Count);
    for (int32_t i = 0; i < a_Count; ++i)
    {
        // Adds the index to the array's name in the trace, so a failed field check tells which
        // record it belongs to.
        SCOPED_TRACE(i);
        a_Compare(a_Expected[static_cast<size_t>(i)], a_Actual[i]);
    }
}

void ExpectBytes(const std::string& a_Expected, const uint8_t* a_Actual, int32_t a_Size)
{
    // Stops here on a size mismatch, because memcmp reads the expected size from both sides.
    ASSERT_EQ(static_cast<int32_t>(a_Expected.size()), a_Size);
    EXPECT_EQ(0, std::memcmp(a_Expected.data(), a_Actual, a_Expected.size()));
}

// The lambdas take auto because the written and the read records share their field names. The
// models' motion slot is left out: the loader puts a pointer there, so it can't equal what the
// file held, and other tests cover it.
void ExpectTree(const wf::World& a_World, const kyBSP& a_Data)
{
    ExpectArray("models", a_World.Models, a_Data.Models, a_Data.NumModels,
                [](const auto& e, const auto& a)
                {
                    EXPECT_EQ(e.RootNode, a.RootNode);
                    ExpectVec(e.Origin, a.Origin);
                    EXPECT_EQ(e.FirstLeaf, a.FirstLeaf);
                    EXPECT_EQ(e.NumLeaves, a.NumLeaves);
                    EXPECT_EQ(e.NumClusters, a.NumClusters);
                    EXPECT_EQ(e.Areas[0], a.Areas[0]);
                    EXPECT_EQ(e.Areas[1], a.Areas[1]);
                });
    ExpectArray("nodes", a_World.Nodes, a_Data.Nodes, a_Data.NumNodes,
                [](const auto& e, const auto& a)
                {
                    EXPECT_EQ(e.Children[0], a.Children[0]);
                    EXPECT_EQ(e.Children[1], a.Children[1]);
                    EXPECT_EQ(e.NumFaces, a.NumFaces);
                    EXPECT_EQ(e.FirstFace, a.FirstFace);
                    EXPECT_EQ(e.PlaneNum, a.PlaneNum);
                    ExpectVec(e.Mins, a.Mins);
                    ExpectVec(e.Maxs, a.Maxs);
                });
    ExpectArray("leaves", a_World.Leaves, a_Data.Leaves, a_Data.NumLeaves,
                [](const auto& e, const auto& a)
                {
                    EXPECT_EQ(e.Contents, a.Contents);
                    ExpectVec(e.Mins, a.Mins);
                    ExpectVec(e.Maxs, a.Maxs);
                    EXPECT_EQ(e.FirstFace, a.FirstFace);
                    EXPECT_EQ(e.NumFaces, a.NumFaces);
                    EXPECT_EQ(e.Cluster, a.Cluster);
                    EXPECT_EQ(e.Area, a.Area);
                    EXPECT_EQ(e.FirstSide, a.FirstSide);
                    EXPECT_EQ(e.NumSides, a.NumSides);
                });
    ExpectArray("leaf sides", a_World.LeafSides, a_Data.LeafSides, a_Data.NumLeafSides,
                [](const auto& e, const auto& a)
                {
                    EXPECT_EQ(e.PlaneNum, a.PlaneNum);
                    EXPECT_EQ(e.PlaneSide, a.PlaneSide);
                });
    ExpectArray("planes", a_World.Planes, a_Data.Planes, a_Data.NumPlanes,
                [](const auto& e, const auto& a)
                {
                    ExpectVec(e.Normal, a.Normal);
                    EXPECT_EQ(e.Dist, a.Dist);
                    EXPECT_EQ(e.Type, a.Type);
                });
}

void ExpectVisibility(const wf::World& a_World, const kyBSP& a_Data)
{
    // The writer keeps a cluster as a bare offset while the engine wraps it in a record, hence the
    // typed lambda.
    ExpectArray("clusters", a_World.Clusters, a_Data.Clusters, a_Data.NumClusters,
                [](int32_t e, const KBSP_Cluster& a) { EXPECT_EQ(e, a.VisOffset); });
    ExpectArray("areas", a_World.Areas, a_Data.Areas, a_Data.NumAreas,
                [](const auto& e, const auto& a)
                {
                    EXPECT_EQ(e.NumAreaPortals, a.NumAreaPortals);
                    EXPECT_EQ(e.FirstAreaPortal, a.FirstAreaPortal);
                });
    ExpectArray("area portals", a_World.AreaPortals, a_Data.AreaPortals, a_Data.NumAreaPortals,
                [](const auto& e, const auto& a)
                {
                    EXPECT_EQ(e.ModelNum, a.ModelNum);
                    EXPECT_EQ(e.Area, a.Area);
                });
    ExpectBytes(a_World.VisData, a_Data.VisData, a_Data.VisDataSize);
}

void ExpectFaces(const wf::World& a_World, const kyBSP& a_Data)
{
    ExpectArray("faces", a_World.Faces, a_Data.Faces, a_Data.NumFaces,
                [](const auto& e, const auto& a)
                {
                    EXPECT_EQ(e.FirstVert, a.FirstVert);
                    EXPECT_EQ(e.NumVerts, a.NumVerts);
                    EXPECT_EQ(e.PlaneNum, a.PlaneNum);
                    EXPECT_EQ(e.PlaneSide, a.PlaneSide);
                    EXPECT_EQ(e.TexInfo, a.TexInfo);
                    EXPECT_EQ(e.LightOfs, a.LightOfs);
                    EXPECT_EQ(e.LightmapWidth, a.LightmapWidth);
                    EXPECT_EQ(e.LightmapHeight, a.LightmapHeight);
                    // The size comes from the engine's array, so the writer's light types must
                    // hold at least as many bytes.
                    EXPECT_EQ(0, std::memcmp(e.LightTypes.data(), a.LightTypes, sizeof(a.LightTypes)));
                });
    auto sameIndex = [](int32_t e, int32_t a) { EXPECT_EQ(e, a); };
    ExpectArray("leaf faces", a_World.LeafFaces, a_Data.LeafFaces, a_Data.NumLeafFaces, sameIndex);
    ExpectArray("vertex indices", a_World.VertIndex, a_Data.VertIndex, a_Data.NumVertIndex, sameIndex);
    ExpectArray("vertices", a_World.Verts, a_Data.Verts, a_Data.NumVerts, ExpectVec);
    ExpectArray("vertex colours", a_World.RGBVerts, a_Data.RGBVerts, a_Data.NumRGBVerts,
                [](const wf::Vec3& e, const KBSP_RGB& a) {
                    // Repacks the colour as a vector, red to X, green to Y and blue to Z, so that
                    // ExpectVec can compare it.
                    ExpectVec(e, {a.R, a.G, a.B});
                });
    ExpectBytes(a_World.LightData, a_Data.LightData, a_Data.LightDataSize);
}

void ExpectTextures(const wf::World& a_World, const kyBSP& a_Data)
{
    ExpectArray("texture infos", a_World.TexInfos, a_Data.TexInfo, a_Data.NumTexInfo,
                [](const auto& e, const auto& a)
                {
                    ExpectVec(e.VecU, a.VecU);
                    ExpectVec(e.VecV, a.VecV);
                    EXPECT_EQ(e.ShiftU, a.ShiftU);
                    EXPECT_EQ(e.ShiftV, a.ShiftV);
                    EXPECT_EQ(e.DrawScaleU, a.DrawScaleU);
                    EXPECT_EQ(e.DrawScaleV, a.DrawScaleV);
                    EXPECT_EQ(e.Flags, a.Flags);
                    EXPECT_EQ(e.Alpha, a.Alpha);
                    EXPECT_EQ(e.Texture, a.Texture);
                });
    ExpectArray("textures", a_World.Textures, a_Data.Textures, a_Data.NumTextures,
                [](const auto& e, const auto& a)
                {
                    // The written name is a std::string, so this compares the read name up to its
                    // terminating zero and not the bytes after it.
                    EXPECT_EQ(e.Name, a.Name);
                    EXPECT_EQ(e.Flags, a.Flags);
                    EXPECT_EQ(e.Width, a.Width);
                    EXPECT_EQ(e.Height, a.Height);
                    EXPECT_EQ(e.Offset, a.Offset);
                    EXPECT_EQ(e.PaletteIndex, a.PaletteIndex);
                });
    ExpectArray("palettes", a_World.Palettes, a_Data.Palettes, a_Data.NumPalettes,
                [](const wf::Palette& e, const KBSP_Palette& a)
                { EXPECT_EQ(0, std::memcmp(e.data(), a.RGB, e.size())); });
    ExpectBytes(a_World.TexData, a_Data.TexData, a_Data.TexDataSize);
    // The world passed in must have a sky, because the optional is dereferenced here. EveryChunk
    // sets one.
    const wf::Sky& sky = *a_World.SkyData;
    ExpectVec(sky.Axis, a_Data.Sky.Axis);
    EXPECT_EQ(sky.Speed, a_Data.Sky.Speed);
    EXPECT_EQ(0, std::memcmp(sky.Textures.data(), a_Data.Sky.Textures, sizeof(a_Data.Sky.Textures)));
    EXPECT_EQ(sky.DrawScale, a_Data.Sky.DrawScale);
}

// The lift's height after a_Time seconds of its motion.
float LiftHeight(kyMotion* a_Motion, float a_Time)
{
    // The sampler hands out a rotation as well; it is needed for the call and then ignored.
    kyQuaternion rotation;
    kyVec3d translation{};
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns a float.
    EXPECT_TRUE(kyMotion_SampleByIndex(a_Motion, 0, a_Time, &rotation, &translation));
    return translation.Z;
}

// Inherits the reset of the error log from BSPTest, so each store starts with an empty log too.
class BSPStoreTest : public BSPTest, public testing::WithParamInterface<Store>
{
};
} // namespace

TEST_P(BSPStoreTest, EveryChunkReadsBackAsWritten)
{
    // Kept as the expected side of the comparisons below; the loaded data is checked against these
    // records and not against the bytes.
    const wf::World world = bsp_fixtures::EveryChunk();
    auto data = Load(wf::WriteWorld(world), GetParam());
    ASSERT_TRUE(data) << kyErrorLog_GetEntry(0);
    EXPECT_STREQ("KBSP", data->Header.Tag);
    EXPECT_EQ(15, data->Header.Version);
    ExpectTree(world, *data);
    ExpectVisibility(world, *data);
    ExpectFaces(world, *data);
    ExpectTextures(world, *data);
    ExpectBytes(world.EntData, data->EntData, data->EntDataSize);
    // The single record of 12 bytes becomes a string. Multiplying the read count by 12 checks the
    // count as well: one record gives 12, two would give 24 and fail on size.
    ExpectBytes(std::string(world.Reserved3[0].begin(), world.Reserved3[0].end()), data->Reserved3,
                data->NumReserved3 * 12);
    ExpectBytes(std::string(world.Reserved9[0].begin(), world.Reserved9[0].end()), data->Reserved9,
                data->NumReserved9 * 16);
    // A good file must load without leaving any entry, not merely load.
    EXPECT_EQ(0, kyErrorLog_GetCount());
}

// The motion chunk's text lines are read line by line, and the motion reader continues
// from where they end; memory files and packed entries split lines differently.
TEST_P(BSPStoreTest, MotionChunkGivesTheModelsTheirMotions)
{
    struct Case
    {
        const char* Name;
        std::string Motion;
    };
    // A path that rises from 0 to 10 in one second, so that half a second gives a height of 5.
    motionfiles::Path rise;
    rise.HasTranslation = true;
    rise.Translation.Times = {0, 1};
    rise.Translation.Points = {{0, 0, 0}, {0, 0, 10}};
    motionfiles::Motion motion;
    motion.Paths = {rise};
    const Case cases[] = {
        {"text", motionfiles::WriteMotionText(motion, motionfiles::PathForm::ChannelText)},
        {"binary", motionfiles::WriteMotionBinary(motion)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        wf::World world = wf::BoxRoom();
        // Two motions, the lift's first: each lands in its own model's slot.
        world.Motions = {{1, c.Motion}, {0, wf::BoxRoom().Motions[0].Bytes}};
        auto data = Load(wf::WriteWorld(world), GetParam());
        ASSERT_TRUE(data) << kyErrorLog_GetEntry(0);
        // ASSERT, because both motions are sampled below and a missing one must end the test
        // first.
        ASSERT_TRUE(data->Models[0].Motion && data->Models[1].Motion);
        // This motion comes first in the chunk, so the second can be found only if the reader
        // stops exactly where this one ends, in text as in binary form.
        EXPECT_FLOAT_EQ(5, LiftHeight(data->Models[1].Motion, 0.5f));
        // The box room's lift is at the top after half a period.
        EXPECT_FLOAT_EQ(wf::LIFT_HEIGHT, LiftHeight(data->Models[0].Motion, wf::LIFT_PERIOD / 2));
        // Five quarters of a period is one quarter into the second round, halfway up again, so
        // this also shows that the motion repeats.
        EXPECT_FLOAT_EQ(wf::LIFT_HEIGHT / 2, LiftHeight(data->Models[0].Motion, wf::LIFT_PERIOD * 5 / 4));
    }
}

// Runs each BSPStoreTest test once from a memory file and once from a packed entry.
INSTANTIATE_TEST_SUITE_P(Stores, BSPStoreTest, testing::Values(Store::Memory, Store::PackedEntry));

// The header chunk is all that a file needs to load. Arrays without a chunk have a count of 0 and
// a null pointer. The sky textures must be -1 and not 0, because 0 is the index of a real texture.
TEST_F(BSPTest, HeaderOnlyFileLoadsWithEveryArrayEmpty)
{
    auto data = Load(wf::WriteWorld(wf::World{}));
    ASSERT_TRUE(data);
    EXPECT_EQ(0, data->NumModels);
    EXPECT_EQ(nullptr, data->Models);
    EXPECT_EQ(0, data->NumFaces);
    EXPECT_EQ(0, data->EntDataSize);
    EXPECT_EQ(0, data->NumPalettes);
    // Without a sky chunk there is no sky texture.
    for (int32_t texture : data->Sky.Textures)
        EXPECT_EQ(-1, texture);
}

TEST_F(BSPTest, ChunksWithoutRecordsAllocateNothing)
{
    // Starts from the chunks of an empty world and adds chunks with the right element size and a
    // count of 0. These are valid, and the arrays stay null just as if the chunks were missing, so
    // code must go by the count before it uses a pointer.
    std::vector<wf::Chunk> chunks = wf::WorldChunks(wf::World{});
    for (int32_t type : {wf::CHUNK_MODELS, wf::CHUNK_RESERVED3, wf::CHUNK_FACES, wf::CHUNK_ENTDATA})
        chunks.push_back({type, wf::RecordSize(type), 0, ""});
    auto data = Load(wf::JoinChunks(chunks));
    ASSERT_TRUE(data) << kyErrorLog_GetEntry(0);
    EXPECT_EQ(nullptr, data->Models);
    EXPECT_EQ(nullptr, data->Reserved3);
    EXPECT_EQ(nullptr, data->Faces);
    EXPECT_EQ(nullptr, data->EntData);
}

// The slot in the file is filled with a nonzero pattern to show that the loader overwrites it. If
// those bits stayed, the model would seem to have a motion, and freeing the data would act on a
// pointer that leads nowhere.
TEST_F(BSPTest, MotionSlotsAreEmptyWithoutAMotionChunk)
{
    wf::World world = wf::BoxRoom();
    world.Motions.clear();
    for (wf::Model& model : world.Models)
        model.MotionSlot = 0xDEADBEEF;
    auto data = Load(wf::WriteWorld(world));
    ASSERT_TRUE(data);
    EXPECT_EQ(nullptr, data->Models[0].Motion);
    EXPECT_EQ(nullptr, data->Models[1].Motion);
}

// The text after the end chunk would make no valid chunk, so the load succeeds only if reading
// stops at the end chunk.
TEST_F(BSPTest, EndChunkEndsTheFileWhateverFollows)
{
    const std::string bytes = wf::WriteWorld(wf::BoxRoom()) + "trailing bytes that are no chunk";
    EXPECT_TRUE(Load(bytes));
}

TEST_F(BSPTest, FreeDataDestroysMotionsAndClearsEverything)
{
    auto data = Load(wf::WriteWorld(wf::BoxRoom()));
    ASSERT_TRUE(data);
    // Still owned by the world at this point; the pointer is only borrowed until the next
    // reference is taken.
    kyMotion* lift = data->Models[1].Motion;
    ASSERT_TRUE(lift);
    // Has to come before the data is freed, or the motion would be gone when it is looked at
    // below.
    kyMotion_CreateRef(lift); // a holder outside the world keeps it alive
    // Frees what the kyBSP holds but not the kyBSP itself, which the smart pointer destroys at the
    // end of the test. Counts and pointers must be cleared for that, so that nothing is freed
    // twice.
    kyBSP_FreeData(data.get());
    EXPECT_EQ(0, data->NumModels);
    EXPECT_EQ(nullptr, data->Models);
    EXPECT_EQ(0, data->LightDataSize);
    EXPECT_EQ(nullptr, data->LightData);
    // The path can still be counted, so freeing the world gave up only the world's own reference.
    EXPECT_EQ(1, kyMotion_GetPathCount(lift));
    // Gives back the reference taken above; without this the motion would leak.
    kyMotion_Destroy(&lift);
}

TEST_F(BSPTest, EmptyWorldDataHasOneOfEachRecordItNeeds)
{
    // A raw pointer and not a BSPPtr, because the end of the test checks that kyBSP_Destroy sets
    // the caller's pointer to null.
    kyBSP* data = kyBSP_CreateEmpty();
    ASSERT_TRUE(data);
    EXPECT_STREQ("KBSP", data->Header.Tag);
    ASSERT_EQ(1, data->NumModels);
    EXPECT_EQ(-1, data->Models[0].RootNode); // leaf 0
    ASSERT_EQ(1, data->NumNodes);
    // The model's root is leaf 0, so this node is not reached from it and can do without a plane.
    // In a file, a node with plane -1 is among the damaged cases that are refused.
    EXPECT_EQ(-1, data->Nodes[0].PlaneNum);
    EXPECT_EQ(1000, data->Nodes[0].Maxs.Z);
    ASSERT_EQ(1, data->NumLeaves);
    EXPECT_EQ(0, data->Leaves[0].Cluster);
    EXPECT_EQ(-1000, data->Leaves[0].Mins.X);
    ASSERT_EQ(1, data->NumClusters);
    // No offset into the visibility data, of which the cluster here has none to point at.
    EXPECT_EQ(-1, data->Clusters[0].VisOffset);
    for (int32_t texture : data->Sky.Textures)
        EXPECT_EQ(-1, texture);
    kyBSP_Destroy(&data);
    EXPECT_EQ(nullptr, data);
}

// Every allocation of a load may fail; the load then fails whole and frees what it made
// (the leak checker sees the rest).
TEST_F(BSPTest, FailedAllocationsFailTheLoad)
{
    // Opened once, before any allocation is made to fail, so that the failures hit the load and
    // not the making of the file.
    const motion_fixtures::TestFile file(wf::WriteWorld(bsp_fixtures::EveryChunk()));
    // The number of allocations let through before one fails. If a load needs 30, the tries with 0
    // to 29 fail and the one with 30 succeeds and ends the loop.
    int successes = 0;
    for (;; ++successes)
    {
        // The try before stopped somewhere inside the file, so each one has to go back to the
        // start.
        ASSERT_TRUE(kyVFile_Seek(file.Get(), 0, KYFS_FROM_START));
        kyRam_FailAfter(successes);
        kyBSP* data = kyBSP_CreateFromFile(file.Get());
        // Switches the failures off before anything else runs, so that the checks and the clean-up
        // work normally.
        kyRam_FailAfter(-1);
        if (data)
        {
            kyBSP_Destroy(&data);
            break;
        }
        // A load that runs out of memory has to report it, not just return null.
        EXPECT_GT(kyErrorLog_GetCount(), 0);
        kyErrorLog_Reset();
    }
    // Guards against a loop that proves little: if the failures did not take effect, the first
    // load would succeed and this count would be 0.
    EXPECT_GT(successes, 20);
    // Fails each of the first five allocations of the empty world in turn. With no failures left
    // to meet, kyBSP_CreateEmpty would return data, so it must make at least five.
    for (int failAt = 0; failAt < 5; ++failAt)
    {
        kyRam_FailAfter(failAt);
        kyBSP* empty = kyBSP_CreateEmpty();
        kyRam_FailAfter(-1);
        EXPECT_EQ(nullptr, empty);
    }
}
