#pragma once
// The settings writes of one step, put to disk as one replacement per file when the
// step commits: a run that ends before the commit leaves every file as it was. The
// files go in the order of their last write, so the step writes its commit point last.
// What the settings kept back before the step goes with the step's own writes, so that
// each file is replaced once. Ended without a commit (a step left by an exception), the
// step's writes are dropped and what was kept back is written at once.

#include "win32/ProfileBatch.h"

#include <optional>
#include <string>

// Logs the first failed settings write of the run, traces the next few.
void WexReportIniWriteFailure(const std::string& a_IniFileName);

class CWexIniBatch
{
public:
    CWexIniBatch();
    ~CWexIniBatch();
    CWexIniBatch(const CWexIniBatch&) = delete;
    CWexIniBatch& operator=(const CWexIniBatch&) = delete;

    // A file that cannot be written is reported as a failed settings write.
    void Commit();

    // While a batch is open, every write goes into it.
    static bool IsOpen();

private:
    std::optional<win32::ProfileBatch> m_Batch;
    bool m_Committed = false;
};
