// Linked graphics: picture classes by file type, loading once, damaged and missing
// files keeping the old picture, internal storage; graphic definitions: their
// notifications, size, transparency and the region cut from the region picture.

#include "AnimationTestSupport.h"
#include "Targa.h"
#include "WexAnimation.h"
#include "WexGraphicDefinition.h"
#include "WexLinkedGraphic.h"
#include "WexRegion.h"

#include "TempGameFolder.h"

#include "vcl/Control.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using namespace skin_testing;

// Counts the two events of a linked graphic.
struct TEventCounter : vcl::TObject
{
    int GraphicChanges = 0;
    int FileChanges = 0;
    void GraphicChanged(vcl::TObject*) { ++GraphicChanges; }
    void FileChanged(vcl::TObject*) { ++FileChanges; }
    // The handlers keep this object's address, so it must stay alive as long as the link can raise
    // events.
    void Attach(TWexLinkedGraphic& a_Link)
    {
        a_Link.SetOnGraphicChange(vcl::TNotifyEvent::Of<&TEventCounter::GraphicChanged>(this));
        a_Link.SetOnChangeFile(vcl::TNotifyEvent::Of<&TEventCounter::FileChanged>(this));
    }
};

// Records the definition's notifications it is sent.
class TRecordingButton : public vcl::TControl
{
public:
    using vcl::TControl::TControl;
    std::vector<UINT> Received;

protected:
    void WndProc(vcl::TMessage& a_Message) override
    {
        // Keeps arrival order and repeats, which the tests compare. The message still goes on to
        // the base class, so recording changes nothing.
        if (a_Message.Msg >= WGM_REPAINT && a_Message.Msg <= WGM_DESTROYED)
            Received.push_back(a_Message.Msg);
        vcl::TControl::WndProc(a_Message);
    }
};

class LinkedGraphicTest : public testing_support::GameFolderTest
{
protected:
    // The pictures below are written into Gfx, which has to exist first.
    void SetUp() override { std::filesystem::create_directories(m_Game.HostPath("Gfx")); }
};

TEST_F(LinkedGraphicTest, ThePictureClassFollowsTheFileType)
{
    // The file types are written in upper and lower case on purpose, as the class must not depend
    // on case. Width 3 against 2 shows that the right file was loaded.
    WriteMarkedPicture("Gfx\\LOGO.TGA", 3, 2, 1);
    WriteMarkedPicture("Gfx\\plain.bmp", 2, 2, 2);
    WriteMarkedPicture("Gfx\\f.bmp", 2, 2, 3);
    m_Game.WriteFile("Gfx/anim.WXD",
                     WxdText({"AnimationType=0", "FrameWidth=2", "FrameHeight=2"}, {"f.bmp"}));
    struct Case
    {
        const char* File;
        const char* Class;
        int Width;
    };
    for (const Case& c : {Case{"Gfx\\LOGO.TGA", "TTarga", 3}, Case{"Gfx\\plain.bmp", "TDIB", 2},
                          Case{"Gfx\\anim.WXD", "TWexAnimation", 2}})
    {
        TWexLinkedGraphic link;
        link.SetFilename(c.File);
        EXPECT_EQ(link.Graphic().ClassName(), c.Class) << c.File;
        EXPECT_EQ(link.Graphic().Width(), c.Width) << c.File;
    }
    EXPECT_EQ(CreateGraphicForFile("x.avi")->ClassName(), "TWexAnimation");
    // An unknown type and a name without any type both fall back to the bitmap class.
    EXPECT_EQ(CreateGraphicForFile("x.png")->ClassName(), "TDIB");
    EXPECT_EQ(CreateGraphicForFile("noextension")->ClassName(), "TDIB");
}

TEST_F(LinkedGraphicTest, TheSameNameLoadsOnceAndAnEmptyNameEmptiesThePicture)
{
    WriteMarkedPicture("Gfx\\a.tga", 3, 2, 1);
    TWexLinkedGraphic link;
    TEventCounter counter;
    counter.Attach(link);
    link.SetFilename("Gfx\\a.tga");
    const vcl::TGraphic* first = &link.Graphic();
    link.SetFilename("Gfx\\a.tga");
    // The same address and a single file event show that the second call did not load again.
    EXPECT_EQ(&link.Graphic(), first);
    EXPECT_EQ(counter.FileChanges, 1);
    const int graphicChanges = counter.GraphicChanges;
    // Just a lower bound: how many picture events one load raises is left open, so later counts
    // are compared with this one.
    EXPECT_GE(graphicChanges, 1);

    link.SetFilename("");
    EXPECT_EQ(link.Graphic().ClassName(), "TDIB");
    EXPECT_TRUE(link.Graphic().Empty());
    EXPECT_EQ(counter.FileChanges, 2);
    EXPECT_GT(counter.GraphicChanges, graphicChanges);
}

TEST_F(LinkedGraphicTest, MissingAndDamagedFilesKeepTheOldPicture)
{
    WriteMarkedPicture("Gfx\\good.tga", 3, 2, 1);
    WriteMarkedPicture("Gfx\\cut.tga", 4, 4, 2);
    WriteMarkedPicture("Gfx\\cut.bmp", 4, 4, 3);
    WriteMarkedPicture("Gfx\\f.bmp", 2, 2, 3);
    // Losing 7 bytes at the end leaves the beginning readable, so these loads fail after they have
    // begun, which is when a half-read picture could replace the old one.
    for (const char* name : {"Gfx/cut.tga", "Gfx/cut.bmp"})
        std::filesystem::resize_file(m_Game.HostPath(name),
                                     std::filesystem::file_size(m_Game.HostPath(name)) - 7);
    m_Game.WriteFile("Gfx/zero.wxd", "[Properties]\r\nFrameCount=0\r\n[Frames]\r\n0=f.bmp\r\n");
    const std::string whole = WxdText({"FrameCount=2", "AnimationType=0"}, {"f.bmp", "f.bmp"});
    // The last 9 characters are "1=f.bmp" and its line end, so the file promises two frames and
    // lists one.
    m_Game.WriteFile("Gfx/cut.wxd", whole.substr(0, whole.size() - 9));
    m_Game.WriteFile("Gfx/bad.png", "not a bitmap");

    TWexLinkedGraphic link;
    link.SetFilename("Gfx\\good.tga");
    // The address is kept to show that a failed load leaves the very same object in place, not an
    // equal copy.
    const vcl::TGraphic* good = &link.Graphic();
    struct Case
    {
        const char* File;
        const char* Failure;
    };
    const Case cases[] = {
        {"x", "TWexLinkedGraphic.SetFilename:  File \"x\" not found"},
        {"Gfx\\cut.tga", "Stream read error"},
        {"Gfx\\cut.bmp", "Stream read error"},
        {"Gfx\\zero.wxd", "Range check error"},
        {"Gfx\\cut.wxd", "TWexWXDLoader.Open: WXD File: Missing frame 1"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FailureOf([&] { link.SetFilename(c.File); }), c.Failure) << c.File;
        EXPECT_EQ(link.Filename(), "Gfx\\good.tga") << c.File;
        EXPECT_EQ(&link.Graphic(), good) << c.File;
        EXPECT_EQ(link.Graphic().Width(), 3) << c.File;
    }
    // The wording of this failure is not fixed; it is enough that some exception comes.
    EXPECT_NE(FailureOf([&] { link.SetFilename("Gfx\\bad.png"); }), "no exception");
    EXPECT_EQ(&link.Graphic(), good);
}

TEST_F(LinkedGraphicTest, InternalStorageKeepsNamesAndStreamsThePicture)
{
    WriteMarkedPicture("Gfx\\a.tga", 3, 2, 5);
    TWexLinkedGraphic external;
    external.SetFilename("Gfx\\a.tga");
    vcl::TMemoryStream stream;
    external.SaveToStream(stream);

    TWexLinkedGraphic internal;
    internal.SetStorage(SL_INTERNAL);
    // With internal storage SetFilename is ignored: no failure for the missing file, and the name
    // stays empty.
    internal.SetFilename("Gfx\\missing.tga");
    EXPECT_EQ(internal.Filename(), "");
    // Stores the name without opening the file and picks the picture class from its type. It has
    // to come before LoadFromStream, since the bytes in the stream are a Targa's.
    internal.ReadGraphicName("Gfx\\missing.tga");
    EXPECT_EQ(internal.Filename(), "Gfx\\missing.tga");
    EXPECT_EQ(internal.Graphic().ClassName(), "TTarga");
    TEventCounter counter;
    counter.Attach(internal);
    // Saving left the position at the end of the stream.
    stream.SetPosition(0);
    internal.LoadFromStream(stream);
    EXPECT_EQ(counter.FileChanges, 1);
    // (2, 1) is the far corner of the 3 x 2 picture, so a load that stopped early or mixed up rows
    // would show here.
    EXPECT_EQ(static_cast<vcl::TDIB&>(internal.Graphic()).PixelRgb(2, 1), MarkColour(2, 1, 5));

    // The first 20 bytes are too few for the picture. The failed load must leave the one read
    // before, still 3 wide.
    vcl::TMemoryStream shortStream(std::vector<uint8_t>(stream.Bytes().begin(), stream.Bytes().begin() + 20));
    EXPECT_EQ(FailureOf([&] { internal.LoadFromStream(shortStream); }), "Stream read error");
    EXPECT_EQ(internal.Graphic().Width(), 3);

    TWexLinkedGraphic copy;
    copy.Assign(external);
    EXPECT_EQ(copy.Filename(), "Gfx\\a.tga");
    EXPECT_EQ(copy.Graphic().ClassName(), "TTarga");
    // Assign makes a picture of its own, so changing or freeing one link does not affect the
    // other.
    EXPECT_NE(&copy.Graphic(), &external.Graphic());
    EXPECT_EQ(static_cast<vcl::TDIB&>(copy.Graphic()).PixelRgb(0, 1), MarkColour(0, 1, 5));
}

TEST_F(LinkedGraphicTest, RegionsCoverTheRunsOfPixelsThatAreNotCutOut)
{
    vcl::TDIB picture;
    picture.SetSize(4, 2, 24);
    // Row 0: black, white, white, black; row 1: all black but x = 3, dark red 0x000080.
    for (int x : {1, 2})
        std::fill(picture.ScanLine(0) + x * 3, picture.ScanLine(0) + x * 3 + 3, 0xFF);
    // Byte 11 is the red byte of pixel 3, at three bytes a pixel. Dark red is near black but not
    // equal to it, so the pixel must stay in the region.
    picture.ScanLine(1)[3 * 3 + 2] = 0x80;
    HRGN region = RegionFromGraphic(picture, vcl::clBlack);
    ASSERT_NE(region, nullptr);
    for (auto [x, y, inside] :
         {std::tuple{0, 0, false}, {1, 0, true}, {2, 0, true}, {3, 0, false}, {2, 1, false}, {3, 1, true}})
        EXPECT_EQ(PtInRegion(region, x, y) != FALSE, inside) << x << "," << y;
    // The caller owns the region it is given and has to delete it.
    DeleteObject(region);

    // Every pixel of a shape with tall parts, holes and steps is inside exactly when
    // it is not black.
    vcl::TDIB shape;
    shape.SetSize(13, 9, 24);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x)
            if ((x < 3) || (x > 5 && x < 9 && (y < 3 || y > 5)) || (x == 11 && y % 3 != 1))
                shape.ScanLine(y)[x * 3 + 1] = 0x40;
    HRGN shaped = RegionFromGraphic(shape, vcl::clBlack);
    ASSERT_NE(shaped, nullptr);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x)
            EXPECT_EQ(PtInRegion(shaped, x, y) != FALSE, shape.PixelRgb(x, y) != 0) << x << "," << y;
    DeleteObject(shaped);

    vcl::TDIB black;
    black.SetSize(5, 3, 24);
    // When no pixel is left the result is null and not an empty region, so callers must test for
    // it.
    EXPECT_EQ(RegionFromGraphic(black, vcl::clBlack), nullptr);
    EXPECT_EQ(RegionFromGraphic(black, static_cast<vcl::TColor>(0x7F000000)), nullptr) << "masked to 24 bits";
    // The exact form keeps the top byte of the colour. No pixel equals 0x7F000000, so nothing is
    // cut out and the whole 5 x 3 picture remains.
    HRGN whole = RegionFromGraphicExact(black, static_cast<vcl::TColor>(0x7F000000));
    EXPECT_NE(whole, nullptr) << "whole colour values compared";
    DeleteObject(whole);
    EXPECT_EQ(RegionFromGraphic(vcl::TDIB(), vcl::clBlack), nullptr);
}

TEST_F(LinkedGraphicTest, DefinitionsTellTheirButtonsAndFollowTheirPictures)
{
    WriteMarkedPicture("Gfx\\up.bmp", 60, 20, 1);
    WriteMarkedPicture("Gfx\\big.bmp", 90, 30, 2);
    vcl::TDIB regionPicture;
    regionPicture.SetSize(50, 10, 24);
    // Thirty bytes are ten pixels, so only x = 0 to 9 of row 4 is white; the region tests further
    // down probe just beyond both limits.
    std::fill(regionPicture.ScanLine(4), regionPicture.ScanLine(4) + 30, 0xFF);
    regionPicture.SaveToFile("Gfx\\region.bmp");
    regionPicture.SetSize(8, 8, 24);
    regionPicture.SaveToFile("Gfx\\black.bmp");

    // Both buttons are declared before the definition and so outlive it, which keeps them valid
    // for any notification it sends while being destroyed.
    TRecordingButton first(nullptr);
    TRecordingButton second(nullptr);
    TWexGraphicDef definition(nullptr);
    EXPECT_EQ(definition.Width(), 104);
    EXPECT_EQ(definition.Height(), 24);
    definition.RegisterButton(&first);
    // Registering again adds no second entry, yet the button is told to repaint and reshape once
    // more, hence four messages for two calls.
    definition.RegisterButton(&first);
    definition.RegisterButton(&second);
    EXPECT_EQ(definition.Buttons().size(), 2u);
    EXPECT_EQ(first.Received, (std::vector<UINT>{WGM_REPAINT, WGM_RESHAPE, WGM_REPAINT, WGM_RESHAPE}));

    second.Received.clear();
    definition.GetLink(TWexGraphicDef::UP_LINK).SetFilename("Gfx\\up.bmp");
    EXPECT_EQ(definition.Width(), 60);
    EXPECT_EQ(definition.Height(), 20);
    EXPECT_NE(std::find(second.Received.begin(), second.Received.end(), WGM_RESHAPE), second.Received.end());
    // No down picture is linked yet, so the down state falls back to the up picture itself, not to
    // a copy.
    EXPECT_EQ(&definition.GetStateGraphic(wgsDown), &definition.GetGraphic(TWexGraphicDef::UP_LINK));
    RECT caption{};
    definition.GetCaptionRect(wgsUp, caption);
    EXPECT_EQ(caption.right, 60);
    // Until a handler is set the caption rectangle spans the picture's width; the handler's answer
    // then replaces it.
    definition.SetOnGetCaptionRect([](vcl::TObject*, TWexGraphicState) { return RECT{1, 2, 3, 4}; });
    definition.GetCaptionRect(wgsDown, caption);
    EXPECT_EQ(caption.left, 1);
    // Every linked file that changes reshapes, whether the size changes or not.
    second.Received.clear();
    definition.GetLink(TWexGraphicDef::DOWN_LINK).SetFilename("Gfx\\up.bmp");
    EXPECT_EQ(definition.Width(), 60);
    EXPECT_NE(std::find(second.Received.begin(), second.Received.end(), WGM_RESHAPE), second.Received.end());

    definition.GetLink(TWexGraphicDef::REGION_LINK).SetFilename("Gfx\\black.bmp");
    // The picture is there, but black is the colour cut out, which leaves nothing.
    EXPECT_EQ(definition.Region(), nullptr) << "an all-black region picture gives no region";
    definition.GetLink(TWexGraphicDef::REGION_LINK).SetFilename("Gfx\\region.bmp");
    ASSERT_NE(definition.Region(), nullptr);
    // The region picture decides the size ahead of the up picture, so 60 becomes 50, and the 90 x
    // 30 down picture below cannot change it.
    EXPECT_EQ(definition.Width(), 50);
    EXPECT_TRUE(PtInRegion(definition.Region(), 9, 4));
    EXPECT_FALSE(PtInRegion(definition.Region(), 10, 4));
    EXPECT_FALSE(PtInRegion(definition.Region(), 9, 5));
    definition.GetLink(TWexGraphicDef::DOWN_LINK).SetFilename("Gfx\\big.bmp");
    EXPECT_EQ(definition.Width(), 50) << "the region picture keeps its size";

    // Set after the pictures were loaded, so the settings must be passed on to pictures already
    // linked.
    definition.SetTransparent(true);
    definition.SetTransparentMode(vcl::TTransparentMode::tmFixed);
    EXPECT_TRUE(definition.GetGraphic(TWexGraphicDef::DOWN_LINK).Transparent());
    EXPECT_EQ(static_cast<vcl::TDIB&>(definition.GetGraphic(TWexGraphicDef::DOWN_LINK)).TransparentMode(),
              vcl::TTransparentMode::tmFixed);
    EXPECT_EQ(FailureOf([&] { definition.GetLink(7); }), "Assertion failure");

    definition.UnregisterButton(&second);
    // Detaching by request and losing the definition send different messages; the last one
    // received tells them apart.
    EXPECT_EQ(second.Received.back(), WGM_DETACHED);
    first.Received.clear();
    {
        // The inner scope destroys this definition while the button is still registered with it.
        // The button belongs to the outer definition too, and the message must come all the same.
        TWexGraphicDef other(nullptr);
        other.RegisterButton(&first);
    }
    EXPECT_EQ(first.Received.back(), WGM_DESTROYED);
    definition.UnregisterButton(&first);
}
} // namespace
