/*
 * Test base that builds an empty installation in a temporary directory, opens a DataModule on it
 * and seeds one client row and three entities, then offers small SQL helpers for seeding events
 * and reading PR_SEQGERENCIA. Each helper opens its own transaction on the DataModule's
 * connection, so exec() commits at once and query() reads in a read-only transaction. m_dir is
 * declared before m_demo and m_dm, so it is destroyed after them and the directory outlives the
 * database objects built in it.
 */
#pragma once
// A small installation for the sequence manager: the exercise 2017, the
// executive (1701, the client's CNPJ), the chamber (1702) and a fund (1703).
// Tests add the event rows and locks they need.
#include "db/Statement.h"
#include "db/Transaction.h"
#include "demo/DemoBuilder.h"
#include "sequences/GerenciaSequencias.h"
#include "shell/DataModule.h"
#include "support/TestInstallation.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vestra::test {

class SeqGerenciaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Its iniPath is what both the DataModule and the command-line children open.
        m_demo = test::instalacaoVazia(m_dir.filePath("inst"));
        m_dm = std::make_unique<shell::DataModule>(m_demo.iniPath);
        exec("INSERT INTO CADCLI (CLNT1, CGC, MEXER) VALUES ('MUNICIPIO', '76.543.210/0001-91', '2017')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC) VALUES (1, 'PREFEITURA', 1701, 1, '76.543.210/0001-91')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC) VALUES (2, 'CÂMARA', 1702, 2, '01.234.567/0001-95')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC) VALUES (3, 'FUNDO', 1703, 3, '12.345.678/0001-95')");
    }

    db::Attachment& att() { return m_dm->conexao(); }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        // commit is reached only when execute returns; a throwing statement skips it.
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
        // -1 stands both for no row and for a NULL first column, so callers cannot tell the two
        // apart; COUNT(*) never yields -1.
        return rows.empty() || rows[0].isNull(0) ? -1 : rows[0].toInt64(0);
    }
    // ULTSEQ of (entity, 2017, key, month); -1 when the row is missing.
    qint64 ult(int idpessoa, const char* tabela, const char* mes)
    {
        return escalar("SELECT ULTSEQ FROM PR_SEQGERENCIA WHERE IDPESSOA = ? AND ANO = '2017' AND TABELA = ? AND MES = ?",
                       {idpessoa, tabela, mes});
    }
    qint64 linhas() { return escalar("SELECT COUNT(*) FROM PR_SEQGERENCIA"); }

    // Finds the entity by its EMPRESA code among entidadesGerencia; a code that is not listed
    // gives a default-constructed EntidadeGerencia.
    sequences::EntidadeGerencia entidade(int empresa)
    {
        for (const auto& e : sequences::entidadesGerencia(att()))
            if (e.empresa == empresa)
                return e;
        return {};
    }

    // An event of a table with MES and DTLAN (most of the program's tables).
    void evento(const char* tabela, const char* idpessoa, int codigo, const QDate& dtlan, const char* numero = "CODIGO")
    {
        // Table and number-column names are spliced into the SQL text and only the values are
        // bound; MES is the zero-padded month of dtlan, e.g. 2017-02-05 gives '02'.
        exec(QStringLiteral("INSERT INTO %1 (IDPESSOA, %2, ANO, MES, DTLAN) VALUES (?, ?, ?, ?, ?)")
                 .arg(QString::fromLatin1(tabela), QString::fromLatin1(numero)),
             {idpessoa, codigo, dtlan.year(), QStringLiteral("%1").arg(dtlan.month(), 2, 10, QChar('0')), dtlan});
    }
    // An event of a table without DTLAN.
    void eventoMes(const char* tabela, const char* idpessoa, int codigo, int ano, const char* mes, const char* numero = "CODIGO",
                   const char* anoColuna = "ANO")
    {
        // The year column's name is a parameter, and mes is bound as given, with no padding.
        exec(QStringLiteral("INSERT INTO %1 (IDPESSOA, %2, %3, MES) VALUES (?, ?, ?, ?)")
                 .arg(QString::fromLatin1(tabela), QString::fromLatin1(numero), QString::fromLatin1(anoColuna)),
             {idpessoa, codigo, ano, mes});
    }

    QTemporaryDir m_dir;
    demo::DemoResult m_demo;
    std::unique_ptr<shell::DataModule> m_dm;
};

} // namespace vestra::test
