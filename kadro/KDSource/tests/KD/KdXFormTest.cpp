// Placing the hero's body from a view transform.
#include "KdXForm.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
kyVec3d Apply(const kyXForm3d& a_XForm, const kyVec3d& a_Point)
{
    kyVec3d result;
    kyXForm3d_Transform(&a_XForm, &a_Point, &result);
    return result;
}

void ExpectNear(const kyVec3d& a_Actual, const kyVec3d& a_Expected, const char* a_What)
{
    EXPECT_NEAR(a_Actual.X, a_Expected.X, 1e-5f) << a_What;
    EXPECT_NEAR(a_Actual.Y, a_Expected.Y, 1e-5f) << a_What;
    EXPECT_NEAR(a_Actual.Z, a_Expected.Z, 1e-5f) << a_What;
}

kyXForm3d Turned(void (*a_Rotation)(kyXForm3d*, float), float a_Angle)
{
    kyXForm3d xform;
    a_Rotation(&xform, a_Angle);
    return xform;
}
} // namespace

TEST(KdXFormTest, TheModelStandsUprightAtThePositionFacingTheViewsHorizontalForward)
{
    constexpr float PI = std::numbers::pi_v<float>;
    const kyVec3d position{10.0f, -20.0f, 30.0f};
    // The model axes: +Z is up; the model's front is what the view's forward becomes.
    const kyXForm3d level = KdXFormFromForward(Turned(kyXForm3d_SetYRotation, 0.0f), position);
    ExpectNear(Apply(level, {0.0f, 0.0f, 0.0f}), position, "position");
    ExpectNear(Apply(level, {0.0f, 0.0f, 1.0f}), {10.0f, -19.0f, 30.0f}, "model up is world up");

    // A pitched view faces the same way as a level one.
    const kyXForm3d pitched = KdXFormFromForward(Turned(kyXForm3d_SetXRotation, -0.5f), position);
    for (const kyVec3d& point : {kyVec3d{1.0f, 0.0f, 0.0f}, kyVec3d{0.0f, 1.0f, 0.0f}})
        ExpectNear(Apply(pitched, point), Apply(level, point), "pitch ignored");

    // Straight up or down the body faces +X, as a level view turned to +X does.
    kyXForm3d towardX;
    kyXForm3d_SetYRotation(&towardX, -PI / 2.0f);
    const kyXForm3d facingX = KdXFormFromForward(towardX, position);
    for (const float pitch : {PI / 2.0f, -PI / 2.0f})
    {
        kyXForm3d view = Turned(kyXForm3d_SetXRotation, pitch);
        // Exactly vertical, as a view that looks straight along Y.
        view.Rotation[0][2] = 0.0f;
        view.Rotation[2][2] = 0.0f;
        const kyXForm3d body = KdXFormFromForward(view, position);
        for (const kyVec3d& point : {kyVec3d{1.0f, 0.0f, 0.0f}, kyVec3d{0.0f, 1.0f, 0.0f}})
            ExpectNear(Apply(body, point), Apply(facingX, point), "vertical view");
    }
}
