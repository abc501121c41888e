// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Answers the next modal message box the code under test shows, recording
// what it showed: tests never block on a real box.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

struct CaughtBox
{
    bool shown = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    bool onlyOk = false;
};

class MessageBoxCatcher
{
public:
    // Looks for the box until one is shown or the catcher goes: the code
    // under test may handle events before it shows one.
    MessageBoxCatcher()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { catchBox(); });
        m_poll.start(10);
    }

    CaughtBox box;

private:
    QTimer m_poll;

    void catchBox()
    {
        auto* messageBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!messageBox)
            return;
        m_poll.stop();
        box.shown = true;
        box.caption = messageBox->windowTitle();
        box.text = messageBox->text();
        box.icon = messageBox->icon();
        box.buttonCount = static_cast<int>(messageBox->buttons().size());
        box.onlyOk = box.buttonCount == 1 && messageBox->standardButtons() == QMessageBox::Ok;
        messageBox->accept();
    }
};
