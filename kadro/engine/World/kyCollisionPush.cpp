// A model moving into a box: the box is pushed out of the model's way unless the push
// would run it into something.
#include "World/kyCollisionWalk.h"
#include "World/kyTrace.h"
#include "World/kyWorldRecord.h"

namespace
{
constexpr float PUSH_BEST = 9999.0f;
constexpr int32_t ALL_USER_FLAGS = -1;
// The way out is tested against everything that could block the box.
constexpr int32_t BLOCKING = KY_COLLIDE_MODELS | KY_COLLIDE_ACTORS;
} // namespace

bool kyTrace_ModelCollision(kyWorld* a_World, kyWorld_Model* a_Model, const kyXForm3d* a_NewXForm,
                            const kyVec3d* a_Mins, const kyVec3d* a_Maxs, const kyVec3d* a_Pos,
                            kyVec3d* a_Out)
{
    *a_Out = *a_Pos;
    const int32_t root = kyCollision_ModelRoot(a_Model);
    if (root < 0)
        return true;
    // Seen from the model, the box moves from where the model was to where it goes.
    const kyVec3d from = kyCollision_ToModel(a_Model, a_Model->XForm, *a_Pos);
    const kyVec3d to = kyCollision_ToModel(a_Model, *a_NewXForm, *a_Pos);
    float best = PUSH_BEST;
    kyCollision_Crossing crossing;
    if (!kyCollision_BoxWalk(a_World->BSP, root, *a_Mins, *a_Maxs, from, to, KY_CONTENTS_SOLID_MASK, &best,
                             &crossing))
        return true;

    kyVec3d normal;
    kyXForm3d_Rotate(a_NewXForm, &crossing.Normal, &normal);
    kyVec3d pushed = kyCollision_ToWorld(a_Model, *a_NewXForm, crossing.Impact);
    kyVec3d_AddScaled(&pushed, KY_COLLISION_STANDOFF, &normal, &pushed);
    kyCollision blocked = {};
    if (kyTrace_WorldCollision(a_World, a_Mins, a_Maxs, a_Pos, &pushed, KY_CONTENTS_SOLID_MASK, BLOCKING,
                               ALL_USER_FLAGS, nullptr, nullptr, &blocked))
        return false;
    *a_Out = pushed;
    return true;
}

bool kyWorld_ModelCollision(kyWorld* a_World, kyWorld_Model* a_Model, const kyXForm3d* a_NewXForm,
                            const kyVec3d* a_Mins, const kyVec3d* a_Maxs, const kyVec3d* a_Pos,
                            kyVec3d* a_Out)
{
    return kyTrace_ModelCollision(a_World, a_Model, a_NewXForm, a_Mins, a_Maxs, a_Pos, a_Out);
}
