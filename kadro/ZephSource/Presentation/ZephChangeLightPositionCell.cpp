/*
 * Works out a light's position afresh at each firing from its base position and the model's
 * present transform, so no error builds up between firings: a light that turns with its model is
 * carried around the model's pivot, and any other light is only shifted by the translation.
 */
#include "ZephChangeLightPositionCell.h"

#include "WexAssert.h"
#include "ZephLight.h"

#include "Engine/kyXForm3d.h"
#include "World/kyWorld.h"

CZephChangeLightPositionCell::CZephChangeLightPositionCell(int a_StartTime,
                                                           const std::string& a_DynamicLightName,
                                                           kyWorld_Model* a_Model)
    : CZephAnimationCell(a_StartTime), m_DynamicLightName(a_DynamicLightName), m_Model(a_Model)
{
}

void CZephChangeLightPositionCell::DoExecute(int /*a_Time*/, int /*a_Step*/, bool /*a_First*/,
                                             CZephGO* a_GameObject)
{
    CZephGO* go = a_GameObject;
    WEXASSERT(go != 0 && go->GetName()==m_DynamicLightName);
    if (m_Model == nullptr)
        return;
    auto* light = dynamic_cast<CZephLight*>(go);
    WEXASSERT_MSG(light != NULL, "Couldn't cast game object to light.");
    kyWorld* world = light->GetSubLevel()->GetKyrrexWorld();
    kyXForm3d transform;
    kyWorld_GetModelXForm(world, m_Model, &transform);
    const kyVec3d& base = light->GetBasePosition();
    kyVec3d position;
    if (light->GetTurnWithModel())
    {
        // The transform turns about the origin, so the pivot is taken off first and added back
        // afterwards. With base x 10 and pivot x 8 the offset is 2; a half turn about z makes it
        // -2, which puts the light at x 6.
        kyVec3d pivot;
        kyWorld_GetModelPivot(world, m_Model, &pivot);
        kyVec3d fromPivot;
        kyVec3d_Subtract(&base, &pivot, &fromPivot);
        kyXForm3d_Transform(&transform, &fromPivot, &position);
        kyVec3d_Add(&position, &pivot, &position);
    }
    else
        kyVec3d_Add(&base, &transform.Translation, &position);
    light->SetPosition(position);
}
