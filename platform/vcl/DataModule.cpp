/*
 * Runs a data module's creation and destruction handlers through one helper, which hands their
 * exceptions to the application so that construction and destruction carry on.
 */
#include "vcl/DataModule.h"

#include "vcl/Forms.h"

namespace vcl
{
void TDataModule::AfterConstruction()
{
    FireHandled(m_OnCreate, this);
}

void TDataModule::BeforeDestruction()
{
    FireHandled(m_OnDestroy, this);
}

void FireHandled(const TNotifyEvent& a_Event, TObject* a_Sender)
{
    if (a_Event.Method == nullptr)
    {
        return;
    }
    try
    {
        a_Event(a_Sender);
    }
    catch (...)
    {
        Application().HandleException(a_Sender);
    }
}
} // namespace vcl
