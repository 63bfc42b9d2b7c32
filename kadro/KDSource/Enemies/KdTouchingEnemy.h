#pragma once
// CKdTouchingEnemy: a moving enemy that hurts its target by touching it, at most once a
// second (bats, ghosts, the zombie and the guardian).

#include "KdMovingEnemy.h"

class CKdTouchingEnemy : public CKdMovingEnemy
{
public:
    // Touches closer together than this many ms hurt once.
    static constexpr int TOUCH_INTERVAL = 1000;

    CKdTouchingEnemy(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                     CZephWayPointSystem* a_System, const SKdMovingEnemyEntity& a_Entity,
                     const std::string& a_SettingsName);

    const CKdTouchInfo& GetTouchInfo() const { return m_TouchInfo; }

    // A CKdToucherMainState.
    void CreateMainState() override;
    // None here; the kinds answer.
    bool HasMotion(int /*a_Type*/) const override { return false; }

protected:
    // The collision pause, then Damage to the target touched.
    void DoOnCollide(CZephGO* a_Other) override;

private:
    int m_LastTouch = -1;
    CKdTouchInfo m_TouchInfo;
};
