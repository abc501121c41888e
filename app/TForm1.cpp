/*
 * Builds the main window and runs its three commands: open a result, save its analysis text, save
 * its chart. The constructor fixes the program folder, then creates the menu and the result pane
 * before FormCreate disables the one and hides the other. Opening passes the file's text through
 * Scramble into meBuffer and loads it through a ResultView over the memo, the chart, FileStem and
 * SubjectLine. The save commands work from the memo, the chart and FileStem, so they stay
 * unavailable until a load has succeeded.
 */
#include "TForm1.h"

#include "ErrorReport.h"
#include "ResultView.h"
#include "SystemMenu.h"
#include "TAboutBox.h"
#include "chart/ChartTime.h"
#include "export/AnalysisText.h"
#include "export/ChartPicture.h"
#include "export/FileWriting.h"
#include "result/DecimalSeparator.h"
#include "result/ResultFile.h"
#include "result/Scrambling.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

const QString kCaption = QStringLiteral("Ludrak.Orka7 - Тест на Оперативную зрительную память");
const QString kAboutCaption = QStringLiteral("О программе");
const QString kOpenTitle = QStringLiteral("Данные по методике \"Оперативная память на числа\"");
const QString kOpenFilter = QStringLiteral("Data files (*.txt;*.cry)|*.TXT;*CRY");
const QString kSaveFilter = QStringLiteral("Reults files (*.txt;*gif)|*.TXT;*GIF");
const QString kAnalysisTitle = QStringLiteral("Запись результатов анализа в txt.файл");
const QString kChartTitle = QStringLiteral("Запись графика в gif-файл");
const QString kResultsFolder = QStringLiteral("Results");
const QString kGifExtension = QStringLiteral(".gif");

// The two areas meet without overlap: the chart starts at y 1 and is 369 high, so the memo starts
// at 370.
constexpr QRect kChartGeometry{1, 1, 1023, 369};
constexpr QRect kMemoGeometry{1, 370, 1023, 360};
constexpr int kMemoFontPixels = 16;

// The hourglass for the rest of a command, however it ends.
class WaitCursor
{
public:
    // Qt stacks override cursors, so this push needs exactly one pop. The destructor does it even
    // when an exception ends the command; a copy would pop twice.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// AppDir is absolute and ends in a slash, so names are appended directly: /opt/orka gives
// /opt/orka/Data for Open. The component pointers are not usable until FormCreate has run.
TForm1::TForm1(const QString& appDir, QWidget* parent)
    : QMainWindow(parent)
    , AppDir(QDir(appDir).absolutePath() + QLatin1Char('/'))
{
    setWindowTitle(kCaption);
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    CreateMenu();
    CreateResultPane();
    // The menu's own action is its entry in the menu bar, so this one switch blocks both Save
    // commands.
    mmSave->menuAction()->setEnabled(false);
    paTest->hide();
    SaveDialog.SetFilter(kSaveFilter);
    OpenDialog1.SetFilter(kOpenFilter);
    ResultKey = ResultKeySetting::FromIniFile(AppDir);
}

void TForm1::CreateMenu()
{
    MainMenu1 = menuBar();
    mmOpen = MainMenu1->addAction(QStringLiteral("Open"));
    // Qt does not support exceptions passing through its event loop, so menu commands go through
    // RunCommand. A direct call to a handler bypasses it.
    connect(mmOpen, &QAction::triggered, this, [this] { RunCommand(this, [this] { mmOpenClick(); }); });
    mmSave = MainMenu1->addMenu(QStringLiteral("Save"));
    mmAnalysis = mmSave->addAction(QStringLiteral("Analysis"));
    mmChart = mmSave->addAction(QStringLiteral("Chart"));
    connect(mmAnalysis, &QAction::triggered, this, [this] { RunCommand(this, [this] { mmAnalysisClick(); }); });
    connect(mmChart, &QAction::triggered, this, [this] { RunCommand(this, [this] { mmChartClick(); }); });
    // Both ways to the About box end in WMSysCommand with the same number.
    if (!AppendToSystemMenu(*this, cmAbout, kAboutCaption)) {
        QAction* about = MainMenu1->addAction(kAboutCaption);
        connect(about, &QAction::triggered, this, [this] { WMSysCommand(cmAbout); });
    }
}

void TForm1::CreateResultPane()
{
    // The chart and the memo keep their design places and sizes whatever the
    // window's size: no layout, so a smaller window cuts them off.
    paTest = new QWidget(this);
    // The window now owns the pane, and the pane owns the memo and the chart: they are shown,
    // hidden and deleted together.
    setCentralWidget(paTest);

    meAnalysis = new QPlainTextEdit(paTest);
    meAnalysis->setGeometry(kMemoGeometry);
    QFont memoFont(QStringLiteral("Courier New"));
    memoFont.setStyleHint(QFont::Monospace);
    memoFont.setPixelSize(kMemoFontPixels);
    meAnalysis->setFont(memoFont);
    meAnalysis->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A permanent scroll bar keeps the wrapping width the same for short and long texts.
    meAnalysis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Inside this class the member ChartTime hides the class of that name, hence the leading
    // colons.
    ChartTime = new ::ChartTime(paTest);
    ChartTime->setGeometry(kChartGeometry);
    ChartTime->raise();
    SeriesTMean = &ChartTime->Series(::ChartTime::SeriesTMean);
    SeriesTData = &ChartTime->Series(::ChartTime::SeriesTData);
    SeriesT2SDm = &ChartTime->Series(::ChartTime::SeriesT2SDm);
    SeriesT2SDp = &ChartTime->Series(::ChartTime::SeriesT2SDp);
    SeriesBarNp = &ChartTime->Series(::ChartTime::SeriesBarNp);
    SeriesBarNm = &ChartTime->Series(::ChartTime::SeriesBarNm);
    SeriesBarNadd = &ChartTime->Series(::ChartTime::SeriesBarNadd);
}

void TForm1::mmOpenClick()
{
    // An unusable key is reported before the user is asked for a file.
    const std::string& key = ResultKey.Key();

    OpenDialog1.Title = kOpenTitle;
    OpenDialog1.FileName.clear();
    OpenDialog1.InitialDir = AppDir + QStringLiteral("Data");
    if (!OpenDialog1.Execute(this))
        return;

    // Set only after the dialog has closed, so the user does not choose a file under the
    // hourglass.
    const WaitCursor waitCursor;
    std::string text = ReadResultFile(OpenDialog1.FileName);
    // Changes text in place, so it must come before the text is moved into meBuffer.
    Scramble(text, key);
    meBuffer.SetText(std::move(text));
    {
        // The view is gone before Save is enabled and the pane shown. An exception from LoadResult
        // skips both steps, so a failed first open leaves Save disabled.
        ResultView view(*meAnalysis, *ChartTime, FileStem, SubjectLine);
        LoadResult(meBuffer, RegionalDecimalSeparator(), view);
    }
    mmSave->menuAction()->setEnabled(true);
    paTest->show();
}

// With AppDir /opt/orka/ and FileStem abc, the suffix " Orka7.txt" gives /opt/orka/Results/abc
// Orka7.txt.
QString TForm1::ProposedFileName(const QString& suffix) const
{
    return AppDir + kResultsFolder + QLatin1Char('/') + FileStem + suffix;
}

void TForm1::mmAnalysisClick()
{
    SaveDialog.Title = kAnalysisTitle;
    SaveDialog.FileName = ProposedFileName(QStringLiteral(" Orka7.txt"));
    if (!SaveDialog.Execute(this))
        return;
    // The bytes come from the memo's document as it is now, not from meBuffer.
    WriteWholeFile(SaveDialog.FileName, AnalysisFileBytes(*meAnalysis->document()));
}

void TForm1::mmChartClick()
{
    // These settings stay for the rest of the run, for both Save commands,
    // even when the dialog is cancelled.
    SaveDialog.OverwritePrompt = true;
    SaveDialog.InitialDir = AppDir + kResultsFolder;
    SaveDialog.Title = kChartTitle;
    SaveDialog.FileName = ProposedFileName(QStringLiteral(" Orka7.gif"));
    if (!SaveDialog.Execute(this))
        return;

    // Whatever is waiting (a repaint, a last mouse move over the chart) is
    // handled first, so the picture shows the chart as it stands.
    QCoreApplication::processEvents();
    QString fileName = SaveDialog.FileName;
    // The comparison minds case: a.gif is kept, while a becomes a.gif and a.GIF becomes a.GIF.gif.
    if (!fileName.endsWith(kGifExtension, Qt::CaseSensitive))
        fileName += kGifExtension;
    SaveChartPicture(GrabScreenRect(*ChartTime), fileName);
}

void TForm1::WMSysCommand(unsigned command)
{
    // Until SetAboutBox has been called there is no box, and the command does nothing.
    if (command == cmAbout && AboutBox)
        AboutBox->ShowModeless();
}

bool TForm1::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    // The message goes on to the base class even when it held a command, so the default handling
    // still takes place.
    if (const auto command = SystemCommandOf(eventType, message))
        WMSysCommand(*command);
    return QMainWindow::nativeEvent(eventType, message, result);
}
