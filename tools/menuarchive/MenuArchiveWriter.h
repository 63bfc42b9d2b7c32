#pragma once
// Writer of the menu's resource archive: the index and data files of a set of named
// entries, for tests, fuzz seeds and the demo content.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace menuarchive
{
// One entry: its name and its bytes.
using Entry = std::pair<std::string, std::string>;

struct Archive
{
    std::string Index;
    std::string Data;
};

// The entries' bytes one after the other in the data file, in the order given.
Archive BuildArchive(const std::vector<Entry>& a_Entries);

// 32-bit little-endian, as the index stores its numbers (for damaged variants).
void PutLong(std::string& a_Bytes, size_t a_Offset, uint32_t a_Value);
} // namespace menuarchive
