/*
 * Starts the desktop program. Help and version are answered from the raw arguments before any
 * application object exists. Otherwise it builds the QApplication with its style and language,
 * reads --ini, checks the database client library, and only then creates the DataModule and the
 * maximized main window before entering the event loop. Option errors exit with 2 and a missing
 * client library exits with 1, so neither ever reaches the window.
 */
#include "ajuda/Ajuda.h"
#include "shell/DataModule.h"
#include "shell/Paths.h"
#include "shell/StartupSteps.h"
#include "shell/ui/Idioma.h"
#include "shell/ui/Mensagens.h"
#include "shell/ui/PrincipalVestra.h"
#include <QApplication>
#include <QFileInfo>
#include <QProxyStyle>

#include <cstdio>

namespace {

// Balloon hints appear after 300 ms.
class EstiloVestra : public QProxyStyle {
public:
    // Overrides only the tooltip wake-up delay. Every other hint goes to the wrapped style
    // unchanged.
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
    // Help and version need no display: answered before the application
    // object, which would fail without one.
    QStringList bruto;
    // This first analysis sees Qt's own options too, so only its help flag is used here and any
    // error it reports is ignored.
    for (int i = 1; i < argc; ++i)
        bruto << QString::fromLocal8Bit(argv[i]);
    const vestra::ajuda::Analise pedido = vestra::ajuda::analisar(vestra::ajuda::ajudaVestra(), bruto);
    if (pedido.ajuda) {
        std::fputs(vestra::ajuda::textoAjuda(QStringLiteral("vestra"), vestra::ajuda::ajudaVestra()).toLocal8Bit().constData(), stdout);
        return 0;
    }
    // A plain membership test, so "--version" anywhere among the raw arguments wins, even next to
    // other options.
    if (bruto.contains(QStringLiteral("--version"))) {
        std::fputs(("Vestra 2014 " + vestra::shell::GetBuildInfo() + "\n").toLocal8Bit().constData(), stdout);
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vestra 2014"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vestra 2014"));
    QApplication::setApplicationVersion(vestra::shell::GetBuildInfo());
    // The application takes ownership of the style object, so it is never deleted here.
    QApplication::setStyle(new EstiloVestra);
    vestra::ui::instalarIdioma(app);

    // Qt's own options (-platform, -style...) are gone from arguments() by now.
    const QStringList args = app.arguments().mid(1);
    const vestra::ajuda::Analise analise = vestra::ajuda::analisar(vestra::ajuda::ajudaVestra(), args);
    QString iniArg;
    // Scanned by hand beside the analysis. The last --ini given wins, and a trailing "--ini" with
    // no value sets nothing here.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--ini") && i + 1 < args.size())
            iniArg = args.at(++i);
        else if (args.at(i).startsWith(QLatin1String("--ini=")))
            iniArg = args.at(i).mid(6);
    }
    // This check comes after the QApplication exists, so this exit happens only once a display is
    // available.
    if (!analise.erro.isEmpty()) {
        std::fputs((analise.erro + "\nUse \"vestra --help\" para ver as opções.\n").toLocal8Bit().constData(), stderr);
        return 2;
    }

    const QString programDir = QCoreApplication::applicationDirPath();
    // A relative --ini is resolved against the current directory. For example, "demo/KOVA.INI"
    // becomes the absolute path under the directory the program was started from.
    const QString ini =
        !iniArg.isEmpty() ? QFileInfo(iniArg).absoluteFilePath() : vestra::shell::caminhoKovaIni(programDir);
    // Checked before any DataModule is built. Failure shows a message box with no parent and ends
    // with code 1.
    try {
        vestra::shell::DataModule::verificaBibliotecaCliente();
    } catch (const vestra::shell::FatalError& e) {
        vestra::ui::mostrar(nullptr, e.caption(), e.text(), vestra::ui::Icone::Erro);
        return 1;
    }

    // Declared before the window, so the DataModule outlives it: locals are destroyed in reverse
    // order.
    vestra::shell::DataModule dm(ini);
    vestra::ui::TFrmPrincipalVestra w(dm, programDir);
    w.showMaximized();
    return app.exec();
}
