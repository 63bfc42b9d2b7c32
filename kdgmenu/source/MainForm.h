#pragma once
// The menu's main form: a borderless black window over the whole screen, the parent
// of every menu screen. Its first activation runs StartUp, which plays the leader and
// intro movies after a quit, or takes the game's results back after a run, then shows
// the main screen. Its destruction runs the finalization list.

#include "vcl/Form.h"

#include <string>

class TfrmMain : public vcl::TForm
{
public:
    explicit TfrmMain(vcl::TComponent* a_Owner);

    // Whole screen, the application's title, the shell windows hidden.
    void FormCreate(vcl::TObject* a_Sender);
    void FormShow(vcl::TObject* a_Sender);
    // The first activation paints at once and runs StartUp.
    void FormActivate(vcl::TObject* a_Sender);
    // The shell windows back, then the finalization list.
    void FormDestroy(vcl::TObject* a_Sender);

    // From the data module's stored state: movies, or the player and the game's
    // results, then the music and the main screen; an unknown state only traces.
    void StartUp();
    void ShowLeader();
    void ShowIntro();
    void ShowOutro();
    // a_Setting where it names a file inside the program folder; empty otherwise.
    std::string SearchMovie(const std::string& a_Setting);
    // After a completed adventure: the outro, the high score and a fresh adventure.
    void FinishAdventure();

    bool FirstActivation() const { return m_FirstActivation; }

private:
    // The program folder's file of the setting's name, else the setting itself.
    void ShowMovie(const std::string& a_Setting, const char* a_Kind);

    bool m_FirstActivation = false;
    HWND m_Desktop = nullptr;
    HWND m_TaskBar = nullptr;
};

// The program's main form; set before its creation handler runs.
extern TfrmMain* frmMain;
