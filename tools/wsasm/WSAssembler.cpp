/*
 * Turns a listing into the items and code of an object builder. The constructor tokenizes the
 * whole source into m_Lines; Run then reads the declarations in order, adding items to the builder
 * and setting instruction lines aside in m_Bodies, links overrides to their constant objects and
 * assembles the stored bodies last. Instructions may thus name functions and data declared further
 * down, while a class must be declared before a line that uses it as a type. The parse methods for
 * a line share its cursor and take tokens strictly left to right; a fault throws CWSAsmError.
 */
#include "WSAssembler.h"

#include "WSInstruction.h"
#include "WSOperators.h"

#include "crt/Compare.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

namespace
{
struct CWSLine
{
    int m_Number;
    std::vector<CWSToken> m_Tokens;
};

// The instruction lines of one function, assembled once every item exists.
struct CWSBody
{
    CWSFunction* m_Function;
    std::vector<const CWSLine*> m_Lines;
};

const std::pair<const char*, int> MODULE_ValueTypes[] = {
    {"void", VT_VOID}, {"double", VT_DOUBLE}, {"int", VT_INT}, {"string", VT_STRING}, {"object", VT_OBJECT}};

const std::pair<const char*, int> MODULE_BinaryOperators[] = {
    {"+", BINOP_ADD}, {"*", BINOP_MUL},   {"-", BINOP_SUB},   {"/", BINOP_DIV},    {">=", BINOP_GE},
    {"<=", BINOP_LE}, {">", BINOP_GT},    {"<", BINOP_LT},    {"==", BINOP_EQ},    {"<>", BINOP_NE},
    {"OR", BINOP_OR}, {"AND", BINOP_AND}, {"MOD", BINOP_MOD}, {"DIV", BINOP_IDIV}, {"^", BINOP_POW}};

// A name's index is its UNOP code, so the order has to follow the UNOP constants:
// ParseUnaryOperator returns 0 for NEG and 3 for ITOS. The assertion below checks only the number
// of names; two swapped entries would still compile and give wrong codes.
const char* const MODULE_UnaryOperators[] = {"NEG",    "NOT",    "ITOD",   "ITOS",  "DTOS",  "DTOI", "STOI",
                                             "STOD",   "ROUND",  "SIN",    "COS",   "TAN",   "SINH", "TANH",
                                             "COSH",   "ASIN",   "ACOS",   "ATAN",  "LOG10", "EXP",  "LOG",
                                             "STRLEN", "STRLWR", "STRUPR", "ASCII", "CHR"};
static_assert(std::size(MODULE_UnaryOperators) == UNOP_COUNT);

// The tokenizer keeps dots inside a name, so Box.Open arrives as one token and is cut here into
// Box and Open. A trailing dot adds no part: "Box." gives just Box.
std::vector<std::string> SplitName(const std::string& a_Name)
{
    std::vector<std::string> parts;
    std::stringstream stream(a_Name);
    for (std::string part; std::getline(stream, part, '.');)
        parts.push_back(part);
    return parts;
}

class CWSAssembler
{
public:
    CWSAssembler(const std::string& a_Source, CWSObjectBuilder& a_Builder);
    void Run();

private:
    const CWSLine* NextLine() { return m_Next < m_Lines.size() ? &m_Lines[m_Next++] : nullptr; }
    // Lines up to the "end" of a block; failing at the end of the listing.
    const CWSLine& NextLineOfBlock(int a_BlockLine);

    void ParseDeclaration(CWSTokenCursor& a_Cursor);
    // "type name[dims]" of a global or an external.
    template <typename Add> void ParseData(CWSTokenCursor& a_Cursor, Add a_Add);
    // "type name(arguments)" of a program function or a built-in.
    template <typename Add> void ParseBoundFunction(CWSTokenCursor& a_Cursor, Add a_Add);
    void ParseClass(CWSClass& a_Class, int a_BlockLine);
    void ParseBody(CWSFunction& a_Function, int a_BlockLine);
    CWSType ParseType(CWSTokenCursor& a_Cursor);
    std::vector<CWSArgumentDecl> ParseArguments(CWSTokenCursor& a_Cursor);
    std::optional<CWSArrayDims> ParseDims(CWSTokenCursor& a_Cursor);
    CWSClass& FindClass(CWSTokenCursor& a_Cursor, const std::string& a_Name);

    void AssembleBody(const CWSBody& a_Body);
    std::unique_ptr<CWSInstruction> ParseInstruction(CWSTokenCursor& a_Cursor, CWSFunction& a_Function);
    std::unique_ptr<CWSInstruction> ParseConditionalJump(CWSTokenCursor& a_Cursor, CWSFunction& a_Function,
                                                         int32_t a_Target, bool a_NonZero);
    int32_t ParseTarget(CWSTokenCursor& a_Cursor);
    std::unique_ptr<CWSOperand> ParseOperand(CWSTokenCursor& a_Cursor, CWSFunction& a_Function);
    CWSVnt ParseNumber(CWSTokenCursor& a_Cursor);
    int ParseBinaryOperator(CWSTokenCursor& a_Cursor);
    int ParseUnaryOperator(CWSTokenCursor& a_Cursor);
    CWSItem& FindData(CWSTokenCursor& a_Cursor, const std::string& a_Name, CWSFunction& a_Function);
    CWSItem& FindCallee(CWSTokenCursor& a_Cursor, const std::string& a_Name);

    CWSObjectBuilder& m_Builder;
    // Filled by the constructor and unchanged afterwards. Cursors refer to the tokens and CWSBody
    // to the lines themselves, so adding a line later could leave them dangling.
    std::vector<CWSLine> m_Lines;
    size_t m_Next = 0;
    std::vector<CWSBody> m_Bodies;
    // Addresses are instruction indexes within the body. Keys compare exactly, so unlike keywords,
    // Loop and loop are two labels.
    std::map<std::string, int32_t> m_Labels; // of the body being assembled
    CWSItemList m_NoItems;
    // Overrides whose constant object may be declared after them.
    struct CWSPendingOverride
    {
        CWSOverride* m_Override;
        std::string m_Object;
        int m_Line;
    };
    std::vector<CWSPendingOverride> m_PendingOverrides;
};

CWSAssembler::CWSAssembler(const std::string& a_Source, CWSObjectBuilder& a_Builder) : m_Builder(a_Builder)
{
    std::stringstream stream(a_Source);
    int number = 0;
    for (std::string text; std::getline(stream, text);)
    {
        // Braces evaluate left to right, so number is raised before the tokenizer receives it.
        // Dropped blank and comment lines still count, which keeps error numbers in step with the
        // listing.
        CWSLine line{++number, CWSTokenizeLine(text, number)};
        if (!line.m_Tokens.empty())
            m_Lines.push_back(std::move(line));
    }
}

void CWSAssembler::Run()
{
    while (const CWSLine* line = NextLine())
    {
        CWSTokenCursor cursor(line->m_Tokens, line->m_Number);
        ParseDeclaration(cursor);
    }
    // Comes before the bodies because FindCallee picks an override by a full name that starts with
    // its object's name. The error uses the stored line number, as the cursor of that line is gone
    // by now.
    for (const CWSPendingOverride& pending : m_PendingOverrides)
    {
        CWSItem* object = m_Builder.GetUnit().GetConstObjects().Find(pending.m_Object);
        if (!object)
            throw CWSAsmError(pending.m_Line, "override for an unknown constant object " + pending.m_Object);
        pending.m_Override->SetConstObject(object);
    }
    for (const CWSBody& body : m_Bodies)
        AssembleBody(body);
}

// a_BlockLine is the line that opened the block. At the end of the listing there is no current
// line left to blame, so the error names the opening one.
const CWSLine& CWSAssembler::NextLineOfBlock(int a_BlockLine)
{
    const CWSLine* line = NextLine();
    if (!line)
        throw CWSAsmError(a_BlockLine, "block without its end");
    return *line;
}

// The one-line forms share the ExpectEnd at the bottom. "class" and "function" check the end of
// their header themselves and return early, since a block follows: a stray token in the header is
// thus reported before a fault inside the block.
void CWSAssembler::ParseDeclaration(CWSTokenCursor& a_Cursor)
{
    const int line = a_Cursor.GetLine();
    if (a_Cursor.Accept("time"))
    {
        m_Builder.SetCompilationTime(a_Cursor.ExpectInt());
    }
    else if (a_Cursor.Accept("class"))
    {
        const std::string name = a_Cursor.ExpectName();
        a_Cursor.ExpectEnd();
        ParseClass(m_Builder.AddClass(name), line);
        return;
    }
    else if (a_Cursor.Accept("object"))
    {
        CWSClass& objectClass = FindClass(a_Cursor, a_Cursor.ExpectName());
        m_Builder.AddConstObject(a_Cursor.ExpectName(), objectClass);
    }
    else if (a_Cursor.Accept("global"))
    {
        ParseData(a_Cursor, &CWSObjectBuilder::AddGlobal);
    }
    else if (a_Cursor.Accept("external"))
    {
        ParseData(a_Cursor, &CWSObjectBuilder::AddExternal);
    }
    else if (a_Cursor.Accept("program"))
    {
        ParseBoundFunction(a_Cursor, &CWSObjectBuilder::AddProgramFunction);
    }
    else if (a_Cursor.Accept("builtin"))
    {
        ParseBoundFunction(a_Cursor, &CWSObjectBuilder::AddBuiltin);
    }
    else if (a_Cursor.Accept("function"))
    {
        const CWSType type = ParseType(a_Cursor);
        const std::string name = a_Cursor.ExpectName();
        const std::vector<CWSArgumentDecl> arguments = ParseArguments(a_Cursor);
        a_Cursor.ExpectEnd();
        ParseBody(m_Builder.AddFunction(name, type, arguments), line);
        return;
    }
    else
    {
        a_Cursor.Fail("unknown declaration " + a_Cursor.Peek().m_Text);
    }
    a_Cursor.ExpectEnd();
}

// a_Add points to a builder method, which lets globals and externals share one syntax. Without
// brackets the builder receives nullptr for the dimensions; with them it receives a pointer to a
// local, valid only during the call.
template <typename Add> void CWSAssembler::ParseData(CWSTokenCursor& a_Cursor, Add a_Add)
{
    const CWSType type = ParseType(a_Cursor);
    const std::string name = a_Cursor.ExpectName();
    const std::optional<CWSArrayDims> dims = ParseDims(a_Cursor);
    (m_Builder.*a_Add)(name, type, dims ? &*dims : nullptr);
}

template <typename Add> void CWSAssembler::ParseBoundFunction(CWSTokenCursor& a_Cursor, Add a_Add)
{
    const CWSType type = ParseType(a_Cursor);
    const std::string name = a_Cursor.ExpectName();
    (m_Builder.*a_Add)(name, type, ParseArguments(a_Cursor));
}

void CWSAssembler::ParseClass(CWSClass& a_Class, int a_BlockLine)
{
    for (;;)
    {
        const CWSLine& line = NextLineOfBlock(a_BlockLine);
        CWSTokenCursor cursor(line.m_Tokens, line.m_Number);
        if (cursor.Accept("end"))
        {
            cursor.ExpectEnd();
            return;
        }
        if (cursor.Accept("member"))
        {
            const CWSType type = ParseType(cursor);
            const std::string name = cursor.ExpectName();
            const std::optional<CWSArrayDims> dims = ParseDims(cursor);
            m_Builder.AddMember(a_Class, name, type, dims ? &*dims : nullptr);
        }
        else if (cursor.Accept("programmethod"))
        {
            const CWSType type = ParseType(cursor);
            const std::string name = cursor.ExpectName();
            m_Builder.AddProgramMethod(a_Class, name, type, ParseArguments(cursor));
        }
        else if (cursor.Accept("method"))
        {
            const CWSType type = ParseType(cursor);
            const std::string name = cursor.ExpectName();
            CWSMethod& method = m_Builder.AddMethod(a_Class, name, type, ParseArguments(cursor));
            cursor.ExpectEnd();
            // Reads on from m_Next through the method's own "end", so the loop resumes with the
            // line after it and the inner "end" does not close the class.
            ParseBody(method, line.m_Number);
        }
        else
        {
            cursor.Fail("unknown class declaration " + cursor.Peek().m_Text);
        }
        cursor.ExpectEnd();
    }
}

// Locals and overrides are added at once; other lines are stored unread, so a misspelt instruction
// is reported only when AssembleBody runs. The words end, local and override are tested first and
// in any letter case, so a label cannot bear these names: "end:" fails on the colon.
void CWSAssembler::ParseBody(CWSFunction& a_Function, int a_BlockLine)
{
    CWSBody body{&a_Function, {}};
    for (;;)
    {
        const CWSLine& line = NextLineOfBlock(a_BlockLine);
        CWSTokenCursor cursor(line.m_Tokens, line.m_Number);
        if (cursor.Accept("end"))
        {
            cursor.ExpectEnd();
            break;
        }
        if (cursor.Accept("local"))
        {
            const CWSType type = ParseType(cursor);
            const std::string name = cursor.ExpectName();
            const std::optional<CWSArrayDims> dims = ParseDims(cursor);
            cursor.ExpectEnd();
            m_Builder.AddLocal(a_Function, name, type, dims ? &*dims : nullptr);
        }
        else if (cursor.Accept("override"))
        {
            if (a_Function.GetKind() != ITEM_METHOD)
                cursor.Fail("only methods have overrides");
            const std::string object = cursor.ExpectName();
            cursor.ExpectEnd();
            // The object may not exist yet, so the override starts with nullptr and Run sets it
            // later. Its block becomes a body with labels of its own, queued before that of the
            // enclosing method, which is still being read.
            CWSOverride& added = m_Builder.AddOverride(static_cast<CWSMethod&>(a_Function), nullptr);
            m_PendingOverrides.push_back({&added, object, line.m_Number});
            ParseBody(added, line.m_Number);
        }
        else
        {
            body.m_Lines.push_back(&line);
        }
    }
    m_Bodies.push_back(std::move(body));
}

CWSType CWSAssembler::ParseType(CWSTokenCursor& a_Cursor)
{
    const std::string name = a_Cursor.ExpectName();
    // The fixed names are tried first, so a class called "int" could not be used as a type. Plain
    // "object" gives VT_OBJECT without a class, while a class name gives VT_OBJECT with that
    // class.
    for (const auto& [typeName, code] : MODULE_ValueTypes)
        if (crt::EqualNoCase(name, typeName))
            return CWSType{code, nullptr};
    return CWSType{VT_OBJECT, &FindClass(a_Cursor, name)};
}

CWSClass& CWSAssembler::FindClass(CWSTokenCursor& a_Cursor, const std::string& a_Name)
{
    CWSItem* found = m_Builder.GetUnit().GetClasses().Find(a_Name);
    if (!found)
        a_Cursor.Fail("unknown type or class " + a_Name);
    return static_cast<CWSClass&>(*found);
}

std::vector<CWSArgumentDecl> CWSAssembler::ParseArguments(CWSTokenCursor& a_Cursor)
{
    std::vector<CWSArgumentDecl> arguments;
    a_Cursor.Expect("(");
    if (a_Cursor.Accept(")"))
        return arguments;
    // A comma demands another argument: "(int a,)" fails because ParseType finds ")" where a name
    // must stand.
    do
    {
        const CWSType type = ParseType(a_Cursor);
        arguments.push_back({type, a_Cursor.ExpectName()});
    } while (a_Cursor.Accept(","));
    a_Cursor.Expect(")");
    return arguments;
}

// Each dimension has its own brackets: "[1 TO 10][]" gives a range from 1 to 10 and an open one.
// No brackets give nullopt, which callers pass on as a null pointer.
std::optional<CWSArrayDims> CWSAssembler::ParseDims(CWSTokenCursor& a_Cursor)
{
    std::vector<CWSArrayDim> dims;
    while (a_Cursor.Accept("["))
    {
        CWSArrayDim dim;
        dim.m_Open = a_Cursor.Accept("]");
        if (!dim.m_Open)
        {
            dim.m_Low = a_Cursor.ExpectInt();
            a_Cursor.Expect("TO");
            dim.m_High = a_Cursor.ExpectInt();
            a_Cursor.Expect("]");
        }
        dims.push_back(dim);
    }
    if (dims.empty())
        return std::nullopt;
    return CWSArrayDims(std::move(dims));
}

// Takes two passes, so that a jump can name a label further down: the first assigns addresses, the
// second appends instructions. Addresses grow by one per instruction line, which holds as long as
// ParseInstruction returns a single instruction; a line that emitted two would shift the targets
// after it.
void CWSAssembler::AssembleBody(const CWSBody& a_Body)
{
    // Labels belong to one body, so two functions may use the same name.
    m_Labels.clear();
    int32_t address = 0;
    for (const CWSLine* line : a_Body.m_Lines)
    {
        const std::vector<CWSToken>& tokens = line->m_Tokens;
        const bool labelled =
            tokens.size() >= 2 && tokens[0].m_Kind == CWSTokenKind::Name && tokens[1].m_Text == ":";
        if (labelled && !m_Labels.emplace(tokens[0].m_Text, address).second)
            throw CWSAsmError(line->m_Number, "label " + tokens[0].m_Text + " defined twice");
        // A line with only a label takes no address, so the label names the next instruction. In
        // "PUSH a", "again:", "PUSH b", "JP again" the label gets 1, the address of PUSH b. A
        // label after the last instruction gets the instruction count.
        if (tokens.size() > (labelled ? 2u : 0u))
            ++address;
    }
    for (const CWSLine* line : a_Body.m_Lines)
    {
        CWSTokenCursor cursor(line->m_Tokens, line->m_Number);
        if (line->m_Tokens.size() >= 2 && line->m_Tokens[1].m_Text == ":")
        {
            cursor.Next();
            cursor.Next();
        }
        if (cursor.AtEnd())
            continue;
        a_Body.m_Function->GetCode().Append(ParseInstruction(cursor, *a_Body.m_Function));
        cursor.ExpectEnd();
    }
}

int32_t CWSAssembler::ParseTarget(CWSTokenCursor& a_Cursor)
{
    const std::string label = a_Cursor.ExpectName();
    const auto found = m_Labels.find(label);
    if (found == m_Labels.end())
        a_Cursor.Fail("unknown label " + label);
    return found->second;
}

std::unique_ptr<CWSInstruction> CWSAssembler::ParseInstruction(CWSTokenCursor& a_Cursor,
                                                               CWSFunction& a_Function)
{
    if (a_Cursor.Accept("RET"))
        return std::make_unique<CWSJump>(PC_RETURN);
    if (a_Cursor.Accept("JP"))
        return std::make_unique<CWSJump>(ParseTarget(a_Cursor));
    // The first round covers JPNZ and RETNZ, the second JPZ and RETZ. The return forms are
    // conditional jumps to PC_RETURN and take no label.
    for (const bool nonZero : {true, false})
    {
        if (a_Cursor.Accept(nonZero ? "JPNZ" : "JPZ"))
        {
            const int32_t target = ParseTarget(a_Cursor);
            a_Cursor.Expect(",");
            return ParseConditionalJump(a_Cursor, a_Function, target, nonZero);
        }
        if (a_Cursor.Accept(nonZero ? "RETNZ" : "RETZ"))
            return ParseConditionalJump(a_Cursor, a_Function, PC_RETURN, nonZero);
    }
    if (a_Cursor.Accept("PUSH"))
        return std::make_unique<CWSMove>(std::make_unique<CWSStackOperand>(VT_VOID),
                                         ParseOperand(a_Cursor, a_Function));
    if (a_Cursor.Accept("MOV"))
    {
        // Operands are read into locals first because C++ leaves the evaluation order of call
        // arguments open. In the make_unique calls here at most one argument reads the cursor, and
        // a second one could swap the operands.
        std::unique_ptr<CWSOperand> destination = ParseOperand(a_Cursor, a_Function);
        a_Cursor.Expect(",");
        return std::make_unique<CWSMove>(std::move(destination), ParseOperand(a_Cursor, a_Function));
    }
    if (a_Cursor.Accept("BINOP"))
    {
        std::unique_ptr<CWSOperand> destination = ParseOperand(a_Cursor, a_Function);
        a_Cursor.Expect("=");
        std::unique_ptr<CWSOperand> left = ParseOperand(a_Cursor, a_Function);
        const int code = ParseBinaryOperator(a_Cursor);
        return std::make_unique<CWSBinOp>(std::move(destination), std::move(left), code,
                                          ParseOperand(a_Cursor, a_Function));
    }
    if (a_Cursor.Accept("UNOP"))
    {
        std::unique_ptr<CWSOperand> destination = ParseOperand(a_Cursor, a_Function);
        a_Cursor.Expect("=");
        const int code = ParseUnaryOperator(a_Cursor);
        return std::make_unique<CWSUnOp>(std::move(destination), code, ParseOperand(a_Cursor, a_Function));
    }
    if (a_Cursor.Accept("UPDATE"))
    {
        std::unique_ptr<CWSOperand> destination = ParseOperand(a_Cursor, a_Function);
        const int code = ParseBinaryOperator(a_Cursor);
        return std::make_unique<CWSUpdate>(std::move(destination), code, ParseOperand(a_Cursor, a_Function));
    }
    a_Cursor.Fail("unknown instruction " + a_Cursor.Peek().m_Text);
}

std::unique_ptr<CWSInstruction> CWSAssembler::ParseConditionalJump(CWSTokenCursor& a_Cursor,
                                                                   CWSFunction& a_Function, int32_t a_Target,
                                                                   bool a_NonZero)
{
    std::unique_ptr<CWSOperand> condition = ParseOperand(a_Cursor, a_Function);
    // What follows the first operand picks the instruction: "JPZ done, flag" ends there and gives
    // CWSJumpIf, while "JPZ done, i < 10" goes on and gives CWSJumpCompare.
    if (a_Cursor.AtEnd())
        return std::make_unique<CWSJumpIf>(a_Target, a_NonZero, std::move(condition));
    const int code = ParseBinaryOperator(a_Cursor);
    return std::make_unique<CWSJumpCompare>(a_Target, a_NonZero, std::move(condition), code,
                                            ParseOperand(a_Cursor, a_Function));
}

int CWSAssembler::ParseBinaryOperator(CWSTokenCursor& a_Cursor)
{
    for (const auto& [name, code] : MODULE_BinaryOperators)
        if (a_Cursor.Accept(name))
            return code;
    a_Cursor.Fail("expected a binary operator instead of " + a_Cursor.Peek().m_Text);
}

int CWSAssembler::ParseUnaryOperator(CWSTokenCursor& a_Cursor)
{
    for (int code = 0; code < UNOP_COUNT; ++code)
        if (a_Cursor.Accept(MODULE_UnaryOperators[code]))
            return code;
    a_Cursor.Fail("expected a unary operator instead of " + a_Cursor.Peek().m_Text);
}

// A point or an exponent makes a double, so 10 is an int and 1e1 the double 10. A whole number
// outside the 32-bit range fails in ExpectInt, yet 3000000000.0 is accepted as a double.
CWSVnt CWSAssembler::ParseNumber(CWSTokenCursor& a_Cursor)
{
    const std::string text = a_Cursor.Peek().m_Text;
    if (text.find_first_of(".eE") == std::string::npos)
        return CWSVnt(a_Cursor.ExpectInt());
    a_Cursor.Next();
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so 1.5x leaves end at the x and fails.
    if (*end != '\0')
        a_Cursor.Fail("bad number " + text);
    return CWSVnt(value);
}

// Keywords are tried before data names and match in any letter case, so an item called sink or r0
// cannot be reached by its bare name.
std::unique_ptr<CWSOperand> CWSAssembler::ParseOperand(CWSTokenCursor& a_Cursor, CWSFunction& a_Function)
{
    const CWSToken& token = a_Cursor.Peek();
    if (token.m_Kind == CWSTokenKind::Number)
        return std::make_unique<CWSConstOperand>(ParseNumber(a_Cursor));
    if (token.m_Kind == CWSTokenKind::Text)
        return std::make_unique<CWSConstOperand>(CWSVnt(a_Cursor.Next().m_Text));
    if (a_Cursor.Accept("NIL"))
        return std::make_unique<CWSConstOperand>(CWSVnt::Object(0));
    if (a_Cursor.Accept("STACK"))
        return std::make_unique<CWSStackOperand>(ParseType(a_Cursor).m_Code);
    if (a_Cursor.Accept("SINK"))
        return std::make_unique<CWSSinkOperand>();
    if (a_Cursor.Accept("R0"))
        return std::make_unique<CWSRegisterOperand>();
    if (a_Cursor.Accept("CALL"))
    {
        const bool direct = a_Cursor.Accept("::");
        return std::make_unique<CWSCallOperand>(&FindCallee(a_Cursor, a_Cursor.ExpectName()), direct);
    }
    return std::make_unique<CWSItemOperand>(&FindData(a_Cursor, a_Cursor.ExpectName(), a_Function));
}

CWSItem& CWSAssembler::FindData(CWSTokenCursor& a_Cursor, const std::string& a_Name, CWSFunction& a_Function)
{
    CWSUnit& unit = m_Builder.GetUnit();
    const std::vector<std::string> parts = SplitName(a_Name);
    CWSItem* found = nullptr;
    if (parts.size() == 2)
    {
        // An unknown class gives null here, so found stays null and the name fails below like an
        // unknown member.
        if (auto* owner = static_cast<CWSClass*>(unit.GetClasses().Find(parts[0])))
            found = owner->GetMembers().Find(parts[1]);
    }
    else
    {
        // The first list that has the name wins, so an argument or a local hides a global of the
        // same name.
        for (CWSItemList* list : {&a_Function.GetArguments(), &a_Function.GetLocals(), &unit.GetGlobals(),
                                  &unit.GetExternals(), &unit.GetConstObjects()})
            if (!found)
                found = list->Find(a_Name);
    }
    if (!found)
        a_Cursor.Fail("unknown data item " + a_Name);
    return *found;
}

// One part names a function, two a class method and three an override: Door.Open.door1 looks in
// class Door for the method Open, and there for an override whose full name is door1.Open.
CWSItem& CWSAssembler::FindCallee(CWSTokenCursor& a_Cursor, const std::string& a_Name)
{
    CWSUnit& unit = m_Builder.GetUnit();
    const std::vector<std::string> parts = SplitName(a_Name);
    CWSItem* found = nullptr;
    if (parts.size() == 1)
        found = unit.GetFunctions().Find(a_Name);
    else if (auto* owner = static_cast<CWSClass*>(unit.GetClasses().Find(parts[0])))
    {
        found = owner->GetMethods().Find(parts[1]);
        // Null when the method is missing or the item is not a CWSMethod. A three-part name then
        // loops over the empty m_NoItems and ends in the failure below.
        auto* method = dynamic_cast<CWSMethod*>(found);
        if (parts.size() == 3)
        {
            found = nullptr;
            for (const auto& candidate : method ? method->GetOverrides() : m_NoItems)
                if (crt::EqualNoCase(static_cast<CWSOverride&>(*candidate).GetFullName(),
                                     parts[2] + "." + parts[1]))
                    found = candidate.get();
        }
    }
    if (!found)
        a_Cursor.Fail("unknown function " + a_Name);
    return *found;
}
} // namespace

// Items go into a_Builder while the listing is read, so when an error is thrown the ones added
// before it stay there.
void CWSAssemble(const std::string& a_Source, CWSObjectBuilder& a_Builder)
{
    CWSAssembler(a_Source, a_Builder).Run();
}

// The builder is local, so a failed listing leaves nothing behind. The bytes are taken only after
// the whole run, because the code of the bodies is appended last.
std::vector<uint8_t> CWSAssembleBytes(const std::string& a_Source)
{
    CWSObjectBuilder builder;
    CWSAssemble(a_Source, builder);
    return builder.Bytes();
}
