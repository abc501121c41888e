// SPDX-License-Identifier: GPL-3.0-or-later

#include "TabMovesFocus.h"

#include <QKeyEvent>
#include <QWidget>

// Installs an event filter that turns Tab presses into focus moves before the editor sees them.
// The filter is a child of the editor it watches, so it lives exactly as long as needed.
void TabMovesFocus::install(QWidget& editor)
{
    editor.installEventFilter(new TabMovesFocus(editor));
}

TabMovesFocus::TabMovesFocus(QWidget& editor)
    : QObject(&editor)
{ }

bool TabMovesFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+Tab and the like stay with the editor; Shift is not in the mask because it selects the
    // direction below.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool backwards
        = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (key->key() != Qt::Key_Tab && !backwards)
        return false;

    auto* editor = static_cast<QWidget*>(watched);
    const auto step = [backwards](QWidget* widget) {
        return backwards ? widget->previousInFocusChain() : widget->nextInFocusChain();
    };
    // The focus chain is a ring, so coming back to editor means that no other control qualified.
    for (QWidget* next = step(editor); next && next != editor; next = step(next)) {
        if (next->window() == editor->window() && next->isVisible() && next->isEnabled()
            && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            break;
        }
    }
    // Swallows the key even when the focus did not move, or the editor would insert a tab.
    return true;
}
