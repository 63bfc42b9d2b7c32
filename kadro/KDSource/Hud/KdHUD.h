#pragma once
// CKdHUD: the hero's head-up display. By its display mode it draws the hero's lives,
// health, score and magic potions and the health of the enemy the hero aims at, each
// from icons of "HudIcon.INI" whose roles section "Icon Define" names ("Define0" to
// "Define11"); a role whose icons are missing is not drawn. The hero owns the HUD; the
// HUD owns its icon list and holds the two fade bitmaps while it is in a sub level. The
// target enemy is not owned; the hero clears it when it stops aiming.

#include "KdHUDIconList.h"

#include "ZephBitmap.h"
#include "ZephHUD.h"
#include "ZephObjectReference.h"

#include <array>

class CKdPlayerProperties;
class CKdEnemyBody;

class CKdHUD : public CZephHUD
{
public:
    static constexpr int NR_DISPLAY_MODES = 5;
    static constexpr int NR_DEFINES = 12;

    // Reads the icon file of the settings folder and its twelve roles, takes the fade
    // bitmaps (fatal when they cannot be had) and reads the player file's "GameType".
    explicit CKdHUD(CKdPlayerProperties* a_Properties);
    ~CKdHUD() override;

    // 0 draws nothing; 1 everything; 2 lives, health, score; 3 health, score; 4 health.
    void SetDisplayMode(int a_Mode) { m_DisplayMode = a_Mode; }
    int GetDisplayMode() const { return m_DisplayMode; }
    // Null for none.
    void SetTargetEnemy(CKdEnemyBody* a_Enemy);
    // Null for none, also once the target's body has been deleted.
    const CKdEnemyBody* GetTargetEnemy() const;

    // The icon of a role, null when the role has none.
    CKdHudIconInstance* GetDefine(int a_Index) const { return m_Defines.at(static_cast<size_t>(a_Index)); }
    const CKdHUDIconList& GetIconList() const { return m_IconList; }

    void DoNextDisplayMode() override;
    // The HUD has no crosshair.
    float ChangeCrosshairRadius(float /*a_Delta*/) override { return 0.0f; }
    void DoOnRender(CZephEngine& a_Engine) override;
    void DoOnSubLevelChange(const SubLevelPointer& a_Old, const SubLevelPointer& a_New) override;

private:
    void DrawLives();
    void DrawHealth();
    void DrawScore();
    void DrawPotions();
    void DrawEnemy();
    // The number of potions of the current sub level when its settings are the game's.
    static bool FindSubLevelPotions(int& a_Number);

    CKdPlayerProperties* m_Properties;
    CKdHUDIconList m_IconList;
    std::array<CKdHudIconInstance*, NR_DEFINES> m_Defines{};
    CZephBitmap::BitmapPointer m_HUDFadeToWhiteBitmapHandle;
    CZephBitmap::BitmapPointer m_HUDFadeToBlackBitmapHandle;
    int m_DisplayMode = 1;
    int m_GameType;
    const CKdEnemyBody* m_TargetEnemy = nullptr;
    // The target's body, which clears this reference when it dies; null for a target
    // without a body.
    CWexRCPointer<CZephObjectReference> m_TargetBody;
};
