/*
 * Multiplies the game's size, speed, height and gravity settings by the general world scale and
 * keeps the results in one file-level record. A new read overwrites that record in place, so
 * references handed out earlier show the new numbers as well. Fetching the constants reads
 * nothing, and before the first read the record holds zeros. The two debug switches live apart
 * from the record and are asked again on each trace query.
 */
#include "ZephPlayerConstants.h"

#include "WexAssert.h"
#include "WexGlobalSetting.h"
#include "WexSetting.h"
#include "ZephApplication.h"
#include "ZephGame.h"

namespace
{
SZephPlayerConstants MODULE_Constants = {};

constinit CWexGlobalSetting MODULE_DebugPlayerCollision("DebugPlayerCollision", "Debug", 0);
constinit CWexGlobalSetting MODULE_DebugPlayerPosition("DebugPlayerPosition", "Debug", 0);
} // namespace

const SZephPlayerConstants& ZephReadPlayerConstants()
{
    const CZephApplication* application = CZephApplication::Instance();
    const CZephGame* game = application->GetGame();
    WEXASSERT(game != 0);
    const float scale = application->GetGeneralWorldScale();
    const auto scaled = [scale](const CWexSetting& a_Setting) { return a_Setting.GetFloat() * scale; };
    // The values are placed by position, so their order must match the fields of
    // SZephPlayerConstants; two swapped floats would still compile.
    MODULE_Constants = {
        scaled(game->m_BBXSize),         scaled(game->m_BBYSize),          scaled(game->m_BBZSize),
        scaled(game->m_EyeHeight),       scaled(game->m_WalkForwardSpeed), scaled(game->m_WalkOtherSpeed),
        scaled(game->m_RunForwardSpeed), scaled(game->m_RunOtherSpeed),    scaled(game->m_AirForwardSpeed),
        scaled(game->m_AirOtherSpeed),   scaled(game->m_JumpHeight),       scaled(game->m_StepHeight),
        scaled(game->m_Gravitation)};
    return MODULE_Constants;
}

const SZephPlayerConstants& ZephGetPlayerConstants()
{
    return MODULE_Constants;
}

CWexSetting& GET_GLOBAL_SETTING_DebugPlayerCollision()
{
    return MODULE_DebugPlayerCollision.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DebugPlayerPosition()
{
    return MODULE_DebugPlayerPosition.Get();
}

bool ZephIsPlayerCollisionTraced()
{
    return MODULE_DebugPlayerCollision.Get().GetInt() != 0;
}

bool ZephIsPlayerPositionTraced()
{
    return MODULE_DebugPlayerPosition.Get().GetInt() != 0;
}
