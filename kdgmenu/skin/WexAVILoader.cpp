/*
 * Plays the part of an animation source for AVI files through the Video for Windows library.
 * Construction opens the file, its video stream and a frame decoder, and fills in the animation's
 * properties; GetFrame then decodes one frame at a time into a single 24-bit DIB. Each failure
 * while opening goes through OpenFailed, which releases what was acquired before it raises the
 * error.
 */
#include "WexAVILoader.h"

#include "vcl/Canvas.h"

#include "win32/GdiBlit.h"

TWexAVILoader::TWexAVILoader(const std::string& a_FileName) : TWexAnimationLoader(a_FileName)
{
    Open();
}

TWexAVILoader::~TWexAVILoader()
{
    Close();
}

void TWexAVILoader::Open()
{
    AVIFileInit();
    // Noted at once, so that Close balances AVIFileInit even when the next call fails.
    m_Initialised = true;
    if (AVIFileOpenA(&m_File, FileName().c_str(), OF_READ, nullptr) != AVIERR_OK)
        OpenFailed("AVIFileOpen Error on %s.");
    if (AVIFileGetStream(m_File, &m_VideoStream, streamtypeVIDEO, 0) != AVIERR_OK)
        OpenFailed("AVIFileGetStream Error in %s.");
    m_Frames = AVIStreamGetFrameOpen(m_VideoStream, nullptr);
    if (m_Frames == nullptr)
        OpenFailed("No decompressor found for AVI file: %s.");
    // Sound is optional: a file without an audio stream still opens.
    if (AVIFileGetStream(m_File, &m_AudioStream, streamtypeAUDIO, 0) != AVIERR_OK)
        m_AudioStream = nullptr;
    AVIStreamInfoA(m_VideoStream, &m_StreamInfo, sizeof(m_StreamInfo));
    if (m_StreamInfo.dwScale == 0)
        OpenFailed("AVI stream of %s has no frame rate.");
    m_Properties.FrameCount = m_StreamInfo.dwLength;
    // Whole-number division: a rate of 30000 with a scale of 1001 gives 29. The zero scale was
    // ruled out above.
    m_Properties.SetFramesPerSecond(m_StreamInfo.dwRate / m_StreamInfo.dwScale);
    m_Properties.FrameWidth = m_StreamInfo.rcFrame.right - m_StreamInfo.rcFrame.left;
    m_Properties.FrameHeight = m_StreamInfo.rcFrame.bottom - m_StreamInfo.rcFrame.top;
    m_Properties.Loop.HasLoop = false;
    m_Properties.Loop.LoopCount = 0;
    m_Properties.Loop.LoopStartIndex = m_StreamInfo.dwStart;
    m_Properties.Loop.LoopEndIndex = m_Properties.FrameCount - 1;
    m_Properties.HoldLoopInside();
    // Tested before SetSize, so that oversized frames never reach the allocation.
    if (m_Properties.FrameWidth > MAX_FRAME_SIZE || m_Properties.FrameHeight > MAX_FRAME_SIZE)
        OpenFailed("AVI frames of %s are too large.");
    m_Frame.SetSize(m_Properties.FrameWidth, m_Properties.FrameHeight, 24);
}

void TWexAVILoader::OpenFailed(const char* a_Text)
{
    // The constructor calls Open, and a constructor that throws gets no destructor call, so the
    // release has to happen here.
    Close();
    vcl::AssertionFailed(ClassName() + ".Open" + ": " + vcl::Format(a_Text, FileName().c_str()), __FILE__,
                         __LINE__);
}

// Releases users before what they use: decoder, streams, file, then the library. The cleared
// fields make a second call harmless, as after a failed Open.
void TWexAVILoader::Close()
{
    if (m_Frames != nullptr)
        AVIStreamGetFrameClose(m_Frames);
    if (m_AudioStream != nullptr)
        AVIStreamRelease(m_AudioStream);
    if (m_VideoStream != nullptr)
        AVIStreamRelease(m_VideoStream);
    if (m_File != nullptr)
        AVIFileRelease(m_File);
    m_Frames = nullptr;
    m_AudioStream = nullptr;
    m_VideoStream = nullptr;
    m_File = nullptr;
    if (m_Initialised)
        AVIFileExit();
    m_Initialised = false;
}

// The returned DIB belongs to the loader and is overwritten by the next successful call; callers
// must not delete it.
vcl::TDIB* TWexAVILoader::GetFrame(uint32_t a_Index)
{
    VCL_ASSERT(a_Index >= m_StreamInfo.dwStart && a_Index < m_StreamInfo.dwLength,
               ClassName() + ".GetFrame" + ": " + "AVI Frame index error");
    const auto* packed =
        static_cast<const BITMAPINFO*>(AVIStreamGetFrame(m_Frames, static_cast<LONG>(a_Index)));
    // When nothing could be decoded, the caller gets the picture left by the previous call.
    if (packed == nullptr || m_Frame.Empty())
        return &m_Frame;
    const BITMAPINFOHEADER& header = packed->bmiHeader;
    // The pixels follow the header and its colour table in one block: a 40-byte header with 256
    // colours used puts them at byte 1064.
    const auto* pixels =
        reinterpret_cast<const uint8_t*>(packed) + header.biSize + header.biClrUsed * sizeof(RGBQUAD);
    // Source and target have the same size, so nothing is scaled; the call converts the decoder's
    // pixel format to the DIB's 24 bits.
    StretchDIBits(m_Frame.Canvas().Handle(), 0, 0, m_Properties.FrameWidth, m_Properties.FrameHeight,
                  m_StreamInfo.rcFrame.left, m_StreamInfo.rcFrame.top, m_Properties.FrameWidth,
                  m_Properties.FrameHeight, pixels, packed, DIB_RGB_COLORS, SRCCOPY);
    return &m_Frame;
}
