/*
 * Sums the work of the stretch while the first primitive starts the clock; however long a lone
 * primitive takes, m_Lasted stays false until another arrives, so End gives no timing.
 */
#include "glide/DrawStretch.h"

namespace glide
{

bool DrawStretch::Add(double a_Work)
{
    m_Work += a_Work;
    if (!m_Open)
    {
        m_Start = std::chrono::steady_clock::now();
        m_Open = true;
        return false;
    }
    if (m_Lasted || std::chrono::steady_clock::now() - m_Start < kAloneTime)
    {
        return false;
    }
    // Later calls stop at the test above, so the handover is reported at most once.
    m_Lasted = true;
    return m_Workers > 0;
}

std::optional<DrawStretch::Timing> DrawStretch::End() const
{
    if (!m_Lasted)
    {
        return std::nullopt;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - m_Start;
    return Timing{m_Workers > 0, took.count(), m_Work};
}

} // namespace glide
