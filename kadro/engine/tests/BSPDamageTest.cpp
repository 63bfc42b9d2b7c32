// Damaged world files: each is refused whole, with an engine error that names the fault,
// and nothing is read out of bounds or leaked.
#include "BSPFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using bsp_fixtures::BSPTest;
using bsp_fixtures::Load;
namespace wf = worldfiles;

namespace
{
using Chunks = std::vector<wf::Chunk>;

// Applies the damage to the records before WriteWorld turns them into bytes, so a case breaks one
// field or array and the chunk layout around it stays the writer's. Damage to a chunk's own type,
// element size or count goes through Joined instead.
std::string World(const std::function<void(wf::World&)>& a_Damage)
{
    wf::World world = bsp_fixtures::EveryChunk();
    a_Damage(world);
    return wf::WriteWorld(world);
}

// Applies the damage between WorldChunks and JoinChunks, where a chunk is still a type, an element
// size, a count and a byte string that can be set apart from each other. That is how a count can
// disagree with its bytes, or a chunk can move, go missing or come twice.
std::string Joined(const std::function<void(Chunks&)>& a_Damage)
{
    Chunks chunks = wf::WorldChunks(bsp_fixtures::EveryChunk());
    a_Damage(chunks);
    return wf::JoinChunks(chunks);
}

// The chunk must be present, because the search result is dereferenced directly. The reference
// points into the vector, so it holds only until the vector grows or loses an element.
wf::Chunk& Find(Chunks& a_Chunks, int32_t a_Type)
{
    return *std::find_if(a_Chunks.begin(), a_Chunks.end(),
                         [&](const wf::Chunk& c) { return c.Type == a_Type; });
}

void Remove(Chunks& a_Chunks, int32_t a_Type)
{
    // Drops each chunk of the type and leaves the vector as it was if there is none. References
    // taken from Find before this call must not be used after it.
    std::erase_if(a_Chunks, [&](const wf::Chunk& c) { return c.Type == a_Type; });
}

// The box room's motion chunk with its text replaced.
std::string MotionText(const std::string& a_Text)
{
    return Joined([&](Chunks& c) { Find(c, wf::CHUNK_MOTIONS).Bytes = a_Text; });
}

// The box room's lift motion after a "ModelNum" line.
std::string LiftMotion(int a_Model)
{
    // The motion body stays the box room's own, so with a bad number the model line alone is at
    // fault. Models count from 0 and the box room has two, so 1 names the lift and 2 is the first
    // number outside.
    return "ModelNum " + std::to_string(a_Model) + "\n" + wf::BoxRoom().Motions[0].Bytes;
}

// The case tables fill this by position, so the order of the members matters. Bytes is the whole
// file, already damaged when the table is built.
struct Damage
{
    const char* Name;
    std::string Bytes;
    const char* Logged; // a part of the error that names the fault
};

// A refused load leaves more than one entry, the fault and the general refusal, so the search goes
// through the log and not just its first entry. The text may sit anywhere in an entry, but its
// case must match.
bool Logged(const char* a_Text)
{
    for (int i = 0; i < kyErrorLog_GetCount(); ++i)
        if (std::string(kyErrorLog_GetEntry(i)).find(a_Text) != std::string::npos)
            return true;
    return false;
}

// Uses EXPECT and not ASSERT, so a case that fails does not hide the cases after it; the trace
// says which one it was.
void ExpectRefused(const std::vector<Damage>& a_Cases)
{
    for (const Damage& damage : a_Cases)
    {
        SCOPED_TRACE(damage.Name);
        // Without this reset an entry left by the case before could satisfy the checks below.
        kyErrorLog_Reset();
        // An empty pointer is the refusal. If a damaged file did load, the temporary BSPPtr would
        // destroy the data at the end of this statement.
        EXPECT_FALSE(Load(damage.Bytes));
        // On a mismatch the first entry is printed, to show which check fired instead. The count
        // is tested first because the load may have logged nothing.
        EXPECT_TRUE(Logged(damage.Logged)) << (kyErrorLog_GetCount() ? kyErrorLog_GetEntry(0) : "no error");
        // The general refusal has to be logged besides the fault, so a reader that drops either of
        // the two fails here.
        EXPECT_TRUE(Logged("the world file was refused"));
    }
}
} // namespace

// Chunks pushed onto the vector still come before the end chunk, so the reader reaches them. The
// file without an end chunk is made by cutting off the last 12 bytes of a whole one. Pushing back
// the result of Find is allowed: push_back copes with an element of the same vector.
TEST_F(BSPTest, DamagedChunkSequencesAreRefused)
{
    ExpectRefused({
        {"version 14", World([](wf::World& w) { w.FileHeader.Version = 14; }), "version is not 15"},
        {"version 16", World([](wf::World& w) { w.FileHeader.Version = 16; }), "version is not 15"},
        {"tag of five letters", World([](wf::World& w) { w.FileHeader.Tag = "KBSPX"; }), "not a world file"},
        {"no header chunk", Joined([](Chunks& c) { Remove(c, wf::CHUNK_HEADER); }), "no header chunk"},
        {"two header records",
         Joined(
             [](Chunks& c)
             {
                 wf::Chunk& header = Find(c, wf::CHUNK_HEADER);
                 // Count and bytes double together, so they still agree and the one-record rule is
                 // the only one broken.
                 header.Count = 2;
                 header.Bytes += header.Bytes;
             }),
         "must hold one record"},
        {"sky without its record",
         Joined(
             [](Chunks& c)
             {
                 wf::Chunk& sky = Find(c, wf::CHUNK_SKYDATA);
                 // No records and no bytes agree with each other. Some chunk types may be empty
                 // like this, but a sky chunk that is present must have its record.
                 sky.Count = 0;
                 sky.Bytes.clear();
             }),
         "must hold one record"},
        {"models of 84 bytes",
         Joined(
             [](Chunks& c)
             {
                 wf::Chunk& models = Find(c, wf::CHUNK_MODELS);
                 std::string bytes;
                 // Puts 4 zero bytes behind each 80-byte record: the two models, at offsets 0 and
                 // 80, grow from 160 to 168 bytes. With the element size set to 84 below, size
                 // times count still matches the bytes, so only the element size can be refused.
                 for (int32_t i = 0; i < models.Count; ++i)
                     bytes += models.Bytes.substr(static_cast<size_t>(i) * 80, 80) + std::string(4, '\0');
                 models.ElementSize = 84;
                 models.Bytes = bytes;
             }),
         "element size is wrong"},
        {"chunk type 25",
         Joined(
             [](Chunks& c) {
                 // The chunk is well formed, one record of 4 bytes, so only its type is at fault.
                 c.push_back({25, 4, 1, "abcd"});
             }),
         "(chunk type 25)"},
        {"negative chunk type",
         Joined(
             [](Chunks& c) {
                 // The type is signed, and the error has to print it as -2.
                 c.push_back({-2, 4, 1, "abcd"});
             }),
         "(chunk type -2)"},
        {"chunk type 0x10000",
         Joined(
             [](Chunks& c) {
                 // The low 16 bits of this type are 0, so a reader that cut it to 16 bits would
                 // take it for type 0 and miss the fault.
                 c.push_back({0x10000, 4, 1, "abcd"});
             }),
         "(chunk type 65536)"},
        {"count past the end", Joined([](Chunks& c) { Find(c, wf::CHUNK_PALETTES).Count = 2; }),
         "past the end"},
        {"huge count", Joined([](Chunks& c) { Find(c, wf::CHUNK_TEXDATA).Count = 0x7FFFFFFF; }),
         "past the end"},
        {"negative count", Joined([](Chunks& c) { Find(c, wf::CHUNK_PLANES).Count = -1; }), "past the end"},
        {"a chunk type twice", Joined([](Chunks& c) { c.push_back(Find(c, wf::CHUNK_PLANES)); }),
         "comes twice"},
        {"no end chunk",
         wf::WriteWorld(bsp_fixtures::EveryChunk())
             .substr(0, wf::WriteWorld(bsp_fixtures::EveryChunk()).size() - 12),
         "ends before its end chunk"},
    });
}

// Each motion starts with its own ModelNum line. With a count of 2 and one motion, the reader
// looks for a second such line, so the missing motion is reported under that word.
TEST_F(BSPTest, DamagedMotionChunksAreRefused)
{
    // Correct opening lines for the cases whose fault comes later, so that the reader gets past
    // them.
    const std::string tagLines = "Kyrrex_Motion_File 1\nNumMotions 1\n";
    ExpectRefused({
        {"another first word", MotionText("Kadro_Motion_File 1\nNumMotions 1\n" + LiftMotion(1)),
         "not a motion chunk"},
        {"one word on the first line", MotionText("Kyrrex_Motion_File\nNumMotions 1\n" + LiftMotion(1)),
         "not a motion chunk"},
        {"another count keyword", MotionText("Kyrrex_Motion_File 1\nMotions 1\n" + LiftMotion(1)),
         "NumMotions"},
        {"count without a number", MotionText("Kyrrex_Motion_File 1\nNumMotions\n" + LiftMotion(1)),
         "NumMotions"},
        {"negative count", MotionText("Kyrrex_Motion_File 1\nNumMotions -1\n"), "NumMotions"},
        {"model past the models", MotionText(tagLines + LiftMotion(2)), "not in the file"},
        {"negative model", MotionText(tagLines + LiftMotion(-1)), "not in the file"},
        {"another model keyword", MotionText(tagLines + "Model 1\n" + wf::BoxRoom().Motions[0].Bytes),
         "ModelNum"},
        {"fewer motions than counted", MotionText("Kyrrex_Motion_File 1\nNumMotions 2\n" + LiftMotion(1)),
         "ModelNum"},
        {"two motions for a model",
         MotionText("Kyrrex_Motion_File 1\nNumMotions 2\n" + LiftMotion(1) + LiftMotion(1)), "two motions"},
        {"a motion that is none", MotionText(tagLines + "ModelNum 1\nMOTX\n"), "bad motion"},
        {"motions before the models",
         Joined(
             [](Chunks& c)
             {
                 // A copy, because Remove takes the chunk out of the vector and a reference would
                 // not outlive that.
                 const wf::Chunk motions = Find(c, wf::CHUNK_MOTIONS);
                 Remove(c, wf::CHUNK_MOTIONS);
                 // Behind the first chunk and ahead of the models. The model number is a good one,
                 // but no models have been read when the motion names it, so this order has to be
                 // refused.
                 c.insert(c.begin() + 1, motions);
             }),
         "not in the file"},
        {"two motion chunks", Joined([](Chunks& c) { c.push_back(Find(c, wf::CHUNK_MOTIONS)); }),
         "comes twice"},
    });
}

// Where a case needs an index outside an array it mostly takes the array's size, the smallest such
// value. Among node children 0 and up are nodes and negative values are leaves, leaf n being -n -
// 1: with 8 leaves, -8 is leaf 7 and -9 is the first value outside.
TEST_F(BSPTest, IndicesOutsideTheirChunksAreRefused)
{
    // A run of records has to fit as first plus count. Area 2 has one portal starting at 0; moved
    // to start at 1 it needs portal 1, and the chunk holds only portal 0. The leaf sides case
    // starts inside its array and still runs over the end.
    ExpectRefused({
        {"node child past the nodes",
         World([](wf::World& w) { w.Nodes[0].Children[0] = int32_t(w.Nodes.size()); }),
         "child is not in the tree"},
        {"node child past the leaves",
         World([](wf::World& w) { w.Nodes[0].Children[1] = -int32_t(w.Leaves.size()) - 1; }),
         "child is not in the tree"},
        {"node without a plane", World([](wf::World& w) { w.Nodes[3].PlaneNum = -1; }), "node names a plane"},
        {"node faces past the faces",
         World([](wf::World& w) { w.Nodes[2].FirstFace = int32_t(w.Faces.size()); }), "node's faces"},
        {"node tree that loops", World([](wf::World& w) { w.Nodes[5].Children[1] = 0; }), "loops"},
        {"node with two parents", World([](wf::World& w) { w.Nodes[6].Children[0] = 2; }), "two parents"},
        {"node that is its own child", World([](wf::World& w) { w.Nodes[0].Children[0] = 0; }), "loops"},
        {"model root past the nodes",
         World([](wf::World& w) { w.Models[1].RootNode = int32_t(w.Nodes.size()); }), "model's root"},
        {"model leaves past the leaves",
         World([](wf::World& w) { w.Models[0].NumLeaves = int32_t(w.Leaves.size()) + 1; }), "model's leaves"},
        {"model counting two clusters", World([](wf::World& w) { w.Models[0].NumClusters = 2; }),
         "more clusters"},
        {"model area past the areas",
         World([](wf::World& w) { w.Models[1].Areas[1] = int32_t(w.Areas.size()); }), "model names an area"},
        {"257 models", World([](wf::World& w) { w.Models.resize(257, w.Models[1]); }), "more models"},
        {"leaf faces past the leaf faces", World([](wf::World& w) { w.Leaves[0].NumFaces = 100; }),
         "leaf's faces"},
        {"leaf cluster past the clusters", World([](wf::World& w) { w.Leaves[0].Cluster = 1; }),
         "leaf names a cluster"},
        {"leaf cluster below -1", World([](wf::World& w) { w.Leaves[0].Cluster = -2; }),
         "leaf names a cluster"},
        {"leaf area past the areas", World([](wf::World& w) { w.Leaves[3].Area = int32_t(w.Areas.size()); }),
         "leaf names an area"},
        {"leaf sides past the leaf sides",
         World([](wf::World& w) { w.Leaves[7].FirstSide = int32_t(w.LeafSides.size()) - 5; }),
         "leaf's sides"},
        {"leaf side plane", World([](wf::World& w) { w.LeafSides[2].PlaneNum = int32_t(w.Planes.size()); }),
         "leaf side names a plane"},
        {"cluster bits past the visibility data", World([](wf::World& w) { w.Clusters[0] = 1; }),
         "visibility bits"},
        {"cluster offset below -1", World([](wf::World& w) { w.Clusters[0] = -2; }), "visibility bits"},
        {"257 areas", World([](wf::World& w) { w.Areas.resize(257); }), "more areas"},
        {"area portals past the portals", World([](wf::World& w) { w.Areas[2].FirstAreaPortal = 1; }),
         "area's portals"},
        {"portal model past the models", World([](wf::World& w) { w.AreaPortals[0].ModelNum = 2; }),
         "area portal names"},
        {"portal area past the areas", World([](wf::World& w) { w.AreaPortals[0].Area = 3; }),
         "area portal names"},
    });
}

TEST_F(BSPTest, FaceAndTextureIndicesOutsideTheirChunksAreRefused)
{
    ExpectRefused({
        {"face vertices past the indices", World([](wf::World& w) { w.Faces.back().NumVerts = 5; }),
         "face's vertices"},
        {"face plane past the planes",
         World([](wf::World& w) { w.Faces[4].PlaneNum = int32_t(w.Planes.size()); }), "face names a plane"},
        {"face texture info past the infos",
         World([](wf::World& w) { w.Faces[1].TexInfo = int32_t(w.TexInfos.size()); }),
         "face names a texture info"},
        {"light map 19 texels wide", World([](wf::World& w) { w.Faces[0].LightmapWidth = 19; }),
         "empty or too large"},
        {"light map without rows", World([](wf::World& w) { w.Faces[0].LightmapHeight = 0; }),
         "empty or too large"},
        {"light map whose low bits are negative",
         World([](wf::World& w) { w.Faces[0].LightmapHeight = 0xFFFF; }), "empty or too large"},
        {"light data past its chunk",
         World(
             [](wf::World& w) {
                 // A second light type makes the last face need more light data, which then runs
                 // past the end of the chunk.
                 w.Faces.back().LightTypes = {0, 1, 255, 255};
             }),
         "light maps lie outside"},
        {"light offset past the light data",
         World([](wf::World& w) { w.Faces[2].LightOfs = int32_t(w.LightData.size()); }),
         "light maps lie outside"},
        {"light offset below -1", World([](wf::World& w) { w.Faces[2].LightOfs = -2; }),
         "light maps lie outside"},
        {"leaf face past the faces", World([](wf::World& w) { w.LeafFaces[3] = int32_t(w.Faces.size()); }),
         "leaf face is not in the faces"},
        {"vertex index past the vertices",
         World([](wf::World& w) { w.VertIndex[9] = int32_t(w.Verts.size()); }), "vertex index is not"},
        {"a vertex colour missing", World([](wf::World& w) { w.RGBVerts.pop_back(); }), "vertex colours"},
        {"texture info texture past the textures", World([](wf::World& w) { w.TexInfos[0].Texture = 2; }),
         "texture info names a texture"},
        {"texture pixels past the texture data", World([](wf::World& w) { w.Textures[1].Height = 17; }),
         "texture's pixels"},
        {"texture offset below 0", World([](wf::World& w) { w.Textures[0].Offset = -1; }),
         "texture's pixels"},
        {"texture width below 0",
         World(
             [](wf::World& w)
             {
                 // Both sizes are negative, so their product is 256, a plausible pixel count. A
                 // check of the product alone would let this texture through.
                 w.Textures[0].Width = -16;
                 w.Textures[0].Height = -16;
             }),
         "texture's pixels"},
        {"texture palette past the palettes", World([](wf::World& w) { w.Textures[0].PaletteIndex = 1; }),
         "names a palette"},
        {"texture name without its end",
         World([](wf::World& w) { w.Textures[0].Name = std::string(32, 'N'); }), "name has no end"},
        {"sky texture past the textures", World([](wf::World& w) { w.SkyData->Textures[3] = 2; }),
         "sky names a texture"},
    });
}

// Every file cut short before its end chunk is refused.
TEST_F(BSPTest, EveryTruncationIsRefused)
{
    const std::string bytes = wf::WriteWorld(bsp_fixtures::EveryChunk());
    // Starts with the empty file and stops one byte short of the full size, because the whole file
    // is valid. The cuts fall inside chunk headers and records as well as between chunks.
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        // Makes the count checked below belong to this prefix alone.
        kyErrorLog_Reset();
        ASSERT_FALSE(Load(bytes.substr(0, size))) << size;
        ASSERT_GT(kyErrorLog_GetCount(), 0) << size;
    }
}

// The light-map sizes of a face are the low 16 bits of their fields.
TEST_F(BSPTest, LightmapSizesUseTheirLow16Bits)
{
    // A width of 17 becomes 65553, whose low 16 bits are still 17, so the size check has to accept
    // it.
    auto data = Load(World([](wf::World& w) { w.Faces[0].LightmapWidth += 0x10000; }));
    ASSERT_TRUE(data) << kyErrorLog_GetEntry(0);
    // The field keeps the value from the file, upper bits included, so code that uses it must take
    // the low 16 bits itself.
    EXPECT_EQ(0x10000 + 17, data->Faces[0].LightmapWidth);
}

// Node walks are recursive: a chain of nodes may be KBSP_MAX_TREE_DEPTH long, no longer,
// whether the chain runs up or down the node array.
TEST_F(BSPTest, NodeChainsLongerThanTheDepthLimitAreRefused)
{
    // Each direction is tried at the limit and one past it. Running down, a child has a higher
    // index than its parent; running up, a lower one. A depth check that relied on either order
    // would fail one of the two.
    for (bool downwards : {true, false})
        for (int32_t length : {KBSP_MAX_TREE_DEPTH, KBSP_MAX_TREE_DEPTH + 1})
        {
            SCOPED_TRACE(testing::Message() << length << (downwards ? " down" : " up"));
            kyErrorLog_Reset();
            wf::World world;
            // One record of each kind is enough, since the nodes and the model need something
            // valid to refer to.
            world.Planes = {wf::Plane{}};
            world.Leaves = {wf::Leaf{}};
            world.Areas = {wf::Area{}};
            world.Models = {wf::Model{}};
            // Step i of the chain leads to step i + 1; the last step's children are leaf 0.
            auto node = [&](int32_t a_Step) { return downwards ? a_Step : length - 1 - a_Step; };
            world.Nodes.resize(static_cast<size_t>(length));
            // With a length of 4, the chain running up visits nodes 3, 2, 1 and 0, and the one
            // running down 0, 1, 2 and 3. Either way each node has one parent, so depth is the
            // only rule at stake.
            for (int32_t step = 0; step < length; ++step)
                world.Nodes[static_cast<size_t>(node(step))].Children[0] =
                    step + 1 < length ? node(step + 1) : -1;
            // The root is step 0, which is the last node of the array when the chain runs up.
            world.Models[0].RootNode = node(0);
            auto data = Load(wf::WriteWorld(world));
            // The limit itself must load and must not log the depth error; one node more must do
            // the opposite.
            EXPECT_EQ(length <= KBSP_MAX_TREE_DEPTH, data != nullptr);
            EXPECT_EQ(length > KBSP_MAX_TREE_DEPTH, Logged("too deep"));
        }
}
