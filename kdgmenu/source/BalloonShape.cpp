/*
 * Turns fixed tables of edge-relative points into pixel polygons for a balloon with a pointer.
 * Each pointer position has two tables, one for the drawn line and one for the window region that
 * must contain it. The position picks the pair from kShapes, Points walks the chosen table, and
 * Resolve converts each coordinate using the width, height and pointer place. Nothing is kept
 * between calls, so a caller has to pass the same position and measures for the outline and the
 * region if they are to fit together.
 */
#include "BalloonShape.h"

#include <span>

namespace
{
// What a coordinate counts from: 0, the client width W, the client height H, or the
// pointer place P of the bottom positions.
enum TBase : uint8_t
{
    // Has no case of its own in Resolve; the default branch returns the bare offset for it.
    kO,
    kW,
    kH,
    // Used for X in the two bottom tables pairs; the side and top shapes do not depend on the
    // pointer place.
    kP,
};

// One corner of a polygon, with a separate base for each axis, so the corners stay the same size
// while the straight edges stretch with the client. In a 200 x 100 client {kW, -5, kH, -17} is the
// point (195, 83). The offsets must fit a signed byte; those in the tables run from -28 to 36.
struct TShapePoint
{
    TBase XBase;
    int8_t X;
    TBase YBase;
    int8_t Y;
};

// Runs from the upper left corner down the left side, along the bottom, up the right side and back
// along the top. The body ends at H-17 to leave room for the pointer, whose left edge is vertical
// and whose right edge climbs in steps. With H = 100 and P = 48 the bottom edge lies at y = 83,
// the tip at (40, 99), and the steps rejoin the body at (48, 83). The points after the tip first
// go back up the same vertical line.
constexpr TShapePoint kBottomLeftOutline[] = {
    {kO, 5, kO, 0},    {kO, 5, kO, 1},    {kO, 3, kO, 1},    {kO, 3, kO, 2},    {kO, 2, kO, 2},
    {kO, 2, kO, 3},    {kO, 1, kO, 3},    {kO, 1, kO, 5},    {kO, 0, kO, 5},    {kO, 0, kH, -21},
    {kO, 1, kH, -21},  {kO, 1, kH, -19},  {kO, 2, kH, -19},  {kO, 2, kH, -18},  {kO, 4, kH, -18},
    {kO, 4, kH, -17},  {kP, -8, kH, -17}, {kP, -8, kH, -1},  {kP, -8, kH, -2},  {kP, -8, kH, -3},
    {kP, -8, kH, -4},  {kP, -7, kH, -4},  {kP, -7, kH, -6},  {kP, -6, kH, -6},  {kP, -6, kH, -8},
    {kP, -5, kH, -8},  {kP, -5, kH, -9},  {kP, -4, kH, -9},  {kP, -4, kH, -11}, {kP, -3, kH, -11},
    {kP, -3, kH, -12}, {kP, -2, kH, -12}, {kP, -2, kH, -14}, {kP, -1, kH, -14}, {kP, -1, kH, -16},
    {kP, 0, kH, -16},  {kP, 0, kH, -17},  {kW, -5, kH, -17}, {kW, -5, kH, -18}, {kW, -3, kH, -18},
    {kW, -3, kH, -19}, {kW, -2, kH, -19}, {kW, -2, kH, -21}, {kW, -1, kH, -21}, {kW, -1, kO, 5},
    {kW, -2, kO, 5},   {kW, -2, kO, 3},   {kW, -3, kO, 3},   {kW, -3, kO, 2},   {kW, -4, kO, 2},
    {kW, -4, kO, 1},   {kW, -6, kO, 1},   {kW, -6, kO, 0},   {kO, 5, kO, 0}};

// A polygon region leaves out the pixels on its right and lower boundary, so those edges lie one
// further out than in the outline, while the left and top edges agree with it. For a width of 200
// the right edge is 200, which takes in the line drawn at 199. The pointer's steps face down and
// right, so they move by one in both directions. A change to the outline needs the matching change
// here.
constexpr TShapePoint kBottomLeftRegion[] = {
    {kO, 5, kO, 0},    {kO, 5, kO, 1},    {kO, 3, kO, 1},    {kO, 3, kO, 2},    {kO, 2, kO, 2},
    {kO, 2, kO, 3},    {kO, 1, kO, 3},    {kO, 1, kO, 5},    {kO, 0, kO, 5},    {kO, 0, kH, -20},
    {kO, 1, kH, -20},  {kO, 1, kH, -18},  {kO, 2, kH, -18},  {kO, 2, kH, -17},  {kO, 4, kH, -17},
    {kO, 4, kH, -16},  {kP, -8, kH, -16}, {kP, -8, kH, 0},   {kP, -7, kH, 0},   {kP, -7, kH, -3},
    {kP, -6, kH, -3},  {kP, -6, kH, -5},  {kP, -5, kH, -5},  {kP, -5, kH, -7},  {kP, -4, kH, -7},
    {kP, -4, kH, -8},  {kP, -3, kH, -8},  {kP, -3, kH, -10}, {kP, -2, kH, -10}, {kP, -2, kH, -11},
    {kP, -1, kH, -11}, {kP, -1, kH, -13}, {kP, 0, kH, -13},  {kP, 0, kH, -15},  {kP, 1, kH, -15},
    {kP, 1, kH, -16},  {kW, -4, kH, -16}, {kW, -4, kH, -17}, {kW, -2, kH, -17}, {kW, -2, kH, -18},
    {kW, -1, kH, -18}, {kW, -1, kH, -20}, {kW, 0, kH, -20},  {kW, 0, kO, 5},    {kW, -1, kO, 5},
    {kW, -1, kO, 3},   {kW, -2, kO, 3},   {kW, -2, kO, 2},   {kW, -3, kO, 2},   {kW, -3, kO, 1},
    {kW, -5, kO, 1},   {kW, -5, kO, 0},   {kO, 5, kO, 0}};

// The pointer leans the other way: its steps descend from (P+19, H-17) to the tip at (P+28, H-1),
// and its right edge returns straight up at P+28. With P = 48 it spans x from 67 to 76. The step
// from (P+27, H-3) to (P+28, H-2) is the one slanted line in this table; the others are horizontal
// or vertical.
constexpr TShapePoint kBottomRightOutline[] = {
    {kO, 5, kO, 0},    {kO, 5, kO, 1},    {kO, 3, kO, 1},    {kO, 3, kO, 2},    {kO, 2, kO, 2},
    {kO, 2, kO, 3},    {kO, 1, kO, 3},    {kO, 1, kO, 5},    {kO, 0, kO, 5},    {kO, 0, kH, -21},
    {kO, 1, kH, -21},  {kO, 1, kH, -19},  {kO, 2, kH, -19},  {kO, 2, kH, -18},  {kO, 4, kH, -18},
    {kO, 4, kH, -17},  {kP, 19, kH, -17}, {kP, 19, kH, -16}, {kP, 20, kH, -16}, {kP, 20, kH, -14},
    {kP, 21, kH, -14}, {kP, 21, kH, -13}, {kP, 22, kH, -13}, {kP, 22, kH, -11}, {kP, 23, kH, -11},
    {kP, 23, kH, -9},  {kP, 24, kH, -9},  {kP, 24, kH, -8},  {kP, 25, kH, -8},  {kP, 25, kH, -6},
    {kP, 26, kH, -6},  {kP, 26, kH, -5},  {kP, 27, kH, -5},  {kP, 27, kH, -3},  {kP, 28, kH, -2},
    {kP, 28, kH, -1},  {kP, 28, kH, -17}, {kW, -5, kH, -17}, {kW, -5, kH, -18}, {kW, -3, kH, -18},
    {kW, -3, kH, -19}, {kW, -2, kH, -19}, {kW, -2, kH, -21}, {kW, -1, kH, -21}, {kW, -1, kO, 5},
    {kW, -2, kO, 5},   {kW, -2, kO, 3},   {kW, -3, kO, 3},   {kW, -3, kO, 2},   {kW, -4, kO, 2},
    {kW, -4, kO, 1},   {kW, -6, kO, 1},   {kW, -6, kO, 0},   {kO, 5, kO, 0}};

// Here the pointer's steps face down and left, so their rows move by one and their columns stay.
// Its straight edge faces right and moves from P+28 to P+29, which keeps the line drawn at P+28
// inside the window.
constexpr TShapePoint kBottomRightRegion[] = {
    {kO, 5, kO, 0},    {kO, 5, kO, 1},    {kO, 3, kO, 1},    {kO, 3, kO, 2},    {kO, 2, kO, 2},
    {kO, 2, kO, 3},    {kO, 1, kO, 3},    {kO, 1, kO, 5},    {kO, 0, kO, 5},    {kO, 0, kH, -20},
    {kO, 1, kH, -20},  {kO, 1, kH, -18},  {kO, 2, kH, -18},  {kO, 2, kH, -17},  {kO, 4, kH, -17},
    {kO, 4, kH, -16},  {kP, 19, kH, -16}, {kP, 19, kH, -15}, {kP, 20, kH, -15}, {kP, 20, kH, -13},
    {kP, 21, kH, -13}, {kP, 21, kH, -12}, {kP, 22, kH, -12}, {kP, 22, kH, -10}, {kP, 23, kH, -10},
    {kP, 23, kH, -8},  {kP, 24, kH, -8},  {kP, 24, kH, -7},  {kP, 25, kH, -7},  {kP, 25, kH, -5},
    {kP, 26, kH, -5},  {kP, 26, kH, -4},  {kP, 27, kH, -4},  {kP, 27, kH, -2},  {kP, 28, kH, -2},
    {kP, 28, kH, 0},   {kP, 29, kH, 0},   {kP, 29, kH, -16}, {kW, -4, kH, -16}, {kW, -4, kH, -17},
    {kW, -2, kH, -17}, {kW, -2, kH, -18}, {kW, -1, kH, -18}, {kW, -1, kH, -20}, {kW, 0, kH, -20},
    {kW, 0, kO, 5},    {kW, -1, kO, 5},   {kW, -1, kO, 3},   {kW, -2, kO, 3},   {kW, -2, kO, 2},
    {kW, -3, kO, 2},   {kW, -3, kO, 1},   {kW, -5, kO, 1},   {kW, -5, kO, 0},   {kO, 5, kO, 0}};

// The body starts at x = 16 and uses the full height; the 16 columns before it hold the pointer.
// The tip is at (0, 26), with a level upper edge and steps falling to (16, 35). These rows count
// from the top, so the pointer does not move when the balloon grows taller. The left edge then
// continues from row 35 to H-5, so with a height under 40 it would run back upwards.
constexpr TShapePoint kLeftLeftOutline[] = {
    {kO, 21, kO, 0},  {kO, 21, kO, 1},  {kO, 19, kO, 1},  {kO, 19, kO, 2},  {kO, 18, kO, 2},
    {kO, 18, kO, 3},  {kO, 17, kO, 3},  {kO, 17, kO, 5},  {kO, 16, kO, 5},  {kO, 16, kO, 26},
    {kO, 0, kO, 26},  {kO, 1, kO, 26},  {kO, 2, kO, 27},  {kO, 3, kO, 27},  {kO, 3, kO, 28},
    {kO, 5, kO, 28},  {kO, 5, kO, 29},  {kO, 7, kO, 29},  {kO, 7, kO, 30},  {kO, 8, kO, 30},
    {kO, 8, kO, 31},  {kO, 10, kO, 31}, {kO, 10, kO, 32}, {kO, 11, kO, 32}, {kO, 11, kO, 33},
    {kO, 13, kO, 33}, {kO, 13, kO, 34}, {kO, 15, kO, 34}, {kO, 15, kO, 35}, {kO, 16, kO, 35},
    {kO, 16, kH, -5}, {kO, 17, kH, -5}, {kO, 17, kH, -3}, {kO, 18, kH, -3}, {kO, 18, kH, -2},
    {kO, 20, kH, -2}, {kO, 20, kH, -1}, {kW, -5, kH, -1}, {kW, -5, kH, -2}, {kW, -3, kH, -2},
    {kW, -3, kH, -3}, {kW, -2, kH, -3}, {kW, -2, kH, -5}, {kW, -1, kH, -5}, {kW, -1, kO, 5},
    {kW, -2, kO, 5},  {kW, -2, kO, 3},  {kW, -3, kO, 3},  {kW, -3, kO, 2},  {kW, -4, kO, 2},
    {kW, -4, kO, 1},  {kW, -6, kO, 1},  {kW, -6, kO, 0},  {kO, 21, kO, 0}};

// The steps under the pointer lie one row lower than in the outline and meet the body at row 36.
// The slanted outline step from (1, 26) to (2, 27) becomes right-angled: row 26 starts at column 0
// and row 27 at column 2, so both end points of the line are covered.
constexpr TShapePoint kLeftLeftRegion[] = {
    {kO, 21, kO, 0},  {kO, 21, kO, 1},  {kO, 19, kO, 1},  {kO, 19, kO, 2},  {kO, 18, kO, 2},
    {kO, 18, kO, 3},  {kO, 17, kO, 3},  {kO, 17, kO, 5},  {kO, 16, kO, 5},  {kO, 16, kO, 26},
    {kO, 0, kO, 26},  {kO, 0, kO, 27},  {kO, 2, kO, 27},  {kO, 2, kO, 28},  {kO, 3, kO, 28},
    {kO, 3, kO, 29},  {kO, 5, kO, 29},  {kO, 5, kO, 30},  {kO, 7, kO, 30},  {kO, 7, kO, 31},
    {kO, 8, kO, 31},  {kO, 8, kO, 32},  {kO, 10, kO, 32}, {kO, 10, kO, 33}, {kO, 11, kO, 33},
    {kO, 11, kO, 34}, {kO, 13, kO, 34}, {kO, 13, kO, 35}, {kO, 15, kO, 35}, {kO, 15, kO, 36},
    {kO, 16, kO, 36}, {kO, 16, kH, -4}, {kO, 17, kH, -4}, {kO, 17, kH, -2}, {kO, 18, kH, -2},
    {kO, 18, kH, -1}, {kO, 20, kH, -1}, {kO, 20, kH, 0},  {kW, -4, kH, 0},  {kW, -4, kH, -1},
    {kW, -2, kH, -1}, {kW, -2, kH, -2}, {kW, -1, kH, -2}, {kW, -1, kH, -4}, {kW, 0, kH, -4},
    {kW, 0, kO, 5},   {kW, -1, kO, 5},  {kW, -1, kO, 3},  {kW, -2, kO, 3},  {kW, -2, kO, 2},
    {kW, -3, kO, 2},  {kW, -3, kO, 1},  {kW, -5, kO, 1},  {kW, -5, kO, 0},  {kO, 21, kO, 0}};

// The body keeps the left edge at 0 and ends at W-17, leaving the last 16 columns to the pointer.
// Because the right side is walked upwards, the steps come first, from (W-17, 35) to the tip at
// (W-1, 26), and the level upper edge leads back to the body. For W = 200 the body's right edge is
// at 183 and the tip at 199.
constexpr TShapePoint kRightRightOutline[] = {
    {kO, 5, kO, 0},    {kO, 5, kO, 1},    {kO, 3, kO, 1},    {kO, 3, kO, 2},    {kO, 2, kO, 2},
    {kO, 2, kO, 3},    {kO, 1, kO, 3},    {kO, 1, kO, 5},    {kO, 0, kO, 5},    {kO, 0, kH, -5},
    {kO, 1, kH, -5},   {kO, 1, kH, -3},   {kO, 2, kH, -3},   {kO, 2, kH, -2},   {kO, 4, kH, -2},
    {kO, 4, kH, -1},   {kW, -21, kH, -1}, {kW, -21, kH, -2}, {kW, -19, kH, -2}, {kW, -19, kH, -3},
    {kW, -18, kH, -3}, {kW, -18, kH, -5}, {kW, -17, kH, -5}, {kW, -17, kO, 35}, {kW, -16, kO, 35},
    {kW, -16, kO, 34}, {kW, -14, kO, 34}, {kW, -14, kO, 33}, {kW, -12, kO, 33}, {kW, -12, kO, 32},
    {kW, -11, kO, 32}, {kW, -11, kO, 31}, {kW, -9, kO, 31},  {kW, -9, kO, 30},  {kW, -8, kO, 30},
    {kW, -8, kO, 29},  {kW, -6, kO, 29},  {kW, -6, kO, 28},  {kW, -4, kO, 28},  {kW, -4, kO, 27},
    {kW, -3, kO, 27},  {kW, -2, kO, 26},  {kW, -1, kO, 26},  {kW, -17, kO, 26}, {kW, -17, kO, 5},
    {kW, -18, kO, 5},  {kW, -18, kO, 3},  {kW, -19, kO, 3},  {kW, -19, kO, 2},  {kW, -20, kO, 2},
    {kW, -20, kO, 1},  {kW, -22, kO, 1},  {kW, -22, kO, 0},  {kO, 5, kO, 0}};

// The steps face down and right and so move by one both ways, while the pointer's upper edge stays
// at row 26. For W = 200 the tip ends between (200, 27) and (200, 26), which takes in the pixel at
// column 199 of row 26. The body's right edge becomes W-16.
constexpr TShapePoint kRightRightRegion[] = {
    {kO, 5, kO, 0},    {kO, 5, kO, 1},    {kO, 3, kO, 1},    {kO, 3, kO, 2},    {kO, 2, kO, 2},
    {kO, 2, kO, 3},    {kO, 1, kO, 3},    {kO, 1, kO, 5},    {kO, 0, kO, 5},    {kO, 0, kH, -4},
    {kO, 1, kH, -4},   {kO, 1, kH, -2},   {kO, 2, kH, -2},   {kO, 2, kH, -1},   {kO, 4, kH, -1},
    {kO, 4, kH, 0},    {kW, -20, kH, 0},  {kW, -20, kH, -1}, {kW, -18, kH, -1}, {kW, -18, kH, -2},
    {kW, -17, kH, -2}, {kW, -17, kH, -4}, {kW, -16, kH, -4}, {kW, -16, kO, 36}, {kW, -15, kO, 36},
    {kW, -15, kO, 35}, {kW, -13, kO, 35}, {kW, -13, kO, 34}, {kW, -11, kO, 34}, {kW, -11, kO, 33},
    {kW, -10, kO, 33}, {kW, -10, kO, 32}, {kW, -8, kO, 32},  {kW, -8, kO, 31},  {kW, -7, kO, 31},
    {kW, -7, kO, 30},  {kW, -5, kO, 30},  {kW, -5, kO, 29},  {kW, -3, kO, 29},  {kW, -3, kO, 28},
    {kW, -2, kO, 28},  {kW, -2, kO, 27},  {kW, 0, kO, 27},   {kW, 0, kO, 26},   {kW, -16, kO, 26},
    {kW, -16, kO, 5},  {kW, -17, kO, 5},  {kW, -17, kO, 3},  {kW, -18, kO, 3},  {kW, -18, kO, 2},
    {kW, -19, kO, 2},  {kW, -19, kO, 1},  {kW, -21, kO, 1},  {kW, -21, kO, 0},  {kO, 5, kO, 0}};

// The body's top edge lies at row 21 and the pointer stands above it, placed from the right edge
// and not by P. Its left side is vertical at W-28 and its right side steps down from the tip to
// (W-19, 21). For W = 200 the tip is at (172, 0) and the pointer's foot runs from 172 to 181.
constexpr TShapePoint kTopLeftOutline[] = {
    {kO, 5, kO, 21},   {kO, 5, kO, 22},   {kO, 3, kO, 22},   {kO, 3, kO, 23},   {kO, 2, kO, 23},
    {kO, 2, kO, 24},   {kO, 1, kO, 24},   {kO, 1, kO, 26},   {kO, 0, kO, 26},   {kO, 0, kH, -5},
    {kO, 1, kH, -5},   {kO, 1, kH, -3},   {kO, 2, kH, -3},   {kO, 2, kH, -2},   {kO, 4, kH, -2},
    {kO, 4, kH, -1},   {kW, -5, kH, -1},  {kW, -5, kH, -2},  {kW, -3, kH, -2},  {kW, -3, kH, -3},
    {kW, -2, kH, -3},  {kW, -2, kH, -5},  {kW, -1, kH, -5},  {kW, -1, kO, 26},  {kW, -2, kO, 26},
    {kW, -2, kO, 24},  {kW, -3, kO, 24},  {kW, -3, kO, 23},  {kW, -4, kO, 23},  {kW, -4, kO, 22},
    {kW, -6, kO, 22},  {kW, -6, kO, 21},  {kW, -19, kO, 21}, {kW, -19, kO, 20}, {kW, -20, kO, 20},
    {kW, -20, kO, 18}, {kW, -21, kO, 18}, {kW, -21, kO, 17}, {kW, -22, kO, 17}, {kW, -22, kO, 15},
    {kW, -23, kO, 15}, {kW, -23, kO, 13}, {kW, -24, kO, 13}, {kW, -24, kO, 12}, {kW, -25, kO, 12},
    {kW, -25, kO, 10}, {kW, -26, kO, 10}, {kW, -26, kO, 9},  {kW, -27, kO, 9},  {kW, -27, kO, 7},
    {kW, -28, kO, 6},  {kW, -28, kO, 0},  {kW, -28, kO, 21}, {kO, 5, kO, 21}};

// The pointer's steps face up and right, so their columns move by one and their rows stay. At the
// tip the region is one pixel wide, from W-28 to W-27 over rows 0 to 6, which is just enough for
// the vertical line drawn there.
constexpr TShapePoint kTopLeftRegion[] = {
    {kO, 5, kO, 21},   {kO, 5, kO, 22},   {kO, 3, kO, 22},   {kO, 3, kO, 23},   {kO, 2, kO, 23},
    {kO, 2, kO, 24},   {kO, 1, kO, 24},   {kO, 1, kO, 26},   {kO, 0, kO, 26},   {kO, 0, kH, -4},
    {kO, 1, kH, -4},   {kO, 1, kH, -2},   {kO, 2, kH, -2},   {kO, 2, kH, -1},   {kO, 4, kH, -1},
    {kO, 4, kH, 0},    {kW, -4, kH, 0},   {kW, -4, kH, -1},  {kW, -2, kH, -1},  {kW, -2, kH, -2},
    {kW, -1, kH, -2},  {kW, -1, kH, -4},  {kW, 0, kH, -4},   {kW, 0, kO, 26},   {kW, -1, kO, 26},
    {kW, -1, kO, 24},  {kW, -2, kO, 24},  {kW, -2, kO, 23},  {kW, -3, kO, 23},  {kW, -3, kO, 22},
    {kW, -5, kO, 22},  {kW, -5, kO, 21},  {kW, -18, kO, 21}, {kW, -18, kO, 20}, {kW, -19, kO, 20},
    {kW, -19, kO, 18}, {kW, -20, kO, 18}, {kW, -20, kO, 17}, {kW, -21, kO, 17}, {kW, -21, kO, 15},
    {kW, -22, kO, 15}, {kW, -22, kO, 13}, {kW, -23, kO, 13}, {kW, -23, kO, 12}, {kW, -24, kO, 12},
    {kW, -24, kO, 10}, {kW, -25, kO, 10}, {kW, -25, kO, 9},  {kW, -26, kO, 9},  {kW, -26, kO, 7},
    {kW, -27, kO, 7},  {kW, -27, kO, 0},  {kW, -28, kO, 0},  {kW, -28, kO, 21}, {kO, 5, kO, 21}};

// The pointer's right side is vertical at W-19 and its tip is at row 1. The left side is two
// slanted lines, through (W-23, 11) to (W-28, 21), in place of listed steps, so the pixels between
// those points are left to the line drawing.
constexpr TShapePoint kTopRightOutline[] = {
    {kO, 5, kO, 21},   {kO, 5, kO, 22},  {kO, 3, kO, 22},   {kO, 3, kO, 23},  {kO, 2, kO, 23},
    {kO, 2, kO, 24},   {kO, 1, kO, 24},  {kO, 1, kO, 26},   {kO, 0, kO, 26},  {kO, 0, kH, -5},
    {kO, 1, kH, -5},   {kO, 1, kH, -3},  {kO, 2, kH, -3},   {kO, 2, kH, -2},  {kO, 4, kH, -2},
    {kO, 4, kH, -1},   {kW, -5, kH, -1}, {kW, -5, kH, -2},  {kW, -3, kH, -2}, {kW, -3, kH, -3},
    {kW, -2, kH, -3},  {kW, -2, kH, -5}, {kW, -1, kH, -5},  {kW, -1, kO, 26}, {kW, -2, kO, 26},
    {kW, -2, kO, 24},  {kW, -3, kO, 24}, {kW, -3, kO, 23},  {kW, -4, kO, 23}, {kW, -4, kO, 22},
    {kW, -6, kO, 22},  {kW, -6, kO, 21}, {kW, -19, kO, 21}, {kW, -19, kO, 1}, {kW, -23, kO, 11},
    {kW, -28, kO, 21}, {kO, 5, kO, 21}};

// Follows the slanted side of the outline in steps, moving one column to the left for about two
// rows down. The region begins at row 1, so row 0 of the client is outside the window in this
// position. The vertical side lies at W-18 to include the line at W-19.
constexpr TShapePoint kTopRightRegion[] = {
    {kO, 5, kO, 21},   {kO, 5, kO, 22},   {kO, 3, kO, 22},   {kO, 3, kO, 23},   {kO, 2, kO, 23},
    {kO, 2, kO, 24},   {kO, 1, kO, 24},   {kO, 1, kO, 26},   {kO, 0, kO, 26},   {kO, 0, kH, -4},
    {kO, 1, kH, -4},   {kO, 1, kH, -2},   {kO, 2, kH, -2},   {kO, 2, kH, -1},   {kO, 4, kH, -1},
    {kO, 4, kH, 0},    {kW, -4, kH, 0},   {kW, -4, kH, -1},  {kW, -2, kH, -1},  {kW, -2, kH, -2},
    {kW, -1, kH, -2},  {kW, -1, kH, -4},  {kW, 0, kH, -4},   {kW, 0, kO, 26},   {kW, -1, kO, 26},
    {kW, -1, kO, 24},  {kW, -2, kO, 24},  {kW, -2, kO, 23},  {kW, -3, kO, 23},  {kW, -3, kO, 22},
    {kW, -5, kO, 22},  {kW, -5, kO, 21},  {kW, -18, kO, 21}, {kW, -18, kO, 1},  {kW, -19, kO, 1},
    {kW, -19, kO, 3},  {kW, -20, kO, 3},  {kW, -20, kO, 5},  {kW, -21, kO, 5},  {kW, -21, kO, 8},
    {kW, -22, kO, 8},  {kW, -22, kO, 10}, {kW, -23, kO, 10}, {kW, -23, kO, 12}, {kW, -24, kO, 12},
    {kW, -24, kO, 14}, {kW, -25, kO, 14}, {kW, -25, kO, 16}, {kW, -26, kO, 16}, {kW, -26, kO, 18},
    {kW, -27, kO, 18}, {kW, -27, kO, 20}, {kW, -28, kO, 20}, {kW, -28, kO, 21}, {kO, 5, kO, 21}};

// Views of the constant tables above; they copy nothing and stay valid for the whole run because
// the tables are static.
struct TShapeTables
{
    std::span<const TShapePoint> Outline;
    std::span<const TShapePoint> Region;
};

// Indexed directly by TBalloonPosition, so the pairs must stand in the order of its enumerators:
// bpRightRight is 3 and picks the fourth pair. A new position needs a pair here and a wider range
// in Known.
constexpr TShapeTables kShapes[] = {
    {kBottomLeftOutline, kBottomLeftRegion}, {kBottomRightOutline, kBottomRightRegion},
    {kLeftLeftOutline, kLeftLeftRegion},     {kRightRightOutline, kRightRightRegion},
    {kTopLeftOutline, kTopLeftRegion},       {kTopRightOutline, kTopRightRegion},
};

// Offsets from the right or lower edge are negative, so adding serves for both directions: kW with
// -5 and a width of 200 gives 195. The result is not clamped, and a client smaller than the shape
// yields negative or crossing coordinates.
int Resolve(TBase a_Base, int a_Offset, int a_W, int a_H, int a_P)
{
    switch (a_Base)
    {
    case kW:
        return a_W + a_Offset;
    case kH:
        return a_H + a_Offset;
    case kP:
        return a_P + a_Offset;
    default:
        return a_Offset;
    }
}

std::vector<POINT> Points(std::span<const TShapePoint> a_Table, int a_W, int a_H, int a_P)
{
    std::vector<POINT> points;
    points.reserve(a_Table.size());
    for (const TShapePoint& point : a_Table)
    {
        // Keeps the table's order, including the closing point that repeats the first, because the
        // order is what makes the polygon.
        points.push_back(
            {Resolve(point.XBase, point.X, a_W, a_H, a_P), Resolve(point.YBase, point.Y, a_W, a_H, a_P)});
    }
    return points;
}

// Guards the index into kShapes, since an enum variable can also hold a number cast from
// elsewhere. It relies on the first and last enumerators enclosing the others.
bool Known(TBalloonPosition a_Position)
{
    return a_Position >= bpBottomLeft && a_Position <= bpTopRight;
}
} // namespace

// The place is 48 where the form is wide enough, otherwise 10 short of the right edge, but at
// least 15. A width of 200 gives 48, 50 gives 40, and 20 gives 10, which is raised to 15.
int BalloonPointerPlace(int a_FormWidth)
{
    int place = 48;
    if (a_FormWidth - 10 < place)
    {
        place = a_FormWidth - 10;
    }
    // The lower limit comes last and so wins in forms narrower than 25. It keeps the left edge of
    // the bottom-left pointer, at P-8, at 7 or more, to the right of the rounded corner that ends
    // at 4.
    return place < 15 ? 15 : place;
}

std::vector<POINT> BalloonOutline(TBalloonPosition a_Position, int a_W, int a_H, int a_P)
{
    // The position is tested before the table is indexed; an unknown one gives an empty vector,
    // which the caller has to expect.
    return Known(a_Position) ? Points(kShapes[a_Position].Outline, a_W, a_H, a_P) : std::vector<POINT>{};
}

std::vector<POINT> BalloonRegion(TBalloonPosition a_Position, int a_W, int a_H, int a_P)
{
    // Takes the same measures as BalloonOutline; with a different P the window would be cut beside
    // the drawn pointer in the bottom positions.
    return Known(a_Position) ? Points(kShapes[a_Position].Region, a_W, a_H, a_P) : std::vector<POINT>{};
}
