/*
 * Runs the consistency checks for one entity and month, optionally limited to the named modules.
 * All options are validated before the INI file and database are touched. verificar then walks the
 * modules and calls the CliObserver after each one, which prints that module's check lines while
 * the run continues. The closing messages go to the output stream, or to the error stream when the
 * run was refused or failed. Exit codes are ranked: refusal or failure gives 2, then cancellation
 * gives 130, then errors give 1, and otherwise 0.
 */
#include "cli/VerificarCommand.h"

#include "cli/Commands.h"
#include "consistency/Inconsistencias.h"
#include "db/Interrupcao.h"
#include "shell/DataModule.h"

#include <QCommandLineParser>

namespace vestra::cli {

const ajuda::Ajuda ajudaVerificar{
    "verificar",
    "verifica as inconsistências de um mês, sem gerar arquivos",
    "[--ini KOVA.INI] verificar --entidade NNN --mes MM [--modulos MOD,...]",
    "Executa, módulo a módulo, as verificações do TCE sobre os arquivos inteiros de um mês, sem gravar arquivos nem "
    "alterar a base de dados. Mostra uma linha por verificação e por módulo e substitui os logs dos módulos verificados "
    "(veja \"vestra-cli log\").\n\n"
    "Saída: 0 sem erros, 1 com erros, 2 recusada ou com falha.",
    {
        {"--entidade", "NNN", "código local da entidade (obrigatório)"},
        {"--mes", "MM", "mês de referência, de 01 a 12; 00 verifica a abertura do exercício (obrigatório)"},
        {"--modulos", "MOD,...", "somente estes módulos, separados por vírgula: PLA, CAD, LIC, PAT, CON, OBR, TES "
                                 "(sem a opção, todos)"},
    },
    "vestra-cli --ini demo/KOVA.INI verificar --entidade 001 --mes 01 --modulos CON,TES",
};


using namespace consistency;

namespace {

// The observer holds a reference to the stream, so the stream must outlive it; here both live
// inside verificarCommand.
class CliObserver : public VerificacaoObserver {
public:
    explicit CliObserver(QTextStream& out) : m_out(out) {}
    void moduloConcluido(const ResultadoModulo& m) override
    {
        for (const ResultadoCheck& c : m.checks) {
            // Checks that do not apply are hidden. Any status other than errors found or no errors
            // prints as "não implementado".
            if (c.status == StatusCheck::NaoSeAplica)
                continue;
            m_out << "  " << c.rotina.leftJustified(40) << ' '
                  << (c.status == StatusCheck::ErrosEncontrados ? QStringLiteral("Erros Encontrados")
                      : c.status == StatusCheck::SemErros       ? QStringLiteral("Sem Erros")
                                                                : QStringLiteral("não implementado"))
                  << '\n';
        }
        // The module line pads to 42 characters, the two-space indent plus the 40 used for check
        // names, so every status starts in the same column.
        m_out << m.legenda.leftJustified(42) << ' ' << (m.erros ? "Erros Encontrados" : "Sem Erros") << '\n';
        // Flushing after each module shows progress while later modules are still being checked.
        m_out.flush();
    }

private:
    QTextStream& m_out;
};

} // namespace

int verificarCommand(CliEnv& env)
{
    QCommandLineParser p;
    ajuda::declarar(p, ajudaVerificar);
    const QString usage = QStringLiteral(
        "Uso: vestra-cli [--ini CAMINHO] verificar --entidade NNN --mes MM (00 = abertura) [--modulos PLA,CAD,LIC,PAT,CON,OBR,TES]\n");
    // --entidade and --mes are both mandatory, and no positional argument is allowed.
    if (!p.parse(QStringList{QStringLiteral("verificar")} + env.args) || !p.positionalArguments().isEmpty()
        || !p.isSet("entidade") || !p.isSet("mes")) {
        if (!p.errorText().isEmpty())
            env.err << p.errorText() << "\n";
        env.err << usage;
        return 2;
    }
    PedidoVerificacao pedido;
    bool okEnt = false, okMes = false;
    pedido.empresa = p.value("entidade").toInt(&okEnt);
    const int mes = p.value("mes").toInt(&okMes);
    // The entity must be positive and the month 0 to 12. A month of "1" is stored as "01".
    if (!okEnt || !okMes || pedido.empresa <= 0 || mes < 0 || mes > 12) {
        env.err << "Entidade ou mês inválidos.\n" << usage;
        return 2;
    }
    pedido.mes = QStringLiteral("%1").arg(mes, 2, 10, QChar('0'));
    if (p.isSet("modulos")) {
        // Codes are trimmed and empty pieces are skipped, so "CON, TES" and "CON,,TES" both work.
        // Each code must be a known log module that is also in the verification list. Duplicates
        // are not removed.
        for (const QString& codigo : p.value("modulos").split(QChar(','), Qt::SkipEmptyParts)) {
            const validation::LogModuleInfo* info = validation::findLogModule(codigo.trimmed());
            const bool verificavel = info && std::any_of(modulosVerificacao().begin(), modulosVerificacao().end(),
                                                         [&](const ModuloVerificacao& m) { return m.modulo == info->module; });
            if (!verificavel) {
                env.err << "Módulo desconhecido: " << codigo.trimmed() << "\n" << usage;
                return 2;
            }
            pedido.modulos.push_back(info->module);
        }
        // An empty list is a mistake, not "every module".
        if (pedido.modulos.empty()) {
            env.err << "Nenhum módulo informado em --modulos.\n" << usage;
            return 2;
        }
    }
    // The INI file is checked only after the options, so option mistakes are reported without
    // needing it.
    if (!checkIni(env))
        return 2;
    shell::DataModule dm(env.iniPath);
    CliObserver obs(env.out);
    const ResultadoVerificacao r = verificar(dm, pedido, obs, db::flagInterrupcao());
    for (const Mensagem& m : r.mensagens) {
        // The stream is chosen once for the whole run, so all messages go to the same place.
        QTextStream& s = (r.recusado || r.falhou) ? env.err : env.out;
        s << m.titulo << ": " << m.texto << "\n";
    }
    env.out.flush();
    env.err.flush();
    // Refusal or failure is tested first, so such a run returns 2 even if it was also cancelled.
    if (r.recusado || r.falhou)
        return 2;
    if (r.cancelado) {
        env.err << "Progresso Cancelado\n";
        env.err.flush();
        return 130;
    }
    return r.erros ? 1 : 0;
}

} // namespace vestra::cli
