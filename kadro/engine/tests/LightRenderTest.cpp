// Lights seen on the screen: the box room's floor drawn by the Glide driver from above, lit
// by its lightmaps, a dynamic light and a fog light through the driver's lightmap callback.
#include "LightFixtures.h"
#include "WorldRenderFixture.h"

#include "World/kyFogLight.h"

namespace
{
using light_test::END;

// The summed red, green and blue of the screen pixels in a rectangle.
struct Brightness
{
    long long R = 0, G = 0, B = 0;
    long long Sum() const { return R + G + B; }
};

class LightRenderTest : public worldrender_test::WorldRenderTest
{
protected:
    // The room lit evenly at a_Level, seen from under its ceiling looking down.
    void LoadDimRoom(uint8_t a_Level)
    {
        worldfiles::World file = worldrender_test::GreenLiftRoom(true);
        light_test::RewriteLightData(file, {0, END, END, END}, [&](int, int, int) { return a_Level; });
        Load(file);
        Look({0, 0, 120}, {0, 0, -1});
    }

    Brightness Measure(int a_Left, int a_Top, int a_Width, int a_Height) const
    {
        Brightness total;
        for (int y = a_Top; y < a_Top + a_Height; ++y)
            for (int x = a_Left; x < a_Left + a_Width; ++x)
            {
                const uint32_t pixel = ScreenPixel(x, y);
                total.R += (pixel >> 16) & 0xFF;
                total.G += (pixel >> 8) & 0xFF;
                total.B += pixel & 0xFF;
            }
        return total;
    }
    // The floor left and right of the lift, which the camera sees in the screen's middle:
    // about -55 to -40 and 40 to 55 on X.
    Brightness Left() const { return Measure(20, 140, 90, 200); }
    Brightness Right() const { return Measure(530, 140, 90, 200); }
};

TEST_F(LightRenderTest, ADynamicLightBrightensTheFloorUnderItUntilItIsRemoved)
{
    LoadDimRoom(60);
    ASSERT_TRUE(RenderFrame());
    const Brightness left = Left();
    const Brightness right = Right();
    ASSERT_GT(left.Sum(), 0) << "the lit floor shows";

    // The camera's left is -X: a light over the floor there, whose reach ends at -30.
    kyLight* light = kyWorld_AddLight(m_World);
    ASSERT_NE(light, nullptr);
    const kyVec3d pos = {-100, 0, 30};
    const kyRGBA white = {255, 255, 255, 255};
    ASSERT_TRUE(kyWorld_SetLightAttributes(m_World, light, &pos, &white, 100, false));
    ASSERT_TRUE(RenderFrame());
    EXPECT_GT(Left().Sum(), left.Sum() * 6 / 5);
    EXPECT_EQ(Right().Sum(), right.Sum()) << "out of the light's reach";
    EXPECT_GT(kyEngine_GetFrameCounters(m_Engine)->DynamicLights, 0);

    kyWorld_RemoveLight(m_World, light);
    ASSERT_TRUE(RenderFrame());
    EXPECT_EQ(Left().Sum(), left.Sum()) << "the file's texels are uploaded again";
}

TEST_F(LightRenderTest, AFogLightTintsTheFloorSeenThroughIt)
{
    LoadDimRoom(60);
    ASSERT_TRUE(RenderFrame());
    const Brightness clear = Left();
    const Brightness clearRight = Right();

    // A red sphere from -80 to -20 on X between the camera and the floor's left part.
    kyFog* fog = kyWorld_AddFogLight(m_World);
    ASSERT_NE(fog, nullptr);
    const kyVec3d pos = {-50, 0, 20};
    const kyFog_Color red = {255, 0, 0};
    ASSERT_TRUE(kyFog_SetAttributes(fog, &pos, &red, 180, 30));
    ASSERT_TRUE(RenderFrame());
    const Brightness fogged = Left();
    EXPECT_GT(fogged.R, clear.R * 5 / 4);
    EXPECT_EQ(fogged.G, clear.G);
    EXPECT_EQ(fogged.B, clear.B);
    EXPECT_EQ(Right().Sum(), clearRight.Sum()) << "beyond the fog";
    EXPECT_EQ(kyEngine_GetFrameCounters(m_Engine)->Fog, 1);
    EXPECT_GT(kyEngine_GetFrameCounters(m_Engine)->Lightmaps2, 0);
}
} // namespace
