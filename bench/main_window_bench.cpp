// SPDX-License-Identifier: MIT
// The main window's painting on the headless backend: a full repaint (frame, client and every
// child) with the stored theme against the same window without one, and one memo line appended
// during a run, with its repaint, against a full repaint of the window. Ends with the
// `main_window_paint` and `memo_append` ratio lines.
#include "framework/Forms.h"
#include "platform/headless_backend.h"
#include "platform/window.h"
#include "resources/Unit1_form.h"
#include "theme/Gz_theme_manager.h"
#include "tools/aqua_gen/aqua_theme.h"
#include "tools/form_gen/form_text.h"
#include "updater/Unit1.h"

#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "bench/image_dir.h"
#include "bench/window_pump.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The window as the program makes it, or with a theme no kind reads (the plain fallback).
class TMainWindow {
public:
    explicit TMainWindow(bool Themed)
    {
        if (!Themed) {
            const std::string text = FormText::WithBinaryValue(FormText::ToText(Unit1FormResource()), "ThemeStream",
                                                               Aqua::WrapEnvelope("Aqua", "no kind reads this"));
            RegisterFormResource(TForm1::StaticClassName, FormText::ToBinary(text));
        }
        ReleaseTheme();
        Application->CreateForm(Form);
        Form->Show();
        Pump();
    }
    ~TMainWindow()
    {
        delete Form;
        UnregisterFormResource(TForm1::StaticClassName);
        ReleaseTheme();
    }
    TMainWindow(const TMainWindow&) = delete;
    TMainWindow& operator=(const TMainWindow&) = delete;

    void RepaintWhole() { ::RepaintWhole(Form->WindowHandle()); }

    TForm1* Form = nullptr;
};

void BM_PaintThemed(benchmark::State& state)
{
    TMainWindow window(true);
    for (auto _ : state) window.RepaintWhole();
}
BENCHMARK(BM_PaintThemed)->Unit(benchmark::kMicrosecond);

void BM_PaintPlain(benchmark::State& state)
{
    TMainWindow window(false);
    for (auto _ : state) window.RepaintWhole();
}
BENCHMARK(BM_PaintPlain)->Unit(benchmark::kMicrosecond);

// A run writes about a dozen lines into a cleared memo: the memo starts again every 12 lines.
void BM_MemoAppend(benchmark::State& state)
{
    TMainWindow window(true);
    window.Form->Clean_Memo();
    Pump();
    int lines = 0;
    for (auto _ : state) {
        window.Form->Print_Str_to_Memo("清除FLASH結束: Mon Mar 05 09:04:07 2007\n.");
        Pump();
        if (++lines == 12) {
            state.PauseTiming();
            window.Form->Clean_Memo();
            Pump();
            lines = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MemoAppend)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    StartWindowSystem(std::make_unique<THeadlessBackend>());
    int status = 0;
    {
        TBenchImageDir dir("main-window");
        Application->Initialize();
        status = RunBenchmarks(argc, argv, TRatioReporter::tkReal, [](const TRatioReporter& reporter) {
            reporter.PrintRatio("main_window_paint", "BM_PaintThemed", "BM_PaintPlain");
            reporter.PrintRatio("memo_append", "BM_MemoAppend", "BM_PaintThemed");
        });
    }
    Application->DestroyComponents();
    StopWindowSystem();
    return status;
}
