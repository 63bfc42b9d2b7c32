// Texture memory, downloads, sources and the texture units' settings.
#include "glide/BoardState.h"
#include "glide/Drawing.h"
#include "glide/TexelFormats.h"

#include <cstring>

using namespace glide;

namespace
{

// Forgets what the TMU decoded from memory the caller is changing or re-reading.
void Invalidate(TmuState& a_Tmu, uint32_t a_Start, uint32_t a_End)
{
    a_Tmu.m_Cache.Invalidate(a_Start, a_End);
    // The cache has just set aside the overlapping textures, so a result kept from before must not
    // pass for the current one.
    a_Tmu.m_Decoded = nullptr;
    Changed();
    TexturesReplaced();
}

} // namespace

FxU32 grTexMinAddress(GrChipID_t)
{
    return 0;
}

// The result is the memory's size, one past its last byte. An unknown TMU gets 0, equal to its
// minimum address.
FxU32 grTexMaxAddress(GrChipID_t a_Tmu)
{
    const TmuState* tmu = FindTmu(a_Tmu);
    return tmu == nullptr ? 0 : static_cast<FxU32>(tmu->m_Memory.size());
}

FxU32 grTexTextureMemRequired(FxU32 a_EvenOdd, const GrTexInfo* a_Info)
{
    ChainLayout layout;
    if (a_Info == nullptr || !MakeChainLayout(*a_Info, a_EvenOdd, layout))
    {
        return 0;
    }
    // Only levels chosen by the mask count, and 21 bytes become 24. Downloads write the unpadded
    // bytes.
    return PaddedBytes(layout.m_MemoryBytes);
}

void grTexDownloadMipMap(GrChipID_t a_Tmu, FxU32 a_StartAddress, FxU32 a_EvenOdd, const GrTexInfo* a_Info)
{
    TmuState* tmu = FindTmu(a_Tmu);
    ChainLayout layout;
    // All checks come before the first write, so a rejected download leaves memory and cache
    // untouched.
    if (tmu == nullptr || a_Info == nullptr || a_Info->data == nullptr ||
        !MakeChainLayout(*a_Info, a_EvenOdd, layout) || a_StartAddress > tmu->m_Memory.size() ||
        layout.m_MemoryBytes > tmu->m_Memory.size() - a_StartAddress)
    {
        return;
    }
    const auto* data = static_cast<const uint8_t*>(a_Info->data);
    for (int level = 0; level < layout.m_LevelCount; ++level)
    {
        if (layout.m_Present[level])
        {
            // The caller's data holds every level, texture memory only the chosen ones, so the
            // offsets differ. For one-byte levels of 4 x 4, 2 x 2 and 1 x 1 with the middle one
            // left out, the last is read at 20 and written at 16.
            std::memcpy(tmu->m_Memory.data() + a_StartAddress + layout.m_MemoryOffset[level],
                        data + layout.m_DataOffset[level], layout.LevelBytes(level));
        }
    }
    Invalidate(*tmu, a_StartAddress, a_StartAddress + layout.m_MemoryBytes);
}

void grTexDownloadTable(GrChipID_t a_Tmu, GrTexTable_t a_Type, const void* a_Data)
{
    TmuState* tmu = FindTmu(a_Tmu);
    if (tmu == nullptr || a_Type != GR_TEXTABLE_PALETTE || a_Data == nullptr)
    {
        return;
    }
    std::memcpy(tmu->m_Palette, a_Data, sizeof(tmu->m_Palette));
    // Decoded textures stay in the cache: the new serial makes TextureCache::Get compare the
    // entries, so a table with the same colours costs no decoding.
    ++tmu->m_PaletteSerial;
    tmu->m_Decoded = nullptr;
    Changed();
}

void grTexSource(GrChipID_t a_Tmu, FxU32 a_StartAddress, FxU32 a_EvenOdd, const GrTexInfo* a_Info)
{
    TmuState* tmu = FindTmu(a_Tmu);
    if (tmu == nullptr || a_Info == nullptr)
    {
        return;
    }
    tmu->m_HasSource = true;
    tmu->m_SourceStart = a_StartAddress;
    tmu->m_SourceEvenOdd = a_EvenOdd;
    tmu->m_SourceInfo = *a_Info;
    // Texels come from the TMU's memory, so the caller's pointer is not kept. The chain is not
    // validated here; TextureCache::Get answers an invalid one with the empty texture.
    tmu->m_SourceInfo.data = nullptr;
    tmu->m_Decoded = nullptr;
    SourcesChanged();
}

void grTexClampMode(GrChipID_t a_Tmu, GrTextureClampMode_t a_S, GrTextureClampMode_t a_T)
{
    if (TmuState* tmu = FindTmu(a_Tmu))
    {
        // Clamping does not alter decoded texels, so m_Decoded stays.
        tmu->m_ClampS = a_S;
        tmu->m_ClampT = a_T;
        Changed();
    }
}

void grTexFilterMode(GrChipID_t a_Tmu, GrTextureFilterMode_t a_Minify, GrTextureFilterMode_t a_Magnify)
{
    if (TmuState* tmu = FindTmu(a_Tmu))
    {
        tmu->m_MinifyFilter = a_Minify;
        tmu->m_MagnifyFilter = a_Magnify;
        Changed();
    }
}

void grTexMipMapMode(GrChipID_t a_Tmu, GrMipMapMode_t a_Mode, FxBool)
{
    if (TmuState* tmu = FindTmu(a_Tmu))
    {
        tmu->m_MipMapMode = a_Mode;
        Changed();
    }
}

void grTexLodBiasValue(GrChipID_t a_Tmu, float a_Bias)
{
    if (TmuState* tmu = FindTmu(a_Tmu))
    {
        // Only NaN differs from itself, so NaN becomes 0 while infinities pass through.
        tmu->m_LodBias = a_Bias == a_Bias ? a_Bias : 0.0f;
        Changed();
    }
}

void grTexDetailControl(GrChipID_t a_Tmu, int a_LodBias, FxU8 a_DetailScale, float a_DetailMax)
{
    if (TmuState* tmu = FindTmu(a_Tmu))
    {
        tmu->m_DetailBias = a_LodBias;
        // Keeps the low three bits, a range of 0 to 7: 9 becomes 1.
        tmu->m_DetailScale = a_DetailScale & 7;
        tmu->m_DetailMax = a_DetailMax == a_DetailMax ? a_DetailMax : 0.0f;
        Changed();
    }
}
