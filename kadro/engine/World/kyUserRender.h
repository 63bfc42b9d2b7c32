#pragma once
// Drawing the user polygons of a leaf at the end of a view: textured polygons and sprites
// through the driver's texture operation, untextured ones Gouraud-shaded.

struct kyFrustum;
struct kyRender_View;
struct kyUserPoly;

// Draws a leaf's list in its order (kyUser_WalkLeaf), clipped to a_WorldFrustum (world
// space) and seen through the view's camera.
void kyUserRender_DrawLeaf(const kyRender_View* a_View, const kyFrustum* a_WorldFrustum, kyUserPoly* a_Polys);
