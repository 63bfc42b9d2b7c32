/*
 * Supplies what sets the knight apart from other statues: its model, motions, body box and sounds,
 * and the bone lookup its sword attack uses. The fighting itself runs in the main state created
 * here.
 */
#include "KdKnight.h"

#include "KdEnemyAim.h"
#include "KdKindSounds.h"
#include "KdKnightStates.h"

namespace
{
const CKdKindSounds MODULE_Sounds("Knight");

constexpr float HALF_WIDTH = 10.0f;
constexpr float TOP = 50.0f;
} // namespace

CKdKnight::CKdKnight(const std::string& a_ObjectName, const SKdStandingEnemyEntity& a_Entity)
    : CKdStatue(a_ObjectName, "knight.act", a_Entity, "knight")
{
}

void CKdKnight::CreateMainState()
{
    SetMainState(new CKdKnightMainState(*this));
}

bool CKdKnight::HasMotion(int a_Type) const
{
    return a_Type == EM_START || a_Type == EM_IDLE || a_Type == EM_HIT || a_Type == EM_SHOOT;
}

void CKdKnight::UpdateBodyBox()
{
    CKdActor& body = GetKdActor();
    const kyVec3d& scale = body.GetScale();
    // Scaled per axis from the feet up: at scale 2 the box is 40 wide and 100 high.
    body.SetBodyBox({{-HALF_WIDTH * scale.X, 0.0f, -HALF_WIDTH * scale.Z},
                     {HALF_WIDTH * scale.X, TOP * scale.Y, HALF_WIDTH * scale.Z}});
}

void CKdKnight::PlaySound(int a_Event)
{
    MODULE_Sounds.Play(*this, a_Event);
}

bool CKdKnight::GetBonePosition(const char* a_BoneName, kyVec3d& a_Position)
{
    // On failure the caller must not use a_Position, since false is the sign that no bone place
    // was found.
    if (KdFindBonePlace(GetActor(), a_BoneName, a_Position))
        return true;
    // The error log's established wording for a body without its sword bone; the blow then
    // strikes nothing.
    ReportError("TODO: enemy does not have the correct bone for the collision");
    return false;
}
