/*
 * A modal dialog edits which columns a grid shows, their order and up to three sort levels.
 * ShowGridSettingsDialog drives it: LoadFromGrid copies the grid's state into the controls, the
 * user edits only those controls, and ApplyToGrid writes them back once btnOKClick has accepted
 * them. List and combo entries carry plain pointers to the grid's columns, so the columns must
 * stay alive while the dialog is open. m_Loading silences the combo handler while code changes the
 * combos. Cancelling leaves the grid's columns and sorting as they were.
 */
#include "WexGridSettingsForm.h"

#include "WexGlyphButton2.h"
#include "WexMessages.h"

#include "vcl/Forms.h"

#include <memory>

namespace
{
// This is item 0 in each sort combo, without a column behind it; index 0 therefore means that the
// level is unused.
constexpr const char* kNone = "(geen)";

// The owner frees the control, the parent only decides where it appears. The form passes itself as
// owner throughout, so its members need no deletes.
template <class T>
T* Make(vcl::TWinControl* a_Parent, vcl::TComponent* a_Owner, int a_Left, int a_Top, int a_Width,
        int a_Height)
{
    auto* control = new T(a_Owner);
    control->SetParent(a_Parent);
    control->SetBounds(a_Left, a_Top, a_Width, a_Height);
    return control;
}

// The 150 by 17 size is a default; callers that need another width set the bounds again.
vcl::TLabel* MakeLabel(vcl::TWinControl* a_Parent, vcl::TComponent* a_Owner, int a_Left, int a_Top,
                       const char* a_Caption)
{
    auto* label = Make<vcl::TLabel>(a_Parent, a_Owner, a_Left, a_Top, 150, 17);
    label->SetCaption(a_Caption);
    return label;
}

// The kind is set first, so a hint, caption or modal result set afterwards has the last word.
TWexGlyphButton2* MakeButton(vcl::TWinControl* a_Parent, vcl::TComponent* a_Owner, int a_Left, int a_Top,
                             int a_Width, int a_Height, const char* a_Kind, const char* a_Hint)
{
    auto* button = Make<TWexGlyphButton2>(a_Parent, a_Owner, a_Left, a_Top, a_Width, a_Height);
    button->SetKind(a_Kind);
    button->SetHint(a_Hint);
    return button;
}

// A title "Naam" with subtitle "kort" reads "Naam - kort"; without a subtitle the dash is left
// out.
std::string EntryText(const TWexGridColumn& a_Column)
{
    return a_Column.Title() + (a_Column.SubTitle().empty() ? "" : " - " + a_Column.SubTitle());
}
} // namespace

TfrmWexGridSettings::TfrmWexGridSettings(vcl::TComponent* a_Owner) : vcl::TForm(a_Owner)
{
    SetBorderStyle(vcl::TFormBorderStyle::bsDialog);
    Font().SetName("MS Sans Serif");
    // A negative height asks for the character height in pixels, without the internal leading.
    Font().SetHeight(-14);
    constexpr int kWidth = 561;
    constexpr int kHeight = 374;
    // Centred on the screen: at 1920 by 1080 the form lands at 679, 353.
    SetBounds((vcl::Screen().Width() - kWidth) / 2, (vcl::Screen().Height() - kHeight) / 2, kWidth, kHeight);

    tabMain = Make<vcl::TPageControl>(this, this, 10, 10, 543, 316);
    // The order of creation fixes the page numbers, columns 0 and sorting 1, which SelectPage and
    // btnOKClick use as literals.
    tabColumns = new vcl::TTabSheet(tabMain, "Kolommen");
    tabSortOrder = new vcl::TTabSheet(tabMain, "Sortering");

    lblColumns = MakeLabel(tabColumns, this, 20, 20, "&Markeer de kolommen die u wilt zien.");
    lblColumns->SetBounds(20, 20, 277, 17);
    lstColumns = Make<vcl::TCheckListBox>(tabColumns, this, 20, 49, 277, 213);
    lstColumns->SetItemHeight(16);
    // Both events share a handler: a row click has to refresh the move buttons, and a click on a
    // check box may have changed a fixed column that must go back to grey.
    lstColumns->SetOnRowClick(vcl::TNotifyEvent::Of<&TfrmWexGridSettings::lstColumnsClick>(this));
    lstColumns->SetOnClickCheck(vcl::TNotifyEvent::Of<&TfrmWexGridSettings::lstColumnsClick>(this));
    btnSelectAll = MakeButton(tabColumns, this, 305, 49, 148, 30, "WK_SELECTALL", "Alles Markeren");
    btnSelectAll->Font().SetHeight(-13);
    btnSelectAll->SetOnClick(vcl::TNotifyEvent::Of<&TfrmWexGridSettings::btnSelectAllClick>(this));
    btnUnselectAll = MakeButton(tabColumns, this, 305, 79, 148, 29, "WK_UNSELECTALL", "Alles Demarkeren");
    btnUnselectAll->SetOnClick(vcl::TNotifyEvent::Of<&TfrmWexGridSettings::btnUnselectAllClick>(this));
    bvlSeperator = Make<vcl::TBevel>(tabColumns, this, 305, 128, 149, 11);
    bvlSeperator->SetShape(vcl::TBevelShape::bsTopLine);
    lblMoveColumn = Make<vcl::TLabel>(tabColumns, this, 305, 138, 149, 60);
    lblMoveColumn->SetWordWrap(true);
    lblMoveColumn->SetCaption("Wijzig de positie van de geselecteerde kolom met onderstaande knoppen.");
    btnMoveUp = MakeButton(tabColumns, this, 305, 202, 148, 29, "WK_CUSTOM", "Vorige");
    btnMoveUp->SetCaption("Om&hoog");
    btnMoveUp->SetOnClick(vcl::TNotifyEvent::Of<&TfrmWexGridSettings::btnMoveUpClick>(this));
    btnMoveDown = MakeButton(tabColumns, this, 305, 231, 148, 30, "WK_CUSTOM", "Volgende");
    btnMoveDown->SetCaption("Om&laag");
    btnMoveDown->SetOnClick(vcl::TNotifyEvent::Of<&TfrmWexGridSettings::btnMoveDownClick>(this));

    static constexpr const char* kSortCaptions[] = {"&Sorteer op", "&Dan op", "Dan &op"};
    static constexpr int kLabelTops[] = {20, 108, 197};
    static constexpr int kLabelLefts[] = {20, 59, 98};
    static constexpr int kBoxLefts[] = {108, 148, 187};
    static constexpr int kBoxTops[] = {17, 106, 194};
    static constexpr int kComboLefts[] = {138, 177, 217};
    static constexpr int kComboTops[] = {15, 103, 192};
    // The level is the index into all the control arrays and equals the column's SortIndex, 0
    // being the main sort key.
    for (size_t level = 0; level < 3; ++level)
    {
        lblSort[level] =
            MakeLabel(tabSortOrder, this, kLabelLefts[level], kLabelTops[level], kSortCaptions[level]);
        lblSort[level]->SetBounds(kLabelLefts[level], kLabelTops[level], 80, 17);
        pboSort[level] = Make<vcl::TPaintBox>(tabSortOrder, this, kBoxLefts[level], kBoxTops[level], 31, 21);
        pboSort[level]->SetOnPaint(vcl::TNotifyEvent::Of<&TfrmWexGridSettings::pboSortPaint>(this));
        cboSortColumn[level] =
            Make<vcl::TComboBox>(tabSortOrder, this, kComboLefts[level], kComboTops[level], 267, 24);
        cboSortColumn[level]->SetOnChange(
            vcl::TNotifyEvent::Of<&TfrmWexGridSettings::cboSortColumnChange>(this));
        // Radio buttons exclude each other within one parent, so each level needs its own panel.
        // On the tab sheet itself all six would form a single group.
        pnlSortOrder[level] =
            Make<vcl::TPanel>(tabSortOrder, this, kComboLefts[level], kComboTops[level] + 30, 188, 42);
        pnlSortOrder[level]->SetBevelOuter(vcl::TPanelBevel::bvNone);
        optSortAsc[level] = Make<vcl::TRadioButton>(pnlSortOrder[level], this, 0, 2, 90, 20);
        optSortAsc[level]->SetCaption("Oplopend");
        // Checked before the click handler is attached, because that handler walks over all paint
        // boxes and those of later levels do not exist yet.
        optSortAsc[level]->SetChecked(true);
        optSortAsc[level]->SetOnClick(vcl::TNotifyEvent::Of<&TfrmWexGridSettings::optSortClick>(this));
        optSortDesc[level] = Make<vcl::TRadioButton>(pnlSortOrder[level], this, 0, 22, 90, 20);
        optSortDesc[level]->SetCaption("Aflopend");
        optSortDesc[level]->SetOnClick(vcl::TNotifyEvent::Of<&TfrmWexGridSettings::optSortClick>(this));
    }

    btnOk = MakeButton(this, this, 167, 335, 128, 29, "WK_OK", "OK");
    btnOk->SetDefault(true);
    btnOk->SetModalResult(vcl::mrNone); // OK closes only when the checks pass
    btnOk->SetOnClick(vcl::TNotifyEvent::Of<&TfrmWexGridSettings::btnOKClick>(this));
    btnCancel = MakeButton(this, this, 295, 335, 128, 29, "WK_CANCEL", "Annuleren");
    // Escape triggers this button, and its modal result closes the dialog without any checks.
    btnCancel->SetCancel(true);
    btnCancel->SetModalResult(vcl::mrCancel);
    btnHelp = MakeButton(this, this, 423, 335, 128, 29, "WK_HELP", "Help");
}

TfrmWexGridSettings::~TfrmWexGridSettings() noexcept(false) = default;

void TfrmWexGridSettings::SelectPage(TShowTab a_Tab)
{
    // Any value other than ST_COLUMNS opens the sorting page.
    tabMain->SetActivePageIndex(a_Tab == TShowTab::ST_COLUMNS ? 0 : 1);
}

// Returns null for an entry outside the list, which covers the -1 of an empty selection.
TWexGridColumn* TfrmWexGridSettings::ColumnOf(int a_Entry) const
{
    return a_Entry >= 0 && a_Entry < lstColumns->Items().Count()
               ? static_cast<TWexGridColumn*>(lstColumns->Items().Objects(a_Entry))
               : nullptr;
}

// Index 0 is the "(geen)" item and -1 means nothing selected; both give null.
TWexGridColumn* TfrmWexGridSettings::SortColumnOf(int a_Level)
{
    vcl::TComboBox& combo = *cboSortColumn[static_cast<size_t>(a_Level)];
    const int index = combo.ItemIndex();
    return index > 0 && index < combo.Items().Count()
               ? static_cast<TWexGridColumn*>(combo.Items().Objects(index))
               : nullptr;
}

// Grey counts as shown, so a fixed column is enough to satisfy the check in btnOKClick.
bool TfrmWexGridSettings::Shown(int a_Entry) const
{
    return lstColumns->State(a_Entry) != vcl::TCheckBoxState::cbUnchecked;
}

void TfrmWexGridSettings::LoadFromGrid(TWexCustomGrid2& a_Grid)
{
    // Keeps cboSortColumnChange from clearing lower levels while the combos are only half filled.
    m_Loading = true;
    m_Grid = &a_Grid;
    for (vcl::TComboBox* combo : cboSortColumn)
    {
        combo->Items().Clear();
        combo->Items().Add(kNone);
    }
    lstColumns->ClearRows();
    TWexGridHeader& header = a_Grid.Header();
    // Hidden columns are listed as well, so an entry's place in the list equals the column's index
    // in the header. ApplyToGrid depends on that.
    for (int index = 0; index < header.ColCount(); ++index)
    {
        TWexGridColumn* column = header.Columns(index);
        const int entry = lstColumns->Items().AddObject(EntryText(*column), column);
        // Columns that cannot be sorted are left out of the combos, so a combo index does not
        // match a list index; columns are found by pointer instead.
        if (column->CanSort())
        {
            for (vcl::TComboBox* combo : cboSortColumn)
            {
                combo->Items().AddObject(EntryText(*column), column);
            }
        }
        // Fixed is tested first, so a fixed column is grey whatever its visibility.
        lstColumns->SetState(entry, column->Fixed()     ? vcl::TCheckBoxState::cbGrayed
                                    : column->Visible() ? vcl::TCheckBoxState::cbChecked
                                                        : vcl::TCheckBoxState::cbUnchecked);
    }
    if (lstColumns->Items().Count() > 0)
    {
        lstColumns->SetItemIndex(0);
    }
    UpdateMoveButtons();
    // All levels start at "(geen)"; the next loop fills only those the grid uses.
    for (vcl::TComboBox* combo : cboSortColumn)
    {
        combo->SetItemIndex(0);
    }
    for (int index = 0; index < header.ColCount(); ++index)
    {
        TWexGridColumn* column = header.Columns(index);
        const int level = column->SortIndex();
        // The dialog knows three levels. A column sorted at a deeper level is passed over here,
        // and ApplyToGrid then clears its sort index.
        if (level < 0 || level > 2)
        {
            continue;
        }
        vcl::TComboBox& combo = *cboSortColumn[static_cast<size_t>(level)];
        // Starts at 1 to skip "(geen)". A column that is not in the combo leaves the level unused.
        for (int item = 1; item < combo.Items().Count(); ++item)
        {
            if (combo.Items().Objects(item) == column)
            {
                combo.SetItemIndex(item);
            }
        }
        (column->SortOrder() == 1 ? optSortDesc : optSortAsc)[static_cast<size_t>(level)]->SetChecked(true);
    }
    m_Loading = false;
    // The combo handler was silent during loading, so the enabled states and colours are worked
    // out once here.
    UpdateSortControls();
}

void TfrmWexGridSettings::UpdateMoveButtons()
{
    const int selected = lstColumns->ItemIndex();
    // Fixed columns take the first places and must keep them. With 2 fixed columns out of 5, entry
    // 2 can only go down, entry 3 both ways and entry 4 only up, provided the column's CanMove is
    // set.
    const int fixed = m_Grid != nullptr ? m_Grid->Header().FixedCols() : 0;
    const TWexGridColumn* column = ColumnOf(selected);
    const bool movable = column != nullptr && column->CanMove;
    btnMoveUp->SetEnabled(selected > fixed && movable);
    btnMoveDown->SetEnabled(selected != -1 && selected < lstColumns->Items().Count() - 1 &&
                            selected >= fixed && movable);
    lblMoveColumn->SetEnabled(btnMoveUp->Enabled() || btnMoveDown->Enabled());
}

void TfrmWexGridSettings::lstColumnsClick(vcl::TObject*)
{
    // The click may have toggled a grey box. Putting all fixed columns back is simpler than
    // finding the one that was clicked.
    for (int entry = 0; entry < lstColumns->Items().Count(); ++entry)
    {
        if (ColumnOf(entry)->Fixed())
        {
            lstColumns->SetState(entry, vcl::TCheckBoxState::cbGrayed);
        }
    }
    UpdateMoveButtons();
}

// Only unchecked entries change, so the grey of fixed columns survives.
void TfrmWexGridSettings::btnSelectAllClick(vcl::TObject*)
{
    for (int entry = 0; entry < lstColumns->Items().Count(); ++entry)
    {
        if (lstColumns->State(entry) == vcl::TCheckBoxState::cbUnchecked)
        {
            lstColumns->SetState(entry, vcl::TCheckBoxState::cbChecked);
        }
    }
}

// Clearing everything is allowed here; btnOKClick refuses it later if no fixed column remains.
void TfrmWexGridSettings::btnUnselectAllClick(vcl::TObject*)
{
    for (int entry = 0; entry < lstColumns->Items().Count(); ++entry)
    {
        if (lstColumns->State(entry) == vcl::TCheckBoxState::cbChecked)
        {
            lstColumns->SetState(entry, vcl::TCheckBoxState::cbUnchecked);
        }
    }
}

// There is no range check: UpdateMoveButtons enables the button only where selected - 1 is a valid
// target. Only the list changes; the grid follows in ApplyToGrid.
void TfrmWexGridSettings::btnMoveUpClick(vcl::TObject*)
{
    const int selected = lstColumns->ItemIndex();
    lstColumns->Exchange(selected, selected - 1);
    lstColumns->SetItemIndex(selected - 1); // the selection follows the entry
    UpdateMoveButtons();
}

void TfrmWexGridSettings::btnMoveDownClick(vcl::TObject*)
{
    const int selected = lstColumns->ItemIndex();
    lstColumns->Exchange(selected, selected + 1);
    lstColumns->SetItemIndex(selected + 1);
    // The entry may now be last, so the buttons are judged again for its new place.
    UpdateMoveButtons();
}

void TfrmWexGridSettings::cboSortColumnChange(vcl::TObject*)
{
    if (m_Loading)
    {
        return;
    }
    m_Loading = true;
    // A level has no meaning without the one above it. The order matters: clearing level 1 here
    // makes the next test clear level 2 as well.
    if (cboSortColumn[0]->ItemIndex() <= 0)
    {
        cboSortColumn[1]->SetItemIndex(0);
    }
    if (cboSortColumn[1]->ItemIndex() <= 0)
    {
        cboSortColumn[2]->SetItemIndex(0);
    }
    m_Loading = false;
    UpdateSortControls();
}

// Each level is enabled only when the one above has a column. With level 0 chosen and level 1 on
// "(geen)", combo 1 stays enabled for a choice, its radio buttons are off and level 2 is fully
// disabled.
void TfrmWexGridSettings::UpdateSortControls()
{
    bool enabled = true;
    for (size_t level = 0; level < 3; ++level)
    {
        vcl::TComboBox& combo = *cboSortColumn[level];
        combo.SetEnabled(enabled);
        lblSort[level]->SetEnabled(enabled);
        const bool chosen = enabled && combo.ItemIndex() > 0;
        optSortAsc[level]->SetEnabled(chosen);
        optSortDesc[level]->SetEnabled(chosen);
        enabled = chosen;
    }
    // Level 0 is not recoloured here, so its colour serves as the normal one.
    const vcl::TColor normal = cboSortColumn[0]->Font().Color();
    for (int level = 1; level < 3; ++level)
    {
        // A column already used higher up turns red at the lower level. This only warns;
        // btnOKClick does the refusing.
        bool repeated = false;
        for (int above = 0; above < level; ++above)
        {
            repeated =
                repeated || (SortColumnOf(level) != nullptr && SortColumnOf(level) == SortColumnOf(above));
        }
        cboSortColumn[static_cast<size_t>(level)]->Font().SetColor(repeated ? vcl::clRed : normal);
    }
    for (vcl::TPaintBox* box : pboSort)
    {
        box->Invalidate();
    }
}

// The symbol's direction is read from the radio buttons at paint time, so a repaint is all that is
// needed.
void TfrmWexGridSettings::optSortClick(vcl::TObject*)
{
    for (vcl::TPaintBox* box : pboSort)
    {
        box->Invalidate();
    }
}

// One handler serves the three boxes, and comparing the sender tells which level to draw. A level
// without a column leaves its box empty.
void TfrmWexGridSettings::pboSortPaint(vcl::TObject* a_Sender)
{
    for (int level = 0; level < 3; ++level)
    {
        vcl::TPaintBox* box = pboSort[static_cast<size_t>(level)];
        if (box == a_Sender && m_Grid != nullptr && SortColumnOf(level) != nullptr)
        {
            m_Grid->DrawSortSymbol(box->Canvas(), box->ClientRect(), level,
                                   optSortAsc[static_cast<size_t>(level)]->Checked() ? 0 : 1);
        }
    }
}

// Each failed check shows its page and a warning and returns with the modal result still mrNone,
// so the dialog stays open.
void TfrmWexGridSettings::btnOKClick(vcl::TObject*)
{
    bool anyShown = false;
    for (int entry = 0; entry < lstColumns->Items().Count(); ++entry)
    {
        anyShown = anyShown || Shown(entry);
    }
    if (!anyShown)
    {
        // The page is switched first, because a control on a hidden page cannot take the focus.
        tabMain->SetActivePageIndex(0);
        if (lstColumns->CanFocus())
        {
            lstColumns->SetFocus();
        }
        // Byte E9 is the e with acute accent in the Windows Latin code page. The second escape
        // ends by itself, as the n after it is not a hex digit.
        ShowWarningMessage(
            "U heeft alle kolommen onzichtbaar gemaakt.\r\nMaak minimaal \xE9\xE9n kolom zichtbaar.",
            mdbNone);
        return;
    }
    // Compares the pairs 1-0, 2-0 and 2-1. Null is left out, so several levels on "(geen)" do not
    // count as a repeat.
    for (int level = 1; level < 3; ++level)
    {
        for (int above = 0; above < level; ++above)
        {
            if (SortColumnOf(level) != nullptr && SortColumnOf(level) == SortColumnOf(above))
            {
                tabMain->SetActivePageIndex(1);
                if (cboSortColumn[0]->CanFocus())
                {
                    cboSortColumn[0]->SetFocus();
                }
                ShowWarningMessage("U heeft meerdere malen dezelfde kolom gekozen.\r\nSelecteer in elke "
                                   "keuzelijst een andere kolom.",
                                   mdbNone);
                return;
            }
        }
    }
    SetModalResult(vcl::mrOk);
}

// Order comes first, then visibility, then sorting. The list must still hold all columns of this
// grid, as LoadFromGrid left it, because ColumnOf is used without a null test.
void TfrmWexGridSettings::ApplyToGrid(TWexCustomGrid2& a_Grid)
{
    TWexGridHeader& header = a_Grid.Header();
    header.SetLeftCol(0);
    // Works upwards from 0, so places already filled stay settled: for A B C to become C A B, C
    // goes to 0 and then A and B are already right.
    for (int entry = 0; entry < lstColumns->Items().Count(); ++entry)
    {
        header.MoveColumn(ColumnOf(entry), entry);
    }
    for (int entry = 0; entry < lstColumns->Items().Count(); ++entry)
    {
        ColumnOf(entry)->SetVisible(Shown(entry));
    }
    // Holds back sort updates while the indexes are incomplete. Push and pop must balance, hence
    // the pop in the catch block as well.
    header.PushDisableUpdateSortOrder();
    try
    {
        // All indexes are cleared first, so a column dropped from the combos stops sorting and no
        // two columns share a level.
        for (int index = 0; index < header.ColCount(); ++index)
        {
            header.Columns(index)->SetSortIndex(-1);
        }
        for (int level = 0; level < 3; ++level)
        {
            if (TWexGridColumn* column = SortColumnOf(level); column != nullptr)
            {
                column->SetSortIndex(level);
                column->SetSortOrder(optSortAsc[static_cast<size_t>(level)]->Checked() ? 0 : 1);
            }
        }
    }
    catch (...)
    {
        header.PopDisableUpdateSortOrder();
        throw;
    }
    header.PopDisableUpdateSortOrder();
    header.ColumnsChanged();
}

// Returns true only when the settings were accepted and applied. The dialog has no owner, so the
// unique_ptr frees it on every way out.
bool ShowGridSettingsDialog(TWexCustomGrid2& a_Grid)
{
    const auto dialog = std::make_unique<TfrmWexGridSettings>(nullptr);
    dialog->SetCaption(a_Grid.SettingsCaption);
    dialog->SetHelpContext(a_Grid.SettingsHelpID);
    dialog->btnHelp->SetHelpContext(a_Grid.SettingsHelpID);
    dialog->LoadFromGrid(a_Grid);
    dialog->SelectPage(a_Grid.SettingsShowTab);
    if (dialog->ShowModal() != vcl::mrOk)
    {
        return false;
    }
    // ApplyToGrid pushes the sort lock again for itself; this outer pair also covers its column
    // moves and the final ColumnsChanged.
    a_Grid.Header().PushDisableUpdateSortOrder();
    a_Grid.PushDisableUpdateGrid();
    try
    {
        dialog->ApplyToGrid(a_Grid);
    }
    catch (...)
    {
        a_Grid.Header().PopDisableUpdateSortOrder();
        a_Grid.PopDisableUpdateGrid();
        throw;
    }
    // The sort lock is released first, while grid updates are still held, so the grid's own
    // release comes after the sorting is settled.
    a_Grid.Header().PopDisableUpdateSortOrder();
    a_Grid.PopDisableUpdateGrid();
    return true;
}
