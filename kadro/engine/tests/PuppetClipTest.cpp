// The screen triangle clipper: triangles inside, outside and across each edge of the
// rectangle and the near depth, the winding and the area of what is left, perspective-
// correct attributes of new corners, and the driver call chosen by the texture.
#include "PuppetFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using puppet_fixtures::DrawnPoly;
using puppet_fixtures::PuppetTest;

namespace
{
constexpr float LEFT = 0, RIGHT = 99, TOP = 0, BOTTOM = 99, NEAR = 1;
constexpr float TOLERANCE = 1e-3f;

kyTLVertex V(float a_X, float a_Y, float a_Z = 5, float a_U = 0)
{
    return {a_X, a_Y, a_Z, a_U, 0, 200, 100, 50, 255};
}

// Twice the signed area on the screen.
float Cross(const kyTLVertex& a_A, const kyTLVertex& a_B, const kyTLVertex& a_C)
{
    return (a_B.X - a_A.X) * (a_C.Y - a_A.Y) - (a_B.Y - a_A.Y) * (a_C.X - a_A.X);
}

struct Point
{
    float X, Y;
};

// The area of a triangle cut to the rectangle, by cutting it as a polygon.
float ClippedArea(const kyTLVertex* a_Triangle)
{
    std::vector<Point> polygon = {{a_Triangle[0].X, a_Triangle[0].Y},
                                  {a_Triangle[1].X, a_Triangle[1].Y},
                                  {a_Triangle[2].X, a_Triangle[2].Y}};
    // Each edge keeps the points with Axis * Sign <= Limit * Sign.
    const struct
    {
        bool OnX;
        float Limit;
        float Sign;
    } edges[] = {{true, LEFT, -1}, {true, RIGHT, 1}, {false, TOP, -1}, {false, BOTTOM, 1}};
    for (const auto& edge : edges)
    {
        std::vector<Point> kept;
        for (size_t i = 0; i < polygon.size(); ++i)
        {
            const Point& a = polygon[i];
            const Point& b = polygon[(i + 1) % polygon.size()];
            const float da = ((edge.OnX ? a.X : a.Y) - edge.Limit) * edge.Sign;
            const float db = ((edge.OnX ? b.X : b.Y) - edge.Limit) * edge.Sign;
            if (da <= 0)
                kept.push_back(a);
            if ((da <= 0) != (db <= 0))
            {
                const float t = da / (da - db);
                kept.push_back({a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)});
            }
        }
        polygon = kept;
    }
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        area += a.X * b.Y - b.X * a.Y;
    }
    return std::fabs(area) / 2;
}

class PuppetClipTest : public PuppetTest
{
protected:
    PuppetClipTest() { kyClip_SetRect(m_Engine, LEFT, RIGHT, TOP, BOTTOM, NEAR); }

    bool Clip(const kyTLVertex* a_Triangle)
    {
        m_Recorder.Polys.clear();
        return kyClip_ClipAndDrawTriangle(&a_Triangle[0], &a_Triangle[1], &a_Triangle[2]);
    }
};
} // namespace

TEST_F(PuppetClipTest, TrianglesAreCutToTheRectangleKeepingTheirWindingAndArea)
{
    const struct
    {
        const char* Case;
        kyTLVertex Triangle[3];
        int Pieces; // -1: any number
    } cases[] = {
        {"inside", {V(10, 10), V(90, 10), V(10, 90)}, 1},
        {"inside, wound the other way", {V(10, 10), V(10, 90), V(90, 10)}, 1},
        {"touching every edge", {V(0, 0), V(99, 0), V(0, 99)}, 1},
        {"left of the rectangle", {V(-30, 10), V(-1, 10), V(-30, 90)}, 0},
        {"right of the rectangle", {V(100, 10), V(130, 10), V(100, 90)}, 0},
        {"above the rectangle", {V(10, -30), V(90, -1), V(10, -5)}, 0},
        {"below the rectangle", {V(10, 130), V(90, 100), V(10, 105)}, 0},
        {"one corner across the left edge", {V(-20, 50), V(50, 10), V(50, 90)}, 2},
        {"two corners across the left edge", {V(-20, 10), V(50, 50), V(-20, 90)}, 1},
        {"one corner across the right edge", {V(150, 50), V(50, 90), V(50, 10)}, 2},
        {"two corners across the right edge", {V(150, 10), V(150, 90), V(50, 50)}, 1},
        {"one corner across the top edge", {V(50, -20), V(90, 50), V(10, 50)}, 2},
        {"two corners across the bottom edge", {V(10, 150), V(50, 50), V(90, 150)}, 1},
        {"across the left and top edges", {V(-20, -20), V(60, 10), V(10, 60)}, -1},
        {"larger than the rectangle", {V(-500, -500), V(500, -500), V(-500, 500)}, -1},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Clip(c.Triangle)) << c.Case;
        if (c.Pieces >= 0)
        {
            EXPECT_EQ(m_Recorder.Polys.size(), size_t(c.Pieces)) << c.Case;
        }
        const float winding = Cross(c.Triangle[0], c.Triangle[1], c.Triangle[2]);
        float area = 0;
        for (const DrawnPoly& piece : m_Recorder.Polys)
        {
            ASSERT_EQ(piece.Vertices.size(), 3u) << c.Case;
            for (const kyTLVertex& v : piece.Vertices)
            {
                EXPECT_TRUE(v.X >= LEFT && v.X <= RIGHT && v.Y >= TOP && v.Y <= BOTTOM)
                    << c.Case << ": (" << v.X << ", " << v.Y << ")";
                EXPECT_EQ(v.Z, 5.0f) << c.Case;
            }
            const float pieceWinding = Cross(piece.Vertices[0], piece.Vertices[1], piece.Vertices[2]);
            EXPECT_GE(pieceWinding * winding, 0.0f) << c.Case;
            area += std::fabs(pieceWinding) / 2;
        }
        EXPECT_NEAR(area, ClippedArea(c.Triangle), 0.01f) << c.Case;
    }
}

TEST_F(PuppetClipTest, CornersNearerThanTheNearDepthAreCut)
{
    const struct
    {
        const char* Case;
        kyTLVertex Triangle[3];
        size_t Pieces;
    } cases[] = {
        {"beyond the near depth", {V(10, 10, 2), V(90, 10, 1), V(10, 90, 3)}, 1},
        {"nearer than the near depth", {V(10, 10, 0.5f), V(90, 10, 0.9f), V(10, 90, 0.99f)}, 0},
        {"one corner nearer", {V(10, 10, 0.5f), V(90, 10, 2), V(10, 90, 2)}, 2},
        {"two corners nearer", {V(10, 10, 0.5f), V(90, 10, 0.5f), V(10, 90, 2)}, 1},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Clip(c.Triangle)) << c.Case;
        EXPECT_EQ(m_Recorder.Polys.size(), c.Pieces) << c.Case;
        for (const DrawnPoly& piece : m_Recorder.Polys)
            for (const kyTLVertex& v : piece.Vertices)
                EXPECT_GE(v.Z, NEAR) << c.Case;
    }
}

// New corners lie where 1/Z crosses the edge, and their attributes are those of the point
// of the 3D edge that projects there.
TEST_F(PuppetClipTest, NewCornersArePerspectiveCorrect)
{
    const struct
    {
        const char* Case;
        kyTLVertex Triangle[3];
        float X, Y, Z, U; // the new corner on the edge from the first corner to the second
    } cases[] = {
        // 1/Z runs from 2 to 0.5 across the screen, so the near depth lies two thirds of
        // the way; in space that is a third of the way, and so is U.
        {"near depth", {V(10, 10, 0.5f, 0), V(40, 10, 2, 1), V(40, 40, 2, 1)}, 30, 10, 1, 1.0f / 3},
        // Halfway across the screen: 1/Z halfway between 1 and 1/3, so Z 1.5; U gets a
        // quarter, the share of the far corner's weight.
        {"left edge", {V(-10, 10, 1, 0), V(10, 10, 3, 1), V(10, 40, 3, 1)}, 0, 10, 1.5f, 0.25f},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Clip(c.Triangle)) << c.Case;
        bool found = false;
        for (const DrawnPoly& piece : m_Recorder.Polys)
            for (const kyTLVertex& v : piece.Vertices)
                if (std::fabs(v.Y - c.Y) < TOLERANCE && std::fabs(v.X - c.X) < TOLERANCE)
                {
                    found = true;
                    EXPECT_NEAR(v.Z, c.Z, TOLERANCE) << c.Case;
                    EXPECT_NEAR(v.U, c.U, TOLERANCE) << c.Case;
                    EXPECT_NEAR(v.R, 200, TOLERANCE) << c.Case << ": equal values stay";
                }
        EXPECT_TRUE(found) << c.Case;
    }
}

TEST_F(PuppetClipTest, TheTextureChoosesTheDriverCall)
{
    Make(puppet_fixtures::Panel());
    const char* name = nullptr;
    kyBitmap* skin = nullptr;
    float red, green, blue;
    kyBody_GetMaterial(m_Body, 1, &name, &skin, &red, &green, &blue);
    const kyDriver_THandle handle = kyBitmap_GetDriverHandle(skin);
    ASSERT_NE(handle, nullptr);
    const kyTLVertex across[3] = {V(-20, 50), V(50, 10), V(50, 90)};

    kyClip_SetTexture(skin);
    ASSERT_TRUE(Clip(across));
    ASSERT_EQ(m_Recorder.Polys.size(), 2u);
    EXPECT_EQ(m_Recorder.Polys[0].Texture, handle);
    EXPECT_EQ(m_Recorder.Polys[1].Texture, handle);

    kyClip_SetTexture(nullptr);
    ASSERT_TRUE(Clip(across));
    EXPECT_EQ(m_Recorder.Polys[0].Texture, nullptr);

    // Without a running driver nothing can be drawn.
    kyClip_SetRect(nullptr, LEFT, RIGHT, TOP, BOTTOM, NEAR);
    EXPECT_FALSE(Clip(across));
    EXPECT_TRUE(m_Recorder.Polys.empty());
}
