#pragma once
// The animation picture: frames from a shared loader (a WXD description or an AVI
// movie) or held in memory, played on a frame timer with an optional loop. Drawing
// shows the current frame; every step fires the change event, so the controls
// showing the animation repaint. The animation owns its properties, its cached
// frames and its timer; the loader belongs to the factory, which counts its users.
// The picture formats know it as "wxd" and "avi" while the module lives.

#include "WexAnimationLoader.h"
#include "WexTimer.h"

#include "vcl/Dib.h"
#include "vcl/Graphic.h"

#include <memory>
#include <vector>

class TWexAnimation : public vcl::TGraphic
{
public:
    // The clipboard format of the animation's stream form.
    static constexpr UINT CF_WEXANIMATION = 130;

    TWexAnimation() = default;
    ~TWexAnimation() noexcept(false) override;

    // FrameCount 0.
    bool Empty() const override { return m_Properties.FrameCount == 0; }
    int Width() const override { return m_Properties.FrameWidth; }
    int Height() const override { return m_Properties.FrameHeight; }
    // Store and fire the change event.
    void SetWidth(int a_Value);
    void SetHeight(int a_Value);

    const TWexAnimationProperties& Properties() const { return m_Properties; }
    virtual void SetProperties(const TWexAnimationProperties& a_Properties);
    uint32_t FrameIndex() const { return m_FrameIndex; }
    // Ignored while the frame timer runs; a_Index >= FrameCount is an assertion
    // failure "<Class>.SetFrameIndex: Frame index out of bounds.".
    virtual void SetFrameIndex(uint32_t a_Index);
    // The frame at a_Index from the loader or the cache; null without either.
    // a_Index >= FrameCount: assertion failure "<Class>.GetFrame: Frame index out of bounds.".
    virtual vcl::TDIB* GetFrame(uint32_t a_Index) const;
    // The loader in use; null while empty or cached.
    const TWexAnimationLoader* Loader() const { return m_Loader; }

    bool Playing() const { return m_Playing; }
    virtual void SetPlaying(bool a_Value);
    // From the first frame; nothing while empty. A new file starts by itself.
    void Start();
    // Frees the frame timer; nothing while empty.
    void Stop();
    // One step of the frame timer: the next frame, through the loop while it has
    // jumps left, stopping on the last frame.
    virtual void NextFrame(vcl::TObject* a_Sender = nullptr);
    // True while the frame timer exists.
    bool TimerRunning() const { return m_FrameTimer != nullptr; }
    // The loop's jumps back so far.
    uint32_t LoopIterations() const { return m_LoopIterations; }

    bool CacheFrames() const { return m_CacheFrames; }
    virtual void SetCacheFrames(bool a_Value);
    // The loader's frames copied into memory and the loader released.
    virtual void CacheAllFrames();

    bool Transparent() const override { return m_Transparent; }
    void SetTransparent(bool a_Value) override;
    vcl::TColor TransparentColor() const { return m_TransparentColor; }
    virtual void SetTransparentColor(vcl::TColor a_Color);
    vcl::TTransparentMode TransparentMode() const { return m_TransparentMode; }
    virtual void SetTransparentMode(vcl::TTransparentMode a_Mode);

    // The current frame with the animation's transparency, stretched into a_Rect.
    void Draw(vcl::TCanvas& a_Canvas, const RECT& a_Rect) const override;

    // A missing file is an assertion failure "<Class>.LoadFromFile:  File "<name>" not
    // found"; the loader's failures pass through, leaving the animation empty.
    void LoadFromFile(const std::string& a_FileName) override;
    // Not supported: raises EHarlowe.
    void SaveToFile(const std::string& a_FileName) const override;
    // The 29-byte properties, then FrameCount DIBs in their BMP stream form.
    void LoadFromStream(vcl::TStream& a_Stream) override;
    void SaveToStream(vcl::TStream& a_Stream) const override;
    // The stream form in a new global memory block of format CF_WEXANIMATION.
    void SaveToClipboardFormat(UINT& a_Format, HANDLE& a_Data) const;
    // Only CF_WEXANIMATION: else an assertion failure
    // "<Class>.LoadFromClipboardFormat: Wrong clipboard data format.".
    void LoadFromClipboardFormat(UINT a_Format, HANDLE a_Data);

    // Null: empty. Another animation: its loader shared or its frames copied, and its
    // settings taken over.
    void Assign(const TWexAnimation* a_Source);
    // The timer freed, the loader released, the frames dropped: empty.
    void Clear();

    const vcl::TNotifyEvent& OnFrameChange() const { return m_OnFrameChange; }
    void SetOnFrameChange(vcl::TNotifyEvent a_Event) { m_OnFrameChange = a_Event; }
    const vcl::TNotifyEvent& OnStart() const { return m_OnStart; }
    void SetOnStart(vcl::TNotifyEvent a_Event) { m_OnStart = a_Event; }
    const vcl::TNotifyEvent& OnStop() const { return m_OnStop; }
    void SetOnStop(vcl::TNotifyEvent a_Event) { m_OnStop = a_Event; }

protected:
    virtual void DoFrameChange();
    virtual void DoStart();
    virtual void DoStop();

private:
    // Gives the loader back to the factory; after program end raises EHarlowe.
    void SafeDeleteAnimationLoader();

    bool m_Playing = true;
    TWexAnimationLoader* m_Loader = nullptr;
    TWexAnimationProperties m_Properties;
    uint32_t m_FrameIndex = 0;
    std::vector<std::unique_ptr<vcl::TDIB>> m_CachedFrames;
    uint32_t m_LoopIterations = 0;
    bool m_CacheFrames = false;
    std::unique_ptr<TWexTimer> m_FrameTimer;
    bool m_Transparent = false;
    vcl::TColor m_TransparentColor = 0;
    vcl::TTransparentMode m_TransparentMode = vcl::TTransparentMode::tmAuto;
    vcl::TNotifyEvent m_OnFrameChange;
    vcl::TNotifyEvent m_OnStart;
    vcl::TNotifyEvent m_OnStop;
};
