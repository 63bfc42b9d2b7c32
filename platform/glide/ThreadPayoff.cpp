#include "glide/ThreadPayoff.h"

#include <algorithm>

namespace glide
{

void ThreadPayoff::Add(bool a_Threaded, double a_Seconds, double a_Work)
{
    if (!(a_Work > 0.0) || !(a_Seconds >= 0.0))
    {
        return;
    }
    const double usual = Cost(a_Threaded) * a_Work;
    Time& time = m_Times[a_Threaded ? 1 : 0];
    time.m_Seconds =
        time.m_Seconds * kKeep + (usual > 0.0 ? std::min(a_Seconds, kStallLimit * usual) : a_Seconds);
    time.m_Work = time.m_Work * kKeep + a_Work;
    const bool tried = m_Trying > 0;
    if (tried)
    {
        if (--m_Trying > 0)
        {
            return;
        }
        m_Since = 0;
    }
    else
    {
        ++m_Since;
    }
    // The best way's time is fresh, the other's as fresh as its last try: a best way
    // that comes to cost more than the other did gives way at once, but is tried again
    // soon, in case a few stalls made it cost more.
    const double other = Cost(!m_Best);
    if (other > 0.0 && other < Cost(m_Best))
    {
        m_Best = !m_Best;
        m_Since = 0;
        m_TrySoon = !tried;
    }
    m_Threaded = m_Best;
    const double best = Cost(m_Best);
    if (best <= 0.0)
    {
        return;
    }
    const double ratio = Cost(!m_Best) / best;
    const int tryAfter =
        ratio > 0.0 && !m_TrySoon ? static_cast<int>(kTryEvery * std::min(ratio, kMaxCostRatio)) : kFirstTry;
    if (m_Since >= tryAfter)
    {
        // The try times the other way afresh.
        m_Times[m_Best ? 0 : 1] = {};
        m_Trying = kTries;
        m_TrySoon = false;
        m_Threaded = !m_Best;
    }
}

double ThreadPayoff::Cost(bool a_Threaded) const
{
    const Time& time = m_Times[a_Threaded ? 1 : 0];
    return time.m_Work > 0.0 ? time.m_Seconds / time.m_Work : 0.0;
}

} // namespace glide
