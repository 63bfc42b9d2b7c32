#pragma once
// Internals of the packed file system: the directory tree, the shared state of an open
// archive and the driver handles, used by its file operations, its directory reader and
// writer, and its name search.

#include "Engine/kyVFileDriver.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Entries below the root deeper than this are refused: no path of at most MAX_PATH
// characters could name them.
constexpr int KY_PACKED_MAX_DEPTH = 130;
constexpr size_t KY_PACKED_MAX_COMPONENT = 259;
constexpr uint32_t KY_PACKED_HEADER_SIZE = 24;

struct kyVFilePackedEntry
{
    char* Name;
    kyVFileStamp Stamp;
    uint32_t Attributes;
    uint32_t Length;
    uint32_t DataPosition;
    uint8_t* ExtraData;
    uint32_t ExtraLength;
    kyVFilePackedEntry* FirstChild; // newest first
    kyVFilePackedEntry* NextSibling;
};

// An open archive. Its handles share it; it lives until the system and every handle opened
// in it are released, and once the system is released (Closed) their operations fail.
struct kyVFilePackedArchive
{
    kyVFile* Base;
    uint32_t Start; // S: the position of the header in the base stream
    uint32_t DataEnd;
    uint32_t EndPosition;
    kyVFilePackedEntry* Root;
    unsigned Flags;
    bool Closed;
    bool WriterOpen; // a file opened for writing is open
    int References;
};

enum class kyVFilePackedRole
{
    System,
    Folder,
    File
};

// A packed system, folder or file (tag "VF01").
struct kyVFilePackedHandle
{
    char Tag[4];
    kyVFilePackedRole Role;
    kyVFilePackedArchive* Archive;
    kyVFilePackedEntry* Entry; // the tree root of a system or folder, the entry of a file
    uint32_t DataPosition;
    uint32_t Offset;
    uint32_t Length;
    uint32_t WriteLimit; // a file's writes end here
    bool Writable;
};

// The handle behind a_Handle while its archive is open, or null.
kyVFilePackedHandle* kyVFilePacked_AsHandle(void* a_Handle);
// The tree root of a system or folder handle, or null.
kyVFilePackedEntry* kyVFilePacked_TreeOf(void* a_Handle);
void kyVFilePacked_Unreference(kyVFilePackedArchive* a_Archive);
bool kyVFilePacked_FillInfo(const kyVFilePackedEntry* a_Entry, kyVFileInfo* a_Info);

// The tree.
kyVFilePackedEntry* kyVFilePackedTree_NewEntry(const char* a_Name, size_t a_NameLength);
void kyVFilePackedTree_Free(kyVFilePackedEntry* a_Entry);
// The entry that a_Path names below a_Root (an empty path names a_Root), or null; a_Depth,
// when given, gets its depth below a_Root.
kyVFilePackedEntry* kyVFilePackedTree_Find(kyVFilePackedEntry* a_Root, std::string_view a_Path,
                                           int* a_Depth = nullptr);
// A new entry for a path that names none yet, put first among its parent's children.
kyVFilePackedEntry* kyVFilePackedTree_Create(kyVFilePackedEntry* a_Root, const char* a_Path,
                                             uint32_t a_Attributes);

// The directory block ("DT01", its size, the records). Parse reads the records that follow
// the 8-byte block header and fails on anything damaged; Serialize makes the whole block.
kyVFilePackedEntry* kyVFilePackedDirectory_Parse(const uint8_t* a_Records, size_t a_Size);
bool kyVFilePackedDirectory_Serialize(const kyVFilePackedEntry* a_Root, uint8_t** a_Block, size_t* a_Size);

void* kyVFilePacked_BeginSearch(void* a_Handle, const char* a_Pattern);
bool kyVFilePacked_NextMatch(void* a_Search);
bool kyVFilePacked_MatchInfo(void* a_Search, kyVFileInfo* a_Info);
void kyVFilePacked_EndSearch(void* a_Search);
