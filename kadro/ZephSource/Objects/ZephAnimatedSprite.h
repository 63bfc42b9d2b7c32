#pragma once
// CZephAnimatedSprite: a 3D sprite without bitmap file name and without end of life that
// runs its own animation and removes itself once every cell is done. The subclass builds
// the cells each time the sprite enters a sub level; the sprite owns the animation.

#include "Zeph3DSprite.h"
#include "ZephAnimation.h"

class CZephAnimatedSprite : public CZeph3DSprite
{
public:
    explicit CZephAnimatedSprite(const std::string& a_Name);

    CZephAnimation& GetAnimation() { return m_Animation; }

protected:
    // The sprite's frame call, the animation's, then removal once all cells are done.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    // The sprite's change, then DoCreateAnimation when there is a new sub level.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;
    // Adds the cells to GetAnimation().
    virtual void DoCreateAnimation() = 0;

private:
    CZephAnimation m_Animation{this};
};
