#include "WexIniBatch.h"

#include "WexIniFileSystem.h"

namespace
{
int MODULE_OpenBatches = 0;
}

CWexIniBatch::CWexIniBatch()
{
    m_Batch.emplace();
    // Into the batch first, so that the files the step writes last stay its commit point.
    if (++MODULE_OpenBatches == 1)
        CWexIniFileSystem::GetInstance().WritePending();
}

CWexIniBatch::~CWexIniBatch()
{
    const bool outermost = MODULE_OpenBatches == 1;
    m_Batch.reset();
    --MODULE_OpenBatches;
    if (outermost)
        CWexIniFileSystem::EndBatch(m_Committed);
}

void CWexIniBatch::Commit()
{
    m_Committed = true;
    if (!m_Batch->Commit())
        WexReportIniWriteFailure(m_Batch->GetFailedFile());
}

bool CWexIniBatch::IsOpen()
{
    return MODULE_OpenBatches > 0;
}
