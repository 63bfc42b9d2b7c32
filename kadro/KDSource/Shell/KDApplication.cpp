#include "KDApplication.h"
#include "KdInput.h"

#include "WexTrace.h"
#include "ZephGame.h"
#include "ZephGameState_GS_NONE.h"
#include "ZephGameState_GS_PAUSE.h"
#include "ZephGameState_GS_RESTART.h"
#include "ZephProgressSettings.h"

namespace
{
// The game's game. Until its own states, player and records are there it makes the
// framework's: GS_NONE and GS_PAUSE their own classes, GS_RESTART the framework's retry
// question, the base state (only its fade) for the rest.
class CKDGame : public CZephGame
{
protected:
    void DoAddPreloadActors() override {}
    CZephGO* DoCreatePlayer() override { return nullptr; }
    CZephSubLevelSettings* DoCreateSubLevelSettings(const std::string& a_SubLevelName) override
    {
        return new CZephSubLevelSettings(a_SubLevelName);
    }
    CZephGameState* DoCreateGameState(CZephGame* a_Game, int a_State, const std::string& a_Name) override
    {
        switch (a_State)
        {
        case GS_NONE:
            return new CZephGameState_GS_NONE(a_Game, a_State, a_Name);
        case GS_PAUSE:
            return new CZephGameState_GS_PAUSE(a_Game, a_State, a_Name);
        case GS_RESTART:
            return new CZephGameState_GS_RESTART(a_Game, a_State, a_Name);
        default:
            return new CZephGameState(a_Game, a_State, a_Name);
        }
    }
};
} // namespace

CKDApplication::CKDApplication(const std::string& a_Name) : CZephApplication(a_Name)
{
}

bool CKDApplication::DecideUseLowQualitySound(bool)
{
    return false;
}

CZephGame* CKDApplication::DoCreateGame()
{
    WexTrace("<*KADRO*>Creating CKDGame");
    return new CKDGame();
}

CZephInput* CKDApplication::DoCreateInput()
{
    return new CKdInput();
}

CZephApplication* ZephCreateApplication()
{
    WexTrace("<*KADRO*>Creating CKDApplication");
    return new CKDApplication("Kadro");
}
