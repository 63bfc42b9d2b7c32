/*
 * Supplies a small application, game and input for tests and logs the factory calls in one shared
 * list. ZephCreateApplication logs itself, then calls the installed factory or, without one, makes
 * a CZephTestApplication, whose own factory operations log and make the game and the input.
 * ZephResetApplicationForTests clears the application, the factory and the log together, so that a
 * test does not see those of the one before.
 */
#include "ZephTestApplication.h"

#include "ZephGameState_GS_NONE.h"
#include "ZephGameState_GS_PAUSE.h"
#include "ZephGameState_GS_RESTART.h"
#include "ZephProgressSettings.h"
#include "ZephTestPlayer.h"

namespace
{
// Null stands for the test application; ZephCreateApplication makes that choice at each call.
ZephApplicationFactory MODULE_Factory = nullptr;
} // namespace

kyVec3d CZephTestInput::ReadMovement(bool& a_Moving)
{
    a_Moving = false;
    return kyVec3d{0.0f, 0.0f, 0.0f};
}

void CZephTestInput::GetMouseMove(int& a_DX, int& a_DY, int& a_Buttons)
{
    a_DX = 0;
    a_DY = 0;
    a_Buttons = 0;
}

CZephGO* CZephTestGame::DoCreatePlayer()
{
    return new CTestPlayer();
}

CZephSubLevelSettings* CZephTestGame::DoCreateSubLevelSettings(const std::string& a_SubLevelName)
{
    return new CZephSubLevelSettings(a_SubLevelName);
}

CZephGameState* CZephTestGame::DoCreateGameState(CZephGame* a_Game, int a_State, const std::string& a_Name)
{
    switch (a_State)
    {
    case GS_NONE:
        return new CZephGameState_GS_NONE(a_Game, a_State, a_Name);
    case GS_PAUSE:
        return new CZephGameState_GS_PAUSE(a_Game, a_State, a_Name);
    case GS_RESTART:
        return new CZephGameState_GS_RESTART(a_Game, a_State, a_Name);
    // A state without a case here still gets an object, of the base class, so a null state is not
    // returned.
    default:
        return new CZephGameState(a_Game, a_State, a_Name);
    }
}

CZephTestApplication::CZephTestApplication(const std::string& a_Name) : CZephApplication(a_Name)
{
}

CZephGame* CZephTestApplication::DoCreateGame()
{
    ZephTestApplicationCalls().push_back("DoCreateGame");
    return new CZephTestGame();
}

CZephInput* CZephTestApplication::DoCreateInput()
{
    ZephTestApplicationCalls().push_back("DoCreateInput");
    return new CZephTestInput();
}

void CZephTestApplication::DoOnInitialized()
{
    ZephTestApplicationCalls().push_back("DoOnInitialized");
}

std::vector<std::string>& ZephTestApplicationCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

void ZephSetApplicationFactory(ZephApplicationFactory a_Factory)
{
    MODULE_Factory = a_Factory;
}

void ZephMakeSubLevelCurrentForTests(const CZephGame::SubLevelPointer& a_SubLevel)
{
    // The application and its game must exist already, as neither pointer is checked.
    CZephGame* game = CZephApplication::Instance()->GetGame();
    const std::string levelName = CZephGame::GetLevelName(1);
    CZephGame::LevelPointer level = game->FindLevelByName(levelName);
    if (level.IsNull())
    {
        level = CZephGame::LevelPointer(new CZephLevel(levelName));
        game->AddLevel(level);
    }
    // The check goes by name, so a second call with the same sub level does not add it to the
    // level again.
    if (level->FindSubLevelByName(a_SubLevel->GetName()).IsNull())
        level->AddSubLevel(a_SubLevel);
    game->SetCurrentLevel(level);
    game->SetCurrentSubLevel(a_SubLevel);
}

void ZephResetApplicationForTests()
{
    CZephApplication::ResetForTests();
    MODULE_Factory = nullptr;
    // Cleared last, so that entries logged while the application is reset would go too.
    ZephTestApplicationCalls().clear();
}

// Weak: where the game's own factory is linked, that one makes the application.
__attribute__((weak)) CZephApplication* ZephCreateApplication()
{
    // Logged before the application is made, so that this entry comes ahead of those its creation
    // adds.
    ZephTestApplicationCalls().push_back("ZephCreateApplication");
    return MODULE_Factory ? MODULE_Factory() : new CZephTestApplication();
}
