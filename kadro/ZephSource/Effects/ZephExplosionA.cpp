/*
 * Builds an explosion as a list of timed cells and leaves the playing to the animation.
 * DoCreateAnimation turns the two percentages into radius, damage, sizes and volume, then calls
 * the Add methods, which make the cells and move them into the animation. The type, the flags, the
 * percentages and the damage filter are read while the cells are made, so a later change does not
 * reach cells that already exist. Start times are milliseconds from the start of the explosion.
 */
#include "ZephExplosionA.h"

#include "Zeph3DSoundCell.h"
#include "Zeph3DSpriteCell.h"
#include "ZephBuiltinNames.h"
#include "ZephCreateLightCell.h"
#include "ZephDamageCell.h"
#include "ZephExplosionBitmaps.h"
#include "ZephGlobalSettings.h"
#include "ZephRubbleCell.h"
#include "ZephShockwaveCell.h"
#include "ZephSparkGeneratorGeneratorCell.h"

#include "crt/Rand.h"

#include <algorithm>

namespace
{
// The light colour of each kind.
constexpr kyRGBA MODULE_STANDARD_LIGHT{255.0f, 192.0f, 0.0f, 255.0f};
constexpr kyRGBA MODULE_GREEN_LIGHT{34.0f, 218.0f, 40.0f, 255.0f};
constexpr kyRGBA MODULE_ELECTRIC_LIGHT{80.0f, 245.0f, 220.0f, 255.0f};

// The flip book of the standard and green fireballs: start and share of the size.
struct SMODULE_Frame
{
    int m_Start;
    float m_Size;
};
// The fireball swells to 0.95 at 400 ms and shrinks again. At the default 25 per cent the full
// size is 5, so the frames run from 2.5 through 4.75 to 3.5.
constexpr SMODULE_Frame MODULE_FRAMES[8] = {{0, 0.5f},    {100, 0.6f}, {200, 0.8f}, {300, 0.9f},
                                            {400, 0.95f}, {500, 0.9f}, {600, 0.8f}, {699, 0.7f}};
// The electric frames: four of a share of 0.4, then two nearly gone.
constexpr SMODULE_Frame MODULE_ELECTRIC_FRAMES[6] = {{0, 0.4f},   {100, 0.4f},    {200, 0.4f},
                                                     {300, 0.4f}, {400, 0.0001f}, {1000, 0.0001f}};

// Serves both as the start of the second damage step and as the time given to each damage cell, so
// a change here moves both.
constexpr int MODULE_DAMAGE_LIFE = 400;
constexpr int MODULE_HIGHEST_EFFECTS = 3;
} // namespace

CZephExplosionA::CZephExplosionA() : CZephAnimatedSprite(CZephGO::MakeNumberedName("ExplosionA"))
{
}

// The damage cells hold clones, so deleting the filter here takes nothing away from them.
CZephExplosionA::~CZephExplosionA()
{
    SetDamageFilter(nullptr);
}

// The delay is in seconds and is cut to whole milliseconds: 0.25 becomes a start time of 250.
void CZephExplosionA::AddSoundCell(const CZephSoundFileName& a_FileName, float a_Delay)
{
    GetAnimation().AddCell(
        std::make_unique<CZeph3DSoundCell>(static_cast<int>(a_Delay * 1000.0f), GetName(), a_FileName));
}

// Each call makes a new clone for the cell that asks, so no two cells share a filter. Without a
// filter the result is null, and the cell is given null.
CZephDamageFilter* CZephExplosionA::CloneDamageFilter() const
{
    return m_DamageFilter ? m_DamageFilter->Clone() : nullptr;
}

void CZephExplosionA::DoCreateAnimation()
{
    // Each derived value is rounded to single precision before it is used.
    const float s = static_cast<float>(m_SizePercentage * 0.01);
    // At the default 25 per cent for both, s and d are 0.25: radius 175, damage 100, size 5, half
    // box 8 and light radius 200. The volume would be 1.0 and is held at 0.98; at 10 per cent and
    // below it stays at 0.4.
    const float d = static_cast<float>(m_DamagePercentage * 0.01);
    const float radius = static_cast<float>(s * 700.0);
    const float damage = static_cast<float>(d * 400.0);
    const float size = static_cast<float>(s * 20.0);
    const float halfBox = static_cast<float>(s * 32.0);
    const int lightRadius = static_cast<int>(static_cast<float>(s * 800.0));
    const float volume =
        m_SmokeOnly ? 0.4f : std::clamp(static_cast<float>(m_SizePercentage * 0.04), 0.4f, 0.98f);

    if (!m_SmokeOnly && (m_Type == TYPE_GREEN || m_Type == TYPE_ELECTRIC))
        AddShockwave();
    // Outside the m_SmokeOnly tests: an explosion of smoke only still does both steps of damage.
    AddDamage(0, damage, static_cast<int>(radius));
    auto bang = std::make_unique<CZeph3DSoundCell>(0, GetName(), SOUND_EXPL6);
    bang->SetVolume(volume);
    GetAnimation().AddCell(std::move(bang));
    // The second step has half the damage and 0.8 of the radius, by default 50 within 140 after
    // 100 within 175.
    AddDamage(MODULE_DAMAGE_LIFE, damage * 0.5f, static_cast<int>(static_cast<float>(radius * 0.8)));
    // m_Electric is independent of m_Type, so any kind can have spark paths. They need the setting
    // to be exactly 3.
    if (m_Electric && GET_GLOBAL_SETTING_DisplayEffects().GetInt() == MODULE_HIGHEST_EFFECTS)
        AddSparkPaths();
    if (!m_SmokeOnly)
    {
        AddFlash(lightRadius);
        AddFireball(size);
    }
    // The electric kind has no smoke, even when m_SmokeOnly is set.
    if (m_Type != TYPE_ELECTRIC)
        AddSmoke(size, halfBox);
}

void CZephExplosionA::AddShockwave()
{
    const bool green = m_Type == TYPE_GREEN;
    // The caller lets only the green and electric kinds in, so "not green" means electric here.
    // The green ring starts at once, the electric one after 400 ms.
    auto ring = std::make_unique<CZephShockwaveCell>(green ? 0 : 400, GetName(),
                                                     green ? BITMAP_RING : BITMAP_ELECTRIC_WAVE);
    ring->m_LifeSpan = CZephLifeTime(600);
    ring->m_StartScale = 0.1f;
    ring->m_EndScale = 4.0f;
    ring->m_StartAlpha = 255.0f;
    ring->m_EndAlpha = 0.0f;
    ring->SetTime(0, 600);
    GetAnimation().AddCell(std::move(ring));
}

void CZephExplosionA::AddDamage(int a_StartTime, float a_Damage, int a_Radius)
{
    auto cell = std::make_unique<CZephDamageCell>(a_StartTime, GetName(), a_Damage);
    // The cell takes over the clone made for it; m_DamageFilter stays with the explosion.
    cell->SetOwnedObject(CloneDamageFilter());
    cell->SetRadius(a_Radius);
    cell->SetTime(0, MODULE_DAMAGE_LIFE);
    GetAnimation().AddCell(std::move(cell));
}

// The flight velocity of the paths: three or four random numbers.
void CZephExplosionA::AddSparkPaths()
{
    // Four draws in a fixed order: sideways speed, its sign, rise, depth. Swapping them would
    // change the paths that a given random sequence yields. X comes out at 15 to 20 to either
    // side, Y at 175 to 225 and Z at -20 to 20.
    const float a = static_cast<float>(crt::rand() % 10000);
    const float sign = crt::rand() % 2 != 0 ? -1.0f : 1.0f;
    const float b = static_cast<float>(crt::rand() % 10000);
    const float c = static_cast<float>(crt::rand() % 10000);
    auto cell = std::make_unique<CZephSparkGeneratorGeneratorCell>(0, GetName());
    cell->m_FlightVelocity = {0.5f * sign * (30.0f + a * 0.001f), 0.5f * (350.0f + b * 0.01f),
                              0.5f * (-40.0f + c * 0.008f)};
    cell->SetTime(300, 699);
    GetAnimation().AddCell(std::move(cell));
}

void CZephExplosionA::AddFlash(int a_LightRadius)
{
    auto flash = std::make_unique<CZephCreateLightCell>(0, GetName());
    flash->SetColor(m_Type == TYPE_GREEN      ? MODULE_GREEN_LIGHT
                    : m_Type == TYPE_ELECTRIC ? MODULE_ELECTRIC_LIGHT
                                              : MODULE_STANDARD_LIGHT);
    flash->SetDuration(1000);
    flash->SetRadius(a_LightRadius);
    flash->SetRadiusRange(1.0f, "pszzzspmea", 0, a_LightRadius, 0);
    GetAnimation().AddCell(std::move(flash));
}

void CZephExplosionA::AddFireball(float a_Size)
{
    if (m_Type == TYPE_ELECTRIC)
    {
        // The frames share one picture and differ only in start and size. At a size of 5 the first
        // four are 2 wide and the last two 0.0005, too small to see.
        for (const SMODULE_Frame& frame : MODULE_ELECTRIC_FRAMES)
        {
            auto cell = std::make_unique<CZeph3DSpriteCell>(frame.m_Start, GetName(), BITMAP_ELECTRIC,
                                                            &BITMAP_ELECTRIC_ALPHA);
            cell->SetSize(a_Size * frame.m_Size);
            GetAnimation().AddCell(std::move(cell));
        }
        return;
    }
    const bool green = m_Type == TYPE_GREEN;
    // The bound must match MODULE_FRAMES and the four bitmap tables, which are read with the same
    // index: entry i supplies the start, the size, the picture and its alpha twin.
    for (int i = 0; i < 8; ++i)
    {
        const CZeph3DBitmapFileName& frame =
            green ? *BITMAP_GREEN_EXPLOSION_FRAMES[i] : *BITMAP_EXPLOSION_FRAMES[i];
        const CZephAlphaBitmapFileName* alpha =
            green ? BITMAP_GREEN_EXPLOSION_FRAMES_ALPHA[i] : BITMAP_EXPLOSION_FRAMES_ALPHA[i];
        auto cell = std::make_unique<CZeph3DSpriteCell>(MODULE_FRAMES[i].m_Start, GetName(), frame, alpha);
        cell->SetSize(a_Size * MODULE_FRAMES[i].m_Size);
        GetAnimation().AddCell(std::move(cell));
    }
}

void CZephExplosionA::AddSmoke(float a_Size, float a_HalfBox)
{
    // The position is read while the time line is built, so it has to be set before then.
    auto smoke = std::make_unique<CZephRubbleCell>(
        200, GetName(), GetPosition(), m_Type == TYPE_GREEN ? BITMAP_SMOKE_GREEN : BITMAP_SMOKE_05,
        kyVec3d{0.0f, 1.0f, 0.0f});
    smoke->m_LifeTimeMin = 1200;
    smoke->m_LifeTimeMax = 1799;
    smoke->SetSizeMin(a_Size * 0.4f);
    smoke->SetSizeMax(a_Size * 0.8f);
    smoke->m_SizeStartPercent = 50.0f;
    smoke->m_SizeEndPercent = 100.0f;
    smoke->m_AlphaStartPercent = 80.0f;
    smoke->m_AlphaEndPercent = 10.0f;
    smoke->m_Gravity = 0.0f;
    smoke->m_SpeedMin = 25.0f;
    smoke->m_SpeedMax = 40.0f;
    // Equal limits give exactly one puff. By default it measures 2 to 4 and appears within 8 units
    // to each side and up to 8 above the spawn origin.
    smoke->m_CountMin = 1;
    smoke->m_CountMax = 1;
    smoke->m_SpawnMin = {-a_HalfBox, 0.0f, -a_HalfBox};
    smoke->m_SpawnMax = {a_HalfBox, a_HalfBox, a_HalfBox};
    smoke->SetTime(400, 1000);
    GetAnimation().AddCell(std::move(smoke));
}
