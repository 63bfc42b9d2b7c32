/*
 * Checks the assembler from listing to object file: the text of its errors, the offsets it gives
 * to data, the stored fuzz seeds and the replacing of a file on disk. The fixture resets the
 * script runtime around each test, so that no state passes from one to the next.
 */
#include "WSAssembler.h"
#include "WexTest.h"
#include "WSSeedLinkTable.h"
#include "WSStream.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// The fixed text for success makes a listing that wrongly assembles show up as a plain mismatch.
// Exceptions of other types pass through and fail the test.
std::string AsmError(const std::string& a_Listing)
{
    try
    {
        CWSAssembleBytes(a_Listing);
    }
    catch (const CWSAsmError& error)
    {
        return error.what();
    }
    return "(assembled)";
}

// A file that cannot be opened gives an empty vector, which then fails the comparison with real
// contents.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& a_Path)
{
    std::ifstream in(a_Path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::filesystem::path& a_Path)
{
    std::ifstream in(a_Path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

class CWSAssemblerTest : public CWexTest
{
protected:
    void SetUp() override
    {
        CWexTest::SetUp();
        CWSResetRuntime();
    }
    void TearDown() override
    {
        CWSResetRuntime();
        CWexTest::TearDown();
    }
};

TEST_F(CWSAssemblerTest, FaultsNameTheirLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"function void F()\n    FLY\nend\n", "line 2: unknown instruction FLY"},
        {"function void F()\n    JP nowhere\nend\n", "line 2: unknown label nowhere"},
        {"function void F()\n    MOV x, 1\nend\n", "line 2: unknown data item x"},
        {"\nfunction void F()\n    RET\n", "line 2: block without its end"},
        {"global Window w\n", "line 1: unknown type or class Window"},
        {"global int a[1 TO]\n", "line 1: expected an int instead of ]"},
        {"global string s\nfunction void F()\n    MOV s, \"open\n", "line 3: text without its closing quote"},
        {"class C\n    method void M()\n        override Nobody\n        end\n    end\nend\n",
         "line 3: override for an unknown constant object Nobody"},
    };
    for (const auto& [listing, message] : cases)
        EXPECT_EQ(AsmError(listing), message) << listing;
}

TEST_F(CWSAssemblerTest, OffsetsAreLaidOutAsACompilerDoes)
{
    CWSObjectBuilder builder;
    CWSAssemble("class Door\n"
                "    method void Open(double speed, int how)\n"
                "        local string name\n"
                "        local double rate[1 TO 4]\n"
                "        local int n\n"
                "    end\n"
                "end\n"
                "global int a\n"
                "global double b\n"
                "global string c[1 TO 3]\n"
                "global int d\n",
                builder);
    std::vector<int32_t> globals;
    for (const auto& global : builder.GetUnit().GetGlobals())
        globals.push_back(static_cast<CWSVariable&>(*global).GetOffset());
    // The int takes 4, the double 8 and the array 4, giving 0, 4, 12 and 16. The array's three
    // elements do not count, as it fills a single slot.
    EXPECT_EQ(globals, (std::vector<int32_t>{0, 4, 12, 16}));

    auto& door = static_cast<CWSClass&>(*builder.GetUnit().FindClass("Door"));
    auto& open = static_cast<CWSMethod&>(*door.GetMethods().At(0));
    std::vector<int32_t> locals;
    for (const auto& local : open.GetLocals())
        locals.push_back(static_cast<CWSVariable&>(*local).GetOffset());
    // The array of four doubles also moves the next local by only 4.
    EXPECT_EQ(locals, (std::vector<int32_t>{0, 4, 8}));
    std::string signature;
    open.Dump(signature);
    // Only the first line of the dump is compared. It ends with "self", which the listing does not
    // declare.
    EXPECT_EQ(signature.substr(0, signature.find('\n')), "Door.Open(Double speed, Int how, Door self)");
}

TEST_F(CWSAssemblerTest, TheFuzzSeedsAreCurrentAndLoad)
{
    const std::filesystem::path seeds = WSASM_SEED_DIR;
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds / "listings"))
    {
        // Each listing must assemble to exactly the bytes stored under the same name with the
        // extension .dso, so a change in the output format shows up here.
        const std::vector<uint8_t> bytes = CWSAssembleBytes(ReadText(entry.path()));
        EXPECT_EQ(bytes, ReadBytes(seeds / "corpus" / entry.path().filename().replace_extension(".dso")))
            << entry.path() << " differs from its seed: rerun wsasm";
        CWSReader reader(bytes);
        // Constructing the unit reads the bytes and links them against the stub table; an
        // exception from it fails the test.
        CWSUnit unit(reader, CWSSeedLinkTable());
        ++loaded;
    }
    // Without a minimum, an empty listings directory would pass without checking anything.
    EXPECT_GE(loaded, 3);
}

TEST_F(CWSAssemblerTest, FilesAreReplacedWhole)
{
    CWSObjectBuilder builder;
    CWSAssemble("global int Count\n", builder);
    const std::filesystem::path target = m_Game.HostPath("Level.dso");
    // The old file is the longer one, so overwriting it in place without truncation would leave a
    // tail that the byte comparison catches.
    m_Game.WriteFile("Level.dso", "old contents that are longer than the new file");
    builder.WriteFile(target);
    EXPECT_EQ(ReadBytes(target), builder.Bytes());
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".new"));
}
