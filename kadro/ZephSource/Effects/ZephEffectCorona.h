#pragma once
// CZephEffectCorona: a glow drawn as one textured point at a fixed place. Its radius
// follows the camera's distance between a minimum and a maximum, it shows only while its
// place is seen, in front of the camera and not behind a wall, and it fades in and out.
// Made from "EffectCoronaEntity" entities; dynamic lights and planetoids set its colour,
// alpha and size factor. It reads its entity record only while it is made.

#include "ZephEntityList.h"
#include "ZephGO.h"

#include "Engine/kyRGBA.h"
#include "World/kyUser.h"

#include <cstdint>
#include <memory>

class CZephBitmap;

// The field record of an "EffectCoronaEntity" entity.
struct SZephEffectCoronaEntity
{
    const char* m_Name;
    const char* m_Group;
    kyVec3d m_Origin;
    int32_t m_Enabled;
    float m_RadiusMin;
    float m_RadiusMax;
    float m_RadiusDistanceMin;
    float m_RadiusDistanceMax;
    float m_FadeTime; // seconds; 0 or less: no fading
    kyRGBA m_Color;   // the alpha is not read
    const char* m_AlphaBitmap;
};

// "EffectCoronaEntity"
extern const CEntityName ENTITY_EFFECT_CORONA;

// The glow's state.
struct SZephCoronaData
{
    float m_Radius = 0.0f; // the current radius
    int m_Leaf = 0;
    kyLVertex m_Vertex{};
    float m_FadeTime = 0.0f;
    float m_RadiusMin = 1.0f;
    float m_RadiusMax = 10.0f;
    float m_RadiusDistanceMax = 1000.0f;
    float m_RadiusDistanceMin = 100.0f;
    float m_SizeFactor = 1.0f;
};

class CZephEffectCorona : public CZephGO
{
public:
    // Frame calls at most this often, in milliseconds.
    static constexpr int FRAME_CALL_INTERVAL = 79;

    // The factory function: named after the entity, else numbered "EffectCorona".
    static CZephGO* CreateFromEntity(SZephEffectCoronaEntity* a_Entity);
    // Bad radii, distances or alpha bitmap name are reported and replaced, in the record
    // too; an empty alpha bitmap name means none.
    CZephEffectCorona(const std::string& a_Name, SZephEffectCoronaEntity* a_Entity);
    ~CZephEffectCorona() override;

    kyVec3d GetPosition() override;
    void SetPosition(const kyVec3d& a_Position) override;

    // Red, green and blue of the glow; its alpha stays.
    void SetCoronaColor(const kyRGBA& a_Color);
    // 0 to 255.
    void SetCoronaAlpha(float a_Alpha);
    // The factor on the drawn size.
    void SetCoronaScale(float a_Factor);
    // The same, by the name of the lights that drive the corona.
    void SetCoronaFactor(float a_Factor) { SetCoronaScale(a_Factor); }

    const SZephCoronaData& GetCorona() const { return *m_Corona; }
    // The radius the glow aims at from a camera a_Distance away.
    float GetTargetRadius(float a_Distance) const;
    // One step of a_Seconds: seen or not, the radius grows or fades towards its target.
    void UpdateCorona(float a_Seconds);

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // One point polygon for the next frame while the glow has a radius.
    void DoOnRender() override;

private:
    static bool CoronasDisabled();
    // Whether the glow is seen from the camera: its leaf visible, in front, no wall between.
    bool IsSeen(kyWorld* a_World, const kyVec3d& a_Eye, const kyVec3d& a_Forward);

    std::unique_ptr<SZephCoronaData> m_Corona;
    CWexRCPointer<CZephBitmap> m_Bitmap;
};
