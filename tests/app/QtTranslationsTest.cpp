// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own texts follow the user's language; the program's own texts stay.

#include "app/QtTranslations.h"

#include "AppFolder.h"
#include "FileDialogDriver.h"
#include "WindowParts.h"
#include "app/MainWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// The open dialog's texts: its own title and filter, and Qt's captions.
struct OpenDialogTexts
{
    QString title;
    QString lookIn;
    QString fileName;
    QString cancel;
    QString filter;
};

// Triggers Open and reads the texts while the dialog is up. The driver has to exist before the
// trigger, because its function runs during the dialog and fills the texts that are returned
// afterwards.
OpenDialogTexts showOpenDialog(MainWindow& form)
{
    OpenDialogTexts shown;
    FileDialogDriver driver([&](QFileDialog& dialog) {
        shown.title = dialog.windowTitle();
        // These object names belong to the widgets of Qt's own file dialog. A platform dialog has
        // no such children, and findChild would give null.
        shown.lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
        shown.fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
        shown.cancel = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
        shown.filter = dialog.selectedNameFilter();
        // Cancelled, so that no file is opened and the form stays as it was.
        dialog.reject();
    });
    openAction(form)->trigger();
    return shown;
}

QStringList memoMenuTexts(MainWindow& form)
{
    // Qt hands the new menu to the caller, so the pointer deletes it here.
    const std::unique_ptr<QMenu> menu(analysisView(form)->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

} // namespace

class QtTranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order declared, so the Russian translator is not yet installed
    // when this one checks the English texts.
    void noTranslationForEnglish();
    void russianQtTextsOwnTextsUnchanged();
};

void QtTranslationsTest::noTranslationForEnglish()
{
    QCOMPARE(installQtTranslations(QLocale(QLocale::English, QLocale::UnitedStates)), nullptr);
    AppFolder folder;
    MainWindow form(folder.path());
    const OpenDialogTexts shown = showOpenDialog(form);
    QCOMPARE(shown.lookIn, QStringLiteral("Look in:"));
    // A standard menu's text holds the caption, a tab and the shortcut.
    QVERIFY(memoMenuTexts(form).contains(QStringLiteral("&Undo\tCtrl+Z")));
}

void QtTranslationsTest::russianQtTextsOwnTextsUnchanged()
{
    QTranslator* translator = installQtTranslations(QLocale(QLocale::Russian, QLocale::Russia));
    QVERIFY2(translator, "Qt's Russian translation (qt6-translations-l10n) is installed");
    QCOMPARE(translator->language(), QStringLiteral("ru_RU"));

    AppFolder folder;
    MainWindow form(folder.path());
    form.show();
    const OpenDialogTexts shown = showOpenDialog(form);
    // Qt's captions and buttons in Russian...
    QCOMPARE(shown.lookIn, QCoreApplication::translate("QFileDialog", "Look in:"));
    // The comparison above would also pass with no translation loaded, since translate() then
    // returns its source text. This line rules that out.
    QVERIFY(shown.lookIn != QLatin1String("Look in:"));
    QVERIFY(shown.fileName != QLatin1String("File &name:"));
    QVERIFY(!shown.cancel.contains(QLatin1String("Cancel")));
    for (const QString& text : memoMenuTexts(form)) {
        // For example "&Undo\tCtrl+Z" gives "&Undo". The key names keep their Latin letters in
        // Russian and would fail the check below.
        const QString caption = text.section(QLatin1Char('\t'), 0, 0); // without the shortcut
        QVERIFY2(!caption.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(text));
    }

    // ... the program's own texts as they are.
    QCOMPARE(shown.title, QStringLiteral("Данные по методике \"Оперативная память на числа\""));
    QCOMPARE(shown.filter, QStringLiteral("Data files (*.txt;*.cry)"));
    QStringList menu;
    for (const QAction* action : form.menuBar()->actions())
        menu << shownText(action);
    QCOMPARE(menu.mid(0, 2), QStringList({"Open", "Save"}));
    QCOMPARE(shownText(saveAnalysisAction(form)), QStringLiteral("Analysis"));
    QCOMPARE(shownText(saveChartAction(form)), QStringLiteral("Chart"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Ludrak.Orka7 - Тест на Оперативную зрительную память"));

    // The translator is removed and deleted here, or Qt's texts would stay Russian for whatever
    // runs later in this program.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
