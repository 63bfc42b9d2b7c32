/*
 * Checks which pixels triangles, polygons and lines touch, by drawing them with additive blending
 * and counting the layers on each pixel in its red field. Covers works out the expected coverage
 * in exact integers, apart from the drawing code, and the triangle tests compare the two pixel by
 * pixel. Counts add up until the next clear, so a test that draws a new shape to be judged alone
 * has to clear first.
 */
#include "GlideTestBoard.h"

#include <cmath>
#include <random>

namespace glide_testing
{
namespace
{

// Whole sixteenths keep the edge functions exact. The fields need 64 bits: corners reach 16 *
// 16384 = 262144 either way, so the products in Covers outgrow 32 bits.
struct Point16
{
    int64_t m_X; // 1/16 pixel.
    int64_t m_Y;
};

// The top-left rule from edge functions: a pixel centre inside all three edges, or on
// an edge that is a top or a left one.
bool Covers(Point16 a_A, Point16 a_B, Point16 a_C, int a_X, int a_Y)
{
    const int64_t area =
        (a_B.m_X - a_A.m_X) * (a_C.m_Y - a_A.m_Y) - (a_C.m_X - a_A.m_X) * (a_B.m_Y - a_A.m_Y);
    if (area == 0)
    {
        return false;
    }
    // Swapping two corners gives either winding a positive area, so that inside means a positive
    // value at all three edges and the edge directions below have one meaning.
    if (area < 0)
    {
        std::swap(a_B, a_C);
    }
    const Point16 centre{16 * a_X + 8, 16 * a_Y + 8};
    const Point16 corners[3] = {a_A, a_B, a_C};
    for (int edge = 0; edge < 3; ++edge)
    {
        const Point16 from = corners[edge];
        const Point16 to = corners[(edge + 1) % 3];
        const int64_t value =
            (to.m_X - from.m_X) * (centre.m_Y - from.m_Y) - (to.m_Y - from.m_Y) * (centre.m_X - from.m_X);
        // With y growing downwards and this winding, a top edge runs right and a left edge runs
        // up. For corners (40, 40), (200, 40), (40, 200), pixel (2, 2) has its centre on the top
        // and left edges and counts; pixel (12, 2), centred on (200, 40), also lies on the slanted
        // edge and does not.
        const bool topOrLeft = (from.m_Y == to.m_Y && to.m_X > from.m_X) || to.m_Y < from.m_Y;
        if (value < 0 || (value == 0 && !topOrLeft))
        {
            return false;
        }
    }
    return true;
}

class FillRuleTest : public GlideTestBoard
{
protected:
    void SetUp() override
    {
        GlideTestBoard::SetUp();
        grBufferClear(0, 0, 0);
        // Each layer adds 8 to red: the 565 red field counts the coverings.
        grAlphaBlendFunction(GR_BLEND_ONE, GR_BLEND_ONE, GR_BLEND_ONE, GR_BLEND_ZERO);
    }

    static void Draw(Point16 a_A, Point16 a_B, Point16 a_C)
    {
        // Dividing by 16 is exact in a float for the coordinates used here, so the triangle drawn
        // is the very one that Covers judges.
        const auto vertex = [](Point16 a_Point)
        { return Colored(Vertex(a_Point.m_X / 16.0f, a_Point.m_Y / 16.0f), 8, 0, 0); };
        const GrVertex a = vertex(a_A), b = vertex(a_B), c = vertex(a_C);
        grDrawTriangle(&a, &b, &c);
    }

    static int Coverings(const std::vector<uint16_t>& a_Pixels, int a_X, int a_Y)
    {
        // Red is the top five bits of a 565 pixel, so two layers of 8 read as 2.
        return a_Pixels[static_cast<size_t>(a_Y * kWidth + a_X)] >> 11;
    }
};

TEST_F(FillRuleTest, TrianglesCoverExactlyThePixelsOfTheTopLeftRule)
{
    std::vector<std::array<Point16, 3>> triangles = {
        {{{16 * 2, 16 * 2}, {16 * 12, 16 * 2}, {16 * 2, 16 * 12}}}, // Whole-pixel corners.
        {{{16 * 2 + 8, 16 * 2 + 8}, {16 * 12 + 8, 16 * 2 + 8}, {16 * 2 + 8, 16 * 12 + 8}}},   // On centres.
        {{{16 * 12 + 8, 16 * 2 + 8}, {16 * 12 + 8, 16 * 12 + 8}, {16 * 2 + 8, 16 * 12 + 8}}}, // Bottom right.
        {{{37, 5}, {301, 77}, {90, 250}}},                                                    // Sixteenths.
        {{{8, 8}, {600, 24}, {8, 40}}},                                                       // Thin sliver.
        {{{100, 8}, {108, 400}, {92, 400}}}, // Tall and narrow.
    };
    std::mt19937 random(5);
    std::uniform_int_distribution<int64_t> coordinate(0, 16 * 40);
    for (int i = 0; i < 200; ++i)
    {
        triangles.push_back({{{coordinate(random), coordinate(random)},
                              {coordinate(random), coordinate(random)},
                              {coordinate(random), coordinate(random)}}});
    }
    // Corners far outside, up to the coordinate limit, with edges crossing the pixels
    // tested: the edge divisions at their largest, on both sides of zero.
    constexpr int64_t kFar = 16 * 16384;
    // The first corner lies near the upper limit, the last near the lower one and the middle one
    // within the 40 pixel square, so the two long edges that meet there run through the tested
    // area.
    std::uniform_int_distribution<int64_t> far(-kFar, kFar);
    for (int i = 0; i < 60; ++i)
    {
        triangles.push_back({{{far(random), -kFar + coordinate(random)},
                              {coordinate(random), coordinate(random)},
                              {far(random), kFar - coordinate(random)}}});
    }
    for (const auto& triangle : triangles)
    {
        grBufferClear(0, 0, 0);
        Draw(triangle[0], triangle[1], triangle[2]);
        const std::vector<uint16_t> pixels = ReadBuffer();
        int mismatches = 0;
        for (int y = 0; y < 48; ++y)
        {
            for (int x = 0; x < 48; ++x)
            {
                const int expected = Covers(triangle[0], triangle[1], triangle[2], x, y) ? 1 : 0;
                // Comparing counts rather than mere presence also catches a pixel that one
                // triangle draws twice.
                mismatches += Coverings(pixels, x, y) != expected ? 1 : 0;
            }
        }
        EXPECT_EQ(mismatches, 0) << triangle[0].m_X << "," << triangle[0].m_Y << " " << triangle[1].m_X << ","
                                 << triangle[1].m_Y << " " << triangle[2].m_X << "," << triangle[2].m_Y;
    }
}

TEST_F(FillRuleTest, TrianglesSharingEdgesNeverDoubleCoverNorLeaveGaps)
{
    // A jittered grid of points cut into triangles, half of them as polygon fans.
    constexpr int kPoints = 7;
    std::mt19937 random(11);
    std::uniform_int_distribution<int64_t> jitter(-60, 60);
    Point16 grid[kPoints][kPoints];
    for (int row = 0; row < kPoints; ++row)
    {
        for (int column = 0; column < kPoints; ++column)
        {
            // Points stand 30 pixels apart and move by at most 60/16 = 3.75 pixels along each
            // axis, so the cells stay convex and do not overlap.
            grid[row][column] = {16 * 10 + column * 16 * 30 + jitter(random),
                                 16 * 10 + row * 16 * 30 + jitter(random)};
        }
    }
    int expectedCovered = 0;
    for (int row = 0; row + 1 < kPoints; ++row)
    {
        for (int column = 0; column + 1 < kPoints; ++column)
        {
            const Point16 a = grid[row][column], b = grid[row][column + 1];
            const Point16 c = grid[row + 1][column + 1], d = grid[row + 1][column];
            if ((row + column) % 2 == 0)
            {
                Draw(a, b, c);
                Draw(a, c, d);
            }
            else
            {
                const auto vertex = [](Point16 a_Point)
                { return Colored(Vertex(a_Point.m_X / 16.0f, a_Point.m_Y / 16.0f), 8, 0, 0); };
                // The list starts at b, yet the total below may still split the cell along a to c:
                // in a convex cell either diagonal gives the same pixels, each covered once.
                const GrVertex quad[4] = {vertex(b), vertex(c), vertex(d), vertex(a)};
                grDrawPolygonVertexList(4, quad);
            }
            for (int y = 0; y < kHeight; ++y)
            {
                for (int x = 0; x < kWidth; ++x)
                {
                    expectedCovered += Covers(a, b, c, x, y) + Covers(a, c, d, x, y);
                }
            }
        }
    }
    const std::vector<uint16_t> pixels = ReadBuffer();
    int covered = 0;
    int doubled = 0;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            // Only a count of exactly 1 enters, so a gap or a double covering both make the sum
            // fall short of expectedCovered.
            covered += Coverings(pixels, x, y) == 1 ? 1 : 0;
            doubled += Coverings(pixels, x, y) > 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(covered, expectedCovered);
}

TEST_F(FillRuleTest, ClipWindowBoundsEveryTriangle)
{
    grClipWindow(10, 12, 20, 30);
    // The slanted edge runs where x + y = 100, beyond the 40 by 40 pixels read, so the clip window
    // alone decides what is covered there.
    Draw({0, 0}, {16 * 100, 0}, {0, 16 * 100});
    const std::vector<uint16_t> pixels = ReadBuffer();
    for (int y = 0; y < 40; ++y)
    {
        for (int x = 0; x < 40; ++x)
        {
            const bool inside = x >= 10 && x < 20 && y >= 12 && y < 30;
            EXPECT_EQ(Coverings(pixels, x, y), inside ? 1 : 0) << x << "," << y;
        }
    }
}

TEST_F(FillRuleTest, LinesStepTheMajorAxisAndClosedOutlinesTouchEachPixelOnce)
{
    const GrVertex corners[4] = {
        Colored(Vertex(10.5f, 10.5f), 8, 0, 0), Colored(Vertex(30.5f, 10.5f), 8, 0, 0),
        Colored(Vertex(30.5f, 20.5f), 8, 0, 0), Colored(Vertex(10.5f, 20.5f), 8, 0, 0)};
    for (int i = 0; i < 4; ++i)
    {
        // Each corner pixel ends one line and starts the next, so a count of 1 there means that
        // only one of the two draws it.
        grDrawLine(&corners[i], &corners[(i + 1) % 4]);
    }
    const std::vector<uint16_t> pixels = ReadBuffer();
    for (int y = 0; y < 30; ++y)
    {
        for (int x = 0; x < 40; ++x)
        {
            const bool onOutline =
                ((y == 10 || y == 20) && x >= 10 && x <= 30) || ((x == 10 || x == 30) && y >= 10 && y <= 20);
            EXPECT_EQ(Coverings(pixels, x, y), onOutline ? 1 : 0) << x << "," << y;
        }
    }

    grBufferClear(0, 0, 0);
    const GrVertex from = Colored(Vertex(2.5f, 40.5f), 8, 0, 0), to = Colored(Vertex(12.5f, 45.5f), 8, 0, 0);
    grDrawLine(&from, &to);
    const std::vector<uint16_t> diagonal = ReadBuffer();
    // The line falls half a row per column: column 2 gives 40.5 and row 40, column 3 gives 41.0
    // and row 41. Column 12, where the line ends, is left out.
    for (int x = 2; x < 12; ++x)
    {
        // The row holding the line where it crosses the column's centre.
        const int row = static_cast<int>(std::floor(40.5 + (x + 0.5 - 2.5) * 0.5));
        EXPECT_EQ(Coverings(diagonal, x, row), 1) << x;
    }
}

TEST_F(FillRuleTest, DegenerateAndOutOfRangeTrianglesDrawNothing)
{
    // The three corners lie on one diagonal, so the area is 0.
    Draw({16, 16}, {160, 160}, {320, 320});
    const GrVertex far[3] = {Vertex(1e9f, 0), Vertex(10, 10), Vertex(0, 10)};
    grDrawPolygonVertexList(3, far);
    const GrVertex broken[3] = {Vertex(std::nanf(""), 0), Vertex(10, 10), Vertex(0, 10)};
    grDrawPolygonVertexList(3, broken);
    // Two vertices make no triangle. None of the draws is followed by a clear, so the single read
    // below judges all four.
    grDrawPolygonVertexList(2, far);
    for (const uint16_t pixel : ReadBuffer())
    {
        ASSERT_EQ(pixel, 0);
    }
}

} // namespace
} // namespace glide_testing
