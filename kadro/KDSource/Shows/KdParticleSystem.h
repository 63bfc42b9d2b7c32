#pragma once
// CKdParticleSystem: a particle spout placed by an "EffectSpoutEntity" entity: fountains,
// sprays and rising sparks. It launches its 15 particles one at a time from a square
// about its origin into a cone about its axis, each after a random delay; they fly under
// a constant pull, fade and grow between two values and are drawn as camera-facing
// quads, optionally in a colour that swings between two colours. Every random value is
// drawn once, when the spout is made: particle slot i always starts the same way.
// CZephEffectSpout::CreateFromEntity checks the record and makes the spout. The sub level
// owns the object; the record is the world's and the bitmap is held counted.

#include "KdParticle.h"

#include "ZephBitmap.h"
#include "ZephEntityList.h"
#include "ZephGO.h"

#include "Engine/kyVec3d.h"
#include "World/kyUser.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The field record of an "EffectSpoutEntity" entity. Times are seconds, angles degrees,
// percentages 0 to 100; the colours are red, green and blue from 0 to 255.
struct KdEffectSpoutRecord
{
    const char* Name;       // script identifier; the object's name ("ParticleSystem" when empty)
    const char* SecondName; // handed to the game object unchanged
    kyVec3d Origin;
    float LifeTime; // 0 or less: unlimited
    kyVec3d Color1;
    kyVec3d Color2;
    int32_t ColorCycle; // non-zero: the colour swings between the two colours
    float MinDelay;
    float MaxDelay;
    float MinLife;
    float MaxLife;
    int32_t Enabled;
    float Scale;
    float SizePercentageStart;
    float SizePercentageEnd;
    float AlphaPercentageStart;
    float AlphaPercentageEnd;
    float StartRadius; // half the side of the square the particles start in
    float MinSpeed;    // the launch speeds are three times these
    float MaxSpeed;
    const char* BitmapFileName;      // a bare name in the bitmaps folder
    const char* AlphaBitmapFileName; // empty: none
    float MinAngle;                  // from the axis
    float MaxAngle;
    float Gravity;         // the particles fall at 0.75 times this
    const kyVec3d* Target; // the axis points at it; null: straight up
};
static_assert(offsetof(KdEffectSpoutRecord, SecondName) < offsetof(KdEffectSpoutRecord, Origin));
static_assert(offsetof(KdEffectSpoutRecord, ColorCycle) < offsetof(KdEffectSpoutRecord, MinDelay));
static_assert(offsetof(KdEffectSpoutRecord, MaxSpeed) < offsetof(KdEffectSpoutRecord, BitmapFileName));
static_assert(offsetof(KdEffectSpoutRecord, Gravity) < offsetof(KdEffectSpoutRecord, Target));

// "EffectSpoutEntity"
extern const CEntityName ENTITY_EFFECT_SPOUT;

class CKdParticleSystem : public CZephGO
{
public:
    static constexpr int NR_PARTICLES = 15;

    // Where and how particle slot i starts, drawn once.
    struct SLaunch
    {
        kyVec3d m_Position;
        kyVec3d m_Velocity;
        int m_Delay; // ms before the next launch
    };

    // Sets up the particles and draws the launch data from a checked record; no bitmap.
    CKdParticleSystem(const std::string& a_Name, const KdEffectSpoutRecord* a_Entity);
    ~CKdParticleSystem() override = default;

    void SetBitmap(const CWexRCPointer<CZephBitmap>& a_Bitmap) { m_Bitmap = a_Bitmap; }
    // Enabled, launching from slot 0's delay on, for the spout's life.
    void Start();

    const SLaunch& GetLaunch(int a_Slot) const { return m_Launches.at(static_cast<size_t>(a_Slot)); }
    const CKdParticle& GetParticle(int a_Slot) const { return m_Particles.at(static_cast<size_t>(a_Slot)); }
    int CountAlive() const;
    const kyVec3d& GetAxis() const { return m_Axis; }
    const std::array<float, 3>& GetColour() const { return m_Colour; }
    // The half size of a particle with a_LifeLeft of its life left (1 at birth).
    float GetHalfSize(float a_LifeLeft) const;
    // The spout's life in ms; -1: unlimited.
    int GetLifeTime() const { return m_LifeTime; }

    kyVec3d GetPosition() override { return m_Entity->Origin; }
    void SetPosition(const kyVec3d& a_Position) override;

protected:
    // Only near the camera.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // Only while enabled and last found near the camera.
    void DoOnRender() override;
    // "enable" restarts, "disable" stops launching; others go to the base.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Registers the bitmap with a new sub level that lacks it.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void InitParticles();
    void MakeAxes();
    void DrawLaunches();
    void LaunchNext();
    void StepColour(float a_Seconds);
    // The quad of a living particle, facing the camera at a_Camera.
    void BuildQuad(const CKdParticle& a_Particle, const kyVec3d& a_Camera);

    KdEffectSpoutRecord* m_Entity;
    CWexRCPointer<CZephBitmap> m_Bitmap;
    std::array<float, 3> m_Colour;
    // 0 at Color1, 1 at Color2.
    float m_CyclePosition = 0.0f;
    bool m_TowardsColor2 = true;
    std::array<kyLVertex, 4> m_Quad;
    std::array<CKdParticle, NR_PARTICLES> m_Particles;
    std::array<SLaunch, NR_PARTICLES> m_Launches = {};
    kyVec3d m_Axis = {0.0f, 1.0f, 0.0f};
    kyVec3d m_SideA = {};
    kyVec3d m_SideB = {};
    float m_SizeStart;
    float m_SizeEnd;
    float m_QuadScale;
    int m_LifeTime;
    CZephLifeTime m_LaunchTimer{ZEPHTIME_NONE};
    CZephLifeTime m_LifeTimer{ZEPHTIME_NONE};
};

// The factory function of "EffectSpoutEntity": the record's values checked (each bad
// group reported and replaced by its defaults in the record), then the spout.
class CZephEffectSpout
{
public:
    static CZephGO* CreateFromEntity(const KdEffectSpoutRecord* a_Entity);
    // Replaces the invalid values of the record by their defaults; the reports, in the
    // order of the checks.
    static std::vector<std::string> CheckRecord(KdEffectSpoutRecord& a_Record);
};
