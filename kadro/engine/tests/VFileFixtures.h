#pragma once
// Small helpers for the virtual-file tests: memory files and archives built with the
// packed writer.

#include "Engine/kyVFile.h"
#include "Engine/kyVFileDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vfile_fixtures
{
using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const std::string& a_Text)
{
    return Bytes(a_Text.begin(), a_Text.end());
}

// A new, growing memory file.
inline kyVFile* NewMemoryFile()
{
    kyVFileMemoryBlock block = {nullptr, 0};
    return kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_CREATE);
}

// A read-only memory file over a_Bytes, which must outlive it.
inline kyVFile* OpenMemoryFile(Bytes& a_Bytes)
{
    static uint8_t MODULE_Empty = 0;
    kyVFileMemoryBlock block = {a_Bytes.empty() ? &MODULE_Empty : a_Bytes.data(),
                                static_cast<int32_t>(a_Bytes.size())};
    return kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
}

// The bytes of a memory file.
inline Bytes ContentOf(kyVFile* a_MemoryFile)
{
    kyVFileMemoryBlock block = {};
    const kyVFileDriver* driver = kyVFile_GetDriver(a_MemoryFile);
    if (!driver ||
        !driver->QueryContext(a_MemoryFile, kyVFile_GetDriverHandle(a_MemoryFile), &block, sizeof(block)))
        return {};
    const auto* data = static_cast<const uint8_t*>(block.Data);
    return Bytes(data, data + block.Length);
}

// The bytes of a memory file, which is closed.
inline Bytes TakeContent(kyVFile* a_MemoryFile)
{
    Bytes bytes = ContentOf(a_MemoryFile);
    kyVFile_Close(a_MemoryFile);
    return bytes;
}

inline std::string ReadAll(kyVFile* a_File)
{
    int length = 0;
    if (!kyVFile_GetLength(a_File, &length) || !kyVFile_Seek(a_File, 0, KYFS_FROM_START))
        return "<unreadable>";
    std::string text(static_cast<size_t>(length), '\0');
    if (!kyVFile_Read(a_File, text.data(), length))
        return "<unreadable>";
    return text;
}

inline uint32_t WordAt(const Bytes& a_Bytes, size_t a_Offset)
{
    return a_Bytes[a_Offset] | uint32_t{a_Bytes[a_Offset + 1]} << 8 | uint32_t{a_Bytes[a_Offset + 2]} << 16 |
           uint32_t{a_Bytes[a_Offset + 3]} << 24;
}

inline void SetWordAt(Bytes& a_Bytes, size_t a_Offset, uint32_t a_Value)
{
    for (int i = 0; i < 4; ++i)
        a_Bytes[a_Offset + i] = static_cast<uint8_t>(a_Value >> (8 * i));
}

// Writes a_Content as a new entry of a_System and closes it.
inline void AddFile(kyVFile* a_System, const char* a_Name, const std::string& a_Content)
{
    kyVFile* file = kyVFile_Open(a_System, a_Name, KYFS_CREATE);
    ASSERT_NE(file, nullptr) << a_Name;
    EXPECT_TRUE(kyVFile_Write(file, a_Content.data(), static_cast<int>(a_Content.size())));
    kyVFile_Close(file);
}

// An archive holding the given files (names may hold existing folders), as bytes.
inline Bytes MakeArchive(const std::vector<std::pair<std::string, std::string>>& a_Files,
                         const std::vector<std::string>& a_Folders = {})
{
    kyVFile* base = NewMemoryFile();
    kyVFile* archive = kyVFile_OpenSystem(base, KYFS_PACKED, nullptr, nullptr, KYFS_CREATE | KYFS_FOLDER);
    EXPECT_NE(archive, nullptr);
    for (const std::string& folder : a_Folders)
        kyVFile_Close(kyVFile_Open(archive, folder.c_str(), KYFS_CREATE | KYFS_FOLDER));
    for (const auto& [name, content] : a_Files)
        AddFile(archive, name.c_str(), content);
    kyVFile_Close(archive);
    return TakeContent(base);
}

// The names a search of a_System for a_Pattern lists, in order.
inline std::vector<std::string> ListNames(kyVFile* a_System, const char* a_Pattern)
{
    std::vector<std::string> names;
    const kyVFileDriver* driver = kyVFile_GetDriver(a_System);
    void* search = driver->BeginSearch(kyVFile_GetDriverHandle(a_System), a_Pattern);
    if (!search)
        return {"<no search>"};
    kyVFileInfo info;
    while (driver->NextMatch(search))
        names.push_back(driver->MatchInfo(search, &info) ? info.Name : "<no info>");
    driver->EndSearch(search);
    return names;
}
} // namespace vfile_fixtures
