/*
 * Tests a form's life from creation to destruction, and how it paints itself. The handlers of the
 * two classes at the top append short texts to one shared list, and the tests compare that list
 * with the expected order of events. The list and the form reference are globals that outlive a
 * test, so the fixture resets both before each one. The last test compares pixels instead, first
 * in the window of a shown form and then on a canvas that a form without a window is painted to.
 */
#include "vcl/DataModule.h"
#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "vcl/Image.h"
#include "vcl/Panel.h"

#include "win32/tests/GdiCanvas.h"

#include "PaintSupport.h"

#include <string>
#include <vector>

namespace
{
using namespace vcl;

// Both classes below write here, so the list shows the order of events between objects as well as
// within one.
std::vector<std::string> MODULE_Events;

class TMainForm;
// CreateForm fills this in before the creation handler runs; the handler compares it with its own
// object to find out.
TMainForm* MODULE_MainForm = nullptr;

// Records its events; its creation handler looks at the program's reference to it.
class TMainForm : public TForm
{
public:
    explicit TMainForm(TComponent* a_Owner) : TForm(a_Owner)
    {
        // Set in the constructor because the creation event comes right after it, before
        // CreateForm or CreateComponent returns.
        SetOnCreate(TNotifyEvent::Of<&TMainForm::FormCreate>(this));
        SetOnDestroy(TNotifyEvent::Of<&TMainForm::FormDestroy>(this));
        SetOnShow(TNotifyEvent::Of<&TMainForm::FormShow>(this));
        SetOnHide(TNotifyEvent::Of<&TMainForm::FormHide>(this));
        SetOnActivate(TNotifyEvent::Of<&TMainForm::FormActivate>(this));
        SetBounds(0, 0, 40, 30);
    }
    std::string Name = "main";

private:
    void FormCreate(TObject*)
    {
        MODULE_Events.push_back(Name + " create, reference " + (MODULE_MainForm == this ? "set" : "unset"));
    }
    void FormDestroy(TObject*) { MODULE_Events.push_back(Name + " destroy"); }
    void FormShow(TObject*) { MODULE_Events.push_back(Name + " show"); }
    void FormHide(TObject*) { MODULE_Events.push_back(Name + " hide"); }
    void FormActivate(TObject*) { MODULE_Events.push_back(Name + " activate"); }
};

// Its creation handler fails half-way.
class TData : public TDataModule
{
public:
    explicit TData(TComponent* a_Owner) : TDataModule(a_Owner)
    {
        SetOnCreate(TNotifyEvent::Of<&TData::DataCreate>(this));
        SetOnDestroy(TNotifyEvent::Of<&TData::DataDestroy>(this));
    }

private:
    void DataCreate(TObject*)
    {
        MODULE_Events.push_back("data create");
        // Thrown after the event is logged, so a test sees both that the handler ran and that it
        // failed.
        throw Exception("Unable to load: x");
    }
    void DataDestroy(TObject*) { MODULE_Events.push_back("data destroy"); }
};

class FormLife : public vcl_test::PaintTest
{
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        // Forms log their destruction, so any left over must go before the list is cleared.
        ResetForms();
        MODULE_Events.clear();
        MODULE_MainForm = nullptr;
    }
    void TearDown() override
    {
        ResetForms();
        PaintTest::TearDown();
    }
};

TEST_F(FormLife, CreateFormSetsTheReferenceFirstAndTheApplicationFreesItsFormsLastFirst)
{
    std::vector<std::string> failures;
    // The failure is expected, so its message is gathered for comparison.
    Application().SetOnException([&](TObject*, const Exception& a_Exception)
                                 { failures.push_back(a_Exception.Message()); });
    TData* data = nullptr;
    // The main form is made first. The order of these two calls also decides the order of
    // destruction checked at the end.
    Application().CreateForm(MODULE_MainForm);
    Application().CreateForm(data);

    EXPECT_EQ(Application().MainForm(), MODULE_MainForm);
    EXPECT_EQ(Application().Handle(), MODULE_MainForm->Handle());
    EXPECT_EQ(failures, std::vector<std::string>{"Unable to load: x"}) << "the failure reached the handler";
    // The failed creation handler didn't cost the data module its place: it still counts beside
    // the main form.
    EXPECT_EQ(Application().ComponentCount(), 2);

    ResetForms();
    EXPECT_EQ(MODULE_Events, (std::vector<std::string>{"main create, reference set", "data create",
                                                       "data destroy", "main destroy"}));
}

TEST_F(FormLife, ShowHideAndActivationFireAndClosingTheMainFormEndsTheApplication)
{
    Application().CreateForm(MODULE_MainForm);
    // Drops "main create", so that the list starts at Show.
    MODULE_Events.clear();
    MODULE_MainForm->Show();
    // Whichever of Show and this call activates the window, the event is expected once.
    SetActiveWindow(MODULE_MainForm->Handle());
    MODULE_MainForm->Hide();
    EXPECT_EQ(MODULE_Events, (std::vector<std::string>{"main show", "main activate", "main hide"}));

    // The form is already hidden here; closing it still ends the application.
    MODULE_MainForm->Close();
    EXPECT_TRUE(Application().Terminated());
}

TEST_F(FormLife, ReleaseRunsTheDestroyHandlerOnceTheMessageComesBack)
{
    auto* form = CreateComponent<TMainForm>(&Application());
    // The creation handler has already logged "main", so only later events carry the new name.
    form->Name = "dialog";
    // The form stays alive until Pump takes the message, which is why the last event is still its
    // creation.
    form->Release();
    EXPECT_EQ(MODULE_Events.back(), "main create, reference unset") << "made without the reference";
    Pump();
    EXPECT_EQ(MODULE_Events.back(), "dialog destroy");
    EXPECT_EQ(Application().ComponentCount(), 0);
}

// Fills a square of its own in its paint handler.
class TPaintedForm : public TForm
{
public:
    explicit TPaintedForm(TComponent* a_Owner) : TForm(a_Owner)
    {
        SetOnPaint(TNotifyEvent::Of<&TPaintedForm::FormPaint>(this));
        SetBounds(0, 0, 30, 20);
        SetColor(clBlue);
        // The form owns the panel and the image; the parent is set apart from that and decides
        // where each is drawn.
        auto* panel = new TPanel(this);
        panel->SetParent(this);
        panel->SetBevelOuter(TPanelBevel::bvNone);
        panel->SetColor(clLime);
        panel->SetBounds(20, 10, 10, 10);
        auto* image = new TImage(this);
        image->SetParent(panel);
        image->SetBounds(5, 5, 2, 2);
        // One white pixel in a 2 x 2 image: it lands at 20 + 5, 10 + 5, or (25, 15) in the form.
        image->Picture().Bitmap().SetSize(1, 1);
        image->Picture().Bitmap().Canvas().SetPixel(0, 0, clWhite);
    }

private:
    void FormPaint(TObject*)
    {
        Canvas().Brush().Color = clRed;
        // The right and bottom edges are left out, so (3, 3) is the last red pixel.
        Canvas().FillRect({0, 0, 4, 4});
    }
};

TEST_F(FormLife, FormPaintsItsColourThenItsHandlerAlsoDoubleBufferedAndPaintToCopiesTheWholeTree)
{
    for (const bool buffered : {false, true})
    {
        TPaintedForm form(nullptr);
        form.SetDoubleBuffered(buffered);
        form.Show();
        Pump();
        EXPECT_EQ(WindowPixel(form.Handle(), 3, 3), clRed) << buffered;
        EXPECT_EQ(WindowPixel(form.Handle(), 10, 10), clBlue) << buffered;
    }

    // Never shown and never asked for its handle, so the last check tells about PaintTo alone.
    TPaintedForm form(nullptr);
    win32_test::Canvas target(40, 30);
    target.Fill(0x808080, 30);
    form.PaintTo(target.Dc(), 5, 5);
    // Placed at (5, 5), the 30 x 20 form covers x 5 to 34 and y 5 to 24. Target (26, 16) is (21,
    // 11) in the form, just inside the panel at (20, 10).
    EXPECT_EQ(target.At(4, 4), 0x808080U) << "nothing outside the form's place";
    EXPECT_EQ(target.At(5, 5), 0xFF0000U) << "the paint handler's square";
    EXPECT_EQ(target.At(20, 12), 0x0000FFU) << "the form's colour";
    EXPECT_EQ(target.At(26, 16), 0x00FF00U) << "the windowed child over it";
    EXPECT_EQ(target.At(30, 20), 0xFFFFFFU) << "and the child's own windowless child";
    EXPECT_FALSE(form.HandleAllocated()) << "painting elsewhere makes no window";
}
} // namespace
