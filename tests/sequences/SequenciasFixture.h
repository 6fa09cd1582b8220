/*
 * Test base for the sequence updater: sets up an empty installation with three entities and five
 * DESDIS budget records, then offers seeders for commitments (DESPES) and liquidations (VIEWLIQ),
 * readers for their sequence columns and for PR_SEQGERENCIA, and rodar(), which builds a Pedido
 * and calls sequences::executar. Gravador records each message and each finished option sent to
 * the observer, so tests can check what was shown and the order in which options ended. rodar()
 * resets m_obs, so it holds only the latest run.
 */
#pragma once
// A small installation for the sequence updater: the exercise 2017, the
// executive (1701), the chamber (1702) and a fund without court code, and a
// handful of budget records. Tests add the events they need.
#include "db/Statement.h"
#include "demo/DemoBuilder.h"
#include "support/TestInstallation.h"
#include "sequences/Sequencias.h"
#include "shell/DataModule.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace vestra::test {

// Observer that only stores; mostrou() compares a message's texto exactly, not as a substring.
struct Gravador : sequences::SequenciasObserver {
    std::vector<sequences::Mensagem> mensagens;
    std::vector<sequences::ResultadoOpcao> concluidas;
    void mensagem(const sequences::Mensagem& m) override { mensagens.push_back(m); }
    void opcaoConcluida(const sequences::ResultadoOpcao& r) override { concluidas.push_back(r); }
    bool mostrou(const QString& texto) const
    {
        for (const auto& m : mensagens)
            if (m.texto == texto)
                return true;
        return false;
    }
};

// Budget records of the fixture.
enum Ficha {
    kOrcamentaria = 1,     // executive, budget
    kRestoNaoProc = 2,     // executive, 3211 non-processed remainders
    kExtraOutra = 3,       // executive, extra-budget outside 3211: never numbered
    kCamara = 4,           // chamber, budget
    kRestoProc = 5,        // executive, 3211 processed remainders
};

class SequenciasFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_demo = test::instalacaoVazia(m_dir.filePath("inst"));
        m_dm = std::make_unique<shell::DataModule>(m_demo.iniPath);
        exec("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO', '2017')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 1701, 1)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CÂMARA', 1702, 2)");
        // Entity 3 has a NULL CODAUDESP, which the refusal tests for entity 3 rely on.
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', NULL, 3)");
        // Only records 2 and 5 carry a BALCO starting with 3211, and only record 5 has RPROC 'S'.
        const char* desdis = "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (?, ?, ?, ?, ?)";
        exec(desdis, {int(kOrcamentaria), 1, "N", QVariant(), "N"});
        exec(desdis, {int(kRestoNaoProc), 1, "S", "321110000", "N"});
        exec(desdis, {int(kExtraOutra), 1, "S", "218810000", "N"});
        exec(desdis, {int(kCamara), 2, "N", QVariant(), "N"});
        exec(desdis, {int(kRestoProc), 1, "S", "321120000", "S"});
    }

    db::Attachment& att() { return m_dm->conexao(); }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        db::Transaction tra(att());
        db::execute(att(), tra, sql, params);
        tra.commit();
    }
    std::vector<db::Row> query(const QString& sql, const QVariantList& params = {})
    {
        db::Transaction tra(att(), db::Transaction::Mode::ReadOnly);
        return db::queryAll(att(), tra, sql, params);
    }
    qint64 escalar(const QString& sql, const QVariantList& params = {})
    {
        const auto rows = query(sql, params);
        // -1 covers both an empty result and a NULL, which lets seqLiq and ultSeq report
        // unnumbered or missing rows as -1.
        return rows.empty() || rows[0].isNull(0) ? -1 : rows[0].toInt64(0);
    }

    // The defaults give a positive 'OR' commitment of 100 on the budget record; annulment tests
    // pass a negative value with 'AN' or 'DA'.
    void empenho(int pkemp, int nempg, const QDate& data, int ficha = kOrcamentaria, double valor = 100, const char* tpem = "OR")
    {
        exec("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, TPEM, FICHA) VALUES (?, ?, ?, ?, ?, ?)",
             {pkemp, nempg, data, valor, tpem, ficha});
    }
    // A negative valor seeds an annulment of liquidation, which is numbered under
    // ESTORNOLIQUIDACAO rather than LIQUIDACAO.
    void liquidacao(int pkemp, int numsub, const QDate& data, double valor = 10)
    {
        exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, ?, ?, ?)", {pkemp, numsub, data, valor});
    }
    // LIQSEQ_ORDCRONOL of one VIEWLIQ row (-1 for NULL).
    qint64 seqLiq(int pkemp, int numsub)
    {
        return escalar("SELECT LIQSEQ_ORDCRONOL FROM VIEWLIQ WHERE PKEMP = ? AND NUMSUB = ?", {pkemp, numsub});
    }
    std::map<std::pair<int, int>, qint64> todasLiq()
    {
        std::map<std::pair<int, int>, qint64> m;
        for (const auto& r : query("SELECT PKEMP, NUMSUB, LIQSEQ_ORDCRONOL FROM VIEWLIQ"))
            m[{r.toInt(0), r.toInt(1)}] = r.isNull(2) ? -1 : r.toInt64(2);
        return m;
    }
    // The default IDPESSOA 1701 is the executive's court code, not its EMPRESA 1.
    qint64 ultSeq(const QString& mes, const QString& tabela, int idpessoa = 1701)
    {
        return escalar("SELECT ULTSEQ FROM PR_SEQGERENCIA WHERE IDPESSOA = ? AND ANO = '2017' AND MES = ? AND TABELA = ?",
                       {idpessoa, mes, tabela});
    }

    // The order in which options run is set by executar, not by the order of the set passed in.
    sequences::Resumo rodar(const QString& mes, std::set<sequences::Opcao> opcoes, int empresa = 1,
                            sequences::Remessa remessa = sequences::Remessa::Mensal)
    {
        sequences::Pedido p;
        p.empresa = empresa;
        p.mes = mes;
        p.remessa = remessa;
        p.selecionadas = std::move(opcoes);
        // A fresh Gravador for each run keeps messages of earlier runs from satisfying mostrou().
        m_obs = Gravador();
        return sequences::executar(*m_dm, p, m_obs);
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
    std::unique_ptr<shell::DataModule> m_dm;
    Gravador m_obs;
};

} // namespace vestra::test
