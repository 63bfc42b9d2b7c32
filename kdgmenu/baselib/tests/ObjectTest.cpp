/*
 * Works with live objects of the model and follows their properties through three states:
 * unassigned, null and holding a value. The tests cover change announcements, validation, old
 * values, comparison, copying, defaults and the resolving of paths. TBook supplies the plain
 * properties and a foreign key to an author; TAuthor adds an owned address and a foreign key to a
 * publisher. An object behind a foreign key comes into being on request, so tests check HasObject
 * before they ask for the object itself.
 */
#include "ModelFixture.h"

#include "FatalError.h"
#include "LocaleCompare.h"

#include <functional>

using namespace testmodel;

namespace
{
// Counts the Changed announcements of an object or property.
class TChangeCounter : public TWexObject
{
public:
    explicit TChangeCounter(TAppObjBase* a_Object)
    {
        // The handler is not taken off again, so the observed object must not announce changes
        // after the counter is gone.
        a_Object->AddOnChangedHandler(vcl::TNotifyEvent::Of<&TChangeCounter::OnChanged>(this));
    }
    void OnChanged(vcl::TObject*) { ++Count; }

    int Count = 0;
};

// Runs a write and returns the user text of a refusal, or "(accepted)" when nothing was thrown.
// Only EWexValidate is caught, so another exception still fails the test.
std::string UserText(const std::function<void()>& a_Write)
{
    try
    {
        a_Write();
    }
    catch (const EWexValidate& failure)
    {
        return failure.UserMessage();
    }
    return "(accepted)";
}
} // namespace

TEST_F(BaseLibModel, PropertiesStartUnassignedAndReadThroughTheirState)
{
    auto book = Create<TBook>();
    TStringProp* note = book->Note.Get();
    // IsInitialized is the one question an unassigned property answers here. Even IsNull asserts,
    // so it has to be asked second.
    EXPECT_FALSE(note->IsInitialized());
    EXPECT_ASSERTION(note->IsNull(), "TStringProp.IsNull: Notitie Not initialized");
    EXPECT_ASSERTION(note->GetAsVariant(), "TStringProp.GetAsVariant: AppProp <Notitie> is not initialized");
    EXPECT_ASSERTION(note->GetAsString(), "TStringProp.GetAsString: Notitie Not initialized");
    std::string text;
    EXPECT_ASSERTION(note->FToString(text), "Notitie.FToString: AppProp is not initialized");

    note->SetNull();
    EXPECT_TRUE(note->IsNull());
    // A null property can be read as a variant or through FToString, which gives an empty text.
    // GetAsString and GetValue have no way to express null and assert.
    EXPECT_TRUE(note->GetAsVariant().IsNull());
    note->FToString(text);
    EXPECT_EQ(text, "");
    EXPECT_ASSERTION(note->GetAsString(), "TStringProp.GetAsString: Notitie is NULL");
    EXPECT_ASSERTION(note->GetValue(), "TStringProp.GetValue: is NULL");
    EXPECT_ASSERTION(book->Pages->GetValue(), "TIntegerProp.GetValue: AppProp <Pagina's> is not initialized");
    // GetName returns the Dutch display name, not the field name "Title".
    EXPECT_EQ(book->Title->GetName(), "Titel");
}

TEST_F(BaseLibModel, WritesReportChangesAndNotifyOnlyOnChange)
{
    auto book = Create<TBook>();
    const TChangeCounter bookChanges(book.get());
    const TChangeCounter noteChanges(book->Note.Get());
    TStringProp* note = book->Note.Get();
    // The steps share one property, so each one starts from the state the previous step left. An
    // empty text is stored as null: it changes nothing after null, but it does count as a change
    // after unassigned.
    const struct
    {
        vcl::Variant Value;
        bool Changed;
        const char* State; // "unassigned", "null" or the text
    } steps[] = {
        {vcl::Variant(), false, "unassigned"}, {vcl::Variant::Null(), true, "null"},
        {vcl::Variant::Null(), false, "null"}, {vcl::Variant(""), false, "null"}, // empty is NULL here
        {vcl::Variant("abc"), true, "abc"},    {vcl::Variant("abc"), false, "abc"},
        {vcl::Variant(12), true, "12"},        {vcl::Variant(), true, "unassigned"},
        {vcl::Variant(""), true, "null"},
    };
    int expectedChanges = 0;
    for (const auto& step : steps)
    {
        EXPECT_EQ(note->SetAsVariantEx(step.Value), step.Changed) << step.State;
        expectedChanges += step.Changed ? 1 : 0;
        // The order of the questions matters, because IsNull asserts on an unassigned property and
        // GetValue asserts on null.
        const std::string state = !note->IsInitialized() ? "unassigned"
                                  : note->IsNull()       ? "null"
                                                         : note->GetValue();
        EXPECT_EQ(state, step.State);
        // The property and the book that owns it each announce a change exactly once, and neither
        // reacts to a write that changes nothing.
        EXPECT_EQ(noteChanges.Count, expectedChanges) << step.State;
        EXPECT_EQ(bookChanges.Count, expectedChanges) << step.State;
    }
}

TEST_F(BaseLibModel, TextPropertiesCutLongTextsAndUpperCase)
{
    auto book = Create<TBook>();
    const TChangeCounter changes(book->Title.Get());
    EXPECT_TRUE(book->Title->SetValue("Twelve chars"));
    // Title holds 10 characters, so the last two of the twelve are dropped without an error and
    // the write still counts as one change.
    EXPECT_EQ(book->Title->GetValue(), "Twelve cha");
    EXPECT_EQ(changes.Count, 1);

    // Held back, the long text stays until the pending check runs.
    book->Title->DisableChanging();
    book->Title->SetValue("Another long one");
    EXPECT_EQ(book->Title->GetValue(), "Another long one");
    // The delayed check does not cut the text as a direct write does. It throws, so the caller has
    // to handle EnableChanging failing.
    EXPECT_THROW(book->Title->EnableChanging(), EWexStringTooLong);

    auto author = Create<TAuthor>();
    TStringProp* city = static_cast<TStringProp*>(author->GetPropByNr(AUTHOR_HOME_CITY));
    EXPECT_TRUE(city->SetValue("utrecht"));
    EXPECT_EQ(city->GetValue(), "UTRECHT");
    // The new text is compared after upper-casing, so writing what is already stored reports no
    // change.
    EXPECT_FALSE(city->SetValue("UTRECHT"));
    // Letters outside ASCII are upper-cased too. E8 becomes C8, 9A becomes 8A and FF becomes 9F;
    // the distances differ, so subtracting a fixed number would not do.
    EXPECT_TRUE(city->SetValue("li\xE8ge \x9Aibenik \xFFs"));
    EXPECT_EQ(city->GetValue(), "LI\xC8GE \x8AIBENIK \x9FS");
    EXPECT_FALSE(city->SetValue("Li\xC8ge \x8Aibenik \x9Fs"));
    std::string literal;
    book->Title->SetValue("O'Brien");
    // The SQL literal is put in quotes and the apostrophe inside the text is doubled.
    book->Title->DoAnsiSQLDataStr(0, literal);
    EXPECT_EQ(literal, "'O''Brien'");
}

TEST_F(BaseLibModel, ValidationAndConversionRefuseWithDutchTextsAndKeepTheValue)
{
    auto book = Create<TBook>();
    // Both properties start with a valid value, so that a refused write has something to preserve.
    book->Title->SetValue("Kees");
    book->Pages->SetValue(10);
    // The cases run in order on the same book. Pages accepts 1 up to 5000, so 0 and 5001 fall just
    // outside. Title refuses null but may be cleared, because going back to unassigned is not
    // validated as a value.
    const struct
    {
        std::function<void()> Write;
        const char* UserText;
    } cases[] = {
        {[&] { book->Title->SetNull(); }, "Het veld 'Titel' moet een waarde krijgen."},
        {[&] { book->Pages->SetAsString("12a"); },
         "\"12a\" is geen geldig getal.\r\nHet veld 'Pagina's' kan alleen een geheel getal bevatten."},
        {[&] { book->Pages->SetValue(0); }, "\"0\" is geen geldig getal.\r\nDe waarde van het veld "
                                            "'pagina's' moet groter of gelijk zijn aan 1."},
        {[&] { book->Pages->SetAsVariant(vcl::Variant(5001)); },
         "\"5001\" is geen geldig getal.\r\nDe waarde van het veld 'pagina's' moet kleiner/gelijk zijn aan "
         "5000."},
        {[&] { book->Pages->SetNull(); }, "(accepted)"},
        {[&] { book->Title->Clear(); }, "(accepted)"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(UserText(c.Write), c.UserText);
    }
    EXPECT_TRUE(book->Pages->IsNull());
    EXPECT_FALSE(book->Title->IsInitialized());
    // Puts a value back after the null from the table, so the check at the end can show that a
    // refused write leaves it alone.
    book->Pages->SetValue(10);
    try
    {
        book->Pages->SetValue(0);
        ADD_FAILURE();
    }
    catch (const EWexValidate& failure)
    {
        // The exception carries the object and the property concerned, so a handler can find them
        // without parsing the text.
        EXPECT_EQ(failure.GetAppObj(), book.get());
        EXPECT_EQ(failure.GetAppProp(), book->Pages.Get());
        EXPECT_EQ(failure.TechnicalMessage(), failure.UserMessage() + " (TBook.Pagina's)");
        EXPECT_EQ(failure.FirstSetting(), 0);
        EXPECT_EQ(failure.SecondSetting(), 2);
    }
    EXPECT_EQ(book->Pages->GetValue(), 10);
}

TEST_F(BaseLibModel, OldValuesTellWhatWasModified)
{
    auto book = Create<TBook>();
    TIntegerProp* pages = book->Pages.Get();
    vcl::Variant old;
    // Reading an old value that was never stored asserts, whereas IsModified simply answers false.
    EXPECT_ASSERTION(pages->GetOldValueAsVariant(old),
                     "TIntegerProp.GetOldValueAsVariant: OldValue not initialized");
    EXPECT_FALSE(pages->IsModified());
    // The unassigned state can be stored as well, which is why writing 7 afterwards counts as a
    // modification.
    pages->StoreOldValue();
    EXPECT_FALSE(pages->IsModified());
    pages->SetValue(7);
    EXPECT_TRUE(pages->IsModified());
    // Storing again moves the point of comparison: 7 is now the old value, and RestoreOldValue
    // returns to it from 8.
    pages->StoreOldValue();
    EXPECT_FALSE(pages->IsModified());
    pages->SetValue(8);
    EXPECT_TRUE(pages->IsModified());
    pages->RestoreOldValue();
    EXPECT_EQ(pages->GetValue(), 7);
    // Null is a proper old value too: null against null is unmodified, and null against 1 is
    // modified.
    pages->SetNull();
    pages->StoreOldValue();
    pages->SetNull();
    EXPECT_FALSE(pages->IsModified());
    pages->SetValue(1);
    EXPECT_TRUE(pages->IsModified());
    // The same mechanism for the whole object. Title was unassigned when the values were stored,
    // so restoring empties it again, while Pages keeps its 1.
    book->StoreOldValues();
    book->Title->SetValue("X");
    book->RestoreOldValues();
    EXPECT_FALSE(book->Title->IsInitialized());
    EXPECT_EQ(pages->GetValue(), 1);
}

TEST_F(BaseLibModel, CompareOrdersUnassignedBeforeNullBeforeValues)
{
    auto left = Create<TBook>();
    auto right = Create<TBook>();
    TStringProp* a = left->Note.Get();
    TStringProp* b = right->Note.Get();
    EXPECT_EQ(a->Compare(*b, 0), 0);
    b->SetAsVariant(vcl::Variant::Null());
    // Unassigned sorts before null and null before a value. Swapping the two sides reverses the
    // sign.
    EXPECT_EQ(a->Compare(*b, 0), -1);
    EXPECT_EQ(b->Compare(*a, 0), 1);
    a->SetNull();
    EXPECT_EQ(a->Compare(*b, 0), 0);
    b->SetValue("abc");
    EXPECT_EQ(a->Compare(*b, 0), -1);
    a->SetValue("ABC");
    // Case is ignored unless CLT_CASE_SENSITIVE is given. For that flag only inequality is
    // checked, not the sign.
    EXPECT_EQ(a->Compare(*b, 0), 0);
    EXPECT_NE(a->Compare(*b, CLT_CASE_SENSITIVE), 0);
    a->SetValue("abcd");
    // With CLT_CUT_LEFT the longer left text "abcd" equals "abc", since just its first three
    // characters count. Without the flag the extra letter makes it greater.
    EXPECT_EQ(a->Compare(*b, CLT_CUT_LEFT), 0);
    EXPECT_EQ(a->Compare(*b, 0), 1);
}

TEST_F(BaseLibModel, ObjectsAssignCopyAndCompareWholly)
{
    auto author = Create<TAuthor>();
    author->ID->SetValue(3);
    author->Name->SetValue("Multatuli");
    author->GetPropByNr(AUTHOR_HOME_STREET)->SetAsString("Korsjespoortsteeg");
    // The foreign key gets its value first, and the publisher object is then filled separately. A
    // copy has to carry both.
    author->Publisher->SetValue(9);
    auto* publisher = static_cast<TPublisher*>(author->Publisher->GetContainedObj());
    publisher->Name->SetValue("Querido");

    const std::unique_ptr<TAppObj> copy = author->CreateCopy();
    EXPECT_TRUE(copy->IsEqual(author.get()));
    auto* copiedAuthor = static_cast<TAuthor*>(copy.get());
    EXPECT_EQ(copiedAuthor->GetPropByNr(AUTHOR_HOME_STREET)->GetAsString(), "Korsjespoortsteeg");
    // HasObject must be checked first, because GetContainedObj would create an empty publisher and
    // hide that the copy lacked one.
    ASSERT_TRUE(copiedAuthor->Publisher->HasObject());
    EXPECT_EQ(static_cast<TPublisher*>(copiedAuthor->Publisher->GetContainedObj())->Name->GetValue(),
              "Querido");

    copiedAuthor->Name->SetValue("Other");
    EXPECT_FALSE(copy->IsEqual(author.get()));
    // Only Name differs, and the result is -1 although "Other" comes after "Multatuli" in the
    // alphabet. The sign follows the sort order, not a plain comparison of the texts.
    EXPECT_EQ(copy->CompareBySortOrder(*author, *author->GetObjDesc()->GetDefaultSortOrder(), 0), -1);

    auto fresh = Create<TAuthor>();
    fresh->Name->SetValue("Multatuli");
    // The same name is not enough: the key, the address and the publisher are still unassigned
    // here.
    EXPECT_FALSE(fresh->IsEqual(author.get()));

    auto book = Create<TBook>();
    // Assign accepts only an object or property of the same type and asserts otherwise.
    EXPECT_GUARDED_ASSERTION(book->Assign(author.get()), "TBook.Assign: TAuthor is not of same type");
    EXPECT_GUARDED_ASSERTION(book->Title->Assign(book->Pages.Get()),
                             "TStringProp.Assign: TIntegerProp is not of same type");
    EXPECT_GUARDED_ASSERTION(book->IsEqual(nullptr), "TBook.IsEqual:  Parameter cannot be nil");
    // The base class reports no change even when values changed.
    EXPECT_FALSE(fresh->Assign(author.get()));
    // Since the return value tells nothing about changes, comparing afterwards is the way to see
    // that the values arrived.
    EXPECT_TRUE(fresh->IsEqual(author.get()));
}

TEST_F(BaseLibModel, DefaultsReachPropertiesAndOwnedParts)
{
    auto author = Create<TAuthor>();
    InitAppObjDefaults(author.get());
    // Defaults go down into the owned address. The foreign key becomes null without its object
    // being created, and Name, which has no default, stays unassigned.
    EXPECT_EQ(author->GetPropByNr(AUTHOR_HOME_STREET)->GetAsString(), "Dorpsstraat");
    EXPECT_TRUE(author->Publisher->IsNull());
    EXPECT_FALSE(author->Name->IsInitialized());
    EXPECT_FALSE(author->Publisher->HasObject());

    // A foreign key given its default before its object exists passes it on later.
    author->Publisher->SetDefault();
    EXPECT_TRUE(author->Publisher->GetDefaultsPending());
    // Clearing the foreign key also drops the defaults that were waiting for its object.
    author->Publisher->Clear();
    EXPECT_FALSE(author->Publisher->GetDefaultsPending());
    author->Publisher->SetDefault();
    // Asking for the object creates it and hands over the waiting defaults, after which nothing is
    // pending. The publisher's name has no default and stays unassigned.
    auto* publisher = static_cast<TPublisher*>(author->Publisher->GetContainedObj());
    EXPECT_TRUE(publisher->Name->IsInitialized() == false);
    EXPECT_FALSE(author->Publisher->GetDefaultsPending());
    EXPECT_EQ(publisher->GetOwnerAppObj(), author.get());
    EXPECT_EQ(publisher->GetOwnerContainerProp(), author->Publisher.Get());
    // The name of an object behind a foreign key is prefixed with the class of its owner.
    EXPECT_EQ(publisher->GetName(), "TAuthor.TPublisher");

    auto book = Create<TBook>();
    book->SetDefaults();
    EXPECT_EQ(book->Pages->GetValue(), 100);
    // Clear reports whether anything changed, so a second call on the emptied book returns false.
    EXPECT_TRUE(book->Clear());
    EXPECT_FALSE(book->Pages->IsInitialized());
    EXPECT_FALSE(book->Clear());
}

TEST_F(BaseLibModel, PathsResolveThroughPartsAndForeignKeys)
{
    auto book = Create<TBook>();
    const TPropRef authorName = Ref({BOOK_AUTHOR, AUTHOR_NAME}, &TBook::StaticClass);
    // The last argument decides whether missing objects on the way are created. With false the
    // path ends at the absent author and gives nullptr, and the book stays as it was.
    EXPECT_EQ(GetProp(book.get(), authorName, false), nullptr);
    EXPECT_FALSE(book->Author->HasObject());
    TAppProp* name = GetProp(book.get(), authorName, true);
    ASSERT_NE(name, nullptr);
    auto* author = static_cast<TAuthor*>(book->Author->GetContainedObj());
    EXPECT_EQ(name, author->Name.Get());

    TPropRef found;
    // The property finds its path by way of its owners, so the result starts at the book and not
    // at the author.
    name->GetPropRef(found);
    EXPECT_TRUE(PropRefIsEqual(found, authorName));

    EXPECT_TRUE(book->IsPropRefInFKObject(authorName));
    EXPECT_FALSE(book->IsPropRefInFKObject(Ref({BOOK_TITLE}, nullptr)));
    TAppProp* street = author->GetPropByNr(AUTHOR_HOME_STREET);
    // Counted from the author's description the path has one step, because the street has its own
    // number there.
    street->GetPropRefFrom(author->GetObjDesc(), found);
    EXPECT_TRUE(PropRefIsEqual(found, Ref({AUTHOR_HOME_STREET}, nullptr)));
    EXPECT_EQ(author->FindPropNr(street), AUTHOR_HOME_STREET);

    EXPECT_ASSERTION(GetProp(book.get(), TPropRef{}, false), "GetProp: not a valid PropRef");
    EXPECT_ASSERTION(GetProp(book.get(), Ref({0}, &TAuthor::StaticClass), false),
                     "GetProp: PropRef is from a different type (TBook where TAuthor was expected)");
    auto other = Create<TBook>();
    // FindPropNr looks for this very property object. The title of another book has the same
    // description but does not belong here, which is a fatal error.
    EXPECT_THROW(book->FindPropNr(other->Title.Get()), EFatalError);

    // The allocated walk visits the referenced author's properties after the key.
    std::vector<std::string> walk;
    TPropRef propRef;
    // The author was created above, so the walk goes from 4 into 4_0 to 4_5 before reaching 5. The
    // publisher was never created, so nothing appears below 4_3.
    for (bool more = book->GetFirstAllocatedPropRef(propRef); more;
         more = book->GetNextAllocatedPropRef(propRef))
    {
        walk.push_back(PropRefToString(propRef));
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"0", "1", "2", "3", "4", "4_0", "4_1", "4_2", "4_3", "4_4",
                                              "4_5", "5"}));
}

TEST_F(BaseLibModel, OwnedPartsRefuseVariantsAndCompareByContent)
{
    auto left = Create<TAuthor>();
    auto right = Create<TAuthor>();
    left->GetPropByNr(AUTHOR_HOME_STREET)->SetAsString("Spui");
    right->GetPropByNr(AUTHOR_HOME_STREET)->SetAsString("Spui");
    right->Home->SetNull();
    // Setting the owned part to null leaves its street in place, so both addresses still compare
    // as equal.
    EXPECT_EQ(left->Home->Compare(*right->Home.Get(), 0), 0);
    right->GetPropByNr(AUTHOR_HOME_CITY)->SetAsString("Delft");
    // The left city is unassigned and sorts before "Delft".
    EXPECT_EQ(left->Home->Compare(*right->Home.Get(), 0), -1);
    std::string literal;
    // An owned part has no single value of its own, so an SQL literal, a write from a variant and
    // SaveDetails are all fatal errors.
    EXPECT_MESSAGE(left->Home->DoAnsiSQLDataStr(0, literal), EFatalError,
                   "Fatal error: TContainerProp.DoAnsiSQLDataStr: Not supported");
    EXPECT_MESSAGE(left->Home->SetAsVariant(vcl::Variant(1)), EFatalError,
                   "Fatal error: TContainerProp.DoSetAsVariant: Not supported");
    EXPECT_MESSAGE(left->Home->SaveDetails(), EFatalError,
                   "Fatal error: TContainerProp doesn't support SaveDetails");
}
