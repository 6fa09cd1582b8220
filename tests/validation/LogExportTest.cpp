/*
 * Checks the three text exports of a record list against exact expected output. CSV uses ';'
 * separators and CRLF rows, quoting only fields that contain ';', '"' or a CR. JSON is an array of
 * one object per record. Plain text shows one labelled block per record. The sample puts a CR in
 * one RESOLVER and a semicolon and quotes in one DESCRICAO to exercise these rules.
 */
#include "validation/LogExport.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace vestra::validation;

namespace {
std::vector<LogRecord> sample()
{
    return {
        {"ResponsavelModulo", 3, QString::fromUtf8("CPF do Contador não informado."),
         QString::fromUtf8("MÓDULO Vestra - CADASTRO DE ENTIDADES \r (ENTIDADE Nº 7)"), QDate(2017, 3, 1), QTime(9, 8, 7, 650)},
        {"LeiAto", 12, QString::fromUtf8("Texto; com \"aspas\""), "simples", QDate(2017, 3, 2), QTime(23, 59, 59)},
    };
}
} // namespace

TEST(LogExport, CsvQuotesOnlyWhereNeeded)
{
    // The 650 ms of the first record's time are dropped (HORA is 09:08:07), and dates come out as
    // dd/MM/yyyy.
    const QString csv = logToCsv(sample());
    const QString expected = QString::fromUtf8(
        "ARQUIVO;LINHA;DESCRICAO;RESOLVER;DATA;HORA\r\n"
        "ResponsavelModulo;3;CPF do Contador não informado.;\"MÓDULO Vestra - CADASTRO DE ENTIDADES \r (ENTIDADE Nº 7)\";01/03/2017;09:08:07\r\n"
        "LeiAto;12;\"Texto; com \"\"aspas\"\"\";simples;02/03/2017;23:59:59\r\n");
    EXPECT_EQ(csv, expected);
}

TEST(LogExport, JsonKeepsEveryFieldAndText)
{
    const auto records = sample();
    const QJsonDocument doc = QJsonDocument::fromJson(logToJson(records));
    ASSERT_TRUE(doc.isArray());
    const QJsonArray a = doc.array();
    ASSERT_EQ(a.size(), 2);
    const QJsonObject o = a.at(0).toObject();
    // QJsonObject::keys() is sorted, so this asserts exactly these six keys and no others.
    EXPECT_EQ(o.keys(), (QStringList{"ARQUIVO", "DATA", "DESCRICAO", "HORA", "LINHA", "RESOLVER"}));
    EXPECT_EQ(o.value("ARQUIVO").toString(), records[0].ARQUIVO);
    EXPECT_EQ(o.value("LINHA").toInt(), 3);
    // LINHA must be a JSON number, not the text "3".
    EXPECT_TRUE(o.value("LINHA").isDouble());
    EXPECT_EQ(o.value("RESOLVER").toString(), records[0].RESOLVER);
    EXPECT_EQ(o.value("DATA").toString(), "2017-03-01");
    EXPECT_EQ(o.value("HORA").toString(), "09:08:07");
    EXPECT_EQ(a.at(1).toObject().value("DESCRICAO").toString(), records[1].DESCRICAO);
}

TEST(LogExport, TextShowsOneBlockPerRecordWithBrokenLinesIndented)
{
    // A CR in a value starts a new line indented by the 11-character width of "Resolver:  ". That
    // is why the continuation shows 11 spaces plus the original leading space of " (ENTIDADE".
    const QString text = logToText(sample());
    const QString expected = QString::fromUtf8(
        "Arquivo:   ResponsavelModulo\n"
        "Linha:     3\n"
        "Descrição: CPF do Contador não informado.\n"
        "Resolver:  MÓDULO Vestra - CADASTRO DE ENTIDADES \n"
        "            (ENTIDADE Nº 7)\n"
        "Data/Hora: 01/03/2017 09:08:07\n"
        "\n"
        "Arquivo:   LeiAto\n"
        "Linha:     12\n"
        "Descrição: Texto; com \"aspas\"\n"
        "Resolver:  simples\n"
        "Data/Hora: 02/03/2017 23:59:59\n");
    EXPECT_EQ(text, expected);
}
