#pragma once
// The application-events component: gives its owner a show-hint handler of its own,
// which the application calls (newest component first) while the component lives. A
// handler may keep the components made before it from seeing the hint.

#include "vcl/Forms.h"

namespace vcl
{
class TApplicationEvents : public TComponent
{
public:
    explicit TApplicationEvents(TComponent* a_Owner);
    ~TApplicationEvents() noexcept(false) override;

    const TShowHintEvent& OnShowHint() const { return m_OnShowHint; }
    void SetOnShowHint(TShowHintEvent a_Handler) { m_OnShowHint = std::move(a_Handler); }
    // Called from a handler: the components made before this one do not see this hint.
    void CancelDispatch() { m_Cancelled = true; }

    // Runs OnShowHint when assigned; false when it cancelled the dispatch.
    bool DoShowHint(std::string& a_HintStr, bool& a_CanShow, THintInfo& a_HintInfo);

private:
    TShowHintEvent m_OnShowHint;
    bool m_Cancelled = false;
};
} // namespace vcl
