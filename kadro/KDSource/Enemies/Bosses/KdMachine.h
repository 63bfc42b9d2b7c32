#pragma once
// CKdMachine: Dungeon Max's magma machine, a turret of a top and a bottom with a pipe.
// The top carries two guns and plays the machine's motions, which Max drives; Max turns
// the top and the pipe to his facing. Max makes the machine and keeps it as a child; the
// machine keeps its three parts as children. The sub level owns each once it is added;
// until then their maker deletes them.

#include "KdStandingEnemy.h"

#include "ZephGO.h"

#include <string>

class CZephActor;

class CKdMachine : public CZephGO
{
public:
    static constexpr int MAGMA = 5;

    // Parts at the entity's place, all of them indestructible, the top and the bottom
    // enabled after the entity. a_SettingsName names the file of MachineScale. A scale
    // of 0 or less, the entity's or the setting's, is taken as 1.
    CKdMachine(const std::string& a_SettingsName, const SKdStandingEnemyEntity& a_Entity);
    ~CKdMachine() override;

    // The top's position.
    kyVec3d GetPosition() override;
    // The bottom, the pipe and the top move there.
    void SetPosition(const kyVec3d& a_Position) override;
    // The top's centre.
    kyVec3d GetCenter();
    // Gun 1 or 2 on the top; the top's position, reported, when the top lacks the bone.
    kyVec3d GetGunPosition(int a_Index);
    // Magma from the position along the direction.
    void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction);
    // 1 "BONE07", 2 "BONE13"; any other index is reported and gives "BONE13".
    const char* GetGunBoneName(int a_Index) const;
    // The parts' scale before the entity's: MachineScale.
    float GetScale() const { return m_Scale; }
    // The top's yaw.
    float GetYaw() const;
    // The top and the pipe turn about Y by the angle.
    void Rotate(float a_Angle);
    // Each asserts that the part is there.
    CZephActor& GetTop() const;
    CZephActor& GetBottom() const;
    CZephActor& GetPipe() const;

protected:
    // Into a sub level the parts go along and the top joins the target list's looked
    // through objects; out of it the top leaves that list.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;
    // The top going leaves the target list with it.
    void DoOnRemoveChild(CZephGO* a_Child) override;

private:
    // A part as a child of the machine, not to be destroyed.
    CZephActor* AddPart(CZephActor* a_Part, CZephGO** a_Link);

    float m_Scale;
    // The parts while they are the machine's children (the links), each typed.
    CZephGO* m_TopLink = nullptr;
    CZephGO* m_BottomLink = nullptr;
    CZephGO* m_PipeLink = nullptr;
    CZephActor* m_Top = nullptr;
    CZephActor* m_Bottom = nullptr;
    CZephActor* m_Pipe = nullptr;
};
