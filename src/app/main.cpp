#include "app/tmainform.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/morventa.svg")));
    TMainForm form(QCoreApplication::applicationDirPath());
    form.show();
    return app.exec();
}
