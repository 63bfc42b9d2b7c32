#pragma once
// Texts of the sound device's result codes, for the sound log.

#include "dsound/DirectSound.h"

// The text of a failure result; "error unidentified" for a code it does not know.
const char* kySound_ResultText(HRESULT a_Result);
