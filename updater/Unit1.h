// SPDX-License-Identifier: MIT
#pragma once
// The main window: the instructions memo, the update and exit buttons, the progress bar and
// their labels, and the theme components that give it its look. Its composition comes from
// its form resource (resources/Unit1_form.txt). Its handlers run the update (Unit1_run.h) and
// it is the run's window: the memo takes the log, the bar follows the link, boxes are the
// framework's message box, and the process ends when the window closes.
#include <functional>
#include <string>

#include "controls/Gz_button.h"
#include "controls/Gz_memo.h"
#include "framework/ComCtrls.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "updater/Unit1_run.h"
#include "updater/Unit1_run_thread.h"
#include "updater/Updater_seams.h"
#include "updater/download_format.h"

class TGzForm;
class TGzGlazier;
class TGzThemeList;
class TGzThemeLink;

// Unit start-up: the theme kinds, the classes the form resource names and the resource itself
// (unless one is registered for TForm1 already, as a test may do). TForm1 calls it.
void RegisterUnit1();

// The image record the update run loads and sends; one for the whole program.
download_format& DownloadRecord();
// The image file a main window made from now on checks at start-up and loads in its runs: the
// shipped name in the current directory, unless a program driving the window (qx5-flash) names
// another before making it.
std::string& Form1ImageFile();

// ProgressBar1 as the serial link moves it.
class TForm1ProgressLink : public TUpdaterProgress {
public:
    explicit TForm1ProgressLink(class TForm1& Form) : Form(Form) {}
    void SetRange(int Min, int Max) override;
    int GetMax() const override;
    int GetPosition() const override;
    void SetPosition(int Position) override;

private:
    class TForm1& Form;
};

class TForm1 : public TForm, public TUpdaterUi {
    QX5_CLASS(TForm1, TForm)
public:
    explicit TForm1(TComponent* AOwner = nullptr);
    ~TForm1() override;

    // Components, bound by name once the form resource is read.
    TLabel* Label1 = nullptr;
    TLabel* Label4 = nullptr;
    TProgressBar* ProgressBar1 = nullptr;
    TGzGlazier* GzGlazier1 = nullptr;
    TGzThemeList* GzThemeList1 = nullptr;
    TGzThemeLink* GzThemeLink1 = nullptr;
    TGzForm* GzForm1 = nullptr;
    TGzMemo* mReceive = nullptr;
    TGzButton* Button_Download = nullptr;
    TGzButton* Button_Exit_System = nullptr;

    // Handlers.
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Button_DownloadClick(TObject* Sender);
    void Button_Exit_SystemClick(TObject* Sender);
    void Button_Control(bool Flag1, bool Flag2, bool Download);
    void Download_File();
    void Print_Str_to_Memo(const std::string& Text);
    void Clean_Memo();

    // The serial link (Run().Comport), the handset's build name and the run's outcome.
    TUpdateRun& Run() { return FRun; }
    // Whether an update run is going (on its own thread, or on this one with plain waits).
    bool Updating() const { return FRunThread.Running() || FRun.Running(); }
    // The update button's run goes on a thread of its own, so that the window stays alive while
    // the run waits on the handset (Unit1_run_thread.h). A program that shows no window and
    // wants plain serial waits (qx5-flash) clears it before the first run: the run then goes on
    // this thread, processing the window's messages only before each serial step.
    bool RunOnOwnThread = true;

    // For whoever watches the window from outside (the demo, tests): each memo line as it is
    // written, each move of the bar, and the end of the process before it happens.
    std::function<void(const std::string& Line)> OnMemoLine;
    std::function<void(int Position, int Max)> OnProgress;
    std::function<void(int Status)> OnExitProcess;
    // Each time a run on this thread lets the window process its messages (before every serial
    // read and write, and on every pass of the port search): where a click on the exit button
    // lands.
    std::function<void()> OnProcessMessages;

    // TUpdaterUi: the window as the run reaches it.
    void PrintToMemo(const std::string& Line) override { Print_Str_to_Memo(Line); }
    void ClearMemo() override { Clean_Memo(); }
    void ShowMessage(const std::string& Text) override;
    void ProcessMessages() override;
    // Flushes standard output and ends the process at once: no window is torn down.
    [[noreturn]] void ExitProcess(int Status) override;

protected:
    void Loaded() override;

private:
    friend class TForm1ProgressLink;

    TForm1ProgressLink FProgressLink{*this};
    TRunThread FRunThread{*this, FProgressLink};
    TUpdateRun FRun;
};

extern TForm1* Form1;
