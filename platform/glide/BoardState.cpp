/*
 * Owns the single BoardState, created at first use, that the Glide calls read and change, and
 * answers the questions that depend on it: which texture unit a call means, how a colour is laid
 * out, and which decoded texture a unit draws with.
 */
#include "glide/BoardState.h"

#include "glide/PixelMath.h"

namespace glide
{

BoardState& State()
{
    static BoardState state;
    return state;
}

TmuState* FindTmu(GrChipID_t a_Tmu)
{
    BoardState& state = State();
    return a_Tmu >= 0 && a_Tmu < state.TmuCount() ? &state.m_Tmus[a_Tmu] : nullptr;
}

// In RGBA order 0x11223344 has its alpha in the lowest byte and becomes 0x44112233.
uint32_t ToArgb(GrColor_t a_Color)
{
    const auto byte = [a_Color](int a_Shift) { return (a_Color >> a_Shift) & 0xFFu; };
    switch (State().m_ColorFormat)
    {
    case GR_COLORFORMAT_ABGR:
        return MakeArgb(byte(24), byte(0), byte(8), byte(16));
    case GR_COLORFORMAT_RGBA:
        return MakeArgb(byte(0), byte(24), byte(16), byte(8));
    case GR_COLORFORMAT_BGRA:
        return MakeArgb(byte(0), byte(8), byte(16), byte(24));
    default: // GR_COLORFORMAT_ARGB
        return a_Color;
    }
}

// Decodes only when m_Decoded is null and keeps the pointer afterwards, so whatever changes the
// source, memory or palette has to reset it.
const DecodedTexture& TmuState::Source()
{
    if (!m_HasSource)
    {
        return TextureCache::Empty();
    }
    if (m_Decoded == nullptr)
    {
        m_Decoded =
            &m_Cache.Get(m_Memory, m_SourceStart, m_SourceEvenOdd, m_SourceInfo, m_Palette, m_PaletteSerial);
    }
    return *m_Decoded;
}

} // namespace glide
