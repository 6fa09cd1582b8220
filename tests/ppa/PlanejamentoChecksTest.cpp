// The plan's whole-file checks as the inconsistency checker calls them: from
// a row context alone (entity, month, year), through the one check registry.
#include "PpaFixture.h"

#include "remessa/Layout.h"
#include "validation/CdsLogErros.h"
#include "validation/TMSG.h"

using namespace vestra;
using namespace vestra::test;

namespace {

class PlanejamentoChecksTest : public PpaFixture {
protected:
    // Runs the registered check `nome` for the entity 1701 in `mes`; the log's
    // records as "FILE|LINE|DESCRIPTION|RESOLVER".
    QStringList verificar(const char* nome, const QString& mes, bool& logou)
    {
        // The lookup goes by the check's registered name in the single registry instance; a name
        // that is not registered yields null, which EXPECT_NE reports with the name before the
        // helper returns an empty list, so a misspelt name fails the test instead of crashing it.
        const remessa::CheckEntry* check = remessa::LayoutRegistry::instance().findCheck(QString::fromLatin1(nome));
        EXPECT_NE(check, nullptr) << nome;
        if (!check)
            return {};
        // The run context carries what the checks filter by: entity 1701 as both the owning and
        // the executing entity, 2017 in Mexer, company 1, and the month given by the test.
        remessa::RunContext run;
        run.IDPESSOA = QStringLiteral("1701");
        run.IDPESSOA_EXECUTORA = QStringLiteral("1701");
        run.Mexer = QStringLiteral("2017");
        run.mes = mes;
        run.empresa = 1;
        // Messages go through TMSG into this log, so after the check runs, log.records() holds
        // exactly what that check logged during this call.
        validation::CdsLogErros log;
        validation::TMSG msg(log);
        db::Attachment& att = m_dm->conexao();
        // RowContext takes separate write and read transactions; here both are opened on the
        // fixture's one connection.
        db::Transaction write(att);
        db::Transaction read(att);
        remessa::RowContext ctx(run, msg, *m_dm, att, write, read);
        // The check's boolean result is written to the caller's flag. In these tests it is
        // expected to be true whenever records are expected.
        logou = check->run(ctx);
        QStringList out;
        // The multi-argument arg(DESCRICAO, RESOLVER) fills %3 and %4 in a single pass, so a '%'
        // inside a description is not taken as a placeholder by the later substitution.
        for (const auto& r : log.records())
            out << QStringLiteral("%1|%2|%3|%4").arg(r.ARQUIVO).arg(r.LINHA).arg(r.DESCRICAO, r.RESOLVER);
        return out;
    }
};

// No sequence update runs here, so the movement tables are empty and each movement check logs one
// line-0 record pointing to the updater.
TEST_F(PlanejamentoChecksTest, WithoutMovementsTheUpdaterIsAskedFor)
{
    bool logou = false;
    EXPECT_EQ(verificar("MovimentoPrograma_MSG", "01", logou),
              QStringList{"MovimentoPrograma|0|Atualização de código sequencial para o arquivo não foi realizado.|"
                          "Execute o procedimento de atualização de sequência de códigos.\rMÓDULO Vestra - ATU. SEQUÊNCIAS - MOVIMENTO PROGRAMA"});
    EXPECT_TRUE(logou);
    // The flag is overwritten by this second call and is not checked again.
    EXPECT_EQ(verificar("MovimentoAcao_MSG", "01", logou),
              QStringList{"MovimentoAcao|0|Atualização de código sequencial para o arquivo não foi realizado.|"
                          "Execute o procedimento de atualização de sequência de códigos.\rMÓDULO Vestra - ATU. SEQUÊNCIAS - MOVIMENTO AÇÃO"});
}

TEST_F(PlanejamentoChecksTest, IndicatorMovementsAreCheckedAgainstTheCourtsTables)
{
    // Goal 102: program 11 has no public code (kept NULL, not inherited);
    // program 10's code becomes 11, outside the court's table.
    exec("INSERT INTO PPA_METAS (CODMETA, CODLEI, CODPROG, UNIDADE, TIPO_LANC, TIPOINDICADOR, TIPONATUREZA) "
         "VALUES (102, 1, 2, 'UN', 'NV', '7', 'H')");
    // Expected results below depend on this change: program 10's indicators 100 and 101 are
    // reported with public code 11, which is missing from the court's table, while goal 102 of
    // program 11 is reported as having no public code.
    exec("UPDATE PPA_PROGRAMA SET TCE_PUBLICO = '11' WHERE CODPROG = 1");
    // The checks read the movement tables, which only the sequence updater fills, so the updater
    // must succeed for month 01 first.
    ASSERT_EQ(sequencias("01").Erros, 0);
    bool logou = false;
    // %1 takes the program number and %2 the indicator number; for example, arg(10).arg(100)
    // points to program 10, indicator 100.
    const QString publico = QStringLiteral("MÓDULO PPA - CADASTRO DE PROGRAMAS E METAS DO PPA \r(PROGRAMA Nº %1, INDICADOR Nº %2)");
    const QString naoExiste = QStringLiteral("ERRO 17: O tipo do público alvo não existe na tabela padrão do TCE.\rTabela padrão TCE TipoPublicoAlvo");
    EXPECT_EQ(verificar("MovimentoIndicador_INCONS", "01", logou),
              (QStringList{
                  "MovimentoIndicador|1|" + naoExiste + "|" + publico.arg(10).arg(100),
                  "MovimentoIndicador|2|ERRO 16: A combinação entre Tipo de Indicador e Natureza do Indicador não existe na tabela padrão do TCE. "
                  "\rTabela padrão TCE TipoXNaturezaIndicador|MÓDULO PPA - CADASTRO DE PROGRAMAS DO PPA/LDO - (CÓDIGO LEI Nº 1, "
                  "PROGRAMA Nº 10, META (INDICADOR) Nº 101)",
                  "MovimentoIndicador|2|" + naoExiste + "|" + publico.arg(10).arg(101),
                  "MovimentoIndicador|2|ERRO 1457: Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE. |"
                  "MÓDULO PPA - CADASTRO DE UNIDADE DE MEDIDA (CÓDIGO LEI Nº 1, PROGRAMA Nº 10, META (INDICADOR) Nº 101)",
                  "MovimentoIndicador|3|ERRO 17: O tipo do público alvo não foi informado no cadastro.|" + publico.arg(11).arg(102),
              }));
    EXPECT_TRUE(logou);
}

TEST_F(PlanejamentoChecksTest, ActionMovementsAreCheckedPerRow)
{
    ASSERT_EQ(sequencias("01").Erros, 0);
    // The action's product is stored 0 when it has none; an unknown kind.
    exec("UPDATE PR_MOVIMENTOACAO SET IDPESSOA = '1701', TIPOEXECUCAO = NULL WHERE CODACAO = 501");
    bool logou = false;
    const QStringList l = verificar("MovimentoAcao_MSG", "01", logou);
    EXPECT_TRUE(logou);
    EXPECT_EQ(l, (QStringList{
                     "MovimentoAcao|1|Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE. |"
                     "MÓDULO PPA - CADASTRO DE UNIDADE DE MEDIDA (SIGLA )",
                     "MovimentoAcao|1|ERRO 36: O código da Natureza da Ação não existe na tabela padrão do TCE. |"
                     "MÓDULO PPA - CADASTRO DE PROJETO E ATIVIDADE.\r(PROGRAMA Nº 11, AÇÃO Nº 501, PROJETO ATIVIDADE Nº 2002)",
                     "MovimentoAcao|1|ERRO 37: O código do Tipo de Execução da Ação não existe na tabela padrão do TCE.\r"
                     "Tabela padrão TCE TipoExecucaoAcao|MÓDULO PPA - INFORMAR IMEDIATAMENTE O SUPORTE DA DRAVONI.\r"
                     "(PROGRAMA Nº 11, AÇÃO Nº 501)",
                     "MovimentoAcao|4|Tipo de unidade de medida não informado ou não existe na tabela padrão do TCE. |"
                     "MÓDULO PPA - CADASTRO DE UNIDADE DE MEDIDA (SIGLA )",
                     "MovimentoAcao|4|ERRO 36: O código da Natureza da Ação não existe na tabela padrão do TCE. |"
                     "MÓDULO PPA - CADASTRO DE PROJETO E ATIVIDADE.\r(PROGRAMA Nº 11, AÇÃO Nº 501, PROJETO ATIVIDADE Nº 2002)",
                     "MovimentoAcao|4|ERRO 37: O código do Tipo de Execução da Ação não existe na tabela padrão do TCE.\r"
                     "Tabela padrão TCE TipoExecucaoAcao|MÓDULO PPA - INFORMAR IMEDIATAMENTE O SUPORTE DA DRAVONI.\r"
                     "(PROGRAMA Nº 11, AÇÃO Nº 501)",
                 }));
}

} // namespace
