// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultDrop.h"

#include "ExternalOpen.h"
#include "MainWindow.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

// Turns a drag of one local file over the window into an Open of that file. install hangs one
// filter on the window and on its drop-taking children, and eventFilter asks droppedFile at each
// step whether the drag qualifies. The filter is a child of the window, so it is destroyed with it
// and its reference stays valid.
ResultDrop::ResultDrop(MainWindow& window)
    : QObject(&window)
    , m_window(window)
{ }

void ResultDrop::install(MainWindow& window)
{
    auto* drop = new ResultDrop(window);
    window.setAcceptDrops(true);
    window.installEventFilter(drop);
    // The search includes nested children but happens only once, so widgets added afterwards get
    // no filter.
    for (QWidget* part : window.findChildren<QWidget*>()) {
        if (part->acceptDrops())
            part->installEventFilter(drop);
    }
}

QString ResultDrop::droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    const QString fileName = urls.constFirst().toLocalFile();
    // A path that doesn't exist is not a folder either, so it passes here and is left to the
    // opening step.
    return QFileInfo(fileName).isDir() ? QString() : fileName;
}

bool ResultDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so this cast fits both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedFile(drag->mimeData()).isEmpty())
            break;
        // Copy tells the source to keep its file, whatever action it proposed.
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString fileName = droppedFile(drop->mimeData());
        if (fileName.isEmpty())
            break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        openResultLater(m_window, fileName);
        // Returning true keeps the event from the watched widget, so the memo does not also insert
        // the file's address as text.
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
