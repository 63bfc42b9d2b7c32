#pragma once
// Virtual files: one handle type for every store the engine reads from. A kyVFile is
// either a file system (a root in which names are looked up) or a file opened in one; a
// system whose store is a single file (a plain file, a memory block) reads like a file.
// Every failure is a false or null result; nothing here throws.

#include <cstdint>

struct kyVFile;
struct kyVFileDriver;

// File-system types, in registration order (a type's id is its 1-based index).
constexpr int KYFS_PLAIN = 1;  // folders and files of the operating system
constexpr int KYFS_MEMORY = 2; // one file held in a memory block
constexpr int KYFS_PACKED = 3; // a packed file system inside another kyVFile

// Open flags: exactly one of the first three, or any set with KYFS_FOLDER.
constexpr unsigned KYFS_READONLY = 1; // an existing file, for reading
constexpr unsigned KYFS_UPDATE = 2;   // an existing file, for reading and writing
constexpr unsigned KYFS_CREATE = 4;   // a new file (or folder), no search
constexpr unsigned KYFS_FOLDER = 8;   // a folder, which is then a file system

// Seek origins. From the end, the position is the length plus Offset, as with the
// platform's file pointer: -4 is four bytes before the end.
constexpr int KYFS_FROM_CURRENT = 0;
constexpr int KYFS_FROM_END = 1;
constexpr int KYFS_FROM_START = 2;

constexpr uint32_t KYFS_ATTR_READONLY = 1;
constexpr uint32_t KYFS_ATTR_FOLDER = 2;

constexpr int KYFS_MAX_INFO_NAME = 1024;

struct kyVFileStamp
{
    uint32_t Low, High; // for plain files the last-write time in the platform's file-time form
};

struct kyVFileInfo
{
    kyVFileStamp Stamp;
    uint32_t Attributes;
    uint32_t Length;
    const void* ExtraData; // an optional block that only packed entries carry
    uint32_t ExtraLength;
    char Name[KYFS_MAX_INFO_NAME];
};

// The context of a memory system: the caller's bytes (read-only), or null Data and
// Length 0 for a new, growing file that the system owns.
struct kyVFileMemoryBlock
{
    void* Data;
    int32_t Length;
};

// Appends a driver table to the registry; a_Type gets its id.
bool kyVFile_AddSystemType(const kyVFileDriver* a_Driver, int* a_Type);
// Registers the built-in types once; kyVFile_OpenSystem calls it.
bool kyVFile_AddBuiltInTypes();
bool kyVFile_FlagsValid(unsigned a_Flags);

// A system of a_Type on a_Name (or on a_BaseFile, or a_Context), or null. A packed system
// with no base file opens its archive file a_Name as a plain file and closes it with itself.
kyVFile* kyVFile_OpenSystem(kyVFile* a_BaseFile, int a_Type, const char* a_Name, void* a_Context,
                            unsigned a_Flags);
// A file or folder in a_FileSystem (searched together with its parents), or null.
kyVFile* kyVFile_Open(kyVFile* a_FileSystem, const char* a_Name, unsigned a_Flags);
// The system in which kyVFile_Open found the file; null for a system.
kyVFile* kyVFile_GetFileSystem(kyVFile* a_File);
// Closes the handle; always true. Files opened in a system should be closed before it;
// one that is not fails every later operation that needs the system.
bool kyVFile_Close(kyVFile* a_File);

bool kyVFile_ReadLine(kyVFile* a_File, char* a_Buffer, int a_Size);
bool kyVFile_Read(kyVFile* a_File, void* a_Buffer, int a_Count);
bool kyVFile_Write(kyVFile* a_File, const void* a_Buffer, int a_Count);
bool kyVFile_Seek(kyVFile* a_File, int a_Offset, int a_Origin);
bool kyVFile_GetPosition(kyVFile* a_File, int* a_Position);
bool kyVFile_GetLength(kyVFile* a_File, int* a_Length);

// The handle's driver table and its driver handle, for the operations the calls above do
// not wrap (name searches, properties, stamps); null once the handle is closed.
const kyVFileDriver* kyVFile_GetDriver(kyVFile* a_File);
void* kyVFile_GetDriverHandle(kyVFile* a_File);

// For tests: forgets every registered type.
void kyVFile_ResetSystemTypes();
