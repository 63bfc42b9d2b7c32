/*
 * Evaluates a combine setting for one channel and recognises the settings that need no full
 * evaluation. ClassifyCombine looks only at the setting and names a simple form where one gives
 * the result, or General otherwise. CombineChannel handles any setting: it picks a factor, scales,
 * adds, clamps and then inverts.
 */
#include "glide/Combine.h"

#include <algorithm>

namespace glide
{
namespace
{

// The factor zero and any value without a case give 0, which removes the scaled term.
int Factor(GrCombineFactor_t a_Factor, int a_Local, int a_LocalAlpha, int a_OtherAlpha, int a_TextureAlpha,
           int a_LodFraction)
{
    switch (a_Factor)
    {
    case GR_COMBINE_FACTOR_LOCAL:
        return a_Local;
    case GR_COMBINE_FACTOR_OTHER_ALPHA:
        return a_OtherAlpha;
    case GR_COMBINE_FACTOR_LOCAL_ALPHA:
        return a_LocalAlpha;
    case GR_COMBINE_FACTOR_TEXTURE_ALPHA:
        return a_TextureAlpha;
    case GR_COMBINE_FACTOR_LOD_FRACTION:
        return a_LodFraction;
    case GR_COMBINE_FACTOR_ONE:
        return 255;
    case GR_COMBINE_FACTOR_ONE_MINUS_LOCAL:
        return 255 - a_Local;
    case GR_COMBINE_FACTOR_ONE_MINUS_OTHER_ALPHA:
        return 255 - a_OtherAlpha;
    case GR_COMBINE_FACTOR_ONE_MINUS_LOCAL_ALPHA:
        return 255 - a_LocalAlpha;
    case GR_COMBINE_FACTOR_ONE_MINUS_TEXTURE_ALPHA:
        return 255 - a_TextureAlpha;
    case GR_COMBINE_FACTOR_ONE_MINUS_LOD_FRACTION:
        return 255 - a_LodFraction;
    default:
        return 0;
    }
}

// a_Factor (0..255) times a signed value, rounding toward minus infinity.
int Scale(int a_Factor, int a_Value)
{
    // Adding the top bit makes 255 count as 256, so a full factor leaves the value unchanged: 200
    // * 256 >> 8 is 200. A factor of 128 gives 200 * 129 >> 8 = 100.
    return (a_Value * (a_Factor + (a_Factor >> 7))) >> 8;
}

} // namespace

CombineForm ClassifyCombine(const CombineSetting& a_Setting, bool a_Alpha)
{
    // Tested before the general inversion check, because an inverted zero is still a constant,
    // whatever the inputs are.
    if (a_Setting.m_Function == GR_COMBINE_FUNCTION_ZERO)
    {
        return a_Setting.m_Invert ? CombineForm::One : CombineForm::Zero;
    }
    if (a_Setting.m_Invert)
    {
        return CombineForm::General;
    }
    if (a_Setting.m_Function == GR_COMBINE_FUNCTION_LOCAL)
    {
        return CombineForm::Local;
    }
    if (a_Setting.m_Function != GR_COMBINE_FUNCTION_SCALE_OTHER)
    {
        return CombineForm::General;
    }
    // In an alpha combine the local input is the local alpha, so both factors mean the same
    // product. In a colour combine the local alpha is a separate value and the setting stays
    // General.
    const bool byLocal = a_Setting.m_Factor == GR_COMBINE_FACTOR_LOCAL ||
                         (a_Alpha && a_Setting.m_Factor == GR_COMBINE_FACTOR_LOCAL_ALPHA);
    switch (a_Setting.m_Factor)
    {
    case GR_COMBINE_FACTOR_ONE:
        return CombineForm::Other;
    case GR_COMBINE_FACTOR_ZERO:
        return CombineForm::Zero;
    default:
        return byLocal ? CombineForm::LocalTimesOther : CombineForm::General;
    }
}

int CombineChannel(const CombineSetting& a_Setting, int a_Local, int a_Other, int a_LocalAlpha,
                   int a_OtherAlpha, int a_TextureAlpha, int a_LodFraction)
{
    const int factor =
        Factor(a_Setting.m_Factor, a_Local, a_LocalAlpha, a_OtherAlpha, a_TextureAlpha, a_LodFraction);
    int result = 0;
    switch (a_Setting.m_Function)
    {
    case GR_COMBINE_FUNCTION_LOCAL:
        result = a_Local;
        break;
    case GR_COMBINE_FUNCTION_LOCAL_ALPHA:
        result = a_LocalAlpha;
        break;
    case GR_COMBINE_FUNCTION_SCALE_OTHER:
        result = Scale(factor, a_Other);
        break;
    case GR_COMBINE_FUNCTION_SCALE_OTHER_ADD_LOCAL:
        result = Scale(factor, a_Other) + a_Local;
        break;
    case GR_COMBINE_FUNCTION_SCALE_OTHER_ADD_LOCAL_ALPHA:
        result = Scale(factor, a_Other) + a_LocalAlpha;
        break;
    case GR_COMBINE_FUNCTION_SCALE_OTHER_MINUS_LOCAL:
        // May be negative, which the clamp below turns into 0.
        result = Scale(factor, a_Other - a_Local);
        break;
    case GR_COMBINE_FUNCTION_SCALE_OTHER_MINUS_LOCAL_ADD_LOCAL:
        // Blends from local to other by the factor. With factor 128, other 50 and local 100, -50 *
        // 129 >> 8 is -26, and adding 100 gives 74.
        result = Scale(factor, a_Other - a_Local) + a_Local;
        break;
    case GR_COMBINE_FUNCTION_SCALE_OTHER_MINUS_LOCAL_ADD_LOCAL_ALPHA:
        result = Scale(factor, a_Other - a_Local) + a_LocalAlpha;
        break;
    case GR_COMBINE_FUNCTION_SCALE_MINUS_LOCAL_ADD_LOCAL:
        // Amounts to local times one minus the factor: for local 100 and factor 128, -51 + 100 =
        // 49.
        result = Scale(factor, -a_Local) + a_Local;
        break;
    case GR_COMBINE_FUNCTION_SCALE_MINUS_LOCAL_ADD_LOCAL_ALPHA:
        result = Scale(factor, -a_Local) + a_LocalAlpha;
        break;
    default: // GR_COMBINE_FUNCTION_ZERO
        break;
    }
    // Clamping comes before inverting, so a sum of 300 becomes 255 and then 0, never a negative
    // number.
    result = std::clamp(result, 0, 255);
    return a_Setting.m_Invert ? 255 - result : result;
}

} // namespace glide
