#pragma once
// Fixture of the effects' tests: the actors' box room with the bitmaps of the sparks,
// flares, smoke and trails in the bitmaps folder, the runtime's random sequence seeded,
// and readers of what the effects leave in the sub level and its world.

#include "ZephActorWorldTest.h"

#include "ZephGO.h"

#include "World/kyUser.h"

#include <string>
#include <vector>

// The bitmaps of the sparks, flares, smoke, trails, rings and fireballs, grey, in the
// game folder's bitmaps folder.
void ZephWriteEffectBitmaps(const testing_support::TempGameFolder& a_Game);

class CZephEffectsTest : public CZephActorWorldTest
{
protected:
    // Writes the bitmaps, enters the room and seeds the random sequence with 1.
    void SetUp() override;

    // The objects of the room of that class, oldest first.
    template <class T> std::vector<T*> Objects() const
    {
        std::vector<T*> found;
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            if (auto* object = dynamic_cast<T*>(node->m_Object))
                found.insert(found.begin(), object);
        return found;
    }

    int PolygonCount() const;
    // The newest one-frame polygon of the room's world; null when there is none.
    const kyUserPoly* NewestPolygon() const;
    // The sub level's frame calls as the game makes them: every enabled object.
    void FrameCall(int a_Now, int a_Elapsed) const;
};
