#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vestra::maintenance {

// A payroll export file that cannot be used. `texto` is the message shown to
// the user (caption "Atenção"): it names what is wrong and where.
class ErroArquivoFolha : public std::runtime_error {
public:
    explicit ErroArquivoFolha(const QString& texto)
        : std::runtime_error(texto.toStdString()), m_texto(texto)
    {
    }
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
};

// One record of the export: its fields as text (attribute or child element of
// the same name) and the line of the file where it begins.
struct RegistroFolha {
    QHash<QString, QString> campos;
    int linha = 0;
    QString campo(const QString& nome) const { return campos.value(nome); }
};

struct TrabalhadorFolha : RegistroFolha {};
struct RetencaoFolha : RegistroFolha {};
struct EmpenhoFolha : RegistroFolha {
    std::vector<RetencaoFolha> retencoes;
    std::vector<TrabalhadorFolha> trabalhadores;
};
struct UnidadeFolha : RegistroFolha {
    std::vector<EmpenhoFolha> empenhos;
};
struct ArquivoFolha : RegistroFolha {
    std::vector<UnidadeFolha> unidades;
    QString codificacao; // the encoding the file was read in
};

// One servant line of the import work list (one per worker of the file).
struct LinhaCarga {
    bool importar = false;
    QString cpf;       // digits only
    QString nome;
    qint64 valor = 0;  // VALORBRUTO in cents
    QString ficha, elemento, desdobro, subdesdobro;
    int ctrlId = 0;
    QString mes, ano;
    std::optional<int> pkemp;
    std::optional<int> nempg;
    QString vingrupo, vincodigo, centrocGrupo, centrocCodigo, codigoEvento, nomeEvento;
    int linha = 0;     // line of the worker in the file
};

// Reads a payroll export from bytes. The encoding comes from the XML
// declaration (UTF-8 when there is none; UTF-8, ISO-8859-1 and windows-1252 are
// read). Every rule of the file is checked before anything is returned: a
// required field missing (ctrlId, mes, ano, a worker's cpf or valor), a month
// outside 01 to 12, an amount that is not a decimal of at most two places, a
// CPF without 11 digits (dots and dashes aside), a name over 100 characters,
// bytes invalid for the encoding, or no XML at all throw ErroArquivoFolha.
ArquivoFolha lerArquivoFolha(const QByteArray& bytes);
// Reads the file at `caminho` (missing or unreadable: ErroArquivoFolha).
ArquivoFolha lerArquivoFolha(const QString& caminho);

// The work list of a file: one line per worker of every commitment of every
// unit, in file order, none marked for import and none attached to a commitment.
std::vector<LinhaCarga> linhasCarga(const ArquivoFolha& arquivo);

// An amount of at most two decimal places ("1234.5", "1234,56", "7") in cents;
// nothing for any other text.
std::optional<qint64> centavos(const QString& texto);
// Cents as the database takes them ("1234.50").
QString textoCentavos(qint64 valor, QChar ponto = QChar('.'));

// The CPF with dots, dashes and blanks removed.
QString cpfLimpo(const QString& texto);

} // namespace vestra::maintenance
