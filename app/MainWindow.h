#pragma once

// The main window: the menu bar ("Open", "Save" with "Analysis" and
// "Chart", and "О программе" where the platform has no window system menu),
// and the result pane with the chart above the analysis memo. Each command is
// one handler method; they run through the application's error handler.

#include "FileDialog.h"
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

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr unsigned cmAbout = 1025;
    // The design size of the client area, below the menu bar.
    static constexpr QSize kClientSize{1014, 692};

    // appDir is the folder of the running program; tests give their own.
    explicit MainWindow(const QString& appDir, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The key for Open, instead of the one read from tarpen.ini.
    void setResultKey(const ResultKeySetting& key) { m_resultKey = key; }
    void setAboutBox(AboutBox* box) { m_aboutBox = box; }

    // The commands of the menu. They throw the failures that the
    // application's error handler reports (runCommand in ErrorReport.h).
    void openResult();
    // Open's steps after its dialog: reads, unscrambles and shows fileName.
    void openResultFile(const QString& fileName);
    void saveAnalysis();
    void saveChart();
    // The window's system command handler; shows the About box for exactly
    // cmAbout and leaves every other command to the default handling.
    void handleSystemCommand(unsigned command);

    // The folder of Data and Results, ending in '/'.
    QString appDir() const { return m_appDir; }
    // Lines 2 and 1 of the last result that Open read that far.
    QString fileStem() const { return m_fileStem; }
    QString subjectLine() const { return m_subjectLine; }
    // The analysis as Save -> Analysis writes it.
    QByteArray analysisBytes() const;
    // The numbers of the last result that Open loaded.
    const ResultValues& resultValues() const { return m_resultValues; }

    // The open and save dialogs, which tests and the headless tool answer in
    // place of the user.
    FileDialog& openDialog() { return m_openDialog; }
    FileDialog& saveDialog() { return m_saveDialog; }

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void createMenu();
    void createResultPane();
    QString proposedFileName(const QString& suffix) const;

    const QString m_appDir;
    QString m_subjectLine;
    QString m_fileStem;
    ResultValues m_resultValues;
    ResultKeySetting m_resultKey;
    AboutBox* m_aboutBox = nullptr;

    QWidget* m_resultPane = nullptr;
    ResultChart* m_chart = nullptr;
    QPlainTextEdit* m_analysisView = nullptr;
    QAction* m_openAction = nullptr;
    QMenu* m_saveMenu = nullptr;
    QAction* m_saveAnalysisAction = nullptr;
    QAction* m_saveChartAction = nullptr;
    FileDialog m_openDialog{FileDialog::Mode::Open};
    FileDialog m_saveDialog{FileDialog::Mode::Save};
    ResultText m_resultLines;
};
