#pragma once
// Fixture of the shots' tests: the hero's box room (walls at x +-128 and z 0 and 128,
// floor at y -128) with the frames of the shots and explosions and the hit sounds in the
// game folder, every projectile kind's settings unread and the random sequence seeded.

#include "KdHeroTest.h"

#include <vector>

class CKdWeaponProjectile;

namespace kd_shot_test
{
class CKdShotTest : public kd_hero_test::CKdHeroTest
{
protected:
    static constexpr const char* NORMAL_INI = "Settings/ProjectileNormal.ini";

    void SetUp() override;
    void TearDown() override;

    // The objects of the room of that class, oldest first.
    template <class T> std::vector<T*> Objects() const
    {
        std::vector<T*> found;
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            if (auto* object = dynamic_cast<T*>(node->m_Object))
                found.insert(found.begin(), object);
        return found;
    }
    // One frame call of every enabled object not yet going, at the clock moved by a_Step.
    void Frame(int a_Step);
    // Frames a_Step ms apart until the projectile goes, at most a_Limit ms.
    void FlyOut(CKdWeaponProjectile& a_Projectile, int a_Step, int a_Limit = 10000);
    // A destroyable actor of the sample figure whose centre is at the point.
    CZephActor* AddTarget(const kyVec3d& a_Centre, bool a_Destroyable);
};
} // namespace kd_shot_test
