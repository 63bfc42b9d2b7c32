/*
 * Checks the text, number, gender, file attribute and text-fitting helpers against literal
 * results, mostly by looping over a local table of inputs and expected outputs. Strings hold one
 * byte per character, so accented letters are written as hex escapes such as \xE9. The tests share
 * only the fixture; whatever else a test needs, such as a temporary folder, a database or a device
 * context, it makes in its own body. One test compares two routes to the same ordering: sorting in
 * memory and sorting by a database collation.
 */
#include "BaseLibTest.h"

#include "LocaleCompare.h"
#include "TempGameFolder.h"
#include "Utils.h"
#include "WexLocale.h"
#include "WexString.h"

#include "sqlite/SqlDatabase.h"
#include "sqlite/SqlStatement.h"
#include "win32/File.h"
#include "win32/GdiState.h"
#include "win32/GdiText.h"

#include <algorithm>
#include <limits>

namespace
{
using BaseLibText = BaseLibTest;

TEST_F(BaseLibText, CaseRoutines)
{
    const struct
    {
        const char* Text;
        const char* UpperFirst;
        const char* FirstUpperRest;
        const char* Lower;
    } cases[] = {
        {"", "", "", ""},
        {"boek", "Boek", "Boek", "boek"},
        {"mIXED Case", "MIXED Case", "Mixed case", "mixed case"},
        {"\xE9\xE9n KEER", "\xE9\xE9n KEER", "\xE9\xE9n keer", "\xE9\xE9n keer"},
        {"1ste", "1ste", "1ste", "1ste"},
    };
    // Upper-casing the first character leaves the rest alone, so "mIXED Case" becomes "MIXED
    // Case", while the second routine also lowers the rest and gives "Mixed case". A first byte of
    // \xE9 is expected back unchanged from both, and so is a digit.
    for (const auto& c : cases)
    {
        EXPECT_EQ(UpperFirstChar(c.Text), c.UpperFirst) << c.Text;
        EXPECT_EQ(FirstUpperRestLower(c.Text), c.FirstUpperRest) << c.Text;
        EXPECT_EQ(LocaleCase(c.Text), c.Lower) << c.Text;
        EXPECT_EQ(ApplyLocaleCase(c.Text, "CS_FIRST_UPPERCASE"), c.FirstUpperRest) << c.Text;
    }
    // An unknown case name raises an assertion that lists the accepted names; there is no silent
    // fallback to one of them.
    EXPECT_ASSERTION(ApplyLocaleCase("x", "CS_UPPER"),
                     "LocaleCase: Unknown case \"CS_UPPER\": RS_LOCALE_CASE must "
                     "be CS_LOWERCASE or CS_FIRST_UPPERCASE.");
}

TEST_F(BaseLibText, StripEscapeCharResolvesAcceleratorMarks)
{
    const struct
    {
        char Char;
        const char* Text;
        const char* Stripped;
    } cases[] = {
        {'&', "&File", "File"}, {'&', "R&&D", "R&D"},    {'&', "Save&", "Save"}, {'&', "a&&&x", "a&&x"},
        {'&', "&&", "&"},       {'&', "a&&", "a&"},      {'&', "", ""},          {'&', "&", ""},
        {'#', "#a##b#", "a#b"}, {'&', "plain", "plain"},
    };
    // The rows fit one rule: a run of marks loses exactly one of them. "&File" loses its only
    // mark, "R&&D" keeps one, and "a&&&x" keeps two. Pairing marks off from the left would turn
    // that last text into "a&x", so a rewrite along those lines fails here.
    for (const auto& c : cases)
    {
        EXPECT_EQ(StripEscapeChar(c.Char, c.Text), c.Stripped) << c.Text;
    }
}

TEST_F(BaseLibText, InStrFindsFromAStartPosition)
{
    const struct
    {
        const char* Sub;
        const char* Text;
        int Start;
        int Position;
    } cases[] = {
        {"b", "abcb", 3, 4}, {"b", "abcb", 1, 2},  {"b", "abcb", 2, 2},
        {"b", "abcb", 5, 0}, {"b", "abcb", 99, 0}, {"", "abc", 1, 0},
        {"a", "", 1, 0},     {"cb", "abcb", 1, 3}, {"x", "abc", 1, 0},
    };
    // Positions count from 1, and 0 means not found. The start position itself takes part in the
    // search: "b" in "abcb" is found at 2 from start 2, but at 4 from start 3. A start past the
    // end and an empty search text both give 0.
    for (const auto& c : cases)
    {
        EXPECT_EQ(InStr(c.Sub, c.Text, c.Start), c.Position)
            << c.Sub << " in " << c.Text << " from " << c.Start;
    }
    // The assertion text carries a trailing " <InStr>", which is checked and cut off by hand
    // before the rest is compared. That suffix is 8 characters long, and the ASSERT_TRUE stops the
    // test first if it is absent, so the subtraction cannot wrap around.
    try
    {
        InStr("a", "abc", 0);
        ADD_FAILURE() << "no assertion";
    }
    catch (const vcl::EAssertionFailed& assertion)
    {
        const std::string message = assertion.what();
        ASSERT_TRUE(message.ends_with(" <InStr>")) << message;
        EXPECT_EQ(AssertionText(message.substr(0, message.size() - 8)), "aStartPos must be > 0");
    }
    // The lowest position wins, not the first entry that matches: "c" is at 3 and "b" at 2, so the
    // answer is 2. An absent entry such as "zz" must not win with its 0.
    EXPECT_EQ(InStrFirstOfArray({"c", "b", "zz"}, "abcb", 1), 2);
    EXPECT_EQ(InStrFirstOfArray({"zz"}, "abcb", 1), 0);
    vcl::TStringList items;
    items.Add("cb");
    items.Add("q");
    EXPECT_EQ(InStrFirstOf(items, "abcb", 1), 3);
}

TEST_F(BaseLibText, ReplaceRemoveAndIdentifiers)
{
    const struct
    {
        const char* Text;
        const char* Old;
        const char* New;
        const char* Result;
    } replacements[] = {
        {"aaa", "a", "aa", "aaaaaa"}, {"a-b-c", "-", "", "abc"},   {"abc", "", "x", "abc"},
        {"", "a", "b", ""},           {"xyx", "x", "yx", "yxyyx"},
    };
    for (const auto& c : replacements)
    {
        // Inserted text is not searched again; otherwise replacing "a" by "aa" would never end.
        // "xyx" with "x" replaced by "yx" gives "yx", "y", "yx". An empty search text leaves the
        // input as it was.
        EXPECT_EQ(ReplaceAll(c.Text, c.Old, c.New), c.Result) << c.Text;
    }
    EXPECT_EQ(RemoveAll("b.a.n", "."), "ban");

    const struct
    {
        const char* Text;
        const char* Identifier;
    } identifiers[] = {
        {"1st value-x", "_1st_valuex"}, {"", ""}, {"Naam", "Naam"}, {"caf\xE9 bar!", "caf_bar"}, {" 9", "_9"},
    };
    for (const auto& c : identifiers)
    {
        // Spaces become underscores, while a hyphen, an exclamation mark and \xE9 are dropped. A
        // leading digit gets an underscore in front, but " 9" gives "_9" with just one, because
        // the converted space already precedes the digit.
        EXPECT_EQ(MakeIdentifier(c.Text), c.Identifier) << c.Text;
    }
}

TEST_F(BaseLibText, CompareLocaleTextOrdersByWeightsWithAccentsBreakingTies)
{
    const struct
    {
        const char* Left;
        const char* Right;
        uint8_t Options;
        int Result;
    } cases[] = {
        {"abc", "ABC", 0, 0},
        {"abc", "ABC", CLT_CASE_SENSITIVE, -1},
        {"ABC", "abc", CLT_CASE_SENSITIVE, 1},
        {"\xE9", "e", 0, 1},
        {"\xE9", "e", CLT_CASE_SENSITIVE, 1},
        {"\xE9t", "ez", 0, -1},
        {"Abcdef", "abc", CLT_CUT_LEFT, 0},
        {"abc", "Abcdef", CLT_CUT_LEFT, -1},
        {"abc", "Abcdef", CLT_CUT_RIGHT, 0},
        {"abc", "Abcdef", CLT_CUT_LONGER, 0},
        {"abx", "Abcdef", CLT_CUT_LONGER | CLT_CUT_RIGHT, 1},
        {"ab", "abc", 0, -1},
        {"abc", "ab", 8, 1},
        {"", "", 0, 0},
        {"a b", "ab", 0, -1},
        {"B", "a", 0, 1},
        {"z", "\xD8", CLT_CASE_SENSITIVE, 1},
        {"z", "\xFE", CLT_CASE_SENSITIVE, -1},
        {"10", "9", 0, -1},
    };
    // Accents count only when the letters are otherwise equal: \xE9 sorts after "e", yet "\xE9t"
    // sorts before "ez" because "t" against "z" decides first. With case sensitivity, lower case
    // comes before upper case. CLT_CUT_LEFT shortens only the left text, so "Abcdef" equals "abc"
    // but "abc" stays below "Abcdef". Digits compare as text, which puts "10" before "9".
    for (const auto& c : cases)
    {
        EXPECT_EQ(CompareLocaleText(c.Left, c.Right, c.Options), c.Result)
            << c.Left << " / " << c.Right << " / " << int(c.Options);
    }
}

TEST_F(BaseLibText, DatabaseCollationOrdersAsMemoryDoes)
{
    // Declared before the database, so it is destroyed after it and the folder outlives the open
    // file.
    const testing_support::TempGameFolder folder;
    sqlite::Database db(folder.HostPath("order.db").string(), sqlite::OpenMode::Create, CompareLocaleOrder);
    db.Execute("CREATE TABLE t (name TEXT COLLATE LOCALE)");
    std::vector<std::string> names = {"f", "\xE9", "e",  "Z", "\xE4", "b",
                                      "a", "\x8A", "10", "9", "ez",   "\xE9t"};
    for (const std::string& name : names)
    {
        db.Execute("INSERT INTO t VALUES (?)", {name});
    }
    // The sorted input becomes the expected result. std::sort is not stable, so names added to the
    // list should not compare as equal to each other, or the two orders could differ without a
    // real disagreement.
    std::sort(names.begin(), names.end(),
              [](const std::string& a_Left, const std::string& a_Right)
              { return CompareLocaleOrder(a_Left, a_Right) < 0; });
    const auto select = db.Prepare("SELECT name FROM t ORDER BY name");
    std::vector<std::string> ordered;
    while (select->Step())
    {
        ordered.push_back(std::get<std::string>(select->Column(0)));
    }
    EXPECT_EQ(ordered, names);
    // "é" after "e", before "ez".
    const auto e = std::find(ordered.begin(), ordered.end(), "e");
    EXPECT_EQ(*(e + 1), "\xE9");
}

TEST_F(BaseLibText, StripAccentsKeepsWhatHasNoPlainLetter)
{
    std::string text = "\xC0\xC1\xC2\xC3\xC4\xC5\xC7\xC8\xCB\xCC\xCF\xD1\xD2\xD6\xD8\xD9\xDC\xDD"
                       "\xE0\xE5\xE7\xE8\xEB\xEC\xEF\xF1\xF2\xF6\xF8\xF9\xFC\xFD\xFF";
    StripAccents(text);
    EXPECT_EQ(text, "AAAAAACEEIINOOOUUYaaceeiinooouuyy");
    // These bytes must come back untouched. \xD7 deserves attention, because its neighbours \xD6
    // and \xD8 do become "O", so a mapping by range has to leave it out.
    std::string kept = "\xC6\xE6\xD0\xF0\xDE\xFE\xDF\x8A\x8E\x8C\xD7 x";
    const std::string original = kept;
    StripAccents(kept);
    EXPECT_EQ(kept, original);
}

TEST_F(BaseLibText, NumberComparesAndHelpers)
{
    EXPECT_EQ(CompareInt(1, 2), -1);
    EXPECT_EQ(CompareInt(2, 2), 0);
    // Subtracting these operands would overflow a 32-bit integer and could wrap to -1, so the
    // comparison cannot be done by the sign of a difference.
    EXPECT_EQ(CompareInt(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()), 1);
    EXPECT_EQ(CompareFloat(0.5, 0.25), 1);
    // Both zeros are numerically equal although their bits differ, so a bitwise comparison would
    // fail here.
    EXPECT_EQ(CompareFloat(-0.0, 0.0), 0);
    EXPECT_EQ(DoubleCharacters("it's 'x'", "'"), "it''s ''x''");
    // The second argument is a set of characters, each doubled on its own, and not a sequence to
    // look for.
    EXPECT_EQ(DoubleCharacters("a&b%", "&%"), "a&&b%%");
    const char block[64] = {};
    EXPECT_EQ(AddressDifference(block, block + 40), 40);
    EXPECT_EQ(AddressDifference(block + 40, block), -40);
    // A distance of 2 to the power 40 is too large for a 32-bit integer and has to raise instead
    // of being truncated. The shift presumes a 64-bit uintptr_t.
    EXPECT_THROW(AddressDifference(nullptr, reinterpret_cast<const void*>(uintptr_t{1} << 40)),
                 vcl::EIntOverflow);
}

TEST_F(BaseLibText, DutchWordsFollowTheGender)
{
    const struct
    {
        TWexGender Gender;
        const char* Article;
        const char* Pronoun;
        const char* One;
    } cases[] = {
        {gMasculine, "de", "die", "\xE9\xE9n"},
        {gFeminine, "de", "die", "\xE9\xE9n"},
        {gNeuter, "het", "dat", "\xE9\xE9n"},
        {gPlural, "de", "die", "\xE9\xE9n object"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GetDefiniteArticle(c.Gender), c.Article);
        EXPECT_EQ(GetRelavitePronoun(c.Gender), c.Pronoun);
        EXPECT_EQ(GetNumeralOneString(c.Gender), c.One);
    }
    // No table row uses the value 4, and each helper must reject it with an assertion that carries
    // its own name.
    const auto unknown = static_cast<TWexGender>(4);
    EXPECT_ASSERTION(GetDefiniteArticle(unknown), "GetDefiniteArticle Unhandled case-part");
    EXPECT_ASSERTION(GetRelavitePronoun(unknown), "GetRelavitePronoun Unhandled case-part");
    EXPECT_ASSERTION(GetNumeralOneString(unknown), "GetNumeralOneString Unhandled case-part");
}

TEST_F(BaseLibText, ClearReadOnlyMakesFilesWritable)
{
    testing_support::TempGameFolder game;
    game.WriteFile("balloons.mdb", "db");
    // The bare name has to resolve inside the temporary folder, for this call as well as for
    // ClearReadOnly.
    EXPECT_TRUE(SetFileAttributesA("balloons.mdb", FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(ClearReadOnly("balloons.mdb"));
    EXPECT_EQ(GetFileAttributesA("balloons.mdb") & FILE_ATTRIBUTE_READONLY, 0u);
    // A file that is already writable also counts as success, so the result does not tell whether
    // an attribute was changed.
    EXPECT_TRUE(ClearReadOnly("balloons.mdb"));
    EXPECT_FALSE(ClearReadOnly("missing.mdb"));
}
TEST_F(BaseLibText, ShortenToRectEndsTooWideTextsWithAnEllipsis)
{
    win32::gdi::Reset();
    const HDC context = CreateCompatibleDC(nullptr);
    ASSERT_NE(context, nullptr);
    // A negative height asks for a character height of 12 units instead of a cell height.
    const HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_ONLY_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Arial");
    ASSERT_NE(font, nullptr);
    SelectObject(context, font);
    const vcl::TCanvas canvas(context);
    const std::string text = "Een ballon met een lange tekst";
    const int full = canvas.TextWidth(text);
    ASSERT_GT(full, 0);

    // The rectangle starts at 10 but is exactly as wide as the text, and an exact fit is returned
    // unchanged.
    EXPECT_EQ(ShortenToRect(text, RECT{10, 0, 10 + full, 20}, canvas), text);
    const RECT half{0, 0, full / 2, 20};
    const std::string shortened = ShortenToRect(text, half, canvas);
    ASSERT_TRUE(shortened.ends_with("...")) << shortened;
    const std::string start = shortened.substr(0, shortened.size() - 3);
    EXPECT_TRUE(text.starts_with(start));
    EXPECT_LE(canvas.TextWidth(shortened), full / 2);
    // One more character before the ellipsis would no longer fit, which proves that the longest
    // possible start was kept and not merely a short enough one.
    EXPECT_GT(canvas.TextWidth(text.substr(0, start.size() + 1) + "..."), full / 2);
    // The ellipsis is returned even where it does not fit itself, so callers can get a text wider
    // than the rectangle.
    EXPECT_EQ(ShortenToRect(text, RECT{0, 0, 1, 20}, canvas), "...");
    DeleteDC(context);
    win32::gdi::Reset();
}
} // namespace
