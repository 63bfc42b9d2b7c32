/*
 * Runs the two announcement channels of an object and its owner chain. A change announced while a
 * channel is held back leaves a pending bit, and the enabling call that reopens the channel
 * replays one announcement for all of them. Changing stays with the object itself, while Changed
 * goes to the owner first. Both hold an in-progress bit in m_State, so a handler that announces
 * again on the same object returns at once. Notify lists are made on first use, and a missing list
 * counts as enabled.
 */
#include "AppObjBase.h"

namespace
{
// Sets a state bit for the lifetime of the scope.
class StateBit
{
public:
    StateBit(uint8_t& a_State, uint8_t a_Bit) : m_State(a_State), m_Bit(a_Bit) { m_State |= m_Bit; }
    StateBit(const StateBit&) = delete;
    StateBit& operator=(const StateBit&) = delete;
    // Runs on an exception too, so a veto raised by a handler cannot leave the object marked as
    // busy and deaf to later announcements.
    ~StateBit() { m_State &= static_cast<uint8_t>(~m_Bit); }

private:
    uint8_t& m_State;
    uint8_t m_Bit;
};
} // namespace

TAppObjBase::TAppObjBase(TAppObjBase* a_Owner) : m_Owner(a_Owner)
{
}

TAppObjBase::~TAppObjBase() = default;

TEnabledNotifyEventList& TAppObjBase::ChangedList()
{
    if (!m_OnChanged)
    {
        m_OnChanged = std::make_unique<TEnabledNotifyEventList>(this);
    }
    return *m_OnChanged;
}

TEnabledNotifyEventList& TAppObjBase::ChangingList()
{
    if (!m_OnChanging)
    {
        m_OnChanging = std::make_unique<TEnabledNotifyEventList>(this);
    }
    return *m_OnChanging;
}

void TAppObjBase::DisableChanged()
{
    ChangedList().Disable();
}

void TAppObjBase::EnableChanged()
{
    VCL_ASSERT(m_OnChanged != nullptr, "Assertion failure");
    const bool wasEnabled = m_OnChanged->IsEnabled();
    m_OnChanged->Enable();
    // Only the call that flips the state releases: after two Disables the first Enable changes
    // nothing and the second announces.
    if (m_OnChanged->IsEnabled() != wasEnabled)
    {
        ReleasePendingChanged();
    }
}

void TAppObjBase::DisableChanging()
{
    ChangingList().Disable();
}

void TAppObjBase::EnableChanging()
{
    VCL_ASSERT(m_OnChanging != nullptr, "Assertion failure");
    const bool wasEnabled = m_OnChanging->IsEnabled();
    m_OnChanging->Enable();
    if (m_OnChanging->IsEnabled() != wasEnabled)
    {
        ReleasePendingChanging();
    }
}

bool TAppObjBase::IsChangedEnabled() const
{
    const bool ownEnabled = m_OnChanged == nullptr || m_OnChanged->IsEnabled();
    // Asks the owners recursively, so one disabled ancestor holds back everything below it.
    return ownEnabled && (!HasOwner() || m_Owner->IsChangedEnabled());
}

bool TAppObjBase::IsChangingEnabled() const
{
    const bool ownEnabled = m_OnChanging == nullptr || m_OnChanging->IsEnabled();
    return ownEnabled && (!HasOwner() || m_Owner->IsChangingEnabled());
}

void TAppObjBase::Changing()
{
    if ((m_State & STATE_IN_CHANGING) != 0)
    {
        return;
    }
    const StateBit inside(m_State, STATE_IN_CHANGING);
    if (IsChangingEnabled())
    {
        // Clearing a pending bit runs DoChanging first. An exception from there, from Validate or
        // from a handler reaches the caller, which has to undo its change.
        SetChangingPending(false);
        Validate();
        if (m_OnChanging)
        {
            m_OnChanging->Notify();
        }
        return;
    }
    SetChangingPending(true);
    if (HasOwner())
    {
        // Lets the owner's ReleasePendingChanging act although the owner has no pending bit of its
        // own.
        m_Owner->m_ChildChanging = true;
    }
}

void TAppObjBase::Changed()
{
    if ((m_State & STATE_IN_CHANGED) != 0)
    {
        return;
    }
    const StateBit inside(m_State, STATE_IN_CHANGED);
    if (HasOwner())
    {
        m_Owner->Changed();
    }
    if (IsChangedEnabled())
    {
        SetChangedPending(false);
        if (m_OnChanged)
        {
            m_OnChanged->Notify();
        }
        return;
    }
    SetChangedPending(true);
}

void TAppObjBase::SetChangedPending(bool a_Pending)
{
    if (a_Pending)
    {
        m_State |= STATE_CHANGED_PENDING;
        return;
    }
    if (IsChangedPending())
    {
        // The bit is still set while DoChanged runs, and stays set if it raises.
        DoChanged();
    }
    m_State &= static_cast<uint8_t>(~STATE_CHANGED_PENDING);
}

void TAppObjBase::SetChangingPending(bool a_Pending)
{
    if (a_Pending)
    {
        m_State |= STATE_CHANGING_PENDING;
        return;
    }
    if (IsChangingPending())
    {
        DoChanging();
    }
    m_State &= static_cast<uint8_t>(~STATE_CHANGING_PENDING);
}

void TAppObjBase::ReleasePendingChanged()
{
    if (IsChangedPending())
    {
        Changed();
    }
}

void TAppObjBase::ReleasePendingChanging()
{
    if (IsChangingPending())
    {
        Changing();
        return;
    }
    if (!m_ChildChanging)
    {
        return;
    }
    // Only a child's announcement was held back: the walk drops the marks on the way up and runs
    // DoChanging on the outermost owner. HasOwner is false for an object that owns itself, which
    // ends the loop.
    TAppObjBase* top = this;
    while (top->HasOwner())
    {
        top->m_ChildChanging = false;
        top = top->m_Owner;
    }
    top->DoChanging();
}

void TAppObjBase::AddOnChangedHandler(const vcl::TNotifyEvent& a_Handler)
{
    ChangedList().Add(a_Handler);
}

void TAppObjBase::RemoveOnChangedHandler(const vcl::TNotifyEvent& a_Handler)
{
    // Reads the field instead of calling ChangedList(), so that removing never makes a list;
    // without one no handler was ever added and the assertion fails.
    if (m_OnChanged)
    {
        m_OnChanged->Remove(a_Handler);
        return;
    }
    VCL_ASSERT(false, HasOwner()
                          ? vcl::Format("Kon OnChangedHandler voor %s.%s niet verwijderen",
                                        m_Owner->GetName().c_str(), GetName().c_str())
                          : vcl::Format("Kon OnChangedHandler voor %s niet verwijderen", GetName().c_str()));
}

std::string TAppObjBase::GetName() const
{
    return ClassName();
}

vcl::HRESULT TAppObjBase::QueryInterface(const vcl::TGUID& a_Id, void** a_Object)
{
    if (a_Id == vcl::IID_IInterface)
    {
        *a_Object = static_cast<vcl::IInterface*>(this);
        return vcl::S_OK;
    }
    *a_Object = nullptr;
    return vcl::E_NOINTERFACE;
}

TAppObjBase* TAppObjBase::DoChanged()
{
    return this;
}

TAppObjBase* TAppObjBase::DoChanging()
{
    return this;
}

void TAppObjBase::Validate()
{
}
