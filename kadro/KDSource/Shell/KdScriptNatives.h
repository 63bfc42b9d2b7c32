#pragma once
// The game's natives of level scripts: the hero's cut scene, body, save point, hint
// motion, skills and sounds, and the freezing of enemies.

#include "Wex-Script"

#include <string>

// The game's native of that name; null for the framework's and unknown names.
CWSFunctionPtr KdFindScriptNative(const std::string& a_Name);
