// Writes a few actor files into a folder: the seed corpus of the actor file fuzz target.
// Usage: kyactorseeds <folder>
#include "ActorFiles.h"
#include "KyBmWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace actorfiles;

namespace
{
// A 2 x 2 bitmap for a textured material.
std::string Checkers()
{
    kybm::Image image;
    image.Width = 2;
    image.Height = 2;
    // A single level of four pixels, sized by the image's default format, so the buffer stays the
    // right length if that default changes.
    image.Levels = {{0, std::vector<uint8_t>(size_t(4 * kybm::BytesPerPixel(image.Format)), 0x5A)}};
    const std::vector<uint8_t> bytes = kybm::Write(image);
    return std::string(bytes.begin(), bytes.end());
}

// Each entry pairs a file name with the file's bytes. Every variant starts from a fresh sample and
// departs from it in one respect, so the files differ in whether they have a body, motions or a
// bitmap.
std::vector<std::pair<std::string, std::string>> Seeds()
{
    Actor bodyOnly = SampleActor();
    bodyOnly.Motions.clear();
    Actor motionsOnly = SampleActor();
    motionsOnly.HasBody = false;
    Actor textured = SampleActor();
    // The flag on material 0 and the bitmap under key 0 belong together, since the key is the
    // material's number.
    textured.Body.Materials[0].HasBitmap = true;
    textured.Bitmaps[0] = Checkers();
    return {
        {"actor-sample", WriteActor(SampleActor())},
        {"actor-body-only", WriteActor(bodyOnly)},
        {"actor-motions-only", WriteActor(motionsOnly)},
        {"actor-textured", WriteActor(textured)},
    };
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: kyactorseeds <folder>\n");
        return 2;
    }
    // A folder that already exists is accepted, and SaveFile replaces seeds of the same name in
    // it.
    std::filesystem::create_directories(argv[1]);
    for (const auto& [name, bytes] : Seeds())
    {
        std::string error;
        if (!SaveFile((std::filesystem::path(argv[1]) / name).string(), bytes, error))
        {
            // The first failure ends the run; seeds saved before it stay in the folder.
            std::fprintf(stderr, "kyactorseeds: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
