#pragma once
// The data module: a component that holds a program's shared non-visual components
// and runs its creation and destruction handlers. The application makes it through
// CreateForm, which sets the program's reference before OnCreate runs.

#include "vcl/Component.h"
#include "vcl/NotifyEvent.h"

namespace vcl
{
class TDataModule : public TComponent
{
public:
    using TComponent::TComponent;

    const TNotifyEvent& OnCreate() const { return m_OnCreate; }
    void SetOnCreate(TNotifyEvent a_Event) { m_OnCreate = a_Event; }
    const TNotifyEvent& OnDestroy() const { return m_OnDestroy; }
    void SetOnDestroy(TNotifyEvent a_Event) { m_OnDestroy = a_Event; }

    // Fires OnCreate; an exception it raises goes to the application's handler.
    void AfterConstruction() override;
    // Fires OnDestroy; an exception it raises goes to the application's handler.
    void BeforeDestruction() override;

private:
    TNotifyEvent m_OnCreate;
    TNotifyEvent m_OnDestroy;
};

// Fires a_Event with a_Sender when assigned; an exception from it goes to the
// application's exception handler and ends there.
void FireHandled(const TNotifyEvent& a_Event, TObject* a_Sender);
} // namespace vcl
