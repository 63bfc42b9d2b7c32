#pragma once
// The skinned horizontal value slider: a windowless track drawn from a linked picture
// and a needle, a skinned button placed beside it on the same parent, that is dragged
// along the track. The track takes the focus through the wrapper's companion, steps
// with the arrow, page, home and end keys, and keeps stepping by LargeChange while the
// mouse is held on it beside the needle. It owns its needle, picture, timers and
// buffer; the definition that dresses the needle it only refers to.

#include "GDIButton.h"
#include "WexLinkedGraphic.h"
#include "WexTimer.h"
#include "WinControlWrapper.h"

#include "vcl/Dib.h"

#include <memory>

class TCustomGDISlider;

// The needle of a slider, created by the slider that owns it.
class TGDISliderNeedle : public TCustomGDIButton
{
public:
    // 20 x 20; an owner that is not a slider is an assertion failure "Assertion failure".
    explicit TGDISliderNeedle(vcl::TComponent* a_Owner);

protected:
    // The slider's keys first, then the button's own.
    void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override;
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    // With the left button held: the needle follows the mouse inside the track, the
    // position follows the needle, Change.
    void MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    // Snaps to the position while the left button is still held.
    void MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    // The focus is passed on to the slider; the arrow keys are wanted.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    TCustomGDISlider* m_Slider = nullptr;
    int m_DragStartX = 0;
};

class TCustomGDISlider : public TWinControlWrapper
{
public:
    // 200 x 20, 0 to 100 at 0, steps 1 and 5, a delay of 250 ms and a repeat of 50 ms.
    explicit TCustomGDISlider(vcl::TComponent* a_Owner);
    ~TCustomGDISlider() noexcept(false) override;

    int SmallChange() const { return m_SmallChange; }
    int LargeChange() const { return m_LargeChange; }
    int Min() const { return m_Min; }
    int Max() const { return m_Max; }
    int Position() const { return m_Position; }
    void SetSmallChange(int a_Value) { m_SmallChange = a_Value; }
    void SetLargeChange(int a_Value) { m_LargeChange = a_Value; }
    // Not above Max (below Min); the needle follows; Position is not limited again.
    virtual void SetMin(int a_Value);
    virtual void SetMax(int a_Value);
    // Limited to Max, then to Min; on a change the needle follows, then Change.
    virtual void SetPosition(int a_Value);
    TGDIButtonDefinition* Definition() const { return m_Definition; }
    // The needle's definition too; with one, the slider is as high as it.
    virtual void SetDefinition(TGDIButtonDefinition* a_Value);
    uint32_t DelayTime() const { return m_DelayTime; }
    void SetDelayTime(uint32_t a_Value) { m_DelayTime = a_Value; }
    uint32_t RepeatTime() const { return m_RepeatTime; }
    void SetRepeatTime(uint32_t a_Value) { m_RepeatTime = a_Value; }
    // Held until its parent destroys it.
    TGDISliderNeedle& Needle() const { return *m_Needle; }
    TWexLinkedGraphic& LinkedGraphic() { return m_LinkedGraphic; }
    // Copies a_Value, then repaint.
    void SetLinkedGraphic(const TWexLinkedGraphic& a_Value);
    void SetOnChange(vcl::TNotifyEvent a_Event) { m_OnChange = a_Event; }

    // On a change: store and repaint (the factor only while Translucent).
    bool Transparent() const { return m_Transparent; }
    void SetTransparent(bool a_Value);
    vcl::TTransparentMode TransparentMode() const { return m_TransparentMode; }
    void SetTransparentMode(vcl::TTransparentMode a_Value);
    vcl::TColor TransparentColor() const { return m_TransparentColor; }
    void SetTransparentColor(vcl::TColor a_Value);
    bool Translucent() const { return m_Translucent; }
    void SetTranslucent(bool a_Value);
    uint8_t TranslucencyFactor() const { return m_TranslucencyFactor; }
    void SetTranslucencyFactor(uint8_t a_Value);

    // A non-empty track picture fixes the size; the buffer follows; the needle too.
    void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height) override;
    // The needle follows to the same parent.
    void SetParent(vcl::TWinControl* a_Parent) override;
    // The needle moves with the track and stays above it.
    void SetZOrder(bool a_TopMost) override;
    // Nothing while painting.
    void Invalidate() override;

    // The needle to the position; Max = Min pins both to the left end.
    virtual void UpdateNeedle();
    // The position from the needle, without limits or Change.
    virtual void UpdatePositionFromNeedle();
    // Fires OnChange.
    virtual void Change();
    // Steps for the arrow, page, home and end keys after OnKeyDown.
    void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override;

protected:
    void Paint() override;
    // A left press steps by LargeChange towards the press and arms the delay timer.
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    // Both timers stop.
    void MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    // The needle is shown while the slider is visible and enabled; the arrow keys are
    // wanted.
    void WndProc(vcl::TMessage& a_Message) override;
    // The needle is dropped when its parent destroys it first.
    void Notification(vcl::TComponent* a_Component, vcl::TOperation a_Operation) override;

private:
    void DelayElapsed(vcl::TObject* a_Sender);
    void RepeatElapsed(vcl::TObject* a_Sender);
    void GraphicChanged(vcl::TObject* a_Sender);
    void GraphicFileChanged(vcl::TObject* a_Sender);
    // The track picture with the slider's transparency; null when it has no DIB.
    vcl::TDIB* GetTrackImage();
    void StopTimers();
    template <class T> void StoreAndRepaint(T& a_Field, T a_Value);

    int m_SmallChange = 1;
    int m_LargeChange = 5;
    int m_Min = 0;
    int m_Max = 100;
    int m_Position = 0;
    TGDIButtonDefinition* m_Definition = nullptr;
    TGDISliderNeedle* m_Needle = nullptr;
    uint32_t m_DelayTime = 250;
    uint32_t m_RepeatTime = 50;
    TWexTimer m_DelayTimer;
    TWexTimer m_RepeatTimer;
    vcl::TNotifyEvent m_OnChange;
    bool m_Painting = false;
    TWexLinkedGraphic m_LinkedGraphic;
    vcl::TDIB m_Buffer;
    bool m_Transparent = false;
    vcl::TTransparentMode m_TransparentMode = vcl::TTransparentMode::tmAuto;
    vcl::TColor m_TransparentColor = 0;
    bool m_Translucent = false;
    uint8_t m_TranslucencyFactor = 255;
};

class TGDISlider : public TCustomGDISlider
{
public:
    using TCustomGDISlider::TCustomGDISlider;
};
