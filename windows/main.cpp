#include "form1.h"
#include "formkit.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ザムロク"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication::setDesktopFileName(QStringLiteral("zamroku"));
    zam::installGameFonts();

    zam::Form1 window(QCoreApplication::applicationDirPath());
    window.load();
    window.show();
    return QApplication::exec();
}
