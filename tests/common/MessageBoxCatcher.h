#pragma once

// Answers the next modal message box the code under test shows, recording
// what it showed: tests never block on a real box.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

struct CaughtBox {
    bool Shown = false;
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    int ButtonCount = 0;
    bool OnlyOk = false;
};

class MessageBoxCatcher
{
public:
    // Looks for the box until one is shown or the catcher goes: the code
    // under test may handle events before it shows one.
    MessageBoxCatcher()
    {
        QObject::connect(&Poll, &QTimer::timeout, [this] { Catch(); });
        Poll.start(10);
    }

    CaughtBox Box;

private:
    QTimer Poll;

    void Catch()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        Poll.stop();
        Box.Shown = true;
        Box.Caption = box->windowTitle();
        Box.Text = box->text();
        Box.Icon = box->icon();
        Box.ButtonCount = static_cast<int>(box->buttons().size());
        Box.OnlyOk = Box.ButtonCount == 1 && box->standardButtons() == QMessageBox::Ok;
        box->accept();
    }
};
