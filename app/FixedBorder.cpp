// SPDX-License-Identifier: GPL-3.0-or-later

#include "FixedBorder.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

FixedBorder::FixedBorder(QMainWindow& window, QSize clientSize)
    : QObject(&window)
    , m_window(window)
    , m_clientSize(clientSize)
{
#ifdef Q_OS_WIN
    // Windows has the single border of its own: it cannot be dragged, and
    // the window still maximises.
    window.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
#endif
    window.installEventFilter(this);
}

QSize FixedBorder::normalSize() const
{
    const QWidget* menu = m_window.menuWidget();
    return m_clientSize + QSize(0, menu ? menu->sizeHint().height() : 0);
}

QPoint FixedBorder::normalPosition() const
{
    // The frame (with the title bar, once the window has one) centred on the
    // screen's free area; on a smaller screen its top left corner stays on
    // the screen, so the title bar can be reached.
    const QRect area = m_window.screen()->availableGeometry();
    const QSize frame = normalSize() + m_window.frameGeometry().size() - m_window.geometry().size();
    return {std::max(area.left(), area.left() + (area.width() - frame.width()) / 2),
            std::max(area.top(), area.top() + (area.height() - frame.height()) / 2)};
}

void FixedBorder::showMaximized()
{
    // The geometry given before the window is first shown is the one it
    // returns to when the user restores it.
    m_window.setGeometry(QRect(normalPosition(), normalSize()));
    m_window.showMaximized();
}

bool FixedBorder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::WindowStateChange)
        followState();
    // Where the user leaves the restored window, to come back to after
    // maximising: window managers move it while they maximise it.
    if (watched == &m_window && event->type() == QEvent::Move && m_restoredOnce
        && !(m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        m_normalPlace = m_window.pos();
    return QObject::eventFilter(watched, event);
}

void FixedBorder::unpin()
{
    m_window.setMinimumSize(0, 0);
    m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void FixedBorder::pin()
{
#ifndef Q_OS_WIN
    // Elsewhere the size hints make the border: a largest size one pixel
    // past the smallest, since window managers offer no maximise to a
    // window whose two sizes are equal.
    m_window.setMinimumSize(normalSize());
    m_window.setMaximumSize(normalSize() + QSize(1, 1));
#endif
    m_window.resize(normalSize());
}

void FixedBorder::followState()
{
    // Minimised, the window keeps the constraints of the state it returns to.
    const Qt::WindowStates state = m_window.windowState();
    if (state & Qt::WindowMinimized)
        return;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        unpin();
    } else {
        pin();
        // Window managers place a window restored for the first time where
        // they like; it goes to the centre then, and later keeps the place
        // where the user leaves it.
        const bool first = !m_restoredOnce;
        m_restoredOnce = true;
        m_window.move(first ? normalPosition() : m_normalPlace);
    }
}
