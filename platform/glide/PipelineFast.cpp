// Handing the common pipeline settings to the fused span kernel.
#include "glide/Combine.h"
#include "glide/Pipeline.h"

#include <optional>

namespace glide
{
namespace
{

// Translates board state into the settings of the fused span kernel, and leaves m_Fast false when
// a setting has no equivalent there. Pipeline::BuildFastSpan drives the work: small mappers turn
// combine, blend and fog settings into kernel values, an empty optional meaning no match, and
// ChainOf reduces the texture units to at most two fetches or a constant. Forms are then
// simplified and their inputs normalised, in that order, before the shortcut flags are derived
// from them. The switch below is read by FastSpansAvailable and set by EnableFastSpans.
bool MODULE_FastSpansEnabled = true;

// Up to two units whose texels are multiplied together, the lower-numbered first, or no unit and a
// constant.
struct TextureChain
{
    int m_Count = 0;
    int m_Tmus[2] = {};
    // Stands for the texture only when m_Count is 0; ChainOf makes it black (0) or white, nothing
    // else.
    uint32_t m_Constant = 0;
};

// What a TMU's output is made of, for the forms the kernel draws.
std::optional<TextureChain> ChainOf(const BoardState& a_State, int a_Tmu)
{
    // Ends the recursion: past the last unit the input is black, so a last unit set to Other
    // yields black.
    if (a_Tmu >= a_State.TmuCount())
    {
        return TextureChain{};
    }
    const TmuState& tmu = a_State.m_Tmus[a_Tmu];
    const CombineForm rgb = ClassifyCombine(tmu.m_RgbCombine, false);
    // A chain has one form for colour and alpha together and records no filter choice, so a unit
    // where either pair differs cannot be expressed.
    if (rgb != ClassifyCombine(tmu.m_AlphaCombine, true) || tmu.m_MinifyFilter != tmu.m_MagnifyFilter)
    {
        return std::nullopt;
    }
    switch (rgb)
    {
    case CombineForm::Zero:
        return TextureChain{};
    case CombineForm::One:
        return TextureChain{0, {}, 0xFFFFFFFFu};
    case CombineForm::Local:
        return TextureChain{1, {a_Tmu, 0}, 0};
    case CombineForm::Other:
        return ChainOf(a_State, a_Tmu + 1);
    case CombineForm::LocalTimesOther:
    {
        const std::optional<TextureChain> upstream = ChainOf(a_State, a_Tmu + 1);
        // m_Tmus holds two units, so a product that already has two upstream cannot take a third.
        if (!upstream || upstream->m_Count > 1)
        {
            return std::nullopt;
        }
        if (upstream->m_Count == 0) // Times white is the texel itself, times black is black.
        {
            return upstream->m_Constant == 0xFFFFFFFFu ? TextureChain{1, {a_Tmu, 0}, 0} : TextureChain{};
        }
        // With unit 0 multiplying and unit 1 Local, upstream is {1, {1, 0}} and the result {2, {0,
        // 1}}.
        return TextureChain{2, {a_Tmu, upstream->m_Tmus[0]}, 0};
    }
    default:
        return std::nullopt;
    }
}

std::optional<FastForm> FastFormOf(CombineForm a_Form)
{
    switch (a_Form)
    {
    case CombineForm::Zero:
        return kFastZero;
    case CombineForm::One:
        return kFastOne;
    case CombineForm::Local:
        return kFastLocal;
    case CombineForm::Other:
        return kFastOther;
    case CombineForm::LocalTimesOther:
        return kFastLocalTimesOther;
    default:
        return std::nullopt;
    }
}

FastInput FastInputOf(int a_Selection, bool a_Other)
{
    if (a_Selection == GR_COMBINE_OTHER_ITERATED)
    {
        return kFastIterated;
    }
    // Glide numbers local and other selections separately: 1 is the constant for a local input but
    // the texture for an other input, hence a_Other.
    return a_Other && a_Selection == GR_COMBINE_OTHER_TEXTURE ? kFastTexture : kFastConstant;
}

// Matches exact factor pairs only; source alpha with a destination of one, for instance, finds no
// match and keeps the fast span off.
std::optional<FastBlend> FastBlendOf(GrAlphaBlendFnc_t a_Source, GrAlphaBlendFnc_t a_Destination)
{
    if (a_Source == GR_BLEND_ONE && a_Destination == GR_BLEND_ZERO)
    {
        return kFastReplace;
    }
    if (a_Source == GR_BLEND_SRC_ALPHA && a_Destination == GR_BLEND_ONE_MINUS_SRC_ALPHA)
    {
        return kFastAlpha;
    }
    if (a_Source == GR_BLEND_DST_COLOR && a_Destination == GR_BLEND_ZERO)
    {
        return kFastMultiply;
    }
    if (a_Source == GR_BLEND_ONE && a_Destination == GR_BLEND_ONE)
    {
        return kFastAdd;
    }
    if (a_Source == GR_BLEND_ONE && a_Destination == GR_BLEND_PREFOG_COLOR)
    {
        return kFastAddPrefogTimesDestination;
    }
    return std::nullopt;
}

FastFog FastFogOf(GrFogMode_t a_Mode)
{
    // The low byte holds the mode and the modifier flags lie above it, so they are masked off
    // before comparing.
    if ((a_Mode & 0xFF) != GR_FOG_WITH_TABLE)
    {
        return kFastFogOff;
    }
    // Each flag drops one term: ADD2 the fog colour, MULT2 the incoming colour. Both together
    // leave nothing.
    const bool colorOnly = (a_Mode & GR_FOG_ADD2) != 0;
    const bool fogOnly = (a_Mode & GR_FOG_MULT2) != 0;
    return colorOnly ? (fogOnly ? kFastFogNothing : kFastFogColorOnly)
                     : (fogOnly ? kFastFogOnly : kFastFogTable);
}

// With no unit fetched, the texture input is the chain's constant: white, black or a
// colour. A combine that takes white or black works out to a simpler form, exactly:
// times white is the other input itself.
void SimplifyForConstantTexture(uint32_t a_Texture, FastForm& a_Form, FastInput& a_Local, FastInput& a_Other)
{
    if (a_Texture != 0 && a_Texture != 0xFFFFFFFFu)
    {
        return;
    }
    const bool white = a_Texture != 0;
    const FastForm constantForm = white ? kFastOne : kFastZero;
    switch (a_Form)
    {
    case kFastLocal:
        a_Form = a_Local == kFastTexture ? constantForm : a_Form;
        break;
    case kFastOther:
        a_Form = a_Other == kFastTexture ? constantForm : a_Form;
        break;
    case kFastLocalTimesOther:
        if (a_Local == kFastTexture || a_Other == kFastTexture)
        {
            // If both inputs are the texture, the kept one is too, and white times white gives
            // One. With a white texture as local and iterated as other, the form becomes Local
            // reading iterated.
            const FastInput kept = a_Local == kFastTexture ? a_Other : a_Local;
            a_Form = !white ? kFastZero : (kept == kFastTexture ? kFastOne : kFastLocal);
            a_Local = kept;
        }
        break;
    default:
        break;
    }
}

// Names the inputs a form does not read as the ones it does, so that settings that
// work out alike compare alike.
void NormalizeInputs(FastForm a_Form, FastInput& a_Local, FastInput& a_Other)
{
    switch (a_Form)
    {
    case kFastZero:
    case kFastOne:
        a_Local = a_Other = kFastConstant;
        break;
    case kFastLocal:
        a_Other = a_Local;
        break;
    case kFastOther:
        a_Local = a_Other;
        break;
    // A product reads both inputs, so they stay as set; swapped operands still compare as
    // different.
    default:
        break;
    }
}

} // namespace

bool FastSpansAvailable()
{
#if defined(GLIDE_FAST_SPANS)
    // The processor is asked once, on the first call, while the switch is read on every call.
    static const bool available = __builtin_cpu_supports("avx2");
    return available && MODULE_FastSpansEnabled;
#else
    return false;
#endif
}

void EnableFastSpans(bool a_Enable)
{
    MODULE_FastSpansEnabled = a_Enable;
    Changed();
}

void Pipeline::BuildFastSpan(const BoardState& a_State, CombineForm a_RgbForm, CombineForm a_AlphaForm)
{
    // Cleared first so that the early return leaves the fast path off; it is set again only once
    // everything is filled in.
    m_Fast = false;
    const std::optional<FastForm> rgbForm = FastFormOf(a_RgbForm);
    const std::optional<FastForm> alphaForm = FastFormOf(a_AlphaForm);
    const std::optional<FastBlend> blend = FastBlendOf(a_State.m_BlendSource, a_State.m_BlendDestination);
    const std::optional<TextureChain> chain =
        m_Context.m_Texture == kChunkZeros.data() ? TextureChain{} : ChainOf(a_State, 0);
    if (!FastSpansAvailable() || !rgbForm || !alphaForm || !blend || !chain)
    {
        return;
    }
    FastSpan& span = m_FastSpan;
    span = FastSpan{};
    span.m_DepthTest = !a_State.m_DepthBuffer.empty() && a_State.m_DepthMode != GR_DEPTHBUFFER_DISABLE;
    span.m_DepthFunction = a_State.m_DepthFunction;
    span.m_DepthWrite = m_Context.m_WriteDepth != nullptr;
    span.m_TmuCount = chain->m_Count;
    // Slots follow the chain, not the unit numbers: with unit 0 passing on unit 1, slot 0 refers
    // to unit 1. The pointers lead into m_Context, which must stay in place while the span is
    // used.
    for (int i = 0; i < chain->m_Count; ++i)
    {
        span.m_Tmus[i] = &m_Context.m_Tmus[chain->m_Tmus[i]].m_Numbers;
    }
    m_FastRow = FastRow{};
    for (int i = 0; i < chain->m_Count; ++i)
    {
        TmuContext& unit = m_Context.m_Tmus[chain->m_Tmus[i]];
        m_FastRow.m_Tmus[i] = &unit.m_Numbers;
        m_FastRow.m_Attributes[i][0] = unit.m_SowAttribute;
        m_FastRow.m_Attributes[i][1] = unit.m_TowAttribute;
        m_FastRow.m_Attributes[i][2] = unit.m_OowAttribute;
    }
    span.m_TextureConstant = chain->m_Constant;
    span.m_RgbForm = *rgbForm;
    span.m_AlphaForm = *alphaForm;
    span.m_RgbLocal = FastInputOf(a_State.m_ColorCombine.m_Local, false);
    span.m_RgbOther = FastInputOf(a_State.m_ColorCombine.m_Other, true);
    span.m_AlphaLocal = FastInputOf(a_State.m_AlphaCombine.m_Local, false);
    span.m_AlphaOther = FastInputOf(a_State.m_AlphaCombine.m_Other, true);
    span.m_Constant = m_Context.m_ConstantColors[0];
    span.m_Chromakey = m_Context.m_Chromakey != nullptr;
    span.m_ChromakeyColor = m_Context.m_ChromakeyColor;
    // The chroma key compares the colour combine's other input as set.
    if (!span.m_Chromakey)
    {
        // With a unit fetched, m_TextureConstant is 0 merely as a filler, and simplifying by it
        // would turn the texture black.
        if (span.m_TmuCount == 0)
        {
            SimplifyForConstantTexture(span.m_TextureConstant, span.m_RgbForm, span.m_RgbLocal,
                                       span.m_RgbOther);
            SimplifyForConstantTexture(span.m_TextureConstant, span.m_AlphaForm, span.m_AlphaLocal,
                                       span.m_AlphaOther);
        }
        // Must follow simplification, which can leave an other input that the new form no longer
        // reads.
        NormalizeInputs(span.m_RgbForm, span.m_RgbLocal, span.m_RgbOther);
        NormalizeInputs(span.m_AlphaForm, span.m_AlphaLocal, span.m_AlphaOther);
    }
    span.m_Standard = span.m_RgbForm == kFastLocalTimesOther && span.m_AlphaForm == kFastLocalTimesOther &&
                      span.m_RgbLocal == kFastIterated && span.m_AlphaLocal == kFastIterated &&
                      span.m_RgbOther == kFastTexture && span.m_AlphaOther == kFastTexture &&
                      !span.m_Chromakey;
    // Relies on the normalised inputs: two One forms with different selections compare alike.
    // Under a chroma key the inputs are compared as set.
    span.m_AlphaAlike = span.m_RgbForm == span.m_AlphaForm && span.m_RgbLocal == span.m_AlphaLocal &&
                        span.m_RgbOther == span.m_AlphaOther;
    span.m_IteratedOnly = span.m_AlphaAlike && span.m_RgbForm == kFastLocal &&
                          span.m_RgbLocal == kFastIterated && !span.m_Chromakey;
    span.m_Fog = FastFogOf(a_State.m_FogMode);
    if (span.m_Fog != kFastFogOff)
    {
        const GrFog_t* table = a_State.m_FogTable;
        constexpr int kLast = GR_FOG_TABLE_SIZE - 1;
        for (int i = 0; i < kLast; ++i)
        {
            // Packs an entry with its successor, low half and high half: 10 followed by 20 gives
            // 0x0014000A. Widening to uint32_t comes before the shift.
            m_FogPairs[i] = table[i] | (uint32_t{table[i + 1]} << 16);
        }
        // The last entry has no successor and is paired with itself, which also avoids reading
        // past the table.
        m_FogPairs[kLast] = table[kLast] | (uint32_t{table[kLast]} << 16);
    }
    span.m_FogPairs = m_FogPairs;
    span.m_FogColor = m_Context.m_FogColor;
    span.m_ColorWrite = a_State.m_ColorMask;
    m_FastBlended = *blend;
    // At full source alpha, alpha blending gives source times one plus destination times zero,
    // which is a plain replace. The other blends do not weight by source alpha and stay as they
    // are.
    m_FastOpaque = *blend == kFastAlpha ? kFastReplace : *blend;
    m_Fast = true;
}

} // namespace glide
