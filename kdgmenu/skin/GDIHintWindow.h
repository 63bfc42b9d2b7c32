#pragma once
// The hint of the skinned button. The platform's hint window stays at zero size; the
// hint seen is a windowless control placed on the form that holds the button
// definition's owner, drawn with the definition's hint picture and hint font. The
// hint window owns that control while the hint shows; the definition it only reads.

#include "GDIButtonDefinition.h"

#include "vcl/Form.h"
#include "vcl/GraphicControl.h"
#include "vcl/HintWindow.h"

class TGDIHintWindow;

class TGDIHint : public vcl::TGraphicControl
{
public:
    // An owner that is not a TGDIHintWindow is an assertion failure "<Class>.Create:
    // Object has wrong owner, it must be created by a TGDIHintWindow class."; placed on
    // the hint window's form, in front.
    explicit TGDIHint(vcl::TComponent* a_Owner);

    TGDIButtonDefinition* Definition() const { return m_Definition; }
    void SetDefinition(TGDIButtonDefinition* a_Value) { m_Definition = a_Value; }
    // The rectangle from (0, 0) that the text needs broken at words, within the hint
    // picture's width (a_MaxWidth without one); a_Data must be a button definition
    // ("Assertion failure").
    RECT CalcHintRect(int a_MaxWidth, const std::string& a_Hint, vcl::TObject* a_Data);
    // a_Rect (screen) on the form, kept 20 pixels inside its outer size; the text;
    // brought to the front and repainted.
    void Place(RECT a_Rect, const std::string& a_Hint);

protected:
    // The hint picture (or a pale yellow box), then the text in the hint font.
    void Paint() override;
    // Outside placing, a new text sizes the hint to it.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    vcl::TForm* m_Form = nullptr;
    TGDIButtonDefinition* m_Definition = nullptr;
    bool m_Placing = false;
};

class TGDIHintWindow : public vcl::THintWindow
{
public:
    using vcl::THintWindow::THintWindow;
    ~TGDIHintWindow() noexcept(false) override;

    // The form of the definition's owning control, then the hint's rectangle.
    RECT CalcHintRect(int a_MaxWidth, const std::string& a_Hint, vcl::TObject* a_Data) override;
    // The hint takes the definition, then ActivateHint.
    void ActivateHintData(const RECT& a_Rect, const std::string& a_Hint, vcl::TObject* a_Data) override;
    // The hint is placed; this window shows at a_Rect's corner with no size.
    void ActivateHint(const RECT& a_Rect, const std::string& a_Hint) override;
    // The platform's answer; a hidden window also frees the hint.
    bool IsHintMsg(const MSG& a_Message) override;

    vcl::TForm* Form() const { return m_Form; }
    // The hint on show; null when there is none.
    TGDIHint* Hint() const { return m_Hint; }

protected:
    // The hint paints itself on its form; the window has no face.
    void Paint() override {}
    void Notification(vcl::TComponent* a_Component, vcl::TOperation a_Operation) override;

private:
    // The form that holds the definition's owner, or an assertion failure
    // "<Class>.GetFormData: Could not acquire the form for the Hint".
    void GetFormData(vcl::TObject* a_Data);
    TGDIHint& NeededHint();

    TGDIHint* m_Hint = nullptr;
    vcl::TForm* m_Form = nullptr;
};
