/*
 * Keeps a textured square under its owner in two steps per frame. The frame call copies the
 * owner's position, probes for ground and lays the square along the plane it found; the render
 * call then hands that stored square to the world. Both look the owner up through the reference
 * and stop the effect when it no longer resolves.
 */
#include "KdShadowEffect.h"

#include "KdEffectBitmap.h"
#include "KdParticle.h"

#include "ZephActor.h"
#include "ZephCollision.h"
#include "ZephSubLevel.h"

#include "World/kyWorld.h"

namespace
{
// Below the owner, the ground probe reaches this far.
constexpr float PROBE_DEPTH = 10000.0f;
// Starting above the owner's position lets the probe find ground level with it or slightly higher.
// For an owner at height 100 it runs from 110 down to -9900.
constexpr float PROBE_RISE = 10.0f;
} // namespace

CKdShadowEffect::CKdShadowEffect(const std::string& a_Name)
    : CZephGO(a_Name), m_Bitmap(KdLoadEffectBitmap("KdSdw.bmp", "KdSdw_a.bmp")),
      m_Quad{{
          {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f},
          {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 255.0f, 255.0f, 255.0f, 255.0f},
          {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f},
          {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f},
      }}
{
}

CZephGO* CKdShadowEffect::GetOwner() const
{
    return m_Owner.IsNull() ? nullptr : CZephObjectReference::GetGO(m_Owner);
}

// A different owner may be passed while running: the reference is simply replaced, without a Stop
// in between.
bool CKdShadowEffect::Start(CZephGO* a_Owner)
{
    if (!a_Owner || (m_Running && GetOwner() == a_Owner))
        return false;
    m_Running = true;
    m_Owner = a_Owner->GetReference();
    SetEnabled(true);
    return true;
}

void CKdShadowEffect::Stop()
{
    if (!m_Running)
        return;
    m_Running = false;
    m_Owner = CWexRCPointer<CZephObjectReference>();
    SetEnabled(false);
}

void CKdShadowEffect::DoOnFrameCall(int /*a_Now*/, int /*a_Elapsed*/)
{
    if (m_Running)
        Update();
}

void CKdShadowEffect::Update()
{
    CZephGO* owner = GetOwner();
    if (!owner)
    {
        Stop();
        return;
    }
    // Must precede FindGround, which probes from m_Position and not from the owner.
    m_Position = owner->GetPosition();
    kyVec3d ground;
    kyVec3d normal;
    FindGround(*owner, ground, normal);
    kyVec3d a;
    kyVec3d b;
    KdGetPlaneAxes(normal, a, b);
    kyVec3d_Scale(&a, m_Radius, &a);
    kyVec3d_Scale(&b, m_Radius, &b);
    KdPlaceQuad(m_Quad, ground, a, b);
}

void CKdShadowEffect::FindGround(CZephGO& a_Owner, kyVec3d& a_Point, kyVec3d& a_Normal)
{
    const kyVec3d& above = m_Position;
    CZephCollision query(GetSubLevel());
    // The owner is never its own ground.
    query.AddIgnoreGameObject(&a_Owner);
    // The probe collides with actors too, so an owner that is one has to be excluded as an actor
    // as well as a game object.
    if (auto* actor = dynamic_cast<CZephActor*>(&a_Owner))
        query.AddIgnoreActor(actor);
    query.m_CollideActors = true;
    query.m_CollideModels = true;
    query.m_Contents1 = true;
    query.m_Contents64 = false;
    query.m_Contents2 = true;
    query.m_Contents4 = false;
    query.m_BackOffDistance = GROUND_OFFSET;
    const kyVec3d from = {above.X, above.Y + PROBE_RISE, above.Z};
    const kyVec3d to = {above.X, above.Y - PROBE_DEPTH, above.Z};
    if (query.Test(from, to))
    {
        a_Point = query.m_BackOffPoint;
        a_Normal = query.m_Result.PlaneNormal;
        return;
    }
    // Nothing was hit: the square lies flat just below the owner, at height 95 for an owner at
    // 100.
    a_Point = {above.X, above.Y - VOID_DROP, above.Z};
    a_Normal = {0.0f, 1.0f, 0.0f};
}

void CKdShadowEffect::DoOnRender()
{
    if (!m_Running)
        return;
    // The owner can vanish after the last Update, so it is checked again before drawing.
    if (!GetOwner())
    {
        Stop();
        return;
    }
    kyWorld_AddOneFramePoly(GetSubLevel()->GetKyrrexWorld(), m_Quad.data(), static_cast<int>(m_Quad.size()),
                            m_Bitmap->GetKyrrexBitmap(), 0, 1, 0.0f);
}

void CKdShadowEffect::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    // The new sub level is null when the effect is merely taken out of one.
    if (a_New.IsNotNull())
        KdAddEffectBitmap(a_New, m_Bitmap);
}
