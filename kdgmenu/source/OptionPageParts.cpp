#include "OptionPageParts.h"

#include "Data.h"

TGDIGraphic* NewPagePicture(vcl::TPanel* a_Panel, const std::string& a_Name, int a_Image)
{
    auto* picture = new TGDIGraphic(a_Panel);
    picture->SetName(a_Name);
    picture->SetParent(a_Panel);
    picture->SetTranslucent(true);
    ShowPagePicture(*picture, a_Image);
    return picture;
}

void ShowPagePicture(TGDIGraphic& a_Picture, int a_Image)
{
    a_Picture.LinkedGraphic().Assign(Data->Image(a_Image));
    a_Picture.SetBounds(a_Picture.Left(), a_Picture.Top(), 0, 0);
}

void SizePageToBackground(vcl::TControl& a_Page, vcl::TPanel& a_Panel, const TGDIGraphic& a_Background)
{
    a_Page.SetBounds(a_Page.Left(), a_Page.Top(), a_Background.Width(), a_Background.Height());
    a_Panel.SetBounds(a_Panel.Left(), a_Panel.Top(), a_Background.Width(), a_Background.Height());
}
