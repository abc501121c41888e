#include "BatchExporter.h"

#include "app/ErrorReport.h"
#include "chart/ChartTime.h"
#include "result/Conversions.h"
#include "result/DecimalSeparator.h"
#include "result/ResultFile.h"
#include "result/ResultLoader.h"
#include "result/Scrambling.h"
#include "result/Windows1251Text.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// A FileStem comes from the file: it must not lead the outputs out of the
// output folder.
bool NamesAFileInTheFolder(const QString& stem)
{
    return !stem.contains(QLatin1Char('/')) && !stem.contains(QLatin1Char('\\')) && stem != QLatin1String(".")
        && stem != QLatin1String("..");
}

QString Number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool SameFileName(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

} // namespace

BatchExporter::BatchExporter(const QString& outputFolder, const ResultKeySetting& key)
    : OutputFolder(outputFolder)
    , Form(std::make_unique<TForm1>(QApplication::applicationDirPath()))
{
    Form->SetResultKey(key);
    // The chart is laid out and drawn as in the window, on the offscreen screen.
    Form->resize(1100, 800);
    Form->show();
}

QList<ExportOutcome> BatchExporter::Export(const ExportJob& job)
{
    QList<ExportOutcome> outcomes;
    QStringList writtenStems;
    for (qsizetype i = 0; i < job.Files.size(); ++i)
        outcomes.append(ExportOne(job.Indices[i], job.Files[i], writtenStems));
    return outcomes;
}

ExportOutcome BatchExporter::ExportOne(int index, const QString& file, QStringList& writtenStems)
{
    ExportOutcome outcome;
    outcome.Index = index;
    const QString fileName = QFileInfo(file).absoluteFilePath();
    Form->OpenDialog1.SetChooser([&fileName](FileDialog& dialog) {
        dialog.FileName = fileName;
        return true;
    });
    try {
        Form->mmOpenClick();
    } catch (const std::exception& error) {
        outcome.Message = ErrorText(error);
        return outcome;
    }

    const QString stem = Form->FileStem;
    if (!NamesAFileInTheFolder(stem)) {
        outcome.Message = QStringLiteral("FileStem «%1» не может быть именем файла в папке %2; файлы не записаны.")
                              .arg(stem, QDir::toNativeSeparators(OutputFolder));
        return outcome;
    }
    for (const QString& written : writtenStems) {
        if (SameFileName(written, stem)) {
            outcome.Message = QStringLiteral("FileStem «%1» уже записан из другого файла этого пакета; файлы не записаны.")
                                  .arg(stem);
            return outcome;
        }
    }

    const QDir folder(OutputFolder);
    const auto saveAs = [this, &folder](const QString& name) {
        Form->SaveDialog.SetChooser([fileName = folder.filePath(name)](FileDialog& dialog) {
            dialog.FileName = fileName;
            return true;
        });
    };
    try {
        saveAs(stem + QStringLiteral(" Orka7.txt"));
        Form->mmAnalysisClick();
        saveAs(stem + QStringLiteral(" Orka7.gif"));
        Form->mmChartClick();
    } catch (const std::exception& error) {
        outcome.Message = ErrorText(error);
        return outcome;
    }
    writtenStems.append(stem);
    outcome.Ok = true;
    outcome.SummaryRow = SummaryRow();
    return outcome;
}

QStringList BatchExporter::SummaryRow() const
{
    const char separator = RegionalDecimalSeparator();
    QStringList row{Form->FileStem, Form->SubjectLine,
                    Number(StrToFloat(Form->meBuffer.Line(ResultLayout::kMeanLine), separator)),
                    Number(StrToFloat(Form->meBuffer.Line(ResultLayout::kSdLine), separator))};
    for (int task = 0; task < ResultLayout::kTaskCount; ++task) {
        row << Number(Form->SeriesTData->YValue(task)) << Number(Form->SeriesBarNp->YValue(task))
            << Number(Form->SeriesBarNm->YValue(task)) << Number(Form->SeriesBarNadd->YValue(task));
    }
    return row;
}

std::optional<QString> PeekFileStem(const QString& file, const ResultKeySetting& key)
{
    try {
        const std::string& keyBytes = key.Key();
        std::string text = ReadResultFile(file);
        Scramble(text, keyBytes);
        ResultText lines;
        lines.SetText(std::move(text));
        return DecodeWindows1251(lines.Line(ResultLayout::kFileStemLine));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
