// SPDX-License-Identifier: GPL-3.0-or-later

// The main window at start-up: maximised; restored, the design size centred
// on its screen, with a border that cannot be dragged; maximised again, free;
// the whole memo in view in both. Runs on an offscreen screen of 1280 x 1024
// pixels of its own; WindowManagerTest does the same under openbox.

#include "app/FixedBorder.h"

#include "AppFolder.h"
#include "WindowParts.h"
#include "app/MainWindow.h"

#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class FixedBorderTest : public QObject
{
    Q_OBJECT

private slots:
    void maximisedThenDesignSizeCentred();
};

void FixedBorderTest::maximisedThenDesignSizeCentred()
{
    AppFolder folder;
    MainWindow form(folder.path());
    auto* border = new FixedBorder(form, MainWindow::kClientSize);
    border->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.isMaximized());
    QCOMPARE(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const QRect area = form.screen()->availableGeometry();
    QCOMPARE(area.size(), QSize(1280, 1024));
    QTRY_COMPARE(form.frameGeometry().size(), area.size());

    // Restored: the result pane has the design size below the menu bar,
    // the window is centred, and its size is fixed.
    form.showNormal();
    QTRY_VERIFY(!form.isMaximized());
    QTRY_COMPARE(form.size(), border->normalSize());
    QCOMPARE(form.size(), QSize(1014, 692 + form.menuBar()->height()));
    QCOMPARE(form.minimumSize(), form.size());
    // One pixel of play, so that window managers still offer maximise.
    QCOMPARE(form.maximumSize(), form.size() + QSize(1, 1));
    const QRect frame = form.frameGeometry();
    QCOMPARE(frame.topLeft(), QPoint((1280 - frame.width()) / 2, (1024 - frame.height()) / 2));
    form.resize(600, 400);
    QCOMPARE(form.size(), border->normalSize());
    // The memo, shortened and narrowed to the pane, shows its last line and
    // its scroll bar.
    resultPane(form)->show();
    QCOMPARE(analysisView(form)->geometry(), QRect(1, 370, 1013, 322));
    QCOMPARE(resultPane(form)->size(), MainWindow::kClientSize);

    // Maximised again, the window is free to take the screen; restored, it
    // is back where the user left it, not centred again.
    form.move(40, 30);
    form.setWindowState(Qt::WindowMaximized);
    QTRY_COMPARE(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(form.minimumSize(), QSize(0, 0));
    form.showNormal();
    QTRY_COMPARE(form.size(), border->normalSize());
    QCOMPARE(form.pos(), QPoint(40, 30));
    QCOMPARE(analysisView(form)->geometry(), QRect(1, 370, 1013, 322));
}

int main(int argc, char* argv[])
{
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    TestFiles::write(config, R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 1024,
                                              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication application(argc, argv);
    FixedBorderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FixedBorderTest.moc"
