// SPDX-License-Identifier: GPL-3.0-or-later

// The window's Open of one result, the memo filled and drawn, timed in this
// process; the peak memory is the process's own (bench/open_large_result
// reads it, and runs a peer beside it). KEY is written as in tarpen.ini.
//   tarpen_open_bench window KEY FILE    prints "window: MILLISECONDS ms, N memo paragraphs"

#include "app/MainWindow.h"
#include "result/ResultKeySetting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

int openInWindow(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The window reads its key from tarpen.ini in a program folder of its own.
    QTemporaryDir folder;
    QFile settings(folder.filePath(QLatin1String(ResultKeySetting::kFileName)));
    if (!folder.isValid() || !settings.open(QIODevice::WriteOnly)
        || settings.write(QByteArray("[General]\nResultKey=") + argv[2] + '\n') < 0 || !settings.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(settings.fileName()));
        return 1;
    }
    settings.close();
    MainWindow window(folder.path());
    window.resize(1100, 800);
    window.show();
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    try {
        window.openResultFile(QString::fromLocal8Bit(argv[3]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    // The memo and the chart drawn with the new result.
    QCoreApplication::processEvents();
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("analysisView"));
    std::printf("window: %.3f ms, %d memo paragraphs\n", elapsed, memo->document()->blockCount());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "window") == 0)
        return openInWindow(argc, argv);
    std::fputs("Usage: tarpen_open_bench window KEY FILE\n", stderr);
    return 2;
}
