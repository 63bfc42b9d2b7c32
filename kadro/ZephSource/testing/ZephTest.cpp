#include "ZephTest.h"

#include "WexFileSystem.h"
#include "ZephBuiltinNames.h"
#include "ZephClock.h"
#include "ZephCrashGuard.h"
#include "ZephDriverSelect.h"
#include "ZephFileSystem.h"
#include "ZephGlobalSetting.h"
#include "ZephInputActions.h"
#include "ZephKeyWords.h"
#include "ZephLanguage.h"
#include "ZephLineOfSight.h"
#include "ZephPlayerFile.h"
#include "ZephWayPointSettings.h"
#include "ZephWayPointSystem.h"

#include "win32/Dialog.h"

#include <filesystem>

void ZephResetGlobalStateForTests()
{
    CZephGlobalSetting::DeleteAll();
    ZephResetPlayerNumberForTests();
    ZephResetLanguageForTests();
    ZephResetFontNamesForTests();
    ZephResetGameClockForTests();
    CZephInputActions::ResetKeyNamesForTests();
    ZephSetKeyWordFunction(nullptr);
    ZephResetCrashGuardForTests();
    ZephResetDriverTableForTests();
    ResetDialogsForTests();
    CZephWayPointSettings::ResetForTests();
    ZephResetLinkTestBoxForTests();
    CZephWayPointSystem::ResetProgressTraceForTests();
    ZephResetResourceFoldersForTests();
}

void CZephTest::SetUp()
{
    ZephResetGlobalStateForTests();
    CWexTest::SetUp();
    std::filesystem::create_directories(m_Game.HostPath("Settings"));
    // As the game sets it: the resource folders lie in the game folder.
    CWexFileSystem::GetInstance()->SetBaseFolder(".");
}

void CZephTest::TearDown()
{
    ZephResetGlobalStateForTests();
    CWexTest::TearDown();
}
