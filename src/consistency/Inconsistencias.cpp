/*
 * Runs the inconsistency checks for one entity and one month, module by module, and records the
 * run in the history. verificar wraps the observer in a counter and calls verificarModulos, then
 * builds a history record from the result and the counts. verificarModulos resolves the entity,
 * builds the run context, opens one read-only transaction and walks modulosVerificacao. For each
 * module it walks tabelaVerificacao, uses aplica to skip checks that do not apply, and runs each
 * check found in the registry. The shared log is cleared per module and saved to disk only when
 * that module finishes.
 */
#include "consistency/Inconsistencias.h"

#include "db/Interrupcao.h"
#include "db/Transaction.h"
#include "remessa/Layout.h"
#include "remessa/RegistroExecucao.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"
#include "validation/CdsLogErros.h"
#include "validation/LogFile.h"
#include "validation/TMSG.h"

#include <QDir>
#include <QElapsedTimer>
#include <map>
#include <algorithm>

namespace vestra::consistency {

using validation::LogModule;

// Built once on first call. The vector order is the run order and the order of the status rows the
// window receives.
const std::vector<ModuloVerificacao>& modulosVerificacao()
{
    static const std::vector<ModuloVerificacao> m = {
        {LogModule::PLA, QStringLiteral("Planejamento"), QStringLiteral("Módulo Planejamento")},
        {LogModule::CAD, QStringLiteral("Cadastrais"), QStringLiteral("Módulo Cadastro")},
        {LogModule::LIC, QStringLiteral("Licitação"), QStringLiteral("Módulo Licitação")},
        {LogModule::PAT, QStringLiteral("Patrimônio"), QStringLiteral("Módulo Patrimônio")},
        {LogModule::CON, QStringLiteral("Contábil"), QStringLiteral("Módulo Contábil")},
        {LogModule::OBR, QStringLiteral("Obras"), QStringLiteral("Módulo Obras")},
        {LogModule::TES, QStringLiteral("Tesouraria"), QStringLiteral("Módulo Tesouraria")},
    };
    return m;
}

const std::vector<ItemVerificacao>& tabelaVerificacao()
{
    using Q = Quando;
    // Within each module the rows run top to bottom. rotina is looked up by name through
    // findCheck, so a name absent from the registry turns into NaoImplementado rather than an
    // error.
    static const std::vector<ItemVerificacao> t = {
        {LogModule::PLA, QStringLiteral("FonteReceita_MSG"), Q::Sempre},
        {LogModule::PLA, QStringLiteral("ProgramacaoFinanceira_MSG271"), Q::NaoAbertura},
        {LogModule::PLA, QStringLiteral("ConsolidacaoLOA_MSG_2"), Q::NaoAbertura},
        {LogModule::PLA, QStringLiteral("PrevisaoInicialReceita_MSG"), Q::NaoAbertura},
        {LogModule::PLA, QStringLiteral("PrevisaoAtualizadaReceita_MSG_2"), Q::NaoAbertura},
        {LogModule::PLA, QStringLiteral("PrevisaoInicialDespesa_MSG_2"), Q::NaoAbertura},
        {LogModule::PLA, QStringLiteral("AlteracaoOrcamentaria_MSG"), Q::NaoAbertura},
        {LogModule::PLA, QStringLiteral("ProgramacaoFinanceira_MSG"), Q::NaoAbertura},
        {LogModule::PLA, QStringLiteral("MovimentoIndicador_INCONS"), Q::Executivo},
        {LogModule::PLA, QStringLiteral("MovimentoPrograma_MSG"), Q::Executivo},
        {LogModule::PLA, QStringLiteral("MovimentoAcao_MSG"), Q::Executivo},
        {LogModule::PLA, QStringLiteral("MovimentoAcaoAno_INCONS"), Q::ExecutivoAbertura},
        {LogModule::PLA, QStringLiteral("MedidaEsperadaObjetivoMilenio_MSG5025"), Q::ExecutivoAbertura},
        {LogModule::PLA, QStringLiteral("ProgramaXIndicador_MSG_FECHAMENTO"), Q::ExecutivoAbertura},
        {LogModule::PLA, QStringLiteral("MetasAnuaisLDO_MSG"), Q::ExecutivoNaoAbertura},
        {LogModule::PLA, QStringLiteral("RenunciaReceitaLDO_MSG_2"), Q::ExecutivoNaoAbertura},
        {LogModule::PLA, QStringLiteral("ExpansaoDespesaContinuada_MSG"), Q::ExecutivoNaoAbertura},
        {LogModule::CAD, QStringLiteral("LeiAto_MSG_2"), Q::NaoAbertura},
        {LogModule::CAD, QStringLiteral("CadastroSecretario_MSG_2"), Q::NaoAbertura},
        {LogModule::LIC, QStringLiteral("VencedorLicitacao_INCON"), Q::Sempre},
        {LogModule::PAT, QStringLiteral("SaldoAnteriorBem_INCONS"), Q::Desde2014},
        {LogModule::PAT, QStringLiteral("Bem_MSGDETALHE"), Q::Sempre},
        {LogModule::CON, QStringLiteral("MovimentoContabilMensal_INCONS"), Q::Abertura},
        {LogModule::CON, QStringLiteral("Convenio_INCONS"), Q::NaoAbertura},
        {LogModule::CON, QStringLiteral("Empenho_MSG"), Q::NaoAbertura},
        {LogModule::CON, QStringLiteral("Liquidacao_MSG_2"), Q::NaoAbertura},
        {LogModule::CON, QStringLiteral("EstornoLiquidacao_MSG_2"), Q::NaoAbertura},
        {LogModule::CON, QStringLiteral("Pagamento_MSG_2"), Q::NaoAbertura},
        {LogModule::OBR, QStringLiteral("ResponsabilidadeTecnica_MSG"), Q::Sempre},
        {LogModule::TES, QStringLiteral("ContaBancaria_MSG"), Q::Sempre},
    };
    return t;
}

namespace {

// Decides from the month and the entity kind whether a row runs. For example, with mes "00" on a
// kind "1" entity, ExecutivoAbertura is true and NaoAbertura is false. ano comes from the first
// four characters of mexer, and a non-numeric value converts to 0, which makes Desde2014 false.
bool aplica(Quando q, bool abertura, bool executivo, int ano)
{
    switch (q) {
    case Quando::Sempre: return true;
    case Quando::NaoAbertura: return !abertura;
    case Quando::Abertura: return abertura;
    case Quando::Executivo: return executivo;
    case Quando::ExecutivoAbertura: return executivo && abertura;
    case Quando::ExecutivoNaoAbertura: return executivo && !abertura;
    case Quando::Desde2014: return ano >= 2014;
    }
    // Reached only for a value outside the enumeration; such a row is treated as not applying.
    return false;
}

const QString kAtencao = QStringLiteral("Atenção");

} // namespace

namespace {

// Refusals and database failures return early with their message. Cancellation breaks out of the
// loops and still falls through to the closing messages.
ResultadoVerificacao verificarModulos(shell::DataModule& dm, const PedidoVerificacao& pedido, VerificacaoObserver& obs,
                                      const std::atomic<bool>& cancelar)
{
    ResultadoVerificacao r;
    // Marks the result refused, adds a warning and returns a copy of r, so a refusal ends the call
    // before any transaction opens or any log is written.
    auto recusar = [&](const QString& texto) {
        r.recusado = true;
        r.mensagens.push_back({kAtencao, texto, Mensagem::Icone::Aviso});
        return r;
    };
    // True when either the caller's flag or db::interrompido() reports a stop.
    auto cancelado = [&] { return cancelar.load() || db::interrompido(); };

    remessa::RunContext run;
    const shell::Entidade* entidade = nullptr;
    std::vector<shell::Entidade> entidades;
    try {
        run.Mexer = dm.cliente().mexer.trimmed().left(4);
        entidades = dm.entidades();
    } catch (const std::exception& e) {
        const shell::UserMessage m = shell::mensagemUsuario(e);
        r.falhou = true;
        r.mensagens.push_back({m.caption, m.text, Mensagem::Icone::Erro});
        return r;
    }
    // IDPESSOA_EXECUTORA takes the court code of the first kind "1" entity in list order that has
    // one. The selected entity is the last one whose empresa matches. The pointer refers into the
    // local vector, which is not modified afterwards.
    for (const auto& e : entidades) {
        if (e.tipo.trimmed() == QStringLiteral("1") && !e.codaudesp.isEmpty() && run.IDPESSOA_EXECUTORA.isEmpty())
            run.IDPESSOA_EXECUTORA = e.codaudesp;
        if (e.empresa == pedido.empresa)
            entidade = &e;
    }
    if (!entidade)
        return recusar(QStringLiteral("Selecione uma Entidade."));
    if (entidade->codaudesp.trimmed().isEmpty())
        return recusar(QStringLiteral("Entidade não possui Código do Órgão do TCE cadastrado no sistema"));
    // The month string is compared exactly, so only "00" selects the opening remessa. Every other
    // value is treated as a monthly one.
    const bool abertura = pedido.mes == QStringLiteral("00");
    const bool executivo = entidade->tipo.trimmed() == QStringLiteral("1");
    run.IDPESSOA = entidade->codaudesp.trimmed();
    run.TIPO_IDPESSOA = entidade->tipo;
    run.empresa = entidade->empresa;
    run.remessa = abertura ? remessa::Remessa::Abertura : remessa::Remessa::Mensal;
    // The opening check looks at January.
    run.mes = abertura ? QStringLiteral("01") : pedido.mes;
    run.periodo = remessa::periodoDe(run.remessa, run.mes);
    // For example, a mexer of "2014xx" gives Mexer "2014" and ano 2014.
    const int ano = run.Mexer.toInt();
    // A registry supplied in the request replaces the built-in one for every findCheck of this
    // run.
    const remessa::LayoutRegistry& registro = pedido.checks ? *pedido.checks : remessa::LayoutRegistry::instance();
    // The logs folder is created up front so the saveModuleLog calls below have somewhere to
    // write.
    const QString pastaLogs = dm.CaminhoDB(QStringLiteral("D"));
    QDir().mkpath(pastaLogs);

    validation::CdsLogErros log;
    // Every record any check logs reaches the observer immediately, before the module's file is
    // saved.
    log.setObserver([&obs](const validation::LogRecord& rec) { obs.registro(rec); });
    validation::TMSG msg(log);
    try {
        // The checks only read: one read-only transaction for the whole run.
        db::Attachment& att = dm.conexao();
        db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
        remessa::RowContext ctx(run, msg, dm, att, tra, tra);
        for (const ModuloVerificacao& m : modulosVerificacao()) {
            // An empty module list selects all seven modules. Otherwise, modules not listed are
            // skipped without a status row.
            if (!pedido.modulos.empty() && std::find(pedido.modulos.begin(), pedido.modulos.end(), m.modulo) == pedido.modulos.end())
                continue;
            if (cancelado()) {
                r.cancelado = true;
                break;
            }
            // Clearing here keeps each module's saved file limited to its own records.
            log.clear();
            ResultadoModulo mod;
            mod.modulo = m.modulo;
            mod.legenda = m.legenda;
            // The first applicable check skips the cancel test, because the module-level test just
            // above has already run.
            bool primeiro = true;
            for (const ItemVerificacao& item : tabelaVerificacao()) {
                if (item.modulo != m.modulo)
                    continue;
                if (!aplica(item.quando, abertura, executivo, ano)) {
                    mod.checks.push_back({item.rotina, StatusCheck::NaoSeAplica});
                    continue;
                }
                // Cancel is tested between every two checks; an unfinished
                // module gets no status and keeps its previous log.
                if (!primeiro && cancelado()) {
                    r.cancelado = true;
                    break;
                }
                primeiro = false;
                // A missing check neither runs nor counts as an error.
                const remessa::CheckEntry* check = registro.findCheck(item.rotina);
                if (!check) {
                    mod.checks.push_back({item.rotina, StatusCheck::NaoImplementado});
                    continue;
                }
                obs.checkIniciado(item.rotina);
                ctx.layout = check->layout;
                // layout and SEQ are reset before each check, because the same context object is
                // reused across all checks.
                ctx.SEQ = 1;
                const bool erro = check->run(ctx);
                // Once any check reports errors, the module stays flagged.
                mod.erros = mod.erros || erro;
                mod.checks.push_back({item.rotina, erro ? StatusCheck::ErrosEncontrados : StatusCheck::SemErros});
            }
            // A module stopped mid-way is not saved, not added to r.modulos and not reported
            // through moduloConcluido.
            if (r.cancelado)
                break;
            validation::saveModuleLog(log, pastaLogs, m.modulo);
            r.erros = r.erros || mod.erros;
            r.modulos.push_back(mod);
            obs.moduloConcluido(mod);
        }
    } catch (const std::exception& e) {
        // An exception thrown while a stop is requested counts as cancellation, not failure.
        // Modules already finished keep their saved logs and their errors flag.
        if (cancelado()) {
            r.cancelado = true;
        } else {
            // The module under way keeps its previous log.
            const shell::UserMessage m = shell::mensagemUsuario(e);
            r.falhou = true;
            r.mensagens.push_back({m.caption, m.text, Mensagem::Icone::Erro});
            return r;
        }
    }
    // Messages are queued in display order: the cancellation notice first, then either the errors
    // warning or the clean notice.
    if (r.cancelado)
        r.mensagens.push_back({kAtencao, QStringLiteral("Análise cancelada pelo usuário!"), Mensagem::Icone::Informacao});
    // A cancelled check is never reported clean: only the errors of the
    // modules that finished are reported after it.
    if (r.erros)
        r.mensagens.push_back({kAtencao, QStringLiteral("Inconsistências encontradas!\nVerifique o relatório de Log de erros."),
                               Mensagem::Icone::Erro});
    else if (!r.cancelado)
        r.mensagens.push_back({kAtencao, QStringLiteral("Verificação concluída sem erros."), Mensagem::Icone::Informacao});
    return r;
}

// Hands the calls on and counts the records per module and per file for the
// history record.
class ContagemVerificacao final : public VerificacaoObserver {
public:
    // m_doModulo counts the records since the last finished module and is credited to that
    // module's code. For example, three records logged during PLA give porModulo[PLA's code] = 3.
    // Records from a module cut short still count in porArquivo but never in porModulo.
    explicit ContagemVerificacao(VerificacaoObserver& obs) : m_obs(obs) {}
    void checkIniciado(const QString& rotina) override { m_obs.checkIniciado(rotina); }
    void moduloConcluido(const ResultadoModulo& m) override
    {
        porModulo[validation::logModuleInfo(m.modulo).code] = m_doModulo;
        m_doModulo = 0;
        m_obs.moduloConcluido(m);
    }
    void registro(const validation::LogRecord& rec) override
    {
        ++m_doModulo;
        ++porArquivo[rec.ARQUIVO];
        m_obs.registro(rec);
    }
    std::map<QString, int> porModulo, porArquivo;

private:
    VerificacaoObserver& m_obs;
    int m_doModulo = 0;
};

} // namespace

// Always writes one history record, whatever the outcome, including refusal, failure or
// cancellation.
ResultadoVerificacao verificar(shell::DataModule& dm, const PedidoVerificacao& pedido, VerificacaoObserver& obs,
                               const std::atomic<bool>& cancelar)
{
    // The wall-clock start goes into the record, while the monotonic timer measures the duration.
    const QDateTime inicio = QDateTime::currentDateTime();
    QElapsedTimer relogio;
    relogio.start();
    ContagemVerificacao contagem(obs);
    ResultadoVerificacao r = verificarModulos(dm, pedido, contagem, cancelar);
    remessa::RegistroHistorico h = remessa::RegistroHistorico::novo(remessa::TipoRegistro::Verificar, inicio, pedido.empresa);
    h.remessa = pedido.mes == QStringLiteral("00") ? QStringLiteral("abertura") : QStringLiteral("mensal");
    h.periodo = pedido.mes;
    h.errosPorModulo = contagem.porModulo;
    h.errosPorArquivo = contagem.porArquivo;
    // The outcome combines the four flags of the result.
    h.desfecho = remessa::desfechoDe(r.recusado, r.falhou, r.cancelado, r.erros);
    h.duracaoMs = relogio.elapsed();
    // For a refusal or failure, the last message is the refusal or error text, so that text is
    // what the history keeps.
    if ((r.recusado || r.falhou) && !r.mensagens.empty())
        h.mensagem = r.mensagens.back().texto;
    QString ano, pastaTrabalho;
    // The entity is looked up again only to fill idpessoa. On any exception, ano and pastaTrabalho
    // stay empty.
    try {
        pastaTrabalho = dm.varLocalServidor();
        ano = dm.cliente().mexer.trimmed().left(4);
        for (const shell::Entidade& e : dm.entidades())
            if (e.empresa == pedido.empresa)
                h.idpessoa = e.codaudesp.trimmed();
    } catch (const std::exception&) {
        // The record still goes to the history of the current year.
    }
    // An empty return means the record was appended. Otherwise the text is added as a warning, and
    // the result's flags stay as they were.
    const QString erro = remessa::anexarNoHistorico(dm.iniPath(), pastaTrabalho, ano, h);
    if (!erro.isEmpty())
        r.mensagens.push_back({QStringLiteral("Aviso"), erro, Mensagem::Icone::Aviso});
    return r;
}

} // namespace vestra::consistency
