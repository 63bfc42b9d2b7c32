// Turning the board's settings into the stage list of the pixel pipeline.
#include "glide/Combine.h"
#include "glide/Pipeline.h"
#include "glide/PixelMath.h"
#include "glide/Stages.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace glide
{
namespace
{

// Where a combine input lies in the chunk.
const uint32_t* InputOf(int a_Selection, bool a_Other, const uint32_t* a_Iterated, const uint32_t* a_Texture,
                        const uint32_t* a_Constant)
{
    // Returns an address, not values: the buffers are filled later, while drawing, and Build also
    // compares these addresses to tell which input was chosen.
    if (a_Selection == GR_COMBINE_OTHER_ITERATED) // Also GR_COMBINE_LOCAL_ITERATED.
    {
        return a_Iterated;
    }
    // Local and other selections reuse the same numbers: 1 is the texture for an other input but
    // the constant for a local one, so a_Other has to be tested too.
    if (a_Other && a_Selection == GR_COMBINE_OTHER_TEXTURE)
    {
        return a_Texture;
    }
    return a_Constant;
}

bool ReadsLocal(CombineForm a_Form)
{
    // General counts as reading both inputs, since its factor and function may use either. Zero
    // and One read neither.
    return a_Form == CombineForm::Local || a_Form == CombineForm::LocalTimesOther ||
           a_Form == CombineForm::General;
}

bool ReadsOther(CombineForm a_Form)
{
    return a_Form == CombineForm::Other || a_Form == CombineForm::LocalTimesOther ||
           a_Form == CombineForm::General;
}

bool UsesLodFactor(const CombineSetting& a_Setting)
{
    switch (a_Setting.m_Factor)
    {
    case GR_COMBINE_FACTOR_DETAIL_FACTOR:
    case GR_COMBINE_FACTOR_LOD_FRACTION:
    case GR_COMBINE_FACTOR_ONE_MINUS_DETAIL_FACTOR:
    case GR_COMBINE_FACTOR_ONE_MINUS_LOD_FRACTION:
        return true;
    default:
        return false;
    }
}

bool MipMapped(bool a_MipMapping, const DecodedTexture& a_Texture)
{
    // A texture with a single level has nothing to choose between, so it is treated as not
    // mip-mapped even when the mode is on.
    return a_MipMapping && a_Texture.m_LevelCount > 1;
}

bool MipMapping(const TmuState& a_State)
{
    return a_State.m_MipMapMode != GR_MIPMAP_DISABLE;
}

// Names a stage list or a binding of textures, unique across pipelines.
uint64_t NextSerial()
{
    static std::atomic<uint64_t> serials{0};
    // The first serial is 1, so the 0 of a pipeline that was never built matches no real one.
    // Relaxed order is enough, because the number needs to be unique but guards no other data.
    return serials.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Whether a combine's alpha is 255 everywhere, given which inputs are.
bool AlphaOpaque(CombineForm a_Form, bool a_LocalOpaque, bool a_OtherOpaque)
{
    // False is the cautious answer: it keeps the blending write, where a wrong true would drop the
    // blending. A product is opaque only when both sides are, as 255 times 255 stays full.
    switch (a_Form)
    {
    case CombineForm::One:
        return true;
    case CombineForm::Local:
        return a_LocalOpaque;
    case CombineForm::Other:
        return a_OtherOpaque;
    case CombineForm::LocalTimesOther:
        return a_LocalOpaque && a_OtherOpaque;
    default:
        return false;
    }
}

} // namespace

void Pipeline::Update(BoardState& a_State)
{
    // A dirty pipeline skips Rebind, as Build binds the textures as well. Build also runs when
    // Rebind finds a texture the chosen stages do not suit.
    if (a_State.m_PipelineDirty || (a_State.m_SourcesChanged && !Rebind(a_State)))
    {
        Build(a_State);
        a_State.m_PipelineDirty = false;
    }
    a_State.m_SourcesChanged = false;
}

bool Pipeline::Rebind(BoardState& a_State)
{
    // All units are checked before the first is bound, so a false return leaves the old bindings
    // whole.
    for (int i = 0; i < a_State.TmuCount(); ++i)
    {
        const TmuContext& tmu = m_Context.m_Tmus[i];
        TmuState& state = a_State.m_Tmus[i];
        // Fetch stages were chosen by mip-mapping and colour writes by opacity. If a texture with
        // alpha took the place of an opaque one here, its pixels could be written without
        // blending. Units that were not built are passed over.
        if (tmu.m_Built && (MipMapped(tmu.m_MipMapping, state.Source()) != tmu.m_Numbers.m_MipMapped ||
                            state.Source().m_Opaque != tmu.m_TextureOpaque))
        {
            return false;
        }
    }
    for (int i = 0; i < a_State.TmuCount(); ++i)
    {
        if (m_Context.m_Tmus[i].m_Built)
        {
            BindTexture(m_Context.m_Tmus[i], a_State.m_Tmus[i].Source());
        }
    }
    // The build serial stays as it is, since the stage list has not changed.
    m_Binding = NextSerial();
    return true;
}

void Pipeline::BindTexture(TmuContext& a_Tmu, const DecodedTexture& a_Texture)
{
    a_Tmu.m_Texture = &a_Texture;
    a_Tmu.m_TextureOpaque = a_Texture.m_Opaque;
    FastTmu& numbers = a_Tmu.m_Numbers;
    const bool clampS = a_Tmu.m_ClampS;
    const bool clampT = a_Tmu.m_ClampT;
    numbers.m_Texels565 = !a_Texture.m_Texels565.empty();
    const int32_t texelBytes = numbers.m_Texels565 ? 2 : 4;
    numbers.m_Texels = numbers.m_Texels565 ? reinterpret_cast<const uint8_t*>(a_Texture.m_Texels565.data())
                                           : reinterpret_cast<const uint8_t*>(a_Texture.m_Texels.data());
    const bool bilinear = a_Tmu.m_MinifyBilinear;
    // 128 is half a texel at 8 fraction bits, as bilinear filtering works between texel centres.
    numbers.m_Centre = bilinear ? 128 : 0;
    numbers.m_FractionMask = bilinear ? 63 : 0;
    // A clamped bilinear coordinate stops exactly on the last texel, with no weight left for a
    // neighbour beyond it. With a width mask of 63 the limit is 16128 for bilinear and 16383 for
    // point sampling, and both lie in texel 63.
    const int32_t fraction = bilinear ? 0 : 255;
    for (int level = 0; level < a_Texture.m_LevelCount; ++level)
    {
        const DecodedLevel& decoded = a_Texture.m_Levels[level];
        FastLevel& fast = numbers.m_Levels[level];
        // The distance is counted in 32-bit texels and then scaled to the size in use, so the 565
        // texels must be laid out in the same order. A level 4096 texels in starts at byte 8192
        // for 565 and at 16384 otherwise.
        fast.m_Offset = static_cast<int32_t>(decoded.m_Texels - a_Texture.m_Texels.data()) * texelBytes;
        fast.m_Stride = decoded.m_Stride;
        fast.m_CoordinateShift = decoded.m_CoordinateShift;
        fast.m_WidthMask = static_cast<int32_t>(decoded.m_WidthMask);
        fast.m_HeightMask = static_cast<int32_t>(decoded.m_HeightMask);
        // Without clamping the limits are the ends of the integer range, so applying them changes
        // nothing and the same code serves both cases.
        fast.m_LowS = clampS ? 0 : INT32_MIN;
        fast.m_HighS = clampS ? (fast.m_WidthMask << 8) | fraction : INT32_MAX;
        fast.m_LowT = clampT ? 0 : INT32_MIN;
        fast.m_HighT = clampT ? (fast.m_HeightMask << 8) | fraction : INT32_MAX;
        // Packs two byte counts: the texel size in the low 16 bits and the row stride above. A
        // stride of 256 texels of 4 bytes gives 0x04000004. The stride in bytes must stay below
        // 32768 to keep the sign bit clear.
        fast.m_OffsetScale = texelBytes | ((decoded.m_Stride * texelBytes) << 16);
    }
    numbers.m_LastLevel = a_Texture.m_LevelCount - 1;
    numbers.m_MipMapped = MipMapped(a_Tmu.m_MipMapping, a_Texture);
    numbers.m_Scale = static_cast<float>(a_Texture.m_LargestSide);
    numbers.m_LodBias = a_Tmu.m_LodBias;
}

Pipeline::TmuOutput Pipeline::BuildTmu(BoardState& a_State, int a_Tmu)
{
    TmuContext& tmu = m_Context.m_Tmus[a_Tmu];
    TmuState& state = a_State.m_Tmus[a_Tmu];
    const CombineForm rgbForm = ClassifyCombine(state.m_RgbCombine, false);
    const CombineForm alphaForm = ClassifyCombine(state.m_AlphaCombine, true);
    // A unit has one combine stage for colour and alpha together, so two different forms fall back
    // to General.
    const CombineForm form = rgbForm == alphaForm ? rgbForm : CombineForm::General;
    TmuOutput upstream{kChunkZeros.data(), false};
    // The unit above is built only if this one reads it, so unused units are never fetched from.
    // The last unit has nothing above it and reads zeros.
    if (ReadsOther(form) && a_Tmu + 1 < a_State.TmuCount())
    {
        upstream = BuildTmu(a_State, a_Tmu + 1);
    }
    // These three forms need no texture of this unit, which therefore stays unbuilt. With Other on
    // unit 0, the output of unit 1 is handed straight on.
    switch (form)
    {
    case CombineForm::Zero:
        return {kChunkZeros.data(), false};
    case CombineForm::One:
        return {kChunkOnes.data(), true};
    case CombineForm::Other:
        return upstream;
    default:
        break;
    }

    const DecodedTexture& texture = state.Source();
    const FxU32 hints = a_State.m_StwHints;
    // Unit 1 borrows the s and t of unit 0 unless the hint says they differ. The w hint tested
    // next is then that of the unit the coordinates come from.
    const int coordinateTmu = a_Tmu == 1 && (hints & GR_STWHINT_ST_DIFF_TMU1) == 0 ? 0 : a_Tmu;
    const FxU32 ownW = coordinateTmu == 0 ? GR_STWHINT_W_DIFF_TMU0 : GR_STWHINT_W_DIFF_TMU1;
    // Each unit has three attributes in a row, s, t and its own oow, so unit 1 starts 3 after
    // kSow0. Without the w hint the polygon's common kOow is used.
    const int attributes = kSow0 + 3 * coordinateTmu;
    tmu.m_SowAttribute = attributes;
    tmu.m_TowAttribute = attributes + 1;
    tmu.m_OowAttribute = (hints & ownW) != 0 ? attributes + 2 : kOow;
    tmu.m_RgbCombine = state.m_RgbCombine;
    tmu.m_AlphaCombine = state.m_AlphaCombine;
    tmu.m_MinifyBilinear = state.m_MinifyFilter == GR_TEXTUREFILTER_BILINEAR;
    tmu.m_MagnifyBilinear = state.m_MagnifyFilter == GR_TEXTUREFILTER_BILINEAR;
    tmu.m_DetailBias = state.m_DetailBias;
    tmu.m_DetailScale = state.m_DetailScale;
    // The cast drops the fraction: 0.5 gives 127.
    tmu.m_DetailMax = static_cast<int>(std::clamp(state.m_DetailMax, 0.0f, 1.0f) * 255.0f);

    tmu.m_ClampS = state.m_ClampS == GR_TEXTURECLAMP_CLAMP;
    tmu.m_ClampT = state.m_ClampT == GR_TEXTURECLAMP_CLAMP;
    tmu.m_MipMapping = MipMapping(state);
    // Clamped first, so the result lies within -2048..2048; a bias of -0.5 becomes -128.
    tmu.m_LodBias = static_cast<int32_t>(std::lround(std::clamp(state.m_LodBias, -8.0f, 8.0f) * 256.0f));
    const bool mipMapped = MipMapped(tmu.m_MipMapping, texture);
    const bool filtersDiffer = tmu.m_MinifyBilinear != tmu.m_MagnifyBilinear;
    // Level of detail is worked out only where something uses it: picking a level, picking between
    // two filters, or a combine factor.
    tmu.m_NeedsLod = mipMapped || filtersDiffer ||
                     (form == CombineForm::General &&
                      (UsesLodFactor(state.m_RgbCombine) || UsesLodFactor(state.m_AlphaCombine)));
    const FilterChoice filter = filtersDiffer          ? FilterChoice::ByLod
                                : tmu.m_MinifyBilinear ? FilterChoice::Bilinear
                                                       : FilterChoice::Point;
    tmu.m_Coordinates = SelectCoordinates(tmu.m_NeedsLod);
    tmu.m_Fetch = SelectFetch(filter, tmu.m_ClampS, tmu.m_ClampT, mipMapped);
    tmu.m_Combine = SelectTmuCombine(form);
    tmu.m_Upstream = upstream.m_Colors;
    tmu.m_Built = true;

    // Has to follow the clamp, filter, mip-mapping and bias settings above, as BindTexture reads
    // them from the unit.
    BindTexture(tmu, texture);
    const bool opaque = form == CombineForm::Local             ? texture.m_Opaque
                        : form == CombineForm::LocalTimesOther ? texture.m_Opaque && upstream.m_Opaque
                                                               : false;
    return {m_Chunk.m_Texel[a_Tmu], opaque};
}

void Pipeline::Build(BoardState& a_State)
{
    // Both names change, since a rebuild may alter the stages and binds the textures again.
    m_Build = NextSerial();
    m_Binding = NextSerial();
    PipelineContext& context = m_Context;
    // Clears the built flags and stages of the last build, so units that the new settings do not
    // reach are skipped.
    context = PipelineContext{};
    context.m_State = &a_State;
    m_State = &a_State;

    const bool depthBuffered =
        !a_State.m_DepthBuffer.empty() && a_State.m_DepthMode != GR_DEPTHBUFFER_DISABLE;
    context.m_DepthTest = depthBuffered ? SelectDepthTest(a_State.m_DepthFunction) : PassAllStage();
    context.m_WriteDepth = depthBuffered && a_State.m_DepthMask ? DepthWriteStage() : nullptr;

    context.m_RgbCombine = a_State.m_ColorCombine;
    context.m_AlphaCombine = a_State.m_AlphaCombine;
    const CombineForm rgbForm = ClassifyCombine(a_State.m_ColorCombine, false);
    // The simple forms have no depth input, so a depth local forces the general combine.
    const CombineForm alphaForm = a_State.m_AlphaCombine.m_Local == GR_COMBINE_LOCAL_DEPTH
                                      ? CombineForm::General
                                      : ClassifyCombine(a_State.m_AlphaCombine, true);
    const uint32_t constant = ToArgb(a_State.m_ConstantColor);
    std::fill_n(context.m_ConstantColors, kChunk, constant);

    const bool general = rgbForm == CombineForm::General || alphaForm == CombineForm::General;
    // Chromakey asks for the texture even when the combine ignores it, as long as the texture is
    // the colour combine's other input.
    const bool readsTexture =
        general || (ReadsOther(rgbForm) && a_State.m_ColorCombine.m_Other == GR_COMBINE_OTHER_TEXTURE) ||
        (ReadsOther(alphaForm) && a_State.m_AlphaCombine.m_Other == GR_COMBINE_OTHER_TEXTURE) ||
        (a_State.m_Chromakey && a_State.m_ColorCombine.m_Other == GR_COMBINE_OTHER_TEXTURE);
    TmuOutput texture{kChunkZeros.data(), false};
    if (readsTexture && a_State.TmuCount() > 0)
    {
        texture = BuildTmu(a_State, 0);
    }
    context.m_Texture = texture.m_Colors;

    const uint32_t* iterated = m_Chunk.m_Iterated;
    const CombineSetting& rgb = a_State.m_ColorCombine;
    const CombineSetting& alpha = a_State.m_AlphaCombine;
    context.m_RgbLocal = InputOf(rgb.m_Local, false, iterated, texture.m_Colors, context.m_ConstantColors);
    context.m_RgbOther = InputOf(rgb.m_Other, true, iterated, texture.m_Colors, context.m_ConstantColors);
    context.m_AlphaLocal =
        InputOf(alpha.m_Local, false, iterated, texture.m_Colors, context.m_ConstantColors);
    context.m_AlphaOther = InputOf(alpha.m_Other, true, iterated, texture.m_Colors, context.m_ConstantColors);
    // An input address alone does not count: the form must also read it. When this is false,
    // Prepare leaves out the iterate stage.
    m_ReadsIterated = general || a_State.m_Chromakey ||
                      (ReadsLocal(rgbForm) && context.m_RgbLocal == iterated) ||
                      (ReadsOther(rgbForm) && context.m_RgbOther == iterated) ||
                      (ReadsLocal(alphaForm) && context.m_AlphaLocal == iterated) ||
                      (ReadsOther(alphaForm) && context.m_AlphaOther == iterated);
    context.m_Combine = SelectColorCombine(rgbForm, alphaForm);

    const auto opaqueInput = [&](const uint32_t* a_Input, bool a_IteratedOpaque)
    {
        return a_Input == iterated                   ? a_IteratedOpaque
               : a_Input == context.m_ConstantColors ? Alpha(constant) == 255
                                                     : texture.m_Opaque;
    };
    const auto alphaOpaque = [&](bool a_IteratedOpaque)
    {
        return AlphaOpaque(alphaForm, opaqueInput(context.m_AlphaLocal, a_IteratedOpaque),
                           opaqueInput(context.m_AlphaOther, a_IteratedOpaque));
    };
    // Tried with the iterated alpha taken as not opaque and then as opaque. For iterated alpha
    // times an opaque texture the first is false and the second true, so Prepare picks the plain
    // write just for polygons with flat alpha 255.
    m_AlphaAlwaysOpaque = alphaOpaque(false);
    m_AlphaOpaqueWhenIteratedOpaque = alphaOpaque(true);

    if (a_State.m_Chromakey)
    {
        context.m_Chromakey = ChromakeyStage();
        context.m_ChromakeyColor = ToArgb(a_State.m_ChromakeyValue);
    }

    context.m_BlendSource = a_State.m_BlendSource;
    context.m_BlendDestination = a_State.m_BlendDestination;
    // The low byte holds the fog mode proper; modifier flags lie above it and must not hide table
    // fog.
    const bool fogged = (a_State.m_FogMode & 0xFF) == GR_FOG_WITH_TABLE;
    // The colour before fog is kept apart only when blending reads it. Otherwise m_Prefog points
    // at the colour itself, which is the right value when there is no fog.
    const bool savePrefog = fogged && a_State.m_BlendDestination == GR_BLEND_PREFOG_COLOR;
    context.m_Prefog = savePrefog ? m_Chunk.m_Prefog : m_Chunk.m_Color;
    if (fogged)
    {
        context.m_W = WStage();
        context.m_Fog = SelectFog(a_State.m_FogMode, savePrefog);
        context.m_FogColor = ToArgb(a_State.m_FogColor);
        // The table is copied into the context, so a later change on the board takes effect only
        // after a rebuild.
        std::copy(std::begin(a_State.m_FogTable), std::end(a_State.m_FogTable), context.m_FogTable);
    }
    if (a_State.m_ColorMask)
    {
        m_WriteBlended = SelectWriteColor(a_State.m_BlendSource, a_State.m_BlendDestination);
        // With source alpha 255 the source counts fully and the destination not at all, which
        // equals a write with factors one and zero. Other blends keep the same stage for opaque
        // polygons.
        const bool sourceAlphaBlend = a_State.m_BlendSource == GR_BLEND_SRC_ALPHA &&
                                      a_State.m_BlendDestination == GR_BLEND_ONE_MINUS_SRC_ALPHA;
        m_WriteOpaque = sourceAlphaBlend ? SelectWriteColor(GR_BLEND_ONE, GR_BLEND_ZERO) : m_WriteBlended;
    }
    else
    {
        // With the colour mask off the null stage is skipped, while depth may still be written.
        m_WriteBlended = nullptr;
        m_WriteOpaque = nullptr;
    }
    BuildFastSpan(a_State, rgbForm, alphaForm);
}

} // namespace glide
