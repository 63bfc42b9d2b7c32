#pragma once
// World rendering: draws a world through a camera between the driver's scene calls. The
// static world goes to the driver in BSP order, front to back; the visible models follow,
// then the actors; transparent faces and the user polygons of the leaves reached are held
// back and drawn at the end, back to front. Mirror faces show one level of reflection and
// sky faces show a turning sky box.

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

// False (logged) when no driver runs, a driver bracket fails or the dynamic-light pass
// fails.
bool kyWorld_Render(kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera);
// Null switches the callback off.
void kyWorld_SetMirrorCallback(kyWorld_MirrorCallback a_Callback);
void kyWorld_CallMirrorCallback();
kyWorld_RenderCounters* kyWorld_GetRenderCounters();
// Tests: no callback, no mirror views.
void kyWorld_ResetRenderCounters();

// During a render: 0 while the main view is drawn, 1 while a mirror view is drawn.
int kyWorld_GetMirrorDepth();
