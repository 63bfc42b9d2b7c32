#pragma once
// The sample formats that buffers take.

#include "dsound/DirectSound.h"

namespace dsound
{
// PCM, 1 or 2 channels, 8 or 16 bits, a rate the buffers can play at, and a block
// alignment that matches channels and bits.
bool IsPlayableFormat(const WAVEFORMATEX& a_Format);
} // namespace dsound
