/*
 * Plays a sequence of bitmaps as one picture. Frames come from a loader shared through
 * TWexAnimationLoaderFactory or from m_CachedFrames, and GetFrame hides which of the two is in
 * use. Loading first empties the object, then fills m_Properties and the frame source, and starts
 * the timer if m_Playing is set. Each tick runs NextFrame, which moves m_FrameIndex, and Draw
 * shows the frame that index names. FrameCount alone decides whether the animation is empty, so
 * Clear sets it to 0 but leaves m_Playing as it was for the next load.
 */
#include "WexAnimation.h"

#include "vcl/Canvas.h"
#include "vcl/FileInfo.h"
#include "vcl/Picture.h"

#include "win32/GlobalMemory.h"

#include <cstring>

namespace
{
// Registers the animation with the picture formats while the module lives.
class TWexAnimationRegistration
{
public:
    TWexAnimationRegistration()
    {
        vcl::TPicture::RegisterFileFormat("wxd", "Harlowe WXD file",
                                          [] { return std::make_unique<TWexAnimation>(); });
        vcl::TPicture::RegisterFileFormat("avi", "Windows AVI file",
                                          [] { return std::make_unique<TWexAnimation>(); });
    }
    ~TWexAnimationRegistration()
    {
        vcl::TPicture::UnregisterFileFormat("wxd");
        vcl::TPicture::UnregisterFileFormat("avi");
    }
    TWexAnimationRegistration(const TWexAnimationRegistration&) = delete;
    TWexAnimationRegistration& operator=(const TWexAnimationRegistration&) = delete;
};

const TWexAnimationRegistration MODULE_Registration;
} // namespace

// Clear may raise EHarlowe when the loader factory is already gone, hence noexcept(false).
TWexAnimation::~TWexAnimation() noexcept(false)
{
    Clear();
}

void TWexAnimation::SetWidth(int a_Value)
{
    m_Properties.FrameWidth = a_Value;
    Changed();
}

void TWexAnimation::SetHeight(int a_Value)
{
    m_Properties.FrameHeight = a_Value;
    Changed();
}

// Takes the values over, then holds the loop below the new frame count and sends a current index
// beyond it back to 0. At index 7, a new count of 5 shows frame 0.
void TWexAnimation::SetProperties(const TWexAnimationProperties& a_Properties)
{
    m_Properties.Assign(a_Properties);
    m_Properties.HoldLoopInside();
    if (m_FrameIndex >= m_Properties.FrameCount)
        m_FrameIndex = 0;
    Changed();
}

void TWexAnimation::SetFrameIndex(uint32_t a_Index)
{
    VCL_ASSERT(a_Index < m_Properties.FrameCount,
               ClassName() + ".SetFrameIndex" + ": " + "Frame index out of bounds.");
    if (m_FrameTimer != nullptr && m_FrameTimer->Enabled())
        return;
    if (a_Index == m_FrameIndex)
        return;
    m_FrameIndex = a_Index;
    DoFrameChange();
    Changed();
}

vcl::TDIB* TWexAnimation::GetFrame(uint32_t a_Index) const
{
    VCL_ASSERT(a_Index < m_Properties.FrameCount,
               ClassName() + ".GetFrame" + ": " + "Frame index out of bounds.");
    // The cache counts only without a loader. FrameCount can exceed the cache after SetProperties,
    // and such an index yields null.
    if (m_Loader != nullptr)
        return m_Loader->GetFrame(a_Index);
    if (a_Index < m_CachedFrames.size())
        return m_CachedFrames[a_Index].get();
    return nullptr;
}

void TWexAnimation::SetPlaying(bool a_Value)
{
    if (a_Value)
        Start();
    else
        Stop();
}

void TWexAnimation::Start()
{
    if (Empty())
        return;
    m_FrameIndex = 0;
    m_LoopIterations = 0;
    m_Playing = true;
    if (m_FrameTimer == nullptr)
    {
        m_FrameTimer = std::make_unique<TWexTimer>();
        // The rate is held to 1 to 1000, so neither the divisor nor the interval can be 0: 30
        // frames per second give 33 ms, 1000 give 1 ms.
        m_FrameTimer->SetInterval(1000 / m_Properties.FramesPerSecond());
        m_FrameTimer->SetOnTimer(vcl::TNotifyEvent::Of<&TWexAnimation::NextFrame>(this));
    }
    else
    {
        m_FrameTimer->SetEnabled(true);
    }
    DoStart();
    Changed();
}

// Clears m_Playing as well, so a file loaded later does not start by itself. OnStop fires only if
// there was a timer to free.
void TWexAnimation::Stop()
{
    if (Empty())
        return;
    m_Playing = false;
    if (m_FrameTimer != nullptr)
    {
        m_FrameTimer.reset();
        DoStop();
    }
}

// The jump back is tested before the end of the animation, so a loop ending on the last frame
// repeats instead of stopping. With 10 frames, a loop from 2 to 5 and LoopCount 2, the order is 0
// to 5, 2 to 5, 2 to 5, then 6 to 9; the next tick gives 10, which is set back to 9 and stops the
// timer.
void TWexAnimation::NextFrame(vcl::TObject*)
{
    const uint32_t old = m_FrameIndex;
    m_FrameIndex = old + 1;
    const TWexLoopProperties& loop = m_Properties.Loop;
    if (loop.HasLoop && m_FrameIndex > loop.LoopEndIndex &&
        (loop.LoopCount == 0 || m_LoopIterations < loop.LoopCount))
    {
        ++m_LoopIterations;
        m_FrameIndex = loop.LoopStartIndex;
    }
    if (m_FrameIndex >= m_Properties.FrameCount)
    {
        m_FrameIndex = m_Properties.FrameCount > 0 ? m_Properties.FrameCount - 1 : 0;
        Stop();
    }
    if (m_FrameIndex != old)
        DoFrameChange();
    Changed();
}

void TWexAnimation::SetCacheFrames(bool a_Value)
{
    if (a_Value == m_CacheFrames)
        return;
    m_CacheFrames = a_Value;
    if (a_Value)
        CacheAllFrames();
}

void TWexAnimation::CacheAllFrames()
{
    if (Empty() || m_Loader == nullptr)
        return;
    // The copies are collected apart, so a frame that fails leaves the loader and the old cache in
    // place. Real copies are needed because the loader overwrites its picture on the next request.
    std::vector<std::unique_ptr<vcl::TDIB>> frames;
    for (uint32_t index = 0; index < m_Properties.FrameCount; ++index)
    {
        auto copy = std::make_unique<vcl::TDIB>();
        copy->Assign(*m_Loader->GetFrame(index));
        frames.push_back(std::move(copy));
    }
    m_CachedFrames = std::move(frames);
    SafeDeleteAnimationLoader();
}

void TWexAnimation::SetTransparent(bool a_Value)
{
    if (a_Value == m_Transparent)
        return;
    m_Transparent = a_Value;
    Changed();
}

void TWexAnimation::SetTransparentColor(vcl::TColor a_Color)
{
    if (a_Color == m_TransparentColor)
        return;
    m_TransparentColor = a_Color;
    Changed();
}

void TWexAnimation::SetTransparentMode(vcl::TTransparentMode a_Mode)
{
    if (a_Mode == m_TransparentMode)
        return;
    m_TransparentMode = a_Mode;
    Changed();
}

void TWexAnimation::Draw(vcl::TCanvas& a_Canvas, const RECT& a_Rect) const
{
    if (Empty())
        return;
    vcl::TDIB* frame = GetFrame(m_FrameIndex);
    if (frame == nullptr)
        return;
    // The frame may belong to a loader that other animations share, so each draw first puts this
    // animation's own transparency on it.
    frame->SetTransparent(m_Transparent);
    frame->SetTransparentColor(m_TransparentColor);
    frame->SetTransparentMode(m_TransparentMode);
    a_Canvas.StretchDraw(a_Rect, *frame);
}

void TWexAnimation::LoadFromFile(const std::string& a_FileName)
{
    VCL_ASSERT(vcl::FileExists(a_FileName), ClassName() + ".LoadFromFile" + ": " +
                                                vcl::Format(" File \"%s\" not found", a_FileName.c_str()));
    Clear();
    m_Loader = TWexAnimationLoaderFactory::Instance().GetLoader(a_FileName);
    if (m_Loader != nullptr)
        m_Properties.Assign(m_Loader->Properties());
    if (m_CacheFrames)
        CacheAllFrames();
    if (m_Playing)
        Start();
    Changed();
}

void TWexAnimation::SaveToFile(const std::string& a_FileName) const
{
    throw EHarlowe(ClassName(), "SafeToFile", vcl::Format("Unable to save to file %s.", a_FileName.c_str()),
                   "Function is not implemented.");
}

void TWexAnimation::LoadFromStream(vcl::TStream& a_Stream)
{
    Clear();
    try
    {
        m_Properties.LoadFromStream(a_Stream);
        for (uint32_t index = 0; index < m_Properties.FrameCount; ++index)
        {
            auto frame = std::make_unique<vcl::TDIB>();
            frame->LoadFromStream(a_Stream);
            m_CachedFrames.push_back(std::move(frame));
        }
    }
    catch (...)
    {
        Clear();
        throw;
    }
    if (m_Playing)
        Start();
    Changed();
}

void TWexAnimation::SaveToStream(vcl::TStream& a_Stream) const
{
    m_Properties.SaveToStream(a_Stream);
    // Written for a frame that GetFrame cannot supply, so the stream still holds FrameCount
    // pictures, as LoadFromStream expects.
    const vcl::TDIB none;
    for (uint32_t index = 0; index < m_Properties.FrameCount; ++index)
    {
        const vcl::TDIB* frame = GetFrame(index);
        (frame != nullptr ? *frame : none).SaveToStream(a_Stream);
    }
}

void TWexAnimation::SaveToClipboardFormat(UINT& a_Format, HANDLE& a_Data) const
{
    vcl::TMemoryStream stream;
    SaveToStream(stream);
    const std::vector<uint8_t>& bytes = stream.Bytes();
    // The block passes to the caller; if the allocation fails, a_Data is null while a_Format is
    // still set.
    a_Data = GlobalAlloc(GHND, bytes.size());
    if (a_Data != nullptr && !bytes.empty())
    {
        std::memcpy(GlobalLock(a_Data), bytes.data(), bytes.size());
        GlobalUnlock(a_Data);
    }
    a_Format = CF_WEXANIMATION;
}

void TWexAnimation::LoadFromClipboardFormat(UINT a_Format, HANDLE a_Data)
{
    VCL_ASSERT(a_Format == CF_WEXANIMATION,
               ClassName() + ".LoadFromClipboardFormat" + ": " + "Wrong clipboard data format.");
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(a_Data));
    std::vector<uint8_t> copy;
    if (bytes != nullptr)
    {
        // GlobalSize may be larger than the size once asked for; the surplus is left unread
        // because LoadFromStream takes only as many frames as the properties announce.
        copy.assign(bytes, bytes + GlobalSize(a_Data));
        GlobalUnlock(a_Data);
    }
    vcl::TMemoryStream stream(std::move(copy));
    LoadFromStream(stream);
}

void TWexAnimation::Assign(const TWexAnimation* a_Source)
{
    // Clear below would otherwise empty the source itself.
    if (a_Source == this)
        return;
    Clear();
    if (a_Source == nullptr)
    {
        Changed();
        return;
    }
    if (a_Source->m_Loader != nullptr)
    {
        // Asking by file name counts this animation as a further user; if the file's age has
        // changed since, a new loader is opened instead.
        m_Loader = TWexAnimationLoaderFactory::Instance().GetLoader(a_Source->m_Loader->FileName());
    }
    else
    {
        for (const auto& frame : a_Source->m_CachedFrames)
        {
            auto copy = std::make_unique<vcl::TDIB>();
            copy->Assign(*frame);
            m_CachedFrames.push_back(std::move(copy));
        }
    }
    // Copied after the frames, so a failure above leaves FrameCount at 0. Copying m_Playing below
    // starts no timer.
    m_Properties.Assign(a_Source->m_Properties);
    m_Playing = a_Source->m_Playing;
    m_FrameIndex = a_Source->m_FrameIndex;
    m_CacheFrames = a_Source->m_CacheFrames;
    m_Transparent = a_Source->m_Transparent;
    m_TransparentColor = a_Source->m_TransparentColor;
    m_TransparentMode = a_Source->m_TransparentMode;
    Changed();
}

void TWexAnimation::Clear()
{
    // The timer goes first so that no tick can run on a half-cleared animation.
    m_FrameTimer.reset();
    if (m_Loader != nullptr)
        SafeDeleteAnimationLoader();
    m_Properties.FrameCount = 0;
    m_FrameIndex = 0;
    m_CachedFrames.clear();
}

void TWexAnimation::SafeDeleteAnimationLoader()
{
    // Instance would build a new factory after program end, one that knows nothing of m_Loader;
    // Existing returns null then.
    TWexAnimationLoaderFactory* factory = TWexAnimationLoaderFactory::Existing();
    if (factory == nullptr)
        throw EHarlowe(ClassName(), "SafeDeleteAnimationLoader",
                       "Could not delete because the application has already been finalized.",
                       "Make sure everything has been freed before the application is closed.");
    factory->ReleaseLoader(m_Loader);
    m_Loader = nullptr;
}

void TWexAnimation::DoFrameChange()
{
    if (m_OnFrameChange.Method != nullptr)
        m_OnFrameChange(this);
}

void TWexAnimation::DoStart()
{
    if (m_OnStart.Method != nullptr)
        m_OnStart(this);
}

void TWexAnimation::DoStop()
{
    if (m_OnStop.Method != nullptr)
        m_OnStop(this);
}
