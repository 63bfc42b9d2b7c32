#pragma once
// CKdKnight: the stone knight, a "StandingEnemy" of type 2 ("knight.act"). It waits as a
// statue; noticing the hero wakes it with its start motion, and a hero within reach gets
// sword swings, each of which strikes at most once, along the sword bone "BONE01" back
// to the body's centre.

#include "KdStandingToucher.h"
#include "KdStatue.h"

class CKdKnight : public CKdStatue<CKdStandingToucher>
{
public:
    static constexpr int KIND = 14;

    CKdKnight(const std::string& a_ObjectName, const SKdStandingEnemyEntity& a_Entity);

    // A CKdKnightMainState.
    void CreateMainState() override;
    // Start, idle, hit and shoot (the swing); no death motion.
    bool HasMotion(int a_Type) const override;
    // 10 times the scale to each side, from 0 up to 50 times the y scale.
    void UpdateBodyBox() override;
    int GetEnemyKind() const override { return KIND; }
    bool HasSound(int a_Event) const override { return a_Event >= ESND_IDLE && a_Event <= ESND_DEATH; }
    void PlaySound(int a_Event) override;
    virtual const char* GetSwordBoneName() const { return "BONE01"; }
    // The named bone's place; false, reported, when the body lacks it.
    bool GetBonePosition(const char* a_BoneName, kyVec3d& a_Position);
};
