// The presented frame's widening in eight-pixel vectors; built for AVX2.
#include "glide/FrameConvert.h"

#include <immintrin.h>

namespace glide
{

void Expand565FrameAvx2(const uint16_t* a_From, uint32_t* a_To, size_t a_Count)
{
    const __m256i fiveBits = _mm256_set1_epi32(0x1F);
    const __m256i sixBits = _mm256_set1_epi32(0x3F);
    size_t i = 0;
    for (; i + 8 <= a_Count; i += 8)
    {
        const __m256i pixels =
            _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a_From + i)));
        const __m256i red = _mm256_srli_epi32(pixels, 11);
        const __m256i green = _mm256_and_si256(_mm256_srli_epi32(pixels, 5), sixBits);
        const __m256i blue = _mm256_and_si256(pixels, fiveBits);
        const __m256i red8 = _mm256_or_si256(_mm256_slli_epi32(red, 3), _mm256_srli_epi32(red, 2));
        const __m256i green8 = _mm256_or_si256(_mm256_slli_epi32(green, 2), _mm256_srli_epi32(green, 4));
        const __m256i blue8 = _mm256_or_si256(_mm256_slli_epi32(blue, 3), _mm256_srli_epi32(blue, 2));
        const __m256i color = _mm256_or_si256(
            _mm256_or_si256(_mm256_slli_epi32(red8, 16), _mm256_slli_epi32(green8, 8)), blue8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(a_To + i), color);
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
