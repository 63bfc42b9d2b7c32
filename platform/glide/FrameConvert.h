#pragma once
// The presented frame: 565 pixels to the host's 0x00RRGGBB, in one pass.

#include <cstddef>
#include <cstdint>

namespace glide
{

// Each field widened by repeating its top bits, as a gamma of 1 gives it.
void Expand565Frame(const uint16_t* a_From, uint32_t* a_To, size_t a_Count);

// The same in vectors; only where the processor has them.
void Expand565FrameAvx2(const uint16_t* a_From, uint32_t* a_To, size_t a_Count);

// Through per-field tables of gamma-corrected parts, for any other gamma.
void CorrectFrame(const uint16_t* a_From, uint32_t* a_To, size_t a_Count, float a_Gamma);

} // namespace glide
