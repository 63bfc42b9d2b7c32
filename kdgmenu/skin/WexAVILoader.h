#pragma once
// The loader of AVI movies: the first video stream's frames through the video calls,
// drawn into one 24-bit frame picture. The file and its streams stay open until the
// loader closes.

#include "WexAnimationLoader.h"

#include "win32/Avi.h"

class TWexAVILoader : public TWexAnimationLoader
{
public:
    // Opens the movie; failures are assertion failures "<Class>.Open: <text>" after
    // whatever was opened is released. A stream without a frame rate fails too.
    explicit TWexAVILoader(const std::string& a_FileName);
    ~TWexAVILoader() override;

    // The frame at a_Index; outside the stream an assertion failure
    // "<Class>.GetFrame: AVI Frame index error".
    vcl::TDIB* GetFrame(uint32_t a_Index) override;

protected:
    void Open() override;
    void Close() override;

private:
    // Releases what is open, then fails with a_Text formatted with the file name.
    [[noreturn]] void OpenFailed(const char* a_Text);

    PAVIFILE m_File = nullptr;
    PAVISTREAM m_VideoStream = nullptr;
    PGETFRAME m_Frames = nullptr;
    PAVISTREAM m_AudioStream = nullptr;
    AVISTREAMINFOA m_StreamInfo{};
    vcl::TDIB m_Frame;
    bool m_Initialised = false;
};
