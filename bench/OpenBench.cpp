// SPDX-License-Identifier: GPL-3.0-or-later

// Open of one large result, timed in this process; the peak memory is the
// process's own (run it under /usr/bin/time -v, as bench/open_large_result
// does). KEY is written as in tarpen.ini. Two ways of doing the work:
//   tarpen_open_bench window KEY FILE   the window's Open, the memo filled and drawn
//   tarpen_open_bench plain KEY FILE    the peer: the file read whole, unscrambled and
//                                       split into a vector of lines by plain C++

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
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

ResultKeySetting keyOf(const char* text)
{
    return ResultKeySetting::fromText(QString::fromUtf8(text), QStringLiteral("the command line"));
}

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
    const qint64 elapsed = timer.elapsed();
    const auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("analysisView"));
    std::printf("window: %lld ms, %d memo paragraphs\n", static_cast<long long>(elapsed),
                memo->document()->blockCount());
    std::fflush(stdout);
    return 0;
}

int openPlain(char* argv[])
{
    const std::string key = keyOf(argv[2]).key();
    QElapsedTimer timer;
    timer.start();
    std::ifstream file(argv[3], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(text[i] ^ key[i % key.size()]);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lineBreak = text.find("\r\n", start);
        if (lineBreak == std::string::npos) {
            lines.emplace_back(text, start);
            break;
        }
        lines.emplace_back(text, start, lineBreak - start);
        start = lineBreak + 2;
    }
    std::printf("plain: %lld ms, %zu lines\n", static_cast<long long>(timer.elapsed()), lines.size());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "window") == 0)
        return openInWindow(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "plain") == 0)
        return openPlain(argv);
    std::fputs("Usage: tarpen_open_bench window|plain KEY FILE\n", stderr);
    return 2;
}
