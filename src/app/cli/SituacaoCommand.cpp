/*
 * Parses the situacao options, checks each value, then builds the delivery board from the database
 * and the run history and prints it as text, CSV or JSON. Every bad option prints the help text
 * and returns 2 before the INI file is checked or the database is opened. An entity filter that
 * matches nothing also returns 2.
 */
#include "cli/SituacaoCommand.h"

#include "cli/Commands.h"
#include "remessa/Situacao.h"
#include "shell/DataModule.h"

#include <QCommandLineParser>

namespace vestra::cli {

// This one entry feeds both the parser, through ajuda::declarar, and the usage text, through
// ajuda::textoAjuda, so an option added here is accepted and documented together.
const ajuda::Ajuda ajudaSituacao{
    "situacao",
    "situação das remessas: o que foi gerado, verificado e empacotado, por entidade e período",
    "[--ini KOVA.INI] situacao [--ano AAAA] [--entidade NNN] [--formato texto|csv|json]",
    "Mostra uma linha por entidade e período (00 abertura, 01 a 12, 13 encerramento e os períodos diários entregues) "
    "com as sequências atualizadas, a trava, a última geração (data, resultado, arquivos, erros), a última verificação, "
    "o pacote e a situação: \"Pendente\", \"Gerado com erros\", \"Gerado\" ou \"Empacotado\". Lê o histórico de "
    "execuções da pasta de trabalho e as tabelas de sequências e da trava.\n\n"
    "Com --entidade mostra também, para cada período com erros, o que corrigir primeiro: os módulos na ordem em que o "
    "Tribunal os valida e, dentro de cada um, os arquivos com mais erros.",
    {
        {"--ano", "AAAA", "exercício", "o exercício da instalação"},
        {"--entidade", "NNN", "somente esta entidade, com o que corrigir primeiro"},
        {"--formato", "FORMATO", "texto, csv ou json", "texto"},
    },
    "vestra-cli --ini demo/KOVA.INI situacao\n"
    "vestra-cli --ini demo/KOVA.INI situacao --entidade 001 --formato json",
};

int situacaoCommand(CliEnv& env)
{
    QCommandLineParser p;
    ajuda::declarar(p, ajudaSituacao);
    const QString uso = ajuda::textoAjuda(QStringLiteral("vestra-cli"), ajudaSituacao);
    // "situacao" is put first because QCommandLineParser::parse takes the first element as the
    // program name. Any positional argument is rejected, as is any unknown option.
    if (!p.parse(QStringList{QStringLiteral("situacao")} + env.args) || !p.positionalArguments().isEmpty()) {
        if (!p.errorText().isEmpty())
            env.err << p.errorText() << "\n";
        env.err << uso;
        return 2;
    }
    QString ano;
    // The year is optional and stays an empty QString when absent. A given year is normalised
    // through QString::number: "02017" becomes "2017", while "17" falls below 1900 and is refused.
    if (p.isSet(QStringLiteral("ano"))) {
        bool ok = false;
        const int a = p.value(QStringLiteral("ano")).toInt(&ok);
        if (!ok || a < 1900 || a > 2999) {
            env.err << "Ano inválido: " << p.value(QStringLiteral("ano")) << "\n" << uso;
            return 2;
        }
        ano = QString::number(a);
    }
    // Zero means no entity filter, which is why montarSituacao gets empresa > 0 as its flag. "007"
    // parses to 7, while "0" and negative values are refused.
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
    // With a filter, an empty board means the code matched no entity. In that case the command
    // fails with 2 instead of printing an empty board.
    if (empresa > 0 && q.linhas.empty()) {
        env.err << "Entidade não encontrada: " << empresa << "\n";
        return 2;
    }
    // The JSON report comes as UTF-8 bytes and is decoded before it is written to the text stream.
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
    // The exit code is 0 even when periods are pending or have errors. The status lives in the
    // printed board, not in the exit code.
    return 0;
}

} // namespace vestra::cli
