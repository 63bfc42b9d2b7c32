/*
 * Builds both archive files in memory in one pass: each entry adds its name, offset and size to
 * the index while its bytes go to the end of the data. AppendLong makes room for a number and
 * PutLong fills it.
 */
#include "MenuArchiveWriter.h"

#include <cstdint>
#include <stdexcept>

namespace menuarchive
{
namespace
{
void AppendLong(std::string& a_Bytes, uint32_t a_Value)
{
    a_Bytes.append(4, '\0');
    PutLong(a_Bytes, a_Bytes.size() - 4, a_Value);
}
} // namespace

// Overwrites in place, so the four bytes from a_Offset on must already exist.
void PutLong(std::string& a_Bytes, size_t a_Offset, uint32_t a_Value)
{
    for (int i = 0; i < 4; ++i)
        a_Bytes[a_Offset + i] = static_cast<char>((a_Value >> (8 * i)) & 0xFF);
}

Archive BuildArchive(const std::vector<Entry>& a_Entries)
{
    Archive archive{"MRCI", "MRCD"};
    AppendLong(archive.Index, 1);
    AppendLong(archive.Index, static_cast<uint32_t>(a_Entries.size()));
    for (const auto& [name, bytes] : a_Entries)
    {
        // The length is stored in a single byte before the name, hence the limit of 255.
        if (name.empty() || name.size() > 255)
            throw std::invalid_argument("entry names have 1 to 255 characters: " + name);
        archive.Index += static_cast<char>(name.size());
        archive.Index += name;
        // Must be taken before the bytes are added. Offsets include the four-byte signature:
        // entries of 10 and 5 bytes get 4 and 14.
        AppendLong(archive.Index, static_cast<uint32_t>(archive.Data.size()));
        AppendLong(archive.Index, static_cast<uint32_t>(bytes.size()));
        archive.Data += bytes;
    }
    return archive;
}
} // namespace menuarchive
