/*
 * Builds the small library model that the object framework's tests run on, and gives them helpers
 * for property references and assertion texts. Each DefineProps creates a description and a
 * short-lived prototype object, describes the properties through the prototype's slots and returns
 * the description. The Describe calls follow the order of the property numbers in the header, so
 * the two have to change together. SetUp registers the four functions with a new model for each
 * test.
 */
#include "ModelFixture.h"

#include "App.h"

namespace testmodel
{
const TAppObjClass TAddress::StaticClass("TAddress", &TAppObj::StaticClass, &TAddress::CreateInstance);
const TAppObjClass TPublisher::StaticClass("TPublisher", &TAppObj::StaticClass, &TPublisher::CreateInstance);
const TAppObjClass TAuthor::StaticClass("TAuthor", &TAppObj::StaticClass, &TAuthor::CreateInstance);
const TAppObjClass TBook::StaticClass("TBook", &TAppObj::StaticClass, &TBook::CreateInstance);
const TAppObjClass TNovel::StaticClass("TNovel", &TBook::StaticClass, &TNovel::CreateInstance);

TAppObjDesc* TAddress::DefineProps(TAppModel* a_Model)
{
    // No table name and no AF_CREATE_TABLE, unlike the other three: an address is held as a part
    // of an author.
    auto* description = new TAppObjDesc(&StaticClass, "adres", "adressen", a_Model, "", gNeuter, 0);
    const auto prototype = StaticClass.Create();
    auto* object = static_cast<TAddress*>(prototype.get());
    TStringProp::Describe(object, object->Street, "Street", "&Straat", "", 0, vcl::Variant("Dorpsstraat"),
                          20);
    TStringProp::Describe(object, object->City, "City", "P&laats", "", PF_UPPERCASE, vcl::Variant(), 20);
    return description;
}

TAppObjDesc* TPublisher::DefineProps(TAppModel* a_Model)
{
    auto* description = new TPublisherDesc(&StaticClass, "uitgever", "uitgevers", a_Model, "Publisher",
                                           gMasculine, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* object = static_cast<TPublisher*>(prototype.get());
    TIntegerProp::Describe(object, object->ID, "ID", "Nummer", "", PK_FLAGS, vcl::Variant(), MIN_INT,
                           MAX_INT);
    TStringProp::Describe(object, object->Name, "Name", "Naam", "", PF_REQUIRED, vcl::Variant(), 30);
    return description;
}

TAppObjDesc* TAuthor::DefineProps(TAppModel* a_Model)
{
    auto* description =
        new TAuthorDesc(&StaticClass, "auteur", "auteurs", a_Model, "Author", gMasculine, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* object = static_cast<TAuthor*>(prototype.get());
    TIntegerProp::Describe(object, object->ID, "ID", "Nummer", "", PK_FLAGS, vcl::Variant(), MIN_INT,
                           MAX_INT);
    TStringProp::Describe(object, object->Name, "Name", "Naam", "", 0, vcl::Variant(), 30);
    // The address's properties become part of the author: in the header their numbers, 4 and 5,
    // follow the author's own four.
    TContainerProp::Describe(object, object->Home, "Home", "Woonadres", "", 0, vcl::Variant(), "Home",
                             &TAddress::StaticClass, false);
    TFKIntegerProp::Describe(object, object->Publisher, "PublisherID", "Uitgever", "", 0,
                             vcl::Variant::Null(), "", &TPublisher::StaticClass, 0);
    return description;
}

TAppObjDesc* TBook::DefineProps(TAppModel* a_Model)
{
    auto* description =
        new TBookDesc(&StaticClass, "boek", "boeken", a_Model, "Book", gNeuter, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* object = static_cast<TBook*>(prototype.get());
    TIntegerProp::Describe(object, object->ID, "ID", "Nummer", "", PK_FLAGS, vcl::Variant(), MIN_INT,
                           MAX_INT);
    TStringProp::Describe(object, object->Title, "Title", "&Titel", "", PF_REQUIRED, vcl::Variant(), 10);
    TIntegerProp::Describe(object, object->Pages, "Pages", "Pagina's", "", 0, vcl::Variant(100), 1, 5000);
    TStringProp::Describe(object, object->Note, "Note", "Notitie", "", PF_EMPTYISNULL, vcl::Variant(), 0);
    TFKIntegerProp::Describe(object, object->Author, "AuthorID", "Auteur", "", 0, vcl::Variant::Null(), "",
                             &TAuthor::StaticClass, 0);
    TDateProp::Describe(object, object->Published, "Published", "Verschenen", "", 0,
                        vcl::Variant::FromDate(1.0), "d-m-yyyy", vcl::EncodeDate(1800, 1, 1),
                        vcl::EncodeDate(2100, 1, 1));
    return description;
}

void TBookDesc::DefineSortOrders()
{
    // The prototype only supplies the properties that the sort orders are made of, and must live
    // until the calls below are done.
    const auto prototype = CreateAppObj();
    const auto* book = static_cast<TBook*>(prototype.get());
    DefineSortOrder("Title", {book->Title.Get(), book->ID.Get()}, {book->Title.Get()},
                    {book->ID.Get(), book->Title.Get()}, 0);
    DefineSimpleSortOrder("ID", {book->ID.Get()}, true);
}

void TAuthorDesc::DefineSortOrders()
{
    const auto prototype = CreateAppObj();
    const auto* author = static_cast<TAuthor*>(prototype.get());
    DefineSortOrder("Name", {author->Name.Get(), author->ID.Get()}, {author->Name.Get()},
                    {author->ID.Get(), author->Name.Get()}, SO_DESCENDING);
}

void TPublisherDesc::DefineSortOrders()
{
    const auto prototype = CreateAppObj();
    const auto* publisher = static_cast<TPublisher*>(prototype.get());
    // Unlike the orders of books and authors, the first list here lacks the name; it stands only
    // in the second.
    DefineSortOrder("Name", {publisher->ID.Get()}, {publisher->Name.Get(), publisher->ID.Get()},
                    {publisher->ID.Get()}, 0);
}
} // namespace testmodel

void BaseLibModel::SetUp()
{
    BaseLibTest::SetUp();
    using namespace testmodel;
    m_Model = new TAppModel("Library");
    // Books refer to authors, and authors to publishers and addresses, so each function stands
    // before those it depends on. The references are made through StaticClass and need no
    // description to exist yet.
    m_Model->AddObjDescTypes(
        {&TBook::DefineProps, &TAuthor::DefineProps, &TPublisher::DefineProps, &TAddress::DefineProps});
}

// Pushes the numbers in the order given and then sets the class they start from. Ref({BOOK_AUTHOR,
// AUTHOR_NAME}, &TBook::StaticClass) pushes 4 and then 1, leading from a book to its author's
// name.
TPropRef BaseLibModel::Ref(std::initializer_list<int> a_Numbers, const TAppObjClass* a_Base)
{
    TPropRef propRef;
    for (const int number : a_Numbers)
    {
        PropRefPush(propRef, number);
    }
    PropRefSetBaseObjType(propRef, a_Base);
    return propRef;
}

std::string WithoutAssertionPlace(const std::string& a_Message)
{
    std::string text = a_Message;
    // The search resumes one past open, because a bracket that is kept would otherwise be found
    // again without end.
    for (size_t open = text.find(" ("); open != std::string::npos; open = text.find(" (", open + 1))
    {
        const size_t close = text.find(')', open);
        if (close != std::string::npos && AssertionText(text.substr(0, close + 1)) == text.substr(0, open))
        {
            text.erase(open, close + 1 - open);
        }
    }
    return text;
}
