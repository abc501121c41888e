// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Drives the next real modal dialog of type Dialog that the code under test
// shows: once it is the active modal window, `act` runs on it (and should
// accept or reject it). Tests never block on a dialog left open: the driver
// rejects one that `act` left open.

#include <QApplication>
#include <QTimer>

#include <functional>

template <typename Dialog>
class ModalDialogDriver
{
public:
    explicit ModalDialogDriver(std::function<void(Dialog&)> act)
        : m_act(std::move(act))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { drive(); });
        m_poll.start(10);
    }

    bool shown = false;

private:
    void drive()
    {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        m_poll.stop();
        shown = true;
        m_act(*dialog);
        if (QApplication::activeModalWidget() == dialog)
            dialog->reject();
    }

    std::function<void(Dialog&)> m_act;
    QTimer m_poll;
};
