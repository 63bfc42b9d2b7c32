// The actor's pose: transform, rotations, scale and boxes, pushed to the engine actor's
// root attachment, the only place from which the engine takes the actor's placement.

#include "ZephActor.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "ZephApplication.h"
#include "ZephBoundingBox.h"
#include "ZephClock.h"

#include "Actor/kyActor.h"
#include "World/kyWorld.h"

kyVec3d CZephActor::GetPosition()
{
    return m_XForm.Translation;
}

void CZephActor::SetPosition(const kyVec3d& a_Position)
{
    // The transform is complete before UpdateEngineXForm pushes it, so the engine gets the new
    // position within this call.
    m_XForm.Translation = a_Position;
    SetPoseChanged(true);
    m_XFormChanged = true;
    UpdateEngineXForm(true);
}

void CZephActor::SetPositionXYZ(const float& a_X, const float& a_Y, const float& a_Z)
{
    SetPosition({a_X, a_Y, a_Z});
}

void CZephActor::SetXForm(const kyXForm3d& a_XForm)
{
    m_XForm = a_XForm;
    SetPoseChanged(true);
    UpdateEngineXForm(true);
}

void CZephActor::PushXForm()
{
    // Needs an existing engine actor. The changed mark is cleared only after the transform has
    // been handed over.
    WEXASSERT(m_Actor != 0);
    kyActor_SetBoneAttachment(m_Actor, nullptr, &m_XForm);
    m_XFormChanged = false;
}

void CZephActor::UpdateEngineXForm(bool a_Now)
{
    // With true, the mark is set, the push follows at once and clears it again, so a later
    // FlushXForm has nothing left to do.
    m_XFormChanged = a_Now;
    if (m_XFormChanged)
        PushXForm();
}

void CZephActor::FlushXForm()
{
    if (m_XFormChanged)
        PushXForm();
}

void CZephActor::RotateX(float a_Angle)
{
    Rotate(0, a_Angle);
}

void CZephActor::RotateY(float a_Angle)
{
    Rotate(1, a_Angle);
}

void CZephActor::RotateZ(float a_Angle)
{
    Rotate(2, a_Angle);
}

// About the origin: the translation is set aside while the rotation applies.
void CZephActor::Rotate(int a_Axis, float a_Angle)
{
    // Spares the push to the engine, which matters for ApplyRotationSpeed: it calls all three axes
    // even if only one turns.
    if (a_Angle == 0.0f)
        return;
    const kyVec3d position = m_XForm.Translation;
    m_XForm.Translation = {0.0f, 0.0f, 0.0f};
    switch (a_Axis)
    {
    case 0:
        kyXForm3d_RotateX(&m_XForm, a_Angle);
        // A running sum of the angles asked for, kept beside the matrix and not wrapped at a full
        // turn.
        m_Rotation.X += a_Angle;
        break;
    case 1:
        kyXForm3d_RotateY(&m_XForm, a_Angle);
        m_Rotation.Y += a_Angle;
        break;
    default:
        kyXForm3d_RotateZ(&m_XForm, a_Angle);
        m_Rotation.Z += a_Angle;
        break;
    }
    m_XForm.Translation = position;
    m_XFormChanged = true;
    UpdateEngineXForm(true);
}

void CZephActor::ApplyRotationSpeed(int a_Elapsed)
{
    const float seconds = CZephClock::ToSeconds(a_Elapsed);
    // The axes are applied one after another on the same matrix. Rotations do not commute, so
    // another order would give another pose.
    RotateX(seconds * m_RotationSpeed.X);
    RotateY(seconds * m_RotationSpeed.Y);
    RotateZ(seconds * m_RotationSpeed.Z);
}

void CZephActor::SetRotationSpeed(const kyVec3d& a_Speed)
{
    m_RotationSpeed = a_Speed;
    m_HasRotationSpeed = a_Speed.X != 0.0f || a_Speed.Y != 0.0f || a_Speed.Z != 0.0f;
}

void CZephActor::ResetRotation()
{
    // The identity also clears the translation, so the position is saved and put back.
    const kyVec3d position = m_XForm.Translation;
    kyXForm3d_SetIdentity(&m_XForm);
    m_XForm.Translation = position;
    m_Rotation = {0.0f, 0.0f, 0.0f};
    SetPoseChanged(true);
    UpdateEngineXForm(true);
}

void CZephActor::SetDirection(const kyVec3d& a_Direction)
{
    kyVec3d forward = a_Direction;
    // The forward axis of the transform points against the direction asked for.
    kyVec3d_Negate(&forward);
    // A zero vector has no direction; the actor keeps its present rotation.
    if (kyVec3d_Normalize(&forward) == 0.0f)
        return;
    kyVec3d up = {0.0f, 1.0f, 0.0f};
    // Straight up or down, the usual up vector is parallel to forward and their cross product
    // would be zero. Direction (0, 1, 0) gives forward (0, -1, 0) and takes (1, 0, 0) as up
    // instead.
    if (forward.X == 0.0f && forward.Z == 0.0f)
        up = {-forward.Y, 0.0f, 0.0f};
    kyVec3d left;
    kyVec3d_CrossProduct(&up, &forward, &left);
    kyVec3d_Normalize(&left);
    // Makes up perpendicular to both other axes. Left cross forward points down, hence the
    // negation that follows: left (1, 0, 0) and forward (0, 0, 1) give (0, -1, 0).
    kyVec3d_CrossProduct(&left, &forward, &up);
    kyVec3d_Normalize(&up);
    kyVec3d_Negate(&up);
    const kyVec3d position = m_XForm.Translation;
    kyXForm3d_SetFromLeftUpForward(&m_XForm, &left, &up, &forward);
    m_XForm.Translation = position;
    // Later calls of Rotate add to these angles, so they must match the new matrix.
    kyXForm3d_GetEulerAngles(&m_XForm, &m_Rotation);
    m_XFormChanged = true;
    UpdateEngineXForm(true);
}

void CZephActor::SetScale(float a_X, float a_Y, float a_Z)
{
    m_Scale = {a_X, a_Y, a_Z};
    // Outside a world only m_Scale takes the value; the engine actor is not touched.
    if (IsInWorld())
        kyActor_SetScale(GetActor(), a_X, a_Y, a_Z);
}

// A body without any bone box gives the empty box at the position.
kyExtBox CZephActor::GetWorldBox() const
{
    const kyVec3d position = m_XForm.Translation;
    // Starting from the position makes the subtraction below yield zeros if the engine fills
    // nothing in. The result is relative to the position: at X = 100, a box from 90 to 110 becomes
    // -10 to 10.
    kyExtBox box = {position, position};
    kyActor_GetPoseExtBox(GetActor(), &box);
    kyVec3d_Subtract(&box.Min, &position, &box.Min);
    kyVec3d_Subtract(&box.Max, &position, &box.Max);
    return box;
}

kyVec3d CZephActor::GetCenter()
{
    kyVec3d middle;
    kyVec3d_Add(&m_CollisionBox.Min, &m_CollisionBox.Max, &middle);
    const kyVec3d position = GetPosition();
    kyVec3d center;
    // The box is relative, so half the sum of its corners is an offset: -10 and 30 at X = 100 give
    // 110.
    kyVec3d_AddScaled(&position, 0.5f, &middle, &center);
    return center;
}

void CZephActor::UpdateBoundingBox()
{
    m_RenderBox = GetWorldBox();
}

void CZephActor::UpdateCenterBox()
{
    m_CollisionBox = GetWorldBox();
}

void CZephActor::UpdateEngineBoxes()
{
    UpdateBoundingBox();
    UpdateCenterBox();
    // Both boxes must be refreshed from the current pose before this point, as the engine receives
    // them as they stand.
    kyActor_SetCullBox(GetActor(), &m_RenderBox, nullptr);
    kyActor_SetExtBox(GetActor(), &m_CollisionBox, nullptr);
}

bool CZephActor::SweepCollisionBox(const kyVec3d& a_From, const kyVec3d& a_To, int a_UserFlags,
                                   kyVec3d& a_Impact)
{
    const CZephBoundingBox box(GetSubLevel(), m_CollisionBox);
    // The actor's own collision is off during the sweep so that it cannot hit itself. The earlier
    // state is remembered, so an actor that did not collide before does not start to.
    const bool collides = (m_ActorFlags & ACTOR_FLAGS_COLLIDES) != 0;
    SetAllowActorCollision(false);
    kyCollision collision = {};
    const bool hit = box.TestCollision(a_From, a_To, a_UserFlags, collision);
    SetAllowActorCollision(collides);
    if (hit)
        a_Impact = collision.Impact;
    return hit;
}

kyVec3d CZephActor::FindFloor(const kyVec3d& a_Point, int a_UserFlags)
{
    const float depth = 100.0f * CZephApplication::Instance()->GetGeneralWorldScale();
    kyVec3d floor = a_Point;
    // Starts one unit above the point, so a point lying right on the floor still finds it. At Y =
    // 20 and a world scale of 1 the sweep runs from 21 down to -80.
    if (SweepCollisionBox({a_Point.X, a_Point.Y + 1.0f, a_Point.Z}, {a_Point.X, a_Point.Y - depth, a_Point.Z},
                          a_UserFlags, floor))
        return floor;
    WexLogError(__FILE__, __LINE__,
                WexFormat("Actor can't find the floor near [ %f, %f, %f ]", a_Point.X, a_Point.Y, a_Point.Z));
    return a_Point;
}

void CZephActor::FollowWorldModel()
{
    if (!m_FollowModel)
        return;
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    kyXForm3d model;
    kyWorld_GetModelXForm(world, m_FollowModel, &model);
    kyXForm3d delta;
    kyXForm3d_GetInverse(&m_LastModelXForm, &delta);
    // The model's movement since the last call: the inverse of the old transform undoes it, then
    // the new one applies.
    kyXForm3d_Multiply(&model, &delta, &delta);
    const kyVec3d position = GetPosition();
    kyVec3d pivot;
    if (!kyWorld_GetModelPivot(world, m_FollowModel, &pivot))
    {
        ReportError("Could not get model origin.");
        // With the position as pivot the offset below is zero, so the actor turns on the spot and
        // still takes the model's shift.
        pivot = position;
    }
    kyXForm3d carried = m_XForm;
    // The movement applies to the offset from the pivot, which is added back afterwards, so an
    // actor away from the pivot is swung around it.
    kyVec3d_Subtract(&position, &pivot, &carried.Translation);
    kyXForm3d_Multiply(&delta, &carried, &carried);
    kyVec3d_Add(&carried.Translation, &pivot, &carried.Translation);
    // Each call multiplies onto the result of the last one; without this, rounding errors would
    // build up and skew the axes.
    kyXForm3d_Orthonormalize(&carried);
    m_XForm = carried;
    SetPoseChanged(true);
    m_XFormChanged = true;
    FlushXForm();
    // The base for the next call's delta, stored only after this one has been used.
    m_LastModelXForm = model;
}
