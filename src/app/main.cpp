#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Морвента. Генерация персонажа"));
    w.resize(788, 533);
    w.show();
    return app.exec();
}
