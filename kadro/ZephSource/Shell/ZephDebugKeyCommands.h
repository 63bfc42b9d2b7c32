#pragma once
// The commands that the debug keys fire, each a ZephDebugKeyHandler: it may replace the
// reply text and returns whether it did its job. ZephCmdToggleConsole also opens and
// closes the console for the console itself and the message pump.

#include <string>

bool ZephCmdNone(std::string& a_Reply);
bool ZephCmdToggleConsole(std::string& a_Reply);
bool ZephCmdToggleFrameCalling(std::string& a_Reply);
bool ZephCmdToggleRenderCalling(std::string& a_Reply);

// The camera, the view, the volume and the game clock.
bool ZephCmdZScaleIncrease(std::string& a_Reply);
bool ZephCmdZScaleDecrease(std::string& a_Reply);
bool ZephCmdGammaDecrease(std::string& a_Reply);
bool ZephCmdGammaIncrease(std::string& a_Reply);
bool ZephCmdFieldOfViewDecrease(std::string& a_Reply);
bool ZephCmdFieldOfViewIncrease(std::string& a_Reply);
bool ZephCmdRenderRectIncrease(std::string& a_Reply);
bool ZephCmdRenderRectDecrease(std::string& a_Reply);
bool ZephCmdVolumeIncrease(std::string& a_Reply);
bool ZephCmdVolumeDecrease(std::string& a_Reply);
bool ZephCmdCameraShiftLeft(std::string& a_Reply);
bool ZephCmdCameraShiftRight(std::string& a_Reply);
bool ZephCmdDropCamera(std::string& a_Reply);
bool ZephCmdPickUpCamera(std::string& a_Reply);
// 0.5 steps from 2.5 up, else 0.1, rounded to hundredths; never below 0.
bool ZephCmdChangeClockSpeed(std::string& a_Reply, bool a_Faster);
bool ZephCmdClockSpeedIncrease(std::string& a_Reply);
bool ZephCmdClockSpeedDecrease(std::string& a_Reply);

// The player: they report "No player found" without one.
bool ZephCmdToggleGodMode(std::string& a_Reply);
bool ZephCmdNextSkill(std::string& a_Reply);
bool ZephCmdTogglePlayerVisibility(std::string& a_Reply);
bool ZephCmdNextHUDMode(std::string& a_Reply);
bool ZephCmdCrosshairIncrease(std::string& a_Reply);
bool ZephCmdCrosshairDecrease(std::string& a_Reply);
bool ZephCmdNextDeathMatchStart(std::string& a_Reply);

// Rendering aids, engine switches and the rest (the test explosion is ZephExplosionA's).
bool ZephCmdTogglePathRendering(std::string& a_Reply);
bool ZephCmdToggleLowEndPC(std::string& a_Reply);
bool ZephCmdToggleTextPrinting(std::string& a_Reply);
bool ZephCmdStatistics(std::string& a_Reply);
bool ZephCmdScreenShot(std::string& a_Reply);
bool ZephCmdToggleFrameStats(std::string& a_Reply);
bool ZephCmdToggleCollision(std::string& a_Reply);
bool ZephCmdToggleFastKeys(std::string& a_Reply);
bool ZephCmdToggleAIInfo(std::string& a_Reply);
bool ZephCmdToggleBoundingBoxes(std::string& a_Reply);
bool ZephCmdCycleBoundingBoxMode(std::string& a_Reply);
bool ZephCmdToggleInterlacing(std::string& a_Reply);

// Tests: the commands' own state as at the start of a run.
void ZephResetDebugPlayerCommandsForTests();
void ZephResetDebugRenderCommandsForTests();
