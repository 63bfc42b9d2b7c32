#include "glide/Rasterizer.h"

#include "glide/BoardState.h"
#include "glide/Pipeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace glide
{
namespace
{

constexpr float kCoordinateLimit = 16384.0f;
constexpr int kSubpixelBits = 4;
constexpr int64_t kSubpixels = int64_t{1} << kSubpixelBits;
constexpr int64_t kHalfPixel = kSubpixels / 2;

// To the nearest integer, halves away from zero.
int64_t Round(float a_Value)
{
    return static_cast<int64_t>(a_Value + (a_Value >= 0.0f ? 0.5f : -0.5f));
}

bool Snap(const GrVertex& a_Vertex, SnappedPoint& a_Snapped)
{
    if (!(std::fabs(a_Vertex.x) <= kCoordinateLimit) || !(std::fabs(a_Vertex.y) <= kCoordinateLimit))
    {
        return false;
    }
    a_Snapped.m_X = Round(a_Vertex.x * static_cast<float>(kSubpixels));
    a_Snapped.m_Y = Round(a_Vertex.y * static_cast<float>(kSubpixels));
    return true;
}

// Division rounding up, for a positive denominator. Numerators stay below 2^53 and
// denominators below 2^24, so the double quotient lies on the right side of every
// integer and truncates to the floor or the ceiling; the remainder check settles which.
int64_t CeilDiv(int64_t a_Numerator, int64_t a_Denominator)
{
    int64_t quotient =
        static_cast<int64_t>(static_cast<double>(a_Numerator) / static_cast<double>(a_Denominator));
    const int64_t remainder = quotient * a_Denominator - a_Numerator;
    quotient += remainder < 0 ? 1 : (remainder >= a_Denominator ? -1 : 0);
    return quotient;
}

int64_t FloorDiv(int64_t a_Numerator, int64_t a_Denominator)
{
    return -CeilDiv(-a_Numerator, a_Denominator);
}

// Walks an edge from row to row: the first pixel whose centre lies at or right of the
// edge, exactly, with one division per edge. With the row centre yc (1/16 pixel), that
// pixel is ceil(N / D) for N = (top x - 8) * dy + (yc - top y) * dx and D = 16 * dy;
// each step of a_Stride rows adds 16 * dx * a_Stride to N.
class EdgeWalker
{
public:
    // a_Top lies above a_Bottom; a_Row is the first row walked.
    EdgeWalker(const SnappedPoint& a_Top, const SnappedPoint& a_Bottom, int64_t a_Row, int64_t a_Stride)
    {
        const int64_t dy = a_Bottom.m_Y - a_Top.m_Y;
        const int64_t dx = a_Bottom.m_X - a_Top.m_X;
        m_Denominator = kSubpixels * dy;
        const int64_t numerator =
            (a_Top.m_X - kHalfPixel) * dy + (a_Row * kSubpixels + kHalfPixel - a_Top.m_Y) * dx;
        m_Pixel = CeilDiv(numerator, m_Denominator);
        m_Remainder = m_Pixel * m_Denominator - numerator;
        const int64_t step = kSubpixels * dx * a_Stride;
        m_StepPixels = FloorDiv(step, m_Denominator);
        m_StepRemainder = step - m_StepPixels * m_Denominator;
    }

    int64_t Pixel() const { return m_Pixel; }

    void NextRow()
    {
        m_Pixel += m_StepPixels;
        m_Remainder -= m_StepRemainder;
        if (m_Remainder < 0)
        {
            ++m_Pixel;
            m_Remainder += m_Denominator;
        }
    }

private:
    int64_t m_Denominator = 1;
    int64_t m_Pixel = 0;
    int64_t m_Remainder = 0; // m_Pixel * D - N, in [0, D).
    int64_t m_StepPixels = 0;
    int64_t m_StepRemainder = 0; // In [0, D).
};

// The first pixel whose centre lies at or after a_Position (1/16 pixel).
int64_t FirstPixelFrom(int64_t a_Position)
{
    return (a_Position - kHalfPixel + kSubpixels - 1) >> kSubpixelBits;
}

void AttributesOf(const GrVertex& a_Vertex, double* a_Values)
{
    a_Values[kRed] = a_Vertex.r;
    a_Values[kGreen] = a_Vertex.g;
    a_Values[kBlue] = a_Vertex.b;
    a_Values[kAlpha] = a_Vertex.a;
    a_Values[kDepth] = a_Vertex.ooz;
    a_Values[kOow] = a_Vertex.oow;
    for (int tmu = 0; tmu < GLIDE_NUM_TMU; ++tmu)
    {
        a_Values[kSow0 + 3 * tmu] = a_Vertex.tmuvtx[tmu].sow;
        a_Values[kTow0 + 3 * tmu] = a_Vertex.tmuvtx[tmu].tow;
        a_Values[kOow0 + 3 * tmu] = a_Vertex.tmuvtx[tmu].oow;
    }
}

double PixelsOf(int64_t a_Subpixels)
{
    return static_cast<double>(a_Subpixels) / kSubpixels;
}

// Spans handed to the pipeline a few at a time.
class SpanBatch
{
public:
    explicit SpanBatch(Pipeline& a_Pipeline) : m_Pipeline(a_Pipeline) {}
    SpanBatch(const SpanBatch&) = delete;
    SpanBatch& operator=(const SpanBatch&) = delete;

    void Add(int64_t a_Row, int64_t a_Left, int64_t a_Right)
    {
        *m_End++ = {static_cast<int32_t>(a_Row), static_cast<int32_t>(a_Left), static_cast<int32_t>(a_Right)};
        if (m_End == std::end(m_Spans))
        {
            Draw();
        }
    }

    // Draws the spans added.
    void Draw()
    {
        if (m_End != m_Spans)
        {
            m_Pipeline.DrawSpans(m_Spans, static_cast<int>(m_End - m_Spans));
            m_End = m_Spans;
        }
    }

private:
    Pipeline& m_Pipeline;
    RowSpan m_Spans[64];
    RowSpan* m_End = m_Spans; // A pointer, which the spans' stores cannot alias.
};

struct Corner
{
    SnappedPoint m_Point;
    const GrVertex* m_Vertex = nullptr;
};

Planes TrianglePlanes(const Corner& a_A, const Corner& a_B, const Corner& a_C)
{
    double a[kAttributeCount], b[kAttributeCount], c[kAttributeCount];
    AttributesOf(*a_A.m_Vertex, a);
    AttributesOf(*a_B.m_Vertex, b);
    AttributesOf(*a_C.m_Vertex, c);
    const double x0 = PixelsOf(a_A.m_Point.m_X), y0 = PixelsOf(a_A.m_Point.m_Y);
    const double x1 = PixelsOf(a_B.m_Point.m_X) - x0, y1 = PixelsOf(a_B.m_Point.m_Y) - y0;
    const double x2 = PixelsOf(a_C.m_Point.m_X) - x0, y2 = PixelsOf(a_C.m_Point.m_Y) - y0;
    const double inverse = 1.0 / (x1 * y2 - x2 * y1);
    Planes planes{};
    for (int attribute = 0; attribute < kAttributeCount; ++attribute)
    {
        const double d1 = b[attribute] - a[attribute];
        const double d2 = c[attribute] - a[attribute];
        planes.m_Dx[attribute] = (d1 * y2 - d2 * y1) * inverse;
        planes.m_Dy[attribute] = (d2 * x1 - d1 * x2) * inverse;
        planes.m_Base[attribute] = a[attribute] - planes.m_Dx[attribute] * x0 - planes.m_Dy[attribute] * y0;
    }
    return planes;
}

ClipWindow ClipOf(const BoardState& a_State)
{
    return {a_State.m_ClipMinX, a_State.m_ClipMinY, a_State.m_ClipMaxX, a_State.m_ClipMaxY};
}

} // namespace

bool SetUpTriangle(const BoardState& a_State, const GrVertex& a_A, const GrVertex& a_B, const GrVertex& a_C,
                   TriangleSetup& a_Setup)
{
    Corner top{{}, &a_A}, middle{{}, &a_B}, bottom{{}, &a_C};
    if (!a_State.m_Open || !Snap(a_A, top.m_Point) || !Snap(a_B, middle.m_Point) ||
        !Snap(a_C, bottom.m_Point))
    {
        return false;
    }
    const auto cross =
        [](const SnappedPoint& a_Top, const SnappedPoint& a_Middle, const SnappedPoint& a_Bottom)
    {
        return (a_Middle.m_X - a_Top.m_X) * (a_Bottom.m_Y - a_Top.m_Y) -
               (a_Bottom.m_X - a_Top.m_X) * (a_Middle.m_Y - a_Top.m_Y);
    };
    if (cross(top.m_Point, middle.m_Point, bottom.m_Point) == 0)
    {
        return false;
    }
    if (middle.m_Point.m_Y < top.m_Point.m_Y)
    {
        std::swap(top, middle);
    }
    if (bottom.m_Point.m_Y < middle.m_Point.m_Y)
    {
        std::swap(middle, bottom);
    }
    if (middle.m_Point.m_Y < top.m_Point.m_Y)
    {
        std::swap(top, middle);
    }
    a_Setup.m_Clip = ClipOf(a_State);
    a_Setup.m_FirstRow = std::max<int64_t>(FirstPixelFrom(top.m_Point.m_Y), a_Setup.m_Clip.m_MinY);
    a_Setup.m_EndRow = std::min<int64_t>(FirstPixelFrom(bottom.m_Point.m_Y), a_Setup.m_Clip.m_MaxY);
    if (a_Setup.m_FirstRow >= a_Setup.m_EndRow)
    {
        return false;
    }
    // The long edge runs from top to bottom; it is the left one when the middle vertex
    // lies right of it.
    a_Setup.m_LongEdgeLeft = cross(top.m_Point, middle.m_Point, bottom.m_Point) > 0;
    a_Setup.m_Top = top.m_Point;
    a_Setup.m_Middle = middle.m_Point;
    a_Setup.m_Bottom = bottom.m_Point;
    a_Setup.m_Polygon.m_Planes = TrianglePlanes(top, middle, bottom);
    return true;
}

// Rows above the middle vertex's centre row take the upper short edge, the others the
// lower one. Only the owned rows are walked, run by run.
void DrawTriangle(const TriangleSetup& a_Setup, Pipeline& a_Pipeline, const RowShare& a_Share)
{
    const ClipWindow& clip = a_Setup.m_Clip;
    const int64_t firstOwned = a_Share.FirstOwned(a_Setup.m_FirstRow);
    if (firstOwned >= a_Setup.m_EndRow)
    {
        return;
    }
    a_Pipeline.BeginPolygon(a_Setup.m_Polygon);
    SpanBatch spans(a_Pipeline);
    const int64_t stride = a_Share.Stride();
    // In locals: the spans' stores may alias the setup.
    const int64_t minX = clip.m_MinX;
    const int64_t maxX = clip.m_MaxX;
    // Draws the owned rows from a_Row up to a_To between the edges; returns the next
    // owned row.
    const auto walk = [&](EdgeWalker& a_Left, EdgeWalker& a_Right, int64_t a_Row, int64_t a_To)
    {
        for (; a_Row < a_To; a_Row += stride)
        {
            const int64_t left = std::max(a_Left.Pixel(), minX);
            const int64_t right = std::min(a_Right.Pixel(), maxX);
            if (left < right)
            {
                spans.Add(a_Row, left, right);
            }
            a_Left.NextRow();
            a_Right.NextRow();
        }
        return a_Row;
    };
    const bool longEdgeLeft = a_Setup.m_LongEdgeLeft;
    const auto walkBeside = [&](EdgeWalker& a_LongEdge, EdgeWalker& a_ShortEdge, int64_t a_Row, int64_t a_To)
    {
        return longEdgeLeft ? walk(a_LongEdge, a_ShortEdge, a_Row, a_To)
                            : walk(a_ShortEdge, a_LongEdge, a_Row, a_To);
    };
    const int64_t middleRow =
        std::clamp(FirstPixelFrom(a_Setup.m_Middle.m_Y), a_Setup.m_FirstRow, a_Setup.m_EndRow);
    for (int64_t start = firstOwned; start < a_Setup.m_EndRow;)
    {
        const int64_t end = std::min(a_Share.RunEnd(start), a_Setup.m_EndRow);
        EdgeWalker longEdge(a_Setup.m_Top, a_Setup.m_Bottom, start, stride);
        int64_t row = start;
        if (row < middleRow)
        {
            EdgeWalker upper(a_Setup.m_Top, a_Setup.m_Middle, row, stride);
            row = walkBeside(longEdge, upper, row, std::min(end, middleRow));
        }
        if (row < end)
        {
            EdgeWalker lower(a_Setup.m_Middle, a_Setup.m_Bottom, row, stride);
            walkBeside(longEdge, lower, row, end);
        }
        start = a_Share.FirstOwned(end);
    }
    spans.Draw();
}

bool SetUpLine(const BoardState& a_State, const GrVertex& a_A, const GrVertex& a_B, LineSetup& a_Setup)
{
    if (!a_State.m_Open || !Snap(a_A, a_Setup.m_Start) || !Snap(a_B, a_Setup.m_End))
    {
        return false;
    }
    const int64_t dx = a_Setup.m_End.m_X - a_Setup.m_Start.m_X;
    const int64_t dy = a_Setup.m_End.m_Y - a_Setup.m_Start.m_Y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int64_t major = xMajor ? dx : dy;
    if (major == 0)
    {
        return false;
    }
    // Attributes as planes along the major axis alone.
    double a[kAttributeCount], b[kAttributeCount];
    AttributesOf(a_A, a);
    AttributesOf(a_B, b);
    Planes& planes = a_Setup.m_Polygon.m_Planes;
    planes = Planes{};
    const double startMajor = PixelsOf(xMajor ? a_Setup.m_Start.m_X : a_Setup.m_Start.m_Y);
    for (int attribute = 0; attribute < kAttributeCount; ++attribute)
    {
        const double slope = (b[attribute] - a[attribute]) / PixelsOf(major);
        (xMajor ? planes.m_Dx : planes.m_Dy)[attribute] = slope;
        planes.m_Base[attribute] = a[attribute] - slope * startMajor;
    }
    a_Setup.m_Clip = ClipOf(a_State);
    return true;
}

void DrawLine(const LineSetup& a_Setup, Pipeline& a_Pipeline, const RowShare& a_Share)
{
    a_Pipeline.BeginPolygon(a_Setup.m_Polygon);
    SpanBatch spans(a_Pipeline);
    const SnappedPoint& start = a_Setup.m_Start;
    const int64_t dx = a_Setup.m_End.m_X - start.m_X;
    const int64_t dy = a_Setup.m_End.m_Y - start.m_Y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int64_t major = xMajor ? dx : dy;
    // Pixels whose centres lie in [start, end) along the major axis, or in (end, start]
    // when it runs backwards.
    const int64_t from = xMajor ? start.m_X : start.m_Y;
    const int64_t to = from + major;
    const int64_t first = major > 0 ? FirstPixelFrom(from) : FirstPixelFrom(to + 1);
    const int64_t last = major > 0 ? FirstPixelFrom(to) : FirstPixelFrom(from + 1);
    const int64_t minorStart = xMajor ? start.m_Y : start.m_X;
    const int64_t minorDelta = xMajor ? dy : dx;
    const ClipWindow& clip = a_Setup.m_Clip;
    for (int64_t pixel = first; pixel < last; ++pixel)
    {
        const int64_t centre = pixel * kSubpixels + kHalfPixel;
        const int64_t minor = minorStart + FloorDiv((centre - from) * minorDelta * (major > 0 ? 1 : -1),
                                                    major > 0 ? major : -major);
        const int64_t minorPixel = FloorDiv(minor, kSubpixels);
        const int64_t x = xMajor ? pixel : minorPixel;
        const int64_t y = xMajor ? minorPixel : pixel;
        if (x >= clip.m_MinX && x < clip.m_MaxX && y >= clip.m_MinY && y < clip.m_MaxY && a_Share.Owns(y))
        {
            spans.Add(y, x, x + 1);
        }
    }
    spans.Draw();
}

int BalancedBandHeight(int a_Rows, int a_Shares, int a_Preferred)
{
    const auto mostRows = [a_Rows, a_Shares](int a_Height)
    {
        // Bands go to the shares in turn: the first shares get the most, the last
        // band may be short.
        const int bands = (a_Rows + a_Height - 1) / a_Height;
        int most = 0;
        for (int share = 0; share < std::min(a_Shares, bands); ++share)
        {
            int rows = 0;
            for (int band = share; band < bands; band += a_Shares)
            {
                rows += std::min(a_Height, a_Rows - band * a_Height);
            }
            most = std::max(most, rows);
        }
        return most;
    };
    int best = std::max(1, a_Preferred);
    int bestRows = mostRows(best);
    for (int height = std::max(1, a_Preferred - a_Preferred / 4); height <= a_Preferred + a_Preferred / 2;
         ++height)
    {
        const int rows = mostRows(height);
        const int distance = std::abs(height - a_Preferred);
        const int bestDistance = std::abs(best - a_Preferred);
        if (rows < bestRows ||
            (rows == bestRows && (distance < bestDistance || (distance == bestDistance && height > best))))
        {
            best = height;
            bestRows = rows;
        }
    }
    return best;
}

} // namespace glide
