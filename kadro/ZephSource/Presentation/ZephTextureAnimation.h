#pragma once
// CZephTextureAnimator: a game object that changes the pixels of one texture of its sub
// level's world while the level runs. On entering a sub level it locks the texture's
// name there (one animator per texture), makes the backup when asked, finds the texture
// and lets its kind add the drawing cells to its animation; on leaving it unlocks the
// name and puts the backed-up pixels back. It owns its animation and its backup; the
// texture belongs to the world. It removes itself once its animation is finished.

#include "ZephAnimation.h"
#include "ZephEntityList.h"
#include "ZephGO.h"
#include "ZephTextureAnimationBackup.h"

#include "Bitmap/kyBitmapTypes.h"

#include <memory>
#include <string>

struct kyBitmap;

// "TextureAnimator": declared for the level tools; no object is made from it.
extern const CEntityName ENTITY_TEXTURE_ANIMATOR;

class CZephTextureAnimator : public CZephGO
{
public:
    // Milliseconds between two firings of a scroll cell.
    static constexpr int SCROLL_CELL_DELAY = 100;

    // An empty texture name fails. The creator sets the position.
    CZephTextureAnimator(const std::string& a_Name, const std::string& a_TextureName, int a_DestinationX,
                         int a_DestinationY);
    ~CZephTextureAnimator() override;

    CZephAnimation& GetAnimation() { return m_Animation; }
    // Null until found.
    kyBitmap* GetTextureBitmap() const { return m_TextureBitmap; }
    const std::string& GetTextureName() const { return m_TextureName; }
    void GetDestination(int& a_X, int& a_Y) const
    {
        a_X = m_DestinationX;
        a_Y = m_DestinationY;
    }
    CZephTextureAnimationBackup& GetBackup() { return m_Backup; }
    bool GetUseBackup() const { return m_UseBackup; }
    // Before the object joins its sub level: backup on entering, restore on leaving, and
    // the backup handed to every drawing.
    void SetUseBackup(bool a_UseBackup) { m_UseBackup = a_UseBackup; }

    // The texture of that name in the sub level's world, with its mip levels above the
    // first freed, so that what is drawn into level 0 shows. A missing one fails.
    void FindTextureBitmap();
    // Copies the bitmap file's rectangle from the source position to the destination, as
    // far as both reach (a maximum of 0 does not limit); the texture is restored from the
    // backup first, when asked or when the animator uses it, unless the copy covers it.
    void BlitBitmapToTexture(const std::string& a_FileName, int a_DestinationX, int a_DestinationY,
                             int a_SourceX, int a_SourceY, int a_MaxWidth, int a_MaxHeight, bool a_UseBackup);

    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

protected:
    // Runs the animation; schedules the removal once it is finished.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // A texture name locked in the sub level already fails "result".
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;
    // The kind's drawing cells, added on every entry into a sub level.
    virtual void DoCreateCells() = 0;

    // The backup for a drawing: when asked or when the animator uses it, else null.
    CZephTextureAnimationBackup* BackupFor(bool a_UseBackup);
    // The found texture's description; a failure asserts.
    kyBitmap_Info GetTextureInfo() const;
    // A text of level data; null reads as empty.
    static std::string EntityText(const char* a_Text);
    // The WexName of a scroller's entity, which must not be empty.
    static std::string EntityWexName(const char* a_WexName);
    // Adds a drawing cell that fires at its start time and then once per
    // SCROLL_CELL_DELAY of animation steps, for ever.
    void AddScrollCell(std::unique_ptr<CZephAnimationCell> a_Cell);

private:
    CZephAnimation m_Animation;
    kyVec3d m_Position{0.0f, 0.0f, 0.0f};
    kyBitmap* m_TextureBitmap = nullptr;
    std::string m_TextureName;
    CZephTextureAnimationBackup m_Backup;
    bool m_UseBackup = false;
    int m_DestinationX;
    int m_DestinationY;
};
