/*
 * Fits the framework's game with this game's own classes. The framework's game calls the Do hooks
 * below, and they answer with a new object, with added list entries or with a looked-up native.
 * The hero's tuning values are read while the object is built, so later edits of the settings file
 * do not reach them. The voices folder, its read flag, the test player factory and the busy flag
 * belong to the program, not to one game object.
 */
#include "KDGame.h"
#include "KdScriptNatives.h"

#include "KdGOFactories.h"
#include "KdGStateGAME.h"
#include "KdGStateINTRO.h"
#include "KdGStateLOADING.h"
#include "KdGStateMENU.h"
#include "KdGStateRESTART.h"
#include "KdGStateRESULTS.h"
#include "KDPlayer.h"
#include "KdSubLevelSettings.h"
#include "WexAssert.h"
#include "WexSetting.h"
#include "ZephGameState_GS_NONE.h"
#include "ZephGameState_GS_PAUSE.h"
#include "ZephPlayerFile.h"
#include "ZephProgressSettings.h"

namespace
{
// Both accessors return this one object, so a reference taken through GetVoicesFolderObject before
// the path is read sees the path that GetVoicesFolder reads later.
CZephResourceFolderName MODULE_VoicesFolder(CWexFolderName::FOLDER, "VoicesFolder", ".\\VoiceNL");
bool MODULE_VoicesFolderRead = false;
CKDGame::PlayerFactory MODULE_PlayerFactoryForTests = nullptr;
// The game's change of sub level under way.
bool MODULE_IsChangingSubLevel = false;

// Runs in the constructor's initialisers, so the name of the game settings file must be known
// before the game is created.
float ReadPlayerValue(const char* a_Key, float a_Default)
{
    return CWexSetting(a_Key, "Player", a_Default, ZephGetGameIniFileName()).GetFloat();
}
} // namespace

CKDGame::CKDGame()
    : m_StrafeSpeed(ReadPlayerValue("StrafeSpeed", 25.0f)),
      m_WalkBackwardSpeed(ReadPlayerValue("WalkBackwardSpeed", 1.6f)),
      m_DetectionRange(ReadPlayerValue("DetectionRange", 0.0f)),
      m_SJumpMinTapTime(ReadPlayerValue("SJumpMinTapTime", 0.0f)),
      m_SJumpMaxTapTime(ReadPlayerValue("SJumpMaxTapTime", 0.0f)),
      m_SJumpHeightFactor(ReadPlayerValue("SJumpHeightFactor", 0.0f))
{
}

CZephResourceFolderName& CKDGame::GetVoicesFolder()
{
    if (!MODULE_VoicesFolderRead)
    {
        MODULE_VoicesFolder.ReadPath();
        MODULE_VoicesFolderRead = true;
    }
    return MODULE_VoicesFolder;
}

CZephResourceFolderName& CKDGame::GetVoicesFolderObject()
{
    return MODULE_VoicesFolder;
}

// Both steps are needed: with the flag still set, the next GetVoicesFolder would return the folder
// without reading its path again.
void CKDGame::ResetVoicesFolderForTests()
{
    MODULE_VoicesFolder.ResetPathForTests();
    MODULE_VoicesFolderRead = false;
}

void CKDGame::Restart()
{
    CZephGame::Restart();
}

bool CKDGame::ChangeToSubLevel(const std::string& a_Name)
{
    return RunSubLevelChange(a_Name, MODULE_IsChangingSubLevel, __FILE__, __LINE__);
}

void CKDGame::DoAddPreloadActors()
{
    // The names are appended, so entries already in the list stay, and a second call would add the
    // nine again.
    for (const char* actor : {"spiderg.act", "spidery.act", "spiderr.act", "batg.act", "baty.act", "batr.act",
                              "ghostg.act", "ghosty.act", "ghostr.act"})
        m_PreloadActorFiles.push_back(actor);
}

void CKDGame::DoRegisterGOFactories()
{
    KdRegisterGOFactories(*this);
}

void CKDGame::SetPlayerFactoryForTests(PlayerFactory a_Factory)
{
    MODULE_PlayerFactoryForTests = a_Factory;
}

CZephGO* CKDGame::DoCreatePlayer()
{
    // The test factory is looked at on each call, so it must be set before the framework asks for
    // the player.
    return MODULE_PlayerFactoryForTests ? MODULE_PlayerFactoryForTests() : new CKDPlayer();
}

CZephSubLevelSettings* CKDGame::DoCreateSubLevelSettings(const std::string& a_SubLevelName)
{
    return new CKdSubLevelSettings(a_SubLevelName);
}

// GS_PAUSE is the framework's pause screen; the game makes the other states.
CZephGameState* CKDGame::DoCreateGameState(CZephGame* a_Game, int a_State, const std::string& a_Name)
{
    switch (a_State)
    {
    case GS_NONE:
        return new CZephGameState_GS_NONE(a_Game, a_State, a_Name);
    case GS_LOADING:
        return new CKdGStateLOADING(a_Game, a_State, a_Name);
    case GS_RESULTS:
        return new CKdGStateRESULTS(a_Game, a_State, a_Name);
    case GS_INTRO:
        return new CKdGStateINTRO(a_Game, a_State, a_Name);
    case GS_GAME:
        return new CKdGStateGAME(a_Game, a_State, a_Name);
    case GS_MENU:
        return new CKdGStateMENU(a_Game, a_State, a_Name);
    case GS_PAUSE:
        return new CZephGameState_GS_PAUSE(a_Game, a_State, a_Name);
    case GS_RESTART:
        return new CKdGStateRESTART(a_Game, a_State, a_Name);
    default:
        // A new state number needs its own case above, or it ends here with a null state.
        WEXASSERT(false);
        return nullptr;
    }
}

CWSFunctionPtr CKDGame::DoFindScriptNative(const std::string& a_Name) const
{
    // The game's natives are asked first, so one with the same name as a framework native takes
    // its place; a null answer passes the name on.
    if (const CWSFunctionPtr native = KdFindScriptNative(a_Name))
        return native;
    return CZephGame::DoFindScriptNative(a_Name);
}
