#include "cli/PacoteCommand.h"

#include "cli/Commands.h"
#include "cli/TodasEntidades.h"
#include "remessa/Pacote.h"

#include <QCommandLineParser>
#include <QDir>

namespace vestra::cli {

int pacoteCommand(CliEnv& env)
{
    if (pedeTodasEntidades(env.args))
        return executarTodasEntidades(env, pacoteCommand, QStringLiteral("pacote"));
    QCommandLineParser p;
    p.addOption({QStringLiteral("entidade"), QString(), QStringLiteral("NNN")});
    p.addOption({QStringLiteral("mes"), QString(), QStringLiteral("MM")});
    p.addOption({QStringLiteral("remessa"), QString(), QStringLiteral("TIPO"), QStringLiteral("mensal")});
    p.addOption({QStringLiteral("pasta"), QString(), QStringLiteral("DIR")});
    p.addOption({QStringLiteral("mesmo-com-erros"), QString()});
    const QString usage = QStringLiteral(
        "Uso: vestra-cli [--ini CAMINHO] pacote --entidade NNN|todas --mes MM "
        "[--remessa mensal|abertura|encerramento|reenvio-licitacao] [--pasta DIR] [--mesmo-com-erros]\n");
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
    pedido.empresa = p.value(QStringLiteral("entidade")).toInt(&ok);
    if (!ok || pedido.empresa <= 0) {
        env.err << "Entidade inválida.\n" << usage;
        return 2;
    }
    const QString tipo = p.value(QStringLiteral("remessa"));
    bool achou = false;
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
        const int mes = p.value(QStringLiteral("mes")).toInt(&ok);
        if (!p.isSet(QStringLiteral("mes")) || !ok || mes < 1 || mes > 12) {
            env.err << "Mês inválido.\n" << usage;
            return 2;
        }
        pedido.mes = QStringLiteral("%1").arg(mes, 2, 10, QChar('0'));
    }
    if (p.isSet(QStringLiteral("pasta")))
        pedido.pasta = QDir(p.value(QStringLiteral("pasta"))).absolutePath() + QChar('/');
    pedido.mesmoComErros = p.isSet(QStringLiteral("mesmo-com-erros"));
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
