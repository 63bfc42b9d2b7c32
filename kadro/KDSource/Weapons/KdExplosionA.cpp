/*
 * Turns a kind and a size into the cells of an explosion's time line. The constructor only stores
 * its arguments; DoCreateAnimation later adds the cells, each built and configured by a helper and
 * then moved into the animation, which owns it from there. The size scales the sprites, the light
 * radius and the volume, while the kind picks the bitmaps, the size table, the light colour and
 * the ring.
 */
#include "KdExplosionA.h"

#include "KdExplosionBitmaps.h"

#include "Zeph3DSoundCell.h"
#include "Zeph3DSpriteCell.h"
#include "ZephBuiltinNames.h"
#include "ZephCreateLightCell.h"
#include "ZephExplosionBitmaps.h"
#include "ZephShockwaveCell.h"

#include <algorithm>
#include <array>

namespace
{
constexpr std::array<int, 8> FRAME_STARTS = {0, 100, 200, 300, 400, 500, 600, 699};
// Frame sizes in frame units: the standard and super fireballs grow and shrink; the
// generic ones hold, then all but vanish for the last two frames.
constexpr std::array<float, 8> FIREBALL_SIZES = {0.5f, 0.6f, 0.8f, 0.9f, 0.95f, 0.9f, 0.8f, 0.7f};
// The last two sizes are tiny but not zero: for an explosion of size 100 they come to 0.0005.
constexpr std::array<float, 8> GENERIC_SIZES = {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.0001f, 0.0001f};
constexpr kyRGBA AMBER_LIGHT{255.0f, 192.0f, 0.0f, 255.0f};
constexpr kyRGBA GREEN_LIGHT{34.0f, 218.0f, 40.0f, 255.0f};
constexpr kyRGBA CYAN_LIGHT{80.0f, 245.0f, 220.0f, 255.0f};
constexpr int RING_LIFE = 600;
// Matches the ten flicker letters at 100 ms each; change both together.
constexpr int LIGHT_LIFE = 1000;
// The light's radius steps every 100 ms through these letters ('a' none, 'z' all).
constexpr const char* LIGHT_FLICKER = "pszzzspmea";

// Relies on the generic, red and yellow kinds having consecutive values. Any value outside 2 to 4
// uses the fireball sizes.
bool IsGenericKind(int a_Kind)
{
    return a_Kind >= CKdExplosionA::EK_GENERIC && a_Kind <= CKdExplosionA::EK_YELLOW;
}
} // namespace

CKdExplosionA::CKdExplosionA(CZephSoundFileName a_SoundFileName, int a_Kind, float a_Size)
    : m_Kind(a_Kind), m_Size(a_Size), m_SoundFileName(std::move(a_SoundFileName))
{
}

CKdExplosionA::~CKdExplosionA() = default;

// Five percent of the size: 100 gives 5, so the fireball frames run from 2.5 up to 4.75.
float CKdExplosionA::GetFrameUnit() const
{
    return m_Size * 0.01f * 5.0f;
}

// The fraction is cut off, not rounded. A size of 50 gives 180.
int CKdExplosionA::GetLightRadius() const
{
    const float radius = m_Size * 0.01f * 360.0f;
    return static_cast<int>(radius);
}

// Sizes up to 10 stay at 0.4 and those from 24.5 at 0.98; between them a size of 20 gives 0.8.
float CKdExplosionA::GetVolume() const
{
    return std::clamp(m_Size * 0.04f, 0.4f, 0.98f);
}

void CKdExplosionA::DoCreateAnimation()
{
    if (m_Kind == EK_SUPER || m_Kind == EK_GENERIC)
        AddRing();
    AddSound();
    AddLight();
    AddFrames();
}

void CKdExplosionA::AddRing()
{
    const bool super = m_Kind == EK_SUPER;
    auto ring = std::make_unique<CZephShockwaveCell>(super ? 0 : 400, GetName(),
                                                     super ? BITMAP_RING : BITMAP_ELECTRIC_WAVE);
    ring->m_LifeSpan = CZephLifeTime(RING_LIFE);
    ring->m_StartScale = 0.1f;
    // The super ring grows to forty times its first scale, the generic one only to twice.
    ring->m_EndScale = super ? 4.0f : 0.2f;
    ring->m_StartAlpha = 255.0f;
    ring->m_EndAlpha = 0.0f;
    ring->SetTime(0, RING_LIFE);
    GetAnimation().AddCell(std::move(ring));
}

void CKdExplosionA::AddSound()
{
    auto sound = std::make_unique<CZeph3DSoundCell>(0, GetName(), m_SoundFileName);
    sound->SetVolume(GetVolume());
    GetAnimation().AddCell(std::move(sound));
}

void CKdExplosionA::AddLight()
{
    const int radius = GetLightRadius();
    auto light = std::make_unique<CZephCreateLightCell>(0, GetName());
    // The standard, super and yellow kinds, and unknown values, all end up with amber.
    light->SetColor(m_Kind == EK_GENERIC ? GREEN_LIGHT : m_Kind == EK_RED ? CYAN_LIGHT : AMBER_LIGHT);
    light->SetDuration(LIGHT_LIFE);
    light->SetRadius(radius);
    light->SetRadiusRange(1.0f, LIGHT_FLICKER, 0, radius, 0);
    GetAnimation().AddCell(std::move(light));
}

void CKdExplosionA::AddFrames()
{
    const SKdExplosionFrames family = KdGetExplosionFrames(m_Kind);
    const std::array<float, 8>& sizes = IsGenericKind(m_Kind) ? GENERIC_SIZES : FIREBALL_SIZES;
    const float unit = GetFrameUnit();
    // Both arrays of the family must hold at least eight entries, one for each start time.
    for (size_t i = 0; i < FRAME_STARTS.size(); ++i)
    {
        auto frame = std::make_unique<CZeph3DSpriteCell>(FRAME_STARTS[i], GetName(), *family.m_Frames[i],
                                                         family.m_Alphas[i]);
        frame->SetSize(sizes[i] * unit);
        GetAnimation().AddCell(std::move(frame));
    }
}
