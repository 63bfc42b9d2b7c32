#pragma once
// The application of the game program's tests: the framework's application with a plain
// game, whose player is the test player, and an input object that never steers. It logs
// the factory operations in the order they run, and ZephCreateApplication makes one
// unless a test installs another factory, or the test program links the game's own
// ZephCreateApplication.

#include "ZephApplication.h"
#include "ZephGame.h"
#include "ZephInput.h"

#include <string>
#include <vector>

class CZephTestGame : public CZephGame
{
protected:
    // Nothing to preload.
    void DoAddPreloadActors() override {}
    // A CTestPlayer.
    CZephGO* DoCreatePlayer() override;
    // The framework's record.
    CZephSubLevelSettings* DoCreateSubLevelSettings(const std::string& a_SubLevelName) override;
    // The framework's classes: GS_NONE, GS_PAUSE and GS_RESTART their own, the base for
    // the rest.
    CZephGameState* DoCreateGameState(CZephGame* a_Game, int a_State, const std::string& a_Name) override;
};

class CZephTestInput : public CZephInput
{
public:
    kyVec3d ReadMovement(bool& a_Moving) override;
    void GetMouseMove(int& a_DX, int& a_DY, int& a_Buttons) override;
};

class CZephTestApplication : public CZephApplication
{
public:
    explicit CZephTestApplication(const std::string& a_Name = "Kadro");

protected:
    CZephGame* DoCreateGame() override;
    CZephInput* DoCreateInput() override;
    void DoOnInitialized() override;
};

// "ZephCreateApplication", "DoCreateGame", "DoCreateInput", "DoOnInitialized" as they ran.
std::vector<std::string>& ZephTestApplicationCalls();

using ZephApplicationFactory = CZephApplication* (*)();
// Null puts the test application back.
void ZephSetApplicationFactory(ZephApplicationFactory a_Factory);

// The sub level becomes the current one of the application's game, in the game's level
// "Level1" (made when missing), which holds it until the game goes.
void ZephMakeSubLevelCurrentForTests(const CZephGame::SubLevelPointer& a_SubLevel);

// Tests: no application, the test factory and an empty call log.
void ZephResetApplicationForTests();
