#include "ZephMissions.h"

#include "WexAssert.h"
#include "ZephApplication.h"
#include "ZephGame.h"

CZephMissions* CZephMissions::GetMissions()
{
    const CZephGame::SubLevelPointer& subLevel =
        CZephApplication::Instance()->GetGame()->GetCurrentSubLevel();
    WEXASSERT_MSG(subLevel.IsNotNull(), "CZephMissions::GetMissions : Couldn't get sublevel.");
    CZephMissions* missions = subLevel->GetMissions();
    WEXASSERT_MSG(missions != 0, "CZephMissions::GetMissions : Couldn't get missions.");
    return missions;
}
