// The control library's cascading-delete dialog over the customer model: its wording,
// the actions a foreign key allows, what OK and Cancel hand back, and the dialog the
// object lists open when a customer with orders is deleted.

#include "DAOFixture.h"

#include "AppObjList.h"
#include "AppObjSimpleQueryList.h"
#include "AWGrid2.h"
#include "frmCascadingDelete.h"
#include "PropContainer.h"
#include "WexButton.h"
#include "WexCascadingDeleteDialog.h"
#include "WexComboBox2.h"

#include "vcl/Bitmap.h"

#include "win32/GdiPaint.h"

#include "host/HeadlessHost.h"
#include "host/Host.h"

#include <gmock/gmock.h>

using namespace klantmodel;

namespace
{
// These are keyboard scan codes, which is what Press passes on, and not virtual-key codes.
constexpr int kEnter = 0x1C;
constexpr int kEscape = 0x01;
constexpr uint8_t kNullifyOrChange = pfkfNullify | pfkfChange;

// Customers Jan (two orders), Piet (one order) and Anna; an order's customer key allows
// the fixture's actions.
class CascadingDeleteDialog : public BaseLibDAO, public ::testing::WithParamInterface<uint8_t>
{
protected:
    // The base SetUp asks for these flags when it declares the model, so the suite's parameter
    // becomes the delete rule of the order's customer key.
    uint8_t OrderDeleteFlags() const override { return GetParam(); }
    void SetUp() override
    {
        BaseLibDAO::SetUp();
        // Glyphs cached by earlier tests may lie in a GDI that a test has reset since.
        ResetWexButtons();
        // Needs the database object that the base SetUp made. Customers follow, and then orders,
        // because an order takes the key that the insert gave its customer.
        OpenBuilt();
        m_Jan = InsertKlant("Jan");
        m_Piet = InsertKlant("Piet");
        m_Anna = InsertKlant("Anna");
        for (const auto& [klant, amount] :
             {std::pair{m_Jan.get(), 10}, {m_Jan.get(), 20}, {m_Piet.get(), 30}})
        {
            auto order = Create<TOrder>();
            order->Klant->SetValue(klant->ID->GetValue());
            order->Bedrag->SetValue(amount);
            EXPECT_TRUE(m_Connection->InsertAppObj(order.get()));
        }
        auto order = Create<TOrder>();
        // The order is only needed to look the property up; the reference is kept and used after
        // that order is gone.
        order->FindPropRef(order->Klant.Get(), m_ForeignKey);
    }
    void TearDown() override
    {
        // The form was given a plain pointer to the connection, so it goes before the base class
        // closes and frees that.
        m_Form.reset();
        BaseLibDAO::TearDown();
    }

    // Each call replaces the form of the previous one, so a reference returned earlier is invalid
    // from then on. The flags go straight to the form and may differ from the rule in the model,
    // which lets one suite try several sets.
    TfrmCascadingDelete& OpenForm(TKlant* a_Klant, uint8_t a_Flags)
    {
        m_Form = vcl::MakeOwnedComponent<TfrmCascadingDelete>(nullptr);
        m_Form->InitDialog(m_Connection.get(), a_Klant, a_Flags, m_ForeignKey);
        return *m_Form;
    }
    // Called before the dialog opens, since a modal dialog does not return until it is closed. The
    // key press waits in the queue and the dialog picks it up. The cast requires the headless host
    // to be installed.
    static void Press(int a_ScanCode)
    {
        auto& machine = static_cast<host::HeadlessHost&>(host::GetHost());
        machine.PostKey(a_ScanCode, true);
        machine.PostKey(a_ScanCode, false);
    }
    // "amount=customer" of every order, in key order.
    std::string OrderCustomers()
    {
        // Reads the table directly, so the result shows what is stored and not what an object in
        // memory holds. With keys 1 and 2 for Jan and Piet it starts out as "10=1 20=1 30=2 ",
        // with a space after the last row too.
        auto query = m_Connection->CreateSelectQuery(false);
        query->AddSQL("SELECT Bedrag, KlantID FROM bestelling ORDER BY ID");
        query->Open();
        std::string rows;
        for (bool more = query->AtRecord(); more; more = query->MoveNext())
        {
            vcl::Variant amount;
            vcl::Variant customer;
            query->GetFieldValue(0, amount);
            query->GetFieldValue(1, customer);
            rows += amount.AsString() + "=" + vcl::VarToStr(customer) + " ";
        }
        return rows;
    }
    // Counts how often the word occurs in the debug output, searching on from one position past
    // each hit. The output accumulates, so a test clears it before the step that it wants to
    // count.
    int MessageBoxes() const
    {
        int count = 0;
        for (size_t at = m_DebugOutput.find("MessageBox"); at != std::string::npos;
             at = m_DebugOutput.find("MessageBox", at + 1))
        {
            ++count;
        }
        return count;
    }
    std::string Id(const std::unique_ptr<TKlant>& a_Klant) const
    {
        return std::to_string(a_Klant->ID->GetValue());
    }

    std::unique_ptr<TKlant> m_Jan;
    std::unique_ptr<TKlant> m_Piet;
    std::unique_ptr<TKlant> m_Anna;
    TPropRef m_ForeignKey;
    vcl::TOwnedComponent<TfrmCascadingDelete> m_Form;
};

// The three empty classes give each group of tests a suite name of its own, and with it a
// parameter of its own: the model's delete rule differs per group.
class CascadingDeleteWording : public CascadingDeleteDialog
{
};
class CascadingDeleteChoice : public CascadingDeleteDialog
{
};
class CascadingDeleteThroughList : public CascadingDeleteDialog
{
};

TEST_P(CascadingDeleteWording, TheTextsNameTheCustomerAndItsOrdersInTheRightNumber)
{
    // Piet has one order, which calls for the singular in every text. Jan, with two, gives the
    // plural further down.
    TfrmCascadingDelete& single = OpenForm(m_Piet.get(), pfkfCascadingDelete);
    EXPECT_EQ(single.Caption(), "Verwijderen");
    RECT client{};
    GetClientRect(single.Handle(), &client);
    EXPECT_EQ(client.right, 647);
    EXPECT_EQ(client.bottom, 377);
    EXPECT_EQ(single.pnlMessage->Caption(),
              "Als de klant \"Piet\" wordt verwijderd, wordt ook de order die ernaar verwijst aangepast. In "
              "onderstaande lijst staat de order genoemd:");
    EXPECT_EQ(single.GetDeleteText(), "De order definitief verwijderen.");
    EXPECT_EQ(single.lblMessage2->Caption(), "Wat wilt u doen?");
    EXPECT_EQ(single.lblNullify->Caption(), "Het veld 'klant' leegmaken.");
    EXPECT_EQ(single.lblChange->Caption(), "Het veld 'klant' een andere waarde geven.");
    EXPECT_EQ(single.grdFKAppObj->Data().RowCount(), 1);
    vcl::TBitmap picture;
    // Width and Height include the frame, so the bitmap has to be that large for the whole window
    // to fit.
    picture.SetSize(single.Width(), single.Height());
    single.PaintTo(picture.Canvas().Handle(), 0, 0);
    const vcl::TColor shadow = static_cast<vcl::TColor>(GetSysColor(COLOR_BTNSHADOW));
    // The picture holds the frame too: the client area lies at its origin in the window.
    RECT window{};
    GetWindowRect(single.Handle(), &window);
    POINT origin{0, 0};
    ClientToScreen(single.Handle(), &origin);
    const int left = origin.x - window.left;
    const int top = origin.y - window.top;
    // The client area is 377 pixels high, so 0 and 376 are its first and last row. The divider has
    // to cover columns 532 and 533 over the full height and stop before 534.
    for (const int y : {0, 200, 376})
    {
        EXPECT_EQ(picture.Canvas().Pixel(left + 532, top + y), shadow) << "the divider, " << y;
        EXPECT_EQ(picture.Canvas().Pixel(left + 533, top + y), shadow) << y;
        EXPECT_NE(picture.Canvas().Pixel(left + 534, top + y), shadow) << y;
    }

    // This destroys the first form, so "single" must not be used below this point.
    TfrmCascadingDelete& several = OpenForm(m_Jan.get(), pfkfCascadingDelete);
    EXPECT_EQ(
        several.pnlMessage->Caption(),
        "Als de klant \"Jan\" wordt verwijderd, worden ook de orders die ernaar verwijzen aangepast. In "
        "onderstaande lijst staan de orders opgesomd:");
    EXPECT_EQ(several.lblCascadingDelete->Caption(), "De orders definitief verwijderen.");
    ASSERT_EQ(several.grdFKAppObj->Data().RowCount(), 2) << "the referring orders by their amount";
    TAppObjList& rows = *several.grdFKAppObj->AppObjList();
    rows.MoveFirst();
    std::string amounts = rows.GetCurrentAppObj()->GetDescribingString();
    rows.MoveNext();
    EXPECT_EQ(amounts + " " + rows.GetCurrentAppObj()->GetDescribingString(), "10 20");
}
INSTANTIATE_TEST_SUITE_P(Delete, CascadingDeleteWording, ::testing::Values(pfkfCascadingDelete));

TEST_P(CascadingDeleteChoice, TheAllowedActionsAreOfferedAndTheFirstOfChangeNullifyDeleteIsChosen)
{
    struct Case
    {
        uint8_t Flags;
        // A pointer to member, because the form is created inside the loop: the case can say which
        // button is meant before there is one.
        vcl::TRadioButton* TfrmCascadingDelete::*Chosen;
    };
    // The order of preference follows from the three together: change wins over nullify, nullify
    // wins over delete, and delete is chosen when it is the only one.
    for (const Case& c : {Case{kNullifyOrChange, &TfrmCascadingDelete::optChange},
                          Case{pfkfCascadingDelete, &TfrmCascadingDelete::optCascadingDelete},
                          Case{pfkfCascadingDelete | pfkfNullify, &TfrmCascadingDelete::optNullify}})
    {
        TfrmCascadingDelete& form = OpenForm(m_Jan.get(), c.Flags);
        EXPECT_TRUE((form.*c.Chosen)->Checked()) << int{c.Flags};
        EXPECT_EQ(form.optCascadingDelete->Enabled(), (c.Flags & pfkfCascadingDelete) != 0);
        EXPECT_EQ(form.lblCascadingDelete->Enabled(), (c.Flags & pfkfCascadingDelete) != 0);
        EXPECT_EQ(form.optNullify->Enabled(), (c.Flags & pfkfNullify) != 0);
        EXPECT_EQ(form.optChange->Enabled(), (c.Flags & pfkfChange) != 0);
        EXPECT_EQ(form.cboChange->Enabled(), (c.Flags & pfkfChange) != 0) << int{c.Flags};
        EXPECT_EQ(form.lblcboChange->Enabled(), (c.Flags & pfkfChange) != 0);
    }
    // Every customer but Jan can be chosen; the first starting with "a" is.
    TfrmCascadingDelete& form = OpenForm(m_Jan.get(), kNullifyOrChange);
    // Jan is left out because he is the one to be deleted. Anna comes before Piet although she was
    // stored last, so the list goes by name.
    ASSERT_EQ(form.cboChange->Items().Count(), 2);
    EXPECT_EQ(form.cboChange->Items().Strings(0) + " " + form.cboChange->Items().Strings(1), "Anna Piet");
    EXPECT_EQ(form.cboChange->Value(), "Anna");
}

TEST_P(CascadingDeleteChoice, OkHandsBackTheChosenActionAndKeyAndCancelTheAllowedOnes)
{
    vcl::Variant value;
    uint8_t flags = kNullifyOrChange;
    // Nothing is altered in the dialog, so Enter accepts what it proposes: the change, with Anna
    // as the new customer.
    Press(kEnter);
    EXPECT_TRUE(ShowCascadingDeleteForm(m_Connection.get(), m_Jan.get(), value, flags, m_ForeignKey));
    EXPECT_EQ(flags, pfkfChange);
    EXPECT_EQ(vcl::VarToStr(value), Id(m_Anna));

    // The first run left Anna's key and a single action in these variables. Both are set again, or
    // the checks after Cancel would see the earlier result.
    value = vcl::Variant();
    flags = kNullifyOrChange;
    Press(kEscape);
    TWexCascadingDeleteDialog dialog(nullptr);
    EXPECT_FALSE(dialog.Execute(m_Connection.get(), m_Jan.get(), value, flags, m_ForeignKey));
    EXPECT_EQ(flags, kNullifyOrChange) << "the allowed actions";
    EXPECT_TRUE(value.IsEmpty());
    // Even the run that ended with OK left the orders as they were: the dialog only hands back the
    // choice, and carrying it out is up to the caller.
    EXPECT_EQ(OrderCustomers(), "10=" + Id(m_Jan) + " 20=" + Id(m_Jan) + " 30=" + Id(m_Piet) + " ");
}

TEST_P(CascadingDeleteChoice, OnlyAChosenChangeNeedsAnObjectInTheCombo)
{
    TfrmCascadingDelete& form = OpenForm(m_Jan.get(), kNullifyOrChange);
    // Change stays selected while the combo no longer points at an object, which is the one
    // combination that OK must refuse.
    form.cboChange->SetItemIndex(-1);
    m_DebugOutput.clear();
    // The handler is called directly, without a modal loop, so the outcome can be read from
    // ModalResult.
    form.btnOkClick(nullptr);
    EXPECT_EQ(form.ModalResult(), vcl::mrNone) << "the dialog stays open";
    EXPECT_EQ(MessageBoxes(), 1) << "the warning";
    EXPECT_NE(m_DebugOutput.find("Het veld 'Klant' is leeg."), std::string::npos) << m_DebugOutput;
    // After a refusal the flags are still the full allowed set; they narrow to the chosen action
    // once OK is accepted.
    EXPECT_EQ(form.DeleteFlags(), kNullifyOrChange);

    // The combo is still empty here, which shows that it counts only when change is chosen. The
    // new value stays empty as well.
    form.optNullify->SetChecked(true);
    m_DebugOutput.clear();
    form.btnOkClick(nullptr);
    EXPECT_EQ(form.ModalResult(), vcl::mrOk);
    EXPECT_EQ(MessageBoxes(), 0);
    EXPECT_EQ(form.DeleteFlags(), pfkfNullify);
    EXPECT_TRUE(form.NewValue().IsEmpty());
}

TEST_P(CascadingDeleteChoice, ABadActionSetOrConnectionIsRefused)
{
    vcl::Variant value;
    TWexCascadingDeleteDialog dialog(nullptr);
    // No flags at all, or only the one against confirming, leaves nothing to choose. The third set
    // does hold a usable action and is refused all the same, because asking contradicts
    // pfkfNoConfirm.
    for (const uint8_t flags : {uint8_t{0}, pfkfNoConfirm, static_cast<uint8_t>(pfkfNoConfirm | pfkfChange)})
    {
        // Execute can write to its flags argument, so it gets a copy that may change.
        uint8_t given = flags;
        EXPECT_THAT(
            MessageOf([&] { dialog.Execute(m_Connection.get(), m_Jan.get(), value, given, m_ForeignKey); }),
            ::testing::StartsWith(" Parameter has an illegal value"))
            << int{flags};
    }
    uint8_t flags = pfkfChange;
    EXPECT_THAT(MessageOf([&] { dialog.Execute(nullptr, m_Jan.get(), value, flags, m_ForeignKey); }),
                ::testing::StartsWith("TWexCascadingDeleteDialog.Execute: Wrong type"));
}
INSTANTIATE_TEST_SUITE_P(NullifyOrChange, CascadingDeleteChoice, ::testing::Values(kNullifyOrChange));

TEST_P(CascadingDeleteThroughList, DeletingACustomerWithOrdersAsksAndMovesTheOrders)
{
    TAppObjSimpleQueryList list(GetAppObjDescByClass(&TKlant::StaticClass)->GetDefaultSortOrder(),
                                m_Connection.get());
    list.Open();
    // The list opens on its first row in name order, so one step forward reaches Jan.
    ASSERT_TRUE(list.MoveNext()) << "Anna, then Jan";
    ASSERT_EQ(static_cast<TKlant*>(list.GetCurrentAppObj())->Naam->GetValue(), "Jan");
    // The delete below opens the dialog itself and waits for it, so the key must already be in the
    // queue. It accepts the proposed change: Jan's orders 10 and 20 move to Anna before he goes,
    // and Piet's order keeps its customer.
    Press(kEnter);
    list.DoDeleteRecursively(false);
    EXPECT_EQ(OrderCustomers(), "10=" + Id(m_Anna) + " 20=" + Id(m_Anna) + " 30=" + Id(m_Piet) + " ");
    EXPECT_EQ(list.GetCount(), 2) << "Jan is gone";
}
// The list is not told which actions are allowed, so the rule in the model matters here, and it
// permits the change alone.
INSTANTIATE_TEST_SUITE_P(Change, CascadingDeleteThroughList, ::testing::Values(pfkfChange));
} // namespace
