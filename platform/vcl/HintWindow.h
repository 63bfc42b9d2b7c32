#pragma once
// The hint window: a borderless pop-up that stays on top without taking the activation
// and shows a hint text in the screen's hint font on the hint colour. The application
// makes one of the class a hint asks for and owns it; classes derived from it may show
// hints of their own making (ActivateHintData hands them the hint's data).

#include "vcl/CustomControl.h"

#include <string>

namespace vcl
{
class THintWindow;

// Makes a hint window owned by a_Owner; two classes are the same class when their
// makers are the same function.
using THintWindowClass = THintWindow* (*)(TComponent* a_Owner);
template <class T> THintWindow* MakeHintWindow(TComponent* a_Owner)
{
    return new T(a_Owner);
}

class THintWindow : public TCustomControl
{
public:
    explicit THintWindow(TComponent* a_Owner);
    ~THintWindow() noexcept(false) override;

    // The rectangle (from 0, 0) that a_Hint needs broken at words within a_MaxWidth,
    // with room for the frame.
    virtual RECT CalcHintRect(int a_MaxWidth, const std::string& a_Hint, TObject* a_Data);
    // Shows a_Hint at a_Rect (screen coordinates) on top of everything, without
    // taking the activation.
    virtual void ActivateHint(const RECT& a_Rect, const std::string& a_Hint);
    // ActivateHint; a derived class takes a_Data first.
    virtual void ActivateHintData(const RECT& a_Rect, const std::string& a_Hint, TObject* a_Data);
    // True for the messages that end a hint: keys, mouse buttons and activation changes.
    virtual bool IsHintMsg(const MSG& a_Message);
    // The window goes (the hint disappears); the next ActivateHint makes it again.
    void ReleaseHandle() { DestroyHandle(); }

protected:
    // A pop-up that stays on top, as a tool window.
    void CreateParams(TCreateParams& a_Params) override;
    // A one-pixel frame, the hint colour inside, the caption broken at words.
    void Paint() override;
};
} // namespace vcl
