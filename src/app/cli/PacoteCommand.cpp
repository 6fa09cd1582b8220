/*
 * Validates the pacote arguments into a remessa::PedidoPacote and hands it to
 * remessa::gerarPacote. On success the returned message goes to standard output; on failure it
 * goes to the error output. Every argument error and every refusal from gerarPacote returns 2. The
 * ini is only checked once all arguments are known to be valid.
 */
#include "cli/PacoteCommand.h"

#include "cli/Commands.h"
#include "remessa/Pacote.h"

#include <QCommandLineParser>
#include <QDir>

namespace vestra::cli {

const ajuda::Ajuda ajudaPacote{
    "pacote",
    "empacota a remessa gerada em um .zip com o manifesto",
    "[--ini KOVA.INI] pacote --entidade NNN --mes MM [--remessa TIPO] [--pasta DIR] [--mesmo-com-erros]",
    "Junta os arquivos de um período gerado em <entidade>_<ano><período>.zip, ao lado da pasta do período (período: o "
    "mês, 00 na abertura, 13 no encerramento; o reenvio acrescenta _reenvio), com MANIFESTO.TXT: versão do programa, "
    "entidade, ano, período, tipo de remessa e, por arquivo, linhas, bytes, SHA-256, hora da geração e registros no log.\n\n"
    "Recusa (saída 2, nada gravado) quando falta um arquivo da remessa, quando uma geração interrompida deixou seu "
    "arquivo temporário, ou quando o último log do módulo tem registros de um arquivo, a menos que se use "
    "--mesmo-com-erros.",
    {
        {"--entidade", "NNN", "código local da entidade (obrigatório)"},
        {"--mes", "MM", "mês de referência, de 01 a 12 (obrigatório na remessa mensal e no reenvio)"},
        {"--remessa", "TIPO", "mensal, abertura, encerramento ou reenvio-licitacao", "mensal"},
        {"--pasta", "DIR", "pasta onde a remessa foi gerada, quando não é a pasta automática"},
        {"--mesmo-com-erros", nullptr, "empacota mesmo com registros no log de erros"},
    },
    "vestra-cli --ini demo/KOVA.INI pacote --entidade 001 --mes 01 --mesmo-com-erros",
};


int pacoteCommand(CliEnv& env)
{
    QCommandLineParser p;
    ajuda::declarar(p, ajudaPacote);
    const QString usage = QStringLiteral(
        "Uso: vestra-cli [--ini CAMINHO] pacote --entidade NNN --mes MM "
        "[--remessa mensal|abertura|encerramento|reenvio-licitacao] [--pasta DIR] [--mesmo-com-erros]\n");
    // The parser takes the first list element as the program name, hence the leading "pacote".
    // Stray positional words or a missing --entidade print the usage text and return 2.
    if (!p.parse(QStringList{QStringLiteral("pacote")} + env.args) || !p.positionalArguments().isEmpty()
        || !p.isSet(QStringLiteral("entidade"))) {
        if (!p.errorText().isEmpty())
            env.err << p.errorText() << "\n";
        env.err << usage;
        return 2;
    }
    remessa::PedidoPacote pedido;
    pedido.iniPath = env.iniPath;
    bool ok = false;
    // toInt reads "001" as 1. Text that is not a number is refused, and so are zero and negative
    // values.
    pedido.empresa = p.value(QStringLiteral("entidade")).toInt(&ok);
    if (!ok || pedido.empresa <= 0) {
        env.err << "Entidade inválida.\n" << usage;
        return 2;
    }
    const QString tipo = p.value(QStringLiteral("remessa"));
    bool achou = false;
    // The text must equal one of the four nomeRemessa values. Any other text leaves achou false
    // and is refused.
    for (remessa::Remessa r : {remessa::Remessa::Mensal, remessa::Remessa::Abertura, remessa::Remessa::Encerramento,
                               remessa::Remessa::ReenvioLicitacao})
        if (remessa::nomeRemessa(r) == tipo) {
            pedido.remessa = r;
            achou = true;
        }
    if (!achou) {
        env.err << "Tipo de remessa inválido: " << tipo << "\n" << usage;
        return 2;
    }
    // The opening and closing remessas are January's and December's, as in gerar.
    if (pedido.remessa == remessa::Remessa::Abertura)
        pedido.mes = QStringLiteral("01");
    else if (pedido.remessa == remessa::Remessa::Encerramento)
        pedido.mes = QStringLiteral("12");
    else {
        // Only the monthly and resend remessas read --mes, and it must be 1 to 12. For the opening
        // and closing remessas --mes is ignored.
        const int mes = p.value(QStringLiteral("mes")).toInt(&ok);
        if (!p.isSet(QStringLiteral("mes")) || !ok || mes < 1 || mes > 12) {
            env.err << "Mês inválido.\n" << usage;
            return 2;
        }
        // The month is zero-padded to two digits, so --mes 3 becomes "03".
        pedido.mes = QStringLiteral("%1").arg(mes, 2, 10, QChar('0'));
    }
    if (p.isSet(QStringLiteral("pasta")))
        pedido.pasta = QDir(p.value(QStringLiteral("pasta"))).absolutePath() + QChar('/');
    pedido.mesmoComErros = p.isSet(QStringLiteral("mesmo-com-erros"));
    // The ini is checked after every argument, so a usage mistake is reported even without a
    // readable ini.
    if (!checkIni(env))
        return 2;
    const remessa::ResultadoPacote r = remessa::gerarPacote(pedido);
    if (!r.ok) {
        env.err << r.mensagem << "\n";
        return 2;
    }
    env.out << r.mensagem << "\n";
    return 0;
}

} // namespace vestra::cli
