/*
 * Draws polygons a row at a time, through one fused kernel when the settings allow it and
 * otherwise through a list of stage functions that hand their results on in one shared chunk. The
 * order of calls is Prepare, BeginPolygon, DrawSpans: Prepare works the planes out into steps and
 * function choices, BeginPolygon loads them and the current buffers into the pipeline, and the
 * spans read them from there. Prepare writes to the polygon alone, so copies of a pipeline can
 * each draw a share of its rows. Such copies work because assignment moves the pointers that aim
 * into the pipeline itself.
 */
#include "glide/Pipeline.h"

#include "glide/Fog.h"
#include "glide/PixelMath.h"
#include "glide/Stages.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace glide
{
namespace
{

float ToFloat(double a_Value)
{
    return static_cast<float>(a_Value);
}

// Table fog that leaves the colour as it is, where the polygon has one w whose fog value is
// 0, as a picture drawn flat on the screen in front of the fog has: the kernel need not fog.
bool FogLeavesColor(FastFog a_Fog, const Planes& a_Planes, const GrFog_t* a_Table)
{
    if (a_Fog != kFastFogTable && a_Fog != kFastFogColorOnly)
    {
        return false;
    }
    // A w that changes along x or y can meet several fog values, so one lookup cannot speak for
    // the whole polygon.
    if (a_Planes.m_Dx[kOow] != 0.0 || a_Planes.m_Dy[kOow] != 0.0)
    {
        return false;
    }
    // The w of every pixel, as the fog stage works it out from the chunk's start.
    return FogAt(a_Table, 1.0f / ToFloat(a_Planes.m_Base[kOow])) == 0;
}

// A pointer into a_From's object moved to the same place in a_To's; others stay.
template <typename T> void Rebase(T*& a_Pointer, const void* a_From, void* a_To, size_t a_Size)
{
    // The test is on byte addresses over a half-open range. A pointer 256 bytes into a_From comes
    // out 256 bytes into a_To, while null, a texture or kChunkZeros lies outside and is kept.
    const auto* from = static_cast<const uint8_t*>(a_From);
    const auto* target = reinterpret_cast<const uint8_t*>(a_Pointer);
    if (target >= from && target < from + a_Size)
    {
        a_Pointer = reinterpret_cast<T*>(static_cast<uint8_t*>(a_To) + (target - from));
    }
}

} // namespace

alignas(64) const std::array<uint32_t, kChunk> kChunkZeros = {};
alignas(64) const std::array<uint32_t, kChunk> kChunkOnes = []
{
    std::array<uint32_t, kChunk> ones;
    ones.fill(0xFFFFFFFFu);
    return ones;
}();

Pipeline& CurrentPipeline()
{
    static Pipeline pipeline;
    return pipeline;
}

// Copies the bytes, then repairs the pointers that aimed into a_Other. A new member that may point
// into the pipeline must join the rebase calls below, or the copy would read the original's
// scratch.
Pipeline& Pipeline::operator=(const Pipeline& a_Other)
{
    if (this == &a_Other)
    {
        return *this;
    }
    // Pipeline has its own copy operations, so the language does not count it as trivially
    // copyable; the members are checked instead. One that owned memory, such as a vector, would be
    // freed twice after a memcpy.
    static_assert(std::is_trivially_copyable_v<PipelineContext> && std::is_trivially_copyable_v<Chunk> &&
                  std::is_trivially_copyable_v<FastSpan> && std::is_trivially_copyable_v<FastRow> &&
                  std::is_trivially_copyable_v<Planes>);
    // The chunk is scratch, filled afresh for every span: it stays.
    const auto* from = reinterpret_cast<const uint8_t*>(&a_Other);
    auto* to = reinterpret_cast<uint8_t*>(this);
    const size_t chunkStart = static_cast<size_t>(reinterpret_cast<const uint8_t*>(&a_Other.m_Chunk) - from);
    const size_t chunkEnd = chunkStart + sizeof(Chunk);
    std::memcpy(to, from, chunkStart);
    std::memcpy(to + chunkEnd, from + chunkEnd, sizeof(Pipeline) - chunkEnd);
    const auto rebase = [&](auto*& a_Pointer) { Rebase(a_Pointer, &a_Other, this, sizeof(Pipeline)); };
    PipelineContext& context = m_Context;
    for (TmuContext& tmu : context.m_Tmus)
    {
        // The upstream is either another unit's texels in the chunk, which moves, or one of the
        // constant chunks, which stays.
        rebase(tmu.m_Upstream);
    }
    // The list holds the addresses of the members, so that rebase changes the members and not
    // copies of them.
    for (const uint32_t** input : {&context.m_RgbLocal, &context.m_RgbOther, &context.m_AlphaLocal,
                                   &context.m_AlphaOther, &context.m_Texture, &context.m_Prefog})
    {
        rebase(*input);
    }
    for (int i = 0; i < 2; ++i)
    {
        rebase(m_FastSpan.m_Tmus[i]);
        rebase(m_FastRow.m_Tmus[i]);
    }
    rebase(m_FastSpan.m_FogPairs);
    return *this;
}

void Pipeline::BoundTextures(const DecodedTexture* (&a_Textures)[GLIDE_NUM_TMU]) const
{
    for (int i = 0; i < GLIDE_NUM_TMU; ++i)
    {
        const TmuContext& tmu = m_Context.m_Tmus[i];
        a_Textures[i] = tmu.m_Built ? tmu.m_Texture : nullptr;
    }
}

void Pipeline::BindTextures(const DecodedTexture* const (&a_Textures)[GLIDE_NUM_TMU], uint64_t a_Binding)
{
    if (m_Binding == a_Binding)
    {
        return;
    }
    for (int i = 0; i < GLIDE_NUM_TMU; ++i)
    {
        TmuContext& tmu = m_Context.m_Tmus[i];
        if (tmu.m_Built)
        {
            // Each built unit needs a texture here, as its entry is dereferenced. Entries of units
            // that are not built may be null.
            BindTexture(tmu, *a_Textures[i]);
        }
    }
    m_Binding = a_Binding;
}

// Level of detail of a TMU: with A = s * size / 256 and Q = the TMU's oow as planes,
// the texel steps are du/dx = (Ax * Q - Qx * A) / Q^2 and du/dy = (Ay * Q - Qy * A) / Q^2.
// Their numerators are linear in y and x alone; each group of eight pixels takes the larger of
// the squared row and column steps and divides by Q^4 in the logarithm.
void Pipeline::PrepareLod(const TmuContext& a_Tmu, const Planes& a_Planes, PolygonSetup::Lod& a_Lod)
{
    // With a largest side of 64 the scale is 0.25, so where Q is 1 an s step of 4 a pixel is a
    // step of one texel.
    const double scale = a_Tmu.m_Texture->m_LargestSide / 256.0;
    const int s = a_Tmu.m_SowAttribute;
    const int t = a_Tmu.m_TowAttribute;
    const int q = a_Tmu.m_OowAttribute;
    const double q0 = a_Planes.m_Base[q], qx = a_Planes.m_Dx[q], qy = a_Planes.m_Dy[q];
    const auto numerators = [&](int a_Attribute, float* a_Row, float* a_Column)
    {
        const double a0 = a_Planes.m_Base[a_Attribute] * scale;
        const double ax = a_Planes.m_Dx[a_Attribute] * scale;
        const double ay = a_Planes.m_Dy[a_Attribute] * scale;
        // Element 0 is the constant and element 1 the factor of y; the x terms cancel. With ax =
        // 2, q0 = 1, qy = 0.5 and qx = ay = 0 the row is {2, 1}: at y = 4 the numerator is 6 and Q
        // is 3, so du/dx = 6 / 9, the same as ax / Q.
        a_Row[0] = ToFloat(ax * q0 - qx * a0);
        a_Row[1] = ToFloat(ax * qy - qx * ay);
        a_Column[0] = ToFloat(ay * q0 - qy * a0);
        a_Column[1] = ToFloat(ay * qx - qy * ax);
    };
    numerators(s, a_Lod.m_RowU, a_Lod.m_ColumnU);
    numerators(t, a_Lod.m_RowV, a_Lod.m_ColumnV);
}

void Pipeline::Prepare(PolygonSetup& a_Polygon) const
{
    const Planes& planes = a_Polygon.m_Planes;
    for (int attribute = 0; attribute < kAttributeCount; ++attribute)
    {
        a_Polygon.m_Dx[attribute] = ToFloat(planes.m_Dx[attribute]);
    }
    for (int i = 0; i < GLIDE_NUM_TMU; ++i)
    {
        const TmuContext& tmu = m_Context.m_Tmus[i];
        if (tmu.m_Built && tmu.m_NeedsLod)
        {
            PrepareLod(tmu, planes, a_Polygon.m_Lods[i]);
        }
    }

    const auto flat = [&](int a_Attribute)
    { return planes.m_Dx[a_Attribute] == 0.0 && planes.m_Dy[a_Attribute] == 0.0; };
    const bool flatColor = flat(kRed) && flat(kGreen) && flat(kBlue) && flat(kAlpha);
    // Clamped before the cast, since converting a negative double to an unsigned integer is
    // undefined. The fraction is dropped: 127.9 gives 127 and 300 gives 255.
    const auto channel = [&](int a_Attribute)
    { return static_cast<uint32_t>(std::clamp(planes.m_Base[a_Attribute], 0.0, 255.0)); };
    // A colour that varies but is not read also counts as flat. Its m_IteratedColor is then 0, so
    // it is not taken for white in BeginFastPolygon.
    a_Polygon.m_FlatColor = flatColor || !m_ReadsIterated;
    a_Polygon.m_IteratedColor =
        flatColor ? MakeArgb(channel(kAlpha), channel(kRed), channel(kGreen), channel(kBlue)) : 0;
    a_Polygon.m_Iterate = m_ReadsIterated ? SelectIterate(flatColor) : nullptr;

    // Alpha that varies is not taken as opaque, even if it stays above 255 over the whole polygon.
    const bool iteratedOpaque = flat(kAlpha) && planes.m_Base[kAlpha] >= 255.0;
    const bool opaque = m_AlphaAlwaysOpaque || (m_AlphaOpaqueWhenIteratedOpaque && iteratedOpaque);
    a_Polygon.m_WriteColor = opaque ? m_WriteOpaque : m_WriteBlended;
    a_Polygon.m_Blend = opaque ? m_FastOpaque : m_FastBlended;
    const int channels[4] = {kBlue, kGreen, kRed, kAlpha};
    for (int i = 0; i < 4; ++i)
    {
        a_Polygon.m_ColorStep[i] = IteratedStep(a_Polygon.m_Dx[channels[i]]);
    }
    if (m_Fast)
    {
        // Works on a copy, as this method is const and the fog change is meant for the choice of
        // row function alone: m_FastSpan keeps its own fog setting.
        FastSpan span = m_FastSpan;
        BeginFastPolygon(a_Polygon, span);
        if (FogLeavesColor(span.m_Fog, planes, m_Context.m_FogTable))
        {
            span.m_Fog = kFastFogOff;
        }
        a_Polygon.m_DrawRows = FastRowFunction(span);
    }
}

void Pipeline::BeginPolygon(const PolygonSetup& a_Polygon)
{
    BoardState& state = *m_State;
    // The buffers are looked up for each polygon, so drawing follows whichever buffer is the back
    // one now without a rebuild.
    m_ColorBuffer = state.BackBuffer();
    // data() of an empty vector need not be null, so the lack of a depth buffer is made explicit.
    m_DepthBuffer = state.m_DepthBuffer.empty() ? nullptr : state.m_DepthBuffer.data();
    m_Width = state.m_Width;
    m_Polygon = &a_Polygon;
    PipelineContext& context = m_Context;
    for (int i = 0; i < GLIDE_NUM_TMU; ++i)
    {
        TmuContext& tmu = context.m_Tmus[i];
        if (!tmu.m_Built)
        {
            continue;
        }
        FastTmu& numbers = tmu.m_Numbers;
        numbers.m_SowStep = a_Polygon.m_Dx[tmu.m_SowAttribute];
        numbers.m_TowStep = a_Polygon.m_Dx[tmu.m_TowAttribute];
        numbers.m_OowStep = a_Polygon.m_Dx[tmu.m_OowAttribute];
        if (tmu.m_NeedsLod)
        {
            const PolygonSetup::Lod& lod = a_Polygon.m_Lods[i];
            std::copy_n(lod.m_RowU, 2, numbers.m_LodRowU);
            std::copy_n(lod.m_RowV, 2, numbers.m_LodRowV);
            std::copy_n(lod.m_ColumnU, 2, numbers.m_LodColumnU);
            std::copy_n(lod.m_ColumnV, 2, numbers.m_LodColumnV);
        }
    }
    if (m_Fast)
    {
        // Fills the real span with the same numbers Prepare gave its copy, so they agree with the
        // row function chosen there.
        BeginFastPolygon(a_Polygon, m_FastSpan);
        FastRow& row = m_FastRow;
        row.m_Planes = &a_Polygon.m_Planes;
        row.m_ColorBuffer = m_ColorBuffer;
        row.m_DepthBuffer = m_DepthBuffer;
        row.m_Width = m_Width;
        m_DrawRows = a_Polygon.m_DrawRows;
        // The general stages' fields in the context keep an earlier polygon's values here;
        // DrawSpans does not reach those stages while m_Fast is set.
        return;
    }
    // What only the general stages read.
    std::copy_n(a_Polygon.m_Dx, kAttributeCount, context.m_Dx);
    context.m_IteratedColor = a_Polygon.m_IteratedColor;
    context.m_Iterate = a_Polygon.m_Iterate;
    context.m_WriteColor = a_Polygon.m_WriteColor;
}

void Pipeline::BeginFastPolygon(const PolygonSetup& a_Polygon, FastSpan& a_Span)
{
    a_Span.m_Blend = a_Polygon.m_Blend;
    a_Span.m_IteratedFlat = a_Polygon.m_FlatColor;
    a_Span.m_IteratedColor = a_Polygon.m_IteratedColor;
    a_Span.m_WhiteIterated = a_Span.m_IteratedFlat && a_Span.m_IteratedColor == 0xFFFFFFFFu;
    a_Span.m_DepthStep = a_Polygon.m_Dx[kDepth];
    a_Span.m_OowStep = a_Polygon.m_Dx[kOow];
    std::copy_n(a_Polygon.m_ColorStep, 4, a_Span.m_ColorStep);
}

// Kept apart from DrawSpans so that the fused kernel's spans do not pay for its frame.
[[gnu::noinline]] void Pipeline::DrawChunks(const RowSpan* a_Spans, int a_Count)
{
    const Planes& planes = m_Polygon->m_Planes;
    for (const RowSpan* span = a_Spans; span != a_Spans + a_Count; ++span)
    {
        // Attributes are sampled at pixel centres: row 10 is taken at y = 10.5.
        const double centreY = span->m_Y + 0.5;
        for (TmuContext& tmu : m_Context.m_Tmus)
        {
            if (tmu.m_Built && tmu.m_NeedsLod)
            {
                SetLodRow(tmu.m_Numbers, centreY);
            }
        }
        // Every attribute along the row, whether used or not: one vector pass.
        double row[kAttributeCount];
        for (int attribute = 0; attribute < kAttributeCount; ++attribute)
        {
            row[attribute] = planes.m_Base[attribute] + planes.m_Dy[attribute] * centreY;
        }
        const size_t rowStart = static_cast<size_t>(span->m_Y) * static_cast<size_t>(m_Width);
        // A span from 10 to 150 gives chunks at x = 10, 74 and 138 with 64, 64 and 12 pixels. An
        // empty span gives none.
        for (int x = span->m_X0; x < span->m_X1; x += kChunk)
        {
            Chunk& chunk = m_Chunk;
            chunk.m_X = x;
            chunk.m_Y = span->m_Y;
            chunk.m_Count = std::min(kChunk, span->m_X1 - x);
            chunk.m_ColorRow = m_ColorBuffer + rowStart + x;
            chunk.m_DepthRow = m_DepthBuffer == nullptr ? nullptr : m_DepthBuffer + rowStart + x;
            const double centreX = x + 0.5;
            for (int attribute = 0; attribute < kAttributeCount; ++attribute)
            {
                // Each chunk starts afresh from the planes in double precision, so rounding errors
                // of the float steps do not build up across a long span.
                chunk.m_Start[attribute] = ToFloat(row[attribute] + planes.m_Dx[attribute] * centreX);
            }
            for (TmuContext& tmu : m_Context.m_Tmus)
            {
                tmu.m_Numbers.m_Sow = chunk.m_Start[tmu.m_SowAttribute];
                tmu.m_Numbers.m_Tow = chunk.m_Start[tmu.m_TowAttribute];
                tmu.m_Numbers.m_Oow = chunk.m_Start[tmu.m_OowAttribute];
            }
            DrawChunk(chunk);
        }
    }
}

void Pipeline::DrawChunk(Chunk& a_Chunk)
{
    const PipelineContext& context = m_Context;
    // Called without a null check: Build sets a stage that passes all pixels when there is no
    // depth test.
    context.m_DepthTest(context, a_Chunk);
    if (context.m_W != nullptr)
    {
        context.m_W(context, a_Chunk);
    }
    // Counts down because a unit's combine may read the texels of the unit above it, which must be
    // finished first.
    for (int tmu = GLIDE_NUM_TMU - 1; tmu >= 0; --tmu)
    {
        const TmuContext& unit = context.m_Tmus[tmu];
        if (unit.m_Fetch != nullptr)
        {
            unit.m_Coordinates(unit, a_Chunk, tmu);
            unit.m_Fetch(unit, a_Chunk, tmu);
            if (unit.m_Combine != nullptr)
            {
                unit.m_Combine(unit, a_Chunk, tmu);
            }
        }
    }
    // The order carries the data: the combine reads the iterated colours and the texels, and fog
    // works on the combined colour before it is written.
    for (const StageFn stage : {context.m_Iterate, context.m_Combine, context.m_Chromakey, context.m_Fog,
                                context.m_WriteColor, context.m_WriteDepth})
    {
        if (stage != nullptr)
        {
            stage(context, a_Chunk);
        }
    }
}

} // namespace glide
