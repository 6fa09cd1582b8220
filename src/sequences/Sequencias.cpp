/*
 * Drives one run of the sequence updater. It builds the fixed option table, finds the entity's
 * court code and the effective month, and holds a row lock on the entity for the whole run. It
 * then calls each selected option in table order: Tabela options through the routine rotinaTabela
 * returns, NoLugar options through numerarNoLugar, all sharing one ContextoNumeracao. Gaps,
 * refusals, database errors and interruptions become per-option statuses and observer messages. A
 * gap, a failure or an aborting refusal stops the run.
 */
#include "sequences/Sequencias.h"

#include "db/DbError.h"
#include "sequences/NumeracaoNoLugar.h"
#include "sequences/TabelasEventos.h"
#include "db/Interrupcao.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"

#include <memory>

namespace vestra::sequences {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

std::vector<OpcaoInfo> montarOpcoes()
{
    using T = TipoOpcao;
    // Run order: every sequence after the ones it reads (liquidations before
    // payments, bank and cash movements before payments, deposits, realizable
    // movements, debt write-offs and transfers).
    return {
        {Opcao::ViewliqQuant, "CkViewliqQuant", "Liquidação Quantitativa de Empenho", "Liquidação Quantitativa de Empenho", T::Tabela},
        {Opcao::ViewliqQuantEst, "CkViewliqQuantEst", "Liquidação Quantitativa de Empenho (Estorno)",
         "Estorno de Liquidação Quantitativa de Empenho", T::Tabela},
        {Opcao::EmpenhosAN, "CkEmpenhosAN", "Empenhos (Estorno)", "Estorno de Empenho.", T::NoLugar},
        {Opcao::Liquidacao, "CkLiquidacao", "Liquidação", "Liquidação.", T::NoLugar},
        {Opcao::LiquidacaoAN, "CkLiquidacaoAN", "Liquidação (Estorno)", "Anulação de Liquidação.", T::NoLugar},
        {Opcao::DocFiscalEst, "CkDocFiscalEst", "Documento Fiscal de Liquidação (Estorno)",
         "Estorno de Documento Fiscal de Liquidação.", T::Tabela},
        {Opcao::Acao, "CkAcao", "Movimento Ação", "Movimento Ação.", T::Tabela},
        {Opcao::Indicador, "CkIndicador", "Movimento Indicador", "Movimento Indicador.", T::Tabela},
        {Opcao::Diario, "CkDiario", "Diário Contabilidade", "Diário Contabilidade.", T::Tabela},
        {Opcao::Diario_Caixa, "CkDiario_Caixa", "Movimento Diário Caixa", "Movimento Diário de Caixa.", T::Tabela},
        {Opcao::Diario_Banco, "CkDiario_Banco", "Movimento Diário Conta Bancária", "Movimento Diário de Conta Bancária.", T::Tabela},
        {Opcao::Diario_BancoEst, "CkDiario_BancoEst", "Movimento Diário Conta Bancária (Estorno)",
         "Estorno de Movimento Diário de Conta Bancária.", T::Tabela},
        {Opcao::Diario_CaixaEst, "CkDiario_CaixaEst", "Movimento Diário Caixa (Estorno)", "Estorno de Movimento Diário de Caixa.",
         T::Tabela},
        {Opcao::Acao_NCorr, "CkAcao_NCorr", "Ação Não Correlacionada", "Ação Não Correlacionada.", T::NoLugar},
        {Opcao::Pagamentos, "CkPagamentos", "Pagamentos", "Pagamentos", T::Tabela},
        {Opcao::PagamentosAN, "CkPagamentosAN", "Pagamentos (Estorno)", "Estorno de Pagamentos", T::Tabela},
        {Opcao::MovReal, "CkMovReal", "Movimento Realizável", "Movimento Realizável.", T::Tabela},
        {Opcao::DepRestitu, "CkDepRestitu", "Depósitos e Valores Restituíveis do Passivo", "Movimento Depósito Restituível.", T::Tabela},
        {Opcao::DepRestituEst, "CkDepRestituEst", "Depósitos e Valores Restituíveis do Passivo (Estorno)",
         "Estorno de Movimento Depósito Restituível.", T::Tabela},
        {Opcao::TransfRepasse, "CkTransfRepasse", "Transferência Financeira", "Transferência Financeira.", T::Tabela},
        {Opcao::AditConv, "CkAditConv", "Aditivo de Convênio", "Aditivo de Convênio.", T::NoLugar},
        {Opcao::Intervencao, "CkIntervencao", "Intervenção", "Intervenção.", T::NoLugar},
        {Opcao::Autoriz, "CkAutoriz", "Autorizador Despesa", "Autorizador de Despesa.", T::NoLugar},
        {Opcao::BaixaDivida, "CkBaixaDivida", "Baixa de Dívida Fundada", "Baixa Dívida Fundada", T::Tabela},
        {Opcao::BaixaDividaEst, "CkBaixaDividaEst", "Baixa de Dívida Fundada (Estorno)", "Estorno de Baixa Dívida Fundada", T::Tabela},
        {Opcao::MovimentoProgr, "CkMovimentoProgr", "Movimento Programa", "Movimento Programa.", T::Tabela},
        {Opcao::ConsComb, "CkConsComb", "Consumo de Combustível", "Consumo de Combustível.", T::Tabela},
        {Opcao::DiarioArrec, "CkDiarioArrec", "Diário de Arrecadação", "Diário Arrecadacao.", T::Tabela},
        {Opcao::DiarioArrecEst, "CkDiarioArrecEst", "Diário de Arrecadação (Estorno)", "Estorno de Receita do Diário de Arrecadação ",
         T::Tabela},
        {Opcao::Conciliacao, "CkConciliacao", "Conciliação", "Conciliação.", T::Tabela},
        {Opcao::TransfEstorno, "CkTransfEstorno",
         "Transferência Financeira (Estorno)\rNÃO TEM INFORMAÇÃO, Ingresso e Egresso em TransferenciaFinanceira", QString(),
         T::SemRotina},
        {Opcao::MovBem, "CkMovBem", "Movimentação de Bens", QString(), T::SemRotina},
        {Opcao::BemEmpenhoEst, "CkBemEmpenhoEst", "Estorno dos Empenhos de Bens", QString(), T::SemRotina},
    };
}

} // namespace

QString OpcaoInfo::nome() const
{
    // Drops the first two characters and lowers the rest, so "CkDiario_Banco" gives
    // "diario_banco". Every checkBox in the table starts with "Ck".
    return checkBox.mid(2).toLower();
}

const std::vector<OpcaoInfo>& opcoes()
{
    // Built on the first call and kept for the program's life, so the references info returns and
    // the pointers opcaoPorNome returns stay valid. C++ makes the initialisation of a local static
    // thread-safe.
    static const std::vector<OpcaoInfo> todas = montarOpcoes();
    return todas;
}

const OpcaoInfo& info(Opcao id)
{
    // A linear search over the table. An Opcao missing from the table is reported as
    // std::logic_error, not as a user message.
    for (const auto& o : opcoes())
        if (o.id == id)
            return o;
    throw std::logic_error("unknown option");
}

const OpcaoInfo* opcaoPorNome(const QString& nome)
{
    // The argument is trimmed and lowered for each comparison, so " Diario " and "DIARIO" both
    // find the Diario option. Unknown names give nullptr.
    for (const auto& o : opcoes())
        if (o.nome() == nome.trimmed().toLower())
            return &o;
    return nullptr;
}

QString mesEfetivo(const Pedido& pedido)
{
    // Opening and closing force their month whatever pedido.mes holds. For Mensal only the first
    // two characters are kept: "03" stays "03", and "3" stays "3".
    switch (pedido.remessa) {
    case Remessa::Abertura:
        return QStringLiteral("01");
    case Remessa::Encerramento:
        return QStringLiteral("12");
    case Remessa::Mensal:
        break;
    }
    return pedido.mes.left(2);
}

QString SQL_MEMO(const QString& sql, const QString& nome, const QString& observacao)
{
    // A block starts with a header line naming it; the name "Pagamento" gives "--***** (Pagamento)
    // ****...". A blank or whitespace-only observation is left out. Otherwise the observation
    // follows the header and a blank line, before the SQL.
    QString t = QStringLiteral("\n--***** (") + nome + QStringLiteral(") ****************************\n\n");
    if (!observacao.trimmed().isEmpty())
        t += observacao + QStringLiteral("\n\n");
    return t + sql + QStringLiteral("\n");
}

Resumo executar(shell::DataModule& dm, const Pedido& pedido, SequenciasObserver& obs)
{
    Resumo r;
    r.Erros = 0;
    // The effective month is fixed before anything can refuse the run, so even a refused summary
    // names the month it concerned.
    const QString MES1 = mesEfetivo(pedido);
    r.mes = MES1;
    // Marks the run refused, sets the error flag, keeps the message as the final one and sends it
    // to the observer. It returns a copy of r, so each refusal point can return it directly.
    auto recusar = [&](const Mensagem& m) {
        r.recusado = true;
        r.Erros = 1;
        r.mensagemFinal = m;
        obs.mensagem(m);
        return r;
    };

    QString MEXER, IDPESSOA;
    // One update of an entity at a time. Each option deletes its month's
    // rows and inserts them again in a transaction of its own: two runs at
    // once (two users, or a run started twice) would each miss what the
    // other had not committed yet and store the month's events twice under
    // the same numbers. The entity's row is held locked until the run ends
    // (nothing is written to it; the transaction rolls back at the end); a
    // second run waits for the first and is then refused by the engine's
    // conflict, with nothing done.
    std::unique_ptr<db::Transaction> guarda;
    try {
        // MEXER is the client's exercise year. If several entities share the requested local code,
        // the last match's court code is kept.
        MEXER = dm.cliente().mexer.trimmed();
        for (const auto& e : dm.entidades())
            if (e.empresa == pedido.empresa)
                IDPESSOA = e.codaudesp.trimmed();
        // An entity without a court code is refused before the lock is taken and before any option
        // runs.
        if (IDPESSOA.isEmpty())
            return recusar({kAtencao, QStringLiteral("Entidade não possui Código do Órgão do TCE cadastrado no sistema"),
                            Mensagem::Icone::Aviso});
        QString trava;
        // A true result from TRAVA_ENTIDADE refuses the run, and the text it fills in becomes the
        // message body.
        if (dm.TRAVA_ENTIDADE(IDPESSOA, MES1, MEXER, &trava))
            return recusar({QStringLiteral("Procedimento Bloqueado"), trava, Mensagem::Icone::Erro});
        // The lock's transaction is opened only after the checks. It lives in guarda until
        // executar returns, across every option's own transaction.
        guarda = std::make_unique<db::Transaction>(dm.conexao());
        // Only the lock matters here: the rows read are discarded, and this transaction is never
        // committed.
        db::queryAll(dm.conexao(), *guarda, QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ? WITH LOCK"),
                     {pedido.empresa});
    } catch (const std::exception& e) {
        // Errors while preparing, including a lock conflict with another run, become a refusal
        // with the translated message. executar never lets them escape as exceptions.
        const shell::UserMessage m = shell::mensagemUsuario(e);
        return recusar({m.caption, m.text, Mensagem::Icone::Erro});
    }
    // The opening and closing remessas always rebuild the journal of their period.
    std::set<Opcao> selecionadas = pedido.selecionadas;
    // Diario is added even when nothing was ticked, so an opening or closing run is never refused
    // for an empty selection.
    if (pedido.remessa != Remessa::Mensal)
        selecionadas.insert(Opcao::Diario);
    if (selecionadas.empty())
        return recusar({kAtencao, QStringLiteral("Selecione pelo menos uma das Opções!"), Mensagem::Icone::Aviso});

    // One context serves every option of the run. The routines read the connection, codes, month
    // and remessa from it and report through its observer.
    ContextoNumeracao ctx{dm.conexao(), IDPESSOA, MEXER, MES1, obs, pedido.porEventoAutocommit, pedido.remessa};
    // Iterating the option table rather than the selection keeps the fixed run order, whatever
    // order the boxes were ticked in.
    for (const OpcaoInfo& o : opcoes()) {
        if (!selecionadas.count(o.id))
            continue;
        // Checked between options: an interruption lets the option already finished stand and
        // skips the rest. No result is recorded for the skipped options.
        if (db::interrompido()) {
            r.interrompido = true;
            break;
        }
        ResultadoOpcao res{o.id};
        bool parar = false;
        switch (o.tipo) {
        case TipoOpcao::SemRotina:
            res.status = StatusOpcao::SemRotina;
            break;
        case TipoOpcao::Tabela:
        case TipoOpcao::NoLugar: {
            // A Tabela option without a routine is reported as NaoImplementada. It neither calls
            // the observer's opcaoIniciada nor stops the run.
            const RotinaTabela* tabela = o.tipo == TipoOpcao::Tabela ? rotinaTabela(o.id) : nullptr;
            if (o.tipo == TipoOpcao::Tabela && !tabela) {
                res.status = StatusOpcao::NaoImplementada;
                break;
            }
            obs.opcaoIniciada(o);
            try {
                // The routine's result replaces res as a whole, so opcao and status are set again
                // after it.
                res = tabela ? (*tabela)(ctx) : numerarNoLugar(o.id, ctx);
                res.opcao = o.id;
                res.status = StatusOpcao::Numerada;
            } catch (const LacunaSequencia& l) {
                // A gap sets the error flag and always stops the run. The warning text comes from
                // the exception.
                r.Erros = 1;
                res.status = StatusOpcao::Lacuna;
                obs.mensagem({QStringLiteral("Aviso"), l.texto, Mensagem::Icone::Aviso});
                parar = true;
            } catch (const RecusaOpcao& recusa) {
                r.Erros = 1;
                res.status = StatusOpcao::Recusada;
                obs.mensagem({QStringLiteral("Aviso"), recusa.texto, Mensagem::Icone::Aviso});
                // A refusal always sets the error flag, but stops the run only when the routine
                // asked for it. pagamentos throws with abortar false, so the options after it
                // still run; exigirMovimentoParaRealizavel throws with true.
                parar = recusa.abortar;
            } catch (const std::exception& e) {
                // The option's transaction rolled back with the exception.
                // After Ctrl+C that is the interruption, not an error.
                if (db::interrompido()) {
                    r.interrompido = true;
                    break;
                }
                // The closing message must not report success.
                r.Erros = 1;
                // Any other exception counts as a database failure. The option's transaction is
                // already gone with the exception, so the option wrote nothing.
                res.status = StatusOpcao::Falha;
                const shell::UserMessage m = shell::mensagemUsuario(e);
                obs.mensagem({m.caption, m.text, Mensagem::Icone::Erro});
                parar = true;
            }
            break;
        }
        }
        if (r.interrompido)
            break;
        // Every option reached is recorded, including refused and failed ones, before deciding
        // whether to stop.
        r.resultados.push_back(res);
        obs.opcaoConcluida(res);
        if (parar)
            break;
    }
    // An interruption overrides both success and error. The flag is set and the final message is
    // kept in the summary, but it is not sent to the observer.
    if (r.interrompido) {
        r.Erros = 1;
        r.mensagemFinal = {QStringLiteral("Aviso"), QStringLiteral("Progresso Cancelado"), Mensagem::Icone::Aviso};
        return r;
    }

    // Erros stays 0 only when no option gapped, was refused or failed. NaoImplementada and
    // SemRotina results leave it at 0.
    r.mensagemFinal = r.Erros == 0
                          ? Mensagem{QStringLiteral("OK"), QStringLiteral("Atualização de Códigos Realizada com Sucesso"), Mensagem::Icone::Informacao}
                          : Mensagem{QStringLiteral("OK"), QStringLiteral("Ocorreu erro na atualização de sequencias"), Mensagem::Icone::Erro};
    obs.mensagem(r.mensagemFinal);
    return r;
}

} // namespace vestra::sequences
