// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultsWindow.h"

#include "DialogStateBlocker.h"
#include "ErrorReport.h"
#include "GroupSummaryView.h"
#include "MainWindow.h"
#include "NativeFileDialogs.h"
#include "ResultFilterProxy.h"
#include "ResultIndexModel.h"
#include "ResultScanner.h"
#include "chart/CompareChart.h"
#include "export/ComparisonPage.h"
#include "export/FileWriting.h"
#include "export/PdfBytes.h"
#include "export/table/Pseudonyms.h"
#include "export/table/TableExport.h"
#include "result/DecimalSeparator.h"
#include "result/GroupSummary.h"
#include "result/LosslessFileName.h"
#include "result/ResultDate.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shows a folder's results in a searchable table, with a summary of the shown rows and a chart
// comparing selected ones. The scanner's rows go into the model, the proxy filters and sorts them,
// and the table and summary follow the proxy. Row numbers of the view therefore pass through
// mapToSource() before they reach the model. showFolder() leads to rescan(), which stops the old
// scan and empties the model before the new one starts. updateActions() and updateStatus() bring
// the buttons and the status line up to date after changes.
constexpr int kFewestCompared = 2;
constexpr int kMostCompared = 7;
// Of a person's name in a proposed file name.
constexpr int kMostNameCharacters = 80;

// Sums over the tasks the counter that the pointer to member names, such as N+ or N-.
double total(const ResultRow& row, double TaskValues::*count)
{
    double sum = 0;
    for (const TaskValues& task : row.values.tasks)
        sum += task.*count;
    return sum;
}

// Line 3, the test person, without the age after the name: it changes
// between two tests of one person across a birthday.
QString withoutAge(const ResultRow& row)
{
    // Cuts at the last comma, and only when an age was read: "A: B, C, 24" becomes "A: B, C",
    // keeping a comma inside the name.
    QString line = QString::fromStdString(row.subject);
    if (row.person.age)
        line.truncate(line.lastIndexOf(QLatin1Char(',')));
    return line.simplified();
}

// The person's name as line 3 gives it, or the whole line without its age
// when it is of another form.
QString personName(const ResultRow& row)
{
    return row.person.name.empty() ? withoutAge(row) : QString::fromStdString(row.person.name);
}

// Two names of one person: letter case, ё and е, blanks do not count.
QString personKey(const ResultRow& row)
{
    return foldedForSearch(personName(row));
}

} // namespace

// Qt::Window gives it a frame of its own although the main window is its parent and deletes it.
// The model, proxy and scanner are children of this window in turn.
ResultsWindow::ResultsWindow(MainWindow& mainWindow)
    : QWidget(&mainWindow, Qt::Window)
    , m_mainWindow(mainWindow)
    , m_model(new ResultIndexModel(this))
    , m_proxy(new ResultFilterProxy(this))
    , m_scanner(new ResultScanner(this))
{
    setWindowTitle(tr("Результаты"));
    setObjectName(QStringLiteral("resultsWindow"));
    // Never larger than the screen's free area, frame and all.
    const QSize free = screen()->availableGeometry().size() * 9 / 10;
    // With a free area of 1366 by 728, nine tenths are 1229 by 655, and the window becomes 1200 by
    // 655.
    resize(std::min(1200, free.width()), std::min(900, free.height()));

    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("folderLabel"));
    m_folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long folder name is cut off, never widening the window; the tooltip
    // holds it whole.
    m_folderLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* folderButton = new QPushButton(tr("&Папка…"), this);
    folderButton->setObjectName(QStringLiteral("folderButton"));
    connect(folderButton, &QPushButton::clicked, this, &ResultsWindow::chooseFolder);

    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(tr("Поиск по имени файла или испытуемому"));
    m_searchField->setClearButtonEnabled(true);
    // The status line is renewed as well, since it tells how many rows the search leaves.
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_proxy->setSearchText(text);
        updateStatus();
    });

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->hide();

    m_proxy->setSourceModel(m_model);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("resultsTable"));
    m_table->setModel(m_proxy);
    m_table->setSortingEnabled(true);
    // Enabling sorting only follows the header's current indicator, so the column and direction to
    // begin with are set here.
    m_table->sortByColumn(ResultIndexModel::FileNameColumn, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons; the arrows move within it.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // One width for each column before StatusColumn, in the order of the Column enum; the last
    // column takes the space that remains.
    const QList<int> widths{150, 80, 250, 60, 60, 50, 40, 40, 45, 90, 110, 190};
    for (int column = 0; column < widths.size(); ++column)
        m_table->setColumnWidth(column, widths[column]);
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { openRow(index.row()); });
    // Return and the keypad's Enter are different keys to Qt. Qt::WidgetShortcut limits both to a
    // table that has the focus, so they do not open a row while another widget is in use.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), m_table, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (m_table->currentIndex().isValid())
                openRow(m_table->currentIndex().row());
        });
    }
    // Must come after setModel(), which gives the table a new selection model.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ResultsWindow::updateActions);

    m_compareButton = new QPushButton(tr("&Сравнить"), this);
    m_compareButton->setObjectName(QStringLiteral("compareButton"));
    connect(m_compareButton, &QPushButton::clicked, this, [this] { compareSelected(); });
    m_savePngButton = new QPushButton(tr("Сохранить P&NG…"), this);
    m_savePngButton->setObjectName(QStringLiteral("savePngButton"));
    connect(m_savePngButton, &QPushButton::clicked, this, [this] { saveComparisonAs(QStringLiteral(".png")); });
    m_savePdfButton = new QPushButton(tr("Сохранить P&DF…"), this);
    m_savePdfButton->setObjectName(QStringLiteral("savePdfButton"));
    connect(m_savePdfButton, &QPushButton::clicked, this, [this] { saveComparisonAs(QStringLiteral(".pdf")); });
    m_exportTableButton = new QPushButton(tr("Экспорт &таблицы…"), this);
    m_exportTableButton->setObjectName(QStringLiteral("exportTableButton"));
    m_exportTableButton->setToolTip(tr("Показанные результаты в файл Excel (.xlsx) или SPSS (.sav)"));
    connect(m_exportTableButton, &QPushButton::clicked, this, &ResultsWindow::exportTableAs);
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    // A long message wraps instead of widening the window past the screen;
    // the tooltip holds it whole.
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_compareChart = new CompareChart(this);
    m_compareChart->setObjectName(QStringLiteral("compareChart"));
    m_compareChart->hide();
    m_summaryView = new GroupSummaryView(this);
    // A batch of rows, a changed search and a cleared model all reach the summary as signals of
    // the proxy. These two share a signature and so fit in one loop; the reset and layout signals
    // below are of other types.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_proxy, signal, this, &ResultsWindow::updateSummary);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &ResultsWindow::updateSummary);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &ResultsWindow::updateSummary);

    auto* top = new QHBoxLayout;
    top->addWidget(m_folderLabel, 1);
    top->addWidget(folderButton);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_statusLabel, 1);
    bottom->addWidget(m_exportTableButton);
    bottom->addWidget(m_compareButton);
    bottom->addWidget(m_savePngButton);
    bottom->addWidget(m_savePdfButton);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_table);
    splitter->addWidget(m_summaryView);
    splitter->addWidget(m_compareChart);
    // Only the table grows with the window; the summary and the chart keep their heights until the
    // user moves a handle.
    splitter->setStretchFactor(0, 1);
    splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_searchField);
    layout->addWidget(m_progressBar);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    connect(m_scanner, &ResultScanner::rowsArrived, this, [this](const std::vector<ResultRow>& rows) {
        m_model->appendRows(rows);
        updateStatus();
    });
    connect(m_scanner, &ResultScanner::progressed, this, [this](int done, int total) {
        // The total may still be 0 when the first signal comes, and a range of 0 to 0 would show a
        // busy bar, hence at least 1. The maximum goes first because the bar ignores a value
        // outside its range.
        m_progressBar->setMaximum(std::max(total, 1));
        m_progressBar->setValue(done);
    });
    // The worker has been joined when this arrives, so updateActions() finds no scan running and
    // enables the export. updateStatus() has to run before it: it records the failure, which keeps
    // updateActions() from writing the counts over the message.
    connect(m_scanner, &ResultScanner::finished, this, [this](const QString& failure) {
        m_progressBar->hide();
        updateStatus(failure);
        updateActions();
        emit scanFinished();
    });
    updateActions();
}

// The scanner is deleted with the window's other children, and its destructor cancels and joins a
// scan still running.
ResultsWindow::~ResultsWindow() = default;

void ResultsWindow::showFolder(const QString& folder)
{
    // Made absolute, so that a later change of the working directory does not lead a rescan
    // elsewhere.
    m_folder = QDir(folder).absolutePath();
    m_folderLabel->setText(QDir::toNativeSeparators(m_folder));
    m_folderLabel->setToolTip(m_folderLabel->text());
    // The comparison was of the other folder's results.
    m_compareChart->setResults({}, {}, {});
    m_compareChart->hide();
    rescan();
}

void ResultsWindow::rescan()
{
    // Stopping first also drops rows not yet delivered, which would otherwise join the new
    // folder's rows in the emptied model.
    m_scanner->stop();
    m_model->clear();
    std::string key;
    // Without the key no scan can start. The error takes the status line's place, and
    // scanFinished() is still emitted, so that whoever waits for the end of the scan gets it.
    try {
        key = m_mainWindow.resultKey().key();
    } catch (const std::exception& error) {
        m_progressBar->hide();
        updateStatus(errorText(error));
        emit scanFinished();
        return;
    }
    // Equal limits show a busy bar until the scanner's first progress signal sets a real maximum.
    m_progressBar->setRange(0, 0);
    m_progressBar->show();
    // Removes an earlier failure's text at once; updateActions() below writes the counts only if
    // no failure is on record.
    setStatusText({});
    m_scanner->start(m_folder, key, regionalDecimalSeparator());
    // Called after the start, so that the running scan disables the table export.
    updateActions();
}

bool ResultsWindow::isScanning() const
{
    return m_scanner->isRunning();
}

void ResultsWindow::chooseFolder()
{
    QString folder;
    {
        // Qt's dialog would keep its history in QtProject.conf.
        const DialogStateBlocker noState;
        folder = QFileDialog::getExistingDirectory(this, tr("Папка с результатами"), m_folder,
                                                   kNativeFileDialogs ? QFileDialog::Options()
                                                                      : QFileDialog::DontUseNativeDialog);
    }
    // A cancelled dialog gives an empty name and leaves the current folder as it is.
    if (!folder.isEmpty())
        showFolder(folder);
}

void ResultsWindow::openRow(int viewRow)
{
    // The view's row is a position in the sorted and filtered list; row 0 on screen may be row 12
    // of the model.
    const QModelIndex index = m_proxy->mapToSource(m_proxy->index(viewRow, 0));
    if (!index.isValid())
        return;
    const QString fileName = fileNameOf(m_model->row(index.row()).path);
    // Set only once openResultFile() has returned: when it throws, the main window is not brought
    // to the front.
    bool opened = false;
    runCommand(&m_mainWindow, [&] {
        m_mainWindow.openResultFile(fileName);
        opened = true;
    });
    if (opened) {
        m_mainWindow.raise();
        m_mainWindow.activateWindow();
    }
}

// The pointers lead into the model's vector, which appendRows() may move and clear() empties. They
// must be used at once and never kept until control returns to the event loop. Their order is that
// of the selection, not of the table.
QList<const ResultRow*> ResultsWindow::selectedRows() const
{
    QList<const ResultRow*> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.append(&m_model->row(m_proxy->mapToSource(index).row()));
    return rows;
}

QString ResultsWindow::comparisonFileName(const QString& person,
                                          const std::optional<std::chrono::year_month_day>& first,
                                          const std::optional<std::chrono::year_month_day>& last)
{
    // "Сравнение", the person and the dates, so that comparisons of other
    // persons and times do not take one another's name. Of the person's
    // line ("Испытуемый: Петров Пётр Петрович, 24 года") the name alone.
    // Characters that a file name cannot hold on Windows or Linux become "_".
    QString name = tr("Сравнение");
    // From "A: B, 24" the first section() takes what follows the last ": ", giving "B, 24", and
    // the second what precedes the first comma, giving "B". A line without either mark is used
    // whole, and an empty one adds nothing.
    const QString named = person.section(QStringLiteral(": "), -1).section(QLatin1Char(','), 0, 0).trimmed();
    if (!named.isEmpty())
        name += QLatin1Char(' ') + named.left(kMostNameCharacters);
    // Both ends are needed. The caller passes the first and last row with undated rows sorted to
    // the end, so a single undated result leaves the dates out of the name. Equal dates are
    // written once.
    if (first && last) {
        name += QLatin1Char(' ') + QString::fromStdString(formatIsoDate(*first));
        if (*last != *first)
            name += QStringLiteral("–") + QString::fromStdString(formatIsoDate(*last));
    }
    // Runs over the finished name, so the translated word and the person's name are covered alike.
    for (QChar& character : name) {
        if (character.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(character))
            character = QLatin1Char('_');
    }
    return name.trimmed();
}

bool ResultsWindow::compareSelected()
{
    QList<const ResultRow*> rows = selectedRows();
    // Checks what updateActions() checks for the button, since this can also be called without it.
    // On false nothing has changed, and an earlier comparison stays in the chart.
    if (rows.size() < kFewestCompared || rows.size() > kMostCompared || std::ranges::any_of(rows, &ResultRow::refused))
        return false;
    // In date order; results without a date after the dated ones.
    std::ranges::stable_sort(rows, [](const ResultRow* a, const ResultRow* b) {
        if (a->date.has_value() != b->date.has_value())
            return a->date.has_value();
        if (a->date != b->date)
            return *a->date < *b->date;
        return a->fileName < b->fileName;
    });
    // Comparing each row with the first is enough, because equality of the folded names carries
    // over from one to the next.
    const bool samePerson
        = std::ranges::all_of(rows, [&](const ResultRow* row) { return personKey(*row) == personKey(*rows.front()); });
    QList<ComparedResult> results;
    for (const ResultRow* row : rows) {
        // A result without a date is labelled with its FileStem instead. Of three results, two of
        // them from one day, those two show the date with the FileStem beneath and the third the
        // date alone.
        QString label
            = row->date ? QString::fromStdString(formatResultDate(*row->date)) : QString::fromStdString(row->fileStem);
        // A date that two of the results share gets the FileStem beneath it.
        if (row->date && std::ranges::count(rows, row->date, &ResultRow::date) > 1)
            label += QLatin1Char('\n') + QString::fromStdString(row->fileStem);
        // Several persons: each column says whose it is.
        if (!samePerson)
            label += QLatin1Char('\n') + personName(*row);
        results.append({label, row->values.mean, row->values.sd, total(*row, &TaskValues::correct),
                        total(*row, &TaskValues::wrong)});
    }
    // The title takes the spelling of the last row in the sorted order. For several persons it is
    // empty, and the file name made from it below then holds no person.
    const QString title = samePerson ? withoutAge(*rows.back()) : QString();
    m_compareChart->setResults(results, title, samePerson ? QString() : tr("выбраны разные испытуемые"));
    // Kept from now on, so that a later save proposes the name of the comparison in the chart even
    // if the selection has changed since.
    m_comparisonName = comparisonFileName(title, rows.front()->date, rows.back()->date);
    // Shown before updateActions(), which enables the save buttons by the chart's visibility.
    m_compareChart->show();
    updateActions();
    return true;
}

void ResultsWindow::saveComparison(const QString& fileName, LinkAtName links)
{
    // The extension alone decides the format; a name that does not end in .pdf, in any letter
    // case, gets PNG bytes.
    const bool pdf = fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    writeWholeFile(fileName, pdf ? comparisonPdf(*m_compareChart, documentTime().date()) : m_compareChart->pngBytes(),
                   links);
}

void ResultsWindow::saveComparisonAs(const QString& suffix)
{
    const bool pdf = suffix == QLatin1String(".pdf");
    m_saveDialog.title = pdf ? tr("Запись сравнения в pdf-файл") : tr("Запись сравнения в png-файл");
    m_saveDialog.setFilter(pdf ? tr("PDF (*.pdf)|*.PDF") : tr("PNG (*.png)|*.PNG"));
    m_saveDialog.overwritePrompt = true;
    // The folder is appended without a separator, so appDir() has to end with one.
    m_saveDialog.initialDir = m_mainWindow.appDir() + QStringLiteral("Results");
    m_saveDialog.fileName = m_saveDialog.initialDir + QLatin1Char('/') + m_comparisonName + suffix;
    runCommand(this, [&] {
        if (!m_saveDialog.execute(this))
            return;
        QString fileName = m_saveDialog.fileName;
        // Ensures that the format chosen by the button is the one saveComparison() reads from the
        // name: "a" becomes "a.png", and "a.pdf" chosen for a PNG becomes "a.pdf.png".
        if (!fileName.endsWith(suffix, Qt::CaseInsensitive))
            fileName += suffix;
        saveComparison(fileName, m_saveDialog.linksAtChoice());
    });
}

// Walks the proxy, so the rows come filtered and in the table's present order, refused ones
// included. As with selectedRows(), the pointers hold only until the model changes.
std::vector<const ResultRow*> ResultsWindow::shownRows() const
{
    std::vector<const ResultRow*> rows;
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        rows.push_back(&m_model->row(m_proxy->mapToSource(m_proxy->index(row, 0)).row()));
    return rows;
}

void ResultsWindow::exportTable(const QString& fileName, bool pseudonymised)
{
    const TableFormat format = tableFormatOf(fileName);
    // Stays without a value when names are to be kept; the key is asked for only when pseudonyms
    // are wanted.
    std::optional<QByteArray> secret;
    if (pseudonymised)
        secret = m_mainWindow.locations().pseudonymKey();
    // The rows are copied because researchTable() takes them over by move, while the model must
    // keep its own.
    std::vector<ResultRow> rows;
    for (const ResultRow* row : shownRows())
        rows.push_back(*row);
    saveResearchTable(fileName, format, researchTable(std::move(rows), secret));
}

void ResultsWindow::exportTableAs()
{
    m_tableDialog.title = tr("Экспорт таблицы результатов");
    // One filter covers both formats; exportTable() tells them apart by the file name, and the
    // default suffix is that of Excel.
    m_tableDialog.setFilter(tr("Excel или SPSS (*.xlsx *.sav)|*.xlsx;*.sav"));
    m_tableDialog.defaultSuffix = QStringLiteral("xlsx");
    m_tableDialog.overwritePrompt = true;
    m_tableDialog.checkBoxText = tr("Псевдонимы вместо имён (без имён, шифров и файлов; секрет PseudonymKey)");
    m_tableDialog.initialDir = m_mainWindow.appDir() + QStringLiteral("Results");
    m_tableDialog.fileName = m_tableDialog.initialDir + QLatin1Char('/') + tr("Результаты") + QStringLiteral(".xlsx");
    runCommand(this, [&] {
        if (m_tableDialog.execute(this))
            exportTable(m_tableDialog.fileName, m_tableDialog.checked);
    });
}

void ResultsWindow::updateSummary()
{
    // The row pointers are used within this one call. The summary is worked out anew from all
    // shown rows each time, so it also grows batch by batch during a scan.
    m_summaryView->setSummary(summariseGroup(shownRows()));
}

void ResultsWindow::updateActions()
{
    // A table of a folder half read would pass for the whole of it.
    m_exportTableButton->setEnabled(!isScanning());
    const QList<const ResultRow*> rows = selectedRows();
    // The first refused row found is the one that the tooltip names; it takes precedence over a
    // wrong number of rows.
    const auto refused = std::ranges::find_if(rows, &ResultRow::refused);
    const bool countFits = rows.size() >= kFewestCompared && rows.size() <= kMostCompared;
    m_compareButton->setEnabled(countFits && refused == rows.end());
    // The tooltip says why Compare cannot be pressed.
    if (refused != rows.end())
        m_compareButton->setToolTip(
            tr("Файл %1 не прочитан, его нельзя сравнить").arg(QString::fromStdString((*refused)->fileName)));
    else if (!countFits)
        m_compareButton->setToolTip(tr("Выберите от 2 до 7 результатов (выбрано: %1)").arg(rows.size()));
    else
        m_compareButton->setToolTip(tr("Сравнить выбранные результаты (%1)").arg(rows.size()));
    // isVisibleTo() asks whether the chart would show if this window did, so the answer is right
    // even while the window itself is hidden.
    m_savePngButton->setEnabled(m_compareChart->isVisibleTo(this));
    m_savePdfButton->setEnabled(m_compareChart->isVisibleTo(this));
    // A failure's message stays in the status line when the selection changes, instead of giving
    // way to the counts.
    if (!m_failure)
        updateStatus();
}

void ResultsWindow::setStatusText(const QString& text)
{
    // The label may cut a long text off, so the same text always goes into the tooltip.
    m_statusLabel->setText(text);
    m_statusLabel->setToolTip(text);
}

void ResultsWindow::updateStatus(const QString& failure)
{
    // Recorded on each call: one without a failure clears the mark and lets the counts return.
    m_failure = !failure.isEmpty();
    if (m_failure) {
        setStatusText(failure);
        return;
    }
    // Counts over the model, not the proxy, so files hidden by the search are included. With 12
    // files, 2 of them refused, 5 shown and 1 selected, the line holds 12, 2, 5 and 1; the last
    // two parts are left out when nothing is hidden or selected.
    int refused = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        refused += m_model->row(row).refused ? 1 : 0;
    QString status = tr("Файлов: %1, не прочитано: %2").arg(m_model->rowCount()).arg(refused);
    if (m_proxy->rowCount() != m_model->rowCount())
        status += tr(", показано: %1").arg(m_proxy->rowCount());
    if (const qsizetype selected = m_table->selectionModel()->selectedRows().size(); selected > 0)
        status += tr(", выбрано: %1").arg(selected);
    setStatusText(status);
}
