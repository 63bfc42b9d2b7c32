// The caption loader: a form's section completed with every key and its default, the
// defaults of [Default], font styles by name, font heights at 96 pixels per inch and
// a refused negative mouse-check delay.

#include "MenuTest.h"

#include "CaptionForm.h"
#include "GDIButton.h"

#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/Image.h"
#include "vcl/IniFiles.h"
#include "vcl/Label.h"

namespace
{
// Runs the caption loader on a small form that has one control of each of five kinds. A test
// writes settings\MenuCaps.ini, creates the form through the application, which also loads its
// captions, and then looks at the controls and at the file. Data goes both ways: values in the
// file reach the controls, and keys the file lacks are written back with their defaults. Each
// control has a name and a place of its own, because the keys are built as name.Property and the
// places must be recognisable in the file.
class TfrmCaptionTest : public TCaptionForm
{
public:
    explicit TfrmCaptionTest(vcl::TComponent* a_Owner) : TCaptionForm(a_Owner)
    {
        lblText = Make<vcl::TLabel>("lblText", 10, 20);
        btnPush = Make<vcl::TButton>("btnPush", 30, 40);
        btnSkin = Make<TGDIButton>("btnSkin", 50, 60);
        imgPicture = Make<vcl::TImage>("imgPicture", 70, 80);
        edtName = Make<vcl::TEdit>("edtName", 90, 100);
    }

    vcl::TLabel* lblText;
    vcl::TButton* btnPush;
    TGDIButton* btnSkin;
    vcl::TImage* imgPicture;
    vcl::TEdit* edtName;

private:
    // The name has to be set before the loader runs, as it is the first half of each key. The
    // control keeps its default size and only its place changes. The form is owner and parent, so
    // the raw pointers need no delete.
    template <class T> T* Make(const char* a_Name, int a_Left, int a_Top)
    {
        auto* control = new T(this);
        control->SetName(a_Name);
        control->SetParent(this);
        control->SetBounds(a_Left, a_Top, control->Width(), control->Height());
        return control;
    }
};

class CaptionLoaderTest : public MenuTest
{
protected:
    // CreateForm stores the form in the variable and the application keeps it, so the caller must
    // not delete it. An exception from loading passes through to the test.
    TfrmCaptionTest* MakeForm()
    {
        TfrmCaptionTest* form = nullptr;
        vcl::Application().CreateForm(form);
        return form;
    }

    // nullopt tells an absent key from one with an empty value, which ReadString alone could not.
    // The file is opened at each call, so the answer is what stands on disk now.
    std::optional<std::string> Key(const std::string& a_Section, const std::string& a_Key) const
    {
        vcl::TIniFile file("settings\\MenuCaps.ini");
        if (!file.ValueExists(a_Section, a_Key))
            return std::nullopt;
        return file.ReadString(a_Section, a_Key, "");
    }
};

TEST_F(CaptionLoaderTest, AFormShownOnceLeavesItsSectionWithEveryKey)
{
    // With an empty file, every value below is either a built-in default or the place set in the
    // form's constructor.
    m_Folder.WriteFile("settings/MenuCaps.ini", "");
    TfrmCaptionTest* form = MakeForm();

    // Colours are written as signed decimals, which is why the edit's is negative.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"lblText.FontStyles", ""},
        {"lblText.FontName", "Comic Sans MS"},
        {"lblText.FontSize", "10"},
        {"lblText.FontColor", "16777215"},
        {"lblText.Caption", "<No Value>"},
        {"lblText.Hint", ""},
        {"lblText.Left", "10"},
        {"lblText.Top", "20"},
        {"btnPush.FontSize", "10"},
        {"btnPush.FontColor", "16777215"},
        {"btnPush.Caption", "<No Value>"},
        {"btnPush.Left", "30"},
        {"btnSkin.Caption", "<No Value>"},
        {"btnSkin.Left", "50"},
        {"btnSkin.Top", "60"},
        {"btnSkin.MouseCheckDelay", "60"},
        {"imgPicture.Left", "70"},
        {"imgPicture.Top", "80"},
        {"edtName.FontColor", "-2147483640"},
        {"edtName.FontName", "Comic Sans MS"},
        {"edtName.Hint", ""},
        {"edtName.Top", "100"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Key("TfrmCaptionTest", key), value) << key;
    // The loader writes only the keys that suit a control's kind, so Caption must be absent here
    // and not merely empty.
    EXPECT_EQ(Key("TfrmCaptionTest", "edtName.Caption"), std::nullopt) << "an edit has no caption";
    EXPECT_EQ(Key("TfrmCaptionTest", "imgPicture.Caption"), std::nullopt);
    EXPECT_EQ(Key("Default", "ColWidth9"), "100");
    EXPECT_EQ(Key("Default", "DisabledFontColor"), "12632256");
    EXPECT_EQ(Key("Default", "MouseCheckDelay"), "60");

    // The defaults also reach the controls in the same run, not just the file.
    EXPECT_EQ(form->lblText->Caption(), "<No Value>");
    EXPECT_EQ(form->btnPush->Caption(), "<No Value>");
    EXPECT_EQ(form->btnSkin->Caption(), "<No Value>");
    EXPECT_EQ(form->lblText->Font().Name(), "Comic Sans MS");
    // 10 * 96 / 72 is 13.3, rounded to 13. The minus sign is the Windows way to ask for character
    // height without the leading.
    EXPECT_EQ(form->lblText->Font().Height(), -13) << "10 points at 96 pixels per inch";
}

TEST_F(CaptionLoaderTest, TheFileSetsFontsCaptionsAndPlaces)
{
    // Leaves most keys out on purpose, so that a control's own value, the [Default] value and the
    // built-in default all come into play.
    m_Folder.WriteFile("settings/MenuCaps.ini",
                       "[Default]\r\nCaption=Leeg\r\nFontName=Arial\r\n"
                       "[TfrmCaptionTest]\r\nlblText.FontSize=12\r\n"
                       "lblText.FontStyles=fsItalic;fsBold\r\nlblText.Caption=Hallo\r\n"
                       "lblText.FontColor=255\r\nlblText.Left=111\r\n"
                       "btnSkin.Caption=Verder\r\nbtnSkin.MouseCheckDelay=90\r\n"
                       "btnPush.FontStyles=xxfsUnderlineyy\r\nimgPicture.Top=7\r\n");
    TfrmCaptionTest* form = MakeForm();

    // 12 * 96 / 72 = 16, without a remainder.
    EXPECT_EQ(form->lblText->Font().Height(), -16);
    EXPECT_EQ(form->lblText->Font().Style(), vcl::fsBold | vcl::fsItalic);
    EXPECT_EQ(form->lblText->Font().Color(), 255U);
    EXPECT_EQ(form->lblText->Caption(), "Hallo");
    EXPECT_EQ(form->lblText->Left(), 111);
    // btnPush has no caption key of its own and falls back to [Default]; btnSkin has one, and it
    // wins.
    EXPECT_EQ(form->btnPush->Caption(), "Leeg") << "the [Default] caption";
    EXPECT_EQ(form->btnPush->Font().Name(), "Arial");
    EXPECT_EQ(form->btnPush->Font().Style(), vcl::fsUnderline);
    EXPECT_EQ(form->btnSkin->Caption(), "Verder");
    EXPECT_EQ(form->btnSkin->MouseCheckDelay(), 90U);
    EXPECT_EQ(form->imgPicture->Top(), 7);
    // Completing the file adds missing keys but must not overwrite those already there.
    EXPECT_EQ(Key("Default", "FontName"), "Arial") << "kept as the file had it";
}

TEST_F(CaptionLoaderTest, FontStylesAreFoundByNameAnywhereInTheText)
{
    // The separator and the order do not matter, but the "fs" prefix does: "bold" yields no style.
    const struct
    {
        const char* Text;
        vcl::TFontStyles Styles;
    } cases[] = {
        {"fsItalic,fsBold", vcl::fsBold | vcl::fsItalic},
        {"fsBold fsItalic", vcl::fsBold | vcl::fsItalic},
        {"bold", 0},
        {"", 0},
        {"xfsUnderliney", vcl::fsUnderline},
        {"fsStrikeOut+fsBold", vcl::fsBold | vcl::fsStrikeOut},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(StrToFontStyles(entry.Text), entry.Styles) << entry.Text;
    // The styles are a set of bits without an order, so the text has a fixed one, joined by commas
    // without spaces.
    EXPECT_EQ(FontStylesToStr(vcl::fsStrikeOut | vcl::fsItalic | vcl::fsBold), "fsBold,fsItalic,fsStrikeOut");
    EXPECT_EQ(FontStylesToStr(0), "");
}

TEST_F(CaptionLoaderTest, ANegativeMouseCheckDelayIsARangeError)
{
    m_Folder.WriteFile("settings/MenuCaps.ini", "[TfrmCaptionTest]\r\nbtnSkin.MouseCheckDelay=-1\r\n");
    // The delay is unsigned in the button, so -1 has to be refused before it could turn into a
    // huge value.
    EXPECT_THROW(MakeForm(), vcl::ERangeError);
}
} // namespace
