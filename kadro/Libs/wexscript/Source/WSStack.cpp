/*
 * Keeps the script stack as raw bytes with a tag for each 4-byte word, while texts and array
 * blocks live in pools and the stack holds their handles. The tag tells whether a word is plain or
 * owns a string or an array; access to owned words goes by it, and freeing a word releases what it
 * owns and makes it plain again. Handle 0 stands for the empty text, so pushing or assigning one
 * takes no pool entry. String arrays hold handles in their blocks in the same way, without tags.
 */
#include "WSStack.h"

#include "WSErrors.h"

#include <algorithm>
#include <cstring>
#include <utility>

// A tag covers 4 bytes; the extra one keeps the index of a word right at the end of the data in
// range.
CWSStack::CWSStack() : m_Data(STACK_INITIAL_SIZE), m_Tags(STACK_INITIAL_SIZE / 4 + 1)
{
}

void CWSStack::Grow()
{
    // Raised before anything changes. Past this point the resize may move the bytes, so pointers
    // into m_Data taken earlier no longer hold.
    if (m_Size >= MAX_STACK_SIZE)
        CWSRaiseRuntimeError(WSERR_STACK_OVERFLOW, "Stack overflow", "", "");
    m_Size += STACK_GROW_STEP;
    m_Data.resize(static_cast<size_t>(m_Size));
    m_Tags.resize(static_cast<size_t>(m_Size / 4 + 1));
}

void CWSStack::Reserve(int a_Bytes)
{
    while (m_Top + a_Bytes > m_Size)
        Grow();
}

// Strings take 4 bytes because only the handle is stored. 0 marks a type without a stack form,
// which ElementOffset refuses.
int CWSStack::SizeOfType(int a_Type)
{
    switch (a_Type)
    {
    case VT_DOUBLE:
        return 8;
    case VT_INT:
    case VT_STRING:
    case VT_OBJECT:
        return 4;
    default:
        return 0;
    }
}

void CWSStack::RaiseOutside(int a_Offset) const
{
    CWSRaiseDamaged("stack access at %d outside 0 to %d", a_Offset, m_Top);
}

void CWSStack::RaiseOwned(int a_Offset) const
{
    CWSRaiseDamaged("plain value written over a string or array at %d", a_Offset);
}

uint32_t CWSStack::OwnedWordAt(int a_Offset, SlotTag a_Tag) const
{
    // The access check comes first so that the tag index is in range. Alignment matters because
    // tags belong to whole words: offset 14 would also divide to tag 3, though the handle starts
    // at 12.
    CheckAccess(a_Offset, 4);
    if (a_Offset % 4 != 0 || m_Tags[static_cast<size_t>(a_Offset / 4)] != a_Tag)
        CWSRaiseDamaged("no %s at stack offset %d", a_Tag == TAG_STRING ? "string" : "array", a_Offset);
    uint32_t word;
    std::memcpy(&word, &m_Data[static_cast<size_t>(a_Offset)], 4);
    return word;
}

// Leaves the tags alone, relying on words above the top being plain, as PopValue and FreeDown
// leave them.
void CWSStack::PushZeros(int a_Bytes)
{
    Reserve(a_Bytes);
    std::memset(&m_Data[static_cast<size_t>(m_Top)], 0, static_cast<size_t>(a_Bytes));
    m_Top += a_Bytes;
}

uint32_t CWSStack::AddString(const std::string& a_Text)
{
    return a_Text.empty() ? 0 : m_Strings.Add(a_Text);
}

const std::string& CWSStack::StringOf(uint32_t a_Handle) const
{
    // Static, so that the returned reference stays valid. A handle that is not found reads as the
    // empty text.
    static const std::string empty;
    const std::string* text = m_Strings.Find(a_Handle);
    return text ? *text : empty;
}

int32_t CWSStack::PopInt()
{
    CheckPop(4);
    const int32_t word = IntAt(m_Top - 4);
    Truncate(m_Top - 4);
    return word;
}

void CWSStack::PushValue(const CWSVnt& a_Value)
{
    switch (a_Value.GetType())
    {
    case VT_DOUBLE:
        PushDouble(a_Value.DblField());
        break;
    case VT_INT:
    case VT_OBJECT:
        PushInt(a_Value.IntField());
        break;
    case VT_STRING:
        // Room first, so that a stack overflow leaves no copy behind.
        if (m_Top + 4 > m_Size)
            Reserve(4);
        PushWord(AddString(a_Value.GetStrRef()), TAG_STRING);
        break;
    default:
        break;
    }
}

void CWSStack::PopValue(CWSVnt& a_Out, int a_Type)
{
    CheckPop(SizeOfType(a_Type));
    if (a_Type == VT_STRING)
    {
        // Take moves ownership of the text out of the pool, so the word must own nothing
        // afterwards. The tag is cleared and the top lowered directly, and a later FreeDown does
        // not free the handle again. With m_Top at 12 the tag is 12 / 4 - 1 = 2.
        const uint32_t handle = OwnedWordAt(m_Top - 4, TAG_STRING);
        a_Out = CWSVnt(m_Strings.Take(handle));
        m_Tags[static_cast<size_t>(m_Top / 4 - 1)] = TAG_PLAIN;
        m_Top -= 4;
        return;
    }
    const int size = SizeOfType(a_Type);
    ValueAt(a_Out, m_Top - size, a_Type);
    Truncate(m_Top - size);
}

void CWSStack::ValueAt(CWSVnt& a_Out, int a_Offset, int a_Type) const
{
    switch (a_Type)
    {
    case VT_DOUBLE:
    {
        CheckAccess(a_Offset, 8);
        double value;
        std::memcpy(&value, &m_Data[static_cast<size_t>(a_Offset)], 8);
        a_Out.SetDbl(value);
        break;
    }
    case VT_INT:
        a_Out.SetInt(IntAt(a_Offset));
        break;
    case VT_OBJECT:
        a_Out.SetObject(IntAt(a_Offset));
        break;
    case VT_STRING:
        a_Out = CWSVnt(StringOf(OwnedWordAt(a_Offset, TAG_STRING)));
        break;
    default:
        a_Out = CWSVnt();
        break;
    }
}

void CWSStack::SetValueAt(int a_Offset, const CWSVnt& a_Value)
{
    switch (a_Value.GetType())
    {
    case VT_DOUBLE:
    {
        // A plain value must not cover a handle: the string or array would then have no owner left
        // to free it.
        CheckPlain(a_Offset, 8);
        const double value = a_Value.DblField();
        std::memcpy(&m_Data[static_cast<size_t>(a_Offset)], &value, 8);
        break;
    }
    case VT_INT:
    case VT_OBJECT:
    {
        CheckPlain(a_Offset, 4);
        const int32_t value = a_Value.IntField();
        std::memcpy(&m_Data[static_cast<size_t>(a_Offset)], &value, 4);
        break;
    }
    case VT_STRING:
    {
        // The word must already be tagged as a string. Its old text is freed before the handle is
        // replaced, and the tag stays as it is.
        m_Strings.Free(OwnedWordAt(a_Offset, TAG_STRING));
        const uint32_t handle = AddString(a_Value.GetStrRef());
        std::memcpy(&m_Data[static_cast<size_t>(a_Offset)], &handle, 4);
        break;
    }
    default:
        break;
    }
}

std::string& CWSStack::MutableTextAt(int a_Offset)
{
    const uint32_t handle = OwnedWordAt(a_Offset, TAG_STRING);
    // The empty text behind handle 0 has no pool entry to write to. In that case an empty entry is
    // added and its handle stored in the word, so that the caller's changes belong to this
    // variable.
    if (std::string* text = m_Strings.Find(handle))
        return *text;
    const uint32_t added = m_Strings.Add(std::string());
    std::memcpy(&m_Data[static_cast<size_t>(a_Offset)], &added, 4);
    return *m_Strings.Find(added);
}

void CWSStack::PushDefault(int a_Type)
{
    switch (a_Type)
    {
    case VT_DOUBLE:
        PushValue(CWSVnt(0.0));
        break;
    case VT_INT:
    case VT_OBJECT:
        PushInt(0);
        break;
    case VT_STRING:
        // Tagged as a string even though it is empty, since SetValueAt and MutableTextAt accept
        // only tagged words.
        PushWord(0, TAG_STRING);
        break;
    default:
        break;
    }
}

void CWSStack::PopIndices(CWSIndices& a_Out, int a_Count)
{
    CheckPop(4 * a_Count);
    // The word pushed first becomes index 0: with m_Top at 20 and three indices, first is 8 and
    // the words are read from 8, 12 and 16.
    const int first = m_Top - 4 * a_Count;
    CheckAccess(first, 4 * a_Count);
    a_Out.resize(static_cast<size_t>(a_Count));
    for (int i = 0; i < a_Count; ++i)
        a_Out[static_cast<size_t>(i)] = IntAt(first + 4 * i);
    Truncate(first);
}

void CWSStack::PushValues(const CWSArgs& a_Values)
{
    for (const CWSVnt& value : a_Values)
        PushValue(value);
}

void CWSStack::PushArray(int a_Type, int64_t a_Count)
{
    // Makes room before the block enters the pool, so an overflow leaves no block without an
    // owner.
    Reserve(4);
    CWSArrayBlock block;
    block.m_Type = a_Type;
    // The resize fills with zero bytes, so numbers start at 0 and strings as handle 0, the empty
    // text. Ten strings take 40 bytes.
    block.m_Bytes.resize(static_cast<size_t>(a_Count * SizeOfType(a_Type)));
    PushWord(m_Arrays.Add(std::move(block)), TAG_ARRAY);
}

const CWSArrayBlock& CWSStack::BlockAt(int a_Slot) const
{
    const CWSArrayBlock* block = m_Arrays.Find(OwnedWordAt(a_Slot, TAG_ARRAY));
    // Unlike a string, an array has no empty form to fall back on, so a missing block is an error.
    if (!block)
        CWSRaiseDamaged("no array block at stack offset %d", a_Slot);
    return *block;
}

size_t CWSStack::ElementOffset(const CWSArrayBlock& a_Block, int64_t a_Index)
{
    const int size = SizeOfType(a_Block.m_Type);
    // The test for size 0 must precede the division. In a block of 80 bytes of doubles, index 3
    // gives offset 24 and index 10 is refused.
    if (size == 0 || a_Index < 0 || a_Index >= static_cast<int64_t>(a_Block.m_Bytes.size() / size))
        CWSRaiseDamaged("array element %lld outside its block", static_cast<long long>(a_Index));
    return static_cast<size_t>(a_Index) * size;
}

void CWSStack::ElementAt(CWSVnt& a_Out, int a_Slot, int64_t a_Index) const
{
    const CWSArrayBlock& block = BlockAt(a_Slot);
    const uint8_t* element = &block.m_Bytes[ElementOffset(block, a_Index)];
    int32_t word;
    // Elements that pass ElementOffset have at least 4 bytes, so this read fits each type; a
    // double is read again in full.
    std::memcpy(&word, element, 4);
    switch (block.m_Type)
    {
    case VT_DOUBLE:
    {
        double value;
        std::memcpy(&value, element, 8);
        a_Out.SetDbl(value);
        break;
    }
    case VT_INT:
        a_Out.SetInt(word);
        break;
    case VT_OBJECT:
        a_Out.SetObject(word);
        break;
    default:
        // Only strings are left here, and their word is a handle.
        a_Out = CWSVnt(StringOf(static_cast<uint32_t>(word)));
        break;
    }
}

void CWSStack::SetElementAt(int a_Slot, int64_t a_Index, const CWSVnt& a_Value)
{
    // Reuses the checks of the const lookup. Casting the const away is allowed because this method
    // itself is not const.
    CWSArrayBlock& block = const_cast<CWSArrayBlock&>(std::as_const(*this).BlockAt(a_Slot));
    uint8_t* element = &block.m_Bytes[ElementOffset(block, a_Index)];
    switch (block.m_Type)
    {
    case VT_DOUBLE:
    {
        const double value = a_Value.DblField();
        std::memcpy(element, &value, 8);
        break;
    }
    case VT_STRING:
    {
        uint32_t handle;
        std::memcpy(&handle, element, 4);
        m_Strings.Free(handle);
        // A value that is not text empties the element, whose old text has been freed by now.
        handle = a_Value.IsStr() ? AddString(a_Value.GetStrRef()) : 0;
        std::memcpy(element, &handle, 4);
        break;
    }
    default:
    {
        const int32_t value = a_Value.IntField();
        std::memcpy(element, &value, 4);
        break;
    }
    }
}

void CWSStack::FreeArray(uint32_t a_Handle)
{
    const CWSArrayBlock* block = m_Arrays.Find(a_Handle);
    if (block && block->m_Type == VT_STRING)
    {
        // The handles are in the block's bytes, so the texts must be freed before the block.
        // offset marks the end of an element: 12 bytes give elements at 8, 4 and 0, and the
        // unsigned count stops without passing below zero.
        for (size_t offset = block->m_Bytes.size(); offset >= 4; offset -= 4)
        {
            uint32_t handle;
            std::memcpy(&handle, &block->m_Bytes[offset - 4], 4);
            m_Strings.Free(handle);
        }
    }
    m_Arrays.Free(a_Handle);
}

// Releases what the words from a_Top up own, then lowers the top. m_OwnedWords limits the search,
// as words from that index on are taken to be plain: with m_Top 40, m_OwnedWords 3 and a_Top 4,
// only words 2 and 1 are visited.
void CWSStack::FreeDown(int a_Top)
{
    if (a_Top < 0)
        a_Top = 0;
    // Words are freed from the top down, so a string array frees its elements last to first.
    for (int word = std::min(m_Top / 4, m_OwnedWords) - 1; word >= a_Top / 4; --word)
    {
        uint8_t& tag = m_Tags[static_cast<size_t>(word)];
        if (tag != TAG_PLAIN)
        {
            uint32_t handle;
            std::memcpy(&handle, &m_Data[static_cast<size_t>(word) * 4], 4);
            if (tag == TAG_STRING)
                m_Strings.Free(handle);
            else
                FreeArray(handle);
            // Without this the handle would be freed again by a later call, or a plain value
            // pushed here would pass for a handle.
            tag = TAG_PLAIN;
        }
    }
    // An upper limit, not an exact count: PopValue clears a string's tag without lowering it.
    m_OwnedWords = std::min(m_OwnedWords, a_Top / 4);
    // An a_Top above the current top does not raise it.
    if (a_Top < m_Top)
        m_Top = a_Top;
}
