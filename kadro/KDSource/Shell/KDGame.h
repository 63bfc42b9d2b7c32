#pragma once
// CKDGame: the game's game controller, the framework's game with the game's classes: its
// states, sub-level settings and hero, the actor files to preload, and six
// tuning values of the hero read once from section "Player" of the game settings file.
// The application creates the one object and the framework deletes it; the game owns
// its states through the framework.

#include "ZephFileSystem.h"
#include "ZephGame.h"

class CKDGame : public CZephGame
{
public:
    // The framework's game, then the six tuning values (missing keys take 25, 1.6 and
    // four zeros).
    CKDGame();

    // The folder of spoken samples: key "VoicesFolder" of section "Folders" of the
    // default settings file (default ".\VoiceNL"), read on the first call, which the
    // application makes as it reads the other resource folders.
    static CZephResourceFolderName& GetVoicesFolder();
    // The same folder object without reading its path: for the file names that the
    // program registers as it starts.
    static CZephResourceFolderName& GetVoicesFolderObject();
    // Tests: the voices folder on its default and read again on the next call.
    static void ResetVoicesFolderForTests();
    // Tests: what the game makes as its player instead of the hero; null makes the hero.
    using PlayerFactory = CZephGO* (*)();
    static void SetPlayerFactoryForTests(PlayerFactory a_Factory);

    // The framework's retry question, unchanged.
    void Restart() override;
    // The framework's sub-level change under the game's own busy flag, naming the
    // game's source in its messages; always false.
    bool ChangeToSubLevel(const std::string& a_Name) override;

    // Read by the hero when it is made; the first two by nobody.
    float m_StrafeSpeed;
    float m_WalkBackwardSpeed;
    float m_DetectionRange;
    float m_SJumpMinTapTime;
    float m_SJumpMaxTapTime;
    float m_SJumpHeightFactor;

protected:
    // The enemies' actor files: spiders, bats and ghosts in green, yellow and red.
    void DoAddPreloadActors() override;
    // One factory per entity class the game turns into objects.
    void DoRegisterGOFactories() override;
    // The hero.
    CZephGO* DoCreatePlayer() override;
    // The game's record of the sub level's section.
    CZephSubLevelSettings* DoCreateSubLevelSettings(const std::string& a_SubLevelName) override;
    // One state object per number 0 to 7; any other number asserts "false" and is null.
    CZephGameState* DoCreateGameState(CZephGame* a_Game, int a_State, const std::string& a_Name) override;
    // The hero's natives, then the framework's.
    CWSFunctionPtr DoFindScriptNative(const std::string& a_Name) const override;
};
