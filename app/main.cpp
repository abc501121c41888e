// Tarpen: a viewer for the result files of the test of operative visual
// memory for numbers.

#include "AboutBox.h"
#include "FixedBorder.h"
#include "MainWindow.h"
#include "ProgramIcon.h"
#include "QtTranslations.h"

#include "ErrorReport.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("tarpen"));
    QLocale::setDefault(QLocale::system());
    installQtTranslations(QLocale::system());

    MainWindow form(QApplication::applicationDirPath());
    AboutBox aboutBox(&form);
    form.setAboutBox(&aboutBox);
    (new FixedBorder(form, MainWindow::kClientSize))->showMaximized();
    return application.exec();
}
