#pragma once
// The damaged forms of a file the program reads, as disks, editors and
// half-finished copies leave them.
#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <vector>

namespace vestra::test {

struct Danificado {
    const char* nome;
    QByteArray bytes;
};

// From the whole file's bytes (read as UTF-8 text): empty, cut in half, only
// NUL bytes, NUL bytes in the middle, UTF-16 cut in half, not XML at all.
inline std::vector<Danificado> danificados(const QByteArray& inteiro)
{
    QByteArray comNul = inteiro;
    comNul.insert(inteiro.size() / 2, QByteArray(8, '\0'));
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    const QByteArray emUtf16 = QByteArray("\xff\xfe", 2) + QByteArray(utf16.encode(QString::fromUtf8(inteiro)));
    return {
        {"vazio", QByteArray()},
        {"truncado", inteiro.left(inteiro.size() / 2)},
        {"so NUL", QByteArray(256, '\0')},
        {"NUL no meio", comNul},
        {"UTF-16 truncado", emUtf16.left(emUtf16.size() / 2)},
        {"nao XML", QByteArray("Codigo;Descr\r\n1;TESTE\r\n")},
    };
}

} // namespace vestra::test

namespace vestra::test {

// A small sound export of the payroll product: one unit, two commitments,
// three workers.
inline QByteArray exportacaoFolha()
{
    return QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<folha versaoNORB=\"4.2\" codigo=\"1\" nome=\"PREFEITURA\" ctrlId=\"777\" mes=\"03\" ano=\"2017\" tipo=\"1\">\n"
        "  <Unidade codigo=\"01\" nome=\"SAUDE\">\n"
        "    <Empenho valor=\"1500.50\" ficha=\"10\" elemento=\"11\" desdobro=\"01\" vinculo-grupo=\"001\" vinculo-codigo=\"100\">\n"
        "      <trabalhador registro=\"1\" cpf=\"111.111.111-11\" nome=\"JOÃO DA SILVA\" valor=\"1000.50\"/>\n"
        "      <trabalhador registro=\"2\" cpf=\"22222222222\" nome=\"MARIA\" valor=\"500\"/>\n"
        "    </Empenho>\n"
        "    <Empenho ficha=\"20\" elemento=\"13\">\n"
        "      <trabalhador registro=\"3\" cpf=\"33333333333\" nome=\"PEDRO\" valor=\"200.25\"/>\n"
        "    </Empenho>\n"
        "  </Unidade>\n"
        "</folha>\n");
}

} // namespace vestra::test
