// Tarpen: a viewer for the result files of the test of operative visual
// memory for numbers.

#include "ProgramIcon.h"
#include "TAboutBox.h"
#include "TForm1.h"

#include "ErrorReport.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("tarpen"));
    QLocale::setDefault(QLocale::system());

    TForm1 form(QApplication::applicationDirPath());
    TAboutBox aboutBox(&form);
    form.SetAboutBox(&aboutBox);
    form.showMaximized();
    return application.exec();
}
