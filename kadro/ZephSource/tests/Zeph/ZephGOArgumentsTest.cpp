#include "ZephGOArguments.h"

#include <gtest/gtest.h>

TEST(ZephGOArgumentsTest, ArgumentTextsShowEachKindAndSeparateByCommas)
{
    struct Case
    {
        const char* Name;
        CWSArgs Arguments;
        const char* Expected;
    };
    const Case cases[] = {
        {"no arguments", {}, ""},
        {"an integer and a string", {CWSVnt(int32_t{3}), CWSVnt("Gate")}, "3, Gate"},
        {"a double", {CWSVnt(1.5)}, "1.500000e+00"},
        {"an object and nothing", {CWSVnt::Object(7), CWSVnt()}, "???, ???"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZephWSArgumentsToString(c.Arguments), c.Expected) << c.Name;
}
