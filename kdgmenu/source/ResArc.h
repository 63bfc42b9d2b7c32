#pragma once
// The menu's resource archive: an index file naming each entry with its place in a
// data file. One archive per process; its entries are read as byte streams.
//
// Index file, little-endian: "MRCI", the version (32 bits, 1), the entry count (32
// bits), then per entry the name length (one byte, 1 to 255), the name, the entry's
// offset and size in the data file (32 bits each). Data file: "MRCD" and then the
// entries' bytes. Names are unique regardless of letter case and are looked up so.

#include "vcl/Streams.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TArchiveEntry
{
    std::string Name;
    uint32_t Offset = 0;
    uint32_t Size = 0;
};

constexpr char ARCHIVE_INDEX_MAGIC[4] = {'M', 'R', 'C', 'I'};
constexpr char ARCHIVE_DATA_MAGIC[4] = {'M', 'R', 'C', 'D'};
constexpr uint32_t ARCHIVE_VERSION = 1;
constexpr size_t ARCHIVE_INDEX_HEADER_SIZE = 12;
constexpr size_t ARCHIVE_DATA_HEADER_SIZE = 4;

// Reads an index that belongs to a data file of a_DataSize bytes. Every entry lies
// after the data file's magic and inside the file. Empty when the index is sound,
// else why not; a_Entries then holds nothing.
std::string ParseArchiveIndex(const std::vector<uint8_t>& a_Index, uint64_t a_DataSize,
                              std::vector<TArchiveEntry>& a_Entries);

// Opens the archive of the two files, closing the one open before. 0 when it
// opened; otherwise it offers no entries and rarc_last_error tells why.
int rarc_init_fileio(const char* a_IndexPath, const char* a_DataPath);
// Not 0 when the archive has an entry of that name.
int rarc_file_exist(const char* a_Name);
// A handle (not 0) of the entry's bytes, read from the data file; 0 when the entry is
// missing or could not be read.
int rarc_src_fopen(const char* a_Name);
// The bytes of an opened entry as a stream from its first byte; the handle is closed
// by it. Null for a handle that is not open.
std::unique_ptr<vcl::TStream> rarc_get_stream(int a_Handle);
// Closes the archive and every handle; also the reset for tests.
void rarc_exit_fileio();
// Why the last rarc_init_fileio failed; empty after a success.
const std::string& rarc_last_error();
