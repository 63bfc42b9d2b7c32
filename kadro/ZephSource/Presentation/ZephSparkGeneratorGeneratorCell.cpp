/*
 * Releases a new spark path from the cell's object at each firing. DoExecute notes the object's
 * position, builds a path there, copies the cell's gravity and velocity into it and passes it to
 * the sub level; the cell keeps no pointer to it.
 */
#include "ZephSparkGeneratorGeneratorCell.h"

#include "WexAssert.h"
#include "ZephSparkGeneratorPath.h"

#include <memory>

CZephSparkGeneratorGeneratorCell::CZephSparkGeneratorGeneratorCell(int a_StartTime,
                                                                   const std::string& a_GameObjectName)
    : CZephAnimationCell(a_StartTime), m_GameObjectName(a_GameObjectName)
{
}

void CZephSparkGeneratorGeneratorCell::DoExecute(int /*a_Time*/, int /*a_Step*/, bool /*a_First*/,
                                                 CZephGO* a_GameObject)
{
    CZephGO* go = a_GameObject;
    WEXASSERT(go != 0 && go->GetName()==m_GameObjectName);
    m_ReleasePoint = go->GetPosition();
    auto path =
        std::make_unique<CZephSparkGeneratorPath>(CZephGO::MakeObjectName("GeneratorCell", "EffectSpark"),
                                                  m_ReleasePoint.X, m_ReleasePoint.Y, m_ReleasePoint.Z);
    path->SetEnabled(true);
    path->SetLifeTime(1000);
    path->m_FlightGravity = m_Gravity;
    path->m_FlightVelocity = m_FlightVelocity;
    // In seconds, unlike the life time above; StartSegment turns them into milliseconds.
    path->m_SegmentTimeMin = 0.1f;
    path->m_SegmentTimeMax = 0.13f;
    // Added last, when the path is fully set up; release() gives up the pointer at the hand-over.
    go->GetSubLevel()->AddGameObject(path.release());
}
