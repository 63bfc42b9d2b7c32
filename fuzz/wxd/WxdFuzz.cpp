// Fuzz target for the WXD loader and the animation's playback. The input is the
// description's text, optionally followed by a zero byte and the bytes of a picture
// that is stored as "data.tga" and "data.bmp". The game folder, made once, also holds
// an 8 x 2 strip "strip.tga" and a 2 x 2 "frame.bmp". Every input is either refused
// through the loader's own failures or gives frames that all read, and a playback
// whose frame index never leaves the animation.
#include "Targa.h"
#include "WexAnimation.h"
#include "WexWXDLoader.h"

#include "FuzzGameFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
class FuzzFolder
{
public:
    FuzzFolder()
        : m_Path(std::filesystem::temp_directory_path() / ("kadro-fuzz-wxd-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_Path);
        UseAsFuzzGameFolder(m_Path);
        TTarga strip;
        strip.SetSize(8, 2, 24);
        strip.SaveToFile("strip.tga");
        vcl::TDIB frame;
        frame.SetSize(2, 2, 24);
        frame.SaveToFile("frame.bmp");
    }
    ~FuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    void Write(const char* a_Name, const uint8_t* a_Data, size_t a_Size) const
    {
        std::ofstream(m_Path / a_Name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(a_Data), static_cast<std::streamsize>(a_Size));
    }

private:
    std::filesystem::path m_Path;
};

void Play(const char* a_FileName)
{
    TWexAnimation animation;
    animation.LoadFromFile(a_FileName);
    const uint32_t frames = animation.Properties().FrameCount;
    for (int step = 0; step < 40; ++step)
    {
        animation.NextFrame();
        if (animation.FrameIndex() >= frames)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    static const FuzzFolder folder;
    size_t textSize = 0;
    while (textSize < a_Size && a_Data[textSize] != 0)
        ++textSize;
    folder.Write("fuzz.wxd", a_Data, textSize);
    const size_t pictureStart = textSize < a_Size ? textSize + 1 : a_Size;
    folder.Write("data.tga", a_Data + pictureStart, a_Size - pictureStart);
    folder.Write("data.bmp", a_Data + pictureStart, a_Size - pictureStart);
    try
    {
        TWexWXDLoader loader("fuzz.wxd");
        const TWexAnimationProperties& properties = loader.Properties();
        if (properties.FrameCount == 0 || properties.Loop.LoopEndIndex >= properties.FrameCount ||
            properties.Loop.LoopStartIndex > properties.Loop.LoopEndIndex)
            std::abort();
        for (uint32_t index = 0; index < properties.FrameCount && index < 16; ++index)
        {
            const vcl::TDIB* frame = loader.GetFrame(index);
            if (frame == nullptr)
                std::abort();
        }
        Play("fuzz.wxd");
    }
    catch (const vcl::Exception&)
    {
        return 0;
    }
    return 0;
}
