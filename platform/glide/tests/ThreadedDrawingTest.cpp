// The board draws the same bytes with any number of threads, in bands of any height.
#include "GlideTestScene.h"

#include "glide/Drawing.h"
#include "glide/Rasterizer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace glide_testing
{
namespace
{

class ThreadedDrawingTest : public GlideTestScene
{
protected:
    // Opens a board drawing with a_Threads threads in bands of a_BandRows rows.
    void OpenWith(int a_Threads, int a_BandRows)
    {
        glide::EmulatedBoard board;
        board.m_DrawThreads = a_Threads;
        board.m_DrawBandRows = a_BandRows;
        Open(board);
        // Clears write depth 0: each triangle draws where it lies at or before what is
        // drawn.
        grDepthBufferMode(GR_DEPTHBUFFER_ZBUFFER);
        grDepthBufferFunction(GR_CMP_GEQUAL);
        grDepthMask(FXTRUE);
    }

    void Keep(const std::vector<uint16_t>& a_Pixels)
    {
        m_Frames.insert(m_Frames.end(), a_Pixels.begin(), a_Pixels.end());
    }

    // Each mode's frame and depth on its own, read back between draws.
    void DrawEveryMode()
    {
        std::mt19937 random(3);
        LoadTextures(random);
        for (const std::function<void()>& mode : Modes())
        {
            grBufferClear(0x00102030, 0, 0);
            mode();
            for (int i = 0; i < 16; ++i)
            {
                DrawRandomTriangle(random, i % 2 == 0);
            }
            Keep(ReadBuffer(GR_BUFFER_BACKBUFFER));
            Keep(ReadBuffer(GR_BUFFER_AUXBUFFER));
        }
    }

    // Frames with swaps, texture downloads into memory the drawn triangles read, clip
    // windows, fog tables, lines, and writes through a lock between draws. With
    // a_Pauses the drawing threads fall asleep before each frame and each read, so that
    // other threads draw their rows until they wake.
    void DrawScene(bool a_Pauses)
    {
        std::mt19937 random(17);
        LoadTextures(random);
        const std::vector<std::function<void()>> modes = Modes();
        std::vector<uint16_t> light(32 * 32);
        const auto pause = [a_Pauses]
        {
            if (a_Pauses)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        };
        for (int frame = 0; frame < 6; ++frame)
        {
            pause();
            grClipWindow(0, 0, kWidth, kHeight);
            grBufferClear(0x00203040, 0, 0);
            for (int i = 0; i < 60; ++i)
            {
                modes[(frame * 7 + i / 5) % modes.size()]();
                if (i % 9 == 4)
                {
                    for (uint16_t& texel : light)
                    {
                        texel = static_cast<uint16_t>(random());
                    }
                    GrTexInfo lightmap = m_Lightmap;
                    lightmap.data = light.data();
                    grTexDownloadMipMap(GR_TMU1, 0, GR_MIPMAPLEVELMASK_BOTH, &lightmap);
                    grTexDownloadMipMap(GR_TMU0, 0, GR_MIPMAPLEVELMASK_BOTH, &lightmap);
                }
                if (i % 13 == 6)
                {
                    grClipWindow(random() % 100, random() % 80, 160 + random() % 160, 120 + random() % 120);
                    GrFog_t fog[GR_FOG_TABLE_SIZE];
                    guFogGenerateLinear(fog, 1.0f + static_cast<float>(random() % 10), 50.0f);
                    grFogTable(fog);
                }
                DrawRandomTriangle(random, i % 3 != 0);
                GrVertex from =
                    Vertex(static_cast<float>(random() % kWidth), static_cast<float>(random() % kHeight));
                GrVertex to =
                    Vertex(static_cast<float>(random() % kWidth), static_cast<float>(random() % kHeight));
                grDrawLine(&from, &to);
            }
            if (frame % 2 == 1)
            {
                WriteThroughLock(random);
                Keep({Pixel(random() % kWidth, random() % kHeight)});
            }
            pause();
            grBufferSwap(1);
            Keep(ReadBuffer(GR_BUFFER_FRONTBUFFER));
            Keep(ReadBuffer(GR_BUFFER_AUXBUFFER));
        }
    }

    static void WriteThroughLock(std::mt19937& a_Random)
    {
        GrLfbInfo_t info{};
        ASSERT_TRUE(grLfbLock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER, GR_LFBWRITEMODE_565,
                              GR_ORIGIN_UPPER_LEFT, FXFALSE, &info));
        auto* pixels = static_cast<uint16_t*>(info.lfbPtr);
        for (int i = 0; i < 500; ++i)
        {
            pixels[(a_Random() % kHeight) * (info.strideInBytes / 2) + a_Random() % kWidth] =
                static_cast<uint16_t>(a_Random());
        }
        ASSERT_TRUE(grLfbUnlock(GR_LFB_WRITE_ONLY, GR_BUFFER_BACKBUFFER));
    }

    std::vector<uint16_t> m_Frames;
};

struct Threading
{
    int m_Threads;
    int m_BandRows;
};

TEST_F(ThreadedDrawingTest, EveryThreadCountDrawsTheBytesOfOneThread)
{
    // One thread first: the others are compared with it.
    const Threading threadings[] = {{1, 1}, {2, 1}, {3, 1}, {8, 1}, {16, 1}, {3, 7}, {8, 8}, {8, 32}};
    enum Drawing
    {
        kModes,
        kScene,
        kSceneWithPauses,
    };
    for (const Drawing drawing : {kModes, kScene, kSceneWithPauses})
    {
        std::vector<uint16_t> single;
        for (const Threading& threading : threadings)
        {
            OpenWith(threading.m_Threads, threading.m_BandRows);
            ASSERT_EQ(glide::DrawThreads(), threading.m_Threads);
            m_Frames.clear();
            drawing == kModes ? DrawEveryMode() : DrawScene(drawing == kSceneWithPauses);
            if (threading.m_Threads == 1)
            {
                single = m_Frames;
                continue;
            }
            ASSERT_EQ(m_Frames.size(), single.size());
            EXPECT_EQ(std::memcmp(m_Frames.data(), single.data(), single.size() * sizeof(uint16_t)), 0)
                << "drawing " << drawing << " with " << threading.m_Threads << " threads in bands of "
                << threading.m_BandRows;
        }
    }
}

// The rows are dealt out afresh to shares of another number when the display reopens at
// another height, while earlier commands are long drawn.
TEST_F(ThreadedDrawingTest, ReopeningAtAnotherHeightDrawsTheBytesOfOneThread)
{
    std::vector<uint16_t> single;
    for (const int threads : {1, 8, 16})
    {
        OpenWith(threads, 8);
        m_Frames.clear();
        DrawEveryMode();
        for (const GrScreenResolution_t resolution : {GR_RESOLUTION_640x480, GR_RESOLUTION_320x240})
        {
            grSstWinClose();
            ASSERT_TRUE(grSstWinOpen(nullptr, resolution, GR_REFRESH_60Hz, GR_COLORFORMAT_ARGB,
                                     GR_ORIGIN_UPPER_LEFT, 2, 1));
            grDepthBufferMode(GR_DEPTHBUFFER_ZBUFFER);
            Keep(ReadBuffer());
            DrawEveryMode();
        }
        if (threads == 1)
        {
            single = m_Frames;
            continue;
        }
        ASSERT_EQ(m_Frames.size(), single.size());
        EXPECT_EQ(Differences(m_Frames, single), 0) << threads << " threads";
    }
}

// Following the load, the board draws on fewer of its threads, down to the calling
// thread alone, and on more again, between any two frames.
TEST_F(ThreadedDrawingTest, DrawingOnMoreOrFewerThreadsDrawsTheBytesOfOneThread)
{
    const int inUse[] = {16, 1, 3, 2, 16, 1, 7};
    std::vector<uint16_t> single;
    for (const int threads : {1, 16})
    {
        OpenWith(threads, 8);
        m_Frames.clear();
        for (const int count : inUse)
        {
            glide::UseDrawThreads(count);
            EXPECT_EQ(glide::DrawThreadsInUse(), std::min(count, threads));
            DrawEveryMode();
        }
        if (threads == 1)
        {
            single = m_Frames;
            continue;
        }
        ASSERT_EQ(m_Frames.size(), single.size());
        EXPECT_EQ(Differences(m_Frames, single), 0);
    }
}

// The default threads follow the machine's load between frames, but whatever the load
// draw on half the workers at least where they draw on workers: on a busy machine each
// thread more takes a larger part of it. Where they drew slower than the calling thread
// alone, it draws alone.
TEST_F(ThreadedDrawingTest, TheDefaultThreadsDrawOnHalfTheWorkersAtLeast)
{
    std::vector<uint16_t> single;
    for (const int threads : {1, 0})
    {
        OpenWith(threads, 8);
        m_Frames.clear();
        DrawScene(true); // Pauses long enough for the load to be looked at again and again.
        if (threads == 1)
        {
            single = m_Frames;
            continue;
        }
        const int inUse = glide::DrawThreadsInUse();
        EXPECT_TRUE(inUse == 1 || inUse >= glide::DrawThreads() / 2)
            << inUse << " of " << glide::DrawThreads();
        ASSERT_EQ(m_Frames.size(), single.size());
        EXPECT_EQ(Differences(m_Frames, single), 0);
    }
}

// A stretch of drawing starts on the calling thread, so that one that ends soon, as a
// clear before a read, wakes no worker; one that lasts hands the rest of what it draws
// to the workers, where they drew faster in the last stretches (as they are taken to
// at first).
TEST_F(ThreadedDrawingTest, TheDefaultThreadsWakeWorkersOnlyForAStretchThatLasts)
{
    std::vector<uint16_t> single;
    for (const int threads : {1, 0})
    {
        OpenWith(threads, 8);
        if (threads == 0 && glide::DrawThreads() == 1)
        {
            GTEST_SKIP() << "a machine of one or two cores draws on one thread by default";
        }
        std::mt19937 random(11);
        LoadTextures(random);
        m_Frames.clear();
        int handedOver = 0;
        for (const std::function<void()>& mode : Modes())
        {
            mode();
            grBufferClear(0x00304050, 0, 0);
            EXPECT_TRUE(glide::DrawsOnCallingThread());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (int i = 0; i < 20; ++i)
            {
                DrawRandomTriangle(random, i % 2 == 0);
                EXPECT_EQ(glide::DrawsOnCallingThread(), glide::DrawThreadsInUse() == 1);
            }
            handedOver += glide::DrawsOnCallingThread() ? 0 : 1;
            Keep(ReadBuffer(GR_BUFFER_BACKBUFFER)); // Ends the stretch.
            EXPECT_TRUE(glide::DrawsOnCallingThread());
            Keep(ReadBuffer(GR_BUFFER_AUXBUFFER));
        }
        if (threads == 1)
        {
            single = m_Frames;
            continue;
        }
        EXPECT_GT(handedOver, 0);
        ASSERT_EQ(m_Frames.size(), single.size());
        EXPECT_EQ(Differences(m_Frames, single), 0);
    }
}

// A worker may still hold a share, about to let it go undrawn, as the workers in use
// change; what is recorded after is drawn all the same, whichever worker held it.
TEST_F(ThreadedDrawingTest, ChangingTheWorkersInUseNeverLeavesAShareUndrawn)
{
    OpenWith(16, 8);
    std::mt19937 random(5);
    LoadTextures(random);
    Modes().front()();
    for (int change = 0; change < 400; ++change)
    {
        glide::UseDrawThreads(change % 2 == 0 ? 16 : 2 + change % 5);
        for (int i = 0; i < 4; ++i)
        {
            DrawRandomTriangle(random, true);
        }
        Pixel(0, 0); // Waits for every share.
    }
    EXPECT_EQ(glide::DrawThreadsInUse(), 2 + 399 % 5);
}

// The band height moves off the preferred one only to give the busiest share fewer rows.
TEST(BandHeightTest, BandsShareTheRowsOutEvenly)
{
    struct Case
    {
        int m_Rows, m_Shares, m_Preferred, m_Height;
    };
    const Case cases[] = {
        {480, 8, 8, 10},   // Bands of 8 rows would give four shares 64 rows, of 10 all 60.
        {768, 8, 8, 8},    // 96 rows each already.
        {480, 15, 8, 8},   // 32 rows each already.
        {768, 15, 8, 9},   // The busiest draws 54 rows rather than 56.
        {600, 15, 16, 20}, // 40 rows each rather than 48 for the busiest.
        {480, 8, 1, 1},    // Single rows stay single.
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(glide::BalancedBandHeight(test.m_Rows, test.m_Shares, test.m_Preferred), test.m_Height)
            << test.m_Rows << " rows, " << test.m_Shares << " shares, preferred " << test.m_Preferred;
    }
}

// Rows of 64-byte multiples then share no cache line, whichever threads own them.
TEST_F(ThreadedDrawingTest, BuffersStartOnCacheLines)
{
    OpenWith(8, 1);
    for (const GrBuffer_t buffer : {GR_BUFFER_FRONTBUFFER, GR_BUFFER_BACKBUFFER, GR_BUFFER_AUXBUFFER})
    {
        GrLfbInfo_t info{};
        ASSERT_TRUE(
            grLfbLock(GR_LFB_READ_ONLY, buffer, GR_LFBWRITEMODE_ANY, GR_ORIGIN_UPPER_LEFT, FXFALSE, &info));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(info.lfbPtr) % 64, 0u) << "buffer " << buffer;
        EXPECT_TRUE(grLfbUnlock(GR_LFB_READ_ONLY, buffer));
    }
}

} // namespace
} // namespace glide_testing
