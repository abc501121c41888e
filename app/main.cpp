// Tarpen: a viewer for the result files of the test of operative visual
// memory for numbers.

#include "TForm1.h"

#include "ErrorReport.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    QLocale::setDefault(QLocale::system());

    TForm1 form(QApplication::applicationDirPath());
    form.showMaximized();
    return application.exec();
}
