#pragma once
// The commands that the debug keys fire, each a ZephDebugKeyHandler: it may replace the
// reply text and returns whether it did its job. ZephCmdToggleConsole also opens and
// closes the console for the console itself and the message pump.

#include <string>

bool ZephCmdNone(std::string& a_Reply);
bool ZephCmdToggleConsole(std::string& a_Reply);
bool ZephCmdToggleFrameCalling(std::string& a_Reply);
bool ZephCmdToggleRenderCalling(std::string& a_Reply);

// Named by the debug-key table; they do nothing yet and report success.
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
bool ZephCmdTogglePathRendering(std::string& a_Reply);
bool ZephCmdTogglePlayerVisibility(std::string& a_Reply);
bool ZephCmdNextHUDMode(std::string& a_Reply);
bool ZephCmdCrosshairIncrease(std::string& a_Reply);
bool ZephCmdCrosshairDecrease(std::string& a_Reply);
bool ZephCmdToggleLowEndPC(std::string& a_Reply);
bool ZephCmdToggleTextPrinting(std::string& a_Reply);
bool ZephCmdStatistics(std::string& a_Reply);
bool ZephCmdNextDeathMatchStart(std::string& a_Reply);
bool ZephCmdScreenShot(std::string& a_Reply);
bool ZephCmdToggleFrameStats(std::string& a_Reply);
bool ZephCmdToggleCollision(std::string& a_Reply);
bool ZephCmdToggleGodMode(std::string& a_Reply);
bool ZephCmdNextSkill(std::string& a_Reply);
bool ZephCmdToggleFastKeys(std::string& a_Reply);
bool ZephCmdCameraShiftLeft(std::string& a_Reply);
bool ZephCmdCameraShiftRight(std::string& a_Reply);
bool ZephCmdDropCamera(std::string& a_Reply);
bool ZephCmdPickUpCamera(std::string& a_Reply);
bool ZephCmdToggleAIInfo(std::string& a_Reply);
bool ZephCmdToggleBoundingBoxes(std::string& a_Reply);
bool ZephCmdCycleBoundingBoxMode(std::string& a_Reply);
bool ZephCmdToggleInterlacing(std::string& a_Reply);
bool ZephCmdClockSpeedIncrease(std::string& a_Reply);
bool ZephCmdClockSpeedDecrease(std::string& a_Reply);
