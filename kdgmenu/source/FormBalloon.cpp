/*
 * Lays out, places and paints the speech balloon. The layout runs downwards: the wrapped caption
 * fixes where the links start, each added link moves m_Bottom down, and FitHeight turns that into
 * the window's height, so Reset has to come before the first AddLink. PlaceAt remembers the anchor
 * and its screen position, and a timer compares against these while the balloon is visible.
 * Painting draws the outline and cuts the window to the matching region.
 */
#include "FormBalloon.h"

#include "WexLinkLabel.h"
#include "WexSpeedButton.h"

#include "vcl/Bitmap.h"
#include "win32/GdiRegion.h"
#include "win32/Window.h"

#include <algorithm>

namespace
{
constexpr int kPointerContentTop = 27;
constexpr int kCloseSize = 12;

// The close button's two images side by side: a black cross, then a grey one.
void DrawCloseGlyph(vcl::TBitmap& a_Glyph)
{
    constexpr int size = 12;
    a_Glyph.SetSize(2 * size, size);
    vcl::TCanvas& canvas = a_Glyph.Canvas();
    canvas.Brush().Color = vcl::clWhite;
    canvas.FillRect({0, 0, 2 * size, size});
    const vcl::TColor colours[2] = {vcl::clBlack, vcl::clGray};
    for (int image = 0; image < 2; ++image)
    {
        canvas.Pen().Color = colours[image];
        const int left = image * size;
        canvas.MoveTo(left + 3, 3);
        canvas.LineTo(left + 9, 9);
        // LineTo leaves out its end point. The first stroke covers 3,3 to 8,8 and this one 8,3 to
        // 3,8, so both fill the same square of 6 pixels.
        canvas.MoveTo(left + 8, 3);
        canvas.LineTo(left + 2, 9);
    }
}

bool PointerOnUpperEdge(TBalloonPosition a_Position)
{
    return a_Position == bpTopLeft || a_Position == bpTopRight;
}
} // namespace

TfrmBalloon::TfrmBalloon(vcl::TComponent* a_Owner)
    : vcl::TForm(a_Owner), m_lblCaption(new vcl::TLabel(this)), m_btnClose(new TWexSpeedButton(this))
{
    Font().SetName("MS Sans Serif");
    Font().SetSize(10);
    SetColor(vcl::clWhite);

    m_lblCaption->SetParent(this);
    m_lblCaption->SetBounds(kMargin, kMargin, 0, 0);
    m_lblCaption->Font().SetName("Arial");
    m_lblCaption->Font().SetHeight(-11);
    m_lblCaption->Font().SetStyle(vcl::fsBold);
    m_lblCaption->SetTransparent(true);

    m_btnClose->SetParent(this);
    m_btnClose->SetBounds(168, kMargin, kCloseSize, kCloseSize);
    m_btnClose->WexColors().SetBtn3DLight(vcl::clWhite);
    m_btnClose->WexColors().SetBtnFace(vcl::clWhite);
    m_btnClose->WexColors().SetBtnShadow(vcl::clWhite);
    m_btnClose->WexColors().SetBtnHighlight(vcl::clWhite);
    m_btnClose->WexColors().SetBtn3DDkShadow(vcl::clBlack);
    m_btnClose->SetOnClick(vcl::TNotifyEvent::Of<&TfrmBalloon::btnCloseClick>(this));
    vcl::TBitmap glyph;
    DrawCloseGlyph(glyph);
    m_btnClose->SetGlyph(&glyph);
    m_btnClose->SetNumGlyphs(2);

    m_tmrPos.SetInterval(500);
    m_tmrPos.SetOnTimer(vcl::TNotifyEvent::Of<&TfrmBalloon::tmrPosTimer>(this));
    m_tmrFocus.SetInterval(10);
    m_tmrFocus.SetOnTimer(vcl::TNotifyEvent::Of<&TfrmBalloon::tmrFocusTimer>(this));
    SetOnShow(vcl::TNotifyEvent::Of<&TfrmBalloon::FormShow>(this));
    SetOnHide(vcl::TNotifyEvent::Of<&TfrmBalloon::FormHide>(this));

    SetBounds(Left(), Top(), 140, 230);
    // Taken from the window itself, so the setters' tests for an unchanged size start from its
    // real size. The equal m_PrevHeight tells FollowAnchor that nothing has changed yet.
    m_BalloonWidth = Width();
    m_BalloonHeight = Height();
    m_PrevHeight = m_BalloonHeight;
}

void TfrmBalloon::CreateParams(TCreateParams& a_Params)
{
    // The base class fills in the parameters first; the topmost style is then added to what it
    // chose.
    vcl::TForm::CreateParams(a_Params);
    a_Params.ExStyle |= WS_EX_TOPMOST;
}

void TfrmBalloon::WndProc(vcl::TMessage& a_Message)
{
    // The low word holds the activation state, the high word whether the window is minimized.
    // Hiding here does not fire OnCloseBalloon. Reset switches m_HideOnClick off, so after it the
    // balloon stays up when it loses activation.
    if (a_Message.Msg == WM_ACTIVATE && LOWORD(a_Message.WParam) == WA_INACTIVE && m_HideOnClick)
    {
        Hide();
    }
    vcl::TForm::WndProc(a_Message);
}

void TfrmBalloon::SetBalloonWidth(int a_Value)
{
    if (a_Value == m_BalloonWidth)
        return;
    m_BalloonWidth = a_Value;
    Relayout();
}

void TfrmBalloon::SetBalloonHeight(int a_Value)
{
    if (a_Value == m_BalloonHeight)
        return;
    // Saved before the new height overwrites it. Going from 230 to 180 leaves 230 here, and the
    // difference makes FollowAnchor place a bottom-positioned balloon again.
    m_PrevHeight = m_BalloonHeight;
    m_BalloonHeight = a_Value;
    Relayout();
}

void TfrmBalloon::SetBalloonStyle(bool a_Value)
{
    m_BalloonStyle = a_Value;
    Invalidate();
}

// Only repaints. The caption and the close button move to the new position's content top at the
// next Relayout.
void TfrmBalloon::SetBalloonPosition(TBalloonPosition a_Value)
{
    m_BalloonPosition = a_Value;
    Invalidate();
}

void TfrmBalloon::SetFrameColor(vcl::TColor a_Value)
{
    m_FrameColor = a_Value;
    Invalidate();
}

void TfrmBalloon::SetHideOnClick(bool a_Value)
{
    m_HideOnClick = a_Value;
    Invalidate();
}

// Gives 27 for bpTopLeft and bpTopRight, and the margin of 6 for the other positions.
int TfrmBalloon::ContentTop() const
{
    return PointerOnUpperEdge(m_BalloonPosition) ? kPointerContentTop : kMargin;
}

void TfrmBalloon::PlaceCloseButton()
{
    // With a width of 140, a button of 12 and a margin of 6, the button's left edge is 122.
    m_btnClose->SetBounds(Width() - m_btnClose->Width() - kMargin, ContentTop(), m_btnClose->Width(),
                          m_btnClose->Height());
}

// The close button is placed before the caption, whose wrapping width ends at the button's left
// edge. Setting the same caption again at the end re-wraps it to a changed width, which can change
// the balloon's height once more.
void TfrmBalloon::Relayout()
{
    SetBorderStyle(vcl::TFormBorderStyle::bsNone);
    SetBounds(Left(), Top(), m_BalloonWidth, m_BalloonHeight);
    PlaceCloseButton();
    m_lblCaption->SetBounds(kMargin, ContentTop(), m_lblCaption->Width(), m_lblCaption->Height());
    m_lblCaption->SetVisible(m_BalloonStyle);
    SetBlnCaption(BlnCaption());
}

void TfrmBalloon::SetBlnCaption(const std::string& a_Text)
{
    const int oldHeight = m_lblCaption->Height();
    m_lblCaption->SetCaption(a_Text);
    m_lblCaption->SetWordWrap(true);
    // Auto-size is off while the width is set, so the label cannot shrink to its text; switched on
    // again, it fits the height to the text wrapped at that width. With the button at 122 and the
    // label at 6, that width is 116.
    m_lblCaption->SetAutoSize(false);
    m_lblCaption->SetWidth(m_btnClose->Left() - m_lblCaption->Left());
    m_lblCaption->SetAutoSize(true);
    const int delta = m_lblCaption->Height() - oldHeight;
    if (delta == 0)
        return;
    // A caption growing from 14 to 28 pixels makes the balloon 14 higher and moves the links down
    // 14. m_PrevHeight is left alone, so FollowAnchor notices this change too.
    m_BalloonHeight += delta;
    SetBounds(Left(), Top(), Width(), m_BalloonHeight);
    for (int index = ControlCount() - 1; index >= 0; --index)
    {
        vcl::TControl* child = Controls(index);
        if (child != m_lblCaption && child != m_btnClose && child->Visible())
        {
            child->SetTop(child->Top() + delta);
        }
    }
}

// Puts the balloon back to a caption without room taken by links, but does not delete links
// already there; ClearLinks does that.
void TfrmBalloon::Reset(const std::string& a_Text)
{
    Hide();
    m_HideOnClick = false;
    Relayout();
    PlaceCloseButton();
    SetBlnCaption(a_Text);
    // Needed because Relayout hides the caption when the balloon style is off.
    m_lblCaption->SetVisible(true);
    // Read after the caption has its final wrapped height: a top of 27, a height of 14 and the
    // margin of 6 put the first link at 47.
    m_LinksTop = m_lblCaption->Top() + m_lblCaption->Height() + kMargin;
    m_Bottom = m_LinksTop;
}

// Adds a link at m_Bottom and moves m_Bottom past it: one at 47 with a height of 26 leaves 79 for
// the next. The window does not grow here, so FitHeight has to follow the last link. The balloon
// owns the link until ClearLinks deletes it.
void TfrmBalloon::AddLink(const std::string& a_Text, int a_Tag, bool a_Enabled, vcl::TNotifyEvent a_OnClick)
{
    Invalidate();
    auto* link = new TWexLinkLabel(this);
    link->SetParent(this);
    link->SetBounds(kMargin, m_Bottom, link->Width(), link->Height());
    link->SetAutoSize(false);
    link->SetWordWrap(true);
    link->SetCaption(a_Text);
    link->SetWidth(Width() - 2 * kMargin);
    link->SetAutoSize(true);
    link->SetTag(a_Tag);
    link->Font().SetColor(kLinkColor);
    link->SetColor(Color());
    link->SetEnabled(a_Enabled);
    link->SetOnClick(std::move(a_OnClick));
    m_Bottom = link->Top() + link->Height() + kMargin;
}

void TfrmBalloon::ClearLinks()
{
    // Counts down because a deleted link leaves the list of controls: going up, the next one would
    // slide into its index and be skipped.
    for (int index = ControlCount() - 1; index >= 0; --index)
    {
        if (auto* link = dynamic_cast<TWexLinkLabel*>(Controls(index)))
        {
            delete link;
        }
    }
    m_Bottom = m_LinksTop;
}

void TfrmBalloon::PlaceAt(vcl::TControl* a_Anchor)
{
    const POINT origin = a_Anchor->ClientOrigin();
    m_AnchorScreen = origin;
    // Kept but not owned. The timers go on using it, so the anchor has to live as long as the
    // balloon may be shown.
    m_Anchor = a_Anchor;
    const int width = Width();
    const int height = Height();
    if (!m_BalloonStyle)
    {
        // Without the balloon style the window is centred: on a screen 1920 wide, a width of 140
        // gives a left edge of 890.
        SetBounds((GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                  width, height);
        return;
    }
    const int anchorWidth = a_Anchor->Width();
    const int anchorHeight = a_Anchor->Height();
    POINT place{origin.x + 2, origin.y - height};
    // The position names the balloon's edge that faces the anchor, so bpLeftLeft puts the balloon
    // to the anchor's right and the top positions put it below. The initial value of place already
    // suits bpBottomLeft.
    switch (m_BalloonPosition)
    {
    case bpBottomLeft:
        break;
    case bpBottomRight:
        place = {origin.x - (width - anchorWidth) - 2, origin.y - height};
        break;
    case bpLeftLeft:
        place = {origin.x + anchorWidth, origin.y};
        break;
    case bpRightRight:
        place = {origin.x - width, origin.y};
        break;
    case bpTopLeft:
        place = {origin.x + 2, origin.y + anchorHeight};
        break;
    case bpTopRight:
        // For an anchor at 500,300 of 44 by 66 and a width of 140, x is 500 - 96 - 2 = 402 and y
        // is 365: the right edge lies 2 pixels inside the anchor's, and the top overlaps it by 1.
        place = {origin.x - (width - anchorWidth) - 2, origin.y + anchorHeight - 1};
        break;
    }
    SetBounds(place.x, place.y, width, height);
}

void TfrmBalloon::ShowAt(vcl::TControl* a_Anchor)
{
    PlaceAt(a_Anchor);
    ShowNoActivate();
}

void TfrmBalloon::ShowNoActivate()
{
    // Comes before SetVisible, so the window is already up without activation when the form is
    // marked visible.
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    SetVisible(true);
}

void TfrmBalloon::FormShow(vcl::TObject*)
{
    m_tmrPos.SetEnabled(true);
    m_tmrFocus.SetEnabled(true);
}

void TfrmBalloon::FormHide(vcl::TObject*)
{
    // The focus timer needs no stopping here, as it switches itself off at its first tick.
    m_tmrPos.SetEnabled(false);
}

void TfrmBalloon::tmrPosTimer(vcl::TObject*)
{
    if (m_Anchor != nullptr)
    {
        FollowAnchor();
    }
}

void TfrmBalloon::FollowAnchor()
{
    if (!Visible())
        return;
    // With the balloon above its anchor, its top is the anchor's y less the height, so a new
    // height calls for a new place. These positions do not react to a moved anchor; the others
    // react to nothing else, since their place does not depend on the height.
    if (m_BalloonPosition == bpBottomLeft || m_BalloonPosition == bpBottomRight)
    {
        if (m_PrevHeight != m_BalloonHeight)
        {
            PlaceAt(m_Anchor);
            m_PrevHeight = m_BalloonHeight;
            Invalidate();
        }
        return;
    }
    const POINT origin = m_Anchor->ClientOrigin();
    if (origin.x != m_AnchorScreen.x || origin.y != m_AnchorScreen.y)
    {
        // Also stores the anchor's new origin, so the next tick compares with the place just
        // taken.
        PlaceAt(m_Anchor);
        Invalidate();
    }
}

void TfrmBalloon::tmrFocusTimer(vcl::TObject*)
{
    m_tmrFocus.SetEnabled(false);
    if (m_Anchor == nullptr)
        return;
    vcl::TForm* form = vcl::GetParentForm(m_Anchor);
    // A hidden or disabled form is not activated, for instance one blocked by a modal dialog.
    if (form != nullptr && form->Visible() && form->Enabled())
    {
        SetActiveWindow(form->Handle());
    }
}

void TfrmBalloon::btnCloseClick(vcl::TObject*)
{
    Hide();
    if (OnCloseBalloon.Method != nullptr)
    {
        OnCloseBalloon(this);
    }
}

void TfrmBalloon::Paint()
{
    vcl::TCanvas& canvas = Canvas();
    if (!m_BalloonStyle)
    {
        const int right = Width() - 1;
        const int bottom = Height() - 1;
        canvas.MoveTo(0, 0);
        canvas.LineTo(right, 0);
        canvas.LineTo(right, bottom);
        canvas.LineTo(0, bottom);
        canvas.LineTo(0, 0);
    }
    else
    {
        canvas.Brush().Color = Color();
        canvas.FillRect(ClientRect());
        PaintBalloonShape();
    }
    vcl::TForm::Paint();
}

void TfrmBalloon::PaintBalloonShape()
{
    vcl::TCanvas& canvas = Canvas();
    canvas.Pen().Color = m_FrameColor;
    const int place = BalloonPointerPlace(Width());
    const std::vector<POINT> outline = BalloonOutline(m_BalloonPosition, Width(), Height(), place);
    // No outline means nothing is drawn, and the region last set stays in force.
    if (outline.empty())
        return;
    canvas.MoveTo(outline.front().x, outline.front().y);
    for (size_t index = 1; index < outline.size(); ++index)
    {
        canvas.LineTo(outline[index].x, outline[index].y);
    }
    // Setting a region repaints the window: only a changed shape is set again.
    std::vector<POINT> region = BalloonRegion(m_BalloonPosition, Width(), Height(), place);
    const auto samePoint = [](const POINT& a_Left, const POINT& a_Right)
    { return a_Left.x == a_Right.x && a_Left.y == a_Right.y; };
    // Compares the lengths as well, so a region with more or fewer points counts as changed.
    if (std::equal(region.begin(), region.end(), m_Region.begin(), m_Region.end(), samePoint))
        return;
    // Stored before the call that repaints, so the paint that follows finds an equal region and
    // stops instead of setting it again. Once SetWindowRgn succeeds, the system owns the region
    // handle, which is why it is not deleted here.
    m_Region = std::move(region);
    SetWindowRgn(Handle(), CreatePolygonRgn(m_Region.data(), static_cast<int>(m_Region.size()), WINDING),
                 TRUE);
}
