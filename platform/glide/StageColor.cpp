// The iterated colour, the colour and alpha combine, and the chroma key.
#include "glide/Combine.h"
#include "glide/PixelMath.h"
#include "glide/Stages.h"

#include <algorithm>

namespace glide
{
namespace
{

void IterateConstant(const PipelineContext& a_Context, Chunk& a_Chunk)
{
    std::fill_n(a_Chunk.m_Iterated, a_Chunk.m_Count, a_Context.m_IteratedColor);
}

// Converts the start and step of the four channels once per chunk, then derives each pixel's
// colour from the start and its index, so no pixel depends on the one before it.
void Iterate(const PipelineContext& a_Context, Chunk& a_Chunk)
{
    // Sized for every attribute because the channel constants are the indices; just the four
    // colour entries are filled and read.
    int32_t start[kAttributeCount] = {};
    int32_t step[kAttributeCount] = {};
    for (const int channel : {kRed, kGreen, kBlue, kAlpha})
    {
        start[channel] = IteratedStart(a_Chunk.m_Start[channel]);
        step[channel] = IteratedStep(a_Context.m_Dx[channel]);
    }
    const auto channel = [&](int a_Channel, int a_Pixel)
    { return IteratedChannel(start[a_Channel], step[a_Channel], a_Pixel); };
    for (int i = 0; i < a_Chunk.m_Count; ++i)
    {
        a_Chunk.m_Iterated[i] =
            MakeArgb(channel(kAlpha, i), channel(kRed, i), channel(kGreen, i), channel(kBlue, i));
    }
}

// The general combine for one pixel: the inputs as the settings select them.
uint32_t CombineGeneral(const PipelineContext& a_Context, const Chunk& a_Chunk, int a_Pixel)
{
    const uint32_t local = a_Context.m_RgbLocal[a_Pixel];
    const uint32_t other = a_Context.m_RgbOther[a_Pixel];
    // With the depth as local alpha, the high byte of the 16-bit depth is used: 0x8000 gives 128.
    // It reads m_Depth, so the depth stage has to have filled that for this chunk.
    const int localAlpha = a_Context.m_AlphaCombine.m_Local == GR_COMBINE_LOCAL_DEPTH
                               ? a_Chunk.m_Depth[a_Pixel] >> 8
                               : static_cast<int>(Alpha(a_Context.m_AlphaLocal[a_Pixel]));
    const int otherAlpha = static_cast<int>(Alpha(a_Context.m_AlphaOther[a_Pixel]));
    const int textureAlpha = static_cast<int>(Alpha(a_Context.m_Texture[a_Pixel]));
    const auto channel = [&](uint32_t a_Shift)
    {
        return static_cast<uint32_t>(CombineChannel(
            a_Context.m_RgbCombine, static_cast<int>((local >> a_Shift) & 255),
            static_cast<int>((other >> a_Shift) & 255), localAlpha, otherAlpha, textureAlpha, 0));
    };
    // Alpha runs through the same CombineChannel as the colours, with its own setting and with the
    // two alphas standing in as the local and other values. The last argument, where the texture
    // units pass their level-of-detail fraction, is 0 here.
    const uint32_t alpha = static_cast<uint32_t>(CombineChannel(
        a_Context.m_AlphaCombine, localAlpha, otherAlpha, localAlpha, otherAlpha, textureAlpha, 0));
    return MakeArgb(alpha, channel(16), channel(8), channel(0));
}

// Works on a whole packed pixel, all four channels at once; ColorCombine masks out the part it
// wants. The form is a template argument, so the switch is settled at compile time. General would
// land in the default case, but ColorCombine does not use the result of Form for it.
template <CombineForm kForm> uint32_t Form(uint32_t a_Local, uint32_t a_Other)
{
    switch (kForm)
    {
    case CombineForm::Zero:
        return 0;
    case CombineForm::One:
        return 0xFFFFFFFFu;
    case CombineForm::Local:
        return a_Local;
    case CombineForm::Other:
        return a_Other;
    default: // CombineForm::LocalTimesOther
        return Modulate(a_Local, a_Other);
    }
}

template <CombineForm kRgb, CombineForm kAlpha>
void ColorCombine(const PipelineContext& a_Context, Chunk& a_Chunk)
{
    const uint32_t* rgbLocal = a_Context.m_RgbLocal;
    const uint32_t* rgbOther = a_Context.m_RgbOther;
    const uint32_t* alphaLocal = a_Context.m_AlphaLocal;
    const uint32_t* alphaOther = a_Context.m_AlphaOther;
    if constexpr (kRgb == CombineForm::General || kAlpha == CombineForm::General)
    {
        for (int i = 0; i < a_Chunk.m_Count; ++i)
        {
            // Computes colour and alpha together even if just one of them is General; the half
            // with a simple form is then replaced by Form's result.
            const uint32_t general = CombineGeneral(a_Context, a_Chunk, i);
            const uint32_t rgb =
                kRgb == CombineForm::General ? general : Form<kRgb>(rgbLocal[i], rgbOther[i]);
            const uint32_t alpha =
                kAlpha == CombineForm::General ? general : Form<kAlpha>(alphaLocal[i], alphaOther[i]);
            // Colour and alpha may come from different inputs: rgb 0xFF102030 with alpha
            // 0x80405060 gives 0x80102030.
            a_Chunk.m_Color[i] = (rgb & 0x00FFFFFFu) | (alpha & 0xFF000000u);
        }
    }
    else
    {
        // With the same form and the same input arrays, one evaluation already yields the right
        // colour and alpha, so the merge of two words is skipped. The arrays are known only at run
        // time, hence the pointer comparison.
        if (kRgb == kAlpha && rgbLocal == alphaLocal && rgbOther == alphaOther)
        {
            for (int i = 0; i < a_Chunk.m_Count; ++i)
            {
                a_Chunk.m_Color[i] = Form<kRgb>(rgbLocal[i], rgbOther[i]);
            }
            return;
        }
        for (int i = 0; i < a_Chunk.m_Count; ++i)
        {
            const uint32_t rgb = Form<kRgb>(rgbLocal[i], rgbOther[i]);
            const uint32_t alpha = Form<kAlpha>(alphaLocal[i], alphaOther[i]);
            a_Chunk.m_Color[i] = (rgb & 0x00FFFFFFu) | (alpha & 0xFF000000u);
        }
    }
}

// Turns the run-time alpha form into a template argument, the colour form being fixed by
// SelectColorCombine. The two switches together reach 36 versions of ColorCombine, six forms by
// six.
template <CombineForm kRgb> StageFn SelectByAlpha(CombineForm a_Alpha)
{
    switch (a_Alpha)
    {
    case CombineForm::Zero:
        return ColorCombine<kRgb, CombineForm::Zero>;
    case CombineForm::One:
        return ColorCombine<kRgb, CombineForm::One>;
    case CombineForm::Local:
        return ColorCombine<kRgb, CombineForm::Local>;
    case CombineForm::Other:
        return ColorCombine<kRgb, CombineForm::Other>;
    case CombineForm::LocalTimesOther:
        return ColorCombine<kRgb, CombineForm::LocalTimesOther>;
    default:
        return ColorCombine<kRgb, CombineForm::General>;
    }
}

// Clears the pass flag of pixels whose other colour equals the key. It has to run after the stage
// that sets m_Pass, which would overwrite its result, and before the writes that read it.
void Chromakey(const PipelineContext& a_Context, Chunk& a_Chunk)
{
    for (int i = 0; i < a_Chunk.m_Count; ++i)
    {
        // The mask leaves alpha out of the comparison: 0x80FF00FF matches a key of 0x00FF00FF. A
        // pixel that doesn't match keeps its earlier flag, so one that failed the depth test is
        // not revived.
        const bool keyed = ((a_Context.m_RgbOther[i] ^ a_Context.m_ChromakeyColor) & 0x00FFFFFFu) == 0;
        a_Chunk.m_Pass[i] = keyed ? 0 : a_Chunk.m_Pass[i];
    }
}

} // namespace

StageFn SelectIterate(bool a_Constant)
{
    return a_Constant ? IterateConstant : Iterate;
}

StageFn SelectColorCombine(CombineForm a_Rgb, CombineForm a_Alpha)
{
    switch (a_Rgb)
    {
    case CombineForm::Zero:
        return SelectByAlpha<CombineForm::Zero>(a_Alpha);
    case CombineForm::One:
        return SelectByAlpha<CombineForm::One>(a_Alpha);
    case CombineForm::Local:
        return SelectByAlpha<CombineForm::Local>(a_Alpha);
    case CombineForm::Other:
        return SelectByAlpha<CombineForm::Other>(a_Alpha);
    case CombineForm::LocalTimesOther:
        return SelectByAlpha<CombineForm::LocalTimesOther>(a_Alpha);
    default:
        return SelectByAlpha<CombineForm::General>(a_Alpha);
    }
}

StageFn ChromakeyStage()
{
    return Chromakey;
}

} // namespace glide
