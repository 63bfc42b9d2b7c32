#pragma once
// CZephEffectFog: the game object of an "EffectFogEntity" that sets the engine wrapper's
// distance fog while its sub level runs: on or off, colour, start and end. With its
// distance-dependent flag the fog end moves outwards by twice the player's distance from
// the object. It writes into the one CDistanceFogSettings of the engine wrapper, whose
// next frame begin hands the values to the engine; several fog objects share that set
// and the last one applied wins. It keeps nothing of the entity record.

#include "ZephEntityList.h"
#include "ZephGO.h"

#include "Engine/kyVec3d.h"

#include <cstddef>
#include <cstdint>

// The field record of an "EffectFogEntity"; distances in texels.
struct SZephEffectFogEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_GroupName;
    float m_Color[4]; // red, green, blue 0 to 255 and a fourth value
    float m_MinDistance;
    float m_MaxDistance;
    int32_t m_DistanceDependent;
    int32_t m_FogOn;
};
static_assert(offsetof(SZephEffectFogEntity, m_GroupName) < offsetof(SZephEffectFogEntity, m_Color));
static_assert(offsetof(SZephEffectFogEntity, m_MaxDistance) <
              offsetof(SZephEffectFogEntity, m_DistanceDependent));

// "EffectFogEntity"
extern const CEntityName ENTITY_EFFECT_FOG;

class CZephEffectFog : public CZephGO
{
public:
    // The factory function: named after the entity, else numbered "EffectFog"; always
    // enabled. A negative distance of the level data is reported and becomes 0.
    static CZephGO* CreateFromEntity(const SZephEffectFogEntity* a_Entity);
    explicit CZephEffectFog(const std::string& a_Name);

    // Each setter writes through to the engine while the object is in a sub level.
    void SetColour(const float a_Color[4]);
    // Fails "a_MinDistanceTexels >= 0" for a negative distance.
    void SetMinDistance(float a_MinDistanceTexels);
    // Fails "a_MaxDistanceTexels >= 0" for a negative distance.
    void SetMaxDistance(float a_MaxDistanceTexels);
    void SetFogOn(bool a_FogOn);
    void SetDistanceDependent(bool a_DistanceDependent);
    // The distance to the sub level's player (0 without one, or while not distance
    // dependent); true when it changed.
    bool UpdatePlayerDistance();
    // Raises the engine's changed flag for every value it writes; nothing outside a sub
    // level or without the engine wrapper.
    void ApplyToEngine();
    // Off for the object and, when on, for the engine.
    void SwitchFogOff();

    bool GetFogOn() const { return m_FogOn; }
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    float GetPlayerDistance() const { return m_PlayerDistance; }
    bool GetDistanceDependent() const { return m_DistanceDependent; }

    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

protected:
    // Re-applies only when the player distance changed.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // "enable" and "disable" switch the fog, not the object.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Leaving switches the fog off; joining applies the object's values.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    kyVec3d m_Position{0.0f, 0.0f, 0.0f};
    bool m_FogOn = false;
    float m_Color[4] = {255.0f, 255.0f, 255.0f, 255.0f};
    float m_MinDistance = 320.0f;
    float m_MaxDistance = 1600.0f;
    float m_PlayerDistance = 0.0f;
    bool m_DistanceDependent = false;
};
