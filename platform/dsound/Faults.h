#pragma once
// The failures that tests ask for (DirectSound.h: dsound::FailCall).

#include "dsound/DirectSound.h"

namespace dsound
{
// DS_OK when a_Call may go on, else the result it must fail with. Counts the call.
HRESULT ForcedFailure(Call a_Call);
} // namespace dsound
