#pragma once
// The skinned picture: a windowless control that shows one linked picture (a Targa,
// a bitmap or an animation's current frame) blended over its background with
// transparency and translucency. Its size is the picture's. It owns its linked
// picture and paint buffer.

#include "WexLinkedGraphic.h"

#include "vcl/Dib.h"
#include "vcl/GraphicControl.h"

#include <cstdint>

class TCustomGDIGraphic : public vcl::TGraphicControl
{
public:
    // 100 x 50 without a picture, factor 255.
    explicit TCustomGDIGraphic(vcl::TComponent* a_Owner);
    ~TCustomGDIGraphic() noexcept(false) override;

    TWexLinkedGraphic& LinkedGraphic() { return m_LinkedGraphic; }
    // Copies a_Value, then repaint.
    virtual void SetLinkedGraphic(const TWexLinkedGraphic& a_Value);
    // On a change: store and repaint (the factor only while Translucent).
    bool Transparent() const { return m_Transparent; }
    virtual void SetTransparent(bool a_Value);
    vcl::TColor TransparentColor() const { return m_TransparentColor; }
    virtual void SetTransparentColor(vcl::TColor a_Value);
    vcl::TTransparentMode TransparentMode() const { return m_TransparentMode; }
    virtual void SetTransparentMode(vcl::TTransparentMode a_Value);
    bool Translucent() const { return m_Translucent; }
    virtual void SetTranslucent(bool a_Value);
    uint8_t TranslucencyFactor() const { return m_TranslucencyFactor; }
    virtual void SetTranslucencyFactor(uint8_t a_Value);
    // Paint requests so far, also those skipped while a paint runs.
    uint32_t NumPaints() const { return m_NumPaints; }

    // The size is the picture's, or 100 x 50 without one, whatever is asked.
    void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height) override;
    // Nothing while painting.
    void Invalidate() override;

protected:
    // The picture to paint: a DIB or an animation's current frame with the control's
    // transparency; null for other pictures.
    virtual vcl::TDIB* GetPicture();
    virtual void GraphicChanged(vcl::TObject* a_Sender);
    // The size follows the new file's picture.
    virtual void GraphicFileChanged(vcl::TObject* a_Sender);
    void Paint() override;

private:
    template <class T> void StoreAndRepaint(T& a_Field, T a_Value);

    bool m_Painting = false;
    TWexLinkedGraphic m_LinkedGraphic;
    vcl::TDIB m_Buffer;
    bool m_Transparent = false;
    vcl::TTransparentMode m_TransparentMode = vcl::TTransparentMode::tmAuto;
    vcl::TColor m_TransparentColor = 0;
    bool m_Translucent = false;
    uint8_t m_TranslucencyFactor = 255;
    uint32_t m_NumPaints = 0;
};

class TGDIGraphic : public TCustomGDIGraphic
{
public:
    using TCustomGDIGraphic::TCustomGDIGraphic;
};
