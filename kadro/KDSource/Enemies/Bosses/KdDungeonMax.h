#pragma once
// CKdDungeonMax: Dungeon Max, the boss of "StandingEnemy" type 5, who stands inside his
// magma machine. Once he has noticed the hero he repeats for good: the machine fires
// salvos of magma from both its guns, the lid opens and he rises out of it, looks around,
// and sinks back while the lid closes. Only the top 30 % of his body can be hit. He makes
// the machine, keeps it as a child, keeps its top turned with him and fires through it.

#include "KdBoss.h"
#include "KdStandingShooter.h"

class CKdMachine;

class CKdDungeonMax : public CKdBoss<CKdStandingShooter>
{
public:
    static constexpr int KIND = 11;
    // SetExtraMotion: "teleport" on his body, the lid's "litopen" and "litclose" on the top.
    static constexpr int EXTRA_TELEPORT = 0;
    static constexpr int EXTRA_LID_OPEN = 1;
    static constexpr int EXTRA_LID_CLOSE = 2;
    // SetPhase: the way the phase runs.
    static constexpr int RISING = 0;
    static constexpr int SINKING = 1;

    // The machine and the heights and times of section "DungeonMax": MinHeight and
    // MaxHeight times the machine's scale (times the entity's when it is above 0),
    // RiseTime and LookTime in seconds. A MaxHeight below MinHeight and negative times are
    // reported and taken as MinHeight and 0.
    CKdDungeonMax(const std::string& a_ObjectName, const SKdStandingEnemyEntity& a_Entity);
    ~CKdDungeonMax() override;

    // Asserts "m_Machine != 0".
    CKdMachine& GetMachine() const;
    float GetFootHeight() const { return m_FootHeight; }
    float GetRiseHeight() const { return m_RiseHeight; }
    int GetRiseTime() const { return m_RiseTime; }
    int GetLookTime() const { return m_LookTime; }
    // An index other than the three is reported and plays nothing.
    void SetExtraMotion(int a_Index, bool a_Loop, float a_Speed);
    // His height over the entity: the foot height and a_Phase (0 to 1) of the rise height,
    // risen that far (RISING) or left to sink (SINKING); any other a_Which, the foot height.
    void SetPhase(float a_Phase, int a_Which);

    // The standing enemy's; then the machine joins the sub level and he stands at his
    // foot height.
    void DoOnEnterSubLevel(OwnerPointer a_SubLevel) override;
    // A CKdDungeonMainState.
    void CreateMainState() override;
    // Idle, hit, death and shoot.
    bool HasMotion(int a_Type) const override;
    // The shoot motion is the machine top's "shoot1", once at speed 1.
    void SetMotion(int a_Type, bool a_Loop, float a_Speed) override;
    // The bottom of the box rises to 70 % of its height.
    void UpdateBodyBox() override;
    int GetEnemyKind() const override { return KIND; }
    // Attack, pain and death only.
    bool HasSound(int a_Event) const override;
    void PlaySound(int a_Event) override;
    // The range, the view angle and one line of sight from the machine to the target.
    void UpdateVisual(int a_Now) override;
    // The twin salvo: magma from both guns of the machine, then the attack sound.
    void Shoot() override;
    // The machine fires, not he.
    void CreateShot(const kyVec3d& /*a_Position*/, const kyVec3d& /*a_Direction*/) override {}
    // "BONE13" or "BONE07" by an even or odd rand().
    const char* GetGunBoneName() const override;

protected:
    // The enemy's frame; he also turns toward a target he does not see now, the top and
    // the pipe turn with him and the top's motion moves on.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // "enable" and "disable" switch the machine, the special music, him and his body.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;

private:
    // The machine while it is his child (m_MachineLink).
    CZephGO* m_MachineLink = nullptr;
    CKdMachine* m_Machine = nullptr;
    float m_FootHeight = 0.0f;
    float m_RiseHeight = 0.0f;
    int m_RiseTime = 0;
    int m_LookTime = 0;
};
