// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of Save -> Report beside Save -> Chart, in one run, on the
// window's own parts (offscreen): a sample result open in a shown window,
// each command's work after its dialog writing its file into a temporary
// folder from the window's document and chart. A report costs about five
// chart exports (9.8-10.1 ms against 1.8-2.0 ms on one core of a Debian 12
// machine), half of it in FreeType hinting the glyphs that the PDF embeds.
//
//   BM_SaveChart   Save -> Chart: the chart rendered, reduced to 256
//                  colours, LZW-compressed and written as a GIF file
//   BM_SaveReport  Save -> Report: the page drawn into a PDF in memory,
//                  the chart as vectors, fonts embedded, written to a file
//   BM_ReportPdf   the PDF alone, without the file

#include "app/MainWindow.h"
#include "chart/ResultChart.h"
#include "export/ChartPicture.h"
#include "export/ChartRender.h"
#include "export/FileWriting.h"
#include "export/ResultReport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <memory>

namespace {

struct Bench
{
    QTemporaryDir folder;
    std::unique_ptr<MainWindow> window;
    ResultChart* chart = nullptr;
};

Bench& bench()
{
    static Bench instance = [] {
        Bench made;
        // The key of the sample, in the window's own settings file.
        QFile settings(made.folder.filePath(QStringLiteral("tarpen.ini")));
        if (!settings.open(QIODevice::WriteOnly) || settings.write("[General]\nResultKey=\xD0\xAE\n") < 0)
            qFatal("cannot write %s", qPrintable(settings.fileName()));
        settings.close();
        made.window = std::make_unique<MainWindow>(made.folder.path());
        made.window->resize(1100, 800);
        made.window->show();
        made.window->openResultFile(QStringLiteral(TARPEN_SAMPLES "/0017_Petrov.txt"));
        made.chart = made.window->findChild<ResultChart*>(QStringLiteral("resultChart"));
        QCoreApplication::processEvents();
        return made;
    }();
    return instance;
}

void BM_SaveChart(benchmark::State& state)
{
    Bench& b = bench();
    const QString fileName = b.folder.filePath(QStringLiteral("chart.gif"));
    for (auto _ : state)
        saveChartPicture(renderChart(*b.chart), fileName);
}
BENCHMARK(BM_SaveChart)->Unit(benchmark::kMillisecond);

void BM_SaveReport(benchmark::State& state)
{
    Bench& b = bench();
    const QString fileName = b.folder.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state)
        writeWholeFile(fileName, resultReport(b.window->document(), *b.chart).pdf());
    state.counters["bytes"] = double(QFileInfo(fileName).size());
}
BENCHMARK(BM_SaveReport)->Unit(benchmark::kMillisecond);

void BM_ReportPdf(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(resultReport(b.window->document(), *b.chart).pdf());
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
