// The resource archive: entries looked up and loaded, damaged archives refused as a
// whole, and pictures found as loose files before the archive.

#include "MenuResourceTest.h"

#include "DataBitmap.h"
#include "DataResourceMgr.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using menuarchive::Entry;

// Writes small resource archives into the run folder of the test and checks what TResourceManager
// and TBitmapManager make of them. An archive is a pair of files, MenuRcs.ind with the index and
// MenuRcs.img with the data. Tests that need a sound archive get their manager from OpenArchive;
// the damage test writes both files itself, with one flaw per case. The picture tests then lay a
// TBitmapManager over the resource manager, which adds a folder of loose files. Failed checks in
// the menu code surface as vcl::EAssertionFailed, and refusals that are merely traced are counted
// with TraceCount.
class ResourceArchiveTest : public MenuResourceTest
{
protected:
    // The pair is written before the manager is built, since the manager takes a path without
    // extension and finds both files from it. The caller owns the manager and keeps it alive while
    // a TBitmapManager holds its raw pointer.
    std::unique_ptr<TResourceManager> OpenArchive(const std::vector<Entry>& a_Entries)
    {
        WriteArchive("MenuRcs", a_Entries);
        return std::make_unique<TResourceManager>(".\\MenuRcs");
    }
};

TEST_F(ResourceArchiveTest, EntriesAreFoundWithoutRegardToCaseAndLoadEveryTime)
{
    const auto manager =
        OpenArchive({{"zwart0000.tga", TargaFile(3, 2, 1, 2, 3)}, {"Klik.WAV", WaveFile(40)}});

    // Names match whatever their case, but in full: zwart0000 without its extension does not find
    // zwart0000.tga.
    const struct
    {
        const char* Name;
        bool Exists;
    } lookups[] = {{"zwart0000.tga", true},
                   {"ZWART0000.TGA", true},
                   {"klik.wav", true},
                   {"zwart0000", false},
                   {"", false},
                   {"wit0000.tga", false}};
    for (const auto& lookup : lookups)
        EXPECT_EQ(manager->EntryExists(lookup.Name), lookup.Exists) << lookup.Name;

    // The second round shows that loading does not use an entry up: both objects are new, so their
    // contents must come from the archive again.
    for (int round = 0; round < 2; ++round)
    {
        TTarga targa;
        manager->GetTarga("zwart0000.tga", &targa);
        EXPECT_EQ(targa.Width(), 3);
        // Pixel (2, 1) is the last one of a 3 by 2 picture, counted from zero. The colour parts 1,
        // 2, 3 given to TargaFile come back as 0x010203.
        EXPECT_EQ(targa.Pixel(2, 1), 0x010203u);
        TWexWave wave;
        manager->GetWav("KLIK.wav", &wave);
        EXPECT_EQ(wave.DataSize(), 40u);
        EXPECT_EQ(wave.SampleData()[1], 7);
    }
    // One trace for each of the two rounds, with the name spelled as the caller gave it and not as
    // the archive stores it.
    EXPECT_EQ(TraceCount("TResourceManager.GetWav  ( _KLIK.wav )"), 2);
}

TEST_F(ResourceArchiveTest, MissingEntriesAndObjectsAreAssertionFailures)
{
    const auto manager = OpenArchive({{"a.tga", TargaFile(1, 1, 0, 0, 0)}});
    TTarga targa;
    TWexWave wave;
    vcl::TBitmap bitmap;
    const struct
    {
        std::function<void()> Call;
        // The start of the message that is expected. The first three calls name entries the
        // archive lacks; the last three name a.tga, which exists, so the null object is the thing
        // complained about and not a missing entry.
        const char* Text;
    } failures[] = {
        {[&] { manager->GetTarga("b.tga", &targa); }, "failed: LoadTargaFromResource : b.tga"},
        {[&] { manager->GetWav("b.WAV", &wave); }, "failed: GetWav : b.WAV"},
        {[&] { manager->GetBitmap("b.bmp", &bitmap); }, "failed: LoadBitmapFromResource : b.bmp"},
        {[&] { manager->GetTarga("a.tga", nullptr); }, "TResourceManager.GetTarga aTarga = nil"},
        {[&] { manager->GetWav("a.tga", nullptr); }, "TResourceManager.GetWav aWave = nil"},
        {[&] { manager->GetBitmap("a.tga", nullptr); }, "TResourceManager.GetBitmap aBitmap = nil"},
    };
    for (const auto& failure : failures)
    {
        try
        {
            failure.Call();
            // Reached when the call returns normally, so a check that no longer throws fails the
            // test instead of passing unnoticed.
            ADD_FAILURE() << failure.Text;
        }
        catch (const vcl::EAssertionFailed& a_Error)
        {
            // rfind with position 0 can match at the very start alone, so this is a starts-with
            // test: the message may go on after the text but must begin with it.
            EXPECT_EQ(a_Error.Message().rfind(failure.Text, 0), 0u) << a_Error.Message();
        }
    }
}

TEST_F(ResourceArchiveTest, DamagedArchivesOfferNoEntriesAndAreTraced)
{
    const menuarchive::Archive good = menuarchive::BuildArchive({{"a.tga", "AAAA"}, {"b.tga", "BBBBBB"}});
    // Overwrites as many bytes as the patch has, so the length and all later offsets stay put. The
    // string comes in by value, which leaves the good archive untouched for the next case.
    auto with = [](std::string a_Bytes, size_t a_Offset, std::string a_Patch)
    {
        a_Bytes.replace(a_Offset, a_Patch.size(), a_Patch);
        return a_Bytes;
    };
    auto withLong = [](std::string a_Bytes, size_t a_Offset, uint32_t a_Value)
    {
        menuarchive::PutLong(a_Bytes, a_Offset, a_Value);
        return a_Bytes;
    };
    // Index: header 12 bytes; first entry: length 12, name 13..17, offset 18, size 22;
    // second entry: length 26, name 27..31.
    const struct
    {
        // Each case breaks one rule of the format and names part of the reason it must give. A
        // zero byte is patched in as std::string(1, '\0'), because a plain literal would end at
        // the null and patch nothing. For the duplicate, byte 27 turns b.tga into A.tga, which
        // equals a.tga once case is ignored. An offset of 0 would point into the four magic bytes
        // that open the data file.
        const char* Case;
        std::string Index;
        std::string Data;
        const char* Reason;
    } cases[] = {
        {"index magic", with(good.Index, 0, "XRCI"), good.Data, "not an archive index"},
        {"version", withLong(good.Index, 4, 2), good.Data, "unknown index version"},
        {"huge count", withLong(good.Index, 8, 0xFFFFFFFF), good.Data, "entry count larger than the index"},
        {"cut entry", good.Index.substr(0, good.Index.size() - 3), good.Data, "index ends inside an entry"},
        {"empty name", with(good.Index, 12, std::string(1, '\0')), good.Data, "index ends inside an entry"},
        {"name with null", with(good.Index, 13, std::string(1, '\0')), good.Data, "null character"},
        {"offset in magic", withLong(good.Index, 18, 0), good.Data, "outside the data file"},
        {"size past end", withLong(good.Index, 22, 0xFFFFFFF0), good.Data, "outside the data file"},
        {"data cut short", good.Index, good.Data.substr(0, good.Data.size() - 1), "outside the data file"},
        {"duplicate", with(good.Index, 27, "A"), good.Data, "named twice"},
        {"trailing bytes", good.Index + "x", good.Data, "bytes after the last entry"},
        {"data magic", good.Index, with(good.Data, 0, "XXXX"), "not an archive data file"},
        {"empty files", "", "", "not an archive data file"},
    };
    for (const auto& damaged : cases)
    {
        m_Folder.WriteFile("MenuRcs.ind", damaged.Index);
        m_Folder.WriteFile("MenuRcs.img", damaged.Data);
        {
            // The inner scope destroys this manager before the next case overwrites both files.
            TResourceManager manager(".\\MenuRcs");
            // a.tga is asked for even where the flaw lies in the second entry or after it: one bad
            // spot must hide the intact entries too.
            EXPECT_FALSE(manager.EntryExists("a.tga")) << damaged.Case;
            EXPECT_NE(rarc_last_error().find(damaged.Reason), std::string::npos)
                << damaged.Case << ": " << rarc_last_error();
        }
    }
    // One trace per case. The count follows the table, so a new case needs no change here.
    EXPECT_EQ(TraceCount("resource archive not opened: .\\MenuRcs: "), static_cast<int>(std::size(cases)));

    // The undamaged pair opens in the same folder, which shows that the refusals came from the
    // patches and that a failed opening does not spoil a later one.
    m_Folder.WriteFile("MenuRcs.ind", good.Index);
    m_Folder.WriteFile("MenuRcs.img", good.Data);
    TResourceManager manager(".\\MenuRcs");
    EXPECT_TRUE(manager.EntryExists("b.tga"));
    EXPECT_EQ(rarc_last_error(), "");
}

TEST_F(ResourceArchiveTest, MissingArchiveAndVanishedDataOfferNothing)
{
    {
        // No archive has been written yet at this point, so building the manager without its files
        // must not throw.
        TResourceManager manager(".\\MenuRcs");
        EXPECT_FALSE(manager.EntryExists("a.tga"));
    }
    const auto manager = OpenArchive({{"a.tga", TargaFile(1, 1, 0, 0, 0)}});
    // Cuts the data file down to its four magic bytes after the manager was made. The index entry
    // for a.tga then points at bytes that are gone, and loading it must throw instead of filling
    // the picture.
    m_Folder.WriteFile("MenuRcs.img", "MRCD");
    TTarga targa;
    EXPECT_THROW(manager->GetTarga("a.tga", &targa), vcl::EAssertionFailed);
}

TEST_F(ResourceArchiveTest, PicturesComeFromLooseFilesBeforeTheArchive)
{
    // Every picture has its own width, so the width alone tells which source was used: 2, 4 and 1
    // in the archive, 5, 6 and 7 as loose files.
    const auto manager = OpenArchive({{"zwart.tga", TargaFile(2, 2, 0, 0, 0x10)},
                                      {"alleen.tga", TargaFile(4, 1, 0, 0, 0x20)},
                                      {"..\\boven.tga", TargaFile(1, 1, 0, 0, 0x30)}});
    m_Folder.WriteFile("MenuGfx/zwart.tga", TargaFile(5, 1, 0, 0, 0x40));
    m_Folder.WriteFile("Andere/alleen.tga", TargaFile(6, 1, 0, 0, 0x50));
    m_Folder.WriteFile("boven.tga", TargaFile(7, 1, 0, 0, 0x60));

    // zwart gives 5 from MenuGfx, where a loose file hides the archive's, but 2 through Andere,
    // which has none. The boven names would lead out of the folder and are refused, although a
    // loose boven.tga exists one level up and the archive even holds an entry with that relative
    // name.
    const struct
    {
        const char* Folder;
        const char* Name;
        int Width; // 0: not found, the picture keeps what it held
    } lookups[] = {
        {".\\MenuGfx\\", "zwart", 5},   {".\\MenuGfx\\", "alleen", 4},  {".\\Andere\\", "alleen", 6},
        {".\\Andere\\", "zwart", 2},    {".\\MenuGfx\\", "wit", 0},     {".\\MenuGfx\\", "..\\boven", 0},
        {".\\MenuGfx\\", "\\boven", 0}, {".\\MenuGfx\\", "C:boven", 0},
    };
    for (const auto& lookup : lookups)
    {
        TBitmapManager bitmaps(manager.get(), lookup.Folder);
        TTarga targa;
        // No source has width 9, so finding 9 afterwards proves that a failed lookup left the
        // picture alone.
        targa.SetSize(9, 9, 24);
        EXPECT_EQ(bitmaps.GetTargaFromFile(lookup.Name, &targa), lookup.Width != 0) << lookup.Name;
        EXPECT_EQ(targa.Width(), lookup.Width != 0 ? lookup.Width : 9) << lookup.Name;
    }
    EXPECT_EQ(TraceCount("Unable to load: wit.tga"), 1);
    EXPECT_EQ(TraceCount("Unable to load: ..\\boven.tga"), 1);
}

TEST_F(ResourceArchiveTest, WindowsBitmapsComeFromFilesArchiveAndIntoImages)
{
    // kort.bmp holds the two signature letters and one more byte, too little for a bitmap header.
    const auto manager = OpenArchive({{"MainScre.bmp", BmpFile(3, 2, 0x0000FF)}, {"kort.bmp", "BM\x10"}});
    m_Folder.WriteFile("MenuGfx/currentc.bmp", BmpFile(4, 1, 0x00FF00));
    TBitmapManager bitmaps(manager.get(), ".\\MenuGfx\\");

    vcl::TBitmap bitmap;
    ASSERT_TRUE(bitmaps.GetBitmapFromFile("mainscre", &bitmap));
    EXPECT_EQ(bitmap.Width(), 3);
    // BmpFile and PixelRgb order the colour bytes oppositely: 0x0000FF given to the one reads back
    // as 0xFF0000 from the other. Green sits in the middle, so 0x00FF00 below looks the same both
    // ways.
    EXPECT_EQ(bitmap.PixelRgb(2, 1), 0xFF0000u);
    ASSERT_TRUE(bitmaps.GetBitmapFromFile("currentc", &bitmap));
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.PixelRgb(3, 0), 0x00FF00u);
    // Found in neither place: the result is false, a trace is left and the bitmap still has the
    // width 4 of currentc.
    EXPECT_FALSE(bitmaps.GetBitmapFromFile("wit", &bitmap));
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(TraceCount("Unable to load: wit.bmp"), 1);
    // An entry cut short fails through the reader; the bitmap keeps its pixels.
    EXPECT_ANY_THROW(bitmaps.GetBitmapFromFile("kort", &bitmap));
    EXPECT_EQ(bitmap.Width(), 4);

    vcl::TImage image(nullptr);
    ASSERT_TRUE(bitmaps.GetImgBitmapFromFile(&image, "MainScre"));
    EXPECT_EQ(image.Picture().Width(), 3);
    EXPECT_EQ(image.Picture().Bitmap().PixelRgb(0, 0), 0xFF0000u);
    EXPECT_EQ(TraceCount("TBitmapManager.GetImgBitmapFromFile"), 1);
}

TEST_F(ResourceArchiveTest, BitmapManagerChecksItsObjects)
{
    const auto manager = OpenArchive({});
    TBitmapManager bitmaps(manager.get(), ".\\MenuGfx\\");
    // zwart is not in this archive either, yet the message has to speak of the nil object, so the
    // object is checked before the name is looked up.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { TBitmapManager(nullptr, ".\\MenuGfx\\"); }, "aResourceManager  =  nil"},
        {[&] { bitmaps.GetTargaFromFile("zwart", nullptr); }, "TBitmapManager.GetTargaFromFile Targa = nil"},
        {[&] { bitmaps.GetBitmapFromFile("zwart", nullptr); },
         "TBitmapManager.GetBitmapFromFile aBitmap = nil"},
        {[&] { bitmaps.GetImgBitmapFromFile(nullptr, "zwart"); },
         "TBitmapManager.GetImgBitmapFromFile aImage = nil"},
    };
    for (const auto& [call, text] : cases)
    {
        try
        {
            call();
            ADD_FAILURE() << text;
        }
        catch (const vcl::EAssertionFailed& a_Error)
        {
            EXPECT_EQ(a_Error.Message().rfind(text, 0), 0u) << a_Error.Message();
        }
    }
}
} // namespace
