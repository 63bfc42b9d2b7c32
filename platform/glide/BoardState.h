#pragma once
// The emulated board: its buffers, its texture units and every setting the calls make.

#include "glide/Glide.h"
#include "glide/TextureCache.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace glide
{

// Allocates on cache-line boundaries: rows of the usual widths then start a line, and
// drawing threads that own neighbouring rows write no line in common.
template <typename T> struct LineAlignedAllocator
{
    using value_type = T;
    static constexpr std::align_val_t kAlignment{64};

    LineAlignedAllocator() = default;
    template <typename U> LineAlignedAllocator(const LineAlignedAllocator<U>&) {}

    T* allocate(size_t a_Count) { return static_cast<T*>(::operator new(a_Count * sizeof(T), kAlignment)); }
    void deallocate(T* a_Pointer, size_t) { ::operator delete(a_Pointer, kAlignment); }
    template <typename U> bool operator==(const LineAlignedAllocator<U>&) const { return true; }
};

// A colour or depth buffer.
using PixelBuffer = std::vector<uint16_t, LineAlignedAllocator<uint16_t>>;

struct CombineSetting
{
    GrCombineFunction_t m_Function = GR_COMBINE_FUNCTION_LOCAL;
    GrCombineFactor_t m_Factor = GR_COMBINE_FACTOR_NONE;
    GrCombineLocal_t m_Local = GR_COMBINE_LOCAL_ITERATED;
    GrCombineOther_t m_Other = GR_COMBINE_OTHER_ITERATED;
    bool m_Invert = false;
};

struct TmuState
{
    std::vector<uint8_t> m_Memory;
    uint32_t m_Palette[256] = {};
    uint32_t m_PaletteSerial = 0;

    bool m_HasSource = false;
    FxU32 m_SourceStart = 0;
    FxU32 m_SourceEvenOdd = GR_MIPMAPLEVELMASK_BOTH;
    GrTexInfo m_SourceInfo{};
    const DecodedTexture* m_Decoded = nullptr; // Resolved at the next draw when null.
    TextureCache m_Cache;

    // Texture combine: local is this TMU's texel, other the upstream TMU's output.
    CombineSetting m_RgbCombine;
    CombineSetting m_AlphaCombine;
    GrTextureClampMode_t m_ClampS = GR_TEXTURECLAMP_WRAP;
    GrTextureClampMode_t m_ClampT = GR_TEXTURECLAMP_WRAP;
    GrTextureFilterMode_t m_MinifyFilter = GR_TEXTUREFILTER_POINT_SAMPLED;
    GrTextureFilterMode_t m_MagnifyFilter = GR_TEXTUREFILTER_POINT_SAMPLED;
    GrMipMapMode_t m_MipMapMode = GR_MIPMAP_DISABLE;
    float m_LodBias = 0.0f;
    int m_DetailBias = 0;
    int m_DetailScale = 0;
    float m_DetailMax = 0.0f;

    const DecodedTexture& Source();
};

struct BoardState
{
    EmulatedBoard m_Board; // As grGlideInit found it.
    bool m_Initialised = false;
    bool m_Open = false;
    int m_Width = 0;
    int m_Height = 0;
    GrColorFormat_t m_ColorFormat = GR_COLORFORMAT_ARGB;

    PixelBuffer m_ColorBuffers[2];
    int m_Front = 0;
    PixelBuffer m_DepthBuffer;
    std::vector<uint32_t> m_PresentPixels;
    bool m_Locked[3] = {}; // Front, back, depth.
    // Writes through a lock that the depth test or blending take go to this copy of
    // the locked colour buffer first, and are merged after the unlock, once the next
    // call draws, reads, swaps, locks otherwise or changes what the merge depends on:
    // a run of such locks (a text drawn glyph by glyph) merges once. The merge leaves the
    // copy equal to its buffer again, so that the next such lock need not copy the
    // whole buffer while nothing else has written it.
    std::vector<uint16_t> m_LfbWrites;
    GrBuffer_t m_LfbWritesFor = -1;             // The buffer locked through the copy, or -1.
    bool m_LfbMergeDue = false;                 // Unlocked, the copy's writes not yet merged.
    const uint16_t* m_LfbWritesEqual = nullptr; // The pixels the copy equals, or null.
    uint16_t m_LfbConstantDepth = 0;
    uint8_t m_LfbConstantAlpha = 255;

    int m_ClipMinX = 0, m_ClipMinY = 0, m_ClipMaxX = 0, m_ClipMaxY = 0;
    bool m_ColorMask = true;
    bool m_DepthMask = false;
    GrDepthBufferMode_t m_DepthMode = GR_DEPTHBUFFER_DISABLE;
    GrCmpFnc_t m_DepthFunction = GR_CMP_LESS;

    CombineSetting m_ColorCombine;
    CombineSetting m_AlphaCombine;
    GrColor_t m_ConstantColor = 0;
    GrAlphaBlendFnc_t m_BlendSource = GR_BLEND_ONE;
    GrAlphaBlendFnc_t m_BlendDestination = GR_BLEND_ZERO;
    bool m_Chromakey = false;
    GrColor_t m_ChromakeyValue = 0;
    GrFogMode_t m_FogMode = GR_FOG_DISABLE;
    GrColor_t m_FogColor = 0;
    GrFog_t m_FogTable[GR_FOG_TABLE_SIZE] = {};
    float m_Gamma = 1.0f;
    FxU32 m_StwHints = 0;

    TmuState m_Tmus[GLIDE_NUM_TMU];
    bool m_PipelineDirty = true;
    bool m_SourcesChanged = false; // Texture sources changed since the last build.

    uint16_t* BackBuffer() { return m_ColorBuffers[1 - m_Front].data(); }
    uint16_t* FrontBuffer() { return m_ColorBuffers[m_Front].data(); }
    int TmuCount() const { return m_Board.m_TextureUnits; }
};

BoardState& State();

void MergeDueLfbWrites(BoardState& a_State);

// Merges the writes of the last lock through the copy when they wait for it.
inline void FlushLfbWrites(BoardState& a_State)
{
    if (a_State.m_LfbMergeDue)
    {
        MergeDueLfbWrites(a_State);
    }
}

// The state, the writes waiting for their merge merged first: for the calls that change
// what the merge depends on, so that the writes meet the settings they were made under.
inline BoardState& FlushedState()
{
    BoardState& state = State();
    FlushLfbWrites(state);
    return state;
}

// Marks the pixel pipeline for rebuilding at the next draw.
inline void Changed()
{
    State().m_PipelineDirty = true;
}

// Marks the texture units' sources for binding again at the next draw: the stages stay
// unless the new textures need others.
inline void SourcesChanged()
{
    State().m_SourcesChanged = true;
}

// Whatever draws, clears or writes a colour buffer directly makes the lock's copy of
// it stale.
inline void ColorBufferWritten(BoardState& a_State)
{
    FlushLfbWrites(a_State);
    a_State.m_LfbWritesEqual = nullptr;
}

// The TMU a call names, or null for a unit the board does not have.
TmuState* FindTmu(GrChipID_t a_Tmu);

// A colour value in the open colour format to 0xAARRGGBB.
uint32_t ToArgb(GrColor_t a_Color);

} // namespace glide
