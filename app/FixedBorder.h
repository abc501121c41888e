// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window's single border: shown maximised at start-up, and when the
// user restores it, it has its fixed size (the result pane of 1014 x 692
// pixels below the menu bar), centred on its screen, and cannot be resized by
// dragging its edges. Maximised or full screen it takes what the system
// gives it.
//
// Window systems offer no "maximisable but not resizable" window: a window
// whose smallest and largest sizes are equal cannot be resized, and window
// managers then offer no maximise either (openbox, for one, refuses it) or
// keep the maximised window at that size (Windows). So the size is pinned
// only while the window is in its normal state; once restored, the window
// keeps its fixed size.

#include <QObject>
#include <QSize>

class QMainWindow;

class FixedBorder : public QObject
{
public:
    // Watches window, which owns the FixedBorder from then on.
    FixedBorder(QMainWindow& window, QSize clientSize);

    // The size the window has when it is not maximised (without its frame),
    // and the place of its frame when it is first restored.
    QSize normalSize() const;
    QPoint normalPosition() const;

    // Shows the window maximised at start-up, with its normal geometry set
    // for when the user restores it.
    void showMaximized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followState();
    void unpin();

    QMainWindow& m_window;
    const QSize m_clientSize;
    bool m_restoredOnce = false;
};
