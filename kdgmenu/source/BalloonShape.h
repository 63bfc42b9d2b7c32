#pragma once
// The outline of the help balloon and the window region cut to it, for each place of
// its pointer: a body with stair-stepped corners five pixels deep and a pointer towards
// the agent. Region points lie one pixel further right or down where the outline runs
// along the right and lower edges, so that the outline belongs to the window.

#include "win32/Rect.h"

#include <vector>

// The edge of the balloon that carries the pointer, and the side of it.
enum TBalloonPosition
{
    bpBottomLeft,
    bpBottomRight,
    bpLeftLeft,
    bpRightRight,
    bpTopLeft,
    bpTopRight,
};

// Where the pointer of the bottom positions stands in a form a_FormWidth wide.
int BalloonPointerPlace(int a_FormWidth);
// The closed outline (its last point is its first) in client pixels of a W x H client;
// empty for a position that is none of the six.
std::vector<POINT> BalloonOutline(TBalloonPosition a_Position, int a_W, int a_H, int a_P);
std::vector<POINT> BalloonRegion(TBalloonPosition a_Position, int a_W, int a_H, int a_P);
