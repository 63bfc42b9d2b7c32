/*
 * Stores many files in one base stream: a header, then the file data, then a directory of all
 * entries. OpenRoot reads the directory into a tree or starts an empty one, OpenEntry finds or
 * creates entries in it, and the byte operations seek the shared base before each transfer.
 * Changes to entries stay in memory until the system handle is released, when CloseArchive writes
 * directory and header. Every handle holds a reference to the archive record, so release files
 * before the system handle; handles left over afterwards can only be released.
 */
#include "Engine/kyVFilePacked.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "Engine/kyVFileHandle.h"
#include "Engine/kyVFileLine.h"

#include <algorithm>
#include <cstring>

namespace
{
// TAG marks handles in memory, while the two magics mark the header and the directory block in the
// stream.
constexpr char TAG[] = "VF01";
constexpr char MAGIC[] = "VF00";
constexpr char DIRECTORY_MAGIC[] = "DT01";
// The magic and the block size, which counts these 8 bytes too.
constexpr uint32_t DIRECTORY_HEADER_SIZE = 8;
constexpr uint32_t REFUSED_WORD = 1;
// A file with this limit can still not write past MAX_POSITION, which WriteBytes and SetPosition
// check separately.
constexpr uint32_t NO_LIMIT = UINT32_MAX;
// The base stream takes its positions as int.
constexpr uint32_t MAX_POSITION = INT32_MAX;
constexpr const char* MODULE_NAME = "Engine\\VFilePacked";

void Report(int a_Line, const char* a_Text)
{
    kyErrorLog_Add(-1, "", MODULE_NAME, a_Line, a_Text, nullptr);
}

// Lowest byte first, whatever the byte order of the machine: 20 1 0 0 gives 20 + 256 = 276. The
// widening to uint32_t keeps the top byte from being shifted into the sign bit of an int.
uint32_t LoadWord(const uint8_t* a_Bytes)
{
    return a_Bytes[0] | uint32_t{a_Bytes[1]} << 8 | uint32_t{a_Bytes[2]} << 16 | uint32_t{a_Bytes[3]} << 24;
}

void StoreWord(uint8_t* a_Bytes, uint32_t a_Value)
{
    for (int i = 0; i < 4; ++i)
        a_Bytes[i] = static_cast<uint8_t>(a_Value >> (8 * i));
}

// Checks the range before the position is narrowed to int.
bool SeekBase(kyVFilePackedArchive* a_Archive, uint64_t a_Position)
{
    return a_Position <= MAX_POSITION &&
           kyVFile_Seek(a_Archive->Base, static_cast<int>(a_Position), KYFS_FROM_START);
}

// Positions the base stream at the first of a_Count bytes that must lie inside it: reading
// never moves a growing base past its end.
bool SeekBaseToRead(kyVFilePackedArchive* a_Archive, uint64_t a_Position, uint64_t a_Count)
{
    int baseLength = 0;
    // The sum is made in 64 bits, so that large values from a damaged header cannot wrap round and
    // pass. With a_Count 0 this only checks that the position is not past the end, and moves
    // there.
    return kyVFile_GetLength(a_Archive->Base, &baseLength) &&
           a_Position + a_Count <= static_cast<uint64_t>(baseLength) && SeekBase(a_Archive, a_Position);
}

// The new handle takes a reference to the archive, which Release gives back. A failed allocation
// takes none.
kyVFilePackedHandle* NewHandle(kyVFilePackedRole a_Role, kyVFilePackedArchive* a_Archive,
                               kyVFilePackedEntry* a_Entry)
{
    auto* handle = static_cast<kyVFilePackedHandle*>(kyRam_AllocateClear(sizeof(kyVFilePackedHandle)));
    if (!handle)
        return nullptr;
    kyVFileHandle_SetTag(handle->Tag, TAG);
    handle->Role = a_Role;
    handle->Archive = a_Archive;
    handle->Entry = a_Entry;
    ++a_Archive->References;
    return handle;
}

// System and folder handles give null here, so the byte operations fail on them.
kyVFilePackedHandle* AsFile(void* a_Handle)
{
    kyVFilePackedHandle* handle = kyVFilePacked_AsHandle(a_Handle);
    return handle && handle->Role == kyVFilePackedRole::File ? handle : nullptr;
}

// Reads and checks the header and the directory of the archive at the base's position.
bool ReadArchive(kyVFilePackedArchive* a_Archive)
{
    uint8_t header[KY_PACKED_HEADER_SIZE];
    // Besides the magic, the two bytes at 4 must be zero and the word at 8 must differ from
    // REFUSED_WORD.
    if (!kyVFile_Read(a_Archive->Base, header, sizeof(header)) || std::memcmp(header, MAGIC, 4) != 0 ||
        (header[4] | header[5] << 8) != 0 || LoadWord(header + 8) == REFUSED_WORD)
    {
        Report(__LINE__, "Not a packed file system");
        return false;
    }
    // The directory position and EndPosition count from the start of the base stream, but DataEnd
    // counts from the start of the archive: with Start 100 and DataEnd 50 the data ends at 150.
    const uint32_t directoryPosition = LoadWord(header + 12);
    a_Archive->DataEnd = LoadWord(header + 16);
    a_Archive->EndPosition = LoadWord(header + 20);
    uint8_t blockHeader[DIRECTORY_HEADER_SIZE];
    // The order matters: the first seek only checks that the data end exists, the second leaves
    // the base where the block header is read.
    if (a_Archive->DataEnd < KY_PACKED_HEADER_SIZE ||
        !SeekBaseToRead(a_Archive, uint64_t{a_Archive->Start} + a_Archive->DataEnd, 0) ||
        !SeekBaseToRead(a_Archive, directoryPosition, sizeof(blockHeader)) ||
        !kyVFile_Read(a_Archive->Base, blockHeader, sizeof(blockHeader)) ||
        std::memcmp(blockHeader, DIRECTORY_MAGIC, 4) != 0)
    {
        Report(__LINE__, "Damaged packed file system header");
        return false;
    }
    const uint32_t blockSize = LoadWord(blockHeader + 4);
    const uint64_t recordsPosition = uint64_t{directoryPosition} + DIRECTORY_HEADER_SIZE;
    // The size is checked first, since a value below 8 would wrap in the subtraction. The seek
    // leaves the base at the records for the read below.
    if (blockSize < DIRECTORY_HEADER_SIZE ||
        !SeekBaseToRead(a_Archive, recordsPosition, blockSize - DIRECTORY_HEADER_SIZE))
    {
        Report(__LINE__, "Packed file system directory runs past the end");
        return false;
    }
    const uint32_t recordsSize = blockSize - DIRECTORY_HEADER_SIZE;
    auto* records = static_cast<uint8_t*>(kyRam_Allocate(recordsSize));
    // The narrowing to int holds because the records were found to lie within the base, whose
    // length is an int. If the read fails, Root stays null and is reported below.
    if (records && kyVFile_Read(a_Archive->Base, records, static_cast<int>(recordsSize)))
        a_Archive->Root = kyVFilePackedDirectory_Parse(records, recordsSize);
    kyRam_Free(records);
    if (!a_Archive->Root)
    {
        Report(__LINE__, "Damaged packed file system directory");
        return false;
    }
    return true;
}

void* OpenRoot(kyVFile* a_BaseFile, const char* /*a_Name*/, void* /*a_Context*/, unsigned a_Flags)
{
    // The archive begins at the current position of the base, so it may lie behind other data.
    int start = 0;
    if (!(a_Flags & KYFS_FOLDER) || !a_BaseFile || !kyVFile_GetPosition(a_BaseFile, &start))
        return nullptr;
    auto* archive = static_cast<kyVFilePackedArchive*>(kyRam_AllocateClear(sizeof(kyVFilePackedArchive)));
    if (!archive)
        return nullptr;
    archive->Base = a_BaseFile;
    archive->Start = static_cast<uint32_t>(start);
    archive->Flags = a_Flags;
    bool opened;
    if (a_Flags & KYFS_CREATE)
    {
        // Reserves the header's place; the header itself is written only by WriteArchive.
        archive->DataEnd = KY_PACKED_HEADER_SIZE;
        archive->Root = kyVFilePackedTree_NewEntry("", 0);
        opened = archive->Root != nullptr;
        if (opened)
            archive->Root->Attributes = KYFS_ATTR_FOLDER;
    }
    else
        opened = ReadArchive(archive);
    kyVFilePackedHandle* system =
        opened ? NewHandle(kyVFilePackedRole::System, archive, archive->Root) : nullptr;
    // No handle holds a reference yet, so the record is freed directly and not through
    // kyVFilePacked_Unreference.
    if (!system)
    {
        kyVFilePackedTree_Free(archive->Root);
        kyRam_Free(archive);
    }
    return system;
}

bool IsWritable(const kyVFilePackedArchive* a_Archive)
{
    return (a_Archive->Flags & (KYFS_UPDATE | KYFS_CREATE)) != 0;
}

// Writes the directory behind the data and then the header that points to it.
bool WriteArchive(kyVFilePackedArchive* a_Archive)
{
    // New file data may already have covered the old directory, so the tree in memory is what the
    // new one is built from.
    const uint64_t directoryPosition = uint64_t{a_Archive->Start} + a_Archive->DataEnd;
    uint8_t* block = nullptr;
    size_t blockSize = 0;
    if (!kyVFilePackedDirectory_Serialize(a_Archive->Root, &block, &blockSize))
        return false;
    const uint64_t endPosition = directoryPosition + blockSize;
    // The end is checked before blockSize is narrowed to int.
    const bool directoryWritten = endPosition <= MAX_POSITION && SeekBase(a_Archive, directoryPosition) &&
                                  kyVFile_Write(a_Archive->Base, block, static_cast<int>(blockSize));
    kyRam_Free(block);
    if (!directoryWritten)
        return false;
    a_Archive->EndPosition = static_cast<uint32_t>(endPosition);
    // The zeroes also fill the fields at 4 and 8 as ReadArchive requires.
    uint8_t header[KY_PACKED_HEADER_SIZE] = {};
    std::memcpy(header, MAGIC, 4);
    StoreWord(header + 12, static_cast<uint32_t>(directoryPosition));
    StoreWord(header + 16, a_Archive->DataEnd);
    StoreWord(header + 20, a_Archive->EndPosition);
    // The header goes last, so a failed directory write leaves the previous header untouched.
    return SeekBase(a_Archive, a_Archive->Start) && kyVFile_Write(a_Archive->Base, header, sizeof(header));
}

// Called once, for the system handle, while the tree still exists.
void CloseArchive(kyVFilePackedArchive* a_Archive)
{
    // The length of such a file has not reached its entry, and once Closed is set Release no
    // longer calls CloseFile for it.
    if (a_Archive->WriterOpen)
        Report(__LINE__, "Packed file system closed before the file being written");
    if (IsWritable(a_Archive) && !WriteArchive(a_Archive))
        Report(__LINE__, "Cannot write the packed file system directory");
    // A reader of the base stream goes on behind the archive.
    SeekBaseToRead(a_Archive, a_Archive->EndPosition, 0);
    // From here kyVFilePacked_AsHandle rejects the remaining handles, though the record lives on
    // until the last is released.
    a_Archive->Closed = true;
}

// A file opened for writing hands its length to its entry and moves the data end past it.
void CloseFile(kyVFilePackedHandle* a_File)
{
    if (!a_File->Writable)
        return;
    kyVFilePackedArchive* archive = a_File->Archive;
    a_File->Entry->Length = a_File->Length;
    // Turns the end into an offset from Start: with Start 100, DataPosition 124 and Length 50 it
    // is 74. The maximum keeps an updated file in the middle from pulling DataEnd back over later
    // files.
    const uint64_t fileEnd = uint64_t{a_File->DataPosition} + a_File->Length - archive->Start;
    archive->DataEnd = static_cast<uint32_t>(std::max<uint64_t>(archive->DataEnd, fileEnd));
    archive->WriterOpen = false;
}

bool Release(void* a_Handle)
{
    auto* handle = static_cast<kyVFilePackedHandle*>(a_Handle);
    // Tests the tag alone, because a handle must still be freed after its archive was closed.
    if (!kyVFileHandle_HasTag(handle, TAG))
        return false;
    if (!handle->Archive->Closed)
    {
        if (handle->Role == kyVFilePackedRole::File)
            CloseFile(handle);
        else if (handle->Role == kyVFilePackedRole::System)
            CloseArchive(handle->Archive);
    }
    // Comes after the closing steps, since the last reference frees the archive and its tree.
    kyVFilePacked_Unreference(handle->Archive);
    kyRam_Free(handle);
    return true;
}

// Names are looked up from the system's root or from the folder behind the handle; that starting
// entry itself does not count as a match.
bool HasEntry(kyVFile* /*a_System*/, void* a_SystemHandle, const char* a_Name)
{
    kyVFilePackedEntry* root = kyVFilePacked_TreeOf(a_SystemHandle);
    if (!root || !a_Name)
        return false;
    const kyVFilePackedEntry* entry = kyVFilePackedTree_Find(root, a_Name);
    return entry && entry != root;
}

// Where a file opened for update may write: anywhere when its data ends the archive's data,
// else only within its own bytes.
uint32_t WriteLimitOf(const kyVFilePackedArchive* a_Archive, const kyVFilePackedEntry* a_Entry)
{
    const uint64_t dataEnd = uint64_t{a_Archive->Start} + a_Archive->DataEnd;
    // With Start 0 and DataEnd 100, a file at 40 with 60 bytes may grow, but one at 24 with 16
    // bytes is limited to 16, as growth would overwrite its neighbour.
    return uint64_t{a_Entry->DataPosition} + a_Entry->Length == dataEnd ? NO_LIMIT : a_Entry->Length;
}

void* OpenEntry(kyVFile* /*a_System*/, void* a_SystemHandle, const char* a_Name, void* /*a_Context*/,
                unsigned a_Flags)
{
    kyVFilePackedEntry* root = kyVFilePacked_TreeOf(a_SystemHandle);
    if (!root || !a_Name)
        return nullptr;
    kyVFilePackedArchive* archive = static_cast<kyVFilePackedHandle*>(a_SystemHandle)->Archive;
    const bool folder = (a_Flags & KYFS_FOLDER) != 0;
    const bool create = (a_Flags & KYFS_CREATE) != 0;
    const bool writableFile = !folder && (a_Flags & (KYFS_UPDATE | KYFS_CREATE));
    // An existing file opens for update only in an archive opened with KYFS_CREATE. With
    // KYFS_UPDATE alone the archive still accepts creation.
    if (!folder && !create && (a_Flags & KYFS_UPDATE) && !(archive->Flags & KYFS_CREATE))
        return nullptr;
    // Files are written one at a time, into an archive opened for writing.
    if ((create && !IsWritable(archive)) || (writableFile && archive->WriterOpen))
        return nullptr;
    kyVFilePackedEntry* entry = create ? kyVFilePackedTree_Create(root, a_Name, folder ? KYFS_ATTR_FOLDER : 0)
                                       : kyVFilePackedTree_Find(root, a_Name);
    if (!entry)
        return nullptr;
    const uint64_t dataEnd = uint64_t{archive->Start} + archive->DataEnd;
    if (create && !folder)
    {
        if (dataEnd > MAX_POSITION)
            return nullptr;
        // A new file starts at the data end. That place stays free while it is written, because
        // only one writer may be open.
        entry->DataPosition = static_cast<uint32_t>(dataEnd);
    }
    kyVFilePackedHandle* handle =
        NewHandle(folder ? kyVFilePackedRole::Folder : kyVFilePackedRole::File, archive, entry);
    if (!handle || folder)
        return handle;
    handle->DataPosition = entry->DataPosition;
    // The handle keeps its own length; the entry gets it only in CloseFile.
    handle->Length = create ? 0 : entry->Length;
    handle->Writable = writableFile;
    handle->WriteLimit = create ? NO_LIMIT : WriteLimitOf(archive, entry);
    // Opening a reader must not clear the flag of a writer that is still open.
    archive->WriterOpen = archive->WriterOpen || writableFile;
    return handle;
}

// For writing, where the target may lie at the end of the base; SeekToRead demands that the bytes
// exist. All handles share the base's position, so neither may be skipped before a transfer.
bool SeekToOffset(kyVFilePackedHandle* a_File)
{
    return SeekBase(a_File->Archive, uint64_t{a_File->DataPosition} + a_File->Offset);
}

bool SeekToRead(kyVFilePackedHandle* a_File, uint32_t a_Count)
{
    return SeekBaseToRead(a_File->Archive, uint64_t{a_File->DataPosition} + a_File->Offset, a_Count);
}

bool ReadBytes(void* a_Handle, void* a_Buffer, int a_Count)
{
    kyVFilePackedHandle* file = AsFile(a_Handle);
    // A seek may put a reader past its end. Testing that first keeps the unsigned subtraction from
    // wrapping: Length 10 less Offset 12 would give a huge rest.
    if (!file || a_Count < 0 || file->Offset > file->Length ||
        static_cast<uint32_t>(a_Count) > file->Length - file->Offset)
        return false;
    if (!SeekToRead(file, static_cast<uint32_t>(a_Count)) ||
        !kyVFile_Read(file->Archive->Base, a_Buffer, a_Count))
        return false;
    file->Offset += static_cast<uint32_t>(a_Count);
    return true;
}

// Splits the line off the bytes itself, so that a line reads the same whatever stream the
// archive lies in, and the last line of an entry needs no line end.
bool ReadText(void* a_Handle, char* a_Buffer, int a_Size)
{
    kyVFilePackedHandle* file = AsFile(a_Handle);
    if (!file || a_Size <= 0 || file->Offset >= file->Length)
        return false;
    const uint32_t left = file->Length - file->Offset;
    // One byte of the buffer is kept for the zero byte that kyVFileLine_Split may add.
    const uint32_t count = std::min(static_cast<uint32_t>(a_Size - 1), left);
    if (!SeekToRead(file, count) || !kyVFile_Read(file->Archive->Base, a_Buffer, static_cast<int>(count)))
        return false;
    // Bytes read beyond the line are not consumed: from "ab\ncd" five bytes are read but Offset
    // moves by 3, and the next call reads "cd" again. If no line is found, the preset count
    // stands.
    int consumed = static_cast<int>(count);
    const bool split = kyVFileLine_Split(a_Buffer, static_cast<int>(count), count == left, &consumed);
    file->Offset += static_cast<uint32_t>(consumed);
    return split;
}

bool WriteBytes(void* a_Handle, const void* a_Buffer, int a_Count)
{
    kyVFilePackedHandle* file = AsFile(a_Handle);
    if (!file || !file->Writable || a_Count < 0)
        return false;
    const uint64_t end = uint64_t{file->Offset} + static_cast<uint32_t>(a_Count);
    // WriteLimit counts from the start of the file, MAX_POSITION from the start of the base, so
    // both are tested.
    if (end > file->WriteLimit || file->DataPosition + end > MAX_POSITION)
        return false;
    if (!SeekToOffset(file) || !kyVFile_Write(file->Archive->Base, a_Buffer, a_Count))
        return false;
    file->Offset = static_cast<uint32_t>(end);
    file->Length = std::max(file->Length, file->Offset);
    return true;
}

bool SetPosition(void* a_Handle, int a_Offset, int a_Origin)
{
    int64_t target = 0;
    kyVFilePackedHandle* file =
        kyVFileHandle_SeekInFile<AsFile, &kyVFilePackedHandle::Offset, &kyVFilePackedHandle::Length>(
            a_Handle, a_Offset, a_Origin, &target);
    // A reader may seek past its length and its reads then fail, whereas a writer is held to
    // WriteLimit and its length grows with the position.
    if (!file || file->DataPosition + target > MAX_POSITION || (file->Writable && target > file->WriteLimit))
        return false;
    file->Offset = static_cast<uint32_t>(target);
    if (file->Writable)
        file->Length = std::max(file->Length, file->Offset);
    return true;
}

// Answers from the entry, so a file being written shows the entry's earlier length until
// CloseFile.
bool GetInfo(void* a_Handle, kyVFileInfo* a_Info)
{
    const kyVFilePackedHandle* handle = kyVFilePacked_AsHandle(a_Handle);
    return handle && kyVFilePacked_FillInfo(handle->Entry, a_Info);
}

bool SetReadOnly(void* a_Handle, uint32_t a_Attributes)
{
    kyVFilePackedHandle* handle = kyVFilePacked_AsHandle(a_Handle);
    if (!handle || a_Attributes > KYFS_ATTR_READONLY)
        return false;
    // The folder bit is kept, so this call cannot turn a folder into a file.
    handle->Entry->Attributes = (handle->Entry->Attributes & KYFS_ATTR_FOLDER) | a_Attributes;
    return true;
}

bool SetStamp(void* a_Handle, const kyVFileStamp* a_Stamp)
{
    kyVFilePackedHandle* handle = kyVFilePacked_AsHandle(a_Handle);
    if (!handle)
        return false;
    handle->Entry->Stamp = *a_Stamp;
    return true;
}

bool SetExtra(void* a_Handle, const kyVFileMemoryBlock* a_Block)
{
    kyVFilePackedHandle* handle = kyVFilePacked_AsHandle(a_Handle);
    if (!handle || a_Block->Length < 0)
        return false;
    // The copy is made before the old block is freed, so a failed allocation leaves the entry
    // unchanged and a_Block may even point at the entry's own data. An empty block removes the
    // extra data.
    uint8_t* copy = nullptr;
    if (a_Block->Data && a_Block->Length > 0)
    {
        copy = static_cast<uint8_t*>(kyRam_Allocate(static_cast<size_t>(a_Block->Length)));
        if (!copy)
            return false;
        std::memcpy(copy, a_Block->Data, static_cast<size_t>(a_Block->Length));
    }
    kyRam_Free(handle->Entry->ExtraData);
    handle->Entry->ExtraData = copy;
    handle->Entry->ExtraLength = static_cast<uint32_t>(a_Block->Length);
    return true;
}

// Kept in the field order of kyVFileDriver. Removing and moving entries are refused, as are
// QueryContext and FixEnd.
constexpr kyVFileDriver MODULE_Driver = {
    kyVFilePacked_BeginSearch,
    kyVFilePacked_NextMatch,
    kyVFilePacked_MatchInfo,
    kyVFilePacked_EndSearch,
    OpenRoot,
    kyVFileHandle_Refuse<kyVFile*, void*, void*, int>,
    OpenEntry,
    kyVFileHandle_Refuse<kyVFile*, void*, const char*>,
    kyVFileHandle_Refuse<kyVFile*, void*, const char*, const char*>,
    HasEntry,
    kyVFileHandle_Refuse<void*, void*>,
    Release,
    ReadText,
    ReadBytes,
    WriteBytes,
    SetPosition,
    kyVFileHandle_AtEnd<AsFile, &kyVFilePackedHandle::Offset, &kyVFilePackedHandle::Length>,
    kyVFileHandle_GetField<AsFile, &kyVFilePackedHandle::Offset>,
    kyVFileHandle_GetField<AsFile, &kyVFilePackedHandle::Length>,
    GetInfo,
    kyVFileHandle_Refuse<void*>,
    SetReadOnly,
    SetStamp,
    SetExtra,
};
} // namespace

kyVFilePackedHandle* kyVFilePacked_AsHandle(void* a_Handle)
{
    auto* handle = static_cast<kyVFilePackedHandle*>(a_Handle);
    // Reading Archive is valid because the handle's own reference keeps the record alive after
    // closing.
    return kyVFileHandle_HasTag(handle, TAG) && !handle->Archive->Closed ? handle : nullptr;
}

// Gives the entry below which names are resolved: the root for a system handle, its own entry for
// a folder, null for a file.
kyVFilePackedEntry* kyVFilePacked_TreeOf(void* a_Handle)
{
    kyVFilePackedHandle* handle = kyVFilePacked_AsHandle(a_Handle);
    return handle && handle->Role != kyVFilePackedRole::File ? handle->Entry : nullptr;
}

void kyVFilePacked_Unreference(kyVFilePackedArchive* a_Archive)
{
    if (--a_Archive->References > 0)
        return;
    // Handles point into the tree, so it must outlast the last of them.
    kyVFilePackedTree_Free(a_Archive->Root);
    kyRam_Free(a_Archive);
}

bool kyVFilePacked_FillInfo(const kyVFilePackedEntry* a_Entry, kyVFileInfo* a_Info)
{
    const size_t nameSize = std::strlen(a_Entry->Name) + 1;
    // A name that does not fit with its zero byte fails before a_Info is touched, instead of being
    // cut.
    if (nameSize > KYFS_MAX_INFO_NAME)
        return false;
    a_Info->Stamp = a_Entry->Stamp;
    a_Info->Attributes = a_Entry->Attributes;
    a_Info->Length = a_Entry->Length;
    // Points at the entry's own block, which is valid only until SetExtra replaces it or the tree
    // is freed.
    a_Info->ExtraData = a_Entry->ExtraData;
    a_Info->ExtraLength = a_Entry->ExtraLength;
    std::memcpy(a_Info->Name, a_Entry->Name, nameSize);
    return true;
}

const kyVFileDriver* kyVFilePacked_GetDriver()
{
    return &MODULE_Driver;
}
