// Numbers from entities far outside the int range, or no number at all, reach the game's
// particles: each conversion to an int gives a defined value.
#include "KdParticle.h"
#include "KdTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace
{
struct SOutsideValue
{
    const char* m_Name;
    float m_Value;
    // The value converted to an int.
    int m_Int;
};
const SOutsideValue MODULE_VALUES[] = {
    {"1e10", 1e10f, INT_MAX},
    {"-3e9", -3e9f, INT_MIN},
    {"nan", std::nanf(""), 0},
};

using KdOutsideNumberTest = CKdTest;
} // namespace

TEST_F(KdOutsideNumberTest, AParticlesTimesAlphaAndWobbleTakeAnyNumber)
{
    for (const SOutsideValue& value : MODULE_VALUES)
    {
        SCOPED_TRACE(value.m_Name);
        const float v = value.m_Value;
        CKdParticle particle;
        // Life, alpha, fade, radius time and acceleration from the value; a short hold so
        // that the fade starts.
        particle.Init(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, v, 0.0f, nullptr, 0, CKdParticle::PM_PHYSICS, v, v,
                      v, v, v, v, 0.02f, false, 20.0f, 20.0f, 20.0f, false, true, v, 1.0f, 2.0f, 0.0f, 1,
                      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        particle.Launch();
        EXPECT_EQ(particle.GetAlpha(), value.m_Int) << "the start alpha";
        for (int now = 1000; now <= 1200; now += 20)
            particle.Update(now, 20);
        EXPECT_TRUE(particle.m_Alive) << "a life of 1e10 s, or of no positive number, does not end";
    }
}
