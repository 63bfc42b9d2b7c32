#pragma once
// Triangles and lines into spans: vertices at 1/16 pixel, exact edge stepping, the
// top-left fill rule and the clip window. A primitive is set up once (on the thread
// that submits it) and then drawn, whole or a share of its rows at a time.

#include "glide/Glide.h"
#include "glide/Pipeline.h"

#include <algorithm>
#include <cstdint>

namespace glide
{

// A share of the rows: bands of m_Height rows dealt out in turn to m_Count shares, this
// one being m_Index. The default owns every row.
struct RowShare
{
    int m_Index = 0;
    int m_Count = 1;
    int m_Height = 1;

    bool Owns(int64_t a_Row) const { return m_Count == 1 || (a_Row / m_Height) % m_Count == m_Index; }
    // The first owned row at or after a_Row, which is not negative.
    int64_t FirstOwned(int64_t a_Row) const
    {
        if (m_Count == 1)
        {
            return a_Row;
        }
        const int64_t band = a_Row / m_Height;
        const int64_t owned = band + (m_Index - band % m_Count + m_Count) % m_Count;
        return std::max(a_Row, owned * m_Height);
    }
    // Owned rows come in runs, a stride apart within a run: single rows make one run of
    // stride m_Count, bands runs of m_Height rows with stride 1.
    int64_t Stride() const { return m_Height == 1 ? m_Count : 1; }
    // The end of the run holding the owned row a_Row.
    int64_t RunEnd(int64_t a_Row) const
    {
        return m_Height == 1 ? INT64_MAX : (a_Row / m_Height + 1) * m_Height;
    }
};

// The band height near a_Preferred (from three quarters of it to half as much again)
// that deals a_Rows rows out to a_Shares shares most evenly: the fewest rows for the
// share with the most, then the nearest to a_Preferred, then the higher.
int BalancedBandHeight(int a_Rows, int a_Shares, int a_Preferred);

struct ClipWindow
{
    int m_MinX = 0, m_MinY = 0, m_MaxX = 0, m_MaxY = 0;
};

// A point in 1/16 pixel.
struct SnappedPoint
{
    int64_t m_X = 0;
    int64_t m_Y = 0;
};

struct TriangleSetup
{
    SnappedPoint m_Top, m_Middle, m_Bottom;
    bool m_LongEdgeLeft = false;
    int64_t m_FirstRow = 0;
    int64_t m_EndRow = 0;
    ClipWindow m_Clip;
    PolygonSetup m_Polygon; // Prepared by the pipeline before it is drawn.
};

struct LineSetup
{
    SnappedPoint m_Start, m_End;
    ClipWindow m_Clip;
    PolygonSetup m_Polygon; // Prepared by the pipeline before it is drawn.
};

// False when nothing of the primitive lies inside the clip window or it has no area.
bool SetUpTriangle(const BoardState& a_State, const GrVertex& a_A, const GrVertex& a_B, const GrVertex& a_C,
                   TriangleSetup& a_Setup);
// Pixels whose centres lie along the major axis from a_A up to, not including, a_B.
bool SetUpLine(const BoardState& a_State, const GrVertex& a_A, const GrVertex& a_B, LineSetup& a_Setup);

// Draws the rows of a_Share through a pipeline that holds the primitive's settings and
// prepared its polygon.
void DrawTriangle(const TriangleSetup& a_Setup, Pipeline& a_Pipeline, const RowShare& a_Share);
void DrawLine(const LineSetup& a_Setup, Pipeline& a_Pipeline, const RowShare& a_Share);

} // namespace glide
