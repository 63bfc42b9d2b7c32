/*
 * Converts between an archive's flat directory block and the entry tree held in memory. Parsing
 * moves a bounded cursor over the records, and writing appends to a growing buffer. Both recurse
 * in the same shape: a record, the chain of its children, then its next sibling, with a marker
 * closing each chain. The root is handled apart as a chain of exactly one record. The field order
 * of reading and writing must stay identical, or blocks written here will no longer parse.
 */
#include "Engine/kyRam.h"
#include "Engine/kyVFilePacked.h"

#include <cstring>

namespace
{
// Stands where the next record's presence word would be. The parser takes any other value to mean
// that a record follows; the writer uses 0.
constexpr uint32_t END_MARKER = 0xFFFFFFFFu;

// Reads little-endian fields from the records, never past their end.
class Reader
{
public:
    Reader(const uint8_t* a_Data, size_t a_Size) : m_Data(a_Data), m_Left(a_Size) {}

    bool ReadWord(uint32_t* a_Value)
    {
        // On failure neither the cursor nor *a_Value changes.
        if (m_Left < 4)
            return false;
        *a_Value =
            m_Data[0] | uint32_t{m_Data[1]} << 8 | uint32_t{m_Data[2]} << 16 | uint32_t{m_Data[3]} << 24;
        Skip(4);
        return true;
    }

    // a_Count bytes in place, or null when fewer are left.
    const uint8_t* Take(uint32_t a_Count)
    {
        // Comparing with the bytes left, rather than adding to the pointer, cannot overflow
        // whatever count the data claims. A count of 0 succeeds even at the very end, which
        // records without extra data rely on.
        if (m_Left < a_Count)
            return nullptr;
        const uint8_t* bytes = m_Data;
        Skip(a_Count);
        return bytes;
    }

    size_t Left() const { return m_Left; }

private:
    void Skip(size_t a_Count)
    {
        m_Data += a_Count;
        m_Left -= a_Count;
    }

    const uint8_t* m_Data;
    size_t m_Left;
};

// One record after its presence word. The name must hold exactly one zero byte, its last.
kyVFilePackedEntry* ParseEntry(Reader& a_Reader)
{
    uint32_t nameLength = 0;
    if (!a_Reader.ReadWord(&nameLength) || nameLength == 0)
        return nullptr;
    const auto* name = reinterpret_cast<const char*>(a_Reader.Take(nameLength));
    // The last byte is tested first so that strlen cannot run past the name. With a length of 4,
    // "abc\0" passes, while "a\0c\0" fails because strlen gives 1 instead of 3.
    if (!name || name[nameLength - 1] != '\0' || std::strlen(name) != nameLength - 1)
        return nullptr;
    kyVFilePackedEntry* entry = kyVFilePackedTree_NewEntry(name, nameLength - 1);
    if (!entry)
        return nullptr;
    const uint8_t* extra = nullptr;
    // The && chain reads the fields in their stored order and stops at the first one that is cut
    // short.
    const bool read = a_Reader.ReadWord(&entry->Stamp.Low) && a_Reader.ReadWord(&entry->Stamp.High) &&
                      a_Reader.ReadWord(&entry->Attributes) && a_Reader.ReadWord(&entry->Length) &&
                      a_Reader.ReadWord(&entry->DataPosition) && a_Reader.ReadWord(&entry->ExtraLength) &&
                      (extra = a_Reader.Take(entry->ExtraLength)) != nullptr;
    // Take has already checked ExtraLength against the bytes left, so a damaged length cannot ask
    // for more memory than the block itself holds.
    if (read && entry->ExtraLength > 0)
    {
        entry->ExtraData = static_cast<uint8_t*>(kyRam_Allocate(entry->ExtraLength));
        if (entry->ExtraData)
            std::memcpy(entry->ExtraData, extra, entry->ExtraLength);
    }
    if (!read || (entry->ExtraLength > 0 && !entry->ExtraData))
    {
        kyVFilePackedTree_Free(entry);
        return nullptr;
    }
    return entry;
}

// A chain of siblings up to its end marker, each followed by its own children's chain.
// Entries are linked as soon as they are read, so that a failure frees them with the tree.
bool ParseChain(Reader& a_Reader, kyVFilePackedEntry** a_First, int a_Depth)
{
    kyVFilePackedEntry** link = a_First;
    for (;;)
    {
        uint32_t presence = 0;
        if (!a_Reader.ReadWord(&presence))
            return false;
        if (presence == END_MARKER)
            return true;
        // Tested after the end marker, so an entry at depth 130 may still close its empty child
        // chain at depth 131. The limit also bounds the recursion on damaged data.
        if (a_Depth > KY_PACKED_MAX_DEPTH)
            return false;
        *link = ParseEntry(a_Reader);
        if (!*link || !ParseChain(a_Reader, &(*link)->FirstChild, a_Depth + 1))
            return false;
        // Appending at the tail keeps the stored order of siblings, so a parsed tree serializes in
        // the same order.
        link = &(*link)->NextSibling;
    }
}

// A growing block of bytes for the writer.
class Writer
{
public:
    // The writer owns its buffer until Release, so an early return from Serialize frees whatever
    // was written.
    ~Writer() { kyRam_Free(m_Data); }

    bool WriteWord(uint32_t a_Value)
    {
        const uint8_t bytes[4] = {static_cast<uint8_t>(a_Value), static_cast<uint8_t>(a_Value >> 8),
                                  static_cast<uint8_t>(a_Value >> 16), static_cast<uint8_t>(a_Value >> 24)};
        return WriteBytes(bytes, 4);
    }

    bool WriteBytes(const void* a_Bytes, size_t a_Count)
    {
        if (m_Size + a_Count > m_Capacity && !Grow(m_Size + a_Count))
            return false;
        // An entry without extra data passes a null pointer here, which memcpy must not be given
        // even for 0 bytes.
        if (a_Count > 0)
            std::memcpy(m_Data + m_Size, a_Bytes, a_Count);
        m_Size += a_Count;
        return true;
    }

    // Overwrites bytes already written and checks no bounds: a_Offset + 4 must not exceed Size().
    void PatchWord(size_t a_Offset, uint32_t a_Value)
    {
        for (int i = 0; i < 4; ++i)
            m_Data[a_Offset + i] = static_cast<uint8_t>(a_Value >> (8 * i));
    }

    size_t Size() const { return m_Size; }

    // Must be the last use of the writer: the caller now owns the buffer, but the size and
    // capacity are not reset.
    uint8_t* Release()
    {
        uint8_t* data = m_Data;
        m_Data = nullptr;
        return data;
    }

private:
    bool Grow(size_t a_Needed)
    {
        // Doubling keeps reallocations rare: a need of 10 bytes gives 256, a need of 300 gives
        // 600.
        const size_t capacity = a_Needed < 256 ? 256 : a_Needed * 2;
        auto* data = static_cast<uint8_t*>(kyRam_Realloc(m_Data, capacity));
        if (!data)
            return false;
        m_Data = data;
        m_Capacity = capacity;
        return true;
    }

    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};

// The stored name length counts the terminator, so "abc" is written as 4 followed by four bytes.
bool WriteEntry(Writer& a_Writer, const kyVFilePackedEntry* a_Entry)
{
    const size_t nameLength = std::strlen(a_Entry->Name) + 1;
    return a_Writer.WriteWord(0) && a_Writer.WriteWord(static_cast<uint32_t>(nameLength)) &&
           a_Writer.WriteBytes(a_Entry->Name, nameLength) && a_Writer.WriteWord(a_Entry->Stamp.Low) &&
           a_Writer.WriteWord(a_Entry->Stamp.High) && a_Writer.WriteWord(a_Entry->Attributes) &&
           a_Writer.WriteWord(a_Entry->Length) && a_Writer.WriteWord(a_Entry->DataPosition) &&
           a_Writer.WriteWord(a_Entry->ExtraLength) &&
           a_Writer.WriteBytes(a_Entry->ExtraData, a_Entry->ExtraLength);
}

// An empty chain is just the marker. Siblings are looped over and only children recurse, so stack
// use follows the tree's depth and not the size of a folder.
bool WriteChain(Writer& a_Writer, const kyVFilePackedEntry* a_First)
{
    for (const kyVFilePackedEntry* entry = a_First; entry; entry = entry->NextSibling)
        if (!WriteEntry(a_Writer, entry) || !WriteChain(a_Writer, entry->FirstChild))
            return false;
    return a_Writer.WriteWord(END_MARKER);
}
} // namespace

kyVFilePackedEntry* kyVFilePackedDirectory_Parse(const uint8_t* a_Records, size_t a_Size)
{
    Reader reader(a_Records, a_Size);
    kyVFilePackedEntry* root = nullptr;
    uint32_t presence = 0, rootSiblings = 0;
    // The root must be followed by its children, a marker in place of a sibling, and nothing else.
    // The smallest valid input, a root with an empty name and no children, takes 4 + 4 + 1 + 24 +
    // 4 + 4 = 41 bytes.
    const bool parsed = reader.ReadWord(&presence) && presence != END_MARKER && (root = ParseEntry(reader)) &&
                        ParseChain(reader, &root->FirstChild, 1) && reader.ReadWord(&rootSiblings) &&
                        rootSiblings == END_MARKER && reader.Left() == 0;
    if (!parsed)
    {
        // The root is null if its own record failed; otherwise it holds every entry linked before
        // the failure.
        kyVFilePackedTree_Free(root);
        return nullptr;
    }
    return root;
}

bool kyVFilePackedDirectory_Serialize(const kyVFilePackedEntry* a_Root, uint8_t** a_Block, size_t* a_Size)
{
    Writer writer;
    // The size is known only at the end, so a 0 holds its place after the four tag bytes.
    const bool written = writer.WriteBytes("DT01", 4) && writer.WriteWord(0) && WriteEntry(writer, a_Root) &&
                         WriteChain(writer, a_Root->FirstChild) && writer.WriteWord(END_MARKER) &&
                         writer.Size() <= UINT32_MAX;
    if (!written)
        return false;
    // The stored size covers the whole block, including the 8-byte header.
    writer.PatchWord(4, static_cast<uint32_t>(writer.Size()));
    *a_Size = writer.Size();
    *a_Block = writer.Release();
    return true;
}
