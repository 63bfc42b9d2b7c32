#include "WexIniBatch.h"

#include "WexIniFileSystem.h"

namespace
{
int MODULE_OpenBatches = 0;
}

CWexIniBatch::CWexIniBatch()
{
    if (MODULE_OpenBatches == 0)
        CWexIniFileSystem::GetInstance().WritePending();
    m_Batch.emplace();
    ++MODULE_OpenBatches;
}

CWexIniBatch::~CWexIniBatch()
{
    --MODULE_OpenBatches;
}

void CWexIniBatch::Commit()
{
    if (!m_Batch->Commit())
        WexReportIniWriteFailure(m_Batch->GetFailedFile());
}

bool CWexIniBatch::IsOpen()
{
    return MODULE_OpenBatches > 0;
}
