#pragma once
// The INI writes of one step, to disk as one replacement per file at its commit, in
// the order of each file's last write; dropped when the step ends without a commit.

#include "win32/ProfileBatch.h"

namespace vcl
{
class TIniFileBatch
{
public:
    // A file that cannot be written raises EIniFileException, the files after it unwritten.
    void Commit();

private:
    win32::ProfileBatch m_Batch;
};
} // namespace vcl
