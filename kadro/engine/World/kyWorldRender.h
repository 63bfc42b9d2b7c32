#pragma once
// World rendering: draws a world through a camera between the driver's scene calls.
// This first version draws the empty world: the driver's world, model and mesh brackets
// with nothing inside them.

struct kyCamera;
struct kyEngine;
struct kyWorld;

using kyWorld_MirrorCallback = void (*)();

// Module state: the mirror views drawn since the engine's frame start, and the callback
// called at every mirror view and at every frame start.
struct kyWorld_RenderCounters
{
    int MirrorViews;
    kyWorld_MirrorCallback MirrorCallback;
};

bool kyWorld_Render(kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera);
// Null switches the callback off.
void kyWorld_SetMirrorCallback(kyWorld_MirrorCallback a_Callback);
void kyWorld_CallMirrorCallback();
kyWorld_RenderCounters* kyWorld_GetRenderCounters();
// Tests: no callback, no mirror views.
void kyWorld_ResetRenderCounters();
