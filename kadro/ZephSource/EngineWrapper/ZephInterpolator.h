#pragma once
// Interpolators: periodic functions of time that designers write as a string of
// letters to animate a value (a light's brightness or colour, a flicker, a pulse).
// Each letter is one sample from 0.0 ('a') to 1.0 ('z'); the samples are spread evenly
// over the interpolation time, after which the function repeats. The kinds read the
// samples differently: step holds each one, linear draws straight lines between
// neighbours, round smooths those lines along a cosine, and random holds each sample
// but advances time by a random amount.

#include "WexObject.h"

#include "Engine/kyRGBA.h"
#include "Engine/kyVec3d.h"

#include <cstdint>
#include <memory>
#include <string>

class CZephInterpolator : public CWexObject
{
public:
    // Letters of either case are samples, anything else is dropped; no letters give the
    // constant 0.6 ("p"). The time (ms) is raised to at least one ms per sample.
    CZephInterpolator(const std::string& a_Letters, int a_InterpolateTime);

    // The value at the current time; then the time advances by a_Elapsed ms.
    float GetValue(int a_Elapsed);
    // a_From + GetValue(a_Elapsed) (a_To - a_From).
    float Interpolate(int a_Elapsed, float a_From, float a_To);
    // Component-wise with one value for all three; the alpha is 0.
    kyRGBA Interpolate(int a_Elapsed, const kyVec3d& a_From, const kyVec3d& a_To);

    const std::string& GetFunctionValues() const { return m_FunctionValues; }
    int GetInterpolateTime() const { return m_InterpolateTime; }
    int GetTimePerValue() const { return m_TimePerValue; }
    int GetLastTime() const { return m_LastTime; }

protected:
    // The sample function at letter a_Index for the current time.
    virtual float GetFunctionValue(int a_Index);
    virtual void AddTime(int a_Elapsed);

    // The sample of a letter, 0.0 to 1.0.
    static float LetterValue(float a_Letter);
    float SampleAt(int a_Index) const;
    // The straight line from the letter at a_Index to the next one (the first after the
    // last), at the current time.
    float LinearAt(int a_Index) const;
    void AdvanceTime(int64_t a_Elapsed);
    void CheckIndex(int a_Index) const;

private:
    std::string m_FunctionValues;
    int m_InterpolateTime;
    int m_TimePerValue;
    int m_LastTime = 0;
    int m_NumFunctionValues;
};

class CZephInterpolatorStep : public CZephInterpolator
{
public:
    using CZephInterpolator::CZephInterpolator;

protected:
    float GetFunctionValue(int a_Index) override;
};

class CZephInterpolatorLinear : public CZephInterpolator
{
public:
    using CZephInterpolator::CZephInterpolator;

protected:
    float GetFunctionValue(int a_Index) override;
};

class CZephInterpolatorRound : public CZephInterpolator
{
public:
    using CZephInterpolator::CZephInterpolator;

protected:
    float GetFunctionValue(int a_Index) override;
};

class CZephInterpolatorRandom : public CZephInterpolator
{
public:
    using CZephInterpolator::CZephInterpolator;

protected:
    float GetFunctionValue(int a_Index) override;
    // Advances by a random 0 to 2 times a_Elapsed.
    void AddTime(int a_Elapsed) override;
};

// Interpolator types.
constexpr int ZEPH_INTERPOLATOR_STEP = 0;
constexpr int ZEPH_INTERPOLATOR_LINEAR = 1;
constexpr int ZEPH_INTERPOLATOR_ROUND = 2;
constexpr int ZEPH_INTERPOLATOR_RANDOM = 3;

// An interpolator of the type (an unknown type makes a step one) over a_Seconds, cut to
// whole ms; null when memory runs out.
std::unique_ptr<CZephInterpolator> ZephCreateInterpolator(int a_Type, const std::string& a_Letters,
                                                          float a_Seconds);
