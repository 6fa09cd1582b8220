/*
 * Runs leis. atualizar brings laws and acts into the catalogue and prints counts; listar prints
 * the catalogue as '|'-separated rows after a header, then a count. Every argument is checked
 * before checkIni and before any database access. A LeiAtoError from either action is printed and
 * returns 2.
 */
#include "cli/LeisCommand.h"
#include "cli/Commands.h"

#include "db/Transaction.h"
#include "maintenance/LeiAto.h"
#include "shell/DataModule.h"

namespace vestra::cli {

const ajuda::Ajuda ajudaLeis{
    "leis",
    "cadastro de leis e atos: atualizar | listar",
    "[--ini KOVA.INI] leis atualizar\n[--ini KOVA.INI] leis listar [--enviados S|N]",
    "atualizar traz para o cadastro de leis e atos do Vestra (PR_LEIATO) as leis e atos do produto de contabilidade e "
    "a lei de diárias, como o botão Atualizar da janela de leis e atos.\n\n"
    "listar mostra o cadastro, um ato por linha, com os campos separados por \"|\".",
    {
        {"--enviados", "S|N", "listar: somente os atos já enviados (S) ou ainda não enviados (N) ao TCE"},
    },
    "vestra-cli --ini demo/KOVA.INI leis listar --enviados N",
    {"atualizar", "listar"},
};


namespace {

const char* const kUso = "Uso: vestra-cli [--ini CAMINHO] leis atualizar\n"
                         "     vestra-cli [--ini CAMINHO] leis listar [--enviados S|N]\n";

// Absent values print as empty text, so every row keeps the same number of '|' fields.
QString opcional(const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); }
QString opcional(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }

int atualizar(CliEnv& env)
{
    shell::DataModule dm(env.iniPath);
    // The daily-allowance law file is located from the "D" path of CaminhoDB.
    const QString arquivo = maintenance::caminhoLeiDiarias(dm.CaminhoDB(QStringLiteral("D")));
    const maintenance::AtualizacaoLeiAto r = maintenance::atualizarLeiAto(dm.conexao(), arquivo);
    env.out << "Atos incluídos: " << r.incluidos << "\n";
    env.out << "Atos atualizados: " << r.atualizados << "\n";
    // The removed count is printed only when something was removed.
    if (r.removidos > 0)
        env.out << "Leis do PPA removidas: " << r.removidos << "\n";
    return 0;
}

int listar(CliEnv& env, const QString& enviados)
{
    shell::DataModule dm(env.iniPath);
    db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
    // Reads in a read-only transaction. enviados is empty when --enviados was not given.
    const auto linhas = maintenance::listarLeiAto(dm.conexao(), tra, enviados);
    // The column order here must match the order of campos below.
    env.out << "CODIGO|KOVA_CODIGO|KOVA_LEIATO|TB|TIPO_COD|TIPO|ESCOPO_COD|ESCOPO|DTLEI|ANOLEI|ANOINICIAL|EXCLUIDO_SIMAM|"
               "ENVIADO_TCE\n";
    for (const auto& l : linhas) {
        // Text fields are trimmed, and DTLEI is printed as a date only, or empty when invalid.
        const QStringList campos = {QString::number(l.CODIGO),
                                    opcional(l.KOVA_CODIGO),
                                    l.KOVA_LEIATO.trimmed(),
                                    l.TB.trimmed(),
                                    opcional(l.TIPO_COD),
                                    l.TIPO.trimmed(),
                                    opcional(l.ESCOPO_COD),
                                    l.ESCOPO.trimmed(),
                                    l.DTLEI.isValid() ? l.DTLEI.date().toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                    l.ANOLEI.trimmed(),
                                    l.ANOINICIAL.trimmed(),
                                    l.EXCLUIDO_SIMAM.trimmed(),
                                    l.ENVIADO_TCE.trimmed()};
        env.out << campos.join(QChar('|')) << "\n";
    }
    env.out << linhas.size() << " ato(s)\n";
    return 0;
}

} // namespace

int leisCommand(CliEnv& env)
{
    QStringList args = env.args;
    if (args.isEmpty()) {
        env.err << kUso;
        return 2;
    }
    const QString acao = args.takeFirst();
    QString enviados;
    // Only listar accepts an option, and only --enviados followed by a value. Any other token is a
    // usage error. Given twice, the last value wins.
    while (!args.isEmpty()) {
        const QString opt = args.takeFirst();
        if (acao == QStringLiteral("listar") && opt == QStringLiteral("--enviados") && !args.isEmpty()) {
            // Trimmed and upper-cased, so "s" and " n " are accepted.
            enviados = args.takeFirst().trimmed().toUpper();
            if (enviados != QStringLiteral("S") && enviados != QStringLiteral("N")) {
                env.err << kUso;
                return 2;
            }
        } else {
            env.err << kUso;
            return 2;
        }
    }
    // Checked after the options, so `leis foo` with no further arguments also ends here.
    if (acao != QStringLiteral("atualizar") && acao != QStringLiteral("listar")) {
        env.err << kUso;
        return 2;
    }
    if (!checkIni(env))
        return 2;
    try {
        return acao == QStringLiteral("atualizar") ? atualizar(env) : listar(env, enviados);
    } catch (const maintenance::LeiAtoError& e) {
        env.err << e.message() << "\n";
        return 2;
    }
}

} // namespace vestra::cli
