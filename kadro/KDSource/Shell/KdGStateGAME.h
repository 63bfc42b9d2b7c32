#pragma once
// CKdGStateGAME: the game state GS_GAME, in which the player plays. One frame runs the
// sub level's game logic, lets its objects add themselves to the world, draws the world
// with the game's text messages on top, the console or the information overlay, and the
// state's fade. The game owns the state; the state owns its frame information and holds
// the sub level it plays, the game's current one when it was entered.

#include "KdFrameInfo.h"
#include "ZephGameState.h"

#include <memory>
#include <string>

class CKDPlayer;
class CZephEngine;

class CKdGStateGAME : public CZephGameState
{
public:
    // The framework's state with fade times from "FadeInTime" and "FadeOutTime" of the
    // section named a_Name of the default settings file: seconds, 3 by default, 0 to 10.
    CKdGStateGAME(CZephGame* a_Game, int a_State, const std::string& a_Name);
    ~CKdGStateGAME() override;

    // One frame. The first after an entry makes the frame information anew and takes the
    // game's current sub level; it measures nothing and draws no overlay.
    void DoHandle(bool a_FirstTime) override;
    // The sub level's render pass, before the frame begins: its visible objects add their
    // polygons and sprites to the world. Nothing without a sub level.
    void DoRenderObjects() override;
    // Inside the frame: the world through the current camera, the hero's HUD,
    // communicator and cut scene when the sub level's player is the hero, then the game's
    // text messages. Also the scene that the pause, menu and retry screens show behind them.
    void DoRender() override;

    // Null before the first frame.
    const CKdFrameInfo* GetFrameInfo() const { return m_Info.get(); }
    const SubLevelPointer& GetSubLevel() const { return m_SubLevel; }

private:
    // "DebugPrintInfo": the driver, the frame rates, lights and sprites, mirror views and
    // the main loop's last reply text, in the top left corner.
    void RenderInfo();
    // The first line; the last frame's times go into the sub level's statistics.
    std::string InfoLine(const SubLevelPointer& a_SubLevel);
    // The HUD, then the communicator, then the cut scene.
    static void RenderHeroOverlays(CKDPlayer& a_Hero, CZephEngine& a_Engine);

    std::unique_ptr<CKdFrameInfo> m_Info;
    SubLevelPointer m_SubLevel;
};
