/*
 * Plays a string of letters as a repeating curve over time. GetValue turns the current time into a
 * letter index, asks the virtual GetFunctionValue for the value there, and then lets the virtual
 * AddTime move the time on; both Interpolate forms build on it. The derived kinds differ in how
 * they read the letters, through SampleAt or LinearAt, and the random kind also in how far time
 * moves. Time is kept within one period, which GetValue relies on for a valid index.
 */
#include "ZephInterpolator.h"
#include "ZephClock.h"

#include "WexAssert.h"
#include "WexNumber.h"

#include "crt/Rand.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
constexpr char MODULE_CONSTANT_LETTERS[] = "p";
// There are 25 steps from 'a' to 'z', and 25 * 0.04 is 1.0.
constexpr float MODULE_LETTER_STEP = 0.04f;
constexpr float MODULE_HALF_TURN = 3.1416f;
// Scales rand() to 0 .. 1.
constexpr double MODULE_RAND_SCALE = 0.00003051851;
constexpr double MODULE_MAX_RANDOM_STEP = 2.0;
constexpr int MODULE_MS_PER_SECOND = 1000;

// Lower-cases the letters, so that LetterValue can measure from 'a' alone: "aZ 9m" becomes "azm".
std::string MODULE_CleanLetters(const std::string& a_Letters)
{
    std::string letters;
    for (const char c : a_Letters)
    {
        if (c >= 'a' && c <= 'z')
            letters += c;
        else if (c >= 'A' && c <= 'Z')
            letters += static_cast<char>(c - 'A' + 'a');
    }
    return letters.empty() ? MODULE_CONSTANT_LETTERS : letters;
}

template <class T> std::unique_ptr<CZephInterpolator> MODULE_Create(const std::string& a_Letters, int a_Time)
{
    return std::unique_ptr<CZephInterpolator>(new (std::nothrow) T(a_Letters, a_Time));
}
} // namespace

// Members are initialised in the order of their declaration, so the letters must stay declared
// before their count, which is read from them.
CZephInterpolator::CZephInterpolator(const std::string& a_Letters, int a_InterpolateTime)
    : m_FunctionValues(MODULE_CleanLetters(a_Letters)),
      m_NumFunctionValues(static_cast<int>(m_FunctionValues.size()))
{
    WEXASSERT(m_NumFunctionValues > 0);
    // Every sample gets at least one ms, so that neither time below is 0.
    m_InterpolateTime = std::max(a_InterpolateTime, m_NumFunctionValues);
    m_TimePerValue = m_InterpolateTime / m_NumFunctionValues;
}

float CZephInterpolator::GetValue(int a_Elapsed)
{
    WEXASSERT(m_LastTime < m_InterpolateTime);
    // At 600 of 1000 ms with four letters, 0.6 * 4 is 2.4, so letter 2 is current.
    const int index =
        static_cast<int>(static_cast<float>(m_LastTime) / static_cast<float>(m_InterpolateTime) *
                         static_cast<float>(m_NumFunctionValues));
    WEXASSERT(index >=0 && index < m_NumFunctionValues);
    const float value = GetFunctionValue(index);
    // Time moves after the sample is taken, so the first call returns the value at time 0.
    AddTime(a_Elapsed);
    return value;
}

float CZephInterpolator::Interpolate(int a_Elapsed, float a_From, float a_To)
{
    return a_From + GetValue(a_Elapsed) * (a_To - a_From);
}

kyRGBA CZephInterpolator::Interpolate(int a_Elapsed, const kyVec3d& a_From, const kyVec3d& a_To)
{
    // Fetched once for all three components: a call for each would also advance the time three
    // times.
    const float value = GetValue(a_Elapsed);
    return {a_From.X + value * (a_To.X - a_From.X), a_From.Y + value * (a_To.Y - a_From.Y),
            a_From.Z + value * (a_To.Z - a_From.Z), 0.0f};
}

float CZephInterpolator::GetFunctionValue(int a_Index)
{
    CheckIndex(a_Index);
    return 0.0f;
}

void CZephInterpolator::AddTime(int a_Elapsed)
{
    AdvanceTime(a_Elapsed);
}

// Takes a float so that LinearAt can pass a point between two letters; 'm' gives 12 * 0.04 = 0.48.
float CZephInterpolator::LetterValue(float a_Letter)
{
    return (a_Letter - 'a') * MODULE_LETTER_STEP;
}

float CZephInterpolator::SampleAt(int a_Index) const
{
    CheckIndex(a_Index);
    return LetterValue(m_FunctionValues[static_cast<size_t>(a_Index)]);
}

float CZephInterpolator::LinearAt(int a_Index) const
{
    CheckIndex(a_Index);
    const float current = m_FunctionValues[static_cast<size_t>(a_Index)];
    // The last letter leads back to the first, so the curve closes; a single letter is its own
    // neighbour and stays constant.
    const float next = m_FunctionValues[static_cast<size_t>((a_Index + 1) % m_NumFunctionValues)];
    const int timeInValue = CZephClock::TimeModulo(m_LastTime, m_TimePerValue);
    // With "az" over 1000 ms each letter has 500 ms; at 250 ms the fraction is 0.5, halfway
    // between the letters, which gives 0.5.
    const float fraction = static_cast<float>(timeInValue) / static_cast<float>(m_TimePerValue);
    return LetterValue(fraction * (next - current) + current);
}

void CZephInterpolator::AdvanceTime(int64_t a_Elapsed)
{
    // Whole periods are dropped first, so that no sum overflows.
    const int withinPeriod = static_cast<int>(a_Elapsed % m_InterpolateTime);
    // In a period of 1000 ms, 900 + 300 wraps to 200.
    m_LastTime = CZephClock::TimeModulo(withinPeriod + m_LastTime, m_InterpolateTime);
}

void CZephInterpolator::CheckIndex(int a_Index) const
{
    WEXASSERT(a_Index >= 0 && a_Index < m_NumFunctionValues);
}

float CZephInterpolatorStep::GetFunctionValue(int a_Index)
{
    return SampleAt(a_Index);
}

float CZephInterpolatorLinear::GetFunctionValue(int a_Index)
{
    return LinearAt(a_Index);
}

float CZephInterpolatorRound::GetFunctionValue(int a_Index)
{
    const float linear = LinearAt(a_Index);
    // Maps 0 to 0, 0.5 to about 0.5 and 1 to 1, with flat ends: 0.25 becomes about 0.15.
    return (std::cos((linear + 1.0f) * MODULE_HALF_TURN) + 1.0f) * 0.5f;
}

float CZephInterpolatorRandom::GetFunctionValue(int a_Index)
{
    return SampleAt(a_Index);
}

void CZephInterpolatorRandom::AddTime(int a_Elapsed)
{
    // Half of the random range gives a step of a_Elapsed itself. The step can reach twice an int,
    // hence the 64-bit argument of AdvanceTime.
    const double step =
        static_cast<double>(crt::rand()) * MODULE_RAND_SCALE * MODULE_MAX_RANDOM_STEP * a_Elapsed;
    AdvanceTime(static_cast<int64_t>(step));
}

std::unique_ptr<CZephInterpolator> ZephCreateInterpolator(int a_Type, const std::string& a_Letters,
                                                          float a_Seconds)
{
    // A time of 0 or less is not refused here; the constructor raises it to one ms per letter.
    const int time = WexToInt(a_Seconds * MODULE_MS_PER_SECOND);
    switch (a_Type)
    {
    case ZEPH_INTERPOLATOR_LINEAR:
        return MODULE_Create<CZephInterpolatorLinear>(a_Letters, time);
    case ZEPH_INTERPOLATOR_ROUND:
        return MODULE_Create<CZephInterpolatorRound>(a_Letters, time);
    case ZEPH_INTERPOLATOR_RANDOM:
        return MODULE_Create<CZephInterpolatorRandom>(a_Letters, time);
    default:
        return MODULE_Create<CZephInterpolatorStep>(a_Letters, time);
    }
}
