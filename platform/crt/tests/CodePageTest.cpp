#include "crt/CodePage.h"

#include <gtest/gtest.h>

namespace
{
TEST(CodePageTest, EveryByteGoesToUtf8AndBack)
{
    std::string all;
    for (int code = 0; code < 256; ++code)
    {
        all += static_cast<char>(code);
    }
    EXPECT_EQ(crt::Utf8ToCp1252(crt::Cp1252ToUtf8(all)), all);
    EXPECT_EQ(crt::Cp1252ToUtf8("caf\xE9 \x80 \x93x\x94"),
              "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
}

TEST(CodePageTest, WhatTheCodePageLacksBecomesAQuestionMark)
{
    const struct
    {
        const char* Utf8;
        const char* Cp1252;
    } cases[] = {
        {"\xE2\x82\xAC", "\x80"},    // euro sign
        {"\xC5\x93", "\x9C"},        // oe ligature
        {"\xE4\xB8\xAD", "?"},       // a character outside the code page
        {"\xF0\x9F\x98\x80!", "?!"}, // four bytes
        {"a\xC3", "a?"},             // cut short
        {"\xC0\xAF", "??"},          // overlong form
        {"\xFF\xE9", "??"},          // no lead byte
        {"\xED\xA0", "??"},          // a lead byte without its second continuation
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(crt::Utf8ToCp1252(c.Utf8), c.Cp1252) << c.Utf8;
    }
}

TEST(CodePageTest, UpperCaseCoversTheAccentedLetters)
{
    EXPECT_EQ(crt::AnsiUpperCase("abc xyz \xE9\xE0\xF6\xFE"), "ABC XYZ \xC9\xC0\xD6\xDE");
    EXPECT_EQ(crt::AnsiUpperCase("\x9A\x9C\x9E\xFF"), "\x8A\x8C\x8E\x9F");
    EXPECT_EQ(crt::AnsiUpperCase("\xDF\xB5\xF7 1-2"), "\xDF\xB5\xF7 1-2");
}
} // namespace
