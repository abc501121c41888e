// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window: the menu bar ("Open", "Save" with "Analysis", "Chart",
// "Report…" and "Print…", and "О программе" where the platform has no window
// system menu), and the result pane with the chart above the analysis memo.
// Each command is one handler method; they run through the application's
// error handler.

#include "AppLocations.h"
#include "FileDialog.h"
#include "result/ResultDocument.h"
#include "result/ResultKeySetting.h"

#include <QMainWindow>
#include <QSize>
#include <QString>

#include <stdexcept>

class ResultChart;
class QAction;
class QMenu;
class QPlainTextEdit;
class AboutBox;
class ResultsWindow;

// Save -> Report... and Print... refuse a window that does not hold one
// whole result.
class IncompleteResultError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr unsigned cmAbout = 1025;
    // The size of the client area, below the menu bar, in the normal window
    // state (FixedBorder).
    static constexpr QSize kClientSize{1014, 692};

    // appDir is the folder of the running program; tests give their own.
    explicit MainWindow(const QString& appDir, QWidget* parent = nullptr);
    // The settings file, Data and Results where locations puts them.
    explicit MainWindow(const AppLocations& locations, QWidget* parent = nullptr);
    ~MainWindow() override;

    void setAboutBox(AboutBox* box) { m_aboutBox = box; }
    const ResultKeySetting& resultKey() const { return m_resultKey; }
    // Where the settings file, Data and Results are.
    const AppLocations& locations() const { return m_locations; }

    // The commands of the menu. They throw the failures that the
    // application's error handler reports (runCommand in ErrorReport.h).
    void openResult();
    // Open's steps after its dialog: reads, unscrambles and shows fileName.
    void openResultFile(const QString& fileName);
    void saveAnalysis();
    void saveChart();
    // Save -> Report...: the report page as a PDF file. It and Print...
    // throw IncompleteResultError, before any dialog, while the window does
    // not hold one whole result (the last Open failed).
    void saveReport();
    // Print...: the report page on a printer, through its preview.
    void printReport();
    // "Results": the results window for Data (one, non-modal), listed anew.
    void showResults();
    ResultsWindow* resultsWindow() const { return m_resultsWindow; }
    // The window's system command handler; shows the About box for exactly
    // cmAbout and leaves every other command to the default handling.
    void handleSystemCommand(unsigned command);

    // The folder of Data and Results, ending in '/'.
    QString appDir() const { return m_appDir; }
    // The result the window shows.
    const ResultDocument& document() const { return m_document; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void createMenu();
    void createResultPane();
    void setUpReportDialog();
    void enableSave(bool enabled);
    void fitMemo();
    QString proposedFileName(const QString& suffix) const;
    void requireWholeResult() const;

    const QString m_appDir;
    AppLocations m_locations;
    ResultDocument m_document;
    ResultKeySetting m_resultKey;
    AboutBox* m_aboutBox = nullptr;
    ResultsWindow* m_resultsWindow = nullptr;

    QWidget* m_resultPane = nullptr;
    ResultChart* m_chart = nullptr;
    QPlainTextEdit* m_analysisView = nullptr;
    QAction* m_openAction = nullptr;
    QMenu* m_saveMenu = nullptr;
    QAction* m_saveAnalysisAction = nullptr;
    QAction* m_saveChartAction = nullptr;
    QAction* m_saveReportAction = nullptr;
    QAction* m_printAction = nullptr;
    QAction* m_resultsAction = nullptr;
    FileDialog m_openDialog{FileDialog::Mode::Open};
    FileDialog m_saveDialog{FileDialog::Mode::Save};
    FileDialog m_reportDialog{FileDialog::Mode::Save};
};
