#pragma once
// CKdAnyActor: the game's placed actor (trees, statues, props): the framework's any-actor
// that can be a target of the hero's aiming, can wear a bitmap of the level on its first
// material, and, when it is a "tree.act", has a centre box on its vertical axis. It works
// only while near the camera. It holds its bitmap counted; the sub level owns the actor.

#include "ZephAnyActor.h"
#include "ZephBitmap.h"

#include <cstdint>

// The field record of a "ZephAnyActor" entity with the game's fields.
struct SKdAnyActorEntity
{
    SZephAnyActorEntity m_Zeph;
    int32_t m_IsTarget;
    const char* m_BitmapName; // a bare file name in the bitmaps folder
    const char* m_AlphaBitmapName;
    int32_t m_UseBitmap;
    float m_BitmapRed;
    float m_BitmapGreen;
    float m_BitmapBlue;
};

class CKdAnyActor : public CZephAnyActor
{
public:
    // Half the width and depth of a tree's centre box at scale 1.
    static constexpr float TREE_HALF_WIDTH = 30.0f;

    // The entity list's record is written: the framework corrects its place mode there.
    static CZephGO* CreateFromEntity(const SKdAnyActorEntity* a_Entity);

    CKdAnyActor(const std::string& a_Name, const std::string& a_ActorName, SZephAnyActorEntity* a_Entity);
    ~CKdAnyActor() override;

    bool GetIsTarget() const { return m_IsTarget; }
    bool GetHasBitmap() const { return m_HasBitmap; }
    // The framework's box; a tree's becomes 60 units wide and deep times its scale.
    void UpdateCenterBox() override;

protected:
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    // Target list and bitmap on entering a sub level; out of the list on leaving.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;
    // Out of the target list once destroyed.
    void DoOnAnyActorDestroyed() override;

private:
    // The bitmap and its alpha twin when both names are bare and both load.
    void LoadBitmap(const SKdAnyActorEntity& a_Entity);

    bool m_IsTarget = false;
    bool m_HasBitmap = false;
    CWexRCPointer<CZephBitmap> m_Bitmap;
    kyVec3d m_BitmapColour = {0.0f, 0.0f, 0.0f};
};
