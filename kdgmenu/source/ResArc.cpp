/*
 * Parses an archive's index into a list of entries and hands out their bytes as memory streams.
 * Opening checks the data file first, since its size bounds the entries, then parses the index;
 * the entries are installed only when both succeed. Reading takes two steps: rarc_src_fopen copies
 * an entry's bytes into a table under a new handle, and rarc_get_stream moves them out and drops
 * the handle. All of this works on one module-level archive, so opening another ends the first.
 */
#include "ResArc.h"

#include "crt/Compare.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>

namespace
{
// The smallest index entry: a one-character name, its offset and its size.
constexpr size_t SMALLEST_ENTRY = 1 + 1 + 8;
// Index files are small; anything larger is not one.
constexpr int64_t LARGEST_INDEX = 16 * 1024 * 1024;

// The state of the one archive. A default-constructed value means closed: no entries, no handles
// and no error.
struct TArchive
{
    // Kept as a path, not an open file: each rarc_src_fopen opens the data file anew, so it must
    // stay in place while the archive is in use.
    std::string DataPath;
    std::vector<TArchiveEntry> Entries;
    // Bytes of entries opened but not yet taken as a stream, by handle.
    std::map<int, std::vector<uint8_t>> OpenEntries;
    int NextHandle = 1;
    std::string LastError;
};

TArchive MODULE_Archive;

// Walks the index bytes from front to back. Byte, Long and Text do not check bounds, so Has must
// be asked first. The reader holds only a reference, so the bytes must outlive it.
class TIndexReader
{
public:
    explicit TIndexReader(const std::vector<uint8_t>& a_Bytes) : m_Bytes(a_Bytes) {}

    size_t Left() const { return m_Bytes.size() - m_Position; }
    // Compares with what is left instead of adding to the position, so a huge count cannot
    // overflow.
    bool Has(size_t a_Count) const { return a_Count <= Left(); }
    uint8_t Byte() { return m_Bytes[m_Position++]; }
    uint32_t Long()
    {
        uint32_t value = 0;
        // Lowest byte first: the bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(m_Bytes[m_Position++]) << (8 * i);
        return value;
    }
    std::string Text(size_t a_Count)
    {
        std::string text(reinterpret_cast<const char*>(m_Bytes.data() + m_Position), a_Count);
        m_Position += a_Count;
        return text;
    }

private:
    const std::vector<uint8_t>& m_Bytes;
    size_t m_Position = 0;
};

// Returns the first fault found, or empty text for a sound index. After a fault a_Entries may be
// partly filled; ParseArchiveIndex clears it.
std::string ParseEntries(TIndexReader& a_Reader, uint64_t a_DataSize, std::vector<TArchiveEntry>& a_Entries)
{
    // This one length check also covers the version and the count read below.
    if (!a_Reader.Has(ARCHIVE_INDEX_HEADER_SIZE) || a_Reader.Text(4) != std::string(ARCHIVE_INDEX_MAGIC, 4))
        return "not an archive index";
    if (a_Reader.Long() != ARCHIVE_VERSION)
        return "unknown index version";
    const uint32_t count = a_Reader.Long();
    // An entry takes at least 10 bytes, so 50 bytes left can hold 5 entries and a count of 6 is
    // refused before any memory is reserved for it.
    if (count > a_Reader.Left() / SMALLEST_ENTRY)
        return "entry count larger than the index";
    if (a_DataSize < ARCHIVE_DATA_HEADER_SIZE)
        return "data file too short";
    a_Entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!a_Reader.Has(1))
            return "index ends inside an entry";
        const uint8_t nameLength = a_Reader.Byte();
        if (nameLength == 0 || !a_Reader.Has(nameLength + 8u))
            return "index ends inside an entry";
        TArchiveEntry entry;
        entry.Name = a_Reader.Text(nameLength);
        entry.Offset = a_Reader.Long();
        entry.Size = a_Reader.Long();
        if (entry.Name.find('\0') != std::string::npos)
            return "entry name with a null character";
        // Added in 64 bits: in 32 bits an offset of 0xFFFFFFF0 and a size of 0x20 would wrap round
        // to 0x10 and seem to fit. An entry may end exactly at the end of the file.
        if (entry.Offset < ARCHIVE_DATA_HEADER_SIZE || uint64_t{entry.Offset} + entry.Size > a_DataSize)
            return "entry " + entry.Name + " outside the data file";
        // Unique names let FindEntry stop at its first match. The scan covers the entries read so
        // far, so its cost grows with the square of the count.
        const bool duplicate = std::any_of(a_Entries.begin(), a_Entries.end(),
                                           [&](const TArchiveEntry& a_Other)
                                           { return crt::EqualNoCase(a_Other.Name, entry.Name); });
        if (duplicate)
            return "entry " + entry.Name + " named twice";
        a_Entries.push_back(std::move(entry));
    }
    if (a_Reader.Left() != 0)
        return "bytes after the last entry";
    return {};
}

const TArchiveEntry* FindEntry(const char* a_Name)
{
    if (a_Name == nullptr)
        return nullptr;
    const auto found =
        std::find_if(MODULE_Archive.Entries.begin(), MODULE_Archive.Entries.end(),
                     [&](const TArchiveEntry& a_Entry) { return crt::EqualNoCase(a_Entry.Name, a_Name); });
    return found == MODULE_Archive.Entries.end() ? nullptr : &*found;
}

std::vector<uint8_t> ReadWholeFile(const std::string& a_Path)
{
    vcl::TFileStream file(a_Path, vcl::TFileMode::fmOpenRead);
    const int64_t size = file.Size();
    // Checked before the buffer is allocated; exactly 16 MB is still accepted.
    if (size > LARGEST_INDEX)
        throw vcl::EReadError("index file too large");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.ReadBuffer(bytes.data(), size);
    return bytes;
}

// The data file's size after checking its magic.
uint64_t CheckDataFile(const std::string& a_Path)
{
    vcl::TFileStream file(a_Path, vcl::TFileMode::fmOpenRead);
    char magic[ARCHIVE_DATA_HEADER_SIZE] = {};
    // A file shorter than the magic gives a short read and fails the same way as a wrong magic.
    if (file.Read(magic, sizeof(magic)) != sizeof(magic) ||
        std::memcmp(magic, ARCHIVE_DATA_MAGIC, sizeof(magic)) != 0)
        throw vcl::EReadError("not an archive data file");
    return static_cast<uint64_t>(file.Size());
}
} // namespace

std::string ParseArchiveIndex(const std::vector<uint8_t>& a_Index, uint64_t a_DataSize,
                              std::vector<TArchiveEntry>& a_Entries)
{
    a_Entries.clear();
    TIndexReader reader(a_Index);
    std::string fault = ParseEntries(reader, a_DataSize, a_Entries);
    if (!fault.empty())
        a_Entries.clear();
    return fault;
}

int rarc_init_fileio(const char* a_IndexPath, const char* a_DataPath)
{
    // Closing first means that a failed open leaves no archive, not the earlier one.
    rarc_exit_fileio();
    if (a_IndexPath == nullptr || a_DataPath == nullptr)
    {
        MODULE_Archive.LastError = "no archive named";
        return 1;
    }
    std::vector<TArchiveEntry> entries;
    try
    {
        const uint64_t dataSize = CheckDataFile(a_DataPath);
        MODULE_Archive.LastError = ParseArchiveIndex(ReadWholeFile(a_IndexPath), dataSize, entries);
    }
    catch (const vcl::Exception& a_Error)
    {
        MODULE_Archive.LastError = a_Error.Message();
    }
    // Faults returned by the parser and faults thrown by the streams both end up in LastError, so
    // its being empty is the sign of success.
    if (!MODULE_Archive.LastError.empty())
        return 1;
    MODULE_Archive.DataPath = a_DataPath;
    MODULE_Archive.Entries = std::move(entries);
    return 0;
}

int rarc_file_exist(const char* a_Name)
{
    return FindEntry(a_Name) != nullptr ? 1 : 0;
}

int rarc_src_fopen(const char* a_Name)
{
    const TArchiveEntry* entry = FindEntry(a_Name);
    if (entry == nullptr)
        return 0;
    std::vector<uint8_t> bytes(entry->Size);
    try
    {
        vcl::TFileStream file(MODULE_Archive.DataPath, vcl::TFileMode::fmOpenRead);
        // Offsets count from the start of the file, magic included, which is why the parser
        // refuses any below 4.
        file.SetPosition(entry->Offset);
        file.ReadBuffer(bytes.data(), entry->Size);
    }
    catch (const vcl::Exception&)
    {
        return 0;
    }
    // Handles count up and start again at 1, passing over any still open.
    int handle = MODULE_Archive.NextHandle;
    // With handles 1 and 2 open and the counter back at 1, this settles on 3. It never yields 0,
    // which callers read as failure.
    while (MODULE_Archive.OpenEntries.contains(handle))
        handle = handle == INT_MAX ? 1 : handle + 1;
    MODULE_Archive.NextHandle = handle == INT_MAX ? 1 : handle + 1;
    MODULE_Archive.OpenEntries.emplace(handle, std::move(bytes));
    return handle;
}

std::unique_ptr<vcl::TStream> rarc_get_stream(int a_Handle)
{
    const auto found = MODULE_Archive.OpenEntries.find(a_Handle);
    if (found == MODULE_Archive.OpenEntries.end())
        return nullptr;
    // The stream takes over the bytes, so it stays valid after the archive is closed. A second
    // call with the same handle returns null.
    auto stream = std::make_unique<vcl::TMemoryStream>(std::move(found->second));
    MODULE_Archive.OpenEntries.erase(found);
    return stream;
}

void rarc_exit_fileio()
{
    // Also restarts the handles at 1, so a handle kept from before could later name a different
    // entry.
    MODULE_Archive = TArchive{};
}

const std::string& rarc_last_error()
{
    return MODULE_Archive.LastError;
}
