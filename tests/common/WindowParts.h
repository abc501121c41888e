// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window's widgets and actions as a test reaches them: by their
// object names, as a user finds them by their places.

#include "app/MainWindow.h"
#include "chart/ResultChart.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>

// Finds a widget, menu or action of the window by type and object name, looking through the whole
// tree below the window, so nesting does not matter. The accessors that follow fix the type and
// the name for one part each, which keeps a renamed part to one change here. A name that is
// absent, or belongs to another type, stops a debug build at the assertion.
template <typename Part>
Part* windowPart(const MainWindow& window, const char* name)
{
    Part* part = window.findChild<Part*>(QLatin1String(name));
    Q_ASSERT(part);
    return part;
}

// An action's text as the menu shows it: without its mnemonic marks.
inline QString shownText(const QAction* action)
{
    return QString(action->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

inline QWidget* resultPane(const MainWindow& window)
{
    return windowPart<QWidget>(window, "resultPane");
}
inline QPlainTextEdit* analysisView(const MainWindow& window)
{
    return windowPart<QPlainTextEdit>(window, "analysisView");
}
inline ResultChart* resultChart(const MainWindow& window)
{
    return windowPart<ResultChart>(window, "resultChart");
}
inline QAction* openAction(const MainWindow& window)
{
    return windowPart<QAction>(window, "openAction");
}
inline QMenu* saveMenu(const MainWindow& window)
{
    return windowPart<QMenu>(window, "saveMenu");
}
inline QAction* saveAnalysisAction(const MainWindow& window)
{
    return windowPart<QAction>(window, "saveAnalysisAction");
}
inline QAction* saveChartAction(const MainWindow& window)
{
    return windowPart<QAction>(window, "saveChartAction");
}
inline QAction* saveReportAction(const MainWindow& window)
{
    return windowPart<QAction>(window, "saveReportAction");
}
inline QAction* printAction(const MainWindow& window)
{
    return windowPart<QAction>(window, "printAction");
}
// Goes through resultChart and takes the address of what series() returns, so the caller gets a
// pointer it does not own.
inline ChartSeries* chartSeries(const MainWindow& window, ResultChart::SeriesIndex series)
{
    return &resultChart(window)->series(series);
}
