#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vestra 2014"));
    QMessageBox::information(nullptr, QStringLiteral("Vestra 2014"), QStringLiteral("Em Desenvolvimento!"));
    return 0;
}
