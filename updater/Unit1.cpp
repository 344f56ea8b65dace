// SPDX-License-Identifier: MIT
// The main window's components, texts and handlers.
#include "updater/Unit1.h"

#include "platform/clipboard.h"

#include <cstdio>
#include <cstdlib>

#include "framework/Dialogs.h"
#include "framework/TypInfo.h"
#include "updater/Unit1_texts.h"

TForm1* Form1 = nullptr;

download_format& DownloadRecord()
{
    static download_format record;
    return record;
}

std::string& Form1ImageFile()
{
    static std::string name = ImageFileName;
    return name;
}

TClass TForm1::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TForm1>()
                                       .Method("FormCreate", &TForm1::FormCreate)
                                       .Method("FormClose", &TForm1::FormClose)
                                       .Method("Button_DownloadClick", &TForm1::Button_DownloadClick)
                                       .Method("Button_Exit_SystemClick", &TForm1::Button_Exit_SystemClick)
                                       .Build();
    return &Info;
}

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner), FRun(FRunThread, DownloadRecord())
{
    RegisterUnit1();
    FRun.ImageFile = Form1ImageFile();
    FRun.EnableDownload = [this](bool Enabled) { Button_Download->SetEnabled(Enabled); };
}

// The run's thread uses the run and the window: it ends before either goes.
TForm1::~TForm1() { FRunThread.Stop(); }

void TForm1::FormCreate(TObject*) { FRun.FormCreate(&FRunThread); }

// A run on its own thread stops first (its waits end at once), so that the port is closed
// here, by this thread, with nothing more sent.
void TForm1::FormClose(TObject*, TCloseAction&)
{
    FRunThread.Stop();
    FRun.FormClose();
}

void TForm1::Button_DownloadClick(TObject*)
{
    if (Updating()) return;
    // Only a run on its own thread is stopped from outside its waits. One that cannot have a
    // thread (the system refused one) goes on this one with plain waits, as qx5-flash's does.
    FRun.Comport.SetStopDescriptor(FRunThread.StopDescriptor());
    if (RunOnOwnThread && FRunThread.Start([this] { FRun.Button_DownloadClick(); })) return;
    FRun.Comport.SetStopDescriptor(-1);
    FRun.Button_DownloadClick();
}

void TForm1::Button_Exit_SystemClick(TObject*) { Close(); }

void TForm1::Button_Control(bool Flag1, bool Flag2, bool Download) { FRun.Button_Control(Flag1, Flag2, Download); }

void TForm1::Download_File() { FRun.Download_File(); }

// The memo is written whole: read its text, append the line with CR LF, write it back.
void TForm1::Print_Str_to_Memo(const std::string& Text)
{
    mReceive->SetText(mReceive->Text() + Text + "\r\n");
    if (OnMemoLine) OnMemoLine(Text);
}

void TForm1::Clean_Memo() { mReceive->SetText(std::string()); }

void TForm1::ShowMessage(const std::string& Text) { ::ShowMessage(Text); }

void TForm1::ProcessMessages()
{
    Application->ProcessMessages();
    if (OnProcessMessages) OnProcessMessages();
}

void TForm1::ExitProcess(int Status)
{
    if (OnExitProcess) OnExitProcess(Status);
    // The one step before the end: a log the user copied stays pasteable where a clipboard
    // manager runs (bounded by the hand-over's limit).
    HandOverClipboard();
    std::fflush(nullptr);
    std::_Exit(Status);
}

void TForm1ProgressLink::SetRange(int Min, int Max)
{
    TProgressBar* bar = Form.ProgressBar1;
    // The order keeps Min <= Max at every step, so neither setter refuses its value.
    if (Min > bar->Max()) {
        bar->SetMax(Max);
        bar->SetMin(Min);
    } else {
        bar->SetMin(Min);
        bar->SetMax(Max);
    }
    if (Form.OnProgress) Form.OnProgress(bar->Position(), bar->Max());
}

int TForm1ProgressLink::GetMax() const { return Form.ProgressBar1->Max(); }

int TForm1ProgressLink::GetPosition() const { return Form.ProgressBar1->Position(); }

void TForm1ProgressLink::SetPosition(int Position)
{
    Form.ProgressBar1->SetPosition(Position);
    if (Form.OnProgress) Form.OnProgress(Form.ProgressBar1->Position(), Form.ProgressBar1->Max());
}
