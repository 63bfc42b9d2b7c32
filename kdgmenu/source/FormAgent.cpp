/*
 * Lends one picture panel to other screens' panels and fills the balloon beside it with links read
 * from a database. Pushed context ids form a stack; a push, or a pop that reloads, clears the
 * links and queries the database again, which is opened at the first need. The panel's former
 * parents form a second stack, so each lending to a new panel is undone by one RestoreAgentParent.
 * ShowAgentIn needs the help file path set beforehand. The player's wish to keep the balloon
 * closed lives in m_UserClosed, which ShowBalloon obeys and the click handlers change.
 */
#include "FormAgent.h"

#include "AgentDBModel.h"
#include "AgentHelp.h"
#include "CoolBug.h"
#include "FormBalloon.h"
#include "MenuUtils.h"
#include "ModelAgent.h"
#include "ModelAgentItems.h"
#include "TransparentControl.h"
#include "WexLinkLabel.h"

#include "AppObjSimpleQueryList.h"
#include "DbDAOClasses.h"
#include "Finalize.h"
#include "SQLBuilder.h"
#include "WexObj.h"

#include "vcl/FileInfo.h"
#include "vcl/SysUtils.h"

#include <utility>

namespace
{
constexpr const char* kDatabaseError = "Fout bij het benaderen van de agent database.";
constexpr const char* kUnhandledCase = " Unhandled case-part";
constexpr const char* kWelcome = "Waar kan ik je mee helpen?";
constexpr int kBalloonWidth = 140;
// The picture of the agent at rest, beside the help file.
constexpr const char* kRestPicture = "Agent\\AgentRest.bmp";

// Freed through the finalization list, never by the exit handlers: the forms and
// pictures it uses may be gone by then.
TfrmAgent* MODULE_Agent = nullptr;

// Strips trailing spaces only: "Ja  " has its last other character at 1, so substr(0, 2) gives
// "Ja". A text of spaces alone becomes empty.
std::string TrimRight(const std::string& a_Text)
{
    const auto last = a_Text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : a_Text.substr(0, last + 1);
}
} // namespace

TfrmAgent::TfrmAgent(vcl::TComponent* a_Owner)
    : vcl::TForm(a_Owner), m_pnlAgent(new TTransparentControl(this)), m_imgAgentRest(new vcl::TImage(this))
{
    SetBounds(0, 0, 190, 149);
    SetCursor(vcl::crHandPoint);
    SetHint("Klik hier voor help.");
    SetShowHint(true);

    m_pnlAgent->SetParent(this);
    m_pnlAgent->SetBounds(0, 0, 44, 66);
    // The picture fills the panel: it is drawn as an opaque window of its own.
    m_pnlAgent->SetTransparent(false);
    m_imgAgentRest->SetParent(m_pnlAgent);
    m_imgAgentRest->SetBounds(0, 0, 44, 66);
    m_imgAgentRest->SetCenter(true);
    m_imgAgentRest->SetCursor(vcl::crHandPoint);
    m_imgAgentRest->SetOnClick(vcl::TNotifyEvent::Of<&TfrmAgent::BalloonShow>(this));
    LoadRestPicture();
    m_tmrShowBln.SetInterval(5);
    m_tmrShowBln.SetOnTimer(vcl::TNotifyEvent::Of<&TfrmAgent::tmrShowBlnTimer>(this));

    // Made without an owner, so that the unique_ptr alone frees it; an owning form would delete it
    // as well.
    m_Balloon = std::make_unique<TfrmBalloon>(nullptr);
    m_Balloon->SetBalloonStyle(true);
    // Set before Reset, which lays out the caption and the links from the content top of this
    // position: 27 for bpTopRight, where most others would give 6.
    m_Balloon->SetBalloonPosition(bpTopRight);
    m_Balloon->Reset(kWelcome);
    m_Balloon->SetBalloonWidth(kBalloonWidth);
    m_Balloon->OnCloseBalloon = vcl::TNotifyEvent::Of<&TfrmAgent::HandleCloseBalloon>(this);
}

// May throw, because CloseDatabase rethrows. The balloon goes before the database, since its
// links' click handler reads through m_Connection.
TfrmAgent::~TfrmAgent() noexcept(false)
{
    m_Contexts.clear();
    m_Balloon.reset();
    CloseDatabase();
}

void TfrmAgent::LoadRestPicture()
try
{
    const std::string path = AppPath() + kRestPicture;
    if (!vcl::FileExists(path))
        return;
    // Only a vcl::Exception is logged and dropped, leaving the agent without a picture; anything
    // else reaches the outer handler, which adds the method's name and rethrows.
    try
    {
        m_imgAgentRest->Picture().Bitmap().LoadFromFile(path);
    }
    catch (const vcl::Exception& a_Error)
    {
        Debug().WriteError(path + ": " + a_Error.what());
    }
}
catch (...)
{
    AddExceptionContext(ClassName(), "LoadRestPicture", "");
    throw;
}

void TfrmAgent::SetBalloonPosition(TBalloonPosition a_Position)
{
    m_Balloon->SetBalloonPosition(a_Position);
}

void TfrmAgent::AlignPanel()
{
    const vcl::TWinControl* parent = m_pnlAgent->Parent();
    m_pnlAgent->SetBounds(0, 0, parent->Width(), parent->Height());
}

void TfrmAgent::ShowAgentIn(TTransparentControl* a_Panel)
try
{
    // Checked before anything changes: without the help file the panel stays where it is and the
    // balloon as it was.
    VCL_ASSERT(vcl::FileExists(m_HelpFile), vcl::Format("Agent Helpfile %s not found!", m_HelpFile.c_str()));
    HideBalloon();
    // Showing the agent again in the panel that already holds it pushes nothing, so a single
    // RestoreAgentParent still undoes it.
    if (m_pnlAgent->Parent() != a_Panel)
    {
        // Tested before the push, so on failure the stack and the panel's parent stay in step. The
        // first entry is the home form; with ten entries, the eleventh new parent throws.
        if (m_ParentStack.size() == MAX_PARENTS)
            throw vcl::ERangeError("Range check error");
        m_ParentStack.push_back(m_pnlAgent->Parent());
        m_pnlAgent->SetParent(a_Panel);
    }
    m_pnlAgent->SetVisible(true);
    AlignPanel();
    m_tmrShowBln.SetEnabled(true);
}
catch (...)
{
    AddExceptionContext(ClassName(), "ShowAgentIn", "");
    throw;
}

void TfrmAgent::tmrShowBlnTimer(vcl::TObject*)
try
{
    // Switched off before the balloon is shown, which makes the timer fire once per ShowAgentIn
    // even when ShowBalloon throws.
    m_tmrShowBln.SetEnabled(false);
    ShowBalloon();
}
catch (...)
{
    AddExceptionContext(ClassName(), "tmrShowBlnTimer", "");
    throw;
}

void TfrmAgent::ShowBalloon()
try
{
    if (m_pnlAgent->Parent() == this)
        return;
    // Done even when m_UserClosed keeps the balloon hidden: its anchor and place then still match
    // the panel's present parent.
    m_Balloon->PlaceAt(m_pnlAgent);
    if (!m_UserClosed)
    {
        if (m_FirstShow)
            m_Balloon->ShowAt(m_pnlAgent);
        else
            m_Balloon->ShowNoActivate();
        m_FirstShow = false;
    }
}
catch (...)
{
    AddExceptionContext(ClassName(), "ShowBalloon", "");
    throw;
}

// Leaves m_UserClosed alone, so a later ShowBalloon may bring the balloon back, unlike after a
// close by the player.
void TfrmAgent::HideBalloon()
try
{
    m_Balloon->Hide();
}
catch (...)
{
    AddExceptionContext(ClassName(), "HideBalloon", "");
    throw;
}

void TfrmAgent::ReopenBalloon()
try
{
    m_UserClosed = false;
    ShowBalloon();
}
catch (...)
{
    AddExceptionContext(ClassName(), "ReopenBalloon", "");
    throw;
}

// A click on the picture toggles the balloon. Hiding it this way counts as closed by the player
// but does not fire OnBalloonClosed, because it bypasses the close button's handler.
void TfrmAgent::BalloonShow(vcl::TObject*)
try
{
    if (m_Balloon->Visible())
    {
        m_UserClosed = true;
        HideBalloon();
        return;
    }
    m_UserClosed = false;
    ShowBalloon();
}
catch (...)
{
    AddExceptionContext(ClassName(), "BalloonShow", "");
    throw;
}

void TfrmAgent::HandleCloseBalloon(vcl::TObject*)
try
{
    // Set before the event, so a listener already sees UserClosed() true, and a ReopenBalloon
    // called from it is not overruled afterwards.
    m_UserClosed = true;
    if (OnBalloonClosed.Method != nullptr)
        OnBalloonClosed(this);
}
catch (...)
{
    AddExceptionContext(ClassName(), "HandleCloseBalloon", "");
    throw;
}

// The panel stays with its borrower and the parent stack is untouched; ShowAgentIn makes the panel
// visible again.
void TfrmAgent::HideAgent()
try
{
    Hide();
    m_pnlAgent->SetVisible(false);
}
catch (...)
{
    AddExceptionContext(ClassName(), "HideAgent", "");
    throw;
}

void TfrmAgent::RestoreAgentParent()
try
{
    if (m_ParentStack.empty())
        return;
    // Hidden during the move and shown again at the new place. After lending from home to A and
    // then B, the first restore returns to A with its balloon; the second goes home, where
    // ShowBalloon returns at once.
    HideBalloon();
    m_pnlAgent->SetParent(m_ParentStack.back());
    m_ParentStack.pop_back();
    AlignPanel();
    m_pnlAgent->Parent()->Invalidate();
    ShowBalloon();
}
catch (...)
{
    AddExceptionContext(ClassName(), "RestoreAgentParent", "");
    throw;
}

void TfrmAgent::PushContext(int a_ContextId, bool a_AllContexts)
try
{
    m_Contexts.push_back(a_ContextId);
    ReloadBalloon(a_AllContexts);
}
catch (...)
{
    AddExceptionContext(ClassName(), "PushContext", "");
    throw;
}

// A reload here takes the new top context only, whatever a_AllContexts was at the push. A result
// of -1 can also be a context pushed as -1, so it does not prove that the stack was empty.
int TfrmAgent::PopContext(bool a_Reload)
try
{
    if (m_Contexts.empty())
        return -1;
    const int context = m_Contexts.back();
    m_Contexts.pop_back();
    if (a_Reload)
        ReloadBalloon(false);
    return context;
}
catch (...)
{
    AddExceptionContext(ClassName(), "PopContext", "");
    throw;
}

void TfrmAgent::ReloadBalloon(bool a_AllContexts)
try
{
    // Only the links are cleared. The caption stays until an item of kind 5 replaces it.
    m_Balloon->ClearLinks();
    AddLinksFromContextList(a_AllContexts);
    m_Balloon->Invalidate();
}
catch (...)
{
    AddExceptionContext(ClassName(), "ReloadBalloon", "");
    throw;
}

void TfrmAgent::AddLinksFromContextList(bool a_AllContexts)
try
{
    // A top context of -1 means no links, even with other contexts below it. The database is not
    // opened and the balloon keeps its height.
    if (m_Contexts.empty() || m_Contexts.back() == -1)
        return;
    OpenDatabase();
    // Shared by the contexts, so the limit holds for the whole balloon: after 10 links from the
    // top context, one with 8 adds just 5.
    int linkCount = 0;
    for (auto context = m_Contexts.rbegin(); context != m_Contexts.rend() && linkCount < MAX_LINKS; ++context)
    {
        AddLinksOfContext(*context, linkCount);
        if (!a_AllContexts)
            break;
    }
    // Waits for the last link, as the height follows from where that one ends.
    m_Balloon->FitHeight();
}
catch (...)
{
    AddExceptionContext(ClassName(), "AddLinksFromContextList", "");
    throw;
}

// Finds the balloon record by its AgentContextMode, then queries the items whose foreign key is
// that record's ID. A context without a record adds nothing and leaves the count as it was.
void TfrmAgent::AddLinksOfContext(int a_ContextId, int& a_LinkCount)
try
{
    const auto balloon = TAgentBln::StaticClass.Create();
    auto& bln = static_cast<TAgentBln&>(*balloon);
    bln.AgentContextMode->SetValue(a_ContextId);
    if (!m_Connection->LoadAppObjByProps({bln.AgentContextMode.Get()}, &bln))
        return;

    TAgentBlnItemDesc* itemDesc = GetAgentBlnItemDesc();
    // No row is loaded into this item; it merely supplies the FKAgentBlnID property for the
    // condition.
    const auto prototype = TAgentBlnItem::StaticClass.Create();
    const auto& item = static_cast<const TAgentBlnItem&>(*prototype);
    TConditionArray conditions(1, true, itemDesc);
    conditions.AddConditions(
        {WhereOpen(), item.FKAgentBlnID.Get(), WhereEqual(), bln.ID->GetAsVariant(), WhereClose()});
    // The sort order decides the order of the links from top to bottom, and so which ones drop out
    // beyond MAX_LINKS.
    TAppObjSimpleQueryList list(itemDesc->GetDefaultSortOrder());
    list.SetConnection(m_Connection.get());
    // The list gets the array's address. Declared before the list, the array is destroyed after
    // it.
    list.SetConditionArray(&conditions);
    list.Open();
    if (!list.GetActive())
        throw EHarlowe(ClassName(), ".AddLinksFromContextList: ", kDatabaseError, kDatabaseError);
    for (bool at = list.MoveFirst(); at && list.IsValidPosition() && a_LinkCount < MAX_LINKS;
         at = list.MoveNext())
    {
        const auto& current = static_cast<const TAgentBlnItem&>(*list.GetCurrentAppObj());
        if (!AppPropHasValue(current.BlnItemKind.Get()))
            throw EHarlowe(current.ClassName(), ".AddLinksFromContextList: ", kDatabaseError, kDatabaseError);
        const int kind = GetBlnItemKind(current);
        const std::string text = TrimRight(current.DisplayText->GetValue());
        if (kind >= 0 && kind <= 4)
        {
            // The tag carries the item's ID, from which ExecuteBalloonLink loads the row again.
            // Kind 0 becomes a disabled link, plain text in effect.
            m_Balloon->AddLink(text, current.ID->GetValue(), kind != 0,
                               vcl::TNotifyEvent::Of<&TfrmAgent::ExecuteBalloonLink>(this));
            ++a_LinkCount;
        }
        else if (kind == 5)
        {
            m_Balloon->SetBlnCaption(text);
        }
        else
        {
            throw EHarlowe(current.ClassName(), ".AddLinksFromContextList: ", kUnhandledCase, kUnhandledCase);
        }
    }
    list.Close();
}
catch (...)
{
    AddExceptionContext(ClassName(), "AddLinksOfContext", "");
    throw;
}

// Runs on a click on a link. The connection is open by then, because links are added only after
// OpenDatabase.
void TfrmAgent::ExecuteBalloonLink(vcl::TObject* a_Sender)
try
{
    auto* link = dynamic_cast<TWexLinkLabel*>(a_Sender);
    if (link == nullptr)
        throw EHarlowe(ClassName(), ".ExecuteBalloonLink", kUnhandledCase, kUnhandledCase);
    const auto object = TAgentBlnItem::StaticClass.Create();
    auto& item = static_cast<TAgentBlnItem&>(*object);
    item.ID->SetValue(link->Tag());
    if (!m_Connection->LoadAppObjByProps({item.ID.Get()}, &item))
        throw EHarlowe(ClassName(), ".ExecuteBalloonLink", kDatabaseError, kDatabaseError);
    const std::string action = TrimRight(item.ActionText->GetValue());
    switch (GetBlnItemKind(item))
    {
    case 1:
        ShowHelpPopup(m_HelpFile, action);
        break;
    case 2:
        // "No, thanks": the balloon closes as by its close button.
        m_Balloon->btnCloseClick(m_Balloon.get());
        break;
    // The click is accepted and the balloon stays open.
    case 3:
        break;
    default:
        throw EHarlowe(ClassName(), ".ExecuteBalloonLink", kUnhandledCase, kUnhandledCase);
    }
}
catch (...)
{
    AddExceptionContext(ClassName(), "ExecuteBalloonLink", "");
    throw;
}

// The path is read at the first opening only; a later SetDatabaseFile does not switch an open
// database.
void TfrmAgent::OpenDatabase()
try
{
    if (m_Database != nullptr)
        return;
    VCL_ASSERT(vcl::FileExists(m_DatabaseFile), "Agent database not found.");
    m_Database = std::make_unique<TAppDAODatabase>(GetAgentDBModel());
    m_Database->FileName = m_DatabaseFile;
    m_Database->ReadOnly = true;
    m_Connection = m_Database->CreateConnection();
    m_Connection->Open();
}
catch (...)
{
    AddExceptionContext(ClassName(), "OpenDatabase", "");
    throw;
}

// Undoes OpenDatabase in reverse: connection, database, then the model the database was built on.
// The model is freed only if a database was made.
void TfrmAgent::CloseDatabase()
try
{
    if (m_Connection != nullptr && m_Connection->GetIsOpen())
        m_Connection->Close();
    m_Connection.reset();
    if (m_Database != nullptr)
    {
        m_Database.reset();
        FreeAgentDBModel();
    }
}
catch (...)
{
    AddExceptionContext(ClassName(), "CloseDatabase", "");
    throw;
}

TfrmAgent* GetAgent()
{
    if (MODULE_Agent == nullptr)
    {
        // After a FreeAgent the next call makes a fresh agent with empty file paths, and registers
        // its release again.
        MODULE_Agent = new TfrmAgent(nullptr);
        ActivateFinalizeProcedure(&FreeAgent);
    }
    return MODULE_Agent;
}

void FreeAgent()
{
    // The pointer is cleared before the destructor runs, so it never holds a dead agent, even if
    // the destructor throws. A second call deletes a null pointer, which does nothing.
    delete std::exchange(MODULE_Agent, nullptr);
}
