#pragma once
// CKdFairy: a glowing fairy placed by a "Fairy" entity. "enable" sends it along up to ten
// path points of the entity, shedding sparks, with five small lights circling it on
// ribbon trails, a pulsing yellow light and a flower-shaped body of four layered,
// camera-facing quads; when its flight time is over it bursts into sparks and goes out.
// It never touches another object. On a computer marked low-end only two body quads are
// left: no light, trails, sparks or circling lights. The sub level owns the object and
// its light (a child); the fairy owns its trails; the record is the world's and the
// bitmaps are held counted.

#include "KdColourCycle.h"
#include "KdParticle.h"
#include "KdSoundSlot.h"

#include "ZephBitmap.h"
#include "ZephEntityList.h"
#include "ZephGO.h"

#include "Engine/kyVec3d.h"
#include "World/kyUser.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CZephEffectTexturedTrail;
class CZephLight;

// The field record of a "Fairy" entity.
struct KdFairyRecord
{
    static constexpr int MAX_PATH = 10;

    kyVec3d Origin;
    const char* Name; // script identifier and object name ("Fairy" when empty)
    const char* GroupName;
    int32_t Enabled;
    float FlightTime; // seconds
    int32_t Unread;
    int32_t PathCount; // path points to use; more than 10 are set to 10
    // Optional entities whose origin (their first field) is a path point.
    const kyVec3d* Path[MAX_PATH];
};
static_assert(offsetof(KdFairyRecord, Origin) < offsetof(KdFairyRecord, Name));
static_assert(offsetof(KdFairyRecord, PathCount) < offsetof(KdFairyRecord, Path));

// "Fairy"
extern const CEntityName ENTITY_FAIRY;

class CKdFairy : public CZephGO
{
public:
    static constexpr int NR_SPARKS = 50;
    static constexpr int NR_ORBITERS = 5;
    static constexpr int NR_SOUNDS = 6;
    static constexpr int EMIT_INTERVAL = 250;
    static constexpr int EMIT_INTERVAL2 = 2500;
    static constexpr float BODY_SIZE = 15.0f;

    enum EQuad
    {
        QUAD_HALO,
        QUAD_CORE,
        QUAD_PETAL1,
        QUAD_PETAL2,
        NR_QUADS
    };

    using Quad = std::array<kyLVertex, 4>;

    // Named from the record's Name, enabled as the record says; it flies on "enable".
    static CZephGO* CreateFromEntity(const KdFairyRecord* a_Entity);
    // Waiting, with its light and trails unless the computer is low-end; loads the four
    // bitmaps with their alpha twins.
    CKdFairy(const std::string& a_Name, const KdFairyRecord* a_Entity);
    // Deletes the trails and lets go of the light.
    ~CKdFairy() override;

    // A new flight from the origin; nothing while one runs.
    void Start();

    bool GetStarted() const { return m_Started; }
    bool GetTrailsOn() const { return m_TrailsOn; }
    const CKdParticle& GetBody() const { return m_Body; }
    const CKdParticle& GetSpark(int a_Index) const { return m_Sparks.at(static_cast<size_t>(a_Index)); }
    const CKdParticle& GetOrbiter(int a_Index) const { return m_Orbiters.at(static_cast<size_t>(a_Index)); }
    int CountLivingSparks() const;
    const kyVec3d& GetFairyPosition() const { return m_FairyPosition; }
    const Quad& GetQuad(int a_Quad) const { return m_Quads.at(static_cast<size_t>(a_Quad)); }
    float GetPulse() const { return m_Pulse; }
    // Null on a low-end computer or once the sub level has let go of it.
    CZephLight* GetLight() const;
    const CKdSoundSlot& GetSound(int a_Slot) const { return m_Sounds.at(static_cast<size_t>(a_Slot)); }
    bool GetIsLowEnd() const { return m_LowEnd; }

    kyVec3d GetPosition() override { return m_Entity->Origin; }
    void SetPosition(const kyVec3d& a_Position) override { m_Entity->Origin = a_Position; }

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    // "enable" also starts a flight, "disable"; others go to the base.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Bitmaps, sounds, particles, light and trails in a new sub level; the trails leave
    // the old one.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void Setup();
    void SetupPath();
    void EmitSparks(int a_Now);
    // Up to a_Count dead sparks (below 1 or above 49: all) fly out from the fairy.
    void BurstSparks(int a_Count);
    void LaunchSpark(CKdParticle& a_Spark, const kyVec3d& a_Position, float a_Speed, bool a_NegateY);
    void UpdateOrbiters(int a_Now, int a_Elapsed);
    void UpdateBody(int a_Elapsed);
    void StepPulse(float a_Seconds);
    void BuildBodyQuads();
    void PlayOnce(int a_Slot);
    void PlayLoop(int a_Slot);

    KdFairyRecord* m_Entity;
    bool m_LowEnd;
    std::array<CWexRCPointer<CZephBitmap>, 4> m_Bitmaps;
    // The light, a CZephLight; the child link empties it.
    CZephGO* m_DynamicLight = nullptr;
    std::array<std::unique_ptr<CZephEffectTexturedTrail>, NR_ORBITERS> m_Trails;
    CKdParticle m_Body;
    kyVec3d m_FairyPosition = {};
    std::array<CKdParticle, NR_SPARKS> m_Sparks;
    std::array<CKdParticle, NR_ORBITERS> m_Orbiters;
    std::array<kyVec3d, KdFairyRecord::MAX_PATH> m_PathPoints = {};
    CZephLifeTime m_EmitTimer{ZEPHTIME_NONE};
    CZephLifeTime m_EmitTimer2{ZEPHTIME_NONE};
    float m_Pulse = 1.0f;
    float m_CounterPulse = 1.0f;
    bool m_PulseRising = true;
    float m_Spin = 0.0f;
    CKdColourCycle m_Colour{500.0f};
    bool m_Started = false;
    bool m_TrailsOn = false;
    std::array<Quad, NR_QUADS> m_Quads;
    std::array<CKdSoundSlot, NR_SOUNDS> m_Sounds;
};
