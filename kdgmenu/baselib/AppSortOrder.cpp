/*
 * Holds the order-by columns of a sort order, with a per-column mark that reverses the order's
 * direction, and copies whole orders. The column list keeps a pointer to its sort order and reads
 * description and flags through it, both when a column is added and when a direction is worked
 * out. So those must be set before columns are added.
 */
#include "AppSortOrder.h"

#include "AppModel.h"
#include "AppPropDesc.h"

// Info of another class counts as unequal.
bool TAppOrderPropRef::IsEqual(const TAppInfoPropRef& a_Other) const
{
    const auto* other = dynamic_cast<const TAppOrderPropRef*>(&a_Other);
    return other != nullptr && other->Inverted == Inverted;
}

void TAppOrderPropRef::Assign(const TAppInfoPropRef& a_Other)
{
    if (const auto* other = dynamic_cast<const TAppOrderPropRef*>(&a_Other))
    {
        Inverted = other->Inverted;
    }
}

// The factory makes the info objects TAppOrderPropRef, which the static_casts in IsInvertedAt and
// SetInverted rely on.
TAppOrderPropRefList::TAppOrderPropRefList(const TAppSortOrder* a_SortOrder)
    : TAppInfoPropRefList(true, [] { return std::make_unique<TAppOrderPropRef>(); }), m_SortOrder(a_SortOrder)
{
}

bool TAppOrderPropRefList::Add(const TPropRef& a_PropRef)
{
    const TAppPropDesc* description = m_SortOrder->GetObjDesc()->GetPropDescByPropRef(a_PropRef);
    VCL_ASSERT(
        !description->HasFlag(PF_VOLATILE) || m_SortOrder->HasFlag(SO_NO_INDEX),
        vcl::Format("Sortorder-orderby fields of \"%s\" may not contain volatile props  \r\nunless this "
                    "sortorder has the flag SO_NO_INDEX.",
                    m_SortOrder->GetName().c_str()));
    return TAppInfoPropRefList::Add(a_PropRef);
}

bool TAppOrderPropRefList::IsInvertedAt(int a_Index) const
{
    return static_cast<const TAppOrderPropRef*>(GetInfo(a_Index))->Inverted != 0;
}

bool TAppOrderPropRefList::GetInverted(const TPropRef& a_PropRef) const
{
    return IsInvertedAt(IndexOf(a_PropRef));
}

void TAppOrderPropRefList::SetInverted(const TPropRef& a_PropRef, bool a_Inverted)
{
    static_cast<TAppOrderPropRef*>(GetInfo(IndexOf(a_PropRef)))->Inverted = a_Inverted ? 1 : 0;
}

bool TAppOrderPropRefList::IsAscending(const TPropRef& a_PropRef) const
{
    const bool inverted = GetInverted(a_PropRef);
    // The two marks cancel out: a descending order with an inverted column sorts that column
    // ascending.
    return (m_SortOrder->HasFlag(SO_ASCENDING) && !inverted) ||
           (m_SortOrder->HasFlag(SO_DESCENDING) && inverted);
}

TAppSortOrder::TAppSortOrder(const TAppObjDesc* a_ObjDesc, uint8_t a_Flags, std::string a_Name)
    : m_ObjDesc(a_ObjDesc),
      m_Flags((a_Flags & SO_DESCENDING) != 0 ? a_Flags : static_cast<uint8_t>(a_Flags | SO_ASCENDING)),
      m_Name(std::move(a_Name))
{
}

void TAppSortOrder::Assign(const TAppSortOrder& a_Other)
{
    m_ObjDesc = a_Other.m_ObjDesc;
    m_Flags = a_Other.m_Flags;
    m_Name = a_Other.m_Name + " ";
    m_DisplayPropRefs.Assign(&a_Other.m_DisplayPropRefs);
    m_SelectPropRefs.Assign(&a_Other.m_SelectPropRefs);
    m_SortPropRefs.Assign(&a_Other.m_SortPropRefs);
}

std::unique_ptr<TAppSortOrder> TAppSortOrder::CreateCopy(const std::string& a_Name) const
{
    return GuardMethod(ClassName(), ".CreateCopy: ", "",
                       [&]
                       {
                           // The name given here is temporary: Assign replaces it with the
                           // source's name plus a blank, so SetName has to come last.
                           auto copy = std::make_unique<TAppSortOrder>(m_ObjDesc, m_Flags, m_Name);
                           copy->Assign(*this);
                           copy->SetName(a_Name);
                           return copy;
                       });
}

int InvertSortorderDirection(int a_Direction)
{
    // Any other value, 0 included, fails here instead of being taken for ascending.
    VCL_ASSERT(a_Direction == SORT_DESCENDING || a_Direction == SORT_ASCENDING,
               "InvertSortorderDirection:  Parameter has an illegal value");
    return a_Direction == SORT_DESCENDING ? SORT_ASCENDING : SORT_DESCENDING;
}
