#pragma once
// Writes through a frame-buffer lock taken by the pixel pipeline's depth test and
// blending: each written pixel has the constant depth and the constant alpha.

#include "glide/BoardState.h"

#include <cstdint>

namespace glide
{

// Whether writes through a lock of a colour buffer meet the depth test or blending
// now; when not, they go straight to the buffer.
bool LfbWritesTakePipeline(const BoardState& a_State);

// Merges a_Written, the caller's copy of a_Buffer, into it: a pixel that differs from
// the buffer's was written, and is depth-tested and blended as the settings say. The
// copy is left equal to the buffer.
void MergeLfbWrites(BoardState& a_State, uint16_t* a_Buffer, uint16_t* a_Written);

} // namespace glide
