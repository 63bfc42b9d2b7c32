#pragma once
// TWexButton: an owner-drawn push button with a glyph beside its caption, and the
// predefined kinds that give it glyph, caption, default or cancel role and modal
// result at once. It owns its glyph and the canvas it draws with.

#include "ButtonGlyph.h"
#include "WexButtonKinds.h"

#include "vcl/Button.h"

#include <memory>

class TWexButton : public vcl::TButton
{
public:
    // 104 x 24, glyph left, Margin 4, Spacing 4, caption in the button text colour.
    explicit TWexButton(vcl::TComponent* a_Owner);
    ~TWexButton() noexcept(false) override;

    const vcl::TBitmap& Glyph() const { return m_Glyph->Glyph(); }
    // A glyph set by hand makes the kind read bkCustom.
    void SetGlyph(const vcl::TBitmap* a_Value);
    int NumGlyphs() const { return m_Glyph->NumGlyphs(); }
    void SetNumGlyphs(int a_Value) { m_Glyph->SetNumGlyphs(a_Value); }
    // bkCustom once Default, Cancel or ModalResult no longer match the kind, or a glyph
    // was set by hand.
    TWexButtonKind Kind() const;
    // Another kind than bkCustom sets Default (bkOK), Cancel (bkCancel), the caption
    // (when the kind has one), ModalResult and the glyph (two images).
    void SetKind(TWexButtonKind a_Value);
    TWexButtonLayout Layout() const { return m_Layout; }
    void SetLayout(TWexButtonLayout a_Value);
    int Margin() const { return m_Margin; }
    // Values below -1 are ignored; -1 centres.
    void SetMargin(int a_Value);
    int Spacing() const { return m_Spacing; }
    void SetSpacing(int a_Value);
    TWexButtonStyle Style() const { return m_Style; }
    void SetStyle(TWexButtonStyle a_Value) { m_Style = a_Value; }
    // A bkHelp button shows the nearest help context instead of clicking when there is one.
    void Click() override;

protected:
    // Owner-drawn; the font is set to 8 points when the window is made.
    void CreateParams(TCreateParams& a_Params) override;
    void SetButtonStyle(bool a_Active) override;
    // The face (pressed, or the system's push frame), the active button's edge lines,
    // glyph and caption, and the focus rectangle.
    void DrawItem(const vcl::DRAWITEMSTRUCT& a_Item) override;
    // Enter and Esc reach the default and cancel handling only while DialogKeysEnabled.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    void GlyphChanged(vcl::TObject* a_Sender);

    std::unique_ptr<TButtonGlyph> m_Glyph;
    std::unique_ptr<vcl::TCanvas> m_Canvas;
    TWexButtonStyle m_Style = bsAutoDetect;
    mutable TWexButtonKind m_Kind = bkCustom;
    TWexButtonLayout m_Layout = blGlyphLeft;
    int m_Margin = 4;
    int m_Spacing = 4;
    bool m_IsFocused = false;
    bool m_GlyphAssigned = false;
};
