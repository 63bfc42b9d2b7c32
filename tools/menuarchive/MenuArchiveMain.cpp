// menuarchive <base> <file>...: packs the files into <base>.ind and <base>.img, each
// entry named by its file name without folder.

#include "MenuArchiveWriter.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
// The returned state covers opening as well, since a stream that failed to open stays failed
// through the write.
bool WriteFile(const std::filesystem::path& a_Path, const std::string& a_Bytes)
{
    std::ofstream file(a_Path, std::ios::binary | std::ios::trunc);
    file.write(a_Bytes.data(), static_cast<std::streamsize>(a_Bytes.size()));
    return static_cast<bool>(file);
}
} // namespace

int main(int a_Count, char** a_Arguments)
{
    if (a_Count < 2)
    {
        std::cerr << "usage: menuarchive <base> <file>...\n";
        return 2;
    }
    std::vector<menuarchive::Entry> entries;
    // Argument order becomes entry order. With no files given the loop is skipped and an archive
    // of zero entries is still written.
    for (int i = 2; i < a_Count; ++i)
    {
        std::ifstream file(a_Arguments[i], std::ios::binary);
        if (!file)
        {
            std::cerr << "menuarchive: cannot read " << a_Arguments[i] << "\n";
            return 1;
        }
        std::ostringstream bytes;
        // An empty file inserts no characters, which marks bytes as failed, but str() still gives
        // an empty string and the entry gets size 0.
        bytes << file.rdbuf();
        entries.emplace_back(std::filesystem::path(a_Arguments[i]).filename().string(), bytes.str());
    }
    try
    {
        const menuarchive::Archive archive = menuarchive::BuildArchive(entries);
        const std::string base = a_Arguments[1];
        // The index goes first; if it fails, the data file is not attempted.
        if (!WriteFile(base + ".ind", archive.Index) || !WriteFile(base + ".img", archive.Data))
        {
            std::cerr << "menuarchive: cannot write " << base << "\n";
            return 1;
        }
    }
    catch (const std::exception& a_Error)
    {
        std::cerr << "menuarchive: " << a_Error.what() << "\n";
        return 1;
    }
    return 0;
}
