/*
 * Implements the operands of script instructions: how they are stored, listed, read and assigned
 * at run time. CWSReadOperand picks the class from the kind byte, and the object then reads that
 * byte and its own fields, in the order its Write stored them. Item and call operands hold
 * pointers that are filled by the load context's fix-ups, so they may be listed before that but
 * not evaluated. At run time, values pass through the frame, whose stack serves both stack
 * operands and calls.
 */
#include "WSOperand.h"

#include "WSDataItems.h"
#include "WSErrors.h"
#include "WSFunctionItems.h"
#include "WSItemRef.h"
#include "WSOperators.h"
#include "WSStack.h"
#include "WSStream.h"

namespace
{
// The type byte tells ReadValue which payload follows, so both switches must agree. An integer
// takes five bytes, one for the type and four for the value, while a void value is the type byte
// alone.
void WriteValue(CWSWriter& a_Writer, const CWSVnt& a_Value)
{
    a_Writer.WriteByte(static_cast<uint8_t>(a_Value.GetType()));
    switch (a_Value.GetType())
    {
    case VT_DOUBLE:
        a_Writer.WriteDouble(a_Value.DblField());
        break;
    case VT_INT:
    case VT_OBJECT:
        a_Writer.WriteInt32(a_Value.IntField());
        break;
    case VT_STRING:
        a_Writer.WriteText(a_Value.GetStrRef());
        break;
    default:
        break;
    }
}

CWSVnt ReadValue(CWSReader& a_Reader)
{
    const int type = a_Reader.ReadByte();
    switch (type)
    {
    case VT_VOID:
        return CWSVnt();
    case VT_DOUBLE:
        return CWSVnt(a_Reader.ReadDouble());
    case VT_INT:
        return CWSVnt(a_Reader.ReadInt32());
    case VT_STRING:
        return CWSVnt(a_Reader.ReadText());
    case VT_OBJECT:
        return CWSVnt::Object(a_Reader.ReadInt32());
    default:
        CWSRaiseDamaged("constant of type %d", type);
    }
}

int ReadValueType(CWSReader& a_Reader)
{
    const int type = a_Reader.ReadByte();
    if (type > VT_OBJECT)
        CWSRaiseDamaged("stack operand of type %d", type);
    return type;
}
} // namespace

// The four characters a, quote, b and line feed become the six characters a\"b\n. Control
// characters other than line feed, tab and carriage return pass through unchanged.
std::string CWSEscapeText(const std::string& a_Text)
{
    std::string escaped;
    escaped.reserve(a_Text.size());
    for (const char c : a_Text)
    {
        switch (c)
        {
        case '\\':
        case '"':
            escaped += '\\';
            escaped += c;
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

// Unlike CWSPrintValue, this form escapes strings and gives doubles six decimals: 0.5 becomes
// 0.500000 here and 0.5 there. An object 255 shows as OBJ 000000FF.
std::string CWSValueText(const CWSVnt& a_Value)
{
    switch (a_Value.GetType())
    {
    case VT_DOUBLE:
        return CWSFormat("%f", a_Value.DblField());
    case VT_INT:
        return CWSFormat("%d", a_Value.IntField());
    case VT_OBJECT:
        return CWSFormat("OBJ %08X", static_cast<uint32_t>(a_Value.IntField()));
    case VT_STRING:
    {
        std::string quoted(1, '"');
        quoted += CWSEscapeText(a_Value.GetStrRef());
        quoted += '"';
        return quoted;
    }
    default:
        return "<void>";
    }
}

std::string CWSPrintValue(const CWSVnt& a_Value)
{
    switch (a_Value.GetType())
    {
    case VT_DOUBLE:
        return CWSFormat("%g", a_Value.DblField());
    case VT_INT:
        return CWSFormat("%d", a_Value.IntField());
    case VT_OBJECT:
        return CWSFormat("(Obj %08X)", static_cast<uint32_t>(a_Value.IntField()));
    case VT_STRING:
        return "\"" + a_Value.GetStrRef() + "\"";
    default:
        return "<void>";
    }
}

// Reached by operand classes that do not override it, so reading such an operand counts as damage
// to the file. SetValue below does the same for writing.
void CWSOperand::GetValue(CWSVnt&, CWSFrame&)
{
    CWSRaiseDamaged("operand %s read", Dump().c_str());
}

void CWSOperand::SetValue(CWSFrame&, const CWSVnt&)
{
    CWSRaiseDamaged("operand %s written", Dump().c_str());
}

// The current value is the left operand, which matters for subtraction: 10 updated by 3 gives 7.
// On a stack operand the read pops a value and the write pushes the result.
void CWSOperand::Update(CWSFrame& a_Frame, const CWSVnt& a_Value, int a_Operator)
{
    CWSVnt current;
    GetValue(current, a_Frame);
    SetValue(a_Frame, CWSBinaryOperator(a_Operator, current, a_Value));
}

// Derived classes call this first, since the kind byte has to lead the record for CWSReadOperand
// to find it.
void CWSOperand::Write(CWSWriter& a_Writer) const
{
    a_Writer.WriteByte(static_cast<uint8_t>(m_Kind));
}

void CWSOperand::Read(CWSLoadContext& a_Context)
{
    m_Kind = a_Context.Reader().ReadByte();
}

std::unique_ptr<CWSOperand> CWSReadOperand(CWSLoadContext& a_Context)
{
    std::unique_ptr<CWSOperand> operand;
    // Only peeked at, because CWSOperand::Read takes the byte again. An unknown kind is refused
    // here, whereas CWSReadItem falls back to a class.
    const int kind = a_Context.Reader().PeekByte();
    switch (kind)
    {
    case OPND_CONST:
        operand = std::make_unique<CWSConstOperand>();
        break;
    case OPND_STACK:
        operand = std::make_unique<CWSStackOperand>();
        break;
    case OPND_ITEM:
        operand = std::make_unique<CWSItemOperand>();
        break;
    case OPND_SINK:
        operand = std::make_unique<CWSSinkOperand>();
        break;
    case OPND_CALL:
        operand = std::make_unique<CWSCallOperand>();
        break;
    case OPND_REGISTER:
        operand = std::make_unique<CWSRegisterOperand>();
        break;
    default:
        CWSRaiseDamaged("operand kind %d", kind);
    }
    operand->Read(a_Context);
    return operand;
}

void CWSConstOperand::Write(CWSWriter& a_Writer) const
{
    CWSOperand::Write(a_Writer);
    WriteValue(a_Writer, m_Value);
}

void CWSConstOperand::Read(CWSLoadContext& a_Context)
{
    CWSOperand::Read(a_Context);
    m_Value = ReadValue(a_Context.Reader());
}

std::string CWSStackOperand::Dump() const
{
    return CWSFormat("(STACK, %s)", CWSTypeName(m_Type));
}

// Reading consumes the value, so a second call would take the next one down. The order in which
// operands are evaluated must therefore match the order of the pushes.
void CWSStackOperand::GetValue(CWSVnt& a_Out, CWSFrame& a_Frame)
{
    a_Frame.m_Stack.PopValue(a_Out, m_Type);
}

// The value is pushed as it comes; m_Type is used for popping, listing and storing.
void CWSStackOperand::SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value)
{
    a_Frame.m_Stack.PushValue(a_Value);
}

void CWSStackOperand::Write(CWSWriter& a_Writer) const
{
    CWSOperand::Write(a_Writer);
    a_Writer.WriteByte(static_cast<uint8_t>(m_Type));
}

void CWSStackOperand::Read(CWSLoadContext& a_Context)
{
    CWSOperand::Read(a_Context);
    m_Type = ReadValueType(a_Context.Reader());
}

std::string CWSItemOperand::Dump() const
{
    std::string text = m_Item ? m_Item->GetName() : "?";
    // One pair of brackets is added per dimension, so a two-dimensional item "Grid" is listed as
    // Grid[][].
    if (m_Item)
        for (int i = static_cast<const CWSDataItem*>(m_Item)->GetDimensionCount(); i > 0; --i)
            text += "[]";
    return text;
}

void CWSItemOperand::GetValue(CWSVnt& a_Out, CWSFrame& a_Frame)
{
    // The cast relies on the DataItem check made when the fix-ups are resolved; before that m_Item
    // may be null.
    static_cast<CWSDataItem*>(m_Item)->GetValue(a_Out, a_Frame);
}

void CWSItemOperand::SetValue(CWSFrame& a_Frame, const CWSVnt& a_Value)
{
    static_cast<CWSDataItem*>(m_Item)->SetValue(a_Frame, a_Value);
}

void CWSItemOperand::Update(CWSFrame& a_Frame, const CWSVnt& a_Value, int a_Operator)
{
    // The whole update goes to the item in one call, bypassing this operand's own GetValue and
    // SetValue.
    static_cast<CWSDataItem*>(m_Item)->Update(a_Frame, a_Value, a_Operator);
}

void CWSItemOperand::Write(CWSWriter& a_Writer) const
{
    CWSOperand::Write(a_Writer);
    CWSWriteItemRef(a_Writer, m_Item);
}

void CWSItemOperand::Read(CWSLoadContext& a_Context)
{
    CWSOperand::Read(a_Context);
    a_Context.ReadItemRef(m_Item, CWSRefTarget::DataItem);
}

std::string CWSCallOperand::Dump() const
{
    // A flag of 0 is listed with a leading "::", as in CALL ::Name; any other value gives CALL
    // Name.
    return CWSFormat("CALL %s%s", m_Flag == 0 ? "::" : "", m_Function ? m_Function->GetName().c_str() : "?");
}

void CWSCallOperand::GetValue(CWSVnt& a_Out, CWSFrame& a_Frame)
{
    auto* function = static_cast<CWSFunctionItem*>(m_Function);
    // A flag of 0 asks for this very method's code, and is honoured only if the function permits
    // it; otherwise the call goes through Execute. The cast needs MayBeCalledDirectly to be true
    // for CWSMethod objects alone.
    if (m_Flag == 0 && function->MayBeCalledDirectly())
        static_cast<CWSMethod*>(function)->RunOwnCode(a_Out, a_Frame.m_Stack);
    else
        function->Execute(a_Out, a_Frame.m_Stack);
}

void CWSCallOperand::Write(CWSWriter& a_Writer) const
{
    CWSOperand::Write(a_Writer);
    CWSWriteItemRef(a_Writer, m_Function);
    a_Writer.WriteByte(m_Flag);
}

void CWSCallOperand::Read(CWSLoadContext& a_Context)
{
    CWSOperand::Read(a_Context);
    // The reference comes before the flag in the file, and its path is read at once even though
    // m_Function is filled later.
    a_Context.ReadItemRef(m_Function, CWSRefTarget::FunctionItem);
    m_Flag = a_Context.Reader().ReadByte();
}

void CWSRegisterOperand::Write(CWSWriter& a_Writer) const
{
    CWSOperand::Write(a_Writer);
    // Register 0 is the only one, so its number is written as a constant and not kept in the
    // object. Read still takes the two bytes, to stay in step with the file, and rejects any other
    // number.
    a_Writer.WriteInt16(0);
}

void CWSRegisterOperand::Read(CWSLoadContext& a_Context)
{
    CWSOperand::Read(a_Context);
    const int number = a_Context.Reader().ReadInt16();
    if (number != 0)
        CWSRaiseDamaged("register R%d", number);
}
