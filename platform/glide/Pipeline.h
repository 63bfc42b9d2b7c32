#pragma once
// The pixel pipeline: the board's settings turned into a fixed list of span stages,
// chosen once per change of settings. A span is drawn in chunks of up to kChunk
// pixels; each stage runs over the whole chunk before the next one starts.

#include "glide/BoardState.h"
#include "glide/FastSpan.h"

#include <array>
#include <cstdint>

namespace glide
{

constexpr int kChunk = 64;

struct Chunk
{
    int m_X = 0;
    int m_Y = 0;
    int m_Count = 0;
    uint16_t* m_ColorRow = nullptr;      // At m_X.
    uint16_t* m_DepthRow = nullptr;      // At m_X; null without a depth buffer.
    float m_Start[kAttributeCount] = {}; // Attribute values at the first pixel.

    alignas(64) uint8_t m_Pass[kChunk];
    alignas(64) uint16_t m_Depth[kChunk];
    alignas(64) int32_t m_U[GLIDE_NUM_TMU][kChunk]; // Level-0 texel coordinates, 8 fraction bits.
    alignas(64) int32_t m_V[GLIDE_NUM_TMU][kChunk];
    alignas(64) int32_t m_Lod[GLIDE_NUM_TMU][kChunk]; // Level of detail, 8 fraction bits.
    alignas(64) uint32_t m_Texel[GLIDE_NUM_TMU][kChunk];
    alignas(64) uint32_t m_Iterated[kChunk];
    alignas(64) uint32_t m_Color[kChunk];
    alignas(64) uint32_t m_Prefog[kChunk];
    alignas(64) float m_W[kChunk];
};

// How a combine setting works out, for the stages that have a fast form of it.
enum class CombineForm
{
    Zero,
    One,
    Local,
    Other,
    LocalTimesOther,
    General,
};

struct PipelineContext;
using StageFn = void (*)(const PipelineContext& a_Context, Chunk& a_Chunk);

struct TmuContext;
using TmuStageFn = void (*)(const TmuContext& a_Tmu, Chunk& a_Chunk, int a_Index);

struct TmuContext
{
    // Texels, level-of-detail terms, and the coordinates at the chunk's first pixel
    // with their steps; shared with the fused kernel.
    FastTmu m_Numbers;
    const DecodedTexture* m_Texture = nullptr;
    int m_SowAttribute = kSow0;
    int m_TowAttribute = kTow0;
    int m_OowAttribute = kOow;
    bool m_NeedsLod = false;
    bool m_MinifyBilinear = false;
    bool m_MagnifyBilinear = false;
    CombineSetting m_RgbCombine;
    CombineSetting m_AlphaCombine;
    int m_DetailBias = 0;
    int m_DetailScale = 0;
    int m_DetailMax = 0; // 0..255.
    // Null stages are skipped.
    TmuStageFn m_Coordinates = nullptr;
    TmuStageFn m_Fetch = nullptr;
    TmuStageFn m_Combine = nullptr;
    const uint32_t* m_Upstream = nullptr; // The other input of its combine.
    bool m_Built = false;
    bool m_TextureOpaque = false; // What the stages were chosen for.
    // The unit's settings a texture is bound with, as the stages were built.
    bool m_ClampS = false;
    bool m_ClampT = false;
    bool m_MipMapping = false;
    int32_t m_LodBias = 0; // 8 fraction bits.
};

struct PipelineContext
{
    const BoardState* m_State = nullptr;
    float m_Dx[kAttributeCount] = {};

    // Stages in drawing order; null ones are skipped.
    StageFn m_DepthTest = nullptr;
    StageFn m_W = nullptr;
    TmuContext m_Tmus[GLIDE_NUM_TMU];
    StageFn m_Iterate = nullptr;
    StageFn m_Combine = nullptr;
    StageFn m_Chromakey = nullptr;
    StageFn m_Fog = nullptr;
    StageFn m_WriteColor = nullptr;
    StageFn m_WriteDepth = nullptr;

    // Colour combine inputs.
    const uint32_t* m_RgbLocal = nullptr;
    const uint32_t* m_RgbOther = nullptr;
    const uint32_t* m_AlphaLocal = nullptr;
    const uint32_t* m_AlphaOther = nullptr;
    const uint32_t* m_Texture = nullptr; // TMU 0's output.
    CombineSetting m_RgbCombine;
    CombineSetting m_AlphaCombine;
    alignas(64) uint32_t m_ConstantColors[kChunk] = {};
    uint32_t m_ChromakeyColor = 0;
    uint32_t m_FogColor = 0;
    GrFogMode_t m_FogMode = GR_FOG_DISABLE;
    GrFog_t m_FogTable[GR_FOG_TABLE_SIZE] = {};
    GrCmpFnc_t m_DepthFunction = GR_CMP_ALWAYS;
    GrAlphaBlendFnc_t m_BlendSource = GR_BLEND_ONE;
    GrAlphaBlendFnc_t m_BlendDestination = GR_BLEND_ZERO;
    const uint32_t* m_Prefog = nullptr; // The colour before fog.

    uint32_t m_IteratedColor = 0; // When the polygon's colour is flat.
};

// What a polygon's planes work out to for a pipeline's settings and bound textures:
// worked out once per polygon (Pipeline::Prepare), then drawn by any copy of the
// pipeline, in any share of its rows (Pipeline::BeginPolygon).
struct PolygonSetup
{
    Planes m_Planes;
    float m_Dx[kAttributeCount] = {}; // The steps along a row, as the stages take them.
    // The level-of-detail numerators of the units that need them (see FastTmu).
    struct Lod
    {
        float m_RowU[2] = {};
        float m_RowV[2] = {};
        float m_ColumnU[2] = {};
        float m_ColumnV[2] = {};
    };
    Lod m_Lods[GLIDE_NUM_TMU];
    bool m_FlatColor = false;     // Or not read.
    uint32_t m_IteratedColor = 0; // When the colour is flat.
    StageFn m_Iterate = nullptr;
    StageFn m_WriteColor = nullptr;
    // The fused kernel's.
    FastBlend m_Blend = kFastReplace;
    int32_t m_ColorStep[4] = {};
    FastRowFn m_DrawRows = nullptr;
};

// Constant chunk inputs.
extern const std::array<uint32_t, kChunk> kChunkZeros;
extern const std::array<uint32_t, kChunk> kChunkOnes;

class Pipeline
{
public:
    Pipeline() = default;
    // A copy draws what the original draws, into the same buffers, with its own scratch.
    Pipeline(const Pipeline& a_Other) { *this = a_Other; }
    Pipeline& operator=(const Pipeline& a_Other);
    // Names the stage list: a copy keeps it, a rebuild changes it.
    uint64_t BuildSerial() const { return m_Build; }
    // Names the units' bound textures: a copy keeps it, a rebuild or rebinding changes
    // it. A name, unlike an address, is never reused for a later texture.
    uint64_t BindingSerial() const { return m_Binding; }
    // The units' bound textures, null for units the stages do not fetch from.
    void BoundTextures(const DecodedTexture* (&a_Textures)[GLIDE_NUM_TMU]) const;
    // Binds those textures, named a_Binding, to the stages, which were built for
    // textures like them; nothing when they are bound already.
    void BindTextures(const DecodedTexture* const (&a_Textures)[GLIDE_NUM_TMU], uint64_t a_Binding);

    // Rebuilds the stage list when the settings changed since the last build, or binds
    // the units' new textures.
    void Update(BoardState& a_State);
    // Works out the rest of a_Polygon from its planes, for these settings and textures.
    void Prepare(PolygonSetup& a_Polygon) const;
    // Draws a_Polygon, prepared by a pipeline with these settings and textures, until
    // the next BeginPolygon; a_Polygon stays until then.
    void BeginPolygon(const PolygonSetup& a_Polygon);
    // Draws the spans a_Spans[0, a_Count), already inside the clip window.
    void DrawSpans(const RowSpan* a_Spans, int a_Count)
    {
        if (m_Fast)
        {
            m_DrawRows(m_FastRow, m_FastSpan, a_Spans, a_Count);
            return;
        }
        DrawChunks(a_Spans, a_Count);
    }

private:
    struct TmuOutput
    {
        const uint32_t* m_Colors;
        bool m_Opaque; // Alpha 255 everywhere.
    };

    void Build(BoardState& a_State);
    TmuOutput BuildTmu(BoardState& a_State, int a_Tmu);
    // Binds the units' new sources to the stages already chosen; false where a texture
    // needs other stages.
    bool Rebind(BoardState& a_State);
    static void BindTexture(TmuContext& a_Tmu, const DecodedTexture& a_Texture);
    void BuildFastSpan(const BoardState& a_State, CombineForm a_RgbForm, CombineForm a_AlphaForm);
    static void PrepareLod(const TmuContext& a_Tmu, const Planes& a_Planes, PolygonSetup::Lod& a_Lod);
    // The spans through the general stages.
    void DrawChunks(const RowSpan* a_Spans, int a_Count);
    void DrawChunk(Chunk& a_Chunk);
    // The fused kernel's numbers of the polygon.
    static void BeginFastPolygon(const PolygonSetup& a_Polygon, FastSpan& a_Span);

    BoardState* m_State = nullptr;
    // The buffers the polygon draws into, as BeginPolygon found them.
    uint16_t* m_ColorBuffer = nullptr;
    uint16_t* m_DepthBuffer = nullptr; // Null without a depth buffer.
    int m_Width = 0;
    const PolygonSetup* m_Polygon = nullptr;
    uint64_t m_Build = 0;   // Names the stage list; unique across pipelines.
    uint64_t m_Binding = 0; // Names the units' textures as last bound; likewise.
    PipelineContext m_Context;
    Chunk m_Chunk;
    bool m_ReadsIterated = false;
    // The colour write with blending, and the one for polygons whose alpha is 255
    // (which makes source-alpha blending a plain write).
    StageFn m_WriteBlended = nullptr;
    StageFn m_WriteOpaque = nullptr;
    bool m_AlphaAlwaysOpaque = false;
    bool m_AlphaOpaqueWhenIteratedOpaque = false;

    // The fused kernel, when it can draw the current settings.
    bool m_Fast = false;
    FastSpan m_FastSpan;
    FastBlend m_FastBlended = kFastReplace;
    FastBlend m_FastOpaque = kFastReplace;
    FastRow m_FastRow;
    FastRowFn m_DrawRows = nullptr;
    uint32_t m_FogPairs[GR_FOG_TABLE_SIZE] = {};
};

// Whether the fused kernel may draw (the processor has it); tests turn it off to
// compare it with the general pipeline.
bool FastSpansAvailable();
void EnableFastSpans(bool a_Enable);

Pipeline& CurrentPipeline();

} // namespace glide
