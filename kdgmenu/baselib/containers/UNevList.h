#pragma once
// Lists of notification handlers: each handler is called with the list's sender.
// The enabled list stays silent while it is disabled.

#include "UList.h"

#include "vcl/NotifyEvent.h"

#include <cstdint>

class TNotifyEventContainer : public vcl::TObject
{
public:
    explicit TNotifyEventContainer(const vcl::TNotifyEvent& a_Handler);

    const vcl::TNotifyEvent& GetHandler() const { return m_Handler; }
    bool Matches(const vcl::TNotifyEvent& a_Handler) const { return m_Handler == a_Handler; }
    // Tells containers apart even when a freed one's address is reused.
    uint64_t GetSerial() const { return m_Serial; }

private:
    vcl::TNotifyEvent m_Handler;
    uint64_t m_Serial;
};

class TNotifyEventList : public TObjectList
{
public:
    explicit TNotifyEventList(vcl::TObject* a_Sender);

    vcl::TObject* GetSender() const { return m_Sender; }
    void Add(const vcl::TNotifyEvent& a_Handler);
    // Deletes the first container of a_Handler; the handler must be there.
    void Remove(const vcl::TNotifyEvent& a_Handler);
    // Calls, in order, every handler that was in the list when the call began and is
    // still there when its turn comes. An access violation in a handler becomes an
    // EHarlowe; any other exception ends the notification.
    virtual void Notify();

private:
    using TObjectList::Add;
    using TObjectList::Remove;

    void Call(const TNotifyEventContainer& a_Container) const;
    const TNotifyEventContainer* FindBySerial(uint64_t a_Serial) const;

    vcl::TObject* m_Sender;
};

class TEnabledNotifyEventList : public TNotifyEventList
{
public:
    using TNotifyEventList::TNotifyEventList;

    // Nestable up to 255 deep; one more raises vcl::EIntOverflow.
    void Disable();
    // Requires a matching Disable.
    void Enable();
    bool IsEnabled() const { return m_DisableCount == 0; }
    void Notify() override;

private:
    uint8_t m_DisableCount = 0;
};
