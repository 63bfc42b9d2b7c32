#pragma once
// CKdTeleporterFX: the look and sound of a teleporter, placed by a "TeleporterFX" entity.
// Idle, coloured sparks rise from up to four emitter points. "Show" plays a sequence of
// about seven seconds: five points spiral in, each drawing an energy beam from the
// ceiling down to the floor, a glow spreads on the floor, sparks circle in two rings
// that move up and down, then a flash grows towards the camera and the sparks burst
// outwards. A yellow light burns at the teleporter. It never touches another object.
// The sub level owns the object and its light (a child); the record is the world's and
// the bitmaps are held counted.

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
#include <string>

class CZephLight;

// The field record of a "TeleporterFX" entity.
struct KdTeleporterFXRecord
{
    kyVec3d Origin;
    const char* Name; // script identifier and object name ("TeleporterFX" when empty)
    const char* GroupName;
    int32_t Enabled;
    float RadiusTime; // seconds of the light's growth at "Show" and of the sparks' radius
    int32_t Unread1;
    int32_t Unread2;
    // Optional entities whose origin (their first field) is an emitter point.
    const kyVec3d* Emitters[4];
};
static_assert(offsetof(KdTeleporterFXRecord, Origin) < offsetof(KdTeleporterFXRecord, Name));
static_assert(offsetof(KdTeleporterFXRecord, Unread2) < offsetof(KdTeleporterFXRecord, Emitters));

// "TeleporterFX"
extern const CEntityName ENTITY_TELEPORTER_FX;

class CKdTeleporterFX : public CZephGO
{
public:
    static constexpr int NR_SPARKS = 250;
    static constexpr int NR_ORBITERS = 5;
    static constexpr int NR_EMITTERS = 4;
    static constexpr int NR_SOUNDS = 6;
    static constexpr int EMIT_INTERVAL = 750;
    static constexpr int EMIT_INTERVAL2 = 2500;
    static constexpr int FLASH_TIME = 300;
    static constexpr float HUM_VOLUME = 1.9f;
    static constexpr float HUM_FREQUENCY = 0.075f;

    enum EState
    {
        STATE_IDLE = 0,
        STATE_SHOWING = 1,
    };
    enum EBitmap
    {
        BITMAP_GLOW,
        BITMAP_FLASH,
        BITMAP_BEAM,
        BITMAP_SPARK,
        NR_BITMAPS
    };

    using Quad = std::array<kyLVertex, 4>;

    // Named from the record's Name, enabled as the record says.
    static CZephGO* CreateFromEntity(const KdTeleporterFXRecord* a_Entity);
    // Idle, with its light as a child; loads the four bitmaps with their alpha twins.
    CKdTeleporterFX(const std::string& a_Name, const KdTeleporterFXRecord* a_Entity);
    // Lets go of the light.
    ~CKdTeleporterFX() override;

    // The sequence; nothing while it plays.
    void StartShow();

    int GetState() const { return m_State; }
    const CKdParticle& GetSpark(int a_Index) const { return m_Sparks.at(static_cast<size_t>(a_Index)); }
    const CKdParticle& GetOrbiter(int a_Index) const { return m_Orbiters.at(static_cast<size_t>(a_Index)); }
    int CountLivingSparks() const;
    const kyVec3d& GetCeiling() const { return m_Ceiling; }
    const kyVec3d& GetFloor() const { return m_Floor; }
    const kyVec3d& GetFloorNormal() const { return m_FloorNormal; }
    const kyVec3d& GetRingLow() const { return m_RingLow; }
    const kyVec3d& GetRingHigh() const { return m_RingHigh; }
    float GetBeamBottom() const { return m_BeamBottom; }
    int GetEmitterCount() const { return m_EmitterCount; }
    bool GetGlowOn() const { return m_GlowOn; }
    bool GetFlashOn() const { return m_FlashOn; }
    float GetFlashSize() const { return m_FlashSize; }
    const std::array<float, 3>& GetSparkColour() const { return m_SparkColour.GetColour(); }
    // Null once the sub level has let go of it.
    CZephLight* GetLight() const;
    const CKdSoundSlot& GetSound(int a_Slot) const { return m_Sounds.at(static_cast<size_t>(a_Slot)); }

    kyVec3d GetPosition() override { return m_Entity->Origin; }
    void SetPosition(const kyVec3d& a_Position) override { m_Entity->Origin = a_Position; }

protected:
    // Both only while enabled and near the camera.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    // "Show" (false while disabled), "enable", "disable"; others go to the base.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Bitmaps, sounds, the probes of ceiling and floor, the particles and the light in a
    // new sub level.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void Setup(const OwnerPointer& a_SubLevel);
    void InitParticles();
    void EmitSparks(int a_Now, int a_Elapsed);
    // Whether the emission timers ask for a spark now.
    bool EmissionDue(int a_Now);
    // After an emission: the second timer restarts while the first runs, else the first.
    void RestartEmission(int a_Now, int a_Interval, int a_Interval2);
    void EmitIdleSparks(int a_Now);
    void EmitRingSpark(int a_Now);
    void UpdateFloorGlow();
    void UpdateFlash(int a_Now);
    void MoveRings(float a_Seconds);
    // Every living spark, up to a_Count of them (0 or less, or all and more: every one),
    // flies away from the origin.
    void BurstSparks(int a_Count);
    void RenderSparks(kyWorld* a_World, const kyVec3d& a_Camera);
    void RenderBeams(kyWorld* a_World, const kyVec3d& a_Camera);
    float BeamBottomNow();

    KdTeleporterFXRecord* m_Entity;
    std::array<CWexRCPointer<CZephBitmap>, NR_BITMAPS> m_Bitmaps;
    // The light, a CZephLight; the child link empties it.
    CZephGO* m_DynamicLight = nullptr;
    std::array<CKdParticle, NR_SPARKS> m_Sparks;
    std::array<CKdParticle, NR_ORBITERS> m_Orbiters;
    kyVec3d m_Ceiling = {};
    kyVec3d m_Floor = {};
    kyVec3d m_FloorNormal = {0.0f, 1.0f, 0.0f};
    kyVec3d m_RingLow = {};
    kyVec3d m_RingHigh = {};
    bool m_RingRising = true;
    float m_RingTop = 0.0f;
    float m_BeamBottom = 0.0f;
    std::array<kyVec3d, NR_EMITTERS> m_EmitterPoints = {};
    int m_EmitterCount = 0;
    CZephLifeTime m_EmitTimer{ZEPHTIME_NONE};
    CZephLifeTime m_EmitTimer2{ZEPHTIME_NONE};
    CZephLifeTime m_FlashTimer{ZEPHTIME_NONE};
    int m_State = STATE_IDLE;
    bool m_BeamAtFloor = false;
    bool m_GlowOn = false;
    bool m_FlashOn = false;
    float m_FlashSize = 8.0f;
    CKdColourCycle m_SparkColour{500.0f};
    float m_BeamScroll = 0.0f;
    bool m_BeamScrollUp = true;
    float m_GlowSize = 50.0f;
    float m_LightRadiusFactor = 1.0f;
    Quad m_Glow;
    Quad m_Flash;
    std::array<CKdSoundSlot, NR_SOUNDS> m_Sounds;
};
