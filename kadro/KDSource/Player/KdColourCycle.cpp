/*
 * Advances one colour channel at a time, handing over to the next at a bound.
 */
#include "KdColourCycle.h"

#include <algorithm>

void CKdColourCycle::Step(float a_Seconds)
{
    float& channel = m_Colour[static_cast<size_t>(m_Channel)];
    channel += (m_Rising ? 1.0f : -1.0f) * m_Rate * a_Seconds;
    // From 250, a 0.05 s step at rate 700 gives 285, which is cut to 255; the excess is not passed
    // on.
    if (channel > MAX_COLOUR || channel < MIN_COLOUR)
    {
        channel = std::clamp(channel, MIN_COLOUR, MAX_COLOUR);
        m_Rising = !m_Rising;
        m_Channel = (m_Channel + 1) % 3;
    }
}
