/*
 * Checks the Dutch texts that explain refused writes and the questions put before a delete, using
 * objects filled in memory. Each function builds its sentence from captions, display strings and
 * passed values, and replaces the content of the one text variable that the test reuses. Missing
 * objects or an empty property list are refused by assertions.
 */
#include "ModelFixture.h"

#include "DbIntegrityMessages.h"
#include "PropRefList.h"

using namespace testmodel;

namespace
{
using BaseLibIntegrityTexts = BaseLibModel;

TEST_F(BaseLibIntegrityTexts, RefusedWritesAreExplainedInTheTypesCaptions)
{
    auto publisher = Create<TPublisher>();
    publisher->ID->SetValue(7);
    publisher->Name->SetValue("Querido");
    auto author = Create<TAuthor>();
    author->ID->SetValue(3);
    author->Name->SetValue("Multatuli");
    auto book = Create<TBook>();
    book->ID->SetValue(1);
    book->Title->SetValue("Max");
    const std::string p = publisher->GetDisplayString();
    const std::string a = author->GetDisplayString();

    std::string text;
    // The publisher is named Querido, yet the text must say Jan: the value comes from the
    // argument, not from the property.
    GetMessage_NotUniqueValue(publisher->Name.Get(), "Jan", text);
    EXPECT_EQ(text, "De uitgever \"Jan\" bestaat al.\r\nVerander dit kenmerk.");
    // The article follows the caption's gender: "De" for uitgever, "Het" for boek.
    GetMessage_NotUniqueValue(book->Title.Get(), "Max", text);
    EXPECT_EQ(text, "Het boek \"Max\" bestaat al.\r\nVerander dit kenmerk.");

    TAppPropRefList both(true);
    both.AddProps({publisher->ID.Get(), publisher->Name.Get()});
    GetMessage_NotUniqueValues(publisher.get(), both, text);
    // Captions and values appear in the order of the list. The escape \xE9 is a single-byte e with
    // acute accent; it ends before the n only because n is no hex digit, so a letter from a to f
    // there would be swallowed.
    EXPECT_EQ(text,
              "De uitgever, waarbij de velden nummer en naam de waarden \"7\" en \"Querido\" hebben, bestaat "
              "al.\r\nVerander de waarde van tenminste \xE9\xE9n van de velden.");
    EXPECT_ASSERTION(GetMessage_NotUniqueValues(publisher.get(), TAppPropRefList(true), text),
                     "GetMessage_NotUniqueValues: AppPropList is empty.");

    GetMessage_CannotDelete_ThereAreReferences(author.get(), book.get(), text);
    EXPECT_EQ(text, "De auteur \"" + a +
                        "\" kan niet worden verwijderd, omdat tenminste \xE9\xE9n boek ernaar verwijst.");
    // Only the reference property is passed, yet the sentence opens with the author: the property
    // leads back to the object that holds it.
    GetMessage_CannotSave_ReferenceToNotExistingObject(author->Publisher.Get(), publisher.get(), text);
    EXPECT_EQ(text, "De auteur \"" + a + "\" kan niet worden bewaard. De uitgever \"" + p +
                        "\" bestaat niet (meer).");
    EXPECT_ASSERTION(GetMessage_CannotSave_ReferenceToNotExistingObject(nullptr, publisher.get(), text),
                     "GetMessage_CannotSave_ReferenceToNotExistingObject:  Parameter cannot be nil");
}

TEST_F(BaseLibIntegrityTexts, DeleteQuestionsNameWhatGoesWithTheObject)
{
    auto author = Create<TAuthor>();
    author->ID->SetValue(3);
    author->Name->SetValue("Multatuli");
    auto book = Create<TBook>();
    const std::string a = author->GetDisplayString();
    const std::string question = "Weet u zeker dat u \"" + a + "\" wilt verwijderen?";

    std::string text;
    GetMessage_ConfirmDelete(author.get(), text);
    EXPECT_EQ(text, question);
    // The flag chooses between one and several referring objects. False gives "het boek dat ...
    // verwijst", true gives "de boeken die ... verwijzen", and the verb "wordt" changes to
    // "worden" with it.
    GetMessage_ConfirmContinueDelete(author.get(), book.get(), false, text);
    EXPECT_EQ(text, "Als de auteur \"" + a +
                        "\" wordt verwijderd, wordt ook het boek dat ernaar verwijst verwijderd.\r\n" +
                        question);
    GetMessage_ConfirmContinueDelete(author.get(), book.get(), true, text);
    EXPECT_EQ(text, "Als de auteur \"" + a +
                        "\" wordt verwijderd, worden ook de boeken die ernaar verwijzen verwijderd.\r\n" +
                        question);
    EXPECT_ASSERTION(GetMessage_ConfirmContinueDelete(author.get(), nullptr, true, text),
                     "GetMessage_ConfirmContinueDelete:  Parameter cannot be nil");
}
} // namespace
