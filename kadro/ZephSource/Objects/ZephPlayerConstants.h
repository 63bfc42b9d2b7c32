#pragma once
// The player's movement constants: the settings of section "Player" that the game
// declares, in world units (metres times the general world scale). Every player's
// constructor reads them again into one file-level record that all players share, so
// that a frame reads no settings.

class CWexSetting;

struct SZephPlayerConstants
{
    float BBXSize;
    float BBYSize;
    float BBZSize;
    float EyeHeight;
    float WalkForwardSpeed;
    float WalkOtherSpeed;
    float RunForwardSpeed;
    float RunOtherSpeed;
    float AirForwardSpeed;
    float AirOtherSpeed;
    float JumpHeight;
    float StepHeight;
    float Gravitation;
};

// Reads the game's settings; asserts that the application and its game are there.
const SZephPlayerConstants& ZephReadPlayerConstants();
// The values of the last read.
const SZephPlayerConstants& ZephGetPlayerConstants();

// Debug switches of section "Debug" of the default settings file: the collision traces
// and the move-state traces.
CWexSetting& GET_GLOBAL_SETTING_DebugPlayerCollision();
CWexSetting& GET_GLOBAL_SETTING_DebugPlayerPosition();
bool ZephIsPlayerCollisionTraced();
bool ZephIsPlayerPositionTraced();
