/*
 * Joins a boss to the machine he stands in. The constructor makes the machine and reads the
 * heights and times that the states use; entering the sub level places both. From then on the body
 * carries the idle, hit and death motions, while the machine's top carries the shoot and lid
 * motions and its guns fire the shots. Each frame the machine is turned after the body, and sight
 * is measured from the machine, not from him.
 */
#include "KdDungeonMax.h"

#include "KdBossVoices.h"
#include "KdDungeonMaxState.h"
#include "KdEnemyAim.h"
#include "KdMachine.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "WexUtils.h"
#include "ZephActor.h"
#include "ZephApplication.h"
#include "ZephCollision.h"

#include "crt/Rand.h"

#include <cmath>
#include <numbers>

namespace
{
const CKdBossVoices MODULE_MaxVoices("Mxin0011.wav", "Mxin0003.wav", "Mxin0004.wav");

const char* const SETTINGS_NAME = "DungeonMax";
// Only the top of the body can be hit.
constexpr float UNHIT_PART = 0.7f;

// A negative time of the settings, reported and taken as 0.
int NotNegative(int a_Time, const char* a_Key)
{
    if (a_Time >= 0)
        return a_Time;
    CZephApplication::ReportError(WexFormat("%s: a negative %s is taken as 0", SETTINGS_NAME, a_Key));
    return 0;
}
} // namespace

CKdDungeonMax::CKdDungeonMax(const std::string& a_ObjectName, const SKdStandingEnemyEntity& a_Entity)
    : CKdBoss<CKdStandingShooter>(a_ObjectName, "maxd.act", a_Entity, SETTINGS_NAME)
{
    m_Machine = new CKdMachine(SETTINGS_NAME, a_Entity);
    WEXASSERT(m_Machine != 0);
    // The link serves as the test for whether the machine is still there; m_Machine itself is not
    // cleared in this code. Look at the link before using the pointer.
    AddChild(m_Machine, &m_MachineLink);
    // The machine's magma leaves from inside him: enemy shots pass him.
    GetKdActor().SetCanBeShot(true, false);
    const CKdInfo info(SETTINGS_NAME);
    // An entity scale of 0 or less counts as 1. With a machine scale of 1.5 and an entity scale of
    // 2 the factor is 3, so a MinHeight of 10 and a MaxHeight of 40 give a foot height of 30 and a
    // rise height of 90.
    const float scale = m_Machine->GetScale() * (a_Entity.m_Scale > 0.0f ? a_Entity.m_Scale : 1.0f);
    m_FootHeight = info.ReadFloat("MinHeight", 0.0f) * scale;
    float maxHeight = info.ReadFloat("MaxHeight", 0.0f) * scale;
    // Written as a negated comparison so that a value that is not a number is caught too. The rise
    // height is therefore never negative, and SetPhase can only lift him above his foot height.
    if (!(maxHeight >= m_FootHeight))
    {
        CZephApplication::ReportError(
            WexFormat("%s: MaxHeight below MinHeight is taken as MinHeight (%f < %f)", SETTINGS_NAME,
                      static_cast<double>(maxHeight), static_cast<double>(m_FootHeight)));
        maxHeight = m_FootHeight;
    }
    m_RiseHeight = maxHeight - m_FootHeight;
    m_RiseTime = NotNegative(info.ReadMs("RiseTime", 2.0f), "RiseTime");
    m_LookTime = NotNegative(info.ReadMs("LookTime", 3.0f), "LookTime");
}

CKdDungeonMax::~CKdDungeonMax()
{
    // A machine that never joined a sub level is his own to delete.
    if (CZephGO* machine = m_MachineLink; machine != nullptr && !machine->TestSubLevel())
    {
        // Taken out of the children before it is deleted, so that no child entry is left pointing
        // at freed memory. The local copy keeps the address, whatever happens to the link.
        RemoveChild(machine);
        delete machine;
    }
}

CKdMachine& CKdDungeonMax::GetMachine() const
{
    WEXASSERT_MSG(m_MachineLink != nullptr, "m_Machine != 0");
    return *m_Machine;
}

void CKdDungeonMax::SetExtraMotion(int a_Index, bool a_Loop, float a_Speed)
{
    switch (a_Index)
    {
    case EXTRA_TELEPORT:
        GetActor().GetMotion().Start("teleport", a_Loop, a_Speed);
        break;
    case EXTRA_LID_OPEN:
        GetMachine().GetTop().GetMotion().Start("litopen", a_Loop, a_Speed);
        break;
    case EXTRA_LID_CLOSE:
        GetMachine().GetTop().GetMotion().Start("litclose", a_Loop, a_Speed);
        break;
    default:
        WEXASSERT_MSG(false, "Invalid Extra motion type in CKdDungeonMax::SetExtraMotion");
        break;
    }
}

void CKdDungeonMax::SetPhase(float a_Phase, int a_Which)
{
    WEXASSERT(a_Phase >= 0.0f && a_Phase <= 1.0f);
    kyVec3d position = GetPosition();
    // Worked out from the entity's origin, not from the present height, so repeated calls do not
    // add up. With an origin at 100, a foot height of 30 and a rise height of 90, RISING at 0.5
    // gives 175 and SINKING at 0.25 gives 197.5. RISING at 1 and SINKING at 0 both give 220, so he
    // does not jump between the two.
    position.Y = GetEntity().m_Origin.Y + m_FootHeight;
    if (a_Which == RISING)
        position.Y += m_RiseHeight * a_Phase;
    else if (a_Which == SINKING)
        position.Y += m_RiseHeight * (1.0f - a_Phase);
    SetPosition(position);
}

void CKdDungeonMax::DoOnEnterSubLevel(OwnerPointer a_SubLevel)
{
    CKdBoss<CKdStandingShooter>::DoOnEnterSubLevel(a_SubLevel);
    CKdMachine& machine = GetMachine();
    // A machine that is already in a sub level is not added a second time.
    if (!machine.TestSubLevel())
        a_SubLevel->AddGameObject(&machine);
    // After the standing enemy has put the body at the entity's origin.
    kyVec3d foot = GetEntity().m_Origin;
    foot.Y += m_FootHeight;
    SetPosition(foot);
}

void CKdDungeonMax::CreateMainState()
{
    SetMainState(new CKdDungeonMainState(*this));
}

bool CKdDungeonMax::HasMotion(int a_Type) const
{
    return a_Type == EM_IDLE || a_Type == EM_HIT || a_Type == EM_DEATH || a_Type == EM_SHOOT;
}

void CKdDungeonMax::SetMotion(int a_Type, bool a_Loop, float a_Speed)
{
    const float speed = a_Speed == RANDOM_SPEED ? RandomMotionSpeed() : a_Speed;
    // The loop flag and speed passed in are dropped for this motion. It runs on the top, so his
    // body keeps its own motion while the machine fires.
    if (a_Type == EM_SHOOT)
        GetMachine().GetTop().GetMotion().Start(GetMotionName(EM_SHOOT), false, 1.0f);
    else
        CKdBoss<CKdStandingShooter>::SetMotion(a_Type, a_Loop, speed);
}

void CKdDungeonMax::UpdateBodyBox()
{
    CKdActor& body = GetKdActor();
    kyExtBox box = body.GetCollisionBox();
    // A box from -20 to 80 is 100 high, so its bottom moves up by 70 to 50 and the top 30 remain.
    box.Min.Y += UNHIT_PART * (box.Max.Y - box.Min.Y);
    body.SetBodyBox(box);
}

bool CKdDungeonMax::HasSound(int a_Event) const
{
    return CKdBossVoices::Has(a_Event);
}

void CKdDungeonMax::PlaySound(int a_Event)
{
    MODULE_MaxVoices.Play(*this, a_Event);
}

const char* CKdDungeonMax::GetGunBoneName() const
{
    return crt::rand() % 2 == 0 ? "BONE13" : "BONE07";
}

void CKdDungeonMax::Shoot()
{
    if (GetTarget().IsNull())
        return;
    // Each gun aims from its own position, with its own call for the deviation. A failed aim ends
    // the volley there, without the attack sound.
    for (int gun = 1; gun <= 2; ++gun)
    {
        CKdMachine& machine = GetMachine();
        const kyVec3d position = machine.GetGunPosition(gun);
        kyVec3d direction;
        if (!KdAimAtTarget(*this, GetAimHeight(), GetShootInfo().m_BulletDeviation, position, direction))
            return;
        machine.CreateShot(position, direction);
    }
    PlaySound(ESND_ATTACK);
}

void CKdDungeonMax::UpdateVisual(int a_Now)
{
    const TargetPointer target = GetTarget();
    if (target.IsNull())
        return;
    CZephGO* gameObject = CZephObjectReference::GetGO(target);
    WEXASSERT(gameObject != 0);
    if (gameObject == nullptr)
        return;
    CKdMachine& machine = GetMachine();
    const kyVec3d from = machine.GetPosition();
    const kyVec3d to = gameObject->GetPosition();
    SVisual& visual = EditVisual();
    visual.m_Distance = kyVec3d_Distance(&from, &to);
    visual.m_Heading = WexGetAngleXZBetween(from, to);
    // Cleared before the tests, so each early return below means not seen. m_LastSeen keeps the
    // time of the last real sighting.
    visual.m_Sees = false;
    // Within the sense range he notices the target in any direction. Beyond it the target must be
    // inside the visual range and the view angle.
    if (visual.m_Distance > GetSenseRange())
    {
        if (visual.m_Distance > GetVisualRange())
            return;
        // The body's rotation is a quarter turn ahead of the headings used here. The difference is
        // normalized so that two directions on either side of the wrap still count as close; a
        // view angle of 2 radians allows less than 1 to each side.
        const float facing = GetActor().GetRotation().Y - std::numbers::pi_v<float> / 2.0f;
        if (!(GetViewAngle() * 0.5f > std::fabs(WexNormalizeAngle(visual.m_Heading - facing))))
            return;
    }
    CZephCollision sight(GetSubLevel());
    // The line starts at the machine's own position, so the top would otherwise be in its way.
    sight.AddIgnoreActor(&machine.GetTop());
    sight.m_CollideActors = true;
    sight.m_Contents4 = true;
    if (CZephApplication::Instance()->GetRenderAIInfo().GetInt() != 0)
        WexDrawDebugArrowRGB(GetSubLevel()->GetKyrrexWorld(), from, to, 255, 128, 0, 255, 128, 0);
    const CZephActor* targetActor = CZephObjectReference::GetActor(target);
    // Seen when nothing is hit, or when the actor that is hit is the target itself.
    if (!sight.Test(from, to) || (targetActor != nullptr && sight.GetHitActor() == targetActor))
    {
        visual.m_Sees = true;
        visual.m_LastSeen = a_Now;
    }
}

void CKdDungeonMax::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    CKdBoss<CKdStandingShooter>::DoOnFrameCall(a_Now, a_Elapsed);
    // Frozen, he and his machine stand as they are.
    if (IsFrozen() || !HasActor())
        return;
    if (!GetVisual().m_Sees)
        TurnToHeading(a_Elapsed);
    if (m_MachineLink == nullptr)
        return;
    // Rotate is given the difference, not the angle: with the body at 0.8 and the machine at 0.5
    // it is 0.3.
    m_Machine->Rotate(GetActor().GetRotation().Y - m_Machine->GetYaw());
    // The shoot state times its shots by this motion, so a freeze, which returns above, holds back
    // this step as well.
    m_Machine->GetTop().GetMotion().Advance(a_Elapsed);
}

bool CKdDungeonMax::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    for (const bool enable : {true, false})
        if (WexCompareNoCase(a_Command, enable ? "enable" : "disable") == CR_EQUAL)
        {
            // Handled here in full: the boss base class does not see these two commands. The
            // machine gets the command with him as the sender, and the music is set whether or not
            // he was enabled before.
            if (m_MachineLink != nullptr)
                m_Machine->OnCommand(a_Command, this, a_Arguments);
            SetSpecialMusic(enable);
            SetEnabled(enable);
            if (HasActor())
                GetActor().SetEnabled(enable);
            return true;
        }
    return CKdBoss<CKdStandingShooter>::DoOnCommand(a_Command, a_Sender, a_Arguments);
}
