/*
 * Keeps one failure record per Call value, which tests arm with FailCall and the sound calls
 * consult through ForcedFailure.
 */
#include "dsound/Faults.h"

#include <array>
#include <cstddef>

namespace
{
struct Failure
{
    bool Armed = false;
    int SuccessesLeft = 0;
    HRESULT Result = DS_OK;
};

// SetFrequency must stay the last Call, or the array would be too short for those after it.
constexpr size_t MODULE_CallCount = static_cast<size_t>(dsound::Call::SetFrequency) + 1;
std::array<Failure, MODULE_CallCount> MODULE_Failures;
} // namespace

namespace dsound
{
void FailCall(Call a_Call, HRESULT a_Result, int a_Successes)
{
    MODULE_Failures[static_cast<size_t>(a_Call)] = {true, a_Successes, a_Result};
}

void ClearFailures()
{
    MODULE_Failures.fill({});
}

HRESULT ForcedFailure(Call a_Call)
{
    Failure& failure = MODULE_Failures[static_cast<size_t>(a_Call)];
    if (!failure.Armed)
    {
        return DS_OK;
    }
    // With a_Successes at 2, the first two calls get DS_OK and the third and later ones get
    // Result.
    if (failure.SuccessesLeft > 0)
    {
        --failure.SuccessesLeft;
        return DS_OK;
    }
    return failure.Result;
}
} // namespace dsound
