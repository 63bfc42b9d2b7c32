/*
 * Turns the kind byte at the reader's position into an object of the matching item class and has
 * that object read itself.
 */
#include "WSClass.h"
#include "WSDataItems.h"
#include "WSFunctionItems.h"
#include "WSItemRef.h"
#include "WSStream.h"

std::unique_ptr<CWSItem> CWSReadItem(CWSLoadContext& a_Context, CWSItem* a_Owner, int a_Index)
{
    std::unique_ptr<CWSItem> item;
    // The byte is peeked, not taken, because CWSItem::Read expects it as its first field and
    // stores it in m_Kind. With '=' ahead, a CWSMethod is built and then reads that same '=' as
    // its kind.
    switch (a_Context.Reader().PeekByte())
    {
    case ITEM_MEMBER:
        item = std::make_unique<CWSMember>();
        break;
    case ITEM_MEMBER_ARRAY:
        item = std::make_unique<CWSMemberArray>();
        break;
    case ITEM_ARGUMENT:
        item = std::make_unique<CWSArgument>();
        break;
    case ITEM_CONST_OBJECT:
        item = std::make_unique<CWSConstObject>();
        break;
    case ITEM_VARIABLE:
        item = std::make_unique<CWSVariable>();
        break;
    case ITEM_ARRAY:
        item = std::make_unique<CWSArray>();
        break;
    case ITEM_EXTERNAL:
        item = std::make_unique<CWSExternal>();
        break;
    case ITEM_EXTERNAL_ARRAY:
        item = std::make_unique<CWSExternalArray>();
        break;
    case ITEM_FUNCTION:
        item = std::make_unique<CWSFunction>();
        break;
    case ITEM_PROGRAM_METHOD:
        item = std::make_unique<CWSProgramMethod>();
        break;
    case ITEM_METHOD:
        item = std::make_unique<CWSMethod>();
        break;
    case ITEM_OVERRIDE:
        item = std::make_unique<CWSOverride>();
        break;
    case ITEM_BUILTIN:
        item = std::make_unique<CWSBuiltin>();
        break;
    case ITEM_PROGRAM_FUNCTION:
        item = std::make_unique<CWSProgramFunction>();
        break;
    // Any byte without a case above ends here, not just 'B', so callers must filter kinds first,
    // as CWSItemList::Read does with a_Kinds.
    default:
        item = std::make_unique<CWSClass>();
        break;
    }
    item->Read(a_Context, a_Owner, a_Index);
    return item;
}
