#pragma once
// The stone statues, the knight and the gargoyle: standing enemies that are awake only
// while no statue sub-state (CKdStoned) holds them. While stone they take no harm: a hit
// counts as a sighting of the hero, which wakes them, and half of the time plays the hit
// reaction, the other half the pain sound.

#include "KdEnemy.h"
#include "KdEnemyState.h"
#include "ZephFrameTime.h"

#include "crt/Rand.h"

template <class Family> class CKdStatue : public Family
{
public:
    using Family::Family;

    bool IsAwake() const { return m_Awake; }
    // Switched by the statue sub-state.
    void SetAwake(bool a_Awake) { m_Awake = a_Awake; }

protected:
    // Awake: the enemy's damage. Stone: the hero noticed, the hit or the pain sound by an
    // even or odd rand(), health untouched.
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position) override
    {
        if (m_Awake)
        {
            Family::DoOnDamage(a_Amount, a_Attacker, a_Position);
            return;
        }
        this->SetLastSeen(ZephGetFrameTime(*this));
        if (crt::rand() % 2 == 0 && this->HasMainState())
            this->GetMainState().OnHit();
        else
            this->PlaySound(CKdEnemy::ESND_PAIN);
    }

private:
    bool m_Awake = false;
};
