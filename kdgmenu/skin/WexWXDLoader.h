#pragma once
// The loader of WXD animation descriptions: an INI file whose [Properties] give the
// frame count, rate, size, loop and kind, and whose [Frames] name Targa or bitmap
// files, either one strip holding all frames side by side (AnimationType=1) or one
// file per frame. Frame files are read from disk on every request. The INI file stays
// open until the loader closes.

#include "WexAnimationLoader.h"

#include "vcl/IniFiles.h"

class TWexWXDLoader : public TWexAnimationLoader
{
public:
    // Opens the description: a missing file, a missing or absent frame file are
    // assertion failures "<Class>.Open: <text>"; a frame count below 1 or a frame size
    // above MAX_FRAME_SIZE raises the range error.
    explicit TWexWXDLoader(const std::string& a_FileName);
    ~TWexWXDLoader() override;

    // The frame at a_Index at FrameWidth x FrameHeight and 24 bits (a strip's part
    // scaled to it), or a copy of the frame's own file; empty when the file has gone.
    // a_Index >= FrameCount: assertion failure "<Class>.GetFrame: WXD Frame index error".
    vcl::TDIB* GetFrame(uint32_t a_Index) override;

    uint8_t AnimationType() const { return m_AnimationType; }
    bool Strip() const { return m_Strip; }
    const std::vector<std::string>& FrameFiles() const { return m_FrameFiles; }

protected:
    void Open() override;
    void Close() override;

private:
    void ReadProperties();
    void ReadFrameFiles();

    vcl::TDIB m_Frame;
    uint8_t m_AnimationType = 1;
    bool m_Strip = true;
    std::vector<std::string> m_FrameFiles;
    std::unique_ptr<vcl::TIniFile> m_IniFile;
};

// A new, empty picture of the class for a frame file: ".tga" a Targa, ".bmp" a DIB;
// any other extension is an assertion failure " Unhandled case-part".
std::unique_ptr<vcl::TDIB> CreateFramePicture(const std::string& a_FileName);
