#include "WexIniBatch.h"

void CWexIniBatch::Commit()
{
    if (!m_Batch.Commit())
        WexReportIniWriteFailure(m_Batch.GetFailedFile());
}
