/*
 * Keeps the tree of owners and owned components. Inserting and removing change the owner's list
 * and the component's owner pointer together and announce it through Notification, which passes
 * down to the owned components. On destruction a component first deletes what it owns, then takes
 * itself off its owner's list.
 */
#include "vcl/Component.h"

#include "crt/Compare.h"

#include <algorithm>
#include <exception>

namespace vcl
{
TComponent::TComponent(TComponent* a_Owner)
{
    if (a_Owner != nullptr)
    {
        // The derived constructors have not run yet, so whoever is notified may compare or keep
        // the pointer but not use it as the finished type.
        a_Owner->InsertComponent(this);
    }
}

TComponent::~TComponent() noexcept(false)
{
    m_State |= csDestroying;
    std::exception_ptr failure;
    try
    {
        DestroyComponents();
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    // Done even after a failure above, or the owner would keep a pointer to a deleted component.
    if (m_Owner != nullptr)
    {
        m_Owner->RemoveComponent(this);
    }
    if (failure)
    {
        std::rethrow_exception(failure);
    }
}

TComponent* TComponent::Components(int a_Index) const
{
    return a_Index >= 0 && a_Index < ComponentCount() ? m_Components[a_Index] : nullptr;
}

TComponent* TComponent::FindComponent(const std::string& a_Name) const
{
    // Unnamed components have an empty name, which an empty search would otherwise match.
    if (a_Name.empty())
    {
        return nullptr;
    }
    const auto found = std::find_if(m_Components.begin(), m_Components.end(),
                                    [&](const TComponent* c) { return crt::EqualNoCase(c->Name(), a_Name); });
    return found != m_Components.end() ? *found : nullptr;
}

void TComponent::InsertComponent(TComponent* a_Component)
{
    if (a_Component->m_Owner != nullptr)
    {
        a_Component->m_Owner->RemoveComponent(a_Component);
    }
    m_Components.push_back(a_Component);
    a_Component->m_Owner = this;
    Notification(a_Component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* a_Component)
{
    if (a_Component->m_Owner != this)
    {
        return;
    }
    // Sent before the erase, so the leaving component is still among those told.
    Notification(a_Component, TOperation::opRemove);
    std::erase(m_Components, a_Component);
    a_Component->m_Owner = nullptr;
}

void TComponent::Notification(TComponent* a_Component, TOperation a_Operation)
{
    // A copy, because a handler that inserts or removes components would invalidate the loop's
    // iterators.
    const std::vector<TComponent*> owned = m_Components;
    for (TComponent* component : owned)
    {
        component->Notification(a_Component, a_Operation);
    }
}

void TComponent::DestroyComponents()
{
    std::exception_ptr failure;
    while (!m_Components.empty())
    {
        TComponent* last = m_Components.back();
        try
        {
            FreeComponent(last);
        }
        catch (...)
        {
            if (!failure)
            {
                failure = std::current_exception();
            }
        }
    }
    if (failure)
    {
        std::rethrow_exception(failure);
    }
}

void FreeComponent(TComponent* a_Component)
{
    if (a_Component != nullptr)
    {
        a_Component->BeforeDestruction();
        delete a_Component;
    }
}
} // namespace vcl
