// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Tab and Shift+Tab in an editor move the focus to the next or previous
// control and never type a tab, even where no other control takes the
// focus (then it stays where it is). A tab typed into the analysis would go
// into every file saved from it.

#include <QObject>

class QWidget;

class TabMovesFocus : public QObject
{
public:
    // Watches editor, which owns the filter from then on.
    static void install(QWidget& editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TabMovesFocus(QWidget& editor);
};
