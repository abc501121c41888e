#pragma once

// The main window: the menu bar ("Open", "Save" with "Analysis" and
// "Chart", and "О программе" where the platform has no window system menu),
// and the result pane with the chart above the analysis memo. Each command is
// one handler method; they run through the application's error handler.

#include "FileDialog.h"
#include "result/ResultKeySetting.h"
#include "result/ResultText.h"

#include <QMainWindow>
#include <QString>

class ChartSeries;
class ChartTime;
class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class TAboutBox;

class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr unsigned cmAbout = 1025;

    // appDir is the folder of the running program; tests give their own.
    explicit TForm1(const QString& appDir, QWidget* parent = nullptr);
    ~TForm1() override;

    // The key for Open, instead of the one read from tarpen.ini.
    void SetResultKey(const ResultKeySetting& key) { ResultKey = key; }
    void SetAboutBox(TAboutBox* box) { AboutBox = box; }

    void mmOpenClick();
    void mmAnalysisClick();
    void mmChartClick();
    // The window's system command handler; shows the About box for exactly
    // cmAbout and leaves every other command to the default handling.
    void WMSysCommand(unsigned command);

    QString AppDir;
    QString SubjectLine;
    QString FileStem;

    // Components, in their declaration order.
    QWidget* paTest;
    FileDialog SaveDialog{FileDialog::Mode::Save};
    QMenuBar* MainMenu1;
    QAction* mmOpen;
    QMenu* mmSave;
    FileDialog OpenDialog1{FileDialog::Mode::Open};
    ::ChartTime* ChartTime;
    ChartSeries* SeriesTMean;
    ChartSeries* SeriesTData;
    ChartSeries* SeriesT2SDm;
    ChartSeries* SeriesT2SDp;
    QPlainTextEdit* meAnalysis;
    ChartSeries* SeriesBarNp;
    ChartSeries* SeriesBarNm;
    ChartSeries* SeriesBarNadd;
    QAction* mmAnalysis;
    QAction* mmChart;
    ResultText meBuffer;

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void FormCreate();
    void CreateMenu();
    void CreateResultPane();
    QString ProposedFileName(const QString& suffix) const;

    ResultKeySetting ResultKey;
    TAboutBox* AboutBox = nullptr;
};
