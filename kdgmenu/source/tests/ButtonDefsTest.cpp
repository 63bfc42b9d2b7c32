// The shared button definitions: made with their names and sizes, their pictures
// loaded by base name, their caption rectangles set from the insets.

#include "MenuResourceTest.h"

#include "DataButtonDefs.h"

#include <array>
#include <memory>
#include <set>
#include <string>

namespace
{
// Creates the button definitions anew for each test and checks them twice: as created, and after
// ReadDefGraphics has loaded pictures written into the test folder. The definitions are components
// of one owner and are looked up there by name, while the entry list ties each to the base name of
// its picture files. WriteStates gives every state file its own shade, so a pixel tells which file
// ended up under which link. Corners turns a RECT, which has no comparison of its own, into an
// array that the assertions can compare.
std::array<LONG, 4> Corners(const RECT& a_Rect)
{
    return {a_Rect.left, a_Rect.top, a_Rect.right, a_Rect.bottom};
}

class ButtonDefsTest : public MenuResourceTest
{
protected:
    void SetUp() override
    {
        MenuResourceTest::SetUp();
        m_Owner = std::make_unique<vcl::TComponent>(nullptr);
        m_Entries = CreateButtonDefinitions(m_Owner.get());
    }

    // The name must be one that CreateButtonDefinitions gave out; a wrong one is reported by name
    // before the reference is used.
    TGDIButtonDefinition& Definition(const std::string& a_Name) const
    {
        auto* definition = dynamic_cast<TGDIButtonDefinition*>(m_Owner->FindComponent(a_Name));
        EXPECT_NE(definition, nullptr) << a_Name;
        return *definition;
    }

    // Each digit in a_States becomes one file, base name + "000" + digit, filled with 0x10 *
    // (digit + 1): digit 2 gives 0x30. Leaving out a digit makes that state's picture missing.
    void WriteStates(const std::string& a_BaseName, int a_Width, int a_Height, const char* a_States = "0123") const
    {
        for (const char* state = a_States; *state != '\0'; ++state)
            m_Folder.WriteFile("MenuGfx/" + a_BaseName + "000" + *state + ".tga",
                               TargaFile(a_Width, a_Height, 0, 0, static_cast<uint8_t>(0x10 * (*state - '0' + 1))));
    }

    std::unique_ptr<vcl::TComponent> m_Owner;
    std::vector<TButtonDefEntry> m_Entries;
};

TEST_F(ButtonDefsTest, FortyTwoNamedDefinitionsOnThirtySixPictures)
{
    ASSERT_EQ(m_Entries.size(), 42u);
    std::set<std::string> names;
    std::set<std::string> bases;
    for (const TButtonDefEntry& entry : m_Entries)
    {
        names.insert(entry.Name);
        bases.insert(entry.BaseName);
        EXPECT_EQ(entry.Definition->Owner(), m_Owner.get());
    }
    // The sets drop duplicates, so 42 means that no name occurs twice, and 36 that some
    // definitions share their picture files.
    EXPECT_EQ(names.size(), 42u);
    EXPECT_EQ(bases.size(), 36u);

    const TGDIButtonDefinition& button = Definition("gdfBtn");
    EXPECT_EQ(button.Width(), 175);
    EXPECT_EQ(button.Height(), 67);
    EXPECT_TRUE(button.Transparent());
    EXPECT_EQ(button.TransparentColor(), vcl::clFuchsia);
    EXPECT_FALSE(Definition("gdfQuitBtn").Transparent());
    EXPECT_TRUE(Definition("gdfQuitBtn").Translucent());
    EXPECT_FALSE(Definition("gdfHeader").Translucent());
    EXPECT_EQ(Definition("gdfKeyN").Font().Style(), vcl::fsBold);
    EXPECT_EQ(Definition("gdfKeyN").TransparentColor(), vcl::clTeal);
    EXPECT_EQ(Definition("gdfEasy").Layout(), vcl::TTextLayout::tlBottom);
}

TEST_F(ButtonDefsTest, PicturesSizesAndCaptionRectangles)
{
    WriteStates("0004", 175, 67);
    WriteStates("0216", 175, 67, "012");
    WriteStates("x004", 160, 44);
    WriteStates("0400", 120, 80);
    TResourceManager resources(".\\MenuRcs");
    TBitmapManager bitmaps(&resources, ".\\MenuGfx\\");

    ReadDefGraphics(bitmaps, m_Entries);

    TGDIButtonDefinition& button = Definition("gdfBtn");
    // The insets are 60 on the left and 15 on the right: 175 - 15 = 160. The smaller gdfSmBtn
    // below keeps them, 160 - 15 = 145.
    EXPECT_EQ(Corners(button.CaptionRect().Rect()), (std::array<LONG, 4>{60, 0, 160, 67}));
    // The links do not follow the file digits: down takes file 2, hovered and focused share file
    // 1, and disabled takes file 3.
    const struct
    {
        int Link;
        uint32_t Red;
    } states[] = {{TGDICustomButtonDefinition::UP_LINK, 0x10},
                  {TGDICustomButtonDefinition::DOWN_LINK, 0x30},
                  {TGDICustomButtonDefinition::HOVERED_LINK, 0x20},
                  {TGDICustomButtonDefinition::FOCUSED_LINK, 0x20},
                  {TGDICustomButtonDefinition::DISABLED_LINK, 0x40}};
    for (const auto& state : states)
    {
        // A cast to a reference throws when the graphic is no TTarga, which fails the test at
        // once.
        auto& targa = dynamic_cast<TTarga&>(button.GetGraphic(state.Link));
        EXPECT_EQ(targa.Pixel(1, 1), state.Red) << state.Link;
    }

    // gdfQuitBtn and gdfCancelBtn share "0216".
    EXPECT_EQ(TraceCount("Unable to load: 02160003.tga"), 2);
    // A missing picture leaves an empty graphic and loading goes on with the other definitions.
    EXPECT_EQ(Definition("gdfQuitBtn").GetGraphic(TGDICustomButtonDefinition::DISABLED_LINK).Width(), 0);
    EXPECT_EQ(Definition("gdfSmBtn").Width(), 160);
    EXPECT_EQ(Corners(Definition("gdfSmBtn").CaptionRect().Rect()), (std::array<LONG, 4>{60, 0, 145, 44}));
    // This caption leaves 16 free at the bottom only: 80 - 16 = 64.
    EXPECT_EQ(Corners(Definition("gdfPLevel1").CaptionRect().Rect()), (std::array<LONG, 4>{0, 0, 120, 64}));
    EXPECT_EQ(Corners(Definition("gdfKeyN").CaptionRect().Rect()), (std::array<LONG, 4>{0, 0, 50, 50}));
}
} // namespace
