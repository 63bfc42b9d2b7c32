// Fuzz target for the menu's resource archive as files: the first two bytes give the
// index file's length, the index follows, the rest is the data file. An archive that
// opens gives each entry its own bytes from the data file, no more and no fewer.
#include "FuzzScratchFolder.h"
#include "ResArc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
const std::filesystem::path& Folder()
{
    static const FuzzScratchFolder folder("fuzz_resarc");
    return folder.Path();
}

void Write(const std::filesystem::path& a_Path, const uint8_t* a_Data, size_t a_Size)
{
    std::ofstream file(a_Path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(a_Data), static_cast<std::streamsize>(a_Size));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    if (a_Size < 2)
        return 0;
    const size_t indexSize = std::min<size_t>(a_Data[0] | (a_Data[1] << 8), a_Size - 2);
    const uint8_t* index = a_Data + 2;
    const uint8_t* data = index + indexSize;
    const size_t dataSize = a_Size - 2 - indexSize;
    const std::filesystem::path indexPath = Folder() / "fuzz.ind";
    const std::filesystem::path dataPath = Folder() / "fuzz.img";
    Write(indexPath, index, indexSize);
    Write(dataPath, data, dataSize);
    if (rarc_init_fileio(indexPath.c_str(), dataPath.c_str()) == 0)
    {
        std::vector<TArchiveEntry> entries;
        if (!ParseArchiveIndex(std::vector<uint8_t>(index, index + indexSize), dataSize, entries).empty())
            std::abort();
        for (const TArchiveEntry& entry : entries)
        {
            if (!rarc_file_exist(entry.Name.c_str()))
                std::abort();
            const int handle = rarc_src_fopen(entry.Name.c_str());
            if (handle == 0)
                continue;
            std::unique_ptr<vcl::TStream> stream = rarc_get_stream(handle);
            if (!stream || stream->Size() != entry.Size)
                std::abort();
            std::vector<uint8_t> bytes(entry.Size);
            if (entry.Size > 0)
                stream->ReadBuffer(bytes.data(), entry.Size);
            if (!std::equal(bytes.begin(), bytes.end(), data + entry.Offset))
                std::abort();
        }
    }
    rarc_exit_fileio();
    return 0;
}
