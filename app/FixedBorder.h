// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window's single border: shown maximised at start-up, and when the
// user restores it, it has its fixed size (the result pane of 1014 x 692
// pixels below the menu bar), centred on its screen the first time and
// later where the user left it, and cannot be resized by dragging its
// edges. Maximised or full screen it takes what the system gives it;
// maximise and restore toggle as often as the user likes.
//
// Window systems offer no "maximisable but not resizable" window through
// size hints: a window whose smallest and largest sizes are equal cannot be
// resized, and window managers then offer no maximise either (openbox, for
// one, withholds it) or keep the maximised window at that size. So, in the
// normal state only, the largest size is one pixel past the smallest, which
// keeps maximise offered; maximised, the window has no limits. On Windows
// the window's flag for a single border does it all.

#include <QObject>
#include <QPoint>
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
    void pin();
    void unpin();

    QMainWindow& m_window;
    const QSize m_clientSize;
    bool m_restoredOnce = false;
    QPoint m_normalPlace;
};
