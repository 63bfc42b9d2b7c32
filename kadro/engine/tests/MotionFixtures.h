#pragma once
// Helpers for the animation-file tests: files made by the motion writers, opened as
// memory files or as entries of a packed archive (as actor files hold them).

#include "Engine/kyErrorLog.h"
#include "Engine/kyVFile.h"
#include "VFileFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace motion_fixtures
{
// How a test file reaches a reader: the two stores split lines differently.
enum class Store
{
    Memory,
    PackedEntry,
};

// A read-only file over a copy of some bytes, closed with the holder.
class TestFile
{
public:
    explicit TestFile(const std::string& a_Bytes, Store a_Store = Store::Memory)
    {
        if (a_Store == Store::Memory)
        {
            m_Bytes = vfile_fixtures::ToBytes(a_Bytes);
            m_File = vfile_fixtures::OpenMemoryFile(m_Bytes);
            return;
        }
        m_Bytes = vfile_fixtures::MakeArchive({{"entry", a_Bytes}});
        m_Base = vfile_fixtures::OpenMemoryFile(m_Bytes);
        m_System = kyVFile_OpenSystem(m_Base, KYFS_PACKED, nullptr, nullptr, KYFS_READONLY | KYFS_FOLDER);
        m_File = kyVFile_Open(m_System, "entry", KYFS_READONLY);
    }
    ~TestFile()
    {
        kyVFile_Close(m_File);
        kyVFile_Close(m_System);
        kyVFile_Close(m_Base);
    }
    TestFile(const TestFile&) = delete;
    TestFile& operator=(const TestFile&) = delete;

    kyVFile* Get() const { return m_File; }
    // Where the reader left the file.
    int Position() const
    {
        int position = -1;
        kyVFile_GetPosition(m_File, &position);
        return position;
    }

private:
    vfile_fixtures::Bytes m_Bytes;
    kyVFile* m_Base = nullptr;
    kyVFile* m_System = nullptr;
    kyVFile* m_File = nullptr;
};

// Every test starts with an empty engine error log.
class AnimationTest : public testing::Test
{
protected:
    void SetUp() override { kyErrorLog_Reset(); }
};

// A refused file leaves a line in the engine error log.
inline testing::AssertionResult WasRefused(const void* a_Result)
{
    if (a_Result)
        return testing::AssertionFailure() << "the reader accepted the file";
    if (kyErrorLog_GetCount() == 0)
        return testing::AssertionFailure() << "refused without an engine error";
    return testing::AssertionSuccess();
}
} // namespace motion_fixtures
