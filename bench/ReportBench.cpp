// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of Save -> Report beside Save -> Chart, in one run, on the
// window's own code (offscreen): a sample result open in a shown window, each
// command writing its file into a temporary folder with its dialog answered.
// The goal: a report costs no more than three chart exports.
//
//   BM_SaveChart   Save -> Chart: the chart rendered, reduced to 256
//                  colours, LZW-compressed and written as a GIF file
//   BM_SaveReport  Save -> Report: the page drawn into a PDF in memory,
//                  the chart as vectors, fonts embedded, written to a file
//   BM_ReportPdf   the PDF alone, without the file

#include "app/MainWindow.h"
#include "export/ReportPage.h"
#include "result/ResultKeySetting.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <memory>

namespace {

struct Bench
{
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> window;
};

Bench& bench()
{
    static Bench instance = [] {
        Bench made;
        made.window = std::make_unique<MainWindow>(made.folder.path());
        made.window->setResultKey(ResultKeySetting::fromText(QStringLiteral("Ю"), QStringLiteral("the benchmark")));
        made.window->resize(1100, 800);
        made.window->show();
        made.window->openResultFile(QStringLiteral(TARPEN_SAMPLES "/0017_Petrov.txt"));
        QCoreApplication::processEvents();
        return made;
    }();
    return instance;
}

void answer(FileDialog& dialog, const QString& fileName)
{
    dialog.setChooser([fileName](FileDialog& shown) {
        shown.fileName = fileName;
        return true;
    });
}

void BM_SaveChart(benchmark::State& state)
{
    Bench& b = bench();
    answer(b.window->saveDialog(), b.folder.filePath(QStringLiteral("chart.gif")));
    for (auto _ : state)
        b.window->saveChart();
}
BENCHMARK(BM_SaveChart)->Unit(benchmark::kMillisecond);

void BM_SaveReport(benchmark::State& state)
{
    Bench& b = bench();
    answer(b.window->reportDialog(), b.folder.filePath(QStringLiteral("report.pdf")));
    for (auto _ : state)
        b.window->saveReport();
    state.counters["bytes"] = double(QFileInfo(b.folder.filePath(QStringLiteral("report.pdf"))).size());
}
BENCHMARK(BM_SaveReport)->Unit(benchmark::kMillisecond);

void BM_ReportPdf(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.window->report().pdf());
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The sample is written with a decimal point.
    QLocale::setDefault(QLocale::c());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench().window.reset();
    return 0;
}
