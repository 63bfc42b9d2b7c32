#pragma once
// The world renderer's inside: one view of a world (the main view, or the view in a
// mirror) and the walk of one model's node tree within it. Shared by the renderer's
// sources; the world's other modules go through kyWorldRender.h.

#include "Camera/kyFrustum.h"
#include "World/kySkyRender.h"

#include <cstdint>

struct kyCamera;
struct kyDriverTable;
struct kyEngine;
struct kyWorld;
struct kyWorld_Tables;

// One view: its camera (moved into a model's space while that model is walked), the
// view's frustum in camera space and the sky faces kept for it.
struct kyRender_View
{
    kyEngine* Engine;
    kyWorld* World;
    kyWorld_Tables* Tables;
    kyDriverTable* Driver;
    kyCamera* Camera;
    const kyFrustum* Frustum;
    int Depth; // 0 the main view, 1 a mirror view
    kySkyRender_Set Sky;
};

// The walk of one model's tree: the view's frustum moved into the model's space.
struct kyRender_Walk
{
    kyRender_View* View;
    kyFrustum Frustum;
};

// Draws a view through a_Frustum (camera space) at the current mirror depth. False
// (logged) when a driver bracket fails.
bool kyRender_DrawView(kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera, const kyFrustum* a_Frustum);

// The walk of a model's tree from a_Node with the frustum planes of a_Mask still to test;
// nodes wholly outside the frustum go to the outside walk, which only queues the user
// polygons of their leaves.
void kyRender_WalkNodes(kyRender_Walk* a_Walk, int32_t a_Node, uint32_t a_Mask);
void kyRender_WalkOutside(kyRender_Walk* a_Walk, int32_t a_Node);
// One face of the current node; the camera side of the node's plane is already known.
void kyRender_DrawFace(kyRender_Walk* a_Walk, int32_t a_Face, uint32_t a_Mask);

// The mask of the first a_NumPlanes planes of a frustum.
uint32_t kyRender_AllPlanes(int a_NumPlanes);

// Module state of a render: the mirror depth (read through kyWorld_GetMirrorDepth), and
// whether mirror views are drawn.
void kyRender_SetMirrorDepth(int a_Depth);
bool kyRender_MirrorsEnabled();

// Adds a line for the render module to the engine error log, marks the render failed and
// returns false.
bool kyRender_LogError(int a_Line, const char* a_Text);
