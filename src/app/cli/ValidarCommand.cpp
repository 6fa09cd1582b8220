#include "cli/ValidarCommand.h"

#include "daily/Diario.h"
#include "db/Interrupcao.h"
#include "remessa/Conformidade.h"

#include <QCommandLineParser>

namespace vestra::cli {

int validarCommand(CliEnv& env)
{
    QCommandLineParser p;
    p.addOption({QStringLiteral("pasta"), QString(), QStringLiteral("DIR")});
    p.addOption({QStringLiteral("formato"), QString(), QStringLiteral("FORMATO"), QStringLiteral("texto")});
    p.addOption({QStringLiteral("diario"), QString()});
    const QString usage = QStringLiteral(
        "Uso: vestra-cli validar --pasta DIR [--formato texto|json] [--diario]\n"
        "Confere cada linha dos arquivos da remessa com o leiaute do arquivo: quantidade de campos, largura e tipo\n"
        "de cada campo, datas, valores, fim de linha CR LF e caracteres do Windows-1252. --diario usa os leiautes\n"
        "da remessa diária. Código de saída: 0 todos conformes, 1 há problemas, 2 a pasta não pode ser lida.\n");
    if (!p.parse(QStringList{QStringLiteral("validar")} + env.args) || !p.positionalArguments().isEmpty()
        || !p.isSet(QStringLiteral("pasta"))) {
        if (!p.errorText().isEmpty())
            env.err << p.errorText() << "\n";
        env.err << usage;
        return 2;
    }
    const QString formato = p.value(QStringLiteral("formato"));
    if (formato != u"texto" && formato != u"json") {
        env.err << "Formato inválido: " << formato << "\n" << usage;
        return 2;
    }
    const remessa::LayoutRegistry& registro =
        p.isSet(QStringLiteral("diario")) ? daily::layoutsDiarios() : remessa::LayoutRegistry::instance();
    const remessa::ResultadoEstrutura r =
        remessa::verificarPasta(p.value(QStringLiteral("pasta")), registro, {}, &db::flagInterrupcao());
    if (!r.legivel) {
        env.err << r.erro << "\n";
        return 2;
    }
    if (formato == u"json")
        env.out << QString::fromUtf8(remessa::relatorioEstruturaJson(r));
    else
        env.out << remessa::relatorioEstrutura(r);
    if (r.cancelado)
        return 130;
    return r.conforme() ? 0 : 1;
}

} // namespace vestra::cli
