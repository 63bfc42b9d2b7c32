/*
 * Checks the interpolators that turn a string of letters into a repeating curve between 0 and 1,
 * where a is 0, z is 1 and each letter between adds 0.04. The letters share the period evenly, and
 * the kinds differ in how they get from one letter to the next. GetValue returns the value at the
 * current time and moves the time on afterwards, so most tests advance with one call and read with
 * the next. The random kind is checked by its bounds, as its steps vary.
 */
#include "ZephInterpolator.h"
#include "ZephTest.h"

#include "crt/Rand.h"

#include <memory>
#include <vector>

using ZephInterpolatorTest = CZephTest;

namespace
{
constexpr float TOLERANCE = 1e-3f;

// The value at each time, each asked from a fresh interpolator advanced to it.
struct SSample
{
    int time;
    float value;
};

// A fresh interpolator per sample keeps the times absolute; with a shared one each step would add
// to those before it.
void ExpectSamples(int a_Type, const std::string& a_Letters, float a_Seconds,
                   const std::vector<SSample>& a_Samples)
{
    for (const SSample& sample : a_Samples)
    {
        SCOPED_TRACE(testing::Message() << "type " << a_Type << " '" << a_Letters << "' at " << sample.time);
        std::unique_ptr<CZephInterpolator> interpolator =
            ZephCreateInterpolator(a_Type, a_Letters, a_Seconds);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // kind.
        ASSERT_TRUE(interpolator);
        // The result is dropped because it belongs to time 0. The call with 0 that follows reads
        // the value at the sample's time and moves nothing.
        interpolator->GetValue(sample.time);
        EXPECT_NEAR(interpolator->GetValue(0), sample.value, TOLERANCE);
    }
}
} // namespace

TEST_F(ZephInterpolatorTest, EachKindReadsItsSamples)
{
    // Step holds each letter for its share of the period.
    ExpectSamples(ZEPH_INTERPOLATOR_STEP, "ab", 1.0f, {{0, 0.0f}, {499, 0.0f}, {500, 0.04f}, {999, 0.04f}});
    // Linear heads for the next letter, and from the last back to the first.
    ExpectSamples(ZEPH_INTERPOLATOR_LINEAR, "az", 1.0f, {{0, 0.0f}, {250, 0.5f}, {500, 1.0f}, {750, 0.5f}});
    // Round follows a cosine between the same points.
    ExpectSamples(ZEPH_INTERPOLATOR_ROUND, "az", 1.0f,
                  {{0, 0.0f}, {125, 0.1464f}, {250, 0.5f}, {375, 0.8536f}, {500, 1.0f}});
    // Random holds each letter, like step.
    ExpectSamples(ZEPH_INTERPOLATOR_RANDOM, "ab", 1.0f, {{0, 0.0f}});
    // An unknown type is a step interpolator.
    ExpectSamples(7, "ab", 1.0f, {{250, 0.0f}, {750, 0.04f}});
}

TEST_F(ZephInterpolatorTest, LettersAreCleanedAndTheTimeIsCutToWholeMilliseconds)
{
    // Seconds go in and whole milliseconds come out, next to the letters that survive the
    // cleaning.
    struct Case
    {
        const char* letters;
        float seconds;
        const char* values;
        int time;
    };
    const Case cases[] = {
        {"aZ", 1.0f, "az", 1000},
        {"a-b c!9", 2.5f, "abc", 2500},
        {"", 1.0f, "p", 1000},
        {"12 ?!", 1.0f, "p", 1000},
        {"m", 0.0015f, "m", 1},
        // Every letter gets at least one ms.
        {"abcd", 0.002f, "abcd", 4},
        {"ab", 0.0f, "ab", 2},
        {"ab", -3.0f, "ab", 2},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.letters);
        // Capitals become small letters and other characters drop out; if none are left, "p"
        // stands in, which is 15 / 25 = 0.6. Time is cut, not rounded: 0.0015 s is 1.5 ms and
        // gives 1. It is then raised to the number of letters, so "abcd" with 2 ms gets 4.
        std::unique_ptr<CZephInterpolator> interpolator =
            ZephCreateInterpolator(ZEPH_INTERPOLATOR_LINEAR, test.letters, test.seconds);
        ASSERT_TRUE(interpolator);
        EXPECT_EQ(interpolator->GetFunctionValues(), test.values);
        EXPECT_EQ(interpolator->GetInterpolateTime(), test.time);
        // The time per letter must not reach 0, even for a period of zero or a negative one.
        EXPECT_GE(interpolator->GetTimePerValue(), 1);
        // Five steps of 1 ms run past the end of the shortest periods, so the wrap from last
        // letter to first is covered too.
        for (int step = 0; step < 5; ++step)
        {
            const float value = interpolator->GetValue(1);
            EXPECT_GE(value, 0.0f);
            EXPECT_LE(value, 1.0f);
        }
    }
    // Without letters the value stays 0.6.
    CZephInterpolatorLinear constant("", 1000);
    // Four steps of 300 ms pass the end of the 1000 ms period; with a single value, even the way
    // back to the first letter is flat.
    for (int step = 0; step < 4; ++step)
        EXPECT_NEAR(constant.GetValue(300), 0.6f, TOLERANCE);
}

TEST_F(ZephInterpolatorTest, TimeRepeatsAfterThePeriodAndTheValueIsTakenBeforeTheStep)
{
    CZephInterpolatorStep step("az", 1000);
    // The first call answers for time 0, letter a, and then moves to 600. The second answers for
    // 600, in the half of z, and moves to 1200, which wraps to 200.
    EXPECT_NEAR(step.GetValue(600), 0.0f, TOLERANCE);
    EXPECT_EQ(step.GetLastTime(), 600);
    EXPECT_NEAR(step.GetValue(600), 1.0f, TOLERANCE);
    EXPECT_EQ(step.GetLastTime(), 200);
    // Whole periods drop out, however long the step.
    step.GetValue(2'000'000'300);
    // 200 + 2000000300 = 2000000500, which still fits an int and leaves 500 after whole periods of
    // 1000.
    EXPECT_EQ(step.GetLastTime(), 500);
}

TEST_F(ZephInterpolatorTest, InterpolationScalesBetweenTheEnds)
{
    CZephInterpolatorLinear linear("az", 1000);
    // The answer is for time 0 and so equals the low end; the 250 takes effect in the next call,
    // halfway from a to z, giving 10 + 0.5 * 10 = 15.
    EXPECT_NEAR(linear.Interpolate(250, 10.0f, 20.0f), 10.0f, TOLERANCE);
    EXPECT_NEAR(linear.Interpolate(0, 10.0f, 20.0f), 15.0f, TOLERANCE);

    // A step of 0 leaves the time at 250, so each channel is halfway too: blue goes from 255
    // towards 55 and reads 155. Ends that are equal, as for green, stay as they are.
    const kyRGBA colour =
        linear.Interpolate(0, kyVec3d{0.0f, 100.0f, 255.0f}, kyVec3d{200.0f, 100.0f, 55.0f});
    EXPECT_NEAR(colour.R, 100.0f, TOLERANCE);
    EXPECT_NEAR(colour.G, 100.0f, TOLERANCE);
    EXPECT_NEAR(colour.B, 155.0f, TOLERANCE);
    EXPECT_EQ(colour.A, 0.0f);
}

TEST_F(ZephInterpolatorTest, TheRandomKindJumpsUpToTwiceTheElapsedTimeAndStaysInThePeriod)
{
    // A fixed seed makes the 200 steps the same in each run, so the two checks after the loop do
    // not depend on luck.
    crt::srand(4238);
    CZephInterpolatorRandom random("abcdefghij", 1000);
    bool jumpedShort = false;
    bool jumpedLong = false;
    for (int step = 0; step < 200; ++step)
    {
        const int before = random.GetLastTime();
        random.GetValue(100);
        const int after = random.GetLastTime();
        ASSERT_GE(after, 0);
        ASSERT_LT(after, 1000);
        // Undoes the wrap before the size is judged: from 950 to 50 is -900 + 1000 = 100, a normal
        // step forward.
        const int jump = (after - before + 1000) % 1000;
        EXPECT_LE(jump, 200);
        jumpedShort = jumpedShort || jump < 100;
        jumpedLong = jumpedLong || jump > 100;
    }
    // One jump below and one above the elapsed 100 ms prove that the step really varies and is not
    // just the time passed in.
    EXPECT_TRUE(jumpedShort);
    EXPECT_TRUE(jumpedLong);
}
