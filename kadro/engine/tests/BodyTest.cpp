/*
 * Checks that a body stored as geometry bytes plus bitmap files is either read back correctly or
 * refused, and that an instance of it is skinned as its joints, scale and level demand. One small
 * figure feeds each test: it is written to bytes, packed into an in-memory archive and read into a
 * body. The skinning tests then create an instance from that body and ask it for geometry, passing
 * a scale, one transform per bone, a level and optionally a camera. Refusal cases alter a fresh
 * figure or its bytes, and the error log is cleared between them because it outlives a single
 * read.
 */
#include "Actor/kyBody.h"
#include "Actor/kyBodyInst.h"
#include "Actor/kyXFArray.h"
#include "Bitmap/kyBitmap.h"
#include "Camera/kyCamera.h"
#include "Engine/kyErrorLog.h"
#include "KyBmWriter.h"
#include "MotionFiles.h"
#include "MotionFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using motion_fixtures::AnimationTest;
using motion_fixtures::WasRefused;

namespace
{
constexpr float TOLERANCE = 1e-4f;

// The destroy call wants the address of a pointer. a_Body is the deleter's own copy, so its
// address can be handed over without touching the one inside the unique_ptr. A refused read leaves
// a null unique_ptr, for which the deleter does not run.
struct BodyDeleter
{
    void operator()(kyBody* a_Body) const { kyBody_Destroy(&a_Body); }
};
using Body = std::unique_ptr<kyBody, BodyDeleter>;

// Tests declare an instance after the body it was created from, so reverse destruction order
// releases the instance first.
struct InstanceDeleter
{
    void operator()(kyBodyInst* a_Instance) const { kyBodyInst_Destroy(&a_Instance); }
};
using Instance = std::unique_ptr<kyBodyInst, InstanceDeleter>;

struct XFArrayDeleter
{
    void operator()(kyXFArray* a_Array) const { kyXFArray_Destroy(&a_Array); }
};
using XFArray = std::unique_ptr<kyXFArray, XFArrayDeleter>;

// Builds the smallest readable bitmap: one level holding the bytes of a single pixel, each 0x7F.
// The tests look only at whether a bitmap is present, so the colour does not matter.
std::string BitmapBytes()
{
    kybm::Image image;
    image.Levels = {{0, std::vector<uint8_t>(size_t(kybm::BytesPerPixel(image.Format)), 0x7F)}};
    const std::vector<uint8_t> bytes = kybm::Write(image);
    return std::string(bytes.begin(), bytes.end());
}

// Three bones (two named Arm, the last without a box), four vertices grouped by bone
// (the third one outside every level), three materials of which the last has a bitmap,
// one face in level 0 and two in level 1.
motionfiles::Body Figure()
{
    motionfiles::Body body;
    body.BoxMin = {-2, 0, -1};
    body.BoxMax = {2, 3, 1};
    // Each bone gives its name, box minimum, box maximum, attachment rotation and translation, and
    // parent index, with -1 for the root. The last bone's minimum X of 1 lies above its maximum of
    // -1, and that inversion is what marks it as having no box.
    body.Bones = {
        {"Root", {-1, 0, -1}, {1, 1, 1}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, -1},
        {"Arm", {0, -0.5f, -0.5f}, {2, 0.5f, 0.5f}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 0}, 0},
        {"Arm", {1, 0, 0}, {-1, 0, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 2, 0}, 1}};
    // The last two values of a vertex are its level membership and its bone index. The 0 in the
    // third vertex keeps it out of every level, and its far position of 50 would show up in the
    // box if it were counted by mistake.
    body.Vertices = {{{1, 0, 0}, 0.1f, 0.2f, 1, 0},
                     {{0, 1, 0}, 0.3f, 0.4f, 1, 1},
                     {{50, 50, 50}, 0.5f, 0.6f, 0, 1},
                     {{0, 0, 1}, 0.7f, 0.8f, 1, 2}};
    body.Normals = {{{0, 1, 0}, 1, 0}, {{1, 0, 0}, 1, 1}, {{0, 0, 1}, 0, 2}};
    body.Materials = {{"Skin", false, 255, 200, 150}, {"Cloth", false, 10, 20, 30}, {"Face", true, 1, 2, 3}};
    // A face lists three vertex indices, three normal indices and a material. The second face of
    // level 1 runs through its vertices backwards, so a reader that sorted or reordered corners
    // would be noticed.
    body.Levels = {{{{0, 1, 3}, {0, 1, 2}, 2}}, {{{0, 1, 3}, {0, 1, 1}, 0}, {{3, 1, 0}, {2, 1, 0}, 1}}};
    return body;
}

using Files = std::vector<std::pair<std::string, std::string>>;

// The bitmap's file name is the index of its material, here 2 for Face. It is added whatever
// a_Body says, so a changed body is refused for its geometry and not for a missing bitmap.
Files FigureFiles(const motionfiles::Body& a_Body)
{
    return {{"Geometry", motionfiles::WriteBodyGeometry(a_Body)}, {"Bitmaps\\2", BitmapBytes()}};
}

// The default folder list creates Bitmaps even when no bitmap is stored in it, since a body is
// refused without that folder. The result is null when the read is refused.
Body ReadBody(const Files& a_Files, const std::vector<std::string>& a_Folders = {"Bitmaps"})
{
    vfile_fixtures::Bytes archive = vfile_fixtures::MakeArchive(a_Files, a_Folders);
    kyVFile* file = vfile_fixtures::OpenMemoryFile(archive);
    Body body(kyBody_CreateFromFile(file));
    // The file is closed before the body is returned, so whatever the tests ask of the body later
    // has to work without it. The archive bytes stay alive until after this close.
    kyVFile_Close(file);
    return body;
}

kyXForm3d Turned(float a_AngleZ, kyVec3d a_Translation)
{
    kyXForm3d xform;
    kyXForm3d_SetZRotation(&xform, a_AngleZ);
    xform.Translation = a_Translation;
    return xform;
}

void ExpectNear(const kyVec3d& a_Actual, const kyVec3d& a_Expected)
{
    EXPECT_NEAR(a_Actual.X, a_Expected.X, TOLERANCE);
    EXPECT_NEAR(a_Actual.Y, a_Expected.Y, TOLERANCE);
    EXPECT_NEAR(a_Actual.Z, a_Expected.Z, TOLERANCE);
}
} // namespace

using BodyFile = AnimationTest;

TEST_F(BodyFile, BonesMaterialsAndBoxesRead)
{
    Body body = ReadBody(FigureFiles(Figure()));
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(kyBody_GetBoneCount(body.get()), 3);
    const char* name = nullptr;
    kyXForm3d attachment;
    int parent = 0;
    ASSERT_TRUE(kyBody_GetBone(body.get(), 2, &name, &attachment, &parent));
    EXPECT_STREQ(name, "Arm");
    EXPECT_EQ(parent, 1);
    EXPECT_EQ(attachment.Translation.Y, 2.0f);
    int index = -1;
    // Two bones are called Arm, at 1 and 2; the lookup returns the first. The -1 in the rotation
    // confirms it, because bone 2 has an identity rotation.
    ASSERT_TRUE(kyBody_GetBoneByName(body.get(), "Arm", &index, &attachment, &parent));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(attachment.Rotation[0][1], -1.0f);
    EXPECT_FALSE(kyBody_GetBoneByName(body.get(), "Leg", &index, &attachment, &parent));
    EXPECT_FALSE(kyBody_GetBone(body.get(), 3, &name, &attachment, &parent));

    kyVec3d min{};
    kyVec3d max{};
    // Index -1 asks for the box of the whole body, while 0 and up ask for a bone's own box. Bone 2
    // exists but has no box, so the call below returns false for it.
    ASSERT_TRUE(kyBody_GetBoundingBox(body.get(), -1, &min, &max));
    ExpectNear(min, {-2, 0, -1});
    ASSERT_TRUE(kyBody_GetBoundingBox(body.get(), 1, &min, &max));
    ExpectNear(max, {2, 0.5f, 0.5f});
    EXPECT_FALSE(kyBody_GetBoundingBox(body.get(), 2, &min, &max));

    ASSERT_EQ(kyBody_GetMaterialCount(body.get()), 3);
    struct Expected
    {
        const char* Name;
        bool HasBitmap;
        float Red;
    };
    const Expected materials[] = {{"Skin", false, 255}, {"Cloth", false, 10}, {"Face", true, 1}};
    for (int i = 0; i < 3; ++i)
    {
        kyBitmap* bitmap = nullptr;
        float red = 0, green = 0, blue = 0;
        ASSERT_TRUE(kyBody_GetMaterial(body.get(), i, &name, &bitmap, &red, &green, &blue));
        EXPECT_STREQ(name, materials[i].Name);
        EXPECT_EQ(bitmap != nullptr, materials[i].HasBitmap) << i;
        EXPECT_EQ(red, materials[i].Red);
    }
}

TEST_F(BodyFile, BitmapsFolderHoldsExactlyTheFlaggedBitmaps)
{
    motionfiles::Body plain = Figure();
    plain.Materials[2].HasBitmap = false;
    const std::string plainGeometry = motionfiles::WriteBodyGeometry(plain);
    EXPECT_NE(ReadBody({{"Geometry", plainGeometry}}), nullptr);
    // The temporary body lives until the end of the full expression, so the raw pointer from get()
    // is still valid while WasRefused looks at it.
    EXPECT_TRUE(WasRefused(ReadBody({{"Geometry", plainGeometry}}, {}).get())) << "no Bitmaps folder";
    kyErrorLog_Reset();
    EXPECT_TRUE(WasRefused(ReadBody({{"Geometry", motionfiles::WriteBodyGeometry(Figure())}}).get()))
        << "flagged bitmap missing";
    kyErrorLog_Reset();
    EXPECT_TRUE(WasRefused(
        ReadBody({{"Geometry", motionfiles::WriteBodyGeometry(Figure())}, {"Bitmaps\\2", "not a bitmap"}})
            .get()))
        << "bitmap unreadable";
}

TEST_F(BodyFile, DamagedGeometryIsRefused)
{
    // Applies one change to a fresh figure, so that each case differs from a readable body in a
    // single respect.
    const auto with = [](auto a_Change)
    {
        motionfiles::Body body = Figure();
        a_Change(body);
        return FigureFiles(body);
    };
    // A body without any level is still valid. Reading it first shows that the oversized face
    // count further down is not refused merely for starting from this figure.
    motionfiles::Body noFaces = Figure();
    noFaces.Levels.clear();
    Body empty = ReadBody(FigureFiles(noFaces));
    ASSERT_NE(empty, nullptr);

    // Most bad indices sit just past the end, where an off-by-one check would let them through:
    // bone 3 of 3, vertex 4 of 4, normal 3 of 3 and material 3 of 3. Five levels is likewise one
    // above the highest number accepted.
    const std::pair<const char*, Files> cases[] = {
        {"five levels", with([](motionfiles::Body& b) { b.Levels.resize(5); })},
        {"version F0", with([](motionfiles::Body& b) { b.Version = 0xF0; })},
        {"vertex of a missing bone", with([](motionfiles::Body& b) { b.Vertices[1].Bone = 3; })},
        {"normal of a negative bone", with([](motionfiles::Body& b) { b.Normals[0].Bone = -1; })},
        {"bone of a missing parent", with([](motionfiles::Body& b) { b.Bones[1].Parent = 7; })},
        {"face of a missing vertex", with([](motionfiles::Body& b) { b.Levels[1][1].Vertex[2] = 4; })},
        {"face of a missing normal", with([](motionfiles::Body& b) { b.Levels[0][0].Normal[0] = 3; })},
        {"face of a missing material", with([](motionfiles::Body& b) { b.Levels[0][0].Material = 3; })},
        {"no Geometry", {{"Geometrie", motionfiles::WriteBodyGeometry(Figure())}}},
    };
    for (const auto& [name, files] : cases)
    {
        kyErrorLog_Reset();
        EXPECT_TRUE(WasRefused(ReadBody(files).get())) << name;
    }
    const std::string geometry = motionfiles::WriteBodyGeometry(Figure());
    // Cuts the geometry at every length from 0 to one byte short of complete. The bitmap is
    // present each time, so only the missing geometry bytes can cause the refusal.
    for (size_t length = 0; length < geometry.size(); ++length)
    {
        kyErrorLog_Reset();
        EXPECT_TRUE(WasRefused(
            ReadBody({{"Geometry", geometry.substr(0, length)}, {"Bitmaps\\2", BitmapBytes()}}).get()))
            << length;
    }
    // A face count beyond what 16 bits hold.
    std::string huge = motionfiles::WriteBodyGeometry(noFaces);
    // The last four bytes give way to two little-endian 32-bit values, 1 and 0x8000. The second is
    // 32768, one more than a signed 16-bit number can hold. The explicit length 8 is needed
    // because the text contains zero bytes that would otherwise end it.
    huge.replace(huge.size() - 4, 4, std::string("\x01\0\0\0\x00\x80\0\0", 8));
    kyErrorLog_Reset();
    EXPECT_TRUE(WasRefused(ReadBody({{"Geometry", huge}, {"Bitmaps\\2", BitmapBytes()}}).get()));
}

using BodyInstance = AnimationTest;

TEST_F(BodyInstance, SkinFollowsTheJointsScaleAndLevel)
{
    Body body = ReadBody(FigureFiles(Figure()));
    ASSERT_NE(body, nullptr);
    Instance instance(kyBodyInst_Create(body.get()));
    XFArray joints(kyXFArray_Create(3));
    int count = 0;
    // The elements are written in place through this pointer, one per bone in bone order.
    kyXForm3d* elements = kyXFArray_GetElements(joints.get(), &count);
    ASSERT_EQ(count, 3);
    elements[0] = Turned(0, {10, 0, 0});
    elements[1] = Turned(1.5707963f, {0, 0, 5});
    elements[2] = Turned(0, {0, 0, 0});
    const kyVec3d scale = {2, 3, 4};

    const kyBodyGeometry* geometry = kyBodyInst_GetGeometry(instance.get(), &scale, joints.get(), 0, nullptr);
    ASSERT_NE(geometry, nullptr);
    ASSERT_EQ(geometry->SkinVertexCount, 4);
    // Each bone's axes are scaled before its joint transform applies.
    const kyVec3d expected[] = {{12, 0, 0}, {-3, 0, 5}, {0, 0, 0}, {0, 0, 4}};
    for (int i : {0, 1, 3})
    {
        SCOPED_TRACE(i);
        const kyBodyInstVertex& vertex = geometry->SkinVertices[i];
        ExpectNear({vertex.X, vertex.Y, vertex.Z}, expected[i]);
        EXPECT_EQ(vertex.BoneIndex, i == 0 ? 0 : (i == 1 ? 1 : 2));
    }
    EXPECT_EQ(geometry->SkinVertices[1].U, 0.3f);
    // The vertex outside every level neither moves nor widens the box.
    ExpectNear({geometry->SkinVertices[2].X, geometry->SkinVertices[2].Y, geometry->SkinVertices[2].Z},
               {0, 0, 0});
    ExpectNear(geometry->Mins, {-3, 0, 0});
    ExpectNear(geometry->Maxs, {12, 0, 5});
    // Normals turn with their joint, unscaled.
    ExpectNear(geometry->Normals[0], {0, 1, 0});
    // Normal 1 points along X on bone 1, whose quarter turn about Z brings it to Y. Scaling by (2,
    // 3, 4) would have changed its length.
    ExpectNear(geometry->Normals[1], {0, 1, 0});

    ASSERT_EQ(geometry->FaceListSize, 1);
    // A face takes eight 16-bit values: two zeros here, the material, then three vertex and normal
    // pairs. Face (0, 1, 3) with normals (0, 1, 2) and material 2 yields 0, 2 and the pairs 0 0, 1
    // 1, 3 2.
    EXPECT_EQ(std::vector<int16_t>(geometry->FaceList, geometry->FaceList + 8),
              (std::vector<int16_t>{0, 2, 0, 0, 1, 1, 3, 2}));
    geometry = kyBodyInst_GetGeometry(instance.get(), &scale, joints.get(), 1, nullptr);
    ASSERT_NE(geometry, nullptr);
    ASSERT_EQ(geometry->FaceListSize, 2);
    // Two faces of eight 16-bit values make 2 * 16 = 32 bytes. The second face therefore starts at
    // element 8.
    EXPECT_EQ(geometry->FaceListBytes, 32);
    EXPECT_EQ(std::vector<int16_t>(geometry->FaceList + 8, geometry->FaceList + 16),
              (std::vector<int16_t>{0, 1, 3, 2, 1, 1, 0, 0}));
}

TEST_F(BodyInstance, CameraProjectsTheSkin)
{
    Body body = ReadBody(FigureFiles(Figure()));
    Instance instance(kyBodyInst_Create(body.get()));
    XFArray joints(kyXFArray_Create(3));
    kyXForm3d placement = Turned(0.3f, {0, 0, -10});
    // All bones share one placement, so the expected position does not depend on which bone a
    // vertex hangs from.
    kyXFArray_SetAll(joints.get(), &placement);
    const kyRect rect = {0, 639, 0, 479};
    kyCamera* camera = kyCamera_Create(1.2f, &rect);
    ASSERT_NE(camera, nullptr);
    const kyXForm3d cameraPlace = Turned(0.1f, {1, 2, 3});
    kyCamera_SetWorldXForm(camera, &cameraPlace);
    const kyVec3d unit = {1, 1, 1};
    const kyBodyGeometry* geometry = kyBodyInst_GetGeometry(instance.get(), &unit, joints.get(), 0, camera);
    ASSERT_NE(geometry, nullptr);
    kyVec3d world;
    kyVec3d view;
    kyVec3d screen;
    const kyVec3d point = {0, 0, 1};
    // Repeats the path by hand: joint to world, world to camera, camera to screen. Vertex 3 rests
    // at (0, 0, 1) and the scale is 1, so this point needs no scaling first. It ends up 12 units
    // in front of the camera.
    kyXForm3d_Transform(&placement, &point, &world);
    kyCamera_Transform(camera, &world, &view);
    kyCamera_Project(camera, &view, &screen);
    const kyBodyInstVertex& vertex = geometry->SkinVertices[3];
    ExpectNear({vertex.X, vertex.Y, vertex.Z}, screen);
    kyCamera_Destroy(&camera);
}

TEST_F(BodyInstance, NeedsOneTransformPerBone)
{
    Body body = ReadBody(FigureFiles(Figure()));
    Instance instance(kyBodyInst_Create(body.get()));
    const kyVec3d unit = {1, 1, 1};
    // One too few, one too many and none at all: the count has to equal the three bones exactly.
    for (int count : {2, 4, 0})
    {
        kyErrorLog_Reset();
        XFArray joints(kyXFArray_Create(count));
        EXPECT_TRUE(WasRefused(kyBodyInst_GetGeometry(instance.get(), &unit, joints.get(), 0, nullptr)))
            << count;
    }
    XFArray joints(kyXFArray_Create(3));
    EXPECT_TRUE(WasRefused(kyBodyInst_GetGeometry(instance.get(), &unit, joints.get(), 4, nullptr)));
    // Level 3 is accepted although the figure only fills levels 0 and 1. The level is checked
    // against the fixed range 0 to 3, not against the levels the body holds.
    EXPECT_NE(kyBodyInst_GetGeometry(instance.get(), &unit, joints.get(), 3, nullptr), nullptr);
}
