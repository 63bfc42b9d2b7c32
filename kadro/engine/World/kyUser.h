#pragma once
// User polygons: polygons that the game adds to a world's leaves. This first version
// holds the engine's part only.

struct kyEngine;

// The engine's empty list cell; false (logged) when it cannot be allocated.
bool kyUser_EngineInit(kyEngine* a_Engine);
void kyUser_EngineShutdown(kyEngine* a_Engine);
