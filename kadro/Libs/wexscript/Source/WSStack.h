#pragma once
// The value stack of a runtime unit: values back to back without padding (int and
// object 4 bytes, double 8, string a 4-byte handle of a copy that the stack owns).
// Every access by offset is checked against the stack's extent, except through
// Bytes(), which the VM uses for slots checked when the unit was loaded; pops stop
// at the floor, the running function's locals. Besides the bytes the stack knows
// which 4-byte words own a string or an array block, so that dropping slots
// (returning, unwinding after an error, destruction) frees exactly what they own.

#include "Wex-Script"
#include "WSHandleTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The elements of an array variable: 8 bytes per double, 4 per int or object, a
// string handle per string.
struct CWSArrayBlock
{
    int m_Type = VT_VOID;
    std::vector<uint8_t> m_Bytes;
};

class CWSStack
{
public:
    static constexpr int STACK_INITIAL_SIZE = 10000;
    static constexpr int STACK_GROW_STEP = 5000;
    static constexpr int MAX_STACK_SIZE = 100000;

    CWSStack();
    CWSStack(const CWSStack&) = delete;
    CWSStack& operator=(const CWSStack&) = delete;

    int GetTop() const { return m_Top; }
    int GetSize() const { return m_Size; }
    // The bytes, for slots whose offsets were checked when the unit was loaded; valid
    // until the next push.
    uint8_t* Bytes() { return m_Data.data(); }
    // Pops never reach below the floor: the running function's locals, or the globals.
    int GetFloor() const { return m_Floor; }
    void SetFloor(int a_Floor) { m_Floor = a_Floor; }

    // Runtime error 3002 "Stack overflow" at the limit.
    void Grow();
    void Reserve(int a_Bytes);

    // Words above the top are always plain, so a plain push leaves the tags alone.
    void PushInt(int32_t a_Word)
    {
        if (m_Top + 4 > m_Size) [[unlikely]]
            Reserve(4);
        std::memcpy(&m_Data[static_cast<size_t>(m_Top)], &a_Word, 4);
        m_Top += 4;
    }
    void PushDouble(double a_Value)
    {
        if (m_Top + 8 > m_Size) [[unlikely]]
            Reserve(8);
        std::memcpy(&m_Data[static_cast<size_t>(m_Top)], &a_Value, 8);
        m_Top += 8;
    }
    // Takes a_Bytes above the top, reserved and written plain, into the stack.
    void Raise(int a_Bytes) { m_Top += a_Bytes; }
    // The same up to a_Top.
    void SetPlainTop(int a_Top) { m_Top = a_Top; }
    // Pushes plain zero bytes.
    void PushZeros(int a_Bytes);
    int32_t PopInt();
    int32_t IntAt(int a_Offset) const
    {
        CheckAccess(a_Offset, 4);
        int32_t word;
        std::memcpy(&word, &m_Data[static_cast<size_t>(a_Offset)], 4);
        return word;
    }

    void PushValue(const CWSVnt& a_Value);
    void PopValue(CWSVnt& a_Out, int a_Type);
    void ValueAt(CWSVnt& a_Out, int a_Offset, int a_Type) const;
    void SetValueAt(int a_Offset, const CWSVnt& a_Value);
    // The text of a string slot by reference (the empty text when it holds none).
    const std::string& TextAt(int a_Offset) const { return StringOf(OwnedWordAt(a_Offset, TAG_STRING)); }
    // The text of a string slot, to be changed in place; a slot without one gets one.
    std::string& MutableTextAt(int a_Offset);
    static int SizeOfType(int a_Type);
    // int 0, double 0.0, the empty text, the null object.
    void PushDefault(int a_Type);
    // Pops a_Count ints; the list holds them first pushed first.
    void PopIndices(CWSIndices& a_Out, int a_Count);
    void PushValues(const CWSArgs& a_Values);

    // Pushes the handle of a zero-filled block (string elements read as "").
    void PushArray(int a_Type, int64_t a_Count);
    void ElementAt(CWSVnt& a_Out, int a_Slot, int64_t a_Index) const;
    void SetElementAt(int a_Slot, int64_t a_Index, const CWSVnt& a_Value);

    // Drops every slot above a_Top, freeing the strings and blocks they own.
    void Truncate(int a_Top)
    {
        if (a_Top >= 0 && a_Top / 4 >= m_OwnedWords)
            m_Top = std::min(m_Top, a_Top);
        else
            FreeDown(a_Top);
    }

    // Truncate to a_Top at or below the top, at or above 0.
    void DropPlainTo(int a_Top)
    {
        if (static_cast<unsigned>(a_Top) / 4 >= static_cast<unsigned>(m_OwnedWords))
            m_Top = a_Top;
        else
            FreeDown(a_Top);
    }

    size_t GetStringCount() const { return m_Strings.GetCount(); }
    size_t GetArrayCount() const { return m_Arrays.GetCount(); }

private:
    enum SlotTag : uint8_t
    {
        TAG_PLAIN,
        TAG_STRING,
        TAG_ARRAY,
    };

    void CheckAccess(int a_Offset, int a_Size) const
    {
        if (a_Offset < 0 || a_Offset > m_Top - a_Size)
            RaiseOutside(a_Offset);
    }
    [[noreturn]] void RaiseOutside(int a_Offset) const;
    void CheckPop(int a_Size) const
    {
        if (m_Top - a_Size < m_Floor)
            RaiseOutside(m_Top - a_Size);
    }
    // Writing plain bytes must not overwrite a word that owns something.
    void CheckPlain(int a_Offset, int a_Size) const
    {
        CheckAccess(a_Offset, a_Size);
        for (int word = a_Offset / 4; word <= (a_Offset + a_Size - 1) / 4; ++word)
            if (m_Tags[static_cast<size_t>(word)] != TAG_PLAIN)
                RaiseOwned(a_Offset);
    }
    [[noreturn]] void RaiseOwned(int a_Offset) const;
    uint32_t OwnedWordAt(int a_Offset, SlotTag a_Tag) const;
    void PushWord(uint32_t a_Word, SlotTag a_Tag)
    {
        PushInt(static_cast<int32_t>(a_Word));
        m_Tags[static_cast<size_t>(m_Top / 4 - 1)] = a_Tag;
        if (a_Tag != TAG_PLAIN)
            m_OwnedWords = std::max(m_OwnedWords, m_Top / 4);
    }
    // Truncate with slots that own something among those dropped.
    void FreeDown(int a_Top);
    uint32_t AddString(const std::string& a_Text);
    const std::string& StringOf(uint32_t a_Handle) const;
    void FreeArray(uint32_t a_Handle);
    const CWSArrayBlock& BlockAt(int a_Slot) const;
    // The byte offset of an element; an index outside the block is runtime error 3013.
    static size_t ElementOffset(const CWSArrayBlock& a_Block, int64_t a_Index);

    std::vector<uint8_t> m_Data;
    std::vector<uint8_t> m_Tags; // one per 4-byte word
    int m_OwnedWords = 0;        // no word at or above this index owns anything
    int m_Top = 0;
    int m_Floor = 0;
    int m_Size = STACK_INITIAL_SIZE;
    CWSHandleTable<std::string> m_Strings;
    CWSHandleTable<CWSArrayBlock> m_Arrays;
};
