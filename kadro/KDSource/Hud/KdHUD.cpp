/*
 * Draws the hero's status display from icons named in an ini file: lives, health, score, potions
 * and the enemy aimed at. The constructor looks up the icon for each numbered role once and keeps
 * null where none is named. At each render the display mode chooses which draw methods run; they
 * read the current values, put them into their icons and draw them, skipping roles without an
 * icon. The enemy is kept as a plain pointer beside a reference to its body, which tells whether
 * it still exists. Sub level changes are passed on to the icon list and decide when the two fade
 * bitmaps are registered or let go.
 */
#include "KdHUD.h"
#include "KdHudBitmaps.h"
#include "KdIniReader.h"
#include "KdEnemyBody.h"

#include "KdPlayerProperties.h"
#include "KdSubLevelSettings.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephActor.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephGame.h"
#include "ZephPlayerFile.h"
#include "ZephSubLevel.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace
{
// The roles, by their "Define" number.
constexpr int MODULE_LivesPicture = 0;
constexpr int MODULE_LivesNumber = 1;
constexpr int MODULE_HealthBar = 2;
constexpr int MODULE_ScorePicture = 3;
constexpr int MODULE_ScoreNumber = 4;
constexpr int MODULE_PotionsPicture = 5;
constexpr int MODULE_PotionsCount = 6;
constexpr int MODULE_PotionsSeparator = 7;
constexpr int MODULE_PotionsNumber = 8;
constexpr int MODULE_EnemyKind = 9;
constexpr int MODULE_EnemyHealthBar = 10;
constexpr int MODULE_HealthPicture = 11;
// The game type whose score stands alone; the others add the total score.
constexpr int MODULE_ScoreAloneGameType = 1;

void Draw(CKdHudIconInstance* a_Icon)
{
    if (a_Icon)
        a_Icon->Draw();
}

// Registers a held bitmap with the sub level unless it is there already; fails "result".
void AddToSubLevel(const CWexRCPointer<CZephSubLevel>& a_SubLevel, const CZephBitmap::BitmapPointer& a_Bitmap)
{
    if (a_Bitmap.IsNull() || a_SubLevel->GetBitmapHasBeenAdded(a_Bitmap))
        return;
    const bool result = a_SubLevel->AddBitmap(a_Bitmap);
    WEXASSERT(result);
}
} // namespace

// a_Properties is used at once for the base class and kept as a plain pointer, so it must not be
// null and must outlive the display. The game type is read only here, so a later change in the
// player's ini file does not reach the score.
CKdHUD::CKdHUD(CKdPlayerProperties* a_Properties)
    : CZephHUD(a_Properties->GetPlayer()), m_Properties(a_Properties),
      m_IconList(ZEPH_SETTINGS_FOLDER.GetPath() + "\\HudIcon.INI"),
      m_GameType(CKdIniReader(ZephGetPlayerIniFileName(), "General").ReadInt("GameType", 0, INT_MIN, INT_MAX))
{
    const CKdIniReader defines(m_IconList.GetFileName(), "Icon Define");
    for (int i = 0; i < NR_DEFINES; ++i)
    {
        // The index is the role number: for i = 2 the entry "Define2" names the icon of the health
        // bar. A missing entry gives an empty name and so a null role.
        const std::string name = defines.ReadText(WexFormat("Define%d", i), "");
        m_Defines[static_cast<size_t>(i)] = name.empty() ? nullptr : m_IconList.FindIcon(name);
    }
    CZephBitmapMgr* bitmapMgr = CZephEngine::Instance()->GetBitmapMgr();
    m_HUDFadeToWhiteBitmapHandle = bitmapMgr->GetOrAddBitmapFromFileName(BITMAP_HUD_WHITE);
    WEXASSERT(m_HUDFadeToWhiteBitmapHandle.IsNotNull());
    m_HUDFadeToBlackBitmapHandle = bitmapMgr->GetOrAddBitmapFromFileName(BITMAP_HUD_BLACK);
    WEXASSERT(m_HUDFadeToBlackBitmapHandle.IsNotNull());
}

CKdHUD::~CKdHUD() = default;

void CKdHUD::DoNextDisplayMode()
{
    // Wraps from the last mode to 0, for which DoOnRender draws nothing.
    m_DisplayMode = (m_DisplayMode + 1) % NR_DISPLAY_MODES;
}

void CKdHUD::DoOnRender(CZephEngine& /*a_Engine*/)
{
    switch (m_DisplayMode)
    {
    // Mode 1 shows everything and each later one less: 2 drops potions and enemy, 3 also the
    // lives, 4 leaves health alone.
    case 1:
        DrawLives();
        DrawHealth();
        DrawScore();
        DrawPotions();
        DrawEnemy();
        break;
    case 2:
        DrawLives();
        DrawHealth();
        DrawScore();
        break;
    case 3:
        DrawHealth();
        DrawScore();
        break;
    case 4:
        DrawHealth();
        break;
    default:
        break;
    }
}

void CKdHUD::DrawLives()
{
    CKdHudIconInstance* picture = GetDefine(MODULE_LivesPicture);
    CKdHudIconInstance* number = GetDefine(MODULE_LivesNumber);
    if (!picture || !number)
        return;
    picture->Draw();
    // Lives below zero are shown as 0.
    number->SetValue(std::max(m_Properties->GetLives(), 0));
    number->Draw();
}

void CKdHUD::DrawHealth()
{
    // Bar and picture do not depend on each other, unlike the pairs in DrawLives and DrawScore,
    // where one missing icon hides both.
    if (CKdHudIconInstance* bar = GetDefine(MODULE_HealthBar))
    {
        bar->SetValueF(m_Properties->GetHealth());
        bar->SetMaximumF(m_Properties->GetMaxHealth());
        bar->Draw();
    }
    Draw(GetDefine(MODULE_HealthPicture));
}

void CKdHUD::DrawScore()
{
    CKdHudIconInstance* picture = GetDefine(MODULE_ScorePicture);
    CKdHudIconInstance* number = GetDefine(MODULE_ScoreNumber);
    if (!picture || !number)
        return;
    picture->Draw();
    // Added up in 64 bits and clamped, so that a large sum does not wrap to a negative number:
    // 2000000000 + 500000000 shows as 2147483647.
    int64_t score = m_Properties->GetScore();
    if (m_GameType != MODULE_ScoreAloneGameType)
        score += m_Properties->GetTotalScore();
    number->SetValue(static_cast<int>(std::clamp<int64_t>(score, INT_MIN, INT_MAX)));
    number->Draw();
}

void CKdHUD::DrawPotions()
{
    CKdHudIconInstance* count = GetDefine(MODULE_PotionsCount);
    int potions = 0;
    // Without sub level settings the count keeps its earlier maximum, while the number drawn below
    // is 0.
    if (FindSubLevelPotions(potions) && count)
        count->SetMaximum(potions);
    if (CKdHudIconInstance* picture = GetDefine(MODULE_PotionsPicture); picture && count)
    {
        picture->Draw();
        count->SetValue(m_Properties->GetMagicPotions());
        count->Draw();
    }
    CKdHudIconInstance* separator = GetDefine(MODULE_PotionsSeparator);
    CKdHudIconInstance* number = GetDefine(MODULE_PotionsNumber);
    if (separator && number)
    {
        separator->Draw();
        number->SetValue(potions);
        number->Draw();
    }
}

// Null clears the target. An enemy without a body leaves no reference to ask, so the caller must
// then clear the target before the enemy goes away.
void CKdHUD::SetTargetEnemy(CKdEnemyBody* a_Enemy)
{
    m_TargetEnemy = a_Enemy;
    CZephActor* body = a_Enemy ? a_Enemy->GetBody() : nullptr;
    m_TargetBody = body ? body->GetReference() : CWexRCPointer<CZephObjectReference>();
}

const CKdEnemyBody* CKdHUD::GetTargetEnemy() const
{
    // The reference outlives the body and yields null once the body is gone; testing it first
    // keeps a stale enemy pointer from being handed out.
    if (m_TargetBody.IsNotNull() && !m_TargetBody->GetObject())
        return nullptr;
    return m_TargetEnemy;
}

void CKdHUD::DrawEnemy()
{
    CKdHudIconInstance* kind = GetDefine(MODULE_EnemyKind);
    CKdHudIconInstance* bar = GetDefine(MODULE_EnemyHealthBar);
    const CKdEnemyBody* target = GetTargetEnemy();
    if (!kind || !bar || !target)
        return;
    kind->SetValue(target->GetEnemyKind());
    kind->Draw();
    // The configured health is the full length of the bar: an enemy with 50 configured and 30 left
    // fills three fifths.
    bar->SetMaximumF(static_cast<float>(target->GetConfiguredHealth()));
    bar->SetValueF(static_cast<float>(target->GetCurrentHealth()));
    bar->Draw();
}

// On false a_Number is untouched, so the caller has to preset it, as DrawPotions does with 0.
bool CKdHUD::FindSubLevelPotions(int& a_Number)
{
    CZephApplication* application = CZephApplication::FindInstance();
    CZephGame* game = application ? application->GetGame() : nullptr;
    if (!game || game->GetCurrentSubLevel().IsNull())
        return false;
    // The cast also yields null for settings of another class, so such sub levels report no
    // potions.
    const auto* settings =
        dynamic_cast<const CKdSubLevelSettings*>(game->GetCurrentSubLevel()->GetSubLevelSettings());
    if (!settings)
        return false;
    a_Number = settings->GetNrPotions();
    return true;
}

void CKdHUD::DoOnSubLevelChange(const SubLevelPointer& a_Old, const SubLevelPointer& a_New)
{
    m_IconList.OnSubLevelChange(a_Old, a_New);
    // Leaving a sub level empties the handles before the block below, where AddToSubLevel returns
    // at once for a null bitmap. The two bitmaps are therefore registered here only when there was
    // no old sub level.
    if (a_Old.IsNotNull())
    {
        m_HUDFadeToWhiteBitmapHandle = CZephBitmap::BitmapPointer();
        m_HUDFadeToBlackBitmapHandle = CZephBitmap::BitmapPointer();
    }
    if (a_New.IsNotNull())
    {
        AddToSubLevel(a_New, m_HUDFadeToWhiteBitmapHandle);
        AddToSubLevel(a_New, m_HUDFadeToBlackBitmapHandle);
    }
}
