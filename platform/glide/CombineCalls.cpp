// Combine unit, texture combine, alpha blending and chroma key settings.
#include "glide/BoardState.h"

using namespace glide;

namespace
{

// Any nonzero a_Invert counts as true, not just FXTRUE.
CombineSetting MakeSetting(GrCombineFunction_t a_Function, GrCombineFactor_t a_Factor,
                           GrCombineLocal_t a_Local, GrCombineOther_t a_Other, FxBool a_Invert)
{
    return {a_Function, a_Factor, a_Local, a_Other, a_Invert != FXFALSE};
}

} // namespace

// Only stores the setting and marks the pipeline; the work of rebuilding waits for the next draw,
// so several calls in a row cost one rebuild.
void grColorCombine(GrCombineFunction_t a_Function, GrCombineFactor_t a_Factor, GrCombineLocal_t a_Local,
                    GrCombineOther_t a_Other, FxBool a_Invert)
{
    State().m_ColorCombine = MakeSetting(a_Function, a_Factor, a_Local, a_Other, a_Invert);
    Changed();
}

void grAlphaCombine(GrCombineFunction_t a_Function, GrCombineFactor_t a_Factor, GrCombineLocal_t a_Local,
                    GrCombineOther_t a_Other, FxBool a_Invert)
{
    State().m_AlphaCombine = MakeSetting(a_Function, a_Factor, a_Local, a_Other, a_Invert);
    Changed();
}

// Translates each preset into a grColorCombine call, which replaces the whole colour setting. An
// unknown preset changes nothing and leaves the pipeline as it is.
void guColorCombineFunction(GrColorCombineFnc_t a_Function)
{
    switch (a_Function)
    {
    case GR_COLORCOMBINE_ZERO:
        grColorCombine(GR_COMBINE_FUNCTION_ZERO, GR_COMBINE_FACTOR_NONE, GR_COMBINE_LOCAL_NONE,
                       GR_COMBINE_OTHER_NONE, FXFALSE);
        break;
    case GR_COLORCOMBINE_CCRGB:
        grColorCombine(GR_COMBINE_FUNCTION_LOCAL, GR_COMBINE_FACTOR_NONE, GR_COMBINE_LOCAL_CONSTANT,
                       GR_COMBINE_OTHER_NONE, FXFALSE);
        break;
    case GR_COLORCOMBINE_ITRGB:
        grColorCombine(GR_COMBINE_FUNCTION_LOCAL, GR_COMBINE_FACTOR_NONE, GR_COMBINE_LOCAL_ITERATED,
                       GR_COMBINE_OTHER_NONE, FXFALSE);
        break;
    case GR_COLORCOMBINE_DECAL_TEXTURE:
        // The texture is the other input, and scaling it by one passes it through unchanged;
        // ClassifyCombine sees this as Other.
        grColorCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_ONE, GR_COMBINE_LOCAL_NONE,
                       GR_COMBINE_OTHER_TEXTURE, FXFALSE);
        break;
    case GR_COLORCOMBINE_TEXTURE_TIMES_CCRGB:
        // The factor is the local colour, here the constant one, so each channel becomes texture
        // times constant. This and the next preset are classified as LocalTimesOther.
        grColorCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL, GR_COMBINE_LOCAL_CONSTANT,
                       GR_COMBINE_OTHER_TEXTURE, FXFALSE);
        break;
    case GR_COLORCOMBINE_TEXTURE_TIMES_ITRGB:
        grColorCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL, GR_COMBINE_LOCAL_ITERATED,
                       GR_COMBINE_OTHER_TEXTURE, FXFALSE);
        break;
    case GR_COLORCOMBINE_TEXTURE_TIMES_ALPHA:
        // One alpha scales all three colour channels, a case that ClassifyCombine leaves to the
        // general form.
        grColorCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL_ALPHA,
                       GR_COMBINE_LOCAL_ITERATED, GR_COMBINE_OTHER_TEXTURE, FXFALSE);
        break;
    case GR_COLORCOMBINE_TEXTURE_ADD_ITRGB:
        // The sum stops at full intensity: texture 200 plus iterated 100 gives 255.
        grColorCombine(GR_COMBINE_FUNCTION_SCALE_OTHER_ADD_LOCAL, GR_COMBINE_FACTOR_ONE,
                       GR_COMBINE_LOCAL_ITERATED, GR_COMBINE_OTHER_TEXTURE, FXFALSE);
        break;
    case GR_COLORCOMBINE_TEXTURE_SUB_ITRGB:
        // Texture minus iterated colour, stopping at black: 100 - 150 gives 0.
        grColorCombine(GR_COMBINE_FUNCTION_SCALE_OTHER_MINUS_LOCAL, GR_COMBINE_FACTOR_ONE,
                       GR_COMBINE_LOCAL_ITERATED, GR_COMBINE_OTHER_TEXTURE, FXFALSE);
        break;
    case GR_COLORCOMBINE_ONE:
        // There is no function for a constant one; it is zero inverted, 255 in every channel.
        grColorCombine(GR_COMBINE_FUNCTION_ZERO, GR_COMBINE_FACTOR_NONE, GR_COMBINE_LOCAL_NONE,
                       GR_COMBINE_OTHER_NONE, FXTRUE);
        break;
    default:
        break;
    }
}

// Kept in the form the caller gave it, in the display's colour format and not as ARGB.
void grConstantColorValue(GrColor_t a_Color)
{
    State().m_ConstantColor = a_Color;
    Changed();
}

// Writes made through a lock may still wait to be blended into the colour buffer. FlushedState
// merges them under the old factors before the new ones are stored; with plain State they would be
// blended by settings made after them.
void grAlphaBlendFunction(GrAlphaBlendFnc_t a_RgbSource, GrAlphaBlendFnc_t a_RgbDestination,
                          GrAlphaBlendFnc_t, GrAlphaBlendFnc_t)
{
    // Without an alpha buffer only the colour factors matter.
    BoardState& state = FlushedState();
    state.m_BlendSource = a_RgbSource;
    state.m_BlendDestination = a_RgbDestination;
    Changed();
}

// Any value other than GR_CHROMAKEY_ENABLE turns the test off.
void grChromakeyMode(GrChromakeyMode_t a_Mode)
{
    State().m_Chromakey = a_Mode == GR_CHROMAKEY_ENABLE;
    Changed();
}

void grChromakeyValue(GrColor_t a_Value)
{
    State().m_ChromakeyValue = a_Value;
    Changed();
}

// Sets the colour and alpha combine of one texture unit together. A unit the board does not have
// is ignored without marking the pipeline.
void grTexCombine(GrChipID_t a_Tmu, GrCombineFunction_t a_RgbFunction, GrCombineFactor_t a_RgbFactor,
                  GrCombineFunction_t a_AlphaFunction, GrCombineFactor_t a_AlphaFactor, FxBool a_RgbInvert,
                  FxBool a_AlphaInvert)
{
    TmuState* tmu = FindTmu(a_Tmu);
    if (tmu == nullptr)
    {
        return;
    }
    // A texture unit has no choice of inputs: local is its own texel and other the output of the
    // unit upstream. The two input fields therefore stay at NONE.
    tmu->m_RgbCombine =
        MakeSetting(a_RgbFunction, a_RgbFactor, GR_COMBINE_LOCAL_NONE, GR_COMBINE_OTHER_NONE, a_RgbInvert);
    tmu->m_AlphaCombine = MakeSetting(a_AlphaFunction, a_AlphaFactor, GR_COMBINE_LOCAL_NONE,
                                      GR_COMBINE_OTHER_NONE, a_AlphaInvert);
    Changed();
}

// Translates each preset into one grTexCombine call that sets colour and alpha alike. An unknown
// preset leaves the unit as it was.
void guTexCombineFunction(GrChipID_t a_Tmu, GrTextureCombineFnc_t a_Function)
{
    switch (a_Function)
    {
    case GR_TEXTURECOMBINE_ZERO:
        grTexCombine(a_Tmu, GR_COMBINE_FUNCTION_ZERO, GR_COMBINE_FACTOR_NONE, GR_COMBINE_FUNCTION_ZERO,
                     GR_COMBINE_FACTOR_NONE, FXFALSE, FXFALSE);
        break;
    case GR_TEXTURECOMBINE_DECAL:
        // Takes the unit's own texel and ignores what comes from upstream.
        grTexCombine(a_Tmu, GR_COMBINE_FUNCTION_LOCAL, GR_COMBINE_FACTOR_NONE, GR_COMBINE_FUNCTION_LOCAL,
                     GR_COMBINE_FACTOR_NONE, FXFALSE, FXFALSE);
        break;
    case GR_TEXTURECOMBINE_OTHER:
        // Passes the upstream output through unchanged; the unit's own texel has no part in the
        // result.
        grTexCombine(a_Tmu, GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_ONE,
                     GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_ONE, FXFALSE, FXFALSE);
        break;
    case GR_TEXTURECOMBINE_ADD:
        // Upstream plus own texel, held at 255.
        grTexCombine(a_Tmu, GR_COMBINE_FUNCTION_SCALE_OTHER_ADD_LOCAL, GR_COMBINE_FACTOR_ONE,
                     GR_COMBINE_FUNCTION_SCALE_OTHER_ADD_LOCAL, GR_COMBINE_FACTOR_ONE, FXFALSE, FXFALSE);
        break;
    case GR_TEXTURECOMBINE_MULTIPLY:
        // Colour and alpha name different factors but do the same: for alpha, the local alpha is
        // the local input. An upstream 255 with a texel of 128 gives 255 * 129 >> 8 = 128.
        grTexCombine(a_Tmu, GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL,
                     GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL_ALPHA, FXFALSE, FXFALSE);
        break;
    case GR_TEXTURECOMBINE_SUBTRACT:
        // The own texel is taken from the upstream output, not the other way round, and the result
        // stops at 0.
        grTexCombine(a_Tmu, GR_COMBINE_FUNCTION_SCALE_OTHER_MINUS_LOCAL, GR_COMBINE_FACTOR_ONE,
                     GR_COMBINE_FUNCTION_SCALE_OTHER_MINUS_LOCAL, GR_COMBINE_FACTOR_ONE, FXFALSE, FXFALSE);
        break;
    case GR_TEXTURECOMBINE_ONE:
        // Zero with both inversions set gives 255 in colour and alpha.
        grTexCombine(a_Tmu, GR_COMBINE_FUNCTION_ZERO, GR_COMBINE_FACTOR_NONE, GR_COMBINE_FUNCTION_ZERO,
                     GR_COMBINE_FACTOR_NONE, FXTRUE, FXTRUE);
        break;
    default:
        break;
    }
}
