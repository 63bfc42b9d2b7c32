#pragma once
// The common base of application objects and their properties: an owner link and two
// notification channels. Changing announces a coming change (a handler or Validate
// vetoes by raising); Changed announces a completed one. While a channel is disabled
// announcements are held back and re-enabling releases one for all of them.

#include "UNevList.h"
#include "WexObj.h"

#include "vcl/Interface.h"

#include <cstdint>
#include <memory>
#include <string>

class TAppObjBase : public TWexObject, public vcl::IInterface
{
public:
    explicit TAppObjBase(TAppObjBase* a_Owner);
    ~TAppObjBase() override;

    TAppObjBase* GetOwner() const { return m_Owner; }
    void SetOwner(TAppObjBase* a_Owner) { m_Owner = a_Owner; }
    // An owner is set and it is not the object itself.
    bool HasOwner() const { return m_Owner != nullptr && m_Owner != this; }

    // Nestable; each Enable requires an earlier Disable.
    void DisableChanged();
    void EnableChanged();
    void DisableChanging();
    void EnableChanging();
    // The own channel and every owner's are enabled.
    bool IsChangedEnabled() const;
    bool IsChangingEnabled() const;

    void Changing();
    void Changed();
    void AddOnChangedHandler(const vcl::TNotifyEvent& a_Handler);
    void RemoveOnChangedHandler(const vcl::TNotifyEvent& a_Handler);
    // Announce what was held back.
    void ReleasePendingChanged();
    void ReleasePendingChanging();

    bool IsChangedPending() const { return (m_State & STATE_CHANGED_PENDING) != 0; }
    bool IsChangingPending() const { return (m_State & STATE_CHANGING_PENDING) != 0; }
    bool HasChildChanging() const { return m_ChildChanging; }

    // Display name for messages: the class name here.
    virtual std::string GetName() const;

    vcl::HRESULT QueryInterface(const vcl::TGUID& a_Id, void** a_Object) override;
    // The object's lifetime is never tied to interface references.
    int32_t _AddRef() override { return 1; }
    int32_t _Release() override { return 1; }

protected:
    // Run when a held-back announcement is released; the object itself here.
    virtual TAppObjBase* DoChanged();
    virtual TAppObjBase* DoChanging();
    // Run by every enabled Changing before the handlers; raises to veto.
    virtual void Validate();

    void SetChangedPending(bool a_Pending);
    void SetChangingPending(bool a_Pending);

private:
    static constexpr uint8_t STATE_CHANGED_PENDING = 0x01;
    static constexpr uint8_t STATE_IN_CHANGED = 0x02;
    static constexpr uint8_t STATE_CHANGING_PENDING = 0x04;
    static constexpr uint8_t STATE_IN_CHANGING = 0x08;

    TEnabledNotifyEventList& ChangedList();
    TEnabledNotifyEventList& ChangingList();

    std::unique_ptr<TEnabledNotifyEventList> m_OnChanged;
    std::unique_ptr<TEnabledNotifyEventList> m_OnChanging;
    TAppObjBase* m_Owner;
    uint8_t m_State = 0;
    bool m_ChildChanging = false;
};
