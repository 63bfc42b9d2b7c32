/*
 * Calls registered handlers in order and lets them change the list while it runs. Each handler
 * sits in an owned container with a serial number that is not given out again. Notify first notes
 * the serials, then looks each one up just before its call, so it holds no container pointer
 * across calls. The enabled variant puts a nesting counter in front of this.
 */
#include "UNevList.h"

#include <limits>
#include <vector>

namespace
{
uint64_t MODULE_NextSerial = 0;
} // namespace

TNotifyEventContainer::TNotifyEventContainer(const vcl::TNotifyEvent& a_Handler)
    : m_Handler(a_Handler), m_Serial(++MODULE_NextSerial)
{
}

TNotifyEventList::TNotifyEventList(vcl::TObject* a_Sender)
    : TObjectList(TOwnership::Owned), m_Sender(a_Sender)
{
}

void TNotifyEventList::Add(const vcl::TNotifyEvent& a_Handler)
{
    TObjectList::Add(new TNotifyEventContainer(a_Handler));
}

void TNotifyEventList::Remove(const vcl::TNotifyEvent& a_Handler)
{
    // A handler that was added twice stays registered once, because only the first match goes.
    for (int i = 0; i < GetCount(); ++i)
    {
        if (static_cast<const TNotifyEventContainer*>(Get(i))->Matches(a_Handler))
        {
            Delete(i);
            return;
        }
    }
    VCL_ASSERT(false, ClassName() + ".Remove: " + "Event handler was not found");
}

const TNotifyEventContainer* TNotifyEventList::FindBySerial(uint64_t a_Serial) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        const auto* container = static_cast<const TNotifyEventContainer*>(Get(i));
        if (container->GetSerial() == a_Serial)
        {
            return container;
        }
    }
    return nullptr;
}

void TNotifyEventList::Notify()
{
    // With serials 1, 2 and 3 in the list, suppose that handler 1 removes 2 and adds a new one, 4.
    // The lookup for 2 then finds nothing, 3 is called, and 4 waits for the next Notify. A handler
    // removed and added again gets a new serial, so it waits too.
    std::vector<uint64_t> round;
    round.reserve(static_cast<size_t>(GetCount()));
    for (int i = 0; i < GetCount(); ++i)
    {
        round.push_back(static_cast<const TNotifyEventContainer*>(Get(i))->GetSerial());
    }
    for (const uint64_t serial : round)
    {
        if (const TNotifyEventContainer* container = FindBySerial(serial))
        {
            Call(*container);
        }
    }
}

void TNotifyEventList::Call(const TNotifyEventContainer& a_Container) const
{
    // The copy is needed because the handler may remove itself, which frees a_Container during the
    // call.
    const vcl::TNotifyEvent handler = a_Container.GetHandler();
    try
    {
        handler(m_Sender);
    }
    catch (const vcl::EAccessViolation& violation)
    {
        const std::string className =
            handler.Object != nullptr ? handler.Object->ClassName() : "Unknown classname";
        const std::string text = "Notify to object of class " + className + " failed";
        throw EHarlowe(ClassName(), ".Notify: ", text + "\r\n" + violation.Message(), text);
    }
}

void TEnabledNotifyEventList::Disable()
{
    // Without this check the 8-bit counter would wrap from 255 to 0 and the list would count as
    // enabled.
    if (m_DisableCount == std::numeric_limits<uint8_t>::max())
    {
        throw vcl::EIntOverflow("Integer overflow");
    }
    ++m_DisableCount;
}

void TEnabledNotifyEventList::Enable()
{
    VCL_ASSERT(m_DisableCount > 0, ClassName() + ".Enable: " + "Unbalanced en/disable");
    --m_DisableCount;
}

void TEnabledNotifyEventList::Notify()
{
    // A notification that comes while the list is disabled is dropped; Enable does not make up for
    // it.
    if (IsEnabled())
    {
        TNotifyEventList::Notify();
    }
}
