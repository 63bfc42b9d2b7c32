#pragma once
// The help agent's speech balloon: a borderless stay-on-top window with a white body
// cut to a balloon shape with a pointer towards its anchor (the agent's picture), a
// bold caption, a close button and a column of word-wrapped links the agent adds. It
// places itself beside the anchor, follows it while shown, and hands the focus back to
// the anchor's form right after it appeared. Its user owns and frees it.

#include "BalloonShape.h"

#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/Timer.h"

#include <string>
#include <vector>

class TWexSpeedButton;

class TfrmBalloon : public vcl::TForm
{
public:
    explicit TfrmBalloon(vcl::TComponent* a_Owner);

    int BalloonWidth() const { return m_BalloonWidth; }
    void SetBalloonWidth(int a_Value);
    int BalloonHeight() const { return m_BalloonHeight; }
    void SetBalloonHeight(int a_Value);
    // True: the shaped balloon; false: a plain rectangle in the screen's centre.
    bool BalloonStyle() const { return m_BalloonStyle; }
    void SetBalloonStyle(bool a_Value);
    TBalloonPosition BalloonPosition() const { return m_BalloonPosition; }
    void SetBalloonPosition(TBalloonPosition a_Value);
    // Writing the caption re-wraps it and grows or shrinks the balloon by the change in
    // its height, moving the visible children below it along.
    const std::string& BlnCaption() const { return m_lblCaption->Caption(); }
    void SetBlnCaption(const std::string& a_Text);
    // The client y where the next link goes.
    int Bottom() const { return m_Bottom; }
    vcl::TColor FrameColor() const { return m_FrameColor; }
    void SetFrameColor(vcl::TColor a_Value);
    // True: the balloon hides itself when it loses activation.
    bool HideOnClick() const { return m_HideOnClick; }
    void SetHideOnClick(bool a_Value);
    // Fired by the close button after the balloon hid itself.
    vcl::TNotifyEvent OnCloseBalloon;

    // Hidden, caption a_Text, links to come right below it.
    void Reset(const std::string& a_Text);
    void AddLink(const std::string& a_Text, int a_Tag, bool a_Enabled, vcl::TNotifyEvent a_OnClick);
    void ClearLinks();
    // The height that holds the links.
    void FitHeight() { SetBalloonHeight(m_Bottom + kMargin); }
    void Relayout();
    // Stands beside a_Anchor as the position says.
    void PlaceAt(vcl::TControl* a_Anchor);
    void ShowAt(vcl::TControl* a_Anchor);
    // Shows the window without taking the activation.
    void ShowNoActivate();

    vcl::TLabel* lblCaption() const { return m_lblCaption; }
    TWexSpeedButton* btnClose() const { return m_btnClose; }
    vcl::TControl* Anchor() const { return m_Anchor; }

    // Handlers.
    void FormShow(vcl::TObject* a_Sender);
    void FormHide(vcl::TObject* a_Sender);
    void btnCloseClick(vcl::TObject* a_Sender);
    // Every 500 ms while shown: follows the anchor.
    void tmrPosTimer(vcl::TObject* a_Sender);
    // Once, 10 ms after showing: the anchor's form takes the focus back.
    void tmrFocusTimer(vcl::TObject* a_Sender);

    static constexpr int kMargin = 6;
    static constexpr vcl::TColor kLinkColor = 0x1F0674;

protected:
    void CreateParams(TCreateParams& a_Params) override;
    void WndProc(vcl::TMessage& a_Message) override;
    void Paint() override;

private:
    // The upper edge of the content: below the pointer when it stands on the upper edge.
    int ContentTop() const;
    void PlaceCloseButton();
    void PaintBalloonShape();
    // Places the balloon again when its anchor moved, or (bottom positions) when its
    // height changed since it was placed.
    void FollowAnchor();

    vcl::TLabel* m_lblCaption;
    TWexSpeedButton* m_btnClose;
    vcl::TTimer m_tmrPos;
    vcl::TTimer m_tmrFocus;
    int m_BalloonWidth = 0;
    int m_BalloonHeight = 0;
    int m_PrevHeight = 0;
    bool m_BalloonStyle = false;
    TBalloonPosition m_BalloonPosition = bpBottomRight;
    vcl::TColor m_FrameColor = vcl::clBlack;
    bool m_HideOnClick = true;
    POINT m_AnchorScreen{};
    vcl::TControl* m_Anchor = nullptr;
    std::vector<POINT> m_Region; // The window's region as last set.
    int m_LinksTop = 0;
    int m_Bottom = 0;
};
