/*
 * Checks a generated remessa folder line by line against the layout tables. The command opens no
 * database and does not check the INI file. --diario switches to the daily layouts. After the
 * report is printed in text or JSON, the outcome sets the exit code: 2 when the folder is
 * unreadable, 130 when cancelled, 1 when some line does not conform, and 0 otherwise.
 */
#include "cli/ValidarCommand.h"

#include "daily/Diario.h"
#include "db/Interrupcao.h"
#include "remessa/Conformidade.h"

#include <QCommandLineParser>

namespace vestra::cli {

const ajuda::Ajuda ajudaValidar{
    "validar",
    "confere cada linha da remessa com o leiaute do arquivo",
    "[--ini KOVA.INI] validar --pasta DIR [--formato texto|json] [--diario]",
    "Lê de volta cada arquivo .txt da pasta cujo nome é um leiaute e confere cada linha com a tabela de campos do "
    "leiaute: quantidade de campos e o \"|\" final, largura e tipo de cada campo, datas válidas, valores na forma do "
    "Tribunal, nenhum CR, LF ou \"|\" dentro de um campo, caracteres do Windows-1252, nenhum espaço em volta de um "
    "código e o fim de linha CR LF. Uma linha fora do leiaute é recusada pelo Tribunal antes de qualquer regra; o "
    "comando pacote também recusa a pasta.\n\n"
    "Código de saída: 0 todas as linhas conformes, 1 há problemas (um por linha, com arquivo, linha, campo, valor e "
    "regra), 2 a pasta não pode ser lida.",
    {
        {"--pasta", "DIR", "pasta da remessa gerada (obrigatório)"},
        {"--formato", "FORMATO", "texto ou json", "texto"},
        {"--diario", nullptr, "confere com os leiautes da remessa diária"},
    },
    "vestra-cli validar --pasta demo/KOVA_8/Vestra2014/001/201701\n"
    "vestra-cli validar --pasta demo/KOVA_8/Vestra2014/001/201701 --formato json",
};

int validarCommand(CliEnv& env)
{
    QCommandLineParser p;
    ajuda::declarar(p, ajudaValidar);
    const QString usage = ajuda::textoAjuda(QStringLiteral("vestra-cli"), ajudaValidar);
    // --pasta is mandatory and no positional argument is allowed.
    if (!p.parse(QStringList{QStringLiteral("validar")} + env.args) || !p.positionalArguments().isEmpty()
        || !p.isSet(QStringLiteral("pasta"))) {
        if (!p.errorText().isEmpty())
            env.err << p.errorText() << "\n";
        env.err << usage;
        return 2;
    }
    const QString formato = p.value(QStringLiteral("formato"));
    // "formato" is compared against UTF-16 literals; any value other than texto or json is
    // refused.
    if (formato != u"texto" && formato != u"json") {
        env.err << "Formato inválido: " << formato << "\n" << usage;
        return 2;
    }
    const remessa::LayoutRegistry& registro =
        p.isSet(QStringLiteral("diario")) ? daily::layoutsDiarios() : remessa::LayoutRegistry::instance();
    // The braces pass a default-constructed third argument. The interruption flag lets Ctrl+C stop
    // the scan, which then sets r.cancelado.
    const remessa::ResultadoEstrutura r =
        remessa::verificarPasta(p.value(QStringLiteral("pasta")), registro, {}, &db::flagInterrupcao());
    // An unreadable folder prints only the error and no report.
    if (!r.legivel) {
        env.err << r.erro << "\n";
        return 2;
    }
    if (formato == u"json")
        env.out << QString::fromUtf8(remessa::relatorioEstruturaJson(r));
    else
        env.out << remessa::relatorioEstrutura(r);
    // A cancelled scan still prints its partial report, and 130 then takes priority over the
    // conformity result.
    if (r.cancelado)
        return 130;
    return r.conforme() ? 0 : 1;
}

} // namespace vestra::cli
