#pragma once
// CZephEffectBolt: a flickering band of lightning between two points, a chain of short
// jittered segments laid as camera-facing quads that stay in the world until their life
// runs out. It flashes for a set time, pauses for a random delay and flashes again,
// firing "OnFlashCommand" and "AfterFlashCommand", and hurts the player on its straight
// line while it grows. Made from "EffectBoltEntity" entities; the record belongs to the
// level's entity set. The bolt owns its segment polygons and removes them from the world.

#include "ZephEntityList.h"
#include "ZephGO.h"

#include "World/kyUser.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CZephBitmap;

// The field record of an "EffectBoltEntity" entity.
struct SZephEffectBoltEntity
{
    const char* m_Name;
    const char* m_Group;
    kyVec3d m_Start;
    int32_t m_Enabled;
    float m_Randomness;         // 0 to 5
    int32_t m_NumberOfSegments; // 1 to 128
    int32_t m_Segmentwidth;     // at least 1
    const char* m_Bitmap;
    const kyVec3d* m_End; // null: "No endpoint specified"
    float m_DelaySecondsMin;
    float m_DelaySecondsMax;
    float m_BoltDurationSeconds; // at least 0.1
    float m_DamageToPlayer;      // per second
    const char* m_FlashCommand;
    const char* m_AfterFlashCommand;
};

// "EffectBoltEntity"
extern const CEntityName ENTITY_EFFECT_BOLT;

// The growing chain and the ring of its polygons in the world.
struct SZephBoltSegments
{
    std::array<kyLVertex, 4> m_Vertices{};
    kyVec3d m_Head{};
    kyVec3d m_EdgeMinus{};
    kyVec3d m_EdgePlus{};
    int m_BoltCount = 0;
    int m_RingIndex = 0;
    std::vector<kyUserPoly*> m_Polygons;
    std::vector<float> m_Lives;
    float m_Accumulator = 0.0f;
    bool m_Finished = false;
};

// The bolt's settings and timing.
struct SZephBolt
{
    SZephBoltSegments m_Segments;
    float m_PreDelay = 0.0f;
    kyVec3d m_Start{};
    kyVec3d m_End{};
    int m_SegmentLength = 0;
    float m_SegmentWidth = 8.0f;
    float m_Jitter = 0.1f;
    int m_RingSize = 0;
    float m_SegmentLife = 0.0f;
    float m_StepTime = 0.0f;
    float m_FlashDuration = 0.1f;
    float m_FlashLeft = 0.1f;
    float m_Pause = 0.0f;
    float m_PauseMin = 0.0f;
    float m_PauseMax = 0.0f;
    float m_PauseLeft = 0.0f;
    bool m_Flashing = false;
    std::string m_FlashCommand;
    std::string m_AfterFlashCommand;
    bool m_FlashStart = true;
    float m_DamagePerSecond = 10.0f;
};

class CZephEffectBolt : public CZephGO
{
public:
    // The factory function: named after the entity, else numbered "EffectBolt"; null,
    // after a report, when the bitmap name is not a bare file name.
    static CZephGO* CreateFromEntity(SZephEffectBoltEntity* a_Entity);
    // Bad entity values are reported and replaced.
    CZephEffectBolt(const std::string& a_Name, SZephEffectBoltEntity* a_Entity);
    // Its segments left the world with the bolt's sub level.
    ~CZephEffectBolt() override;

    // The entity's start point.
    kyVec3d GetPosition() override { return m_Entity->m_Start; }
    // A bolt stays where its entity is.
    void SetPosition(const kyVec3d& /*a_Position*/) override {}

    // One step of a_Seconds; false when the pre-delay swallowed it.
    bool UpdateBolt(float a_Seconds);
    const SZephBolt& GetBolt() const { return *m_Bolt; }

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // "enable"; "disable" also removes every segment. Others go to the base.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Leaving takes the segments out of the old world.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void CheckEntityValues(SZephEffectBoltEntity& a_Values);
    float DrawPause() const;
    void ExpireSegments(kyWorld* a_World, float a_Seconds);
    void UpdateTiming(float a_Seconds, bool& a_Grow);
    void HurtPlayer(float a_Seconds);
    // Adds segments while time is accumulated, up to the end point.
    void Grow(kyWorld* a_World);
    kyVec3d NextPoint();
    void AddSegment(kyWorld* a_World, const kyVec3d& a_Next);
    void RemoveSegments(kyWorld* a_World);

    const SZephEffectBoltEntity* m_Entity;
    std::unique_ptr<SZephBolt> m_Bolt;
    CWexRCPointer<CZephBitmap> m_Bitmap;
    int m_FlashStartCounter = 0;
};
