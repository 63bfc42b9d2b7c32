// Writes world files. Usage:
//   kyworlds boxroom <file>   the box room with its lift (content and tests start there)
//   kyworlds seeds <folder>   a few small worlds: the seed corpus of the world-file fuzz target
#include "WorldFiles.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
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

// Writes a new file beside a_Path and renames it into place.
bool WriteFile(const std::filesystem::path& a_Path, const std::string& a_Bytes)
{
    std::filesystem::path temporary = a_Path;
    temporary += ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(a_Bytes.data(), static_cast<std::streamsize>(a_Bytes.size()));
        if (!file.flush())
        {
            std::fprintf(stderr, "kyworlds: cannot write %s\n", temporary.string().c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, a_Path, error);
    if (error)
        std::fprintf(stderr, "kyworlds: cannot rename %s: %s\n", temporary.string().c_str(),
                     error.message().c_str());
    return !error;
}

bool WriteSeeds(const std::filesystem::path& a_Folder)
{
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"header-only", WriteWorld(World{})},
        {"box-room", WriteWorld(BoxRoom())},
        {"box-room-binary-motion", WriteWorld(BinaryMotion())},
        {"box-room-portals", WriteWorld(WithPortals())},
    };
    std::error_code error;
    std::filesystem::create_directories(a_Folder, error);
    for (const auto& [name, bytes] : seeds)
        if (!WriteFile(a_Folder / name, bytes))
            return false;
    return true;
}
} // namespace

int main(int a_Argc, char** a_Argv)
{
    if (a_Argc == 3 && std::strcmp(a_Argv[1], "boxroom") == 0)
        return WriteFile(a_Argv[2], WriteWorld(BoxRoom())) ? 0 : 1;
    if (a_Argc == 3 && std::strcmp(a_Argv[1], "seeds") == 0)
        return WriteSeeds(a_Argv[2]) ? 0 : 1;
    std::fprintf(stderr, "Usage: kyworlds boxroom <file> | kyworlds seeds <folder>\n");
    return 2;
}
