// Debug commands on the current sub level's player: cheats, visibility, the HUD and the
// jump to a death-match start.
#include "ZephDebugKeyCommands.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephApplication.h"
#include "ZephBuiltinNames.h"
#include "ZephCamera.h"
#include "ZephEngine.h"
#include "ZephEntityRecord.h"
#include "ZephGame.h"
#include "ZephHUD.h"
#include "ZephPlayer.h"
#include "ZephPlayerGameProperties.h"
#include "ZephSubLevel.h"

namespace
{
// F3 advances it before use.
int MODULE_DeathMatchStartIndex = 0;

// There may be no current sub level, so callers test the pointer with IsNull first. The
// application and its game are used untested and must exist by the time a command runs.
const CZephGame::SubLevelPointer& MODULE_CurrentSubLevel()
{
    return CZephApplication::Instance()->GetGame()->GetCurrentSubLevel();
}

// The current sub level's player; null, with the reply set when there is a sub level
// without one.
CZephPlayer* MODULE_Player(std::string& a_Reply)
{
    const CZephGame::SubLevelPointer& subLevel = MODULE_CurrentSubLevel();
    if (subLevel.IsNull())
        return nullptr;
    // The cast gives null both for a missing player and for one of another class, so the two cases
    // share one reply.
    CZephPlayer* player = dynamic_cast<CZephPlayer*>(subLevel->GetPlayer());
    if (player == nullptr)
        a_Reply = "No player found";
    return player;
}

// Shared by both crosshair commands. The reply shows the radius that the HUD returns after adding
// the delta, and the result is true even without a player.
bool ChangeCrosshair(std::string& a_Reply, float a_Delta)
{
    if (CZephPlayer* player = MODULE_Player(a_Reply))
        a_Reply = WexFormat("Crosshair radius is now %.2f", player->GetHUD()->AddCrosshairRadius(a_Delta));
    return true;
}

// The record of a "DeathMatchStart" entity.
struct SDeathMatchStart
{
    kyVec3d Origin;
    float Angle;
};
} // namespace

void ZephResetDebugPlayerCommandsForTests()
{
    MODULE_DeathMatchStartIndex = 0;
}

bool ZephCmdToggleGodMode(std::string& a_Reply)
{
    if (CZephPlayer* player = MODULE_Player(a_Reply))
        a_Reply =
            player->GetGameProperties()->ToggleGodMode() ? "God mode switched on!" : "God mode switched off!";
    return true;
}

// Each call goes one step further: Shot, Power Shot, Super Jump, Super Shot, then all off. Lower
// skills stay set as higher ones are added, so the tests must run from the highest down; with
// SKILL_SHOT tested first, the cycle would never get past Power Shot.
bool ZephCmdNextSkill(std::string& a_Reply)
{
    using Properties = CZephPlayerGameProperties;
    CZephPlayer* player = MODULE_Player(a_Reply);
    if (player == nullptr)
        return true;
    Properties* properties = player->GetGameProperties();
    const int skills = properties->GetSkills();
    if (skills & Properties::SKILL_SUPER_SHOT)
    {
        // Clears SKILL_POWER_MOVE as well, although no step here sets it; bits outside this list
        // keep their value.
        properties->SetSkills(skills & ~(Properties::SKILL_POWER_MOVE | Properties::SKILL_SUPER_SHOT |
                                         Properties::SKILL_SUPER_JUMP | Properties::SKILL_POWER_SHOT |
                                         Properties::SKILL_SHOT));
        a_Reply = "Skills disabled";
    }
    else if (skills & Properties::SKILL_SUPER_JUMP)
    {
        properties->SetSkills(skills | Properties::SKILL_SUPER_SHOT);
        a_Reply = "Skill Super Shot enabled";
    }
    else if (skills & Properties::SKILL_POWER_SHOT)
    {
        properties->SetSkills(skills | Properties::SKILL_SUPER_JUMP);
        a_Reply = "Skill Super Jump  enabled";
    }
    else if (skills & Properties::SKILL_SHOT)
    {
        properties->SetSkills(skills | Properties::SKILL_POWER_SHOT);
        a_Reply = "Skill Power Shot enabled";
    }
    else
    {
        properties->SetSkills(skills | Properties::SKILL_SHOT);
        a_Reply = "Skill Shot enabled";
    }
    return true;
}

bool ZephCmdTogglePlayerVisibility(std::string& a_Reply)
{
    if (CZephPlayer* player = MODULE_Player(a_Reply))
    {
        player->SetVisible(!player->GetVisible());
        a_Reply = WexFormat("Player is now %s", player->GetVisible() ? "visible" : "INVISIBLE");
    }
    return true;
}

bool ZephCmdNextHUDMode(std::string& a_Reply)
{
    // With a player present the reply stays as the caller passed it in.
    if (CZephPlayer* player = MODULE_Player(a_Reply))
        player->GetHUD()->DoNextDisplayMode();
    return true;
}

bool ZephCmdCrosshairIncrease(std::string& a_Reply)
{
    return ChangeCrosshair(a_Reply, 1.0f);
}

bool ZephCmdCrosshairDecrease(std::string& a_Reply)
{
    return ChangeCrosshair(a_Reply, -1.0f);
}

// Moves to the next start and puts the player there, or the current camera when the sub level has
// no CZephPlayer. Every path returns true; the failures are told in the reply alone.
bool ZephCmdNextDeathMatchStart(std::string& a_Reply)
{
    const CZephGame::SubLevelPointer& subLevel = MODULE_CurrentSubLevel();
    if (subLevel.IsNull())
    {
        a_Reply = "No current (Sub)Level";
        return true;
    }
    const int count = subLevel->GetEntityCount(ENTITY_DEATH_MATCH_START);
    // This also keeps the modulo below from dividing by zero.
    if (count < 1)
    {
        a_Reply = WexFormat("No suitable locations in SubLevel %s", subLevel->GetName().c_str());
        return true;
    }
    // With three starts a fresh run visits 1, 2, 0. The index survives a change of sub level, and
    // the modulo brings it back into range: from 5 with three starts it becomes 0.
    MODULE_DeathMatchStartIndex = (MODULE_DeathMatchStartIndex + 1) % count;
    const auto* start = ZephGetEntityRecord<SDeathMatchStart>(*subLevel, ENTITY_DEATH_MATCH_START,
                                                              MODULE_DeathMatchStartIndex);
    if (start == nullptr)
    {
        // The index has already moved on, so the next call tries the following start.
        a_Reply = WexFormat("Camera location #%d has too little data", MODULE_DeathMatchStartIndex);
        return true;
    }
    if (auto* player = dynamic_cast<CZephPlayer*>(subLevel->GetPlayer()))
    {
        // The player takes a raised position and the angle as stored, while the camera below takes
        // the bare origin and a converted angle.
        player->PlaceAt(CZephPlayer::GetRaisedPosition(start->Origin), start->Angle);
        a_Reply = WexFormat("Switched to camera location #%d", MODULE_DeathMatchStartIndex);
        return true;
    }
    const CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetCurrentCamera();
    WEXASSERT_MSG(camera.IsNotNull(), "m_Pointer");
    // Reset before turning, because AddRotation adds to the rotation already there and repeated
    // jumps would otherwise pile up.
    camera->ResetOffsetXForm();
    // The stored angle counts twelfths of a full turn: 3 becomes 3 / 12 * 2 pi, about 1.571
    // radians or a quarter turn.
    camera->AddRotation(0.0f, start->Angle * 0.083333336f * 6.2831855f, 0.0f);
    camera->SetPosition(start->Origin);
    camera->UpdateXForm();
    return true;
}
