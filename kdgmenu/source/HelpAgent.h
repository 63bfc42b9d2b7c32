#pragma once
// The help agent as the program body and the screens use it: its three files, the
// stack of help contexts, the balloon and the screen panel the agent stands in. The
// one agent is made by the first GetAgent and freed by FreeAgent (the finalization
// list does it at the end). Until the agent with its picture and speech balloon
// comes, the silent agent keeps all of this state and shows nothing.

#include "BalloonShape.h"

#include "vcl/NotifyEvent.h"

#include <string>
#include <vector>

class TTransparentControl;

class THelpAgent : public vcl::TObject
{
public:
    // Store the paths.
    virtual void SetDatabaseFile(const std::string& a_Path) = 0;
    virtual void SetHelpFile(const std::string& a_Path) = 0;
    virtual void SetBalloonPosition(TBalloonPosition a_Position) = 0;
    // Appends the context; the balloon then shows the stack's texts.
    virtual void PushContext(int a_ContextId, bool a_AllContexts) = 0;
    // The context removed from the top; -1, and nothing changed, on an empty stack.
    virtual int PopContext(bool a_Reload) = 0;
    // Lends the agent to a_Panel of a screen and shows it there.
    virtual void ShowAgentIn(TTransparentControl* a_Panel) = 0;
    // Shows the balloon again after the player closed it.
    virtual void ReopenBalloon() = 0;
    virtual void HideAgent() = 0;
    virtual void HideBalloon() = 0;
    // The agent goes back to where it stood before the last ShowAgentIn.
    virtual void RestoreAgentParent() = 0;
    // Fired with the agent after the player closed the balloon.
    vcl::TNotifyEvent OnBalloonClosed;
};

// The agent that shows nothing: it keeps the files, contexts, balloon state and panels.
class TSilentHelpAgent : public THelpAgent
{
public:
    static constexpr size_t MAX_PANELS = 10;

    void SetDatabaseFile(const std::string& a_Path) override { m_DatabaseFile = a_Path; }
    void SetHelpFile(const std::string& a_Path) override { m_HelpFile = a_Path; }
    void SetBalloonPosition(TBalloonPosition a_Position) override { m_BalloonPosition = a_Position; }
    void PushContext(int a_ContextId, bool a_AllContexts) override;
    int PopContext(bool a_Reload) override;
    // More than MAX_PANELS panels in a row: ERangeError.
    void ShowAgentIn(TTransparentControl* a_Panel) override;
    void ReopenBalloon() override;
    void HideAgent() override { m_AgentShowing = false; }
    void HideBalloon() override { m_BalloonShowing = false; }
    void RestoreAgentParent() override;

    const std::string& DatabaseFile() const { return m_DatabaseFile; }
    const std::string& HelpFile() const { return m_HelpFile; }
    TBalloonPosition BalloonPosition() const { return m_BalloonPosition; }
    const std::vector<int>& Contexts() const { return m_Contexts; }
    // The panel the agent stands in; null at home.
    TTransparentControl* Panel() const { return m_Panels.empty() ? nullptr : m_Panels.back(); }
    bool AgentShowing() const { return m_AgentShowing; }
    bool BalloonShowing() const { return m_BalloonShowing; }

private:
    std::string m_DatabaseFile;
    std::string m_HelpFile;
    TBalloonPosition m_BalloonPosition = bpTopRight;
    std::vector<int> m_Contexts;
    std::vector<TTransparentControl*> m_Panels;
    bool m_AgentShowing = false;
    bool m_BalloonShowing = false;
};

// The one agent, made on the first call; its release then joins the finalization list.
THelpAgent* GetAgent();
// Frees the agent; nothing when there is none.
void FreeAgent();
