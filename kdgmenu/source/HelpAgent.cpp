/*
 * Keeps a help agent's state as two stacks, context ids and panels, and hands out one shared agent
 * that is made on demand.
 */
#include "HelpAgent.h"

#include "Finalize.h"
#include "vcl/SysUtils.h"

#include <memory>

namespace
{
std::unique_ptr<THelpAgent> MODULE_Agent;
} // namespace

void TSilentHelpAgent::PushContext(int a_ContextId, bool)
{
    m_Contexts.push_back(a_ContextId);
}

int TSilentHelpAgent::PopContext(bool)
{
    if (m_Contexts.empty())
        return -1;
    const int context = m_Contexts.back();
    m_Contexts.pop_back();
    return context;
}

void TSilentHelpAgent::ShowAgentIn(TTransparentControl* a_Panel)
{
    // Showing the agent again in the panel it already stands in pushes nothing, so one
    // RestoreAgentParent still leads back to the previous place.
    if (Panel() != a_Panel)
    {
        if (m_Panels.size() == MAX_PANELS)
            throw vcl::ERangeError("Range check error");
        m_Panels.push_back(a_Panel);
    }
    m_AgentShowing = true;
}

void TSilentHelpAgent::ReopenBalloon()
{
    // At home the balloon stays hidden.
    m_BalloonShowing = !m_Panels.empty();
}

void TSilentHelpAgent::RestoreAgentParent()
{
    if (!m_Panels.empty())
        m_Panels.pop_back();
}

THelpAgent* GetAgent()
{
    if (MODULE_Agent == nullptr)
    {
        MODULE_Agent = std::make_unique<TSilentHelpAgent>();
        // Runs again when GetAgent is called after FreeAgent, since a new agent is made then.
        ActivateFinalizeProcedure(&FreeAgent);
    }
    return MODULE_Agent.get();
}

void FreeAgent()
{
    MODULE_Agent.reset();
}
