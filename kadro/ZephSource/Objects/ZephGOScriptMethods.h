#pragma once
// The methods that level scripts call on the script objects of game objects and groups,
// in declaration order. X(name) is given each method's name as it is declared.

// clang-format off
#define ZEPH_GO_SCRIPT_METHODS(X) \
    X(AddCode) \
    X(AddDefaultCommand) \
    X(AddFrequency) \
    X(AddMissionCommand) \
    X(close) \
    X(destroy) \
    X(disable) \
    X(DisableShadow) \
    X(drop) \
    X(enable) \
    X(EnableShadow) \
    X(Fire) \
    X(GetOne) \
    X(Hide) \
    X(Lock) \
    X(MoveTo) \
    X(SetTo) \
    X(MultiplyMotionSpeed) \
    X(MultiplyVolume) \
    X(open) \
    X(PlayAction) \
    X(PlayAmbient) \
    X(PlayCareful) \
    X(PlayEerie) \
    X(PlayShock) \
    X(PlayShockAction) \
    X(PlaySpecial) \
    X(PlayVictory) \
    X(PlayVictoryAmbient) \
    X(PlayVictoryCareful) \
    X(PlayVictoryEerie) \
    X(PlayVictoryNone) \
    X(RemoveAllPlanetoids) \
    X(RemovePlanetoid) \
    X(ResetCode) \
    X(Reset) \
    X(RotateX) \
    X(RotateY) \
    X(RotateZ) \
    X(SetFollowWexName) \
    X(SetFollowOffset) \
    X(SetFriction) \
    X(SetMotionSpeed) \
    X(SetRadius) \
    X(SetRadiusTime) \
    X(Show) \
    X(StartMission) \
    X(StopPlaying) \
    X(switch) \
    X(SwitchOff) \
    X(SwitchOn) \
    X(trigger) \
    X(Unlock)
// clang-format on
