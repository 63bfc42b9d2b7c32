/*
 * Turns property references, a sort order and a flat list of condition elements into the lines of
 * one SELECT statement plus its parameter list. BuildSQL first runs the steps that fill the
 * select, from, where, group and order entries, then writes them out clause by clause. Asking for
 * a column also registers its table, and a table behind a foreign key first pulls in the table
 * that refers to it, so the FROM clause follows from the columns used. Set the object description
 * before adding conditions, because SetAppObjDesc empties them. Operator symbols and aggregate
 * texts are shared objects; condition arrays hold copies of the symbols.
 */
#include "SQLBuilder.h"

#include "AppObj.h"
#include "AppSortOrder.h"
#include "FatalError.h"
#include "Finalize.h"
#include "PropDate.h"

#include <algorithm>
#include <array>

namespace
{
// Each value is the position of a text in MODULE_SymbolTexts and of the object made from it in
// MODULE_Symbols, so the orders must change together. SYM_COUNT, 21 here, sizes the array and
// marks where the aggregates start.
enum TSymbolIndex : size_t
{
    SYM_NOT,
    SYM_AND,
    SYM_OR,
    SYM_EQUAL,
    SYM_NOT_EQUAL,
    SYM_LEFT_OUTER_EQUAL,
    SYM_RIGHT_OUTER_EQUAL,
    SYM_GREATER_EQUAL,
    SYM_GREATER,
    SYM_LESS_EQUAL,
    SYM_LESS,
    SYM_OPEN,
    SYM_CLOSE,
    SYM_LIKE,
    SYM_NULL,
    SYM_IS_NULL,
    SYM_IS_NOT_NULL,
    SYM_IN,
    SYM_SELECT,
    SYM_FROM,
    SYM_WHERE,
    SYM_COUNT
};

// The blanks belong to the texts because BuildWhereCond joins elements without adding any. Too few
// texts would still compile and leave null pointers at the end, from which no string can be built.
constexpr std::array<const char*, SYM_COUNT> MODULE_SymbolTexts = {
    " NOT ",  " AND ",     " OR ",          " = ",  " <> ",     " *= ",   " =* ",
    " >= ",   " > ",       " <= ",          " < ",  "(",        ")",      " LIKE ",
    " NULL ", " IS NULL ", " IS NOT NULL ", " IN ", " SELECT ", " FROM ", " WHERE "};

enum TAggregateIndex : size_t
{
    AGG_AVG,
    AGG_MIN,
    AGG_MAX,
    AGG_SUM,
    AGG_COUNT,
    AGG_TOTAL
};

// The first text goes before the argument and the second after it, in the order of
// TAggregateIndex.
constexpr std::array<std::array<const char*, 2>, AGG_TOTAL> MODULE_AggregateTexts = {
    {{" AVG (", ") "}, {" MIN (", ") "}, {" MAX (", ") "}, {" SUM (", ") "}, {"COUNT (", ") "}}};

// The shared symbols and aggregate functions, owned here.
TObjectList* MODULE_Symbols = nullptr;

// Creates the list when needed, so the Where functions work before any builder exists. The object
// stays owned by MODULE_Symbols; callers must not delete it.
TWhereSym* Symbol(TSymbolIndex a_Index)
{
    TSQLBuilder::InitSymbols();
    return static_cast<TWhereSym*>(MODULE_Symbols->Get(static_cast<int>(a_Index)));
}

// Aggregates sit behind the symbols in the same list: AGG_MAX (2) is found at 21 + 2 = 23. This
// relies on the order in which InitSymbols fills the list.
TAggregateFunction* Aggregate(TAggregateIndex a_Index)
{
    TSQLBuilder::InitSymbols();
    return static_cast<TAggregateFunction*>(
        MODULE_Symbols->Get(static_cast<int>(static_cast<size_t>(SYM_COUNT) + a_Index)));
}

// Compares by text, not by address, because a condition array holds clones of the shared symbols.
// Literal SQL that is exactly "(" therefore counts as an opening bracket too.
bool IsSymbol(const TCondition* a_Condition, TSymbolIndex a_Index)
{
    return Symbol(a_Index)->IsEqual(a_Condition);
}

bool IsIdentifierStart(char a_Char)
{
    return (a_Char >= 'A' && a_Char <= 'Z') || (a_Char >= 'a' && a_Char <= 'z') || a_Char == '_';
}

// Only ASCII letters count. Order_1 passes, 2nd fails on its first character and "Order Lines" on
// the blank; the empty test must come first because front() needs a character.
bool IsPlainIdentifier(const std::string& a_Name)
{
    return !a_Name.empty() && IsIdentifierStart(a_Name.front()) &&
           std::all_of(a_Name.begin(), a_Name.end(),
                       [](char a_Char)
                       { return IsIdentifierStart(a_Char) || (a_Char >= '0' && a_Char <= '9'); });
}
} // namespace

std::string SQLName(const std::string& a_Name, const TSQLNameQuotes& a_Quotes)
{
    if (IsPlainIdentifier(a_Name))
    {
        return a_Name;
    }
    // Plain identifiers have already returned, so this checks only names about to be quoted. With
    // brackets, Order Lines becomes [Order Lines]; a "]" inside it would end the name too early.
    VCL_ASSERT(a_Name.find(a_Quotes.Close) == std::string::npos,
               "SQLName: The name " + a_Name + " holds the quote " + a_Quotes.Close);
    return a_Quotes.Open + a_Name + a_Quotes.Close;
}

TWhereSym* WhereNot()
{
    return Symbol(SYM_NOT);
}
TWhereSym* WhereAnd()
{
    return Symbol(SYM_AND);
}
TWhereSym* WhereOr()
{
    return Symbol(SYM_OR);
}
TWhereSym* WhereEqual()
{
    return Symbol(SYM_EQUAL);
}
TWhereSym* WhereNotEqual()
{
    return Symbol(SYM_NOT_EQUAL);
}
TWhereSym* WhereLeftOuterEqual()
{
    return Symbol(SYM_LEFT_OUTER_EQUAL);
}
TWhereSym* WhereRightOuterEqual()
{
    return Symbol(SYM_RIGHT_OUTER_EQUAL);
}
TWhereSym* WhereGreaterEqual()
{
    return Symbol(SYM_GREATER_EQUAL);
}
TWhereSym* WhereGreater()
{
    return Symbol(SYM_GREATER);
}
TWhereSym* WhereLessEqual()
{
    return Symbol(SYM_LESS_EQUAL);
}
TWhereSym* WhereLess()
{
    return Symbol(SYM_LESS);
}
TWhereSym* WhereOpen()
{
    return Symbol(SYM_OPEN);
}
TWhereSym* WhereClose()
{
    return Symbol(SYM_CLOSE);
}
TWhereSym* WhereLike()
{
    return Symbol(SYM_LIKE);
}
TWhereSym* WhereNull()
{
    return Symbol(SYM_NULL);
}
TWhereSym* WhereIsNull()
{
    return Symbol(SYM_IS_NULL);
}
TWhereSym* WhereIsNotNull()
{
    return Symbol(SYM_IS_NOT_NULL);
}
TWhereSym* WhereIn()
{
    return Symbol(SYM_IN);
}
TWhereSym* WhereSelect()
{
    return Symbol(SYM_SELECT);
}
TWhereSym* WhereFrom()
{
    return Symbol(SYM_FROM);
}
TWhereSym* WhereWhere()
{
    return Symbol(SYM_WHERE);
}
TAggregateFunction* AggregateAvg()
{
    return Aggregate(AGG_AVG);
}
TAggregateFunction* AggregateMin()
{
    return Aggregate(AGG_MIN);
}
TAggregateFunction* AggregateMax()
{
    return Aggregate(AGG_MAX);
}
TAggregateFunction* AggregateSum()
{
    return Aggregate(AGG_SUM);
}
TAggregateFunction* AggregateCount()
{
    return Aggregate(AGG_COUNT);
}

bool TCondition::IsEqual(const TCondition* a_Other) const
{
    return a_Other == this;
}

// The cast yields null for a null argument as well as for another class, so both compare as
// unequal.
bool TWhereProp::IsEqual(const TCondition* a_Other) const
{
    const auto* other = dynamic_cast<const TWhereProp*>(a_Other);
    return other != nullptr && PropRefIsEqual(other->m_PropRef, m_PropRef);
}

bool TWhereValue::IsEqual(const TCondition* a_Other) const
{
    const auto* other = dynamic_cast<const TWhereValue*>(a_Other);
    return other != nullptr && other->m_Value == m_Value;
}

bool TWhereParam::IsEqual(const TCondition* a_Other) const
{
    const auto* other = dynamic_cast<const TWhereParam*>(a_Other);
    return other != nullptr && other->m_Name == m_Name && other->m_Value == m_Value;
}

// The const is cast away only to fit the shared pointer member; AddSym casts the object back to a
// const TAppProp before using it.
TVarRec::TVarRec(const TAppProp* a_Prop) : m_Object(const_cast<TAppProp*>(a_Prop)), m_IsObject(true)
{
}

vcl::TObject* TVarRecAsTObject(const TVarRec& a_Element)
{
    VCL_ASSERT(a_Element.IsObject(), "TVarRecAsTObject: Not an object");
    return a_Element.Object();
}

void TVarRecAsVariant(const TVarRec& a_Element, vcl::Variant& a_Value)
{
    VCL_ASSERT(!a_Element.IsObject(), "is an object");
    a_Value = a_Element.Value();
}

// Ownership is compulsory because Add releases a unique_ptr into the array; an array that did not
// own its objects would leak them.
TConditionArray::TConditionArray(int a_GrowBy, bool a_OwnObjects, const TAppObjDesc* a_AppObjDesc)
    : TClassArray(a_GrowBy, a_OwnObjects), m_AppObjDesc(a_AppObjDesc)
{
    VCL_ASSERT(a_OwnObjects, "The parameter [aOwnObjects] must be TRUE.");
}

const TAppObjDesc* TConditionArray::GetAppObjDesc() const
{
    VCL_ASSERT(m_AppObjDesc != nullptr, ClassName() + ".GetAppObjDesc: " + "Geen AppObjDesc toegewezen.");
    return m_AppObjDesc;
}

// Turns one element into a condition that the array owns. Plain values become TWhereValue and so
// end up as parameters; objects are sorted by class, and a null object or an unlisted class fails
// an assertion.
void TConditionArray::AddSym(const TVarRec& a_Element)
{
    if (!a_Element.IsObject())
    {
        vcl::Variant value;
        TVarRecAsVariant(a_Element, value);
        Add(std::make_unique<TWhereValue>(value));
        return;
    }
    vcl::TObject* object = a_Element.Object();
    VCL_ASSERT(object != nullptr, ClassName() + ".AddSym: " + "Object not assigned");
    if (auto* literal = dynamic_cast<TWhereLiteralProp*>(object))
    {
        // Takes ownership, so the literal must come from new and the caller must not touch it
        // after this call.
        const std::unique_ptr<TWhereLiteralProp> taken(literal);
        Add(std::make_unique<TWhereSym>(taken->GetText()));
    }
    else if (dynamic_cast<TWhereSym*>(object) != nullptr || dynamic_cast<TWhereName*>(object) != nullptr ||
             dynamic_cast<TWhereParam*>(object) != nullptr)
    {
        // The array deletes what it holds, so it must get a copy: storing a shared symbol itself
        // would destroy it for all other users. Clone is virtual, so a table name stays a
        // TWhereTableName.
        Add(static_cast<TCondition*>(object)->Clone());
    }
    else if (const auto* prop = dynamic_cast<const TAppProp*>(object))
    {
        TPropRef propRef;
        // With a description, the reference is worked out from that description; without one, the
        // property supplies its own.
        if (m_AppObjDesc != nullptr)
        {
            GetPropRefFromObjDesc(m_AppObjDesc, prop, propRef);
        }
        else
        {
            prop->GetPropRef(propRef);
        }
        Add(std::make_unique<TWhereProp>(propRef));
    }
    else if (const auto* appObj = dynamic_cast<const TAppObj*>(object))
    {
        Add(std::make_unique<TWhereTableName>(appObj->GetObjDesc()->GetTableName()));
    }
    else
    {
        VCL_ASSERT(false, ClassName() + ".AddSym: " + "Unknown object type");
    }
}

void TConditionArray::AddConditions(std::initializer_list<TVarRec> a_Elements)
{
    for (const TVarRec& element : a_Elements)
    {
        AddSym(element);
    }
}

// Deep copy of the conditions; the description pointer is shared, not copied.
std::unique_ptr<TConditionArray> TConditionArray::Clone() const
{
    auto copy = std::make_unique<TConditionArray>(GetCount(), true, m_AppObjDesc);
    for (int i = 0; i < GetCount(); ++i)
    {
        copy->Add(Get(i)->Clone());
    }
    return copy;
}

TSQLBuilder::TSQLBuilder()
{
    InitSymbols();
}

TSQLBuilder::~TSQLBuilder() = default;

// Safe to call repeatedly: once the list exists it returns at once. Symbols must go in before
// aggregates, as Aggregate counts on that offset.
void TSQLBuilder::InitSymbols()
{
    if (MODULE_Symbols != nullptr)
    {
        return;
    }
    auto symbols = std::make_unique<TObjectList>(TOwnership::Owned);
    for (const char* text : MODULE_SymbolTexts)
    {
        symbols->Add(new TWhereSym(text));
    }
    for (const auto& texts : MODULE_AggregateTexts)
    {
        symbols->Add(new TAggregateFunction(texts[0], texts[1]));
    }
    // Published only when complete, so an exception while filling leaves the pointer null and
    // frees the partial list.
    MODULE_Symbols = symbols.release();
    ActivateFinalizeProcedure(FreeSymbols);
}

void TSQLBuilder::FreeSymbols()
{
    delete MODULE_Symbols;
    // Resetting to null lets a later InitSymbols build a new list; pointers handed out earlier are
    // no longer valid.
    MODULE_Symbols = nullptr;
}

// Needs a non-null description. The condition array gets the same one, so that AddSym works out
// property references from it. Conditions and LiteralFields added earlier are lost through Clear,
// while SelectPropRefs, SortOrder and Distinct stay.
void TSQLBuilder::SetAppObjDesc(const TAppObjDesc* a_AppObjDesc)
{
    VCL_ASSERT(a_AppObjDesc->IsTable() || a_AppObjDesc->IsView(),
               ClassName() + ".SetAppObjDesc: This AppObjDesc does not exist as a table.");
    m_AppObjDesc = a_AppObjDesc;
    m_Conditions.SetAppObjDesc(a_AppObjDesc);
    Clear();
}

void TSQLBuilder::Clear()
{
    m_Conditions.Clear();
    m_TableAliases.Clear();
    m_FromEntries.Clear();
    m_OrderByEntries.Clear();
    m_SelectEntries.Clear();
    Params.clear();
    SQL.Clear();
    m_WhereEntries.Clear();
    m_Joins.Clear();
    LiteralFields.Clear();
}

// Replaces the selection; null just empties it, which lets BuildSelectFields fall back to all
// properties if nothing else is selected.
void TSQLBuilder::SetSelectPropRefs(const TAppPropRefList* a_List)
{
    SelectPropRefs.Clear();
    if (a_List != nullptr)
    {
        SelectPropRefs.AddList(a_List);
    }
}

void TSQLBuilder::AddFields(std::initializer_list<const TAppProp*> a_Props)
{
    VCL_ASSERT(m_AppObjDesc != nullptr, ClassName() + ".AddFields: AppObjDesc must be assigned");
    for (const TAppProp* prop : a_Props)
    {
        VCL_ASSERT(prop != nullptr, ClassName() + ".AddFields: AppProp not assigned");
        TPropRef propRef;
        // A property of the described object itself gives its reference directly; one of another
        // object needs a reference that starts at m_AppObjDesc.
        if (prop->GetAppObj()->GetObjDesc() == m_AppObjDesc)
        {
            prop->GetPropRef(propRef);
        }
        else
        {
            prop->GetPropRefFrom(m_AppObjDesc, propRef);
        }
        SelectPropRefs.Add(propRef);
    }
}

void TSQLBuilder::AddConditions(std::initializer_list<TVarRec> a_Elements)
{
    m_Conditions.AddConditions(a_Elements);
}

void TSQLBuilder::SetConditionArray(const TConditionArray& a_Array)
{
    m_Conditions.Clear();
    AddConditionArray(a_Array);
}

// The brackets make the whole array one WHERE entry, so an OR inside it cannot mix with conditions
// of other groups. Its elements are cloned, leaving a_Array unchanged.
void TSQLBuilder::AddConditionArray(const TConditionArray& a_Array)
{
    // Without this return an empty array would put "()" into the statement.
    if (a_Array.GetCount() == 0)
    {
        return;
    }
    m_Conditions.AddSym(WhereOpen());
    for (int i = 0; i < a_Array.GetCount(); ++i)
    {
        m_Conditions.Add(a_Array.Get(i)->Clone());
    }
    m_Conditions.AddSym(WhereClose());
}

std::string TSQLBuilder::FieldName(const TPropRef& a_PropRef) const
{
    std::string name;
    m_AppObjDesc->GetPropRefSQLFieldName(a_PropRef, name);
    return SQLName(name, NameQuotes);
}

std::string TSQLBuilder::Column(const TPropRef& a_PropRef)
{
    return UseTable(a_PropRef) + "." + FieldName(a_PropRef);
}

// Returns the alias and registers its table on first use only. The alias is quoted before the
// lookup, so m_TableAliases holds the names as they appear in the SQL.
std::string TSQLBuilder::UseTable(const TPropRef& a_PropRef)
{
    std::string tableName;
    std::string alias;
    m_AppObjDesc->GetPropRefSQLTableName(a_PropRef, tableName);
    m_AppObjDesc->GetPropRefSQLTableAlias(a_PropRef, alias);
    alias = SQLName(alias, NameQuotes);
    if (m_TableAliases.IndexOf(alias) < 0)
    {
        m_TableAliases.Add(alias);
        AddTable(SQLName(tableName, NameQuotes), alias, a_PropRef);
    }
    return alias;
}

// Adds the FROM entry and, for a table reached through a foreign key, the comparison that links it
// to its owner. A table not behind a foreign key needs no link and ends the recursion.
void TSQLBuilder::AddTable(const std::string& a_TableName, const std::string& a_Alias,
                           const TPropRef& a_PropRef)
{
    const std::string entry = a_TableName + TableAliasSeparator + a_Alias;
    if (!m_AppObjDesc->IsPropRefThroughFK(a_PropRef))
    {
        m_FromEntries.Add(entry);
        return;
    }
    // Dropping the last step gives the foreign key property itself; pushing 0 onto that gives the
    // property on the far side that it is compared with.
    TPropRef owner = a_PropRef;
    PropRefPop(owner);
    TPropRef target = owner;
    PropRefPush(target, 0);
    // This recursion must run before the entry is added: it places the owner's table earlier in
    // FROM, where the ON clause can refer to it.
    const std::string ownerAlias = UseTable(owner);
    const std::string ownerColumn = ownerAlias + "." + FieldName(owner);
    const std::string targetColumn = a_Alias + "." + FieldName(target);
    if (UseJoinSyntax)
    {
        // With owner alias O and target C this gives, for example, " LEFT OUTER JOIN CUSTOMER C ON
        // O.CUST=C.ID".
        m_FromEntries.Add(std::string(" LEFT") + " OUTER" + " JOIN " + entry + " ON " + ownerColumn + "=" +
                          targetColumn);
        return;
    }
    m_FromEntries.Add(entry);
    // Without join syntax the link becomes a WHERE entry, with "*=" to keep owner rows that have
    // no match or "=" to drop them.
    m_WhereEntries.Add("(" + ownerColumn + (UseOuterJoinOperator ? " *= " : " = ") + targetColumn + ")");
}

void TSQLBuilder::BuildOrderFields()
{
    if (SortOrder != nullptr)
    {
        DoBuildOrderFields(SortOrder);
    }
}

void TSQLBuilder::DoBuildOrderFields(const TAppSortOrder* a_SortOrder)
{
    VCL_ASSERT(a_SortOrder != nullptr, ClassName() + ".DoBuildOrderFields: " + " Parameter cannot be nil");
    const TAppOrderPropRefList& sortRefs = a_SortOrder->GetSortPropRefs();
    for (int i = 0; i < sortRefs.GetCount(); ++i)
    {
        const TPropRef propRef = sortRefs.GetPropRef(i);
        int direction = a_SortOrder->HasFlag(SO_DESCENDING) ? SORT_DESCENDING : SORT_ASCENDING;
        // Inversion and reversal cancel out. In an ascending order a normal column becomes DESC
        // when reversed, while an inverted column becomes DESC only when not reversed.
        if (sortRefs.IsInvertedAt(i) != m_Reverse)
        {
            direction = InvertSortorderDirection(direction);
        }
        m_OrderByEntries.Add(Column(propRef) + SortorderFlagToSQLString(direction));
        // SELECT DISTINCT generally requires the ORDER BY columns to be in the select list.
        if (Distinct)
        {
            SelectPropRefs.Add(propRef);
        }
    }
    // These go into the public SelectPropRefs itself, so they remain there after the build.
    SelectPropRefs.AddList(&a_SortOrder->GetSelectPropRefs());
    SelectPropRefs.AddList(&a_SortOrder->GetDisplayPropRefs());
}

void TSQLBuilder::AddOrderFieldsToSelect()
{
    if (Distinct && SortOrder != nullptr)
    {
        SelectPropRefs.AddList(&SortOrder->GetSortPropRefs());
    }
}

void TSQLBuilder::BuildSelectFields()
{
    BuildOrderFields();
    // Tested after BuildOrderFields, so references brought in by the sort order already count as a
    // selection. All properties are taken only when there are no literal fields either.
    if (SelectPropRefs.GetCount() == 0 && LiteralFields.GetCount() == 0)
    {
        SelectPropRefs.Assign(&m_AppObjDesc->GetAllPropRefs());
    }
    AddOrderFieldsToSelect();
    for (int i = 0; i < SelectPropRefs.GetCount(); ++i)
    {
        const TPropRef propRef = SelectPropRefs.GetPropRef(i);
        // Volatile properties get no column; if that leaves no entry at all, the assertion below
        // fails.
        if (!m_AppObjDesc->GetPropDescByPropRef(propRef)->HasFlag(PF_VOLATILE))
        {
            m_SelectEntries.Add(Column(propRef) + ColumnAliasKeyword +
                                m_AppObjDesc->GetPropRefSQLParamName(propRef));
        }
    }
    for (int i = 0; i < LiteralFields.GetCount(); ++i)
    {
        const auto* field = static_cast<const TLiteralField*>(LiteralFields.Get(i));
        m_SelectEntries.Add(field->Expression + ColumnAliasKeyword +
                            m_AppObjDesc->GetPropRefSQLParamName(field->PropRef));
        // The expression is free text, so the tables it mentions are known only from UsedPropRefs.
        // UseTable is called for its side effect of joining them.
        for (int k = 0; k < field->UsedPropRefs.GetCount(); ++k)
        {
            UseTable(field->UsedPropRefs.GetPropRef(k));
        }
    }
    VCL_ASSERT(m_SelectEntries.Count() > 0,
               ClassName() + ".BuildSelectFields : No fields in the SELECT clause");
}

void TSQLBuilder::BuildGroupByFields()
{
    for (int i = 0; i < GroupByPropRefs.GetCount(); ++i)
    {
        const TPropRef propRef = GroupByPropRefs.GetPropRef(i);
        if (!m_AppObjDesc->GetPropDescByPropRef(propRef)->HasFlag(PF_VOLATILE))
        {
            m_GroupByEntries.Add(Column(propRef));
        }
    }
}

// A date parameter has its value converted to a date and its type marked; other values pass
// unchanged with type Unknown.
void TSQLBuilder::AddParam(const std::string& a_Name, const vcl::Variant& a_Value, bool a_Date)
{
    TSQLParam param;
    param.Name = a_Name;
    param.DataType = a_Date ? TSQLParamType::Date : TSQLParamType::Unknown;
    param.Value = a_Date ? vcl::Variant::FromDate(a_Value.AsDate()) : a_Value;
    Params.push_back(std::move(param));
}

// Walks the flat list once. depth counts open brackets, start is true until the first operand of a
// comparison has been seen, and date tells whether values that follow belong to a date property.
void TSQLBuilder::BuildWhereCond()
{
    std::string text;
    int depth = 0;
    int valueCounter = 0;
    bool start = true;
    bool date = false;
    for (int i = 0; i < m_Conditions.GetCount(); ++i)
    {
        const TCondition* condition = m_Conditions.Get(i);
        // Must be tested before TWhereSym, its base class; otherwise the table name would be
        // written without the quoting of SQLName.
        if (const auto* table = dynamic_cast<const TWhereTableName*>(condition))
        {
            text += SQLName(table->GetText(), NameQuotes);
        }
        else if (const auto* symbol = dynamic_cast<const TWhereSym*>(condition))
        {
            text += symbol->GetText();
            if (IsSymbol(symbol, SYM_OPEN))
            {
                ++depth;
            }
            else if (IsSymbol(symbol, SYM_CLOSE))
            {
                --depth;
                VCL_ASSERT(depth >= 0,
                           ClassName() + ".BuildWhereCond: " + "Close bracket without an open bracket");
            }
            // A new comparison begins after these symbols, so the date state of the previous one
            // must not carry over.
            if (IsSymbol(symbol, SYM_OPEN) || IsSymbol(symbol, SYM_AND) || IsSymbol(symbol, SYM_OR) ||
                IsSymbol(symbol, SYM_WHERE))
            {
                start = true;
                date = false;
            }
        }
        else if (const auto* prop = dynamic_cast<const TWhereProp*>(condition))
        {
            // Column may itself append a link to m_WhereEntries; since text is kept apart until
            // complete, that link simply lands before the current condition.
            text += Column(prop->GetPropRef());
            // Only the first operand decides. In ( Born > x AND Name = y ), with Born a date
            // property, x becomes a date parameter; AND resets the state and y goes unchanged.
            if (start &&
                dynamic_cast<const TDatePropDesc*>(m_AppObjDesc->GetPropDescByPropRef(prop->GetPropRef())))
            {
                date = true;
            }
            start = false;
        }
        else if (const auto* name = dynamic_cast<const TWhereName*>(condition))
        {
            text += name->GetText();
            start = false;
        }
        else if (const auto* value = dynamic_cast<const TWhereValue*>(condition))
        {
            // Unnamed values are numbered param0, param1 and so on. A TWhereParam keeps its own
            // name and uses up no number.
            const std::string paramName = "param" + std::to_string(valueCounter++);
            text += ParamPrefix + paramName + ParamSuffix;
            AddParam(paramName, value->GetValue(), date);
            start = false;
        }
        else if (const auto* param = dynamic_cast<const TWhereParam*>(condition))
        {
            text += ParamPrefix + param->GetName() + ParamSuffix;
            AddParam(param->GetName(), param->GetValue(), date);
            start = false;
        }
        else
        {
            VCL_ASSERT(false, ClassName() + ".BuildWhereCond: " + "Unknown condition type");
        }
        // Text becomes an entry only at depth zero, so ( A = 1 OR B = 2 ) is one entry, and
        // BuildSQL puts AND between entries. The parts of a comparison must therefore stand inside
        // brackets; outside them each part would be an entry of its own.
        if (depth == 0)
        {
            m_WhereEntries.Add(text);
            text.clear();
        }
    }
}

// The separator leads each line except the first, so nothing trails: A, B and C become "A", ",B"
// and ",C".
void TSQLBuilder::AddSeparated(const vcl::TStringList& a_Entries, const std::string& a_Separator)
{
    for (int i = 0; i < a_Entries.Count(); ++i)
    {
        SQL.Add(i == 0 ? a_Entries.Strings(i) : a_Separator + a_Entries.Strings(i));
    }
}

// Brackets the joins from the left, two tables at a time, as Jet requires. Entries A, B, C and D
// give ((A B) C) D: each entry from the third on adds one "(" to the front and closes one before
// itself.
void TSQLBuilder::AddNestedJoins(const vcl::TStringList& a_Entries, const std::string& a_Separator)
{
    std::string brackets;
    std::vector<std::string> lines;
    for (int i = 0; i < a_Entries.Count(); ++i)
    {
        if (i == 0)
        {
            lines.push_back(a_Entries.Strings(i));
        }
        else if (i == 1)
        {
            lines.push_back(a_Separator + a_Entries.Strings(i));
        }
        else
        {
            brackets += "(";
            lines.push_back(")" + a_Separator + a_Entries.Strings(i));
        }
    }
    if (!lines.empty())
    {
        lines[0] = brackets + lines[0];
    }
    for (const std::string& line : lines)
    {
        SQL.Add(line);
    }
}

void TSQLBuilder::BuildSQL(bool a_Reverse)
{
    VCL_ASSERT(m_AppObjDesc != nullptr, ClassName() + ".AddFieldByNum: AppObjDesc must be assigned");
    // Must be set before BuildSelectFields, which works out the sort directions from it.
    m_Reverse = a_Reverse;
    BuildSelectFields();
    BuildGroupByFields();
    BuildWhereCond();
    // The text is written only now because each step above can still add tables and, without join
    // syntax, WHERE entries.
    SQL.Clear();
    SQL.Add(Distinct ? "SELECT DISTINCT " : "SELECT ");
    AddSeparated(m_SelectEntries, ",");
    // A statement made only of literal expressions that use no properties has no FROM clause.
    if (m_TableAliases.Count() > 0)
    {
        SQL.Add(" FROM ");
        AddNestedJoins(m_FromEntries, TableSeparator);
    }
    if (m_WhereEntries.Count() > 0)
    {
        SQL.Add(" WHERE ");
        AddSeparated(m_WhereEntries, " AND ");
    }
    if (m_GroupByEntries.Count() > 0)
    {
        SQL.Add(" GROUP BY ");
        AddSeparated(m_GroupByEntries, ",");
    }
    if (m_OrderByEntries.Count() > 0)
    {
        SQL.Add(" ORDER BY ");
        AddSeparated(m_OrderByEntries, ",");
    }
}

std::string SortorderFlagToSQLString(int a_Direction)
{
    VCL_ASSERT(a_Direction == SORT_DESCENDING || a_Direction == SORT_ASCENDING,
               "SortorderFlagToSQLString:  Parameter has an illegal value");
    return a_Direction == SORT_DESCENDING ? " DESC" : " ASC";
}
