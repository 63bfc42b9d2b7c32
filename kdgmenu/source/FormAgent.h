#pragma once
// The help agent: a small character picture that a screen borrows for its agent panel
// when the player presses its help button, with a speech balloon beside it holding the
// links of the screen's help context from the balloon database. A link of kind 1 shows
// its help topic in a help pop-up. The one agent is made by the first GetAgent and freed
// by FreeAgent (the finalization list does it at the end); its own form is never shown,
// only its picture panel is lent out.

#include "BalloonShape.h"
#include "Owned.h"

#include "vcl/Form.h"
#include "vcl/Image.h"
#include "vcl/Timer.h"

#include <memory>
#include <string>
#include <vector>

class TAppDAODatabase;
class TAppDatabaseConnection;
class TTransparentControl;
class TfrmBalloon;

class TfrmAgent : public vcl::TForm
{
public:
    // The nested panels a picture can be lent to in a row.
    static constexpr size_t MAX_PARENTS = 10;
    // The links a balloon shows at most.
    static constexpr int MAX_LINKS = 15;

    explicit TfrmAgent(vcl::TComponent* a_Owner);
    ~TfrmAgent() noexcept(false) override;

    void SetDatabaseFile(const std::string& a_Path) { m_DatabaseFile = a_Path; }
    void SetHelpFile(const std::string& a_Path) { m_HelpFile = a_Path; }
    const std::string& DatabaseFile() const { return m_DatabaseFile; }
    const std::string& HelpFile() const { return m_HelpFile; }
    void SetBalloonPosition(TBalloonPosition a_Position);

    // Lends the picture panel to a_Panel (fails "Agent Helpfile %s not found!" without
    // the help file; more than MAX_PARENTS new parents in a row: ERangeError) and shows
    // the balloon 5 ms later.
    void ShowAgentIn(TTransparentControl* a_Panel);
    void HideAgent();
    // The picture panel goes back to the parent it had before the last lending.
    void RestoreAgentParent();
    // Nothing while the picture is at home or the player closed the balloon.
    void ShowBalloon();
    void HideBalloon();
    // Shows the balloon again after the player closed it.
    void ReopenBalloon();

    // Appends the context and rebuilds the balloon.
    void PushContext(int a_ContextId, bool a_AllContexts);
    // The context removed from the top, the balloon rebuilt from the rest when
    // a_Reload; -1, and nothing changed, on an empty stack.
    int PopContext(bool a_Reload);
    // The links of the current context (with a_AllContexts, of the whole stack from
    // the top down), at most MAX_LINKS.
    void ReloadBalloon(bool a_AllContexts);

    const std::vector<int>& Contexts() const { return m_Contexts; }
    TfrmBalloon* Balloon() const { return m_Balloon.get(); }
    TTransparentControl* pnlAgent() const { return m_pnlAgent; }
    bool UserClosed() const { return m_UserClosed; }

    // Fired with the agent after the player closed the balloon with its close button.
    vcl::TNotifyEvent OnBalloonClosed;

    // Handlers.
    void BalloonShow(vcl::TObject* a_Sender);
    void tmrShowBlnTimer(vcl::TObject* a_Sender);
    void HandleCloseBalloon(vcl::TObject* a_Sender);
    void ExecuteBalloonLink(vcl::TObject* a_Sender);

private:
    // The agent at rest, beside the help file; a damaged picture is traced and left out.
    void LoadRestPicture();
    void AddLinksFromContextList(bool a_AllContexts);
    // The links of a_ContextId's balloon; false when the database has no balloon for it.
    void AddLinksOfContext(int a_ContextId, int& a_LinkCount);
    void OpenDatabase();
    void CloseDatabase();
    // The picture panel fills its parent's client area.
    void AlignPanel();

    std::unique_ptr<TfrmBalloon> m_Balloon;
    TTransparentControl* m_pnlAgent;
    vcl::TImage* m_imgAgentRest;
    vcl::TTimer m_tmrShowBln;
    std::vector<vcl::TWinControl*> m_ParentStack;
    std::vector<int> m_Contexts;
    TOwned<TAppDAODatabase> m_Database;
    TOwned<TAppDatabaseConnection> m_Connection;
    std::string m_DatabaseFile;
    std::string m_HelpFile;
    bool m_FirstShow = true;
    bool m_UserClosed = false;
};

// The one agent, made on the first call; its release then joins the finalization list.
TfrmAgent* GetAgent();
// Frees the agent; nothing when there is none.
void FreeAgent();
