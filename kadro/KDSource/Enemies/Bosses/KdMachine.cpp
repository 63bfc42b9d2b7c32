#include "KdMachine.h"

#include "KdEnemyAim.h"
#include "KdEnemyInfo.h"
#include "KdTargetList.h"
#include "KdWeaponProjectile.h"

#include "WexAssert.h"
#include "WexUtils.h"
#include "ZephActor.h"
#include "ZephApplication.h"

namespace
{
constexpr float PIPE_WIDTH = 0.6f;
constexpr float PIPE_LENGTH = 1.7f;

// The top plays the machine's motions as Max's frame advances them, so that his states
// read them in step; its own frame call leaves them alone.
class CMachineTop : public CZephActor
{
public:
    using CZephActor::CZephActor;

    void AdvanceMotion(int /*a_Now*/, int /*a_Elapsed*/) override {}
};

float ReadMachineScale(const std::string& a_SettingsName)
{
    const float scale = CKdInfo(a_SettingsName).ReadFloat("MachineScale", 1.0f);
    if (scale > 0.0f)
        return scale;
    CZephApplication::ReportError(a_SettingsName + ": a MachineScale of 0 or less is taken as 1");
    return 1.0f;
}
} // namespace

CKdMachine::CKdMachine(const std::string& a_SettingsName, const SKdStandingEnemyEntity& a_Entity)
    : CZephGO(CZephGO::MakeNumberedName("MachineWrapper")), m_Scale(ReadMachineScale(a_SettingsName))
{
    const bool enabled = a_Entity.m_Enabled != 0;
    const float turn = WexClockToAngle(a_Entity.m_Direction);
    CZephActor& top =
        *AddPart(new CMachineTop(CZephGO::MakeNumberedName("MachineTop"), "Turtop.act"), &m_TopLink);
    m_Top = &top;
    CZephActor& bottom =
        *AddPart(new CZephActor(CZephGO::MakeNumberedName("MachineBottom"), "Turbot.act"), &m_BottomLink);
    m_Bottom = &bottom;
    for (CZephActor* part : {&top, &bottom})
    {
        part->SetEnabled(enabled);
        part->RotateY(turn);
    }
    // Neither blocks: Max stands in the top, and the top's guns fire out of it.
    top.SetBlocksPlayer(false);
    top.SetBlocksAI(false);
    top.SetCanBeShot(true, false);
    top.UpdateActorFlags();
    const float scale = (a_Entity.m_Scale > 0.0f ? a_Entity.m_Scale : 1.0f) * m_Scale;
    top.SetScale(scale, scale, scale);
    bottom.SetScale(scale, scale, scale);
    CZephActor& pipe =
        *AddPart(new CZephActor(CZephGO::MakeNumberedName("Pipe"), "Brcrate.act"), &m_PipeLink);
    m_Pipe = &pipe;
    pipe.SetScale(PIPE_WIDTH * scale, PIPE_WIDTH * scale, PIPE_LENGTH * scale);
    SetPosition(a_Entity.m_Origin);
}

CKdMachine::~CKdMachine()
{
    // Parts that never joined a sub level are the machine's own to delete.
    for (CZephGO** link : {&m_TopLink, &m_BottomLink, &m_PipeLink})
        if (CZephGO* part = *link; part != nullptr && !part->TestSubLevel())
        {
            RemoveChild(part);
            delete part;
        }
}

CZephActor* CKdMachine::AddPart(CZephActor* a_Part, CZephGO** a_Link)
{
    AddChild(a_Part, a_Link);
    a_Part->SetDestroyable(false);
    return a_Part;
}

CZephActor& CKdMachine::GetTop() const
{
    WEXASSERT_MSG(m_TopLink != nullptr, "m_Top != 0");
    return *m_Top;
}

CZephActor& CKdMachine::GetBottom() const
{
    WEXASSERT_MSG(m_BottomLink != nullptr, "m_Bottom != 0");
    return *m_Bottom;
}

CZephActor& CKdMachine::GetPipe() const
{
    WEXASSERT_MSG(m_PipeLink != nullptr, "m_Pipe");
    return *m_Pipe;
}

kyVec3d CKdMachine::GetPosition()
{
    return GetTop().GetPosition();
}

void CKdMachine::SetPosition(const kyVec3d& a_Position)
{
    GetBottom().SetPosition(a_Position);
    GetPipe().SetPosition(a_Position);
    GetTop().SetPosition(a_Position);
}

kyVec3d CKdMachine::GetCenter()
{
    return GetTop().GetCenter();
}

const char* CKdMachine::GetGunBoneName(int a_Index) const
{
    if (a_Index == 1)
        return "BONE07";
    if (a_Index != 2)
        ReportError("a_Index == 1 || a_Index == 2");
    return "BONE13";
}

kyVec3d CKdMachine::GetGunPosition(int a_Index)
{
    CZephActor& top = GetTop();
    kyVec3d gun;
    if (KdFindBonePlace(top, GetGunBoneName(a_Index), gun))
        return gun;
    // The error log's established wording for a top without its gun bone, as for the
    // enemies' guns; the shot then leaves from the machine, not from the world's origin.
    ReportError("TODO: max does not have the correct bone for the gun");
    return top.GetPosition();
}

void CKdMachine::CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction)
{
    CKdWeaponProjectile::Shoot(GetSubLevel(), MAGMA, a_Position, a_Direction, false);
}

float CKdMachine::GetYaw() const
{
    return GetTop().GetRotation().Y;
}

void CKdMachine::Rotate(float a_Angle)
{
    GetTop().RotateY(a_Angle);
    GetPipe().RotateY(a_Angle);
}

void CKdMachine::DoOnSubLevelChange(OwnerPointer /*a_Old*/, OwnerPointer a_New)
{
    if (a_New.IsNull())
    {
        if (m_TopLink != nullptr)
            CKdTargetList::Instance().RemoveObject(m_Top);
        return;
    }
    for (CZephActor* part : {&GetTop(), &GetBottom(), &GetPipe()})
        if (!part->TestSubLevel())
            a_New->AddGameObject(part);
    CKdTargetList::Instance().AddObject(m_Top);
}

void CKdMachine::DoOnRemoveChild(CZephGO* a_Child)
{
    // The top may be half destroyed already: only its address is used.
    if (a_Child == m_TopLink)
        CKdTargetList::Instance().RemoveObject(m_Top);
    CZephGO::DoOnRemoveChild(a_Child);
}
