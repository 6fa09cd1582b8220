/*
 * Implements the enviados subcommand, which lists or changes the ENVIADO_TCE marks of one table.
 * The arguments are parsed against ajudaEnviados; the one positional word is the action, and the
 * other options fill a FiltroEnvio. listar fetches every row and prints those the filter accepts.
 * limpar and marcar first count the rows they would change and stop with code 2, and write only
 * when --confirmar is given, reporting a failed write through the user message translator.
 */
#include "cli/EnviadosCommand.h"

#include "cli/Commands.h"
#include "maintenance/Envio.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"

#include <QCommandLineParser>

namespace vestra::cli {

const ajuda::Ajuda ajudaEnviados{
    "enviados",
    "controle de dados enviados ao TCE: listar | limpar | marcar",
    "[--ini KOVA.INI] enviados listar|limpar|marcar --tabela T [--enviados S|N] [--descricao X] [--codigo X] "
    "[--confirmar]",
    "Mostra e muda as marcas de envio (ENVIADO_TCE) dos cadastros que o TCE recebe uma vez só. limpar passa as marcas "
    "de S para N, para que os registros sejam enviados de novo na próxima remessa; marcar passa para S. Os dois mudam, "
    "numa só instrução, todos os registros que o filtro mostra; sem --confirmar só informam quantos seriam mudados.",
    {
        {"--tabela", "T", "plano-contabil, receitas, projetos, despesas, contas-fornecedores ou contas-bancarias "
                          "(obrigatório)"},
        {"--enviados", "S|N", "somente os registros já enviados (S) ou não enviados (N)"},
        {"--descricao", "X", "somente os registros cuja descrição contém X"},
        {"--codigo", "X", "somente os registros deste código (no plano de contas, nas receitas e nos projetos, "
                                "os que começam por X)"},
        {"--confirmar", nullptr, "limpar, marcar: grava a mudança"},
    },
    "vestra-cli --ini demo/KOVA.INI enviados limpar --tabela receitas --codigo 1112 --confirmar",
    {"listar", "limpar", "marcar"},
};


using namespace maintenance;

namespace {

// Usage printed on every argument error, listing the table names that are accepted.
const QString kUso = QStringLiteral(
    "Uso: vestra-cli [--ini CAMINHO] enviados listar|limpar|marcar --tabela T [--enviados S|N] [--descricao X] [--codigo X] "
    "[--confirmar]\n"
    "     T: plano-contabil, receitas, projetos, despesas, contas-fornecedores, contas-bancarias\n"
    "     limpar: ENVIADO_TCE 'S' passa a 'N'; marcar: passa a 'S' (sem --confirmar apenas informa quantos)\n");

int listar(CliEnv& env, shell::DataModule& dm, TabelaEnvio t, const FiltroEnvio& filtro)
{
    // The header comes from titulosColunas, and rows are printed with the same " | " separator.
    env.out << titulosColunas(t).join(QStringLiteral(" | ")) << "\n";
    int n = 0;
    for (const LinhaEnvio& l : listarEnvio(dm.conexao(), t)) {
        // Every row is fetched, and the filter is applied here in the client.
        if (!filtro.aceita(t, l))
            continue;
        // A blank mark is shown as a space, so the first column is never empty.
        QStringList campos{l.enviado.isEmpty() ? QStringLiteral(" ") : l.enviado};
        // Only supplier accounts get the extra seq column, which is empty when the row has none.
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
    ajuda::declarar(p, ajudaEnviados);
    // Exactly one positional word is required: the action.
    if (!p.parse(QStringList{QStringLiteral("enviados")} + env.args) || p.positionalArguments().size() != 1) {
        if (!p.errorText().isEmpty())
            env.err << p.errorText() << "\n";
        env.err << kUso;
        return 2;
    }
    const QString acao = p.positionalArguments().first();
    // The parser accepts any word, so the action is checked against the three known ones here.
    if (acao != QStringLiteral("listar") && acao != QStringLiteral("limpar") && acao != QStringLiteral("marcar")) {
        env.err << kUso;
        return 2;
    }
    // An unrecognized --tabela name yields an empty optional, which is refused with the usage.
    const std::optional<TabelaEnvio> tabela = tabelaDoNomeCli(p.value(QStringLiteral("tabela")));
    if (!tabela) {
        env.err << "Tabela inválida.\n" << kUso;
        return 2;
    }
    FiltroEnvio filtro;
    filtro.descricao = p.value(QStringLiteral("descricao"));
    filtro.codigo = p.value(QStringLiteral("codigo"));
    if (p.isSet(QStringLiteral("enviados"))) {
        // Trimmed and upper-cased, so " s " is read as "S".
        const QString e = p.value(QStringLiteral("enviados")).trimmed().toUpper();
        if (e != QStringLiteral("S") && e != QStringLiteral("N")) {
            env.err << kUso;
            return 2;
        }
        filtro.enviados = e == QStringLiteral("S");
    }
    // The INI is opened only after all arguments are valid.
    if (!checkIni(env))
        return 2;
    shell::DataModule dm(env.iniPath);
    if (acao == QStringLiteral("listar"))
        return listar(env, dm, *tabela, filtro);

    const bool marcar = acao == QStringLiteral("marcar");
    // Without --confirmar this only counts the rows that would change and exits with 2, writing
    // nothing.
    if (!p.isSet(QStringLiteral("confirmar"))) {
        const qint64 n = contarMudancaEnvio(dm.conexao(), *tabela, filtro, marcar);
        env.out << n << " registro(s) a alterar.\n"
                << "Você está prestes a modificar a condição de envio dos registros para o SIM AM\n"
                << "Deseja realmente executar o procedimento?\n"
                << "(use --confirmar para gravar)\n";
        return 2;
    }
    qint64 n = 0;
    // A write error from the database is turned into the user-facing message, with exit code 2.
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
