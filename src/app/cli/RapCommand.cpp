/*
 * Runs the RAP sequence refresh. It reads the previous exercise's liquidations, lists the current
 * processed ones, has the maintenance layer copy the sequences across, and prints three counts.
 */
#include "cli/RapCommand.h"

#include "cli/Commands.h"
#include "maintenance/DocumentosContabeis.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"

namespace vestra::cli {

const ajuda::Ajuda ajudaRap{
    "rap",
    "sequências dos restos a pagar: atualizar",
    "[--ini KOVA.INI] rap atualizar",
    "Copia para cada liquidação de restos a pagar processados a sequência que a mesma liquidação tinha no exercício "
    "anterior, como o botão Atualizar Sequências da janela de restos a pagar.",
    {},
    "vestra-cli --ini demo/KOVA.INI rap atualizar",
    {"atualizar"},
};


namespace {

const char* const kUso = "Uso: vestra-cli [--ini CAMINHO] rap atualizar\n";

} // namespace

// Copies into every liquidation of a processed remainder the sequence the same
// liquidation had in the previous exercise, as "&Atualizar Sequências" does
// with no search in force.
int rapCommand(CliEnv& env)
{
    // Exactly one argument, "atualizar", is accepted. Anything else, including extra words, prints
    // the usage and returns 2.
    if (env.args != QStringList{QStringLiteral("atualizar")}) {
        env.err << kUso;
        return 2;
    }
    shell::DataModule dm(env.iniPath);
    maintenance::LiquidacoesAnteriores anteriores;
    try {
        // The previous exercise is read first, so when its database cannot be read the command
        // stops before touching the current one.
        anteriores = maintenance::lerLiquidacoesAnteriores(dm.conexaoAnt());
    } catch (const std::exception& e) {
        env.err << "Não foi possível ler a base de dados do exercício anterior; nenhuma sequência foi alterada.\n"
                << shell::mensagemUsuario(e).text << "\n";
        return 2;
    }
    const auto linhas = maintenance::listarLiqRP(dm.conexao());
    // semPar counts the current liquidations with no counterpart in the previous exercise.
    const maintenance::ResultadoAtualizaRP r = maintenance::atualizarSequenciasRP(dm.conexao(), linhas, anteriores);
    env.out << "Liquidações de RAP processados: " << linhas.size() << "\n";
    env.out << "Sequências atualizadas: " << r.atualizados << "\n";
    env.out << "Sem correspondência no exercício anterior: " << r.semPar << "\n";
    return 0;
}

} // namespace vestra::cli
