/*
 * Exercises the descriptions of modelled classes: how properties are numbered, which declaration
 * mistakes raise assertions, how sort orders are defined, and how a property path turns into SQL
 * names or readable text. The tests run on the fixture's model, m_Model, and look descriptions up
 * by class, so most of them read shared descriptions and build an object only where a property
 * itself is needed. TNovel is left without a description in that model, which makes it usable both
 * for declaration attempts and for the fallback to TBook. Failure texts are compared in full, so
 * rewording a message in the library breaks these tests.
 */
#include "ModelFixture.h"

#include "App.h"

using namespace testmodel;

namespace
{
// Turns the out-parameter of GetPropRefSQLFieldName into a return value, so that the call fits
// inside an expectation.
std::string FieldName(const TAppObjDesc* a_Desc, const TPropRef& a_PropRef)
{
    std::string text;
    a_Desc->GetPropRefSQLFieldName(a_PropRef, text);
    return text;
}
} // namespace

TEST_F(BaseLibModel, NativeNumbersFollowDeclarationAndContainedEntriesFollowThem)
{
    const TAppObjDesc* author = GetAppObjDescByClass(&TAuthor::StaticClass);
    // Four declared properties plus the two inside Home make six. A different count stops the test
    // here, because the steps below index by property number.
    ASSERT_EQ(author->GetPropCount(), 6);
    // An entry inside Home has depth 2, one step for Home and one for its own property, and its
    // column name joins both names: "Home" and "Street" give "HomeStreet".
    const struct
    {
        int Nr;
        const char* FieldName;
        int Depth;
        uint8_t Flags;
    } cases[] = {{AUTHOR_ID, "ID", 1, 0},
                 {AUTHOR_NAME, "Name", 1, 0},
                 {AUTHOR_HOME, "Home", 1, 0},
                 {AUTHOR_PUBLISHER, "PublisherID", 1, 0},
                 {AUTHOR_HOME_STREET, "HomeStreet", 2, PLF_BELOW_CONTAINER},
                 {AUTHOR_HOME_CITY, "HomeCity", 2, PLF_BELOW_CONTAINER}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(author->GetPropSQLFieldName(c.Nr), c.FieldName);
        EXPECT_EQ(author->GetPropLoc(c.Nr)->Depth, c.Depth) << c.FieldName;
        EXPECT_EQ(author->GetPropLoc(c.Nr)->Flags, c.Flags) << c.FieldName;
    }
    // The location of a contained entry begins with the number of its container. The skip index 6
    // equals the property count, so skipping Home's entries ends the walk over the author.
    EXPECT_EQ(author->GetPropLoc(AUTHOR_HOME_STREET)->PropNrs[0], AUTHOR_HOME);
    EXPECT_EQ(author->GetPropLoc(AUTHOR_HOME_STREET)->SkipIndexes[0], 6);
    EXPECT_EQ(author->GetPKPropNr(), AUTHOR_ID);
    // Native numbers cover just the four declared properties, while the full list also holds the
    // two contained entries.
    EXPECT_EQ(author->GetNativePropNrs().GetCount(), 4);
    EXPECT_EQ(author->GetAllPropRefs().GetCount(), 6);
    // The entries below an owned part are copies that are never keys.
    const TAppPropDesc* street = author->GetPropDesc(AUTHOR_HOME_STREET);
    // The description keeps the short name "Street"; the container's prefix shows up only in the
    // SQL field name checked above.
    EXPECT_EQ(street->GetName(), "Street");
    // Comparing pointers shows that the author has its own description of the street and does not
    // share the one of TAddress.
    EXPECT_NE(street, GetAppObjDescByClass(&TAddress::StaticClass)->GetPropDesc(0));
    // Being contained does not stop a property from being stored: HomeCity is a column of the
    // author's own table.
    EXPECT_TRUE(author->IsStoredPropNr(AUTHOR_HOME_CITY));
    EXPECT_TRUE(author->IsPropRefContained(Ref({AUTHOR_HOME_CITY}, nullptr)));
    EXPECT_FALSE(author->IsPropRefContained(Ref({AUTHOR_NAME}, nullptr)));
}

TEST_F(BaseLibModel, PrimaryKeyCopiesInPartsBecomeVolatile)
{
    const TAppPropDesc* id = GetAppObjDescByClass(&TBook::StaticClass)->GetPropDesc(BOOK_ID);
    EXPECT_EQ(id->GetFlags(), PK_FLAGS);
    // The flags are changed on a separate copy owned by this test, so the description in the
    // shared model keeps its key flags.
    const std::unique_ptr<TAppPropDesc> copy = id->CreateCopy();
    // Both key flags are traded for the same PF_VOLATILE. The second call meets a flag that is
    // already set, and the result holds it once, next to whatever else PK_FLAGS contains.
    copy->ReplaceFlag(PF_AUTOINC, PF_VOLATILE);
    copy->ReplaceFlag(PF_PRIMARYKEY, PF_VOLATILE);
    EXPECT_EQ(copy->GetFlags(), (PK_FLAGS & ~(PF_AUTOINC | PF_PRIMARYKEY)) | PF_VOLATILE);
    EXPECT_EQ(copy->GetDisplayName(), "Nummer");
}

TEST_F(BaseLibModel, DeclarationMistakesFailAssertions)
{
    // Creating a table and creating a view exclude each other. TNovel is used because a class that
    // already has a description would also break the rule tested further down. The text between
    // angle brackets names the outer call that the failure passed through.
    EXPECT_GUARDED_ASSERTION(new TAppObjDesc(&TNovel::StaticClass, "r", "r", m_Model, "Novel", gNeuter,
                                             AF_CREATE_TABLE | AF_CREATE_VIEW),
                             "[aFlags] must contain AF_CREATE_TABLE or AF_CREATE_VIEW or empty"
                             " <TAppObjDesc.Create: Error creating appObjDesc>");
    // With a create flag set, the table name may not be empty.
    EXPECT_GUARDED_ASSERTION(
        new TAppObjDesc(&TNovel::StaticClass, "r", "r", m_Model, "", gNeuter, AF_CREATE_TABLE),
        "[aTablename] must be specified or [aFlags] empty <TAppObjDesc.Create: Error creating appObjDesc>");
    // Flags of 0 make the empty table name acceptable, so this attempt gets as far as
    // registration, where TBook turns out to be described already.
    EXPECT_GUARDED_ASSERTION(new TAppObjDesc(&TBook::StaticClass, "b", "b", m_Model, "", gNeuter, 0),
                             "TAppModel.AddObjDesc: TAppObjDesc already exists in another model."
                             " <TAppObjDesc.Create: Error creating appObjDesc>");
    // The model is closed for new types once the fixture has set it up.
    EXPECT_GUARDED_ASSERTION(m_Model->AddObjDescTypes({&TPublisher::DefineProps}),
                             "TAppModel.AddObjDescTypesFromList: changes not allowed");
    auto book = Create<TBook>();
    // Create has already allocated the properties of the book, and describing an allocated
    // property a second time is refused.
    EXPECT_GUARDED_ASSERTION(
        TStringProp::Describe(book.get(), book->Title, "Title", "Titel", "", 0, vcl::Variant(), 10),
        "TStringProp.Describe: :TBook.Title is already allocated <TStringProp.Describe: TBook.Title>");
    // TAddress has neither a primary key nor a sort order. Both getters assert in that case
    // instead of returning a marker value, so callers must know that the class has them.
    EXPECT_GUARDED_ASSERTION(GetAppObjDescByClass(&TAddress::StaticClass)->GetPKPropNr(),
                             "TAppObjDesc.GetPKPropNr: no Primary key in TAddress");
    EXPECT_GUARDED_ASSERTION(GetAppObjDescByClass(&TAddress::StaticClass)->GetDefaultSortOrder(),
                             "TAppObjDesc.GetDefaultSortOrder: No sortorder defined");
}

TEST_F(BaseLibModel, PropertyDescriptionsCheckTheirDefaults)
{
    auto* model = new TAppModel("Checks");
    // Gives TNovel a description in a second model, apart from m_Model, with no create flags.
    auto* description =
        new TAppObjDesc(&TNovel::StaticClass, "roman", "romans", model, "Novel", gMasculine, 0);
    (void)description;
    // A plain new is used instead of Create, because Describe needs properties that are not
    // allocated yet.
    std::unique_ptr<TNovel> novel(new TNovel);
    // The default text has 13 characters where 5 are allowed.
    EXPECT_GUARDED_ASSERTION(
        TStringProp::Describe(novel.get(), novel->Title, "Title", "Titel", "", 0,
                              vcl::Variant("Too long text"), 5),
        "TStringPropDesc.Create: Default value too long <TStringProp.Describe: TNovel.Title>");
    // Empties the property slot before the next attempt. Describe refuses an allocated property,
    // and that assertion would hide the one under test.
    novel->Title.SetProp(nullptr);
    EXPECT_GUARDED_ASSERTION(
        TStringProp::Describe(novel.get(), novel->Title, "Title", "Titel", "", PF_AUTOINC, vcl::Variant(), 5),
        "TStringPropDesc.Create: AutoInc is not allowed for stringprop Title"
        " <TStringProp.Describe: TNovel.Title>");
    novel->Title.SetProp(nullptr);
    // An explicit NULL default contradicts PF_REQUIRED. The empty Variant passed in the previous
    // attempt is a different thing from this NULL.
    EXPECT_GUARDED_ASSERTION(TStringProp::Describe(novel.get(), novel->Title, "Title", "Titel", "",
                                                   PF_REQUIRED, vcl::Variant::Null(), 5),
                             "TStringPropDesc.Create: Default NULL value for required AppProp is not allowed"
                             " <TStringProp.Describe: TNovel.Title>");
    // The default 9 lies just below the allowed range of 10 to 20.
    EXPECT_GUARDED_ASSERTION(TIntegerProp::Describe(novel.get(), novel->Pages, "Pages", "Pagina's", "", 0,
                                                    vcl::Variant(9), 10, 20),
                             "TIntegerPropDesc.Create: Default value must be between min and max value"
                             " <TIntegerProp.Describe: TNovel.Pages>");
    novel->Pages.SetProp(nullptr);
    // A boolean default is refused for its type, with another message than a number outside the
    // range.
    EXPECT_GUARDED_ASSERTION(
        TIntegerProp::Describe(novel.get(), novel->Pages, "Pages", "Pagina's", "", 0, vcl::Variant(true), 10,
                               20),
        "TIntegerPropDesc.Create: Default value is of incorrect type <TIntegerProp.Describe: TNovel.Pages>");
}

TEST_F(BaseLibModel, LookupByClassFallsBackToTheModelledBase)
{
    // TNovel has no description in this model, so the lookup goes up to its base class and returns
    // the very same description object as for TBook.
    EXPECT_EQ(m_Model->GetObjDescByType(&TNovel::StaticClass), GetAppObjDescByClass(&TBook::StaticClass));
    auto novel = Create<TNovel>();
    EXPECT_EQ(novel->GetObjDesc(), GetAppObjDescByClass(&TBook::StaticClass));
    // The name comes from the object's own class, not from the description it borrows.
    EXPECT_EQ(novel->GetName(), "TNovel");
}

TEST_F(BaseLibModel, SortOrdersRequireThePrimaryKeyAndCopyByName)
{
    auto* books = static_cast<TBookDesc*>(GetAppObjDescByClass(&TBook::StaticClass));
    ASSERT_EQ(books->GetSortOrderCount(), 2);
    const TAppSortOrder* byTitle = books->GetDefaultSortOrder();
    EXPECT_EQ(byTitle->GetName(), "Title");
    EXPECT_TRUE(byTitle->HasFlag(SO_ASCENDING));
    // The order named "Title" sorts on two properties, not on the title alone.
    EXPECT_EQ(byTitle->GetSortPropRefs().GetCount(), 2);
    EXPECT_TRUE(books->GetSortOrder(1)->HasFlag(SO_UNIQUE));
    try
    {
        // With two sort orders the valid indexes are 0 and 1. An index past the end raises
        // EHarlowe with a Dutch text for the user, and reaching the line after the call is a
        // failure.
        books->GetSortOrder(2);
        ADD_FAILURE();
    }
    catch (const EHarlowe& failure)
    {
        EXPECT_EQ(failure.UserMessage(), "SortOrder met index '2' niet gevonden");
    }
    TPropRef describing;
    books->GetDescribingPropRef(describing);
    EXPECT_EQ(PropRefTop(describing), BOOK_TITLE);

    const auto copy = byTitle->CreateCopy("Copy");
    EXPECT_EQ(copy->GetName(), "Copy");
    TAppSortOrder assigned(books, 0, "x");
    // Assign overwrites the name "x", and the result is "Title " with a trailing blank.
    // CreateCopy, in contrast, uses exactly the name it is given.
    assigned.Assign(*byTitle);
    EXPECT_EQ(assigned.GetName(), "Title ");
    EXPECT_TRUE(assigned.GetSortPropRefs().IsEqual(byTitle->GetSortPropRefs()));

    auto book = Create<TBook>();
    // ID is present in one of the three lists only, and that is not enough for the definition to
    // be accepted.
    EXPECT_ASSERTION(books->DefineSortOrder("NoKey", {book->Title.Get()}, {}, {book->ID.Get()}, 0),
                     "TBookDesc.DefineSortOrder: The SortPropRefList and the SelectPropRefList of sortorder "
                     "\"NoKey\" must contain PK-appProp.");
    EXPECT_ASSERTION(InvertSortorderDirection(3),
                     "InvertSortorderDirection:  Parameter has an illegal value");
    EXPECT_EQ(InvertSortorderDirection(SORT_ASCENDING), SORT_DESCENDING);
}

TEST_F(BaseLibModel, SqlNamesFollowContainersAndForeignKeys)
{
    const TAppObjDesc* books = GetAppObjDescByClass(&TBook::StaticClass);
    // An alias carries the path to the object that holds the field, without the last step. For
    // {BOOK_AUTHOR, AUTHOR_PUBLISHER, 1} that gives "_4_3", and for a field of the book itself
    // nothing is added. HomeCity keeps the alias of the author, because an owned part lives in its
    // owner's table.
    const struct
    {
        TPropRef PropRef;
        const char* Table;
        const char* Alias;
        const char* Field;
        bool ThroughFK;
    } cases[] = {
        {Ref({BOOK_TITLE}, nullptr), "Book", "tblBookAlias", "Title", false},
        {Ref({BOOK_AUTHOR, AUTHOR_NAME}, nullptr), "Author", "tblAuthorAlias_4", "Name", true},
        {Ref({BOOK_AUTHOR, AUTHOR_HOME_CITY}, nullptr), "Author", "tblAuthorAlias_4", "HomeCity", true},
        {Ref({BOOK_AUTHOR, AUTHOR_PUBLISHER, 1}, nullptr), "Publisher", "tblPublisherAlias_4_3", "Name",
         true},
    };
    for (const auto& c : cases)
    {
        // One string serves both calls, since each getter replaces the old contents instead of
        // appending to them.
        std::string text;
        books->GetPropRefSQLTableName(c.PropRef, text);
        EXPECT_EQ(text, c.Table);
        books->GetPropRefSQLTableAlias(c.PropRef, text);
        EXPECT_EQ(text, c.Alias);
        EXPECT_EQ(FieldName(books, c.PropRef), c.Field);
        EXPECT_EQ(books->IsPropRefThroughFK(c.PropRef), c.ThroughFK);
    }
    // The parameter name is "P" followed by the full path, here 4 for the author and 1 for the
    // name.
    EXPECT_EQ(books->GetPropRefSQLParamName(Ref({BOOK_AUTHOR, AUTHOR_NAME}, nullptr)), "P4_1");
    EXPECT_ASSERTION(books->GetPropDescByPropRef(TPropRef{}),
                     "TBookDesc.GetPropDescByPropRef: PropRef can not be empty");
    // A title has nothing below it, so a further step after it cannot be resolved.
    EXPECT_ASSERTION(books->GetPropDescByPropRef(Ref({BOOK_TITLE, 0}, nullptr)),
                     "TBookDesc.GetPropLocPtrByPropRef: Container property expected");
}

TEST_F(BaseLibModel, NameTextsOfReferencesConvertBothWays)
{
    // The text starts with the class name and adds one property name per step. HomeStreet is a
    // single step, because contained entries have a number of their own in the author.
    const struct
    {
        TPropRef PropRef;
        const char* Text;
    } cases[] = {
        {Ref({BOOK_TITLE}, &TBook::StaticClass), "TBook;Title"},
        {Ref({BOOK_AUTHOR, AUTHOR_HOME_STREET}, &TBook::StaticClass), "TBook;AuthorID;HomeStreet"},
        {Ref({AUTHOR_PUBLISHER, 1}, &TAuthor::StaticClass), "TAuthor;PublisherID;Name"},
    };
    for (const auto& c : cases)
    {
        std::string text;
        PropRefToNameString(c.PropRef, text);
        EXPECT_EQ(text, c.Text);
        TPropRef back;
        AnyStringToPropRef(text, back);
        EXPECT_TRUE(PropRefIsEqual(back, c.PropRef)) << c.Text;
        // The base class is compared separately, because PropRefIsEqual also accepts paths of
        // which only one has a base.
        EXPECT_EQ(back.BaseObjType, c.PropRef.BaseObjType);
    }
    TPropRef propRef;
    // Unusable input text raises EConvertError, and the message tells which part could not be
    // found.
    EXPECT_MESSAGE(NameStringToPropRef("", propRef), vcl::EConvertError,
                   "NameStringToPropRef: Can not convert an empty string");
    EXPECT_MESSAGE(NameStringToPropRef("TShelf;Title", propRef), vcl::EConvertError,
                   "NameStringToPropRef: Invalid base AppObj type: TShelf not found in model");
    EXPECT_MESSAGE(NameStringToPropRef("TBook;Color", propRef), vcl::EConvertError,
                   "NameStringToPropRef: Invalid AppProp-name: Color not found in TBook");
    // A class name without any property is treated as a programming error and asserts, unlike the
    // conversion errors above.
    EXPECT_ASSERTION(NameStringToPropRef("TBook", propRef), "NameStringToPropRef: invalid string");
    std::string text;
    // Without a base class there is no name to begin the text with.
    EXPECT_ASSERTION(PropRefToNameString(Ref({1}, nullptr), text),
                     " Parameter 'aPropRef.BaseObjType' cannot be nil");
}
