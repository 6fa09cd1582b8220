#pragma once
#include "maintenance/FolhaEmpenhoXml.h"

#include <QDate>
#include <functional>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vestra::db { class Attachment; }

namespace vestra::maintenance {

// A payroll row that cannot be stored, with the message (caption "Aviso") the
// user sees; nothing was written.
class ErroFolhaEmpenho : public std::runtime_error {
public:
    explicit ErroFolhaEmpenho(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
};

// One row of DESPES_SERVPUB with the values the window shows beside it
// (commitment data, the servant's name and how much of the commitment the
// payroll already uses).
struct LinhaFolhaEmpenho {
    // Stored
    int PKEMP = 0;
    QString DOC;
    QString NOME;
    std::optional<int> EMPRESA;
    QString MES;
    QString ANO;
    std::optional<int> EMPRESA_ORIG;
    qint64 VALORBRUTO = 0; // cents
    std::optional<int> FOLHA_CTRL_ID;
    // Shown only
    QString NOME_PESSOA;
    std::optional<int> NEMPG;
    std::optional<int> FICHA;
    QString TPEM;
    QDate DATAE;
    qint64 VADEM = 0;        // cents
    QString CATEC, CODLO, CFPRO;
    qint64 VADEM_UTILIZ = 0; // cents: sum of VALORBRUTO of the commitment

    bool excedido() const { return VADEM_UTILIZ > VADEM; }
};

// The month items of the window: "01 - Janeiro " ... "12 - Dezembro", "TODOS".
const std::vector<QString>& mesesFolha();

// The rows of one month ("01".."12"), or of every month when `mes` is empty.
std::vector<LinhaFolhaEmpenho> listarFolhaEmpenho(db::Attachment& att, const QString& mes);

// A commitment as the payroll windows find it.
struct EmpenhoFolhaDados {
    int pkemp = 0;
    std::optional<int> nempg;
    std::optional<int> empresa; // entity of the commitment's budget line
    QDate datae;
    std::optional<int> ficha;
};

// Commitments with this number (a number may repeat across entities: the
// caller asks the user to choose when there is more than one).
std::vector<EmpenhoFolhaDados> empenhosPorNumero(db::Attachment& att, int nempg);
std::optional<EmpenhoFolhaDados> empenhoPorChave(db::Attachment& att, int pkemp);

// Name of the servant in PR_PESSOAAM by document (empty when unknown).
QString nomePessoa(db::Attachment& att, const QString& doc);

// One edit of the grid: a new row (`chaveOriginal` empty) or a changed one
// (its key as read).
struct EdicaoFolha {
    std::optional<std::pair<int, QString>> chaveOriginal; // PKEMP, DOC as read
    LinhaFolhaEmpenho linha;
};

// Checks and stores the edits in one transaction, all or none. The checks of
// each row, in order: commitment given ("Empenho não pode ser vazio"),
// document given ("Documento não pode ser vazio"), the commitment's budget
// line has an entity (which EMPRESA and EMPRESA_ORIG take; "Empresa não pode
// ser vazio"), and a new pair is not stored yet ("Empenho e Nº de documento já
// existe na base de dados!"). A failed check throws ErroFolhaEmpenho.
void gravarFolhaEmpenho(db::Attachment& att, const std::vector<EdicaoFolha>& edicoes);

// Removes one row; answers whether it existed.
bool excluirLinhaFolha(db::Attachment& att, int pkemp, const QString& doc);
// Removes every row of a payroll export (of one month when `mes` is given);
// answers how many.
qint64 excluirFolhaPorId(db::Attachment& att, int ctrlId, const QString& mes = {});

// Result of an import.
struct ResultadoImportacaoFolha {
    int importados = 0;     // (commitment, document) rows written
    int ignorados = 0;      // pairs already stored from this same file, left as they are
    int pessoasIncluidas = 0;
    int linhas = 0;         // list lines taken (marked and with a commitment)
};

// Imports the marked lines that carry a commitment, in one transaction: lines
// of the same (PKEMP, DOC) add up; a pair already stored from this file
// (same FOLHA_CTRL_ID) is skipped and counted, so importing a file twice
// changes nothing; any other stored pair has the amount added. EMPRESA and
// EMPRESA_ORIG come from the budget line of the commitment. Every CPF not in
// PR_PESSOAAM is registered (TIPODOC 2, FOLHA_INCORP "S"). Any failure rolls
// everything back. `aoAvancar` is called once per list line.
ResultadoImportacaoFolha importarFolha(db::Attachment& att, const std::vector<LinhaCarga>& linhas,
                                       const std::function<void()>& aoAvancar = {});

// Only for the benchmark: the same import written line by line, each line's
// statements prepared anew and committed on their own, without the check for
// pairs already imported from the file. Do not use it for real work: a failure
// leaves the lines before it written.
ResultadoImportacaoFolha importarFolhaPorLinha(db::Attachment& att, const std::vector<LinhaCarga>& linhas);

// The "Fim da importação!" message with the counts after it.
QString mensagemFimImportacao(const ResultadoImportacaoFolha& r);

// The file-name rule of the import page: the path must contain "NORB".
bool nomeArquivoFolhaValido(const QString& caminho);
QString mensagemNomeArquivoFolhaInvalido();

// Filters of the import list, applied in memory; empty fields do not filter.
struct FiltroCarga {
    QString vingrupo, vincodigo, centrocGrupo, centrocCodigo, elemento, desdobro, subdesdobro, ficha, cpf, nome;
    bool vazio() const;
    bool aceita(const LinhaCarga& l) const;
};

// Filter of the search window: document begins with / name contains.
struct FiltroLocFolha {
    QString doc, nome;
    bool aceita(const LinhaFolhaEmpenho& l) const;
};

// Rows of the search window: payroll rows whose document is in PR_PESSOAAM.
std::vector<LinhaFolhaEmpenho> listarLocFolha(db::Attachment& att);

} // namespace vestra::maintenance
