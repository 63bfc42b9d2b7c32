// Fuzz target for the menu's archive index: every input is either refused with no
// entries, or gives unique entries that lie inside the data file after its magic.
#include "ResArc.h"

#include "crt/Compare.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
// The data file the index is read against.
constexpr uint64_t DATA_SIZE = 4096;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    std::vector<TArchiveEntry> entries;
    const std::string fault =
        ParseArchiveIndex(std::vector<uint8_t>(a_Data, a_Data + a_Size), DATA_SIZE, entries);
    if (!fault.empty())
    {
        if (!entries.empty())
            std::abort();
        return 0;
    }
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const TArchiveEntry& entry = entries[i];
        if (entry.Name.empty() || entry.Offset < ARCHIVE_DATA_HEADER_SIZE ||
            uint64_t{entry.Offset} + entry.Size > DATA_SIZE)
            std::abort();
        for (size_t j = 0; j < i; ++j)
            if (crt::EqualNoCase(entries[j].Name, entry.Name))
                std::abort();
    }
    return 0;
}
