/*
 * Checks the small parser behind console commands: splitting text into tokens, reading quoted
 * strings and identifiers, and converting numbers. The caller keeps the position and passes it to
 * each call, which moves it forward. A false result means an error; success with an empty token
 * means the end of the text. The helpers work on the same text and position, so a caller may read
 * one word by hand and go on with tokens.
 */
#include "WexSillyParser.h"
#include "WexTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// After an error the tokens read so far remain, but the empty end token is missing.
struct STokens
{
    std::vector<std::string> m_Tokens; // the last one is the empty end token
    std::string m_Error;               // empty when the text is read to its end
};

// The empty token can safely mean the end, because a quoted string keeps its quotes as a token and
// so is never empty.
STokens Tokenize(const std::string& a_Text)
{
    STokens result;
    size_t pos = 0;
    std::string token;
    for (;;)
    {
        if (!WexParseNextToken(a_Text, token, result.m_Error, pos))
            return result;
        result.m_Tokens.push_back(token);
        if (token.empty())
            return result;
    }
}
} // namespace

using WexSillyParserTest = CWexTest;

TEST_F(WexSillyParserTest, TextsSplitIntoTokens)
{
    struct SCase
    {
        const char* m_Text;
        std::vector<std::string> m_Tokens;
    };
    // A number must start with a digit and takes one dot, so ".5" splits in two and "1.2.3" stops
    // before its second dot. A run of signs joins the digits after it, as in "--5", and without
    // digits stands alone, but a sign before a name is separate.
    const SCase cases[] = {
        {"say 'hello world', 3", {"say", "'hello world'", ",", "3", ""}},
        {".5", {".", "5", ""}},
        {"1.2.3", {"1.2", ".", "3", ""}},
        {"--5 +-", {"--5", "+-", ""}},
        {"-x", {"-", "x", ""}},
        {"f(a_1;b)=\"x 'y'\"", {"f", "(", "a_1", ";", "b", ")", "=", "\"x 'y'\"", ""}},
        {"   ", {""}},
        {"", {""}},
    };
    for (const SCase& c : cases)
    {
        const STokens result = Tokenize(c.m_Text);
        EXPECT_EQ(result.m_Tokens, c.m_Tokens) << c.m_Text;
        EXPECT_EQ(result.m_Error, "") << c.m_Text;
    }
}

TEST_F(WexSillyParserTest, ErrorsNameTheCharacter)
{
    struct SCase
    {
        const char* m_Text;
        std::vector<std::string> m_Tokens;
        const char* m_Error;
        size_t m_Pos;
    };
    // A wrong character leaves the position on itself: the tab in "a\tb" is at 1. An unclosed
    // quote is noticed only at the end, so the position is then the length of the text, 9 for "say
    // 'open".
    const SCase cases[] = {
        {"a\tb", {"a"}, "ERROR: Syntax error near '\t'", 1},
        {"x # y", {"x"}, "ERROR: Syntax error near '#'", 2},
        {"say 'open", {"say"}, "ERROR: Expected: '", 9},
        {"\"", {}, "ERROR: Expected: \"", 1},
        {"\xe9", {}, "ERROR: Syntax error near '\xe9'", 0},
    };
    for (const SCase& c : cases)
    {
        const STokens result = Tokenize(c.m_Text);
        EXPECT_EQ(result.m_Tokens, c.m_Tokens) << c.m_Text;
        EXPECT_EQ(result.m_Error, c.m_Error) << c.m_Text;

        std::string token;
        std::string error;
        size_t pos = 0;
        // The texts are parsed a second time because Tokenize does not return its position.
        while (WexParseNextToken(c.m_Text, token, error, pos) && !token.empty())
        {
        }
        EXPECT_EQ(pos, c.m_Pos) << c.m_Text;
    }
}

TEST_F(WexSillyParserTest, TheConsoleReadsItsCommandWord)
{
    const std::string text = "  give_item 'Sword', 2";
    size_t pos = 0;
    std::string word;
    WexSkipSpaces(text, pos);
    WexReadIdentifier(text, pos, word);
    EXPECT_EQ(word, "give_item");
    std::string token;
    std::string error;
    ASSERT_TRUE(WexParseNextToken(text, token, error, pos));
    EXPECT_EQ(WexTokenValue(token), "Sword");
}

// Opening and closing quotes need not be of the same kind, but there must be two of them, so a
// lone quote is no string. WexTokenValue returns unquoted text as it is, while WexUnquoteString
// asserts on it.
TEST_F(WexSillyParserTest, QuotedStringsAndIdentifiers)
{
    EXPECT_TRUE(IsString("'mixed\""));
    EXPECT_EQ(WexTokenValue("'mixed\""), "mixed");
    EXPECT_EQ(WexTokenValue("plain"), "plain");
    EXPECT_EQ(WexTokenValue("''"), "");
    EXPECT_FALSE(IsString("'"));
    EXPECT_FALSE(IsString("a'"));
    EXPECT_WEXASSERT(WexUnquoteString("abc"), "IsString( a_String )");

    EXPECT_TRUE(WexIsIdentifier("a_1"));
    EXPECT_FALSE(WexIsIdentifier(""));
    EXPECT_FALSE(WexIsIdentifier("a-b"));
}

TEST_F(WexSillyParserTest, StringToFloatTakesWholeNumbersOnly)
{
    struct SCase
    {
        const char* m_Text;
        bool m_Ok;
        float m_Value;
    };
    for (const SCase& c : {SCase{"-1.5", true, -1.5f}, SCase{"3", true, 3.0f}, SCase{"", false, 0.0f},
                           SCase{"1.2.3", false, 0.0f}, SCase{"-", false, 0.0f}, SCase{"1e5", false, 0.0f},
                           SCase{"nan", false, 0.0f}})
    {
        // Starts at 42 to show that a failed conversion still writes 0. Exponents are refused, and
        // so is text with anything left over after the number.
        float value = 42.0f;
        EXPECT_EQ(WexStringToFloat(c.m_Text, &value), c.m_Ok) << c.m_Text;
        EXPECT_EQ(value, c.m_Value) << c.m_Text;
    }
    EXPECT_TRUE(WexStringToFloat("2", nullptr));
}
