/*
 * Converts between RGB and YUV with weights scaled by 16384; adding 8192 before the shift by 14
 * rounds to nearest.
 */
#include "Bitmap/kyYUV.h"

namespace
{
uint8_t Clamp(int a_Value)
{
    return static_cast<uint8_t>(a_Value < 0 ? 0 : (a_Value > 255 ? 255 : a_Value));
}
} // namespace

// Greys land on U = V = 127: white gives Y 255, and its U is (255 + 8192) >> 14, which is 0, plus
// 127.
void kyYUV_FromRGB(int a_R, int a_G, int a_B, int* a_Y, int* a_U, int* a_V)
{
    *a_Y = (4898 * a_R + 9617 * a_G + 1867 * a_B + 8192) >> 14;
    *a_U = ((-2764 * a_R - 5427 * a_G + 8192 * a_B + 8192) >> 14) + 127;
    *a_V = ((-8192 * a_R + 6859 * a_G + 1332 * a_B + 8192) >> 14) + 127;
}

void kyYUV_FromRGBBytes(const uint8_t* a_RGB, int* a_Y, int* a_U, int* a_V)
{
    kyYUV_FromRGB(a_RGB[0], a_RGB[1], a_RGB[2], a_Y, a_U, a_V);
}

void kyYUV_ToRGB(const uint8_t* a_Source, uint8_t* a_Target, int a_Count)
{
    for (int i = 0; i < a_Count; ++i, a_Source += 3, a_Target += 3)
    {
        const int y = a_Source[0];
        const int u = a_Source[1];
        const int v = a_Source[2];
        // The constants fold in the 127 offset and the rounding: 22970 * 127 + 8192 = 2925382.
        a_Target[0] = Clamp((16384 * y - 22970 * v + 2925382) >> 14);
        a_Target[1] = Clamp((16384 * y + 11700 * v - 5638 * u - 761682) >> 14);
        a_Target[2] = Clamp((16384 * y + 29032 * u - 3678872) >> 14);
    }
}
