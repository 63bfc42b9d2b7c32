#pragma once
// Fixture of the world-query tests: the box room of the way-point levels (walls at -128
// and 128 on X and Y, floor at Z 0, ceiling at 128, the lift block of 64 x 64 x 16 on the
// floor about the origin) entered by a sub level, engine actors with a 16-wide box placed
// in it, and a player that holds a bounding box.

#include "ZephWayPointLevelTest.h"

#include "ZephBoundingBox.h"
#include "ZephBoundingBoxHolder.h"
#include "ZephGOTest.h"

#include "Actor/kyActor.h"

#include <array>
#include <memory>
#include <vector>

class CZephActor;

// A player standing at m_Position with its box.
class CZephBoxPlayer : public CZephTestGO, public CZephBoundingBoxHolder
{
public:
    CZephBoxPlayer(const kyVec3d& a_Position, const kyExtBox& a_Box);

    const CZephBoundingBox& GetBoundingBox() const override { return m_Box; }

private:
    CZephBoundingBox m_Box;
};

class CZephWorldQueryTest : public CZephWayPointLevelTest
{
protected:
    static constexpr kyExtBox ACTOR_BOX = {{-8, -8, -8}, {8, 8, 8}};
    static constexpr int ACTOR_USER_FLAGS = 0x1 | 0x8;

    void SetUp() override;
    void TearDown() override;

    // The framework actor that engine actor number a_Index stands for; never dereferenced.
    static CZephActor* FrameworkActor(int a_Index);
    // A colliding engine actor at a_Position whose user data is FrameworkActor(a_Index).
    kyActor* AddActor(const kyVec3d& a_Position, int a_Index, int a_UserFlags = ACTOR_USER_FLAGS);
    // The sub level's player, until the test ends.
    CZephGO* SetPlayer(std::unique_ptr<CZephGO> a_Player);
    kyWorld_Model* Lift() const;

    CWexRCPointer<CZephSubLevel> m_SubLevel;

private:
    kyActor_Def* m_ActorDef = nullptr;
    std::vector<kyActor*> m_Actors;
    std::unique_ptr<CZephGO> m_Player;
};
