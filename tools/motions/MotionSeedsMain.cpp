// Writes one small file of every actor file form into a folder: the seed corpus of the
// actor readers' fuzz target. Usage: kymotionseeds <folder>
#include "MotionFiles.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace motionfiles;

namespace
{
// Quat takes W first, then X, Y and Z, and a rotation quaternion holds half the angle. AboutZ(1)
// is therefore about (0.878, 0, 0, 0.479).
Quat AboutZ(float a_Angle)
{
    return {std::cos(a_Angle / 2), 0, 0, std::sin(a_Angle / 2)};
}

// Both kinds must lie in 0 to 2, because the channel writer uses them to index tables of three
// entries.
Path SwingPath(int a_TranslationKind, int a_RotationKind, bool a_Looped)
{
    Path path;
    path.HasTranslation = true;
    // The last key repeats the first, here and in the rotation below, so the path also closes
    // without a jump when it is looped.
    path.Translation = {a_TranslationKind, a_Looped, false, {0, 0.5f, 1}, {{0, 0, 0}, {1, 2, 0}, {0, 0, 0}}};
    path.HasRotation = true;
    path.Rotation = {a_RotationKind, a_Looped, false, {0, 0.5f, 1}, {AboutZ(0), AboutZ(1), AboutZ(0)},
                     false,          {},       {}};
    return path;
}

Motion Wave()
{
    Motion wave;
    wave.Name = "Wave";
    wave.MaintainNames = true;
    wave.BoneNames = {"Shoulder", "Hand"};
    wave.Events = {{0.25f, "raise"}, {0.75f, "lower"}};
    // The two paths use different kinds and looping, so one motion sends both through each path
    // form.
    wave.Paths = {SwingPath(1, 2, true), SwingPath(2, 1, false)};
    return wave;
}

// Two bones, a quad of skin and one material, in two levels of detail.
Body Paddle()
{
    Body body;
    body.Bones = {{"Grip", {-1, -1, -1}, {1, 1, 1}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, -1},
                  {"Blade", {0, 0, 0}, {2, 1, 0.1f}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 0}, 0}};
    body.Vertices = {
        {{0, 0, 0}, 0, 0, 1, 0}, {{1, 0, 0}, 1, 0, 3, 0}, {{1, 1, 0}, 1, 1, 1, 1}, {{0, 1, 0}, 0, 1, 0, 1}};
    body.Normals = {{{0, 0, 1}, 1, 0}, {{0, 0, 1}, 1, 1}};
    body.Materials = {{"Wood", false, 160, 110, 60}};
    // The first level covers the quad with triangles 0-1-2 and 0-2-3, split along the diagonal
    // 0-2. The second keeps only the first triangle.
    body.Levels = {{{{0, 1, 2}, {0, 0, 1}, 0}, {{0, 2, 3}, {0, 1, 1}, 0}}, {{{0, 1, 2}, {0, 0, 1}, 0}}};
    return body;
}

// Pairs a file name with the complete bytes of that file. Names must stay distinct, since main
// would let a later seed replace an earlier one of the same name.
std::vector<std::pair<std::string, std::string>> Seeds()
{
    QuaternionKeys oneAxis{1, false, true, {0, 0.5f}, {}, true, {0, 1, 0}, {0, 1, 2}};
    // With regular times only the start and the second time are stored. The step is 0.25, so the
    // three points stand at 0, 0.25 and 0.5.
    VectorKeys regular{0, true, true, {0, 0.25f}, {{0, 0, 0}, {1, 1, 1}, {0, 2, 0}}};
    return {
        {"motion-binary", WriteMotionBinary(Wave())},
        {"motion-text-binary-paths", WriteMotionText(Wave(), PathForm::Binary)},
        {"motion-text-key-lists", WriteMotionText(Wave(), PathForm::KeyListText)},
        {"motion-text-indexed-lists", WriteMotionText(Wave(), PathForm::IndexedKeyListText)},
        {"motion-text-channels", WriteMotionText(Wave(), PathForm::ChannelText)},
        {"events-text", WriteEventsText(Wave().Events)},
        {"events-binary", WriteEventsBinary(Wave().Events)},
        {"names-text", WriteStringBlockText(Wave().BoneNames)},
        {"names-binary", WriteStringBlockBinary(Wave().BoneNames)},
        {"keys-vector-text", WriteVectorKeysText(regular)},
        {"keys-vector-binary", WriteVectorKeysBinary(regular)},
        {"keys-quaternion-text", WriteQuaternionKeysText(oneAxis)},
        {"keys-quaternion-binary", WriteQuaternionKeysBinary(oneAxis)},
        {"body-geometry", WriteBodyGeometry(Paddle())},
    };
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: kymotionseeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // A folder that already exists is fine here; a failure to create one throws.
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : Seeds())
    {
        const std::filesystem::path target = folder / name;
        const std::filesystem::path temporary = folder / (name + ".new");
        // The stream is a temporary object, so it is flushed and closed at the end of this
        // statement, before the rename. The final name thus never shows a file that is still being
        // written.
        std::ofstream(temporary, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::filesystem::rename(temporary, target);
    }
    return 0;
}
