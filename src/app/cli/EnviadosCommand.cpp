#include "cli/EnviadosCommand.h"

#include "cli/Commands.h"
#include "maintenance/Envio.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"

#include <QCommandLineParser>

namespace vestra::cli {

using namespace maintenance;

namespace {

const QString kUso = QStringLiteral(
    "Uso: vestra-cli [--ini CAMINHO] enviados listar|limpar|marcar --tabela T [--enviados S|N] [--descricao X] [--codigo X] "
    "[--confirmar]\n"
    "     T: plano-contabil, receitas, projetos, despesas, contas-fornecedores, contas-bancarias\n"
    "     limpar: ENVIADO_TCE 'S' passa a 'N'; marcar: passa a 'S' (sem --confirmar apenas informa quantos)\n");

int listar(CliEnv& env, shell::DataModule& dm, TabelaEnvio t, const FiltroEnvio& filtro)
{
    env.out << titulosColunas(t).join(QStringLiteral(" | ")) << "\n";
    int n = 0;
    for (const LinhaEnvio& l : listarEnvio(dm.conexao(), t)) {
        if (!filtro.aceita(t, l))
            continue;
        QStringList campos{l.enviado.isEmpty() ? QStringLiteral(" ") : l.enviado};
        if (t == TabelaEnvio::ContasFornecedores)
            campos << (l.seq ? QString::number(*l.seq) : QString());
        for (const QString& c : l.colunas)
            campos << c.trimmed();
        env.out << campos.join(QStringLiteral(" | ")) << "\n";
        ++n;
    }
    env.out << n << " registro(s).\n";
    return 0;
}

} // namespace

int enviadosCommand(CliEnv& env)
{
    QCommandLineParser p;
    p.addOption({QStringLiteral("tabela"), QString(), QStringLiteral("T")});
    p.addOption({QStringLiteral("enviados"), QString(), QStringLiteral("S|N")});
    p.addOption({QStringLiteral("descricao"), QString(), QStringLiteral("X")});
    p.addOption({QStringLiteral("codigo"), QString(), QStringLiteral("X")});
    p.addOption({QStringLiteral("confirmar"), QString()});
    if (!p.parse(QStringList{QStringLiteral("enviados")} + env.args) || p.positionalArguments().size() != 1) {
        if (!p.errorText().isEmpty())
            env.err << p.errorText() << "\n";
        env.err << kUso;
        return 2;
    }
    const QString acao = p.positionalArguments().first();
    if (acao != QStringLiteral("listar") && acao != QStringLiteral("limpar") && acao != QStringLiteral("marcar")) {
        env.err << kUso;
        return 2;
    }
    const std::optional<TabelaEnvio> tabela = tabelaDoNomeCli(p.value(QStringLiteral("tabela")));
    if (!tabela) {
        env.err << "Tabela inválida.\n" << kUso;
        return 2;
    }
    FiltroEnvio filtro;
    filtro.descricao = p.value(QStringLiteral("descricao"));
    filtro.codigo = p.value(QStringLiteral("codigo"));
    if (p.isSet(QStringLiteral("enviados"))) {
        const QString e = p.value(QStringLiteral("enviados")).trimmed().toUpper();
        if (e != QStringLiteral("S") && e != QStringLiteral("N")) {
            env.err << kUso;
            return 2;
        }
        filtro.enviados = e == QStringLiteral("S");
    }
    if (!checkIni(env))
        return 2;
    shell::DataModule dm(env.iniPath);
    if (acao == QStringLiteral("listar"))
        return listar(env, dm, *tabela, filtro);

    const bool marcar = acao == QStringLiteral("marcar");
    if (!p.isSet(QStringLiteral("confirmar"))) {
        const qint64 n = contarMudancaEnvio(dm.conexao(), *tabela, filtro, marcar);
        env.out << n << " registro(s) a alterar.\n"
                << "Você está prestes a modificar a condição de envio dos registros para o SIM AM\n"
                << "Deseja realmente executar o procedimento?\n"
                << "(use --confirmar para gravar)\n";
        return 2;
    }
    qint64 n = 0;
    try {
        n = aplicarMudancaEnvio(dm.conexao(), *tabela, filtro, marcar);
    } catch (const std::exception& e) {
        env.err << "Erro ao Gravar o Registro!\n" << shell::mensagemUsuario(e).text << "\n";
        return 2;
    }
    env.out << n << " registro(s) alterado(s).\n";
    return 0;
}

} // namespace vestra::cli
