/*
 * Checks that array dimensions print their bounds, count their elements, turn indices into a
 * linear position, refuse indices outside the bounds and survive a write and a read.
 */
#include "WSTestSupport.h"

namespace
{
CWSArrayDims Dims(std::vector<CWSArrayDim> a_Dims)
{
    return CWSArrayDims(std::move(a_Dims));
}
} // namespace

using CWSArrayDimsTest = CWSTest;

TEST_F(CWSArrayDimsTest, ListingCountAndLinearIndex)
{
    const CWSArrayDims dims = Dims({{1, 10, false}, {0, 3, false}});
    std::string text;
    dims.Dump(text);
    EXPECT_EQ(text, "[1 TO 10][0 TO 3]");
    EXPECT_EQ(dims.ElementCount(), 40);
    // Lower bounds are subtracted and the last dimension varies fastest: (2 - 1) * 4 + 3 = 7.
    EXPECT_EQ(dims.LinearIndex({2, 3}), 7);
    EXPECT_EQ(Dims({{-5, 5, false}}).ElementCount(), 11);

    const CWSArrayDims open = Dims({{0, 0, true}, {1, 2, false}});
    text.clear();
    open.Dump(text);
    EXPECT_EQ(text, "[][1 TO 2]");
    EXPECT_EQ(open.ElementCount(), 0);
    // An open dimension has no bounds, so 12345 passes; the 1 lies within 1 to 2.
    open.CheckIndices({12345, 1});
}

TEST_F(CWSArrayDimsTest, IndicesOutsideTheBoundsRaise3007)
{
    const CWSArrayDims dims = Dims({{1, 10, false}});
    dims.CheckIndices({1});
    dims.CheckIndices({10});
    EXPECT_WSERROR(dims.CheckIndices({0}), WSERR_ARRAY_INDEX, "array: index=0 out of bounds[1,10]");
    EXPECT_WSERROR(dims.CheckIndices({11}), WSERR_ARRAY_INDEX, "array: index=11 out of bounds[1,10]");
}

TEST_F(CWSArrayDimsTest, EncodingRoundTrips)
{
    const CWSArrayDims dims = Dims({{-1, 4, false}, {0, 0, true}});
    CWSWriter writer;
    dims.Write(writer);
    // An int32 count of 2, then per dimension an open flag; the bounds -1 and 4 follow only for
    // the closed one.
    const std::vector<uint8_t> expected = {2, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 4, 0, 0, 0, 1};
    EXPECT_EQ(writer.Bytes(), expected);
    CWSReader reader(writer.Bytes());
    CWSArrayDims read;
    read.Read(reader);
    std::string text;
    read.Dump(text);
    EXPECT_EQ(text, "[-1 TO 4][]");
}
