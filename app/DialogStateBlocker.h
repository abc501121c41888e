// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Qt's file dialog keeps its state between runs: it reads and, when it goes,
// writes its folder history, the last folder, the view mode and the column
// layout through QSettings(QSettings::UserScope, "QtProject") (on Linux
// ~/.config/QtProject.conf). The program keeps no state, so while a
// DialogStateBlocker lives, user-scope settings found by organisation name
// point where nothing can be read or written, and the dialog starts afresh
// and leaves nothing behind. Make one before the dialog and let it go after
// the dialog is destroyed.
//
// Settings opened by file name (tarpen.ini) are not affected. On Windows the
// native user settings are the registry, whose place Qt cannot move: there
// the blocker removes, when it goes, the registry keys of the dialog's state
// that were not there when it was made.

class DialogStateBlocker
{
public:
    DialogStateBlocker();
    ~DialogStateBlocker();

    DialogStateBlocker(const DialogStateBlocker&) = delete;
    DialogStateBlocker& operator=(const DialogStateBlocker&) = delete;

private:
    // Windows: how many of the state's registry keys, from the outermost,
    // were there before.
    [[maybe_unused]] int m_keysBefore = 0;
};
