/*
 * Pins down how variants convert and compare, and how dates, numbers and amounts are written and
 * read in Dutch notation. The tests go through the process-wide format settings, which the fixture
 * restores around each of them, so a test may change a setting without touching the next. Refused
 * conversions must throw, whereas comparing values that cannot be converted simply gives false.
 */
#include "vcl/Variant.h"
#include "vcl/FormatSettings.h"

#include <gtest/gtest.h>

namespace
{
class VclVariant : public ::testing::Test
{
protected:
    void SetUp() override { vcl::ResetFormatSettings(); }
    void TearDown() override { vcl::ResetFormatSettings(); }
};
} // namespace

TEST_F(VclVariant, ConversionsFollowTheRegionalNotation)
{
    EXPECT_EQ(vcl::Variant("12").AsInteger(), 12);
    // Halves round to the even neighbour: 2.5 gives 2, while 3.5 gives 4.
    EXPECT_EQ(vcl::Variant(2.5).AsInteger(), 2);
    EXPECT_EQ(vcl::Variant(3.5).AsInteger(), 4);
    EXPECT_DOUBLE_EQ(vcl::Variant("1,25").AsDouble(), 1.25);
    EXPECT_EQ(vcl::Variant(1.25).AsString(), "1,25");
    EXPECT_EQ(vcl::Variant(true).AsString(), "True");
    EXPECT_TRUE(vcl::Variant("TRUE").AsBoolean());
    // Currency is held as an integer count of ten-thousandths, so 7,5 is 75000.
    EXPECT_EQ(vcl::Variant("7,5").AsCurrency(), vcl::Currency{75000});
    // Trailing letters, a point where the decimal comma belongs, a text that is no number, Null,
    // and 5e10, which is beyond the 32-bit limit of 2147483647.
    const vcl::Variant refused[] = {vcl::Variant("12a"), vcl::Variant("1.5"), vcl::Variant("nan"),
                                    vcl::Variant::Null(), vcl::Variant(5e10)};
    for (const vcl::Variant& value : refused)
    {
        EXPECT_THROW(value.AsInteger(), vcl::EVariantError);
    }
    EXPECT_THROW(vcl::Variant("ja").AsBoolean(), vcl::EVariantError);
    EXPECT_EQ(vcl::VarToStr(vcl::Variant::Null()), "");
}

TEST_F(VclVariant, ComparisonConvertsToTheFirstKind)
{
    EXPECT_TRUE(vcl::Variant(2) == vcl::Variant(2.0));
    // The right side is converted to the kind of the left, so the number becomes the text "2".
    EXPECT_TRUE(vcl::Variant("2") == vcl::Variant(2));
    // "x" cannot become an integer, which makes the two unequal instead of raising an error.
    EXPECT_FALSE(vcl::Variant(2) == vcl::Variant("x"));
    EXPECT_TRUE(vcl::Variant::Null() == vcl::Variant::Null());
    // An unassigned variant and Null are different values.
    EXPECT_FALSE(vcl::Variant() == vcl::Variant::Null());
    EXPECT_TRUE(vcl::Variant::FromDate(1.0) == vcl::Variant(1.0));
}

TEST_F(VclVariant, DatesFormatAndReadBack)
{
    const vcl::TDateTime date = vcl::EncodeDate(2000, 2, 29);
    // Dates count days from 30 December 1899: 1 January 2000 is 36526, and 59 days later is 36585.
    EXPECT_EQ(date, 36585.0);
    EXPECT_EQ(vcl::EncodeDate(1899, 12, 30), 0.0);
    // The slash stands for the regional date separator, here a dash, and text in single quotes is
    // copied as it is.
    const struct
    {
        const char* Pattern;
        const char* Text;
    } cases[] = {{"d-m-yy", "29-2-00"},
                 {"dd/mm/yyyy", "29-02-2000"},
                 {"dddddd", "dinsdag 29 februari 2000"},
                 {"'dag' d mmm", "dag 29 feb"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(vcl::FormatDateTime(c.Pattern, date), c.Text);
    }
    EXPECT_EQ(vcl::DateTimeToStr(date + 0.5), "29-2-2000 12:00:00");
    EXPECT_EQ(vcl::StrToDate("29-2-2000"), date);
    // 1900 was no leap year and there is no month 13. The others are empty, lack the year, or hold
    // no numbers.
    for (const char* text : {"29-2-1900", "1-13-2000", "", "1-1", "a-b-c"})
    {
        EXPECT_THROW(vcl::StrToDate(text), vcl::EConvertError) << text;
    }
}

TEST_F(VclVariant, NumbersAndAmountsFormatWithSeparators)
{
    // The double nearest to 1.005 lies just below it, so two decimals give 1,00 and not 1,01.
    EXPECT_EQ(vcl::FloatToStrFixed(1.005, 15, 2), "1,00");
    EXPECT_EQ(vcl::FloatToStr(0.1), "0,1");
    EXPECT_EQ(vcl::CurrToStrCurrency(vcl::Currency::FromDouble(-1234567.891), 2), "fl -1.234.567,89");
    // Format 3 puts the symbol behind the amount with a space between.
    vcl::FormatSettings().CurrencyFormat = 3;
    EXPECT_EQ(vcl::CurrToStrCurrency(vcl::Currency::FromDouble(5), 0), "5 fl");
    EXPECT_THROW(vcl::StrToFloat("1.5"), vcl::EConvertError);
    EXPECT_DOUBLE_EQ(vcl::StrToFloat(" -1,5E2 "), -150.0);
}

TEST_F(VclVariant, ErrorsBytesAndDispatchKeepTheirValueAndConvertToNothing)
{
    struct Thing
    {
        int Value = 7;
    };
    struct Other
    {
    };
    const auto thing = std::make_shared<Thing>();
    const vcl::Variant kinds[] = {vcl::Variant::FromError(vcl::DISP_E_PARAMNOTFOUND),
                                  vcl::Variant::FromBytes({1, 2, 3}), vcl::Variant::FromDispatch(thing)};
    EXPECT_EQ(kinds[0].VarType(), vcl::varError);
    EXPECT_EQ(*kinds[0].GetError(), static_cast<int32_t>(0x80020004u));
    // The array flag 0x2000 combined with the byte type 0x11.
    EXPECT_EQ(kinds[1].VarType(), 0x2011);
    EXPECT_EQ(*kinds[1].GetBytes(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(kinds[2].VarType(), vcl::varDispatch);
    EXPECT_EQ(kinds[2].GetDispatch<Thing>(), thing);
    // Asking for another type than the one stored gives null, not a cast pointer.
    EXPECT_EQ(kinds[2].GetDispatch<Other>(), nullptr);
    EXPECT_EQ(vcl::Variant(1).GetBytes(), nullptr);
    EXPECT_EQ(kinds[1].GetError(), nullptr);
    for (const vcl::Variant& value : kinds)
    {
        EXPECT_THROW(value.AsString(), vcl::EVariantError);
        EXPECT_THROW(value.AsInteger(), vcl::EVariantError);
        EXPECT_THROW(value.AsBoolean(), vcl::EVariantError);
        // Equality has to work without conversion here, since these kinds refuse it.
        EXPECT_TRUE(value == value);
        EXPECT_FALSE(value == vcl::Variant(0));
        EXPECT_FALSE(vcl::Variant(0) == value);
    }
    EXPECT_FALSE(kinds[1] == vcl::Variant::FromBytes({1, 2}));
    // Objects compare by identity: a second Thing with the same Value is still another object.
    EXPECT_FALSE(kinds[2] == vcl::Variant::FromDispatch(std::make_shared<Thing>()));
}
