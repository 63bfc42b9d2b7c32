#pragma once
// CCharAnimActor: the hero's visible body, an actor from an actor file that plays the
// motions the hero picks, carries a ground shadow and hands every hit it takes to the
// sub level's player. The hero places it every frame. It makes its shadow, a child,
// and lets go of it when it is deleted (see KdReleaseChild); the sub level owns the
// body once it is added.

#include "ZephActor.h"

#include <string>

class CKdShadowEffect;

class CCharAnimActor : public CZephActor
{
public:
    // A disabled body with a disabled shadow.
    CCharAnimActor(const std::string& a_Name, const std::string& a_ActorFileName);
    ~CCharAnimActor() override;

    // The framework's hide and show, remembered.
    void Hide(bool a_Disable) override;
    void Show() override;

    void SetMotion(const std::string& a_MotionName, bool a_Loop, float a_Speed);
    bool IsHidden() const { return m_Hidden; }
    CKdShadowEffect* GetShadow() const;

protected:
    // The actor's frame, then the shadow's.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // To the sub level's player, unchanged; dropped outside a sub level.
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position) override;
    // Takes the shadow into the new sub level, following the body.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    // The shadow as the parent-child link sees it: emptied when the shadow goes first.
    CZephGO* m_Shadow = nullptr;
    bool m_Hidden = false;
};
