// Writes a few small world files into a folder: the seed corpus of the world-file reader's
// fuzz target. Usage: kyworldseeds <folder>
#include "WorldFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace worldfiles;

namespace
{
// The box room with its lift's motion in the binary form.
World BinaryMotion()
{
    World world = BoxRoom();
    motionfiles::Path path;
    path.HasTranslation = true;
    path.Translation.Times = {0, 1};
    path.Translation.Points = {{0, 0, 0}, {0, 0, 8}};
    motionfiles::Motion motion;
    motion.Paths = {path};
    world.Motions = {{1, motionfiles::WriteMotionBinary(motion)}};
    return world;
}

// Area portals and both reserved chunks, which the box room does not have.
World WithPortals()
{
    World world = BoxRoom();
    world.Areas.push_back({1, 0});
    world.AreaPortals = {{1, 1}};
    world.Reserved3 = {{}};
    world.Reserved9 = {{}};
    return world;
}
} // namespace

int main(int a_Argc, char** a_Argv)
{
    if (a_Argc != 2)
    {
        std::fprintf(stderr, "Usage: kyworldseeds <folder>\n");
        return 2;
    }
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"header-only", WriteWorld(World{})},
        {"box-room", WriteWorld(BoxRoom())},
        {"box-room-binary-motion", WriteWorld(BinaryMotion())},
        {"box-room-portals", WriteWorld(WithPortals())},
    };
    const std::filesystem::path folder = a_Argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : seeds)
    {
        std::ofstream file(folder / name, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file)
        {
            std::fprintf(stderr, "kyworldseeds: cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
