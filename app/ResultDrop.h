// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Dropping a result file on the window opens it as Open does. The window and
// every part of it that takes drops of its own (the analysis memo takes
// dropped text) let a drag of one local file pass to this filter; other drags,
// such as text dragged within the memo, keep their usual handling.

#include <QObject>

class MainWindow;
class QMimeData;

class ResultDrop : public QObject
{
    Q_OBJECT

public:
    // Makes the window and its parts take dropped result files.
    static void install(MainWindow& window);

    // The one local file that the drag carries; empty for anything else
    // (no file, several files, a remote address, a folder).
    static QString droppedFile(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ResultDrop(MainWindow& window);

    MainWindow& m_window;
};
