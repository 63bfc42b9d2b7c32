#include "BenchSubLevels.h"

#include "WexIniFileSystem.h"
#include "ZephLevel.h"
#include "ZephSubLevel.h"

CZephGame::SubLevelPointer BenchFindSubLevel(const CZephGame& a_Game, const std::string& a_Name)
{
    for (int i = 0; i < a_Game.GetLevelCount(); ++i)
        if (CZephGame::SubLevelPointer subLevel = a_Game.GetLevel(i)->FindSubLevelByName(a_Name);
            subLevel.IsNotNull())
            return subLevel;
    return {};
}

void BenchMakeCurrent(CZephGame& a_Game, const CZephGame::SubLevelPointer& a_Target)
{
    a_Game.GetCurrentSubLevel()->Exit();
    for (int i = 0; i < a_Game.GetLevelCount(); ++i)
        if (a_Game.GetLevel(i)->FindSubLevelByName(a_Target->GetName()).IsNotNull())
            a_Game.SetCurrentLevel(a_Game.GetLevel(i));
    a_Game.SetCurrentSubLevel(a_Target);
}

void BenchEnterAsTheChange(const CZephGame::SubLevelPointer& a_Target)
{
    const CWexIniDeferredDefaults deferredDefaults;
    a_Target->Enter();
}
