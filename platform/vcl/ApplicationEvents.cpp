/*
 * Enters a component in the application's hint dispatch for as long as it lives, and turns a
 * handler's CancelDispatch into the false that ends it.
 */
#include "vcl/ApplicationEvents.h"

namespace vcl
{
TApplicationEvents::TApplicationEvents(TComponent* a_Owner) : TComponent(a_Owner)
{
    Application().AddEvents(this);
}

TApplicationEvents::~TApplicationEvents() noexcept(false)
{
    EventsGone(this);
}

bool TApplicationEvents::DoShowHint(std::string& a_HintStr, bool& a_CanShow, THintInfo& a_HintInfo)
{
    m_Cancelled = false;
    if (m_OnShowHint)
    {
        m_OnShowHint(a_HintStr, a_CanShow, a_HintInfo);
    }
    return !m_Cancelled;
}
} // namespace vcl
