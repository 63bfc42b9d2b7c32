#pragma once
// CZephCreateLightCell: a cell that, at its first firing, makes a dynamic light at the
// position of the game object it belongs to, from a light description the cell owns, with
// a life time of its own. The light goes to the object's sub level and lives on without
// the cell; explosions use it for their flash.

#include "ZephAnimationCell.h"
#include "ZephLight.h"

#include <string>

class CZephCreateLightCell : public CZephAnimationCell
{
public:
    // "CreateDynamicLight": radius 50 to 300 and grey (155) to dark (55) along "az" with a
    // pattern time of 0 (fixed), enabled, at its Z values, living 1000 ms.
    CZephCreateLightCell(int a_StartTime, const std::string& a_GameObjectName);

    // The radius follows a_Pattern from a_RadiusMin to a_RadiusMax over a_Time seconds;
    // asserts that neither radius is negative.
    void SetRadiusRange(float a_Time, const std::string& a_Pattern, int a_RadiusMin, int a_RadiusMax,
                        int a_Type);
    // The Z radius; asserts "a_Radius >= 0".
    void SetRadius(int a_Radius);
    // Both ends of the colour.
    void SetColor(const kyRGBA& a_Color);
    // Milliseconds, ZEPHTIME_NONE for a light that stays.
    void SetDuration(int a_Duration) { m_Duration = a_Duration; }
    int GetDuration() const { return m_Duration; }
    const SZephDynamicLightEntity& GetDescription() const { return m_Entity; }
    const char* GetClassName() const override { return "CZephCreateLightCell"; }

protected:
    // The first firing makes the light at the object, which must be the one named.
    void DoExecute(int a_Time, int a_Step, bool a_First, CZephGO* a_GameObject) override;

private:
    std::string m_GameObjectName;
    int m_Duration = 1000;
    std::string m_RadiusPattern = "az";
    std::string m_ColorPattern = "az";
    SZephDynamicLightEntity m_Entity{};
};
