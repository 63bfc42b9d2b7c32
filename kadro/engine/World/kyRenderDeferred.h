#pragma once
// Work that a view holds back and draws at its end, back to front: transparent world
// faces, already projected into a pool of slots, and the user-polygon lists of leaves.
// The entries and slots of a mirror view follow those of the main view; nothing is
// allocated.

#include "Engine/kyDriver.h"

#include <cstdint>

struct kyFrustum;
struct kyRender_View;
struct kyUserPoly;

constexpr int KY_RENDER_MAX_DEFERRED = 1024; // entries of one view
constexpr int KY_RENDER_POOL_SLOTS = 255;    // transparent faces of both views
constexpr int KY_RENDER_POOL_POINTS = 16;    // points of one transparent face

// Empties the entries and the slots of the view at a_Depth.
void kyRenderDeferred_BeginView(int a_Depth);
// Holds back a projected transparent face; false (nothing held) when no slot is free, the
// face has more than KY_RENDER_POOL_POINTS points or the view's list is full.
bool kyRenderDeferred_AddFace(int a_Depth, int32_t a_Face, const kyTLVertex* a_Vertices, int a_Count);
// Holds back the user polygons of a leaf; dropped when the view's list is full.
void kyRenderDeferred_AddLeaf(int a_Depth, kyUserPoly* a_Polys);
// Draws the view's entries from the last to the first and empties its list. User polygons
// are clipped to a_WorldFrustum (world space).
void kyRenderDeferred_Draw(const kyRender_View* a_View, const kyFrustum* a_WorldFrustum);
// The entries of the view at a_Depth (tests).
int kyRenderDeferred_GetCount(int a_Depth);
