// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window: the menu bar ("Open", "Save" with "Analysis", "Chart",
// "Report…" and "Print…", and "О программе" where the platform has no window
// system menu), and the result pane with the chart above the analysis memo.
// Each command is one handler method; they run through the application's
// error handler.

#include "FileDialog.h"
#include "ReportPrinter.h"
#include "export/colour/Bitmap.h"
#include "result/ResultKeySetting.h"
#include "result/ResultText.h"
#include "result/ResultValues.h"

#include <QMainWindow>
#include <QSize>
#include <QString>

class ResultChart;
class QAction;
class QMenu;
class QPlainTextEdit;
class AboutBox;
class AppLocations;
class ReportPage;
class ResultsWindow;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr unsigned cmAbout = 1025;
    // The design size of the client area, below the menu bar.
    static constexpr QSize kClientSize{1014, 692};

    // appDir is the folder of the running program; tests give their own.
    explicit MainWindow(const QString& appDir, QWidget* parent = nullptr);
    // The settings file, Data and Results where locations puts them.
    explicit MainWindow(const AppLocations& locations, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The key for Open, instead of the one read from tarpen.ini.
    void setResultKey(const ResultKeySetting& key) { m_resultKey = key; }
    void setAboutBox(AboutBox* box) { m_aboutBox = box; }
    const ResultKeySetting& resultKey() const { return m_resultKey; }

    // The commands of the menu. They throw the failures that the
    // application's error handler reports (runCommand in ErrorReport.h).
    void openResult();
    // Open's steps after its dialog: reads, unscrambles and shows fileName.
    void openResultFile(const QString& fileName);
    void saveAnalysis();
    void saveChart();
    // Save -> Report...: the report page as a PDF file.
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
    // Lines 2 and 1 of the last result that Open read that far.
    QString fileStem() const { return m_fileStem; }
    QString subjectLine() const { return m_subjectLine; }
    // The file that the last Open read, which the report's foot names.
    QString resultFileName() const { return m_resultFileName; }
    // The analysis as Save -> Analysis writes it.
    QByteArray analysisBytes() const;
    // The chart's picture as Save -> Chart writes it, drawn into rows (see
    // renderChart).
    Bitmap chartPicture(std::vector<std::uint8_t> rows = {});
    // The numbers of the last result that Open loaded.
    const ResultValues& resultValues() const { return m_resultValues; }

    // The open and save dialogs, which tests and the headless tool answer in
    // place of the user.
    FileDialog& openDialog() { return m_openDialog; }
    FileDialog& saveDialog() { return m_saveDialog; }
    // Save -> Report's own dialog, which leaves the shared one as it is.
    FileDialog& reportDialog() { return m_reportDialog; }
    ReportPrinter& reportPrinter() { return m_reportPrinter; }
    // The report of what the window shows now, dated today.
    ReportPage report() const;

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void createMenu();
    void createResultPane();
    void setUpReportDialog();
    QString proposedFileName(const QString& suffix) const;

    const QString m_appDir;
    QString m_subjectLine;
    QString m_fileStem;
    QString m_resultFileName;
    ResultValues m_resultValues;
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
    ReportPrinter m_reportPrinter;
    ResultText m_resultLines;
};
