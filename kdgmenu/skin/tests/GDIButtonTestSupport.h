#pragma once
// Skinned button tests: a form with a striped background, a 175 x 67 definition whose
// state pictures are rounded plates with alpha, click counting, the composed screen
// and golden pictures kept beside the tests.

#include "GDIButton.h"
#include "SkinFormTestSupport.h"

#include "vcl/Form.h"

#include <memory>
#include <string>

namespace skin_testing
{
// A 32-bit plate of the colour (0x00RRGGBB): opaque inside, half-transparent at its
// 4-pixel rim, fully transparent and black in its corners.
void FillPlate(vcl::TDIB& a_Picture, int a_Width, int a_Height, uint32_t a_Colour);
// The link of the definition set to a copy of a_Picture.
void SetLinkPicture(TGDIButtonDefinition& a_Definition, int a_Index, const vcl::TDIB& a_Picture);

// Counts the clicks it is told of.
class TClickCounter : public vcl::TObject
{
public:
    void Clicked(vcl::TObject*) { ++Count; }
    vcl::TNotifyEvent Event() { return vcl::TNotifyEvent::Of<&TClickCounter::Clicked>(this); }
    int Count = 0;
};

// A form whose background is diagonal stripes, so that blending shows.
class TStripedForm : public vcl::TForm
{
public:
    explicit TStripedForm(vcl::TComponent* a_Owner);

protected:
    void Paint() override;
};

class GDIButtonTest : public SkinFormTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A definition of the menu's kind: 175 x 67 plates, white 16-pixel caption text
    // left-justified in (60, 0, 160, 67), transparent and translucent.
    TGDIButtonDefinition* MakeDefinition();
    TGDIButton* MakeButton(int a_Left, int a_Top);
    // The composed screen's 24-bit picture of the rectangle.
    void Grab(const RECT& a_Rect, vcl::TDIB& a_Picture);
    // Equal to golden/<name>.bmp; KADRO_UPDATE_GOLDEN=1 writes it instead (and a copy
    // to /tmp/skin2-<name>.bmp to look at).
    void ExpectGolden(const vcl::TDIB& a_Picture, const std::string& a_Name);
    void ClickAt(int a_X, int a_Y);

    TStripedForm* m_Form = nullptr;
    // Held apart: its destructor may throw, the fixture's may not.
    std::unique_ptr<TClickCounter> m_Clicks = std::make_unique<TClickCounter>();
};
} // namespace skin_testing
