#pragma once
// TWexGlyphButton2: TWexButton2 with a glyph of two images (normal, disabled) left of
// its caption, and a named kind that gives caption, glyph and hint at once from the
// shared kinds resource. A "WK_HELP" button shows the help of the nearest control that
// has a help context. It owns its glyph.

#include "WexButton2.h"

#include <string>

class TWexGlyphButton2 : public TWexButton2
{
public:
    // Kind "WK_CUSTOM", Margin 4, Spacing 4, no glyph.
    explicit TWexGlyphButton2(vcl::TComponent* a_Owner);
    ~TWexGlyphButton2() noexcept(false) override;

    const vcl::TBitmap& Glyph() const { return m_Glyph; }
    // Copies a_Value, makes it transparent and sets Kind to "WK_CUSTOM".
    void SetGlyph(const vcl::TBitmap& a_Value);
    const std::string& Kind() const { return m_Kind; }
    // A kind of the kinds resource loads its caption, glyph and hint; any other value
    // reads as "WK_CUSTOM" and leaves them as they are.
    void SetKind(const std::string& a_Value);
    int Margin() const { return m_Margin; }
    void SetMargin(int a_Value);
    int Spacing() const { return m_Spacing; }
    void SetSpacing(int a_Value);
    // Caption and glyph belong in a stored form only for "WK_CUSTOM".
    bool StoresCaptionAndGlyph() const { return m_Kind == kCustomKind; }

    // A "WK_HELP" button shows the nearest help context instead of clicking when there
    // is one.
    void Click() override;

    static constexpr const char* kCustomKind = "WK_CUSTOM";

protected:
    // Copies glyph, caption and hint of the resource's item a_Index.
    virtual void LoadPropertiesFromKind(int a_Index);
    void DrawButtonContent(vcl::TCanvas& a_Canvas, RECT a_Rect, TWexButton2State a_State) override;
    // A caption changed by hand makes the kind "WK_CUSTOM".
    void WndProc(vcl::TMessage& a_Message) override;

private:
    vcl::TBitmap m_Glyph;
    std::string m_Kind = kCustomKind;
    int m_Margin = 4;
    int m_Spacing = 4;
    bool m_LoadingKind = false;
};
