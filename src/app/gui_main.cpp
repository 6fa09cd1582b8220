#include "shell/DataModule.h"
#include "shell/Paths.h"
#include "shell/StartupSteps.h"
#include "shell/ui/Idioma.h"
#include "shell/ui/Mensagens.h"
#include "shell/ui/PrincipalVestra.h"
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QProxyStyle>

namespace {

// Balloon hints appear after 300 ms.
class EstiloVestra : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* ret) const override
    {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay)
            return 300;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vestra 2014"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vestra 2014"));
    QApplication::setApplicationVersion(vestra::shell::GetBuildInfo());
    QApplication::setStyle(new EstiloVestra);
    vestra::ui::instalarIdioma(app);

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Vestra 2014"));
    p.addHelpOption();
    p.addVersionOption();
    p.addOption({QStringLiteral("ini"), QStringLiteral("arquivo KOVA.INI a usar"), QStringLiteral("PATH")});
    p.process(app);

    const QString programDir = QCoreApplication::applicationDirPath();
    const QString ini = p.isSet(QStringLiteral("ini")) ? QFileInfo(p.value(QStringLiteral("ini"))).absoluteFilePath()
                                                       : vestra::shell::caminhoKovaIni(programDir);
    try {
        vestra::shell::DataModule::verificaBibliotecaCliente();
    } catch (const vestra::shell::FatalError& e) {
        vestra::ui::mostrar(nullptr, e.caption(), e.text(), vestra::ui::Icone::Erro);
        return 1;
    }

    vestra::shell::DataModule dm(ini);
    vestra::ui::TFrmPrincipalVestra w(dm, programDir);
    w.showMaximized();
    return app.exec();
}
