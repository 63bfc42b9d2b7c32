#pragma once
// CKdVanishEffect: a swirl of fifteen purple particles circling about the vertical axis
// under an actor. In mode 0 it sinks from 75 above the ground to the ground, narrowing
// and growing opaque; in mode 1 it rises from the ground to 50 above it, widening and
// fading. A boss makes one and starts it before and after it moves away. The effect
// owns its particles and holds its bitmap counted; the actor is not owned and is read
// only when the effect starts.

#include "KdParticle.h"

#include "ZephBitmap.h"
#include "ZephGO.h"

#include <array>
#include <string>

class CKdVanishEffect : public CZephGO
{
public:
    static constexpr int NR_PARTICLES = 15;
    static constexpr int MODE_SINK = 0;
    static constexpr int MODE_RISE = 1;

    // Disabled; loads "strail.bmp" with its alpha twin.
    explicit CKdVanishEffect(const std::string& a_Name);
    ~CKdVanishEffect() override = default;

    // Under a_Object, which must be an actor, in the sub level of the effect. False for
    // no object or while already running in that mode; the other mode restarts it.
    bool Start(CZephGO* a_Object, int a_Mode);

    int GetMode() const { return m_Mode; }
    int GetLaunched() const { return m_Launched; }
    const kyVec3d& GetFrom() const { return m_From; }
    const kyVec3d& GetTo() const { return m_To; }
    const CKdParticle& GetParticle(int a_Index) const
    {
        return m_Particles.at(static_cast<size_t>(a_Index)).m_Particle;
    }

    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

protected:
    // Both only while enabled and near the camera.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    // Registers the bitmap with a new sub level that lacks it.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    struct SEntry
    {
        kyVec3d m_Anchor = {};
        CKdParticle m_Particle;
    };

    // The ground below the start position and the particles' way for the mode.
    void Setup();
    // The exact impact below the position; the position itself over a void.
    kyVec3d FindGround();
    void Update(int a_Now, int a_Elapsed);
    void Render();
    int LaunchInterval() const;

    CWexRCPointer<CZephBitmap> m_Bitmap;
    std::array<SEntry, NR_PARTICLES> m_Particles;
    CWexRCPointer<CZephObjectReference> m_Object;
    kyVec3d m_Position = {};
    int m_Mode = MODE_SINK;
    CZephLifeTime m_LaunchTimer{ZEPHTIME_NONE};
    int m_Launched = 0;
    kyVec3d m_From = {};
    kyVec3d m_To = {};
};
