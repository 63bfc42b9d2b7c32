#pragma once
// CZephSparkGeneratorGeneratorCell: a cell that releases one spark path at the position of
// the game object it belongs to each time it fires. The paths go to the object's sub level.

#include "ZephAnimationCell.h"

#include "Engine/kyVec3d.h"

#include <string>

class CZephSparkGeneratorGeneratorCell : public CZephAnimationCell
{
public:
    CZephSparkGeneratorGeneratorCell(int a_StartTime, const std::string& a_GameObjectName);

    const kyVec3d& GetReleasePoint() const { return m_ReleasePoint; }
    const char* GetClassName() const override { return "CZephSparkGeneratorGeneratorCell"; }

    // Given to every path.
    kyVec3d m_FlightVelocity{0.0f, 0.0f, 0.0f};
    float m_Gravity = 9.8f;

protected:
    // A path of 1000 ms with segments of 100 to 130 ms, at the object, which must be the
    // one named.
    void DoExecute(int a_Time, int a_Step, bool a_First, CZephGO* a_GameObject) override;

private:
    std::string m_GameObjectName;
    kyVec3d m_ReleasePoint{0.0f, 0.0f, 0.0f};
};
