// Animations: WXD strips and frame files, AVI movies, the shared loaders, playback
// with its loop, the stream form, and the failures of damaged files.

#include "AnimationTestSupport.h"
#include "WexAnimation.h"
#include "WexAVILoader.h"
#include "WexWXDLoader.h"

#include "TempGameFolder.h"

#include "vcl/Canvas.h"
#include "vcl/Picture.h"

#include "win32/Clipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
using namespace skin_testing;

// Prepares the folders and the files the tests read. Pictures are written with a mark number, and
// MarkColour gives the colour expected for a place and a mark, so one pixel tells both which
// picture and which spot it came from.
class AnimationTest : public testing_support::GameFolderTest
{
protected:
    void SetUp() override
    {
        for (const char* folder : {"Anim", "Other", "Movies"})
            std::filesystem::create_directories(m_Game.HostPath(folder));
    }
    void WriteText(const std::string& a_Relative, const std::string& a_Text)
    {
        m_Game.WriteFile(a_Relative, a_Text);
    }
    void WriteBytes(const std::string& a_Relative, const std::vector<uint8_t>& a_Bytes)
    {
        // Built from the two iterators so that zero bytes inside the data are kept; a C string
        // would end at the first one.
        m_Game.WriteFile(a_Relative, std::string(a_Bytes.begin(), a_Bytes.end()));
    }
    // Six frame files of 2 x 2 and a description of them with the given loop lines.
    void WriteSixFrames(const std::vector<std::string>& a_Loop)
    {
        std::vector<std::string> frames;
        for (int n = 0; n < 6; ++n)
        {
            // The frame number is the mark, so a test can tell frame 3 from frame 4 by a single
            // pixel.
            WriteMarkedPicture("Anim\\f" + std::to_string(n) + ".bmp", 2, 2, n);
            frames.push_back("f" + std::to_string(n) + ".bmp");
        }
        std::vector<std::string> properties{"FrameCount=6", "AnimationType=0", "FrameWidth=2",
                                            "FrameHeight=2"};
        // The loop lines come after the fixed ones and may hold other properties as well, such as
        // the rate.
        properties.insert(properties.end(), a_Loop.begin(), a_Loop.end());
        WriteText("Anim/six.wxd", WxdText(properties, frames));
    }
};

// The strip of 800 columns holds 8 frames of 100, so frame 3 starts at column 300. At a frame
// width of 50 each frame pixel covers two strip pixels, and the last one, x 49, must come from
// column 300 + 49 * 2 = 398.
TEST_F(AnimationTest, StripFramesAreCutSideBySideAndScaledToTheFrameSize)
{
    WriteMarkedPicture("Anim\\Strip.tga", 800, 2, 7);
    struct Case
    {
        const char* Width;
        int FrameWidth;
        int SourceStep; // strip pixels per frame pixel
    };
    for (const Case& c : {Case{"FrameWidth=100", 100, 1}, Case{"FrameWidth=50", 50, 2}})
    {
        WriteText("Anim/strip.wxd",
                  WxdText({"FrameCount=8", "AnimationType=1", c.Width, "FrameHeight=2", "FramesPerSecond=4"},
                          {"Strip.tga"}));
        TWexWXDLoader loader("Anim\\strip.wxd");
        EXPECT_TRUE(loader.Strip());
        EXPECT_EQ(loader.Properties().FramesPerSecond(), 4u);
        const vcl::TDIB* frame = loader.GetFrame(3);
        ASSERT_EQ(frame->Width(), c.FrameWidth) << c.Width;
        EXPECT_EQ(frame->BitCount(), 24);
        // The second column shows the scaling step and the last one shows that the cut does not
        // run into the next frame.
        for (int x : {0, 1, c.FrameWidth - 1})
            EXPECT_EQ(frame->PixelRgb(x, 1), MarkColour(300 + x * c.SourceStep, 1, 7))
                << c.Width << " x " << x;
    }
}

// The loader's defaults fill in for the properties: one frame, so the loop ends at index 1 - 1 =
// 0, and kind 1, a strip. The 4 x 4 picture is therefore scaled to 1 x 1, which picks its pixel
// (0, 0).
TEST_F(AnimationTest, ADescriptionWithoutPropertiesIsOneFrameOfOnePixelAtOneFramePerSecond)
{
    WriteMarkedPicture("Anim\\one.tga", 4, 4, 3);
    WriteText("Anim/one.wxd", WxdText({}, {"one.tga"}));
    TWexWXDLoader loader("Anim\\one.wxd");
    const TWexAnimationProperties& properties = loader.Properties();
    EXPECT_EQ(properties.FrameCount, 1u);
    EXPECT_EQ(properties.FramesPerSecond(), 1u);
    EXPECT_EQ(properties.FrameWidth, 1);
    EXPECT_EQ(properties.FrameHeight, 1);
    EXPECT_FALSE(properties.Loop.HasLoop);
    EXPECT_EQ(properties.Loop.LoopEndIndex, 0u);
    const vcl::TDIB* frame = loader.GetFrame(0);
    ASSERT_EQ(frame->Width(), 1);
    EXPECT_EQ(frame->PixelRgb(0, 0), MarkColour(0, 0, 3));
}

// AnimationType 2 is not 1, so each frame has its own file. The widths 3 and 5 come back although
// the described width is the default of 1, because separate files are not scaled.
TEST_F(AnimationTest, SeparateFrameFilesAreReadAsTheyAreAndFolderPartsAreKept)
{
    WriteMarkedPicture("Anim\\a.bmp", 3, 2, 1);
    WriteMarkedPicture("Other\\b.tga", 5, 1, 2);
    WriteText("Anim/two.wxd", WxdText({"FrameCount=2", "AnimationType=2"}, {"a.bmp", "Other\\b.tga"}));
    TWexWXDLoader loader("Anim\\two.wxd");
    EXPECT_EQ(loader.FrameFiles(), (std::vector<std::string>{"Anim\\a.bmp", "Other\\b.tga"}));
    EXPECT_EQ(loader.GetFrame(0)->Width(), 3);
    EXPECT_EQ(loader.GetFrame(1)->Width(), 5);
    EXPECT_EQ(loader.GetFrame(1)->PixelRgb(4, 0), MarkColour(4, 0, 2));
    // The file is removed after it has been read successfully: the loader looks at the disk on
    // each request, so the same frame now comes back empty and without a failure.
    std::filesystem::remove(m_Game.HostPath("Other/b.tga"));
    EXPECT_TRUE(loader.GetFrame(1)->Empty());
}

// The loader puts ".\" before a bare description name only for the INI reader. The folder for the
// frame files is taken from the name as given, so "a.bmp" gets no prefix.
TEST_F(AnimationTest, ADescriptionNamedWithoutAFolderIsReadFromTheCurrentFolder)
{
    WriteMarkedPicture("a.bmp", 3, 2, 1);
    WriteText("bare.wxd", WxdText({"FrameCount=1", "AnimationType=0"}, {"a.bmp"}));
    TWexWXDLoader loader("bare.wxd");
    EXPECT_EQ(loader.FrameFiles(), (std::vector<std::string>{"a.bmp"}));
    EXPECT_EQ(loader.GetFrame(0)->Width(), 3);
}

// Each case fails while the loader is being constructed. The range failures come before a frame
// name is looked up, because the properties are read first.
TEST_F(AnimationTest, DamagedDescriptionsFailWithTheirTexts)
{
    WriteMarkedPicture("Anim\\a.bmp", 2, 2, 0);
    struct Case
    {
        const char* What;
        std::string Text;
        std::string Failure;
    };
    // With FrameCount=2 and one name, key 0 is found and key 1 is the missing one. The ".gif" case
    // fails because the file is absent; the extension is not looked at until a frame is loaded.
    const Case cases[] = {
        {"no file", "", "TWexWXDLoader.Open:  File \"Anim\\x.wxd\" not found"},
        {"empty frame key", WxdText({"FrameCount=2", "AnimationType=0"}, {"a.bmp"}),
         "TWexWXDLoader.Open: WXD File: Missing frame 1"},
        {"frame file absent", WxdText({}, {"gone.tga"}),
         "TWexWXDLoader.Open:  File \"Anim\\gone.tga\" not found"},
        {"no frames", WxdText({"FrameCount=0"}, {"a.bmp"}), "Range check error"},
        {"negative frames", WxdText({"FrameCount=-3"}, {"a.bmp"}), "Range check error"},
        {"huge frames", WxdText({"FrameWidth=100000"}, {"a.bmp"}), "Range check error"},
        {"other picture", WxdText({"AnimationType=0"}, {"a.gif"}),
         "TWexWXDLoader.Open:  File \"Anim\\a.gif\" not found"},
    };
    for (const Case& c : cases)
    {
        // Takes away the description of the previous case, so that the case without a text really
        // finds no file.
        std::filesystem::remove(m_Game.HostPath("Anim/x.wxd"));
        if (!c.Text.empty())
            WriteText("Anim/x.wxd", c.Text);
        EXPECT_EQ(FailureOf([] { TWexWXDLoader loader("Anim\\x.wxd"); }), c.Failure) << c.What;
    }
    WriteText("Anim/x.wxd", WxdText({"FrameCount=1"}, {"a.bmp"}));
    TWexWXDLoader loader("Anim\\x.wxd");
    // With one frame, index 1 is the first one outside the range.
    EXPECT_EQ(FailureOf([&] { loader.GetFrame(1); }), "TWexWXDLoader.GetFrame: WXD Frame index error");
    EXPECT_EQ(FailureOf([] { CreateFramePicture("x.png"); }), " Unhandled case-part");
}

// Opening checks only that the frame files exist, so a file that lost its last 5 bytes passes the
// constructor and fails in GetFrame, where it is loaded.
TEST_F(AnimationTest, FrameFilesCutShortFailWhenTheFrameIsRead)
{
    WriteMarkedPicture("Anim\\a.tga", 4, 4, 0);
    WriteMarkedPicture("Anim\\b.bmp", 4, 4, 1);
    for (const char* name : {"a.tga", "b.bmp"})
    {
        const std::string host = std::string("Anim/") + name;
        std::filesystem::resize_file(m_Game.HostPath(host),
                                     std::filesystem::file_size(m_Game.HostPath(host)) - 5);
        WriteText("Anim/cut.wxd", WxdText({"AnimationType=0"}, {name}));
        TWexWXDLoader loader("Anim\\cut.wxd");
        EXPECT_EQ(FailureOf([&] { loader.GetFrame(0); }), "Stream read error") << name;
    }
}

// The loop covers frames 2 to 4. With LoopCount=2 steps 5 and 8 jump from 4 back to 2, step 11
// goes on to 5, and step 12 finds no further frame, stops and leaves 5 shown. With LoopCount=0 the
// jumps go on, so step 11 shows 2 again and playback is still running after step 12.
TEST_F(AnimationTest, TheLoopRunsItsJumpsAndPlaybackStopsOnTheLastFrame)
{
    struct Case
    {
        const char* LoopCount;
        size_t Steps;
        std::vector<uint32_t> Frames; // shown after each step; the step past the last frame stops
        bool Stopped;
    };
    const Case cases[] = {
        {"LoopCount=2", 12, {1, 2, 3, 4, 2, 3, 4, 2, 3, 4, 5, 5}, true},
        {"LoopCount=0", 12, {1, 2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 3}, false},
    };
    for (const Case& c : cases)
    {
        WriteSixFrames({"HasLoop=1", c.LoopCount, "LoopStartIndex=2", "LoopEndIndex=4"});
        TWexAnimation animation;
        int stops = 0;
        struct Counter : vcl::TObject
        {
            int* Count = nullptr;
            void Stopped(vcl::TObject*) { ++*Count; }
        } counter;
        counter.Count = &stops;
        // Connected before the load, because loading already starts playback.
        animation.SetOnStop(vcl::TNotifyEvent::Of<&Counter::Stopped>(&counter));
        animation.LoadFromFile("Anim\\six.wxd");
        ASSERT_TRUE(animation.TimerRunning());
        std::vector<uint32_t> shown;
        for (size_t step = 0; step < c.Steps; ++step)
        {
            // Stepped by hand, so the result does not depend on when the timer fires.
            animation.NextFrame();
            shown.push_back(animation.FrameIndex());
        }
        EXPECT_EQ(shown, c.Frames) << c.LoopCount;
        EXPECT_EQ(animation.TimerRunning(), !c.Stopped) << c.LoopCount;
        EXPECT_EQ(animation.Playing(), !c.Stopped) << c.LoopCount;
        // The stop event must come exactly once, from the step that ran past the last frame.
        EXPECT_EQ(stops, c.Stopped ? 1 : 0) << c.LoopCount;
    }
}

// Rates of 0 and -5 are raised to 1 and 5000 is cut to 1000. For the loop, indices 9 and 20 both
// become 5, the last of six frames, and a start of 4 behind an end of 2 is pulled back to 2.
TEST_F(AnimationTest, RateAndLoopAreHeldInsideTheirRanges)
{
    struct Case
    {
        std::vector<std::string> Lines;
        uint32_t Rate;
        uint32_t Interval;
        uint32_t LoopStart;
        uint32_t LoopEnd;
    };
    const Case cases[] = {
        {{"FramesPerSecond=0"}, 1, 1000, 0, 5},
        {{"FramesPerSecond=-5"}, 1, 1000, 0, 5},
        {{"FramesPerSecond=5000"}, 1000, 1, 0, 5},
        {{"FramesPerSecond=8", "HasLoop=1", "LoopStartIndex=9", "LoopEndIndex=20"}, 8, 125, 5, 5},
        {{"HasLoop=1", "LoopStartIndex=4", "LoopEndIndex=2"}, 1, 1000, 2, 2},
    };
    for (const Case& c : cases)
    {
        WriteSixFrames(c.Lines);
        TWexAnimation animation;
        animation.LoadFromFile("Anim\\six.wxd");
        const TWexAnimationProperties& properties = animation.Properties();
        EXPECT_EQ(properties.FramesPerSecond(), c.Rate) << c.Lines[0];
        EXPECT_EQ(properties.Loop.LoopStartIndex, c.LoopStart) << c.Lines[0];
        EXPECT_EQ(properties.Loop.LoopEndIndex, c.LoopEnd) << c.Lines[0];
        ASSERT_TRUE(animation.TimerRunning());
        // Thirty steps go well beyond six frames, so the index is checked after playback has
        // stopped as well as during an endless loop.
        for (int step = 0; step < 30; ++step)
        {
            animation.NextFrame();
            ASSERT_LT(animation.FrameIndex(), 6u);
            ASSERT_NE(animation.GetFrame(animation.FrameIndex()), nullptr);
        }
    }
}

TEST_F(AnimationTest, TheFrameTimerStepsThroughTheSharedTimer)
{
    // Static because the tick source is a plain function pointer, and only a lambda without
    // captures converts to one.
    static DWORD now = 5000;
    // Set before the load, since loading registers the timer and its due time is counted from this
    // clock.
    TWexSharedTimer::SetTickSource([] { return now; });
    WriteSixFrames({"FramesPerSecond=4"});
    TWexAnimation animation;
    animation.LoadFromFile("Anim\\six.wxd");
    ASSERT_NE(TWexSharedTimer::Existing(), nullptr);
    const std::vector<TWexTimer*>& queue = TWexSharedTimer::Existing()->Queue();
    ASSERT_EQ(queue.size(), 1u);
    // Four frames per second make 1000 / 4 = 250 milliseconds.
    EXPECT_EQ(queue.front()->Interval(), 250u);
    for (uint32_t frame = 1; frame <= 6; ++frame)
    {
        // Each round moves the clock by exactly one interval, from 5000 up to 6500, and then
        // delivers the window timer's tick by hand. The sixth tick finds frame 5 shown, the last
        // one, and stops playback.
        now += 250;
        TWexSharedTimer::Existing()->OnTimer(nullptr);
        EXPECT_EQ(animation.FrameIndex(), std::min(frame, 5u));
    }
    EXPECT_FALSE(animation.Playing()) << "the step past the last frame stopped it from inside its own timer";
    // A stopped animation leaves the queue, although here it did so while the queue was firing it.
    EXPECT_TRUE(TWexSharedTimer::Existing()->Queue().empty());
    animation.Start();
    EXPECT_EQ(TWexSharedTimer::Existing()->Queue().size(), 1u);
    animation.Stop();
    EXPECT_TRUE(TWexSharedTimer::Existing()->Queue().empty());
    // The source is shared by the whole process, so tests that run later need the system clock
    // back.
    TWexSharedTimer::SetTickSource(nullptr);
}

// Loading starts playback, so the first SetFrameIndex changes nothing and the index stays 0. After
// Stop the same call takes effect, and index 6 is the first one outside six frames.
TEST_F(AnimationTest, SetFrameIndexIsIgnoredWhilePlayingAndOutOfBoundsFails)
{
    WriteSixFrames({});
    TWexAnimation animation;
    animation.LoadFromFile("Anim\\six.wxd");
    animation.SetFrameIndex(3);
    EXPECT_EQ(animation.FrameIndex(), 0u);
    animation.Stop();
    animation.SetFrameIndex(3);
    EXPECT_EQ(animation.FrameIndex(), 3u);
    EXPECT_EQ(animation.GetFrame(3)->PixelRgb(1, 1), MarkColour(1, 1, 3));
    EXPECT_EQ(FailureOf([&] { animation.SetFrameIndex(6); }),
              "TWexAnimation.SetFrameIndex: Frame index out of bounds.");
    EXPECT_EQ(FailureOf([&] { animation.GetFrame(6); }),
              "TWexAnimation.GetFrame: Frame index out of bounds.");
}

// Two animations use one loader when their file names differ only in case and the file has not
// changed. A new write time gives the third animation a loader of its own, while the first two
// keep the old one.
TEST_F(AnimationTest, LoadersAreSharedPerFileAndAge)
{
    WriteSixFrames({});
    TWexAnimationLoaderFactory& factory = TWexAnimationLoaderFactory::Instance();
    // The factory is a single instance, so the counts are compared with what it held before this
    // test.
    const size_t before = factory.LoaderCount();
    {
        TWexAnimation first;
        TWexAnimation second;
        first.LoadFromFile("Anim\\six.wxd");
        second.LoadFromFile("ANIM\\SIX.WXD");
        EXPECT_EQ(first.Loader(), second.Loader());
        EXPECT_EQ(factory.UserCount(first.Loader()), 2);

        const auto host = m_Game.HostPath("Anim/six.wxd");
        std::filesystem::last_write_time(host,
                                         std::filesystem::last_write_time(host) + std::chrono::seconds(5));
        TWexAnimation third;
        third.LoadFromFile("Anim\\six.wxd");
        EXPECT_NE(third.Loader(), first.Loader());
        EXPECT_EQ(factory.LoaderCount(), before + 2);

        // Caching copies the frames into the animation and lets go of the loader: its user count
        // drops from 2 to 1, and frame 5 can still be read.
        second.CacheAllFrames();
        EXPECT_EQ(second.Loader(), nullptr);
        EXPECT_EQ(factory.UserCount(first.Loader()), 1);
        EXPECT_EQ(second.GetFrame(5)->PixelRgb(0, 1), MarkColour(0, 1, 5));
    }
    // The block's end destroyed the three animations, and a loader goes with its last user.
    EXPECT_EQ(factory.LoaderCount(), before);
    EXPECT_EQ(FailureOf([&] { factory.SelectAnimationLoader("x.gif"); }),
              "TWexAnimationLoaderFactory.SelectAnimationLoader:  Unhandled case-part");
}

TEST_F(AnimationTest, AMissingFileFailsAndSavingToAFileIsNotOffered)
{
    TWexAnimation animation;
    EXPECT_EQ(FailureOf([&] { animation.LoadFromFile("Anim\\x.wxd"); }),
              "TWexAnimation.LoadFromFile:  File \"Anim\\x.wxd\" not found");
    // Caught by hand because the parts of the exception are compared one by one, where FailureOf
    // gives a single text.
    try
    {
        animation.SaveToFile("x.wxd");
        FAIL() << "saved";
    }
    catch (const EHarlowe& e)
    {
        EXPECT_EQ(e.MethodName(), "SafeToFile");
        EXPECT_EQ(e.UserMessage(), "Function is not implemented.");
        EXPECT_EQ(e.TechnicalMessage(), "Unable to save to file x.wxd.");
    }
    EXPECT_EQ(vcl::TPicture::FileFormatDescription("wxd"), "Harlowe WXD file");
    EXPECT_EQ(vcl::TPicture::FileFormatDescription("AVI"), "Windows AVI file");
}

// The stream starts with 29 bytes: frame count, rate, width and height as four 32-bit numbers, one
// byte for the loop flag, then loop count, start and end, so 16 + 1 + 12. The numbers are stored
// low byte first. The frames follow, and an empty animation writes the 29 bytes alone.
TEST_F(AnimationTest, TheStreamFormIsThePropertiesAndTheFramesAndReadsBack)
{
    TWexAnimation empty;
    vcl::TMemoryStream emptyStream;
    empty.SaveToStream(emptyStream);
    EXPECT_EQ(emptyStream.Bytes().size(), 29u);

    WriteSixFrames({"HasLoop=1", "LoopCount=3", "LoopStartIndex=1", "LoopEndIndex=2", "FramesPerSecond=9"});
    TWexAnimation animation;
    animation.LoadFromFile("Anim\\six.wxd");
    vcl::TMemoryStream stream;
    animation.SaveToStream(stream);
    const std::vector<uint8_t>& bytes = stream.Bytes();
    ASSERT_GT(bytes.size(), 29u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 29),
              (std::vector<uint8_t>{6, 0, 0, 0, 9, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0,
                                    0, 1, 3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
    // A bitmap file begins with the letters "BM", so the first frame follows the properties
    // directly.
    EXPECT_EQ(bytes[29], 'B');

    TWexAnimation copy;
    copy.SetPlaying(false);
    // Writing left the position at the end of the stream.
    stream.SetPosition(0);
    copy.LoadFromStream(stream);
    // The frames came out of the stream, so there is no file and no loader behind them.
    EXPECT_EQ(copy.Loader(), nullptr);
    EXPECT_EQ(copy.Properties().Loop.LoopCount, 3u);
    EXPECT_EQ(copy.GetFrame(4)->PixelRgb(1, 0), MarkColour(1, 0, 4));

    // The cuts fall into the properties, 11 bytes into the first bitmap (40 - 29), and into the
    // last frame. The copy still holds frames from the load before, so being empty afterwards
    // shows that a failed load discards them too.
    for (size_t cut : {size_t{10}, size_t{40}, bytes.size() - 3})
    {
        vcl::TMemoryStream shortStream(
            std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        EXPECT_EQ(FailureOf([&] { copy.LoadFromStream(shortStream); }), "Stream read error") << cut;
        EXPECT_TRUE(copy.Empty()) << cut;
    }
}

// Saving hands out the format and a memory handle through its two parameters, and loading accepts
// the data only under that same format, so format 1 is refused.
TEST_F(AnimationTest, TheClipboardCarriesTheStreamFormUnderItsOwnFormat)
{
    WriteSixFrames({});
    TWexAnimation animation;
    animation.LoadFromFile("Anim\\six.wxd");
    UINT format = 0;
    HANDLE data = nullptr;
    animation.SaveToClipboardFormat(format, data);
    EXPECT_EQ(format, 130u);
    TWexAnimation copy;
    copy.LoadFromClipboardFormat(format, data);
    EXPECT_EQ(copy.Properties().FrameCount, 6u);
    EXPECT_EQ(FailureOf([&] { copy.LoadFromClipboardFormat(1, data); }),
              "TWexAnimation.LoadFromClipboardFormat: Wrong clipboard data format.");
    // Loading does not take the handle over, so the test frees it once after both loads.
    GlobalFree(data);
}

// While the source has a loader the copy shares it and takes over the frame index and
// transparency. Once the source has cached its frames there is no loader to share, and the frames
// themselves are copied.
TEST_F(AnimationTest, AssignSharesTheLoaderOrCopiesTheFramesAndDrawShowsTheCurrentFrame)
{
    WriteSixFrames({});
    TWexAnimation animation;
    animation.LoadFromFile("Anim\\six.wxd");
    animation.Stop();
    animation.SetFrameIndex(2);
    animation.SetTransparent(true);
    TWexAnimation shared;
    shared.Assign(&animation);
    EXPECT_EQ(shared.Loader(), animation.Loader());
    EXPECT_EQ(shared.FrameIndex(), 2u);
    EXPECT_TRUE(shared.Transparent());

    animation.CacheAllFrames();
    TWexAnimation cached;
    cached.Assign(&animation);
    EXPECT_EQ(cached.Loader(), nullptr);
    EXPECT_EQ(cached.GetFrame(2)->PixelRgb(1, 0), MarkColour(1, 0, 2));

    vcl::TDIB target;
    target.SetSize(4, 4, 32);
    cached.SetTransparent(false);
    cached.Draw(target.Canvas(), {0, 0, 4, 4});
    // The 2 x 2 frame is stretched over 4 x 4, so the corner (3, 3) shows frame pixel (1, 1), as 3
    // * 2 / 4 rounds down to 1.
    EXPECT_EQ(target.PixelRgb(3, 3), MarkColour(1, 1, 2));
    cached.Assign(nullptr);
    EXPECT_TRUE(cached.Empty());
}

// The movie is 4 x 2 with 3 frames at 5 per second, and the loop end defaults to the last frame,
// 2.
TEST_F(AnimationTest, MoviesGiveTheirFramesAndRate)
{
    WriteBytes("Movies/m.avi", MarkedMovie(4, 2, 3, 5));
    TWexAnimation animation;
    animation.SetPlaying(false);
    animation.LoadFromFile("Movies\\m.avi");
    const TWexAnimationProperties& properties = animation.Properties();
    EXPECT_EQ(properties.FrameCount, 3u);
    EXPECT_EQ(properties.FramesPerSecond(), 5u);
    EXPECT_EQ(properties.FrameWidth, 4);
    EXPECT_EQ(properties.FrameHeight, 2);
    EXPECT_EQ(properties.Loop.LoopEndIndex, 2u);
    const vcl::TDIB* frame = animation.GetFrame(2);
    ASSERT_EQ(frame->Width(), 4);
    // The two pixels lie in different rows, so a picture turned upside down would be noticed.
    EXPECT_EQ(frame->PixelRgb(3, 1), MarkColour(3, 1, 2));
    EXPECT_EQ(frame->PixelRgb(0, 0), MarkColour(0, 0, 2));
    EXPECT_EQ(FailureOf([&] { animation.GetFrame(3); }),
              "TWexAnimation.GetFrame: Frame index out of bounds.");
    // The loader is asked directly because the animation's own bounds check would fail first and
    // hide the loader's message.
    TWexAVILoader loader("Movies\\m.avi");
    EXPECT_EQ(FailureOf([&] { loader.GetFrame(3); }), "TWexAVILoader.GetFrame: AVI Frame index error");
}

TEST_F(AnimationTest, BrokenMoviesFailAndReleaseWhatTheyOpened)
{
    std::vector<uint8_t> movie = MarkedMovie(4, 2, 2, 5);
    std::vector<uint8_t> noScale = movie;
    const std::string strh = "strh";
    const auto at = std::search(noScale.begin(), noScale.end(), strh.begin(), strh.end());
    // Without a match the fill below would write past the end of the data.
    ASSERT_NE(at, noScale.end());
    // Skips the 8 bytes of chunk tag and size, then 20 bytes of the stream header. The rate is
    // dwRate divided by dwScale, so a zero here leaves the stream without one.
    std::fill(at + 8 + 20, at + 8 + 24, 0); // dwScale
    std::vector<uint8_t> compressed = movie;
    WriteBytes("Movies/noscale.avi", noScale);
    // These bytes do not start with a RIFF header, so the file is refused on opening, before a
    // stream is looked for.
    WriteBytes("Movies/text.avi", {'n', 'o', 't', ' ', 'a', 'v', 'i'});
    struct Case
    {
        const char* File;
        const char* Failure;
    };
    for (const Case& c :
         {Case{"Movies\\noscale.avi",
               "TWexAVILoader.Open: AVI stream of Movies\\noscale.avi has no frame rate."},
          Case{"Movies\\text.avi", "TWexAVILoader.Open: AVIFileOpen Error on Movies\\text.avi."}})
        EXPECT_EQ(FailureOf([&] { TWexAVILoader loader(c.File); }), c.Failure);
}
} // namespace
