// The presented frame's widening in vectors of sixteen pixels; built for AVX2.
#include "glide/FrameConvert.h"

#include <immintrin.h>

namespace glide
{

void Expand565FrameAvx2(const uint16_t* a_From, uint32_t* a_To, size_t a_Count)
{
    // Sixteen pixels a step, widened in their 16-bit lanes: green and blue make the low half
    // of each result, red the high half; the two halves are interleaved into 32-bit pixels.
    const __m256i fiveBits = _mm256_set1_epi16(0x1F);
    const __m256i sixBits = _mm256_set1_epi16(0x3F);
    size_t i = 0;
    for (; i + 16 <= a_Count; i += 16)
    {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a_From + i));
        const __m256i red = _mm256_srli_epi16(pixels, 11);
        const __m256i green = _mm256_and_si256(_mm256_srli_epi16(pixels, 5), sixBits);
        const __m256i blue = _mm256_and_si256(pixels, fiveBits);
        const __m256i red8 = _mm256_or_si256(_mm256_slli_epi16(red, 3), _mm256_srli_epi16(red, 2));
        const __m256i green8 = _mm256_or_si256(_mm256_slli_epi16(green, 2), _mm256_srli_epi16(green, 4));
        const __m256i blue8 = _mm256_or_si256(_mm256_slli_epi16(blue, 3), _mm256_srli_epi16(blue, 2));
        const __m256i low = _mm256_or_si256(_mm256_slli_epi16(green8, 8), blue8);
        // Per 128-bit half: pixels 0-3 and 8-11 in the first, 4-7 and 12-15 in the second.
        const __m256i first = _mm256_unpacklo_epi16(low, red8);
        const __m256i second = _mm256_unpackhi_epi16(low, red8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(a_To + i),
                            _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(a_To + i + 8),
                            _mm256_permute2x128_si256(first, second, 0x31));
    }
    for (; i < a_Count; ++i)
    {
        const uint32_t pixel = a_From[i];
        const uint32_t red = pixel >> 11, green = (pixel >> 5) & 0x3F, blue = pixel & 0x1F;
        a_To[i] = (((red << 3) | (red >> 2)) << 16) | (((green << 2) | (green >> 4)) << 8) | (blue << 3) |
                  (blue >> 2);
    }
}

} // namespace glide
