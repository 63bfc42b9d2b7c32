/*
 * Keeps one file in a memory block, either a caller's block that is only read or a block of its
 * own that grows on demand. Reads, writes and seeks share one Position, and 0 <= Position <=
 * Length <= Capacity holds between calls. Writes and seeks first call Reserve and then MoveTo, so
 * Length never passes the bytes that exist. There are no entries or searches; those slots refuse.
 */
#include "Engine/kyVFileMemory.h"

#include "Engine/kyRam.h"
#include "Engine/kyVFileHandle.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
constexpr char TAG[] = "MF01";
constexpr int64_t GROW_STEP = 8192;

// Passed as a template argument to the kyVFileHandle helpers, which use it to check the handle.
kyVFileMemoryHandle* AsFile(void* a_Handle)
{
    return kyVFileMemory_AsHandle(a_Handle);
}

// Makes room up to a_End, zeroing the new bytes: the capacity becomes a_End rounded up
// to a multiple of GROW_STEP.
bool Reserve(kyVFileMemoryHandle* a_File, int64_t a_End)
{
    if (a_End <= a_File->Capacity)
        return true;
    // A read-only file has nowhere to grow, so a seek past its end fails here.
    if (a_File->ReadOnly)
        return false;
    // An end of 1 gives 8192 and an end of 8193 gives 16384. The 64-bit sum cannot overflow, and a
    // result beyond INT32_MAX is refused before it is narrowed.
    const int64_t capacity = (a_End + GROW_STEP - 1) / GROW_STEP * GROW_STEP;
    if (capacity > INT32_MAX)
        return false;
    auto* data = static_cast<uint8_t*>(kyRam_Realloc(a_File->Data, static_cast<size_t>(capacity)));
    if (!data)
        return false;
    // Bytes beyond Length must be zero, because a later seek can bring them into the file
    // unwritten.
    std::memset(data + a_File->Capacity, 0, static_cast<size_t>(capacity - a_File->Capacity));
    a_File->Data = data;
    a_File->Capacity = static_cast<int32_t>(capacity);
    return true;
}

// Call only after Reserve has covered a_Position. Length grows with the position but never
// shrinks.
void MoveTo(kyVFileMemoryHandle* a_File, int32_t a_Position)
{
    a_File->Position = a_Position;
    a_File->Length = std::max(a_File->Length, a_Position);
}

void* OpenRoot(kyVFile* a_BaseFile, const char* a_Name, void* a_Context, unsigned a_Flags)
{
    const auto* block = static_cast<const kyVFileMemoryBlock*>(a_Context);
    if (a_BaseFile || a_Name || !block || (a_Flags & KYFS_FOLDER))
        return nullptr;
    const bool callersBlock = block->Data != nullptr;
    // A caller's block needs exactly KYFS_READONLY and a length that is not negative; without a
    // block the length must be 0.
    if (callersBlock ? (a_Flags != KYFS_READONLY || block->Length < 0) : block->Length != 0)
        return nullptr;
    auto* file = static_cast<kyVFileMemoryHandle*>(kyRam_AllocateClear(sizeof(kyVFileMemoryHandle)));
    if (!file)
        return nullptr;
    kyVFileHandle_SetTag(file->Tag, TAG);
    file->Data = static_cast<uint8_t*>(block->Data);
    file->Length = file->Capacity = block->Length;
    file->OwnsBlock = !callersBlock;
    file->ReadOnly = (a_Flags & KYFS_READONLY) != 0;
    return file;
}

// Hands out the block itself, not a copy. A write or seek that grows the file may move it, and
// Release frees it if the file owns it.
bool QueryContext(kyVFile* /*a_File*/, void* a_Handle, void* a_Context, int a_ContextSize)
{
    const kyVFileMemoryHandle* file = AsFile(a_Handle);
    if (!file || !a_Context || a_ContextSize != static_cast<int>(sizeof(kyVFileMemoryBlock)))
        return false;
    *static_cast<kyVFileMemoryBlock*>(a_Context) = {file->Data, file->Length};
    return true;
}

bool Release(void* a_Handle)
{
    kyVFileMemoryHandle* file = AsFile(a_Handle);
    if (!file)
        return false;
    // A caller's block stays with the caller.
    if (file->OwnsBlock)
        kyRam_Free(file->Data);
    kyRam_Free(file);
    return true;
}

// One line: the bytes before the first LF (the LF is taken but not copied), at most
// a_Size - 1 of them, ended with a zero byte.
bool ReadText(void* a_Handle, char* a_Buffer, int a_Size)
{
    kyVFileMemoryHandle* file = AsFile(a_Handle);
    if (!file || a_Size <= 0)
        return false;
    const int32_t left = file->Length - file->Position;
    const uint8_t* start = file->Data + file->Position;
    // Leaves room for the zero byte. With "ab\ncd" and a_Size 3 the limit is 2: "ab" is copied,
    // the LF is taken too, and Position moves by 3.
    const int32_t limit = std::min(a_Size - 1, left);
    int32_t copied = 0;
    while (copied < limit && start[copied] != '\n')
        ++copied;
    const bool lineFeedTaken = copied < left && start[copied] == '\n';
    // An empty line succeeds with an empty string; only a call that takes no byte fails. A CR is
    // kept as text, unlike in kyVFileLine_Split.
    if (copied == 0 && !lineFeedTaken)
        return false;
    std::memcpy(a_Buffer, start, static_cast<size_t>(copied));
    a_Buffer[copied] = '\0';
    file->Position += copied + (lineFeedTaken ? 1 : 0);
    return true;
}

bool ReadBytes(void* a_Handle, void* a_Buffer, int a_Count)
{
    kyVFileMemoryHandle* file = AsFile(a_Handle);
    if (!file || a_Count < 0 || a_Count > file->Length - file->Position)
        return false;
    // An empty file may have a null Data, which must not reach memcpy.
    if (a_Count == 0)
        return true;
    std::memcpy(a_Buffer, file->Data + file->Position, static_cast<size_t>(a_Count));
    file->Position += a_Count;
    return true;
}

bool WriteBytes(void* a_Handle, const void* a_Buffer, int a_Count)
{
    kyVFileMemoryHandle* file = AsFile(a_Handle);
    if (!file || file->ReadOnly || a_Count < 0)
        return false;
    if (a_Count == 0)
        return true;
    const int64_t end = int64_t{file->Position} + a_Count;
    if (!Reserve(file, end))
        return false;
    // Data is read again after Reserve, which may have moved the block.
    std::memcpy(file->Data + file->Position, a_Buffer, static_cast<size_t>(a_Count));
    MoveTo(file, static_cast<int32_t>(end));
    return true;
}

bool SetPosition(void* a_Handle, int a_Offset, int a_Origin)
{
    int64_t target = 0;
    kyVFileMemoryHandle* file =
        kyVFileHandle_SeekInFile<AsFile, &kyVFileMemoryHandle::Position, &kyVFileMemoryHandle::Length>(
            a_Handle, a_Offset, a_Origin, &target);
    // With Length 10, a seek to 15 makes the file 15 bytes long, and bytes 10 to 14 read as zero.
    if (!file || !Reserve(file, target))
        return false;
    MoveTo(file, static_cast<int32_t>(target));
    return true;
}

// kyVFileHandle_Refuse returns bool, so the slots that return a pointer or nothing need their own
// functions.
void* NoSearch(void*, const char*)
{
    return nullptr;
}

void NoEndSearch(void*)
{
}

void* NoEntry(kyVFile*, void*, const char*, void*, unsigned)
{
    return nullptr;
}

// The order must match the fields of kyVFileDriver. Some slots share a signature, so a swap of
// those would still compile.
constexpr kyVFileDriver MODULE_Driver = {
    NoSearch,
    kyVFileHandle_Refuse<void*>,
    kyVFileHandle_Refuse<void*, kyVFileInfo*>,
    NoEndSearch,
    OpenRoot,
    QueryContext,
    NoEntry,
    kyVFileHandle_Refuse<kyVFile*, void*, const char*>,
    kyVFileHandle_Refuse<kyVFile*, void*, const char*, const char*>,
    kyVFileHandle_Refuse<kyVFile*, void*, const char*>,
    kyVFileHandle_Refuse<void*, void*>,
    Release,
    ReadText,
    ReadBytes,
    WriteBytes,
    SetPosition,
    kyVFileHandle_AtEnd<AsFile, &kyVFileMemoryHandle::Position, &kyVFileMemoryHandle::Length>,
    kyVFileHandle_GetField<AsFile, &kyVFileMemoryHandle::Position>,
    kyVFileHandle_GetField<AsFile, &kyVFileMemoryHandle::Length>,
    kyVFileHandle_Refuse<void*, kyVFileInfo*>,
    kyVFileHandle_Refuse<void*>,
    kyVFileHandle_Refuse<void*, uint32_t>,
    kyVFileHandle_Refuse<void*, const kyVFileStamp*>,
    kyVFileHandle_Refuse<void*, const kyVFileMemoryBlock*>,
};
} // namespace

kyVFileMemoryHandle* kyVFileMemory_AsHandle(void* a_Handle)
{
    return kyVFileHandle_HasTag(a_Handle, TAG) ? static_cast<kyVFileMemoryHandle*>(a_Handle) : nullptr;
}

const kyVFileDriver* kyVFileMemory_GetDriver()
{
    return &MODULE_Driver;
}
