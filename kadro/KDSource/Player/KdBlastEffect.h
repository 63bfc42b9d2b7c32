#pragma once
// CKdBlastEffect: a short fire blast from one point to another. A head moves evenly from
// the start toward the end (carried further by a drift) during the blast; every 50 ms one
// of fifteen particles leaves the head with a random sideways spread, and each live one
// is drawn as a tapered ribbon back to the head, red at the particle, yellow at the head.
// The enemy that breathes it owns the object through its sub level; the blast owns its
// particles, holds its bitmap counted and deals no damage.

#include "KdParticle.h"

#include "ZephBitmap.h"
#include "ZephGO.h"

#include "World/kyUser.h"

#include <array>
#include <string>

class CKdBlastEffect : public CZephGO
{
public:
    static constexpr int NR_PARTICLES = 15;

    // Disabled; loads "kaboom.bmp" with its alpha twin.
    explicit CKdBlastEffect(const std::string& a_Name);
    ~CKdBlastEffect() override = default;

    // A blast of a_Duration ms whose head ends at a_End + a_Drift x the duration in
    // seconds. False, changing nothing, while a blast runs.
    bool Start(const kyVec3d& a_Start, const kyVec3d& a_End, int a_Duration, const kyVec3d& a_Drift);

    const CKdParticle& GetParticle(int a_Index) const { return m_Particles.at(static_cast<size_t>(a_Index)); }
    // The ribbon of a live particle from it back to the head, seen from a_Camera.
    std::array<kyLVertex, 4> BuildRibbon(const CKdParticle& a_Particle, const kyVec3d& a_Camera) const;

    // The head.
    kyVec3d GetPosition() override { return m_Head; }
    void SetPosition(const kyVec3d& a_Position) override { m_Head = a_Position; }

protected:
    // Both only while enabled.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    // Registers the bitmap with a new sub level that lacks it.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void LaunchNext();

    CWexRCPointer<CZephBitmap> m_Bitmap;
    std::array<CKdParticle, NR_PARTICLES> m_Particles;
    kyVec3d m_Start = {};
    kyVec3d m_End = {};
    kyVec3d m_Direction = {};
    kyVec3d m_Travel = {};
    kyVec3d m_Head = {};
    CZephLifeTime m_LifeTimer{ZEPHTIME_NONE};
    CZephLifeTime m_LaunchTimer{ZEPHTIME_NONE};
    int m_NextSlot = 0;
};
