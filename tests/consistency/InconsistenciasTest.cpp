/*
 * Tests the inconsistency check `verificar` and two registry checks. The `Verificacao` fixture
 * builds an empty installation with three entities and fills its own LayoutRegistry with one check
 * per routine of `tabelaVerificacao()`. Each check appends its name to `m_rodados` and, depending
 * on `m_comErro`, `m_cancelaEm` and `m_falhaEm`, logs an error, raises the shared cancel flag or
 * throws a DbError. A test sets those fields, calls `rodar`, then inspects the result and the
 * per-module XML logs through `log()`. `ChecksCadastro` instead calls one registry check directly
 * on a RowContext over a read-only transaction.
 */
#include "consistency/Inconsistencias.h"
#include "db/DbError.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "remessa/Layout.h"
#include "remessa/layouts/Cadastros.h"
#include "shell/DataModule.h"
#include "support/TestInstallation.h"
#include "validation/CdsLogErros.h"
#include "validation/LogFile.h"
#include "validation/TMSG.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::consistency;
using validation::LogModule;

namespace {

// A file that cannot be opened reads as the text "<missing>", not as an empty array, so a deleted
// log never equals a log that was saved empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// An installation with an executive (kind 1) and a chamber (kind 2), and a
// registry of stand-in checks that record which ran, in order.
class Verificacao : public ::testing::Test {
protected:
    // Entity 3 has a NULL CODAUDESP and no entity 9 exists; RefusesWithoutEntityOrCourtCode
    // depends on both. The CADCLI row gives the run year 2017.
    void SetUp() override
    {
        m_inst = test::instalacaoVazia(m_dir.filePath("inst"));
        shell::DataModule dm(m_inst.iniPath);
        db::Attachment& att = dm.conexao();
        db::Transaction tra(att);
        db::execute(att, tra, "INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
        db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)");
        db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CÂMARA', 1702, 2)");
        db::execute(att, tra, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'SEM CÓDIGO', NULL, 3)");
        // The rows are committed before any check is registered, so each `verificar` opens its own
        // DataModule and sees them.
        tra.commit();
        // Each routine of the table becomes one check under its own module and name, with an empty
        // layout. The name is captured by value, so each lambda reports the right routine. The
        // tests read the `this` members at the moment the check runs, not when it is registered.
        for (const ItemVerificacao& item : tabelaVerificacao()) {
            const QString nome = item.rotina;
            m_checks.addCheck({item.modulo, nome, QString(), false, [this, nome](remessa::RowContext& ctx) {
                                   m_rodados << nome;
                                   // Error logging is tested first: a name in `m_comErro` returns
                                   // true right after logging, so a name that is also
                                   // `m_cancelaEm` or `m_falhaEm` never cancels or throws.
                                   if (m_comErro.contains(nome)) {
                                       // Writes one record whose description is "Erro de " plus
                                       // the routine name;
                                       // ErrorsMarkTheirModuleAndOnlyCheckedModulesRun reads this
                                       // text back from the CON log.
                                       ctx.msg.Log(nome, "Erro de " + nome, "MÓDULO TESTE", 0);
                                       return true;
                                   }
                                   // Raising the flag does not end this check, which still returns
                                   // false; whatever stops the run happens after it returns.
                                   if (nome == m_cancelaEm)
                                       m_cancelar.store(true);
                                   // The thrown DbError makes the database failure the run reports
                                   // as `falhou`.
                                   if (nome == m_falhaEm)
                                       throw db::DbError("falha simulada");
                                   return false;
                               }});
        }
        // Kept so `log()` can build module log paths after SetUp.
        m_pastaLogs = m_inst.pastaLogs;
    }

    // An empty `modulos` asks for every module, which is why the first test gets seven results.
    // The run list and the cancel flag are reset on each call, so a second `rodar` in one test
    // starts fresh. `m_comErro`, `m_cancelaEm` and `m_falhaEm` carry over.
    ResultadoVerificacao rodar(int empresa, const QString& mes, std::vector<LogModule> modulos = {})
    {
        shell::DataModule dm(m_inst.iniPath);
        PedidoVerificacao p;
        p.empresa = empresa;
        p.mes = mes;
        p.modulos = std::move(modulos);
        // The request holds only a pointer to the fixture's registry, so `m_checks` must outlive
        // the call.
        p.checks = &m_checks;
        VerificacaoObserver obs;
        m_rodados.clear();
        m_cancelar.store(false);
        return verificar(dm, p, obs, m_cancelar);
    }

    QString log(LogModule m) const { return validation::logFilePath(m_pastaLogs, m); }

    QTemporaryDir m_dir;
    demo::DemoResult m_inst;
    QString m_pastaLogs;
    // Filled in SetUp and read through the pointer in PedidoVerificacao instead of the built-in
    // checks.
    remessa::LayoutRegistry m_checks;
    QStringList m_rodados, m_comErro;
    QString m_cancelaEm, m_falhaEm;
    // Atomic because the checks raise it inside `verificar` while the run polls it.
    std::atomic<bool> m_cancelar{false};
};

TEST_F(Verificacao, EachKindAndMonthRunsItsOwnChecksInOrder)
{
    // `planejamento` lists the planning module's checks; `outros` lists those of the later
    // modules. Their concatenation must match the run order exactly.
    struct Case { int empresa; const char* mes; QStringList planejamento; QStringList outros; };
    const QStringList orcamento = {"ProgramacaoFinanceira_MSG271", "ConsolidacaoLOA_MSG_2", "PrevisaoInicialReceita_MSG",
                                   "PrevisaoAtualizadaReceita_MSG_2", "PrevisaoInicialDespesa_MSG_2", "AlteracaoOrcamentaria_MSG",
                                   "ProgramacaoFinanceira_MSG"};
    const QStringList movimento = {"MovimentoIndicador_INCONS", "MovimentoPrograma_MSG", "MovimentoAcao_MSG"};
    const Case cases[] = {
        // Opening of the executive: the movement and closing checks, no budget check, no registry check.
        {1, "00", QStringList{"FonteReceita_MSG"} + movimento
                      + QStringList{"MovimentoAcaoAno_INCONS", "MedidaEsperadaObjetivoMilenio_MSG5025", "ProgramaXIndicador_MSG_FECHAMENTO"},
         {"VencedorLicitacao_INCON", "SaldoAnteriorBem_INCONS", "Bem_MSGDETALHE", "MovimentoContabilMensal_INCONS",
          "ResponsabilidadeTecnica_MSG", "ContaBancaria_MSG"}},
        // A month of another kind of entity: the budget checks only.
        {2, "03", QStringList{"FonteReceita_MSG"} + orcamento,
         {"LeiAto_MSG_2", "CadastroSecretario_MSG_2", "VencedorLicitacao_INCON", "SaldoAnteriorBem_INCONS", "Bem_MSGDETALHE",
          "Convenio_INCONS", "Empenho_MSG", "Liquidacao_MSG_2", "EstornoLiquidacao_MSG_2", "Pagamento_MSG_2",
          "ResponsabilidadeTecnica_MSG", "ContaBancaria_MSG"}},
        // A month of the executive: budget, movement and guidelines-law checks.
        {1, "03", QStringList{"FonteReceita_MSG"} + orcamento + movimento
                      + QStringList{"MetasAnuaisLDO_MSG", "RenunciaReceitaLDO_MSG_2", "ExpansaoDespesaContinuada_MSG"},
         {"LeiAto_MSG_2", "CadastroSecretario_MSG_2", "VencedorLicitacao_INCON", "SaldoAnteriorBem_INCONS", "Bem_MSGDETALHE",
          "Convenio_INCONS", "Empenho_MSG", "Liquidacao_MSG_2", "EstornoLiquidacao_MSG_2", "Pagamento_MSG_2",
          "ResponsabilidadeTecnica_MSG", "ContaBancaria_MSG"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.empresa) + " " + c.mes);
        const ResultadoVerificacao r = rodar(c.empresa, c.mes);
        // The run list is compared as a whole, so a missing, extra or reordered check in any
        // module fails the case.
        EXPECT_EQ(m_rodados, c.planejamento + c.outros);
        // All seven modules are reported whatever the kind and month, Planejamento first and
        // Tesouraria last.
        ASSERT_EQ(r.modulos.size(), 7u);
        EXPECT_EQ(r.modulos[0].legenda, QStringLiteral("Módulo Planejamento"));
        EXPECT_EQ(r.modulos[6].legenda, QStringLiteral("Módulo Tesouraria"));
        EXPECT_FALSE(r.erros);
        ASSERT_EQ(r.mensagens.size(), 1u);
        EXPECT_EQ(r.mensagens[0].texto, QStringLiteral("Verificação concluída sem erros."));
        // Every module's log was replaced, the opening's empty registry log included.
        for (const ModuloVerificacao& m : modulosVerificacao())
            EXPECT_TRUE(validation::loadLogFile(log(m.modulo)).empty());
    }
}

TEST_F(Verificacao, ErrorsMarkTheirModuleAndOnlyCheckedModulesRun)
{
    // Empenho_MSG belongs to the CON module, so only the second result, CON, carries errors.
    m_comErro = {"Empenho_MSG"};
    const ResultadoVerificacao r = rodar(1, "03", {LogModule::CON, LogModule::CAD});
    ASSERT_EQ(r.modulos.size(), 2u);
    EXPECT_EQ(r.modulos[0].modulo, LogModule::CAD); // the fixed order, not the order asked
    EXPECT_FALSE(r.modulos[0].erros);
    EXPECT_TRUE(r.modulos[1].erros);
    EXPECT_TRUE(r.erros);
    ASSERT_EQ(r.mensagens.size(), 1u);
    EXPECT_EQ(r.mensagens[0].texto, QStringLiteral("Inconsistências encontradas!\nVerifique o relatório de Log de erros."));
    const auto con = validation::loadLogFile(log(LogModule::CON));
    ASSERT_EQ(con.size(), 1u);
    EXPECT_EQ(con[0].DESCRICAO, QStringLiteral("Erro de Empenho_MSG"));
    // PLA was not asked for, so its log is neither replaced nor created in the fresh installation.
    EXPECT_FALSE(QFile::exists(log(LogModule::PLA)));

    // With no module checked nothing runs and the check ends clean.
    const ResultadoVerificacao nada = rodar(1, "03", {LogModule::INT});
    // No check of the table runs under INT, so asking for INT alone gives no module result and
    // still the clean message.
    EXPECT_TRUE(nada.modulos.empty());
    EXPECT_EQ(nada.mensagens.back().texto, QStringLiteral("Verificação concluída sem erros."));
}

// Cancel is tested between every two checks (the accounting module's last
// two included); the unfinished module keeps its previous log, and a
// cancelled check is never reported clean.
TEST_F(Verificacao, CancelStopsBetweenChecksAndIsNeverReportedClean)
{
    // The CON log is saved empty and its bytes are kept, so the later comparison shows that the
    // cancelled module left that file untouched.
    validation::saveLogFile(log(LogModule::CON), {});
    const QByteArray antes = readAll(log(LogModule::CON));
    validation::saveLogFile(log(LogModule::OBR), {});
    m_cancelaEm = "EstornoLiquidacao_MSG_2";
    m_comErro = {"VencedorLicitacao_INCON"};
    // The OBR log is removed before the run, so its absence afterwards shows the cancelled run
    // never wrote one.
    QFile::remove(log(LogModule::OBR));
    // The flag is raised inside EstornoLiquidacao_MSG_2 of the CON module. Pagamento_MSG_2, the
    // next CON check, and the later modules' checks never run.
    const ResultadoVerificacao r = rodar(1, "03");
    EXPECT_TRUE(r.cancelado);
    EXPECT_FALSE(m_rodados.contains("Pagamento_MSG_2"));
    EXPECT_FALSE(m_rodados.contains("ResponsabilidadeTecnica_MSG"));
    ASSERT_EQ(r.modulos.size(), 4u); // PLA, CAD, LIC, PAT finished
    EXPECT_EQ(readAll(log(LogModule::CON)), antes);
    EXPECT_FALSE(QFile::exists(log(LogModule::OBR)));
    // Cancellation comes first, then the error message, because VencedorLicitacao_INCON logged in
    // a module that finished.
    ASSERT_EQ(r.mensagens.size(), 2u);
    EXPECT_EQ(r.mensagens[0].texto, QStringLiteral("Análise cancelada pelo usuário!"));
    EXPECT_EQ(r.mensagens[1].texto, QStringLiteral("Inconsistências encontradas!\nVerifique o relatório de Log de erros."));

    // `m_cancelaEm` is still set, so this second run also cancels; with no error logged the only
    // message is the cancellation, never the clean one.
    m_comErro.clear();
    const ResultadoVerificacao limpo = rodar(1, "03");
    ASSERT_TRUE(limpo.cancelado);
    ASSERT_EQ(limpo.mensagens.size(), 1u);
    EXPECT_EQ(limpo.mensagens[0].texto, QStringLiteral("Análise cancelada pelo usuário!"));
}

// The throw comes from the LIC module, so only PLA and CAD finish and the LIC log keeps the bytes
// saved before the run.
TEST_F(Verificacao, DatabaseErrorStopsTheRunAndKeepsThatModulesLog)
{
    validation::saveLogFile(log(LogModule::LIC), {});
    const QByteArray antes = readAll(log(LogModule::LIC));
    m_falhaEm = "VencedorLicitacao_INCON";
    const ResultadoVerificacao r = rodar(1, "03");
    EXPECT_TRUE(r.falhou);
    EXPECT_EQ(readAll(log(LogModule::LIC)), antes);
    EXPECT_FALSE(m_rodados.contains("Bem_MSGDETALHE"));
    EXPECT_EQ(r.modulos.size(), 2u);
}

// Entity 9 has no TABEMPRESA row and entity 3 has no court code; both are refused before any check
// runs.
TEST_F(Verificacao, RefusesWithoutEntityOrCourtCode)
{
    EXPECT_EQ(rodar(9, "03").mensagens.at(0).texto, QStringLiteral("Selecione uma Entidade."));
    EXPECT_EQ(rodar(3, "03").mensagens.at(0).texto,
              QStringLiteral("Entidade não possui Código do Órgão do TCE cadastrado no sistema"));
    EXPECT_TRUE(m_rodados.isEmpty());
}

// The two registry checks on a small registry.
class ChecksCadastro : public ::testing::Test {
protected:
    // No rows are added here; each test brings its own SQL.
    void SetUp() override { m_inst = test::instalacaoVazia(m_dir.filePath("inst")); }

    // Every statement of `sql`, split on ';' with empty parts skipped, runs in one committed
    // transaction. The check then runs on a fresh log, and its return value must match whether it
    // logged anything.
    std::vector<validation::LogRecord> rodar(bool (*check)(remessa::RowContext&), const QString& ano, const QString& sql)
    {
        shell::DataModule dm(m_inst.iniPath);
        db::Attachment& att = dm.conexao();
        if (!sql.isEmpty()) {
            db::Transaction w(att);
            for (const QString& s : sql.split(';', Qt::SkipEmptyParts))
                db::execute(att, w, s);
            w.commit();
        }
        validation::CdsLogErros log;
        validation::TMSG msg(log);
        remessa::RunContext run;
        // Only the year is set in the run context; LeiAto_MSG_2 asks for more scopes when the year
        // is 2013.
        run.Mexer = ano;
        db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
        // One read-only transaction is passed as both transactions of the RowContext, since these
        // checks only read.
        remessa::RowContext ctx(run, msg, dm, att, tra, tra);
        const bool erro = check(ctx);
        EXPECT_EQ(erro, !log.isEmpty());
        return log.records();
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_inst;
};

TEST_F(ChecksCadastro, MissingActsOfRequiredScopes)
{
    const QString ato = "INSERT INTO PR_LEIATO (CODIGO, ESCOPO_COD, EXCLUIDO_SIMAM) VALUES (%1, %2, '%3')";
    // Scope 16 only as a deleted act, scope 7 present: one record, line 0.
    auto r = rodar(remessa::LeiAto_MSG_2, "2017", ato.arg(1).arg(7).arg("N") + ";" + ato.arg(2).arg(16).arg("S"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].DESCRICAO, QStringLiteral("REGRA 5114: Ato do escopo \"Comissão de Recebimento de Bens\" não foi cadastrado."));
    EXPECT_EQ(r[0].RESOLVER, QStringLiteral(" MÓDULO Vestra/PPA - CADASTRO DE LEIS DIVERSAS."));
    // The record does not point at a file line, so LINHA is 0.
    EXPECT_EQ(r[0].LINHA, 0);
    EXPECT_EQ(r[0].ARQUIVO, QStringLiteral("LeiAto"));
    // In 2013 the political agents' act is required too.
    r = rodar(remessa::LeiAto_MSG_2, "2013", QString());
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].DESCRICAO.startsWith("REGRAS 5389 e 5390"));
}

TEST_F(ChecksCadastro, UnitsWithoutAuthoriserButNeverPower99)
{
    // 0102003 has no authoriser (LINHA 1). 0102004 has one. 9901001 is power 99. The entity's
    // action on 01-05-001 adds a unit with no authoriser (LINHA 2), while its action on 99-05-002
    // is skipped as power 99.
    const auto r = rodar(remessa::CadastroSecretario_MSG_2, "2017",
                         "INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, CODLO) VALUES (1, '01', '02', '003', '0102003');"
                         "INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, CODLO) VALUES (2, '01', '02', '004', '0102004');"
                         "INSERT INTO DESDIS (FICHA, PODER, ORGAO, UNIDADE, CODLO) VALUES (3, '99', '01', '001', '9901001');"
                         "INSERT INTO TABAUTORIZADOR (SEQ, CODLO) VALUES (1, '0102004');"
                         "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'P', 1701, 1);"
                         "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE) VALUES ('01', '05', '001');"
                         "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE) VALUES ('99', '05', '002');"
                         "INSERT INTO PPA_ACOES (CODACAO, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, 1, '01', '05', '001');"
                         "INSERT INTO PPA_ACOES (CODACAO, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (2, 1, '99', '05', '002')");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].DESCRICAO, QStringLiteral("REGRA 5117: O Poder: 01 Órgão: 02 Unidade: 003 não possui Autorizador de Despesa informado."));
    EXPECT_EQ(r[0].LINHA, 1);
    EXPECT_EQ(r[0].ARQUIVO, QStringLiteral("CadastroSecretario"));
    EXPECT_EQ(r[1].DESCRICAO, QStringLiteral("REGRA 5117: O Poder: 01 Órgão: 05 Unidade: 001 não possui Autorizador de Despesa informado."));
    EXPECT_EQ(r[1].LINHA, 2);
}

} // namespace
