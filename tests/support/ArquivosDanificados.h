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
