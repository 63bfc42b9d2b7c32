// Drawing calls: triangles, convex polygons as fans, lines.
#include "glide/Drawing.h"

using namespace glide;

void grDrawTriangle(const GrVertex* a_A, const GrVertex* a_B, const GrVertex* a_C)
{
    // A null vertex drops the whole triangle, as each pointer is dereferenced below.
    if (a_A != nullptr && a_B != nullptr && a_C != nullptr)
    {
        SubmitTriangle(*a_A, *a_B, *a_C);
    }
}

void grDrawLine(const GrVertex* a_A, const GrVertex* a_B)
{
    if (a_A != nullptr && a_B != nullptr)
    {
        SubmitLine(*a_A, *a_B);
    }
}

void grDrawPolygonVertexList(int a_Count, const GrVertex a_Vertices[])
{
    if (a_Vertices == nullptr)
    {
        return;
    }
    // Vertex 0 is in every triangle: 5 vertices give (0,1,2), (0,2,3) and (0,3,4), while a count
    // below 3, even negative, draws nothing.
    for (int i = 1; i + 1 < a_Count; ++i)
    {
        SubmitTriangle(a_Vertices[0], a_Vertices[i], a_Vertices[i + 1]);
    }
}
