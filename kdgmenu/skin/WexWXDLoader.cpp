/*
 * Turns an INI description into an animation's properties and frame pictures. Opening reads the
 * properties first and the frame file names second, because the frame count and the strip flag
 * decide how many names are looked up. The picture files are only checked for existence then;
 * GetFrame loads the wanted file anew on each call, and copies it or cuts and scales it out of a
 * strip. The result sits in one picture owned by the loader, so the next GetFrame call overwrites
 * what an earlier pointer shows.
 */
#include "WexWXDLoader.h"

#include "Targa.h"
#include "WexFileExtension.h"

#include "crt/Path.h"
#include "vcl/FileInfo.h"

#include <algorithm>

namespace
{
const char* const PROPERTIES = "Properties";
const char* const FRAMES = "Frames";

// Each pixel of a_Target takes the pixel of a_Area that it falls on.
void CopyScaled(const vcl::TDIB& a_Source, const RECT& a_Area, vcl::TDIB& a_Target)
{
    const int64_t areaWidth = a_Area.right - a_Area.left;
    const int64_t areaHeight = a_Area.bottom - a_Area.top;
    if (areaWidth <= 0 || areaHeight <= 0)
        return;
    const int pixelSize = a_Target.BitCount() / 8;
    for (int y = 0; y < a_Target.Height(); ++y)
    {
        uint8_t* row = a_Target.ScanLine(y);
        // The 64-bit product cannot overflow, and since y stays below the target's height the
        // quotient stays below the area's: 100 source rows on 50 target rows send y 49 to 49 * 100
        // / 50 = 98.
        const int sourceY = a_Area.top + static_cast<int>(y * areaHeight / a_Target.Height());
        for (int x = 0; x < a_Target.Width(); ++x)
        {
            const int sourceX = a_Area.left + static_cast<int>(x * areaWidth / a_Target.Width());
            const uint32_t colour = a_Source.PixelRgb(sourceX, sourceY);
            uint8_t* pixel = row + x * pixelSize;
            pixel[0] = static_cast<uint8_t>(colour);
            pixel[1] = static_cast<uint8_t>(colour >> 8);
            pixel[2] = static_cast<uint8_t>(colour >> 16);
        }
    }
}

bool HasFolderPart(const std::string& a_FileName)
{
    return a_FileName.find_first_of("\\/:") != std::string::npos;
}
} // namespace

std::unique_ptr<vcl::TDIB> CreateFramePicture(const std::string& a_FileName)
{
    const std::string extension = LowerFileExtension(a_FileName);
    if (extension == ".tga")
        return std::make_unique<TTarga>();
    if (extension == ".bmp")
        return std::make_unique<vcl::TDIB>();
    VCL_ASSERT(false, " Unhandled case-part");
    return nullptr;
}

TWexWXDLoader::TWexWXDLoader(const std::string& a_FileName) : TWexAnimationLoader(a_FileName)
{
    Open();
}

TWexWXDLoader::~TWexWXDLoader()
{
    Close();
}

void TWexWXDLoader::Open()
{
    VCL_ASSERT(vcl::FileExists(FileName()),
               ClassName() + ".Open" + ": " + vcl::Format(" File \"%s\" not found", FileName().c_str()));
    // The platform's INI class reads a bare name from the Windows folder: name the
    // current folder so that the file checked above is the one read.
    m_IniFile = std::make_unique<vcl::TIniFile>(HasFolderPart(FileName()) ? FileName() : ".\\" + FileName());
    ReadProperties();
    ReadFrameFiles();
}

void TWexWXDLoader::Close()
{
    m_IniFile.reset();
    m_FrameFiles.clear();
}

void TWexWXDLoader::ReadProperties()
{
    vcl::TIniFile& ini = *m_IniFile;
    const int32_t frameCount = ini.ReadInteger(PROPERTIES, "FrameCount", 1);
    const int32_t frameWidth = ini.ReadInteger(PROPERTIES, "FrameWidth", 1);
    const int32_t frameHeight = ini.ReadInteger(PROPERTIES, "FrameHeight", 1);
    // Tested while still signed: as an unsigned number a count of -3 would be 4294967293 frames.
    if (frameCount < 1 || frameWidth > MAX_FRAME_SIZE || frameHeight > MAX_FRAME_SIZE)
        throw vcl::ERangeError("Range check error");
    m_Properties.FrameCount = static_cast<uint32_t>(frameCount);
    // A negative rate becomes 0 here, or the conversion would turn -5 into a huge rate.
    m_Properties.SetFramesPerSecond(
        static_cast<uint32_t>(std::max(ini.ReadInteger(PROPERTIES, "FramesPerSecond", 1), 0)));
    m_Properties.FrameWidth = frameWidth;
    m_Properties.FrameHeight = frameHeight;
    TWexLoopProperties& loop = m_Properties.Loop;
    loop.HasLoop = ini.ReadBool(PROPERTIES, "HasLoop", false);
    loop.LoopCount = static_cast<uint32_t>(ini.ReadInteger(PROPERTIES, "LoopCount", 0));
    loop.LoopStartIndex = static_cast<uint32_t>(ini.ReadInteger(PROPERTIES, "LoopStartIndex", 0));
    loop.LoopEndIndex = static_cast<uint32_t>(ini.ReadInteger(PROPERTIES, "LoopEndIndex", frameCount - 1));
    // Needs the frame count and both loop indices, so it comes after them: six frames with a loop
    // from 9 to 20 end up with 5 to 5.
    m_Properties.HoldLoopInside();
    m_AnimationType = static_cast<uint8_t>(ini.ReadInteger(PROPERTIES, "AnimationType", 1));
    m_Strip = m_AnimationType == 1;
}

void TWexWXDLoader::ReadFrameFiles()
{
    const std::string folder = crt::splitpath(FileName()).Folder;
    const uint32_t keys = m_Strip ? 1 : m_Properties.FrameCount;
    for (uint32_t key = 0; key < keys; ++key)
    {
        std::string name = m_IniFile->ReadString(FRAMES, std::to_string(key), "");
        VCL_ASSERT(!name.empty(),
                   ClassName() + ".Open" + ": " + vcl::Format("WXD File: Missing frame %u", key));
        // A bare name belongs to the description's folder: "a.bmp" in "Anim\two.wxd" becomes
        // "Anim\a.bmp". "Other\b.tga" stays as it is and is looked up from the current folder.
        if (!HasFolderPart(name))
            name = folder + name;
        VCL_ASSERT(vcl::FileExists(name),
                   ClassName() + ".Open" + ": " + vcl::Format(" File \"%s\" not found", name.c_str()));
        m_FrameFiles.push_back(std::move(name));
    }
}

vcl::TDIB* TWexWXDLoader::GetFrame(uint32_t a_Index)
{
    VCL_ASSERT(a_Index < m_Properties.FrameCount, ClassName() + ".GetFrame" + ": " + "WXD Frame index error");
    // Emptied first, so that the early returns hand out an empty picture and not the previous
    // frame.
    m_Frame.Clear();
    if (m_Properties.FrameCount == 0 || m_FrameFiles.empty())
        return &m_Frame;
    const std::string& file = m_FrameFiles[m_Strip ? 0 : a_Index];
    if (!vcl::FileExists(file))
        return &m_Frame;
    std::unique_ptr<vcl::TDIB> picture = CreateFramePicture(file);
    picture->LoadFromFile(file);
    if (!m_Strip)
    {
        m_Frame.Assign(*picture);
        return &m_Frame;
    }
    m_Frame.SetSize(m_Properties.FrameWidth, m_Properties.FrameHeight, 24);
    // Rounds down: 803 columns for 8 frames give 100 each, and the last 3 belong to no frame. With
    // more frames than columns the width is 0 and CopyScaled copies nothing.
    const int stripFrameWidth =
        static_cast<int>(picture->Width() / static_cast<int64_t>(m_Properties.FrameCount));
    // a_Index < FrameCount, so the part starts within the strip.
    const int left = static_cast<int>(a_Index * static_cast<int64_t>(stripFrameWidth));
    CopyScaled(*picture, {left, 0, left + stripFrameWidth, picture->Height()}, m_Frame);
    return &m_Frame;
}
