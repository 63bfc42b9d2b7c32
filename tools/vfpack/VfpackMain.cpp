// vfpack pack <folder> <archive> | vfpack list <archive>
// Host paths on the command line, relative to the working folder or absolute.
#include "Vfpack.h"

#include "win32/GameFolder.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace
{
int Usage()
{
    std::cerr << "usage: vfpack pack <folder> <archive>\n       vfpack list <archive>\n";
    return 2;
}

// The system's name of a host path: the game folder is the host's root, so any path can
// be named.
std::string SystemName(const std::string& a_HostPath)
{
    return std::filesystem::absolute(a_HostPath).lexically_normal().string();
}
} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (!((command == "pack" && argc == 4) || (command == "list" && argc == 3)))
        return Usage();
    const std::string first = SystemName(argv[2]);
    const std::string second = argc > 3 ? SystemName(argv[3]) : std::string();
    win32::SetGameFolder("/");
    std::string error;
    const bool done =
        command == "pack" ? vfpack::Pack(first, second, error) : vfpack::List(first, std::cout, error);
    if (!done)
        std::cerr << "vfpack: " << error << '\n';
    return done ? 0 : 1;
}
