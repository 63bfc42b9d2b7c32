#pragma once
// CZephLight: a game object that owns one dynamic point light of its sub level's world.
// It holds an engine light exactly while it is in a sub level and its radius, truncated,
// is above 0. Radius and colour can run between an A and a Z value along interpolators
// the light owns; the light and its radius animation each have a life time. Made from
// "DynamicLightEntity" entities or by the objects that light their surroundings.

#include "ZephAnimation.h"
#include "ZephEntityList.h"
#include "ZephGO.h"
#include "ZephInterpolator.h"

#include "Engine/kyRGBA.h"

#include <cstdint>
#include <memory>
#include <string>

struct kyLight;
struct kyWorld_Model;

// The field record of a "DynamicLightEntity" entity. Radii are whole world units, times
// seconds; texts are null or the entity's value.
struct SZephDynamicLightEntity
{
    const char* m_Name; // object name and WexName
    const char* m_Group;
    kyVec3d m_Origin;
    int32_t m_RadiusA;
    int32_t m_RadiusZ;
    int32_t m_RadiusAnimType;
    const char* m_RadiusAnimLetters;
    float m_RadiusAnimTime;
    kyRGBA m_ColorA;
    kyRGBA m_ColorZ;
    int32_t m_ColorAnimType;
    const char* m_ColorAnimLetters;
    float m_ColorAnimTime;
    int32_t m_TurnWithModel;
    int32_t m_CastShadow;
    kyWorld_Model* m_Model;
    int32_t m_Active;
    int32_t m_Unused;
    const char* const* m_Corona; // the corona entity's record, whose first field is its name
    int32_t m_UseZ;
};

// "DynamicLightEntity"
extern const CEntityName ENTITY_DYNAMIC_LIGHT;

class CZephEffectCorona;

class CZephLight : public CZephGO
{
public:
    // The factory function of the entity class: a light named after the entity, enabled
    // and lit at its A or Z radius when the entity is active, else disabled and unlit.
    static CZephGO* CreateFromEntity(const SZephDynamicLightEntity* a_Entity);

    // White, radius 0, unlimited, using its Z values.
    explicit CZephLight(const std::string& a_Name);
    ~CZephLight() override;

    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override;
    virtual void SetPositionXYZ(float a_X, float a_Y, float a_Z);

    // Each setter brings the engine light up to date.
    void SetRadius(float a_Radius);
    float GetRadius() const { return m_Radius; }
    // The alpha is always 255.
    void SetColor(const kyRGBA& a_Color);
    const kyRGBA& GetColor() const { return m_Color; }
    void SetCastShadow(bool a_CastShadow);
    void SetTurnWithModel(bool a_TurnWithModel);
    bool GetTurnWithModel() const { return m_TurnWithModel; }
    // A model also gives the light a cell that keeps it on the model every 100 ms.
    void SetModel(kyWorld_Model* a_Model);
    void SetBasePosition(float a_X, float a_Y, float a_Z);
    const kyVec3d& GetBasePosition() const { return m_BasePosition; }

    // The ends of the animations. A Z radius below the A radius is refused with an error.
    void SetRadiusAZ(float a_RadiusA, float a_RadiusZ);
    void SetColorAZ(const kyRGBA& a_ColorA, const kyRGBA& a_ColorZ);
    // A time above 0 seconds animates along the letters with an interpolator of the type;
    // otherwise the quantity stays where it is.
    void SetRadiusAnimation(const std::string& a_Letters, float a_Time, int a_Type);
    void SetColorAnimation(const std::string& a_Letters, float a_Time, int a_Type);
    // The same setters by the names of the effects that make short-lived lights.
    void SetRadiusTime(const std::string& a_Letters, float a_Time, int a_Type)
    {
        SetRadiusAnimation(a_Letters, a_Time, a_Type);
    }
    void SetColorTime(const std::string& a_Letters, float a_Time, int a_Type)
    {
        SetColorAnimation(a_Letters, a_Time, a_Type);
    }
    void SetStoredFlag(bool a_TurnWithModel) { SetTurnWithModel(a_TurnWithModel); }
    void SetStoredValue(kyWorld_Model* a_Model) { SetModel(a_Model); }
    // Milliseconds from the next frame call on; ZEPHTIME_NONE for no end.
    void SetLifeTime(int a_LifeTime) { m_LifeTime = CZephLifeTime(a_LifeTime); }
    void SetRadiusLifeTime(int a_LifeTime) { m_RadiusLifeTime = CZephLifeTime(a_LifeTime); }
    bool GetUseZ() const { return m_UseZ; }
    void SetUseZ(bool a_UseZ) { m_UseZ = a_UseZ; }
    const std::string& GetCoronaWexName() const { return m_CoronaWexName; }
    // The corona of the corona WexName in the light's sub level, found by WexName once and
    // by object name after; null when there is none (a fruitless walk forgets the WexName).
    CZephEffectCorona* FindCorona();
    // Hands colour and brightness to the corona; stays pending while there is none.
    void UpdateCorona();
    bool GetCoronaPending() const { return m_CoronaPending; }

    // Run in every frame call; never asked whether it is finished.
    CZephAnimation& GetAnimation() { return m_Animation; }

    bool HasEngineLight() const { return m_Light != nullptr; }
    // The lights that hold an engine light now.
    static int GetNumberOfLights();
    // The same, by the name of the game's frame information.
    static int GetLightCount() { return GetNumberOfLights(); }

protected:
    // With a model: a cell that keeps the light on it every 100 ms.
    void AddPositionCell();
    // The animation's cells, radius and colour animation, then removal once the life time
    // has run out.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // "SetRadiusTime", "SetRadius", "enable", "disable"; others go to the base.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // The engine light leaves the old world and is made anew in the new one.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void AddEngineLight(kyWorld* a_World);
    void RemoveEngineLight(kyWorld* a_World);
    // False after an error line when the engine refuses the attributes.
    bool UpdateLightAttributes();
    // The A or Z radius, by m_UseZ.
    float GetStartRadius() const { return m_UseZ ? m_RadiusZ : m_RadiusA; }
    bool OnSetRadiusTime(const CWSArgs& a_Arguments);
    bool OnSetRadius(const CWSArgs& a_Arguments);
    void Activate(bool a_Enable);
    // With "DebugLight" on: the text, a space and the WexName.
    void Trace(const char* a_Text) const;

    bool m_TurnWithModel = false;
    bool m_CastShadow = false;
    kyRGBA m_Color{255.0f, 255.0f, 255.0f, 255.0f};
    kyLight* m_Light = nullptr;
    kyWorld_Model* m_Model = nullptr;
    kyVec3d m_BasePosition{0.0f, 0.0f, 0.0f};
    kyVec3d m_Position{0.0f, 0.0f, 0.0f};
    float m_Radius = 0.0f;
    CZephLifeTime m_LifeTime{ZEPHTIME_NONE};
    CZephLifeTime m_RadiusLifeTime{ZEPHTIME_NONE};
    std::unique_ptr<CZephInterpolator> m_RadiusInterpolator;
    std::unique_ptr<CZephInterpolator> m_ColorInterpolator;
    float m_RadiusA = 0.0f;
    float m_RadiusZ = 0.0f;
    kyRGBA m_ColorA{255.0f, 255.0f, 255.0f, 255.0f};
    kyRGBA m_ColorZ{255.0f, 255.0f, 255.0f, 255.0f};
    bool m_UseZ = true;
    float m_RadiusAnimTime = 0.0f;
    std::string m_RadiusAnimLetters;
    int m_RadiusAnimType = 0;
    std::string m_CoronaWexName;
    CZephAnimation m_Animation{this};
    std::string m_CoronaName;
    bool m_CoronaPending = true;
};
