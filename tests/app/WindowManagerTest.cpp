// SPDX-License-Identifier: GPL-3.0-or-later

// The main window under a real window manager (openbox on an X display of
// its own, see with-window-manager): restored, the window manager still
// offers to maximise it, and maximise and restore toggle as often as the
// user likes, with the whole memo in view in both states.

#include "app/FixedBorder.h"
#include "app/MainWindow.h"

#include "AppFolder.h"
#include "WindowParts.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// What the window manager lets the user do with the window.
QString allowedActions(const QWidget& window)
{
    QProcess xprop;
    xprop.start(QStringLiteral(TARPEN_XPROP),
                {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    xprop.waitForFinished();
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

// Asks the window manager to maximise or restore the window, as a pager or
// the title bar's buttons do: the window learns of it only from the window
// manager, not through its own showMaximized.
void askWindowManager(const QWidget& window, bool maximise)
{
    xcb_connection_t* connection = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = atom("_NET_WM_STATE");
    event.data.data32[0] = maximise ? 1 : 0; // _NET_WM_STATE_ADD or _REMOVE
    event.data.data32[1] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    event.data.data32[2] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    event.data.data32[3] = 2; // from a pager, that is the user
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// The memo lies wholly within the result pane.
bool memoInView(const MainWindow& form)
{
    return resultPane(form)->rect().contains(analysisView(form)->geometry());
}

} // namespace

class WindowManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void maximiseAndRestoreToggle();
};

void WindowManagerTest::maximiseAndRestoreToggle()
{
    AppFolder folder;
    MainWindow form(folder.path());
    resultPane(form)->show();
    auto* border = new FixedBorder(form, MainWindow::kClientSize);
    border->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize area = form.screen()->availableGeometry().size();
    // A window manager that has just started may take its time to take the
    // first window on a busy machine.
    QTRY_COMPARE_WITH_TIMEOUT(form.frameGeometry().size(), area, 60000);

    // Restored and maximised through the window manager, three times over.
    QPoint restoredAt;
    for (int round = 0; round < 3; ++round) {
        askWindowManager(form, false);
        QTRY_VERIFY(!form.isMaximized());
        QTRY_COMPARE(form.size(), border->normalSize());
        QCOMPARE(analysisView(form)->geometry(), QRect(1, 370, 1013, 322));
        QVERIFY(memoInView(form));
        QTRY_VERIFY2(allowedActions(form).contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_HORZ")),
                     qPrintable(allowedActions(form)));
        // Later restores put it where the one before did, not centred anew.
        if (round == 1)
            restoredAt = form.pos();
        if (round > 1)
            QTRY_COMPARE(form.pos(), restoredAt);

        askWindowManager(form, true);
        QTRY_VERIFY(form.isMaximized());
        QTRY_COMPARE(form.frameGeometry().size(), area);
        QTRY_COMPARE(analysisView(form)->geometry(), QRect(1, 370, 1023, 360));
        QVERIFY(memoInView(form));
    }
}

QTEST_MAIN(WindowManagerTest)
#include "WindowManagerTest.moc"
