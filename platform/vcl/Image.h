#pragma once
// The image: a windowless control that shows its picture, at its top-left corner,
// centred, or stretched over the whole control. It owns the picture and repaints when
// the picture changes.

#include "vcl/GraphicControl.h"
#include "vcl/Picture.h"

namespace vcl
{
class TImage : public TGraphicControl
{
public:
    explicit TImage(TComponent* a_Owner);
    ~TImage() noexcept(false) override;

    TPicture& Picture() { return *m_Picture; }
    bool Stretch() const { return m_Stretch; }
    void SetStretch(bool a_Value);
    // Centre the picture in the control when it is not stretched.
    bool Center() const { return m_Center; }
    void SetCenter(bool a_Value);

protected:
    void Paint() override;

private:
    void PictureChanged(TObject* a_Sender);

    std::unique_ptr<TPicture> m_Picture;
    bool m_Stretch = false;
    bool m_Center = false;
};
} // namespace vcl
