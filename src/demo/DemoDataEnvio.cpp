// Demo data: sent marks of the six controlled tables and the entities' configuration.
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDate>

namespace vestra::demo {

namespace {

// Each controlled table gets a row already sent ("S") of codes no other area
// uses, and one row not yet sent is marked "N" explicitly, taken from rows
// whose mark is null (the remessa reads a null mark as "N", so no file
// changes), keeping at least one null row.
struct Tabela {
    const char* nome;
    const char* chave;
    const char* listadas; // the rows the control window lists
};

void marcarUmNao(db::Transaction& tra, db::Attachment& att, const Tabela& t)
{
    const QString nome = QString::fromLatin1(t.nome);
    const QString chave = QString::fromLatin1(t.chave);
    const QString onde = QString::fromLatin1(t.listadas);
    db::execute(att, tra,
                QStringLiteral("UPDATE %1 SET ENVIADO_TCE = 'N' WHERE %2 = (SELECT MIN(X.%2) FROM %1 X WHERE X.ENVIADO_TCE IS NULL "
                               "AND X.%3) AND NOT EXISTS (SELECT 1 FROM %1 Y WHERE Y.ENVIADO_TCE = 'N' AND Y.%3) "
                               "AND (SELECT COUNT(*) FROM %1 Z WHERE Z.ENVIADO_TCE IS NULL AND Z.%3) > 1")
                    .arg(nome, chave, onde));
}

} // namespace

void fillEnvioEntidade(db::Attachment& att, int ano, int escala)
{
    (void)escala;
    db::Transaction tra(att);
    auto exec = [&](const QString& sql, const QVariantList& p = {}) { db::execute(att, tra, sql, p); };

    // Rows already sent, one per table.
    exec(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, D_C, IDENTIFICADOR_SUP_FINAN, ENVIADO_TCE) "
                        "VALUES ('9100000000000000000', 'CONTA DE CONTROLE JÁ ENVIADA', 'A', 'S', 'D', 'P', 'S')"));
    exec(QStringLiteral("INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, TIPO, VALIDO, ENVIADO_TCE) "
                        "VALUES ('9100.00.00.00.00', '9100.00.00.00.00', 'RECEITA JÁ ENVIADA', 'A', 'S', 'S')"));
    exec(QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME, ENVIADO_TCE) VALUES (9100, 'ATIVIDADE JÁ ENVIADA', 'S')"));
    exec(QStringLiteral("INSERT INTO TABCATEC_SUB (CATECSUB, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, NOME, "
                        "TIPO_CAT, VALIDO, ENVIADO_TCE) VALUES ('9.1.00.00.00', '9', '1', '00', '00', '00', '00', "
                        "'CATEGORIA JÁ ENVIADA', 'A', 'S', 'S')"));
    // A creditor whose name holds an apostrophe, with an account already sent.
    exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, UF) VALUES (9101, ?, '246.813.579-28', 2, 'PR')"),
         {QStringLiteral("JOANA D'ÁVILA")});
    exec(QStringLiteral("INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, UF, CODCIDADE, SEQ_ORDCRO, ENVIADO_TCE) "
                        "VALUES (9101, '001', '0001-9', '9101-0', 'PR', '4106902', 2, 'S')"));
    // A bank account closed before the exercise (the control window leaves
    // it out), already sent and of a bank no other account uses.
    exec(QStringLiteral("INSERT INTO DESCON (CONTA, CONTAC, BANCO, AGENCIA, RECUR, NOME_COMPLETO, VINCODIGO, BALCO, BALCO_TCE, "
                        "DTLAN, DATA_ENCERRA, EMPRESA, ENVIADO_TCE, TIPO, VINGRUPO) VALUES ('9101', '91010-1', '999', '0001-9', "
                        "'CONTA ENCERRADA NO ANO ANTERIOR', 'CONTA ENCERRADA NO ANO ANTERIOR', '001', '311200091', "
                        "'1111120010100000000', ?, ?, 1, 'S', 'CC', '01')"),
         {QDateTime(QDate(ano - 3, 2, 1), QTime(0, 0)), QDate(ano - 1, 6, 30)});

    const Tabela tabelas[] = {{"CONPLA_TCE", "BALCO", "BALCO IS NOT NULL"},
                              {"RECTAB", "CODRE", "VALIDO = 'S'"},
                              {"TABPROJATIV", "PROJATIV", "PROJATIV IS NOT NULL"},
                              {"TABCATEC_SUB", "CATECSUB", "VALIDO = 'S'"},
                              {"DESCON", "CONTA", "CONTA IS NOT NULL"}};
    for (const Tabela& t : tabelas)
        marcarUmNao(tra, att, t);
    exec(QStringLiteral("UPDATE DESFOR_BANCO SET ENVIADO_TCE = 'N' WHERE CODIF = (SELECT MIN(X.CODIF) FROM DESFOR_BANCO X "
                        "WHERE X.ENVIADO_TCE IS NULL) AND NOT EXISTS (SELECT 1 FROM DESFOR_BANCO Y WHERE Y.ENVIADO_TCE = 'N') "
                        "AND (SELECT COUNT(*) FROM DESFOR_BANCO Z WHERE Z.ENVIADO_TCE IS NULL) > 1"));

    // Entity 1's five persons. Columns other areas fill (the accountant's and
    // the treasurer's CPF and mandates) are left as they are; the others are
    // filled only where still empty.
    struct Pessoa {
        const char* sufixo;
        const char* nome;
        const char* cpf;
        const char* cargo;
    };
    const Pessoa pessoas[] = {
        {"AUTORID", "MARIA APARECIDA SOUZA", "123.456.789-09", "PREFEITA MUNICIPAL"},
        {"CONT", "CARLOS EDUARDO LIMA", nullptr, nullptr},
        {"TESOU", "ANA PAULA FERREIRA", nullptr, "TESOUREIRA"},
        {"ORDENA", "ROBERTO CARLOS MENDES", "987.654.321-00", "SECRETÁRIO DE ADMINISTRAÇÃO"},
        {"FINAN", "LUCIANA PEREIRA ROCHA", "135.792.468-28", "SECRETÁRIA DE FINANÇAS"},
    };
    int i = 0;
    for (const Pessoa& p : pessoas) {
        ++i;
        const QString s = QString::fromLatin1(p.sufixo);
        QString sql = QStringLiteral("UPDATE TABEMPRESA SET NOME_%1 = COALESCE(NOME_%1, ?), RG_%1 = COALESCE(RG_%1, ?), "
                                     "END_%1 = COALESCE(END_%1, ?), FONE_%1 = COALESCE(FONE_%1, ?), "
                                     "EMAIL_%1 = COALESCE(EMAIL_%1, ?), FILIACAO_%1 = COALESCE(FILIACAO_%1, ?)")
                          .arg(s);
        QVariantList v = {QString::fromUtf8(p.nome), QStringLiteral("%1.234.567-8").arg(i), QStringLiteral("RUA DAS FLORES, %1").arg(i * 10),
                          QStringLiteral("(41)3333-000%1").arg(i), QStringLiteral("pessoa%1@demo.gov.br").arg(i),
                          QStringLiteral("JOSÉ E MARIA")};
        if (p.cpf) {
            sql += QStringLiteral(", CPF_%1 = COALESCE(CPF_%1, ?), INIMANDATO_%1 = COALESCE(INIMANDATO_%1, ?), "
                                  "FIMMANDATO_%1 = COALESCE(FIMMANDATO_%1, ?)")
                       .arg(s);
            v << QString::fromLatin1(p.cpf) << QString::number(ano) << QString::number(ano + 3);
        }
        if (p.cargo) {
            sql += QStringLiteral(", CARGO_%1 = COALESCE(CARGO_%1, ?)").arg(s);
            v << QString::fromUtf8(p.cargo);
        }
        exec(sql + QStringLiteral(" WHERE EMPRESA = 1"), v);
    }
    exec(QStringLiteral("UPDATE TABEMPRESA SET CRC_CONT = COALESCE(CRC_CONT, 'PR-045678/O-1'), UF_CRC_CONT = COALESCE(UF_CRC_CONT, 'PR'), "
                        "MATR_ORDENA = COALESCE(MATR_ORDENA, '000123'), BAIRRO_AUTORID = COALESCE(BAIRRO_AUTORID, 'CENTRO'), "
                        "CEP_AUTORID = COALESCE(CEP_AUTORID, '80000-000'), CIDADE_AUTORID = COALESCE(CIDADE_AUTORID, 'CURITIBA'), "
                        "UF_AUTORID = COALESCE(UF_AUTORID, 'PR'), ENDERECO = COALESCE(ENDERECO, 'PRAÇA CENTRAL, 1'), "
                        "BAIRRO = COALESCE(BAIRRO, 'CENTRO'), CEP = COALESCE(CEP, '80000-000'), FONE = COALESCE(FONE, '(41) 3333-0000') "
                        "WHERE EMPRESA = 1"));
    tra.commit();
}

} // namespace vestra::demo
