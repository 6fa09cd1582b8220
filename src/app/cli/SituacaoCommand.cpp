#include "cli/SituacaoCommand.h"

#include "cli/Commands.h"
#include "remessa/Situacao.h"
#include "shell/DataModule.h"

#include <QCommandLineParser>

namespace vestra::cli {

int situacaoCommand(CliEnv& env)
{
    QCommandLineParser p;
    p.addOption({QStringLiteral("ano"), QString(), QStringLiteral("AAAA")});
    p.addOption({QStringLiteral("entidade"), QString(), QStringLiteral("NNN")});
    p.addOption({QStringLiteral("formato"), QString(), QStringLiteral("FORMATO"), QStringLiteral("texto")});
    const QString uso = QStringLiteral("Uso: vestra-cli [--ini CAMINHO] situacao [--ano AAAA] [--entidade NNN] [--formato texto|csv|json]\n");
    if (!p.parse(QStringList{QStringLiteral("situacao")} + env.args) || !p.positionalArguments().isEmpty()) {
        if (!p.errorText().isEmpty())
            env.err << p.errorText() << "\n";
        env.err << uso;
        return 2;
    }
    QString ano;
    if (p.isSet(QStringLiteral("ano"))) {
        bool ok = false;
        const int a = p.value(QStringLiteral("ano")).toInt(&ok);
        if (!ok || a < 1900 || a > 2999) {
            env.err << "Ano inválido: " << p.value(QStringLiteral("ano")) << "\n" << uso;
            return 2;
        }
        ano = QString::number(a);
    }
    int empresa = 0;
    if (p.isSet(QStringLiteral("entidade"))) {
        bool ok = false;
        empresa = p.value(QStringLiteral("entidade")).toInt(&ok);
        if (!ok || empresa <= 0) {
            env.err << "Entidade inválida: " << p.value(QStringLiteral("entidade")) << "\n" << uso;
            return 2;
        }
    }
    const QString formato = p.value(QStringLiteral("formato"));
    if (formato != QStringLiteral("texto") && formato != QStringLiteral("csv") && formato != QStringLiteral("json")) {
        env.err << "Formato inválido: " << formato << "\n" << uso;
        return 2;
    }
    if (!checkIni(env))
        return 2;
    shell::DataModule dm(env.iniPath);
    const remessa::QuadroSituacao q = remessa::montarSituacao(dm, ano, empresa, empresa > 0);
    if (empresa > 0 && q.linhas.empty()) {
        env.err << "Entidade não encontrada: " << empresa << "\n";
        return 2;
    }
    if (formato == QStringLiteral("json"))
        env.out << QString::fromUtf8(remessa::situacaoEmJson(q));
    else if (formato == QStringLiteral("csv"))
        env.out << remessa::situacaoEmCsv(q);
    else
        env.out << remessa::situacaoEmTexto(q);
    // Skipped history lines go to the error output in every format.
    if (formato != QStringLiteral("texto"))
        for (const QString& a : q.avisos)
            env.err << "Aviso: " << a << "\n";
    return 0;
}

} // namespace vestra::cli
