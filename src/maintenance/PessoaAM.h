#pragma once
#include <QDateTime>
#include <QString>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace vestra::db { class Attachment; }

namespace vestra::maintenance {

// ---------------------------------------------------------------------------
// The people registry (PR_PESSOAAM): the people the court's registry file
// "PessoaAM" sends, kept by the system because the product scatters them over
// many tables. Engine of the registry window, its search window, the import of
// candidates from the product's tables and the command line.

// A refusal of the registry with the message and caption the user sees
// (validation, duplicate key, a sent person, a failed import).
class PessoaAMError : public std::runtime_error {
public:
    PessoaAMError(const QString& mensagem, const QString& legenda = QStringLiteral("Atenção"));
    const QString& mensagem() const { return m_mensagem; }
    const QString& legenda() const { return m_legenda; }

private:
    QString m_mensagem;
    QString m_legenda;
};

// One row of PR_PESSOAAM. (TIPODOC, DOC) identifies a person.
struct Pessoa {
    std::optional<int> TIPODOC; // 2 CPF, 3 CNPJ, 4 other
    QString DOC;
    QString NOME;
    QString ENDERECO;
    std::optional<int> IBGE;
    QString UF;
    QString CEP;
    QString ENVIADO;        // set by the generators only
    QDateTime DTENVIO;      // set by the generators only
    QString EXCLUIDO_SIMAM; // set by the generators only
    QDateTime DTCAD;
    QString FOLHA_INCORP;   // 'S' when the person came from the payroll
    bool operator==(const Pessoa&) const = default;

    // Sent to the court: marked sent or with a sending date.
    bool enviado() const;
};

// The key of a person as stored.
struct ChavePessoa {
    int TIPODOC = 0;
    QString DOC;
    bool operator==(const ChavePessoa&) const = default;
};

// The document without '.', '-' and '/' (how the product often types it).
QString documentoSemPontuacao(const QString& doc);

// The 27 state abbreviations of the "UF" list, in the window's order.
const QStringList& ufs();

// All people of the registry, by document type and document.
std::vector<Pessoa> listarPessoas(db::Attachment& att);

// The registry search ("Localizar Por"): document and postal code from their
// beginning, name and address anywhere; letters without regard to case, the
// typed text taken literally. An empty text keeps every row.
enum class CampoBusca { Documento, Nome, Endereco, Cep };
bool casaPessoa(const Pessoa& p, CampoBusca campo, const QString& texto);
std::vector<Pessoa> filtrarPessoas(const std::vector<Pessoa>& pessoas, CampoBusca campo, const QString& texto);

// The first check of "&Confirmar" the person fails, as the message to show;
// empty when the person may be stored.
QString validarPessoa(const Pessoa& p);

// Stores a new person in one transaction. Throws PessoaAMError with the
// validation message, or "Tipo de documento e Nº de documento já existe na
// base de dados!" (caption "Aviso") when the key is taken. The sent marks are
// never written here; DTCAD is the moment of the insert.
void incluirPessoa(db::Attachment& att, const Pessoa& p);

// Stores the changes of the person stored under `original` (its key may
// change) in one transaction; the sent marks and the registration date stay as
// stored. Throws PessoaAMError on a validation failure, a key taken by another
// person, or a person no longer stored.
void alterarPessoa(db::Attachment& att, const ChavePessoa& original, const Pessoa& p);

// The person of a key, as stored now.
std::optional<Pessoa> lerPessoa(db::Attachment& att, const ChavePessoa& chave);

// Removes one person in one transaction, deciding on what the table holds:
// a person already sent is refused with "Registro não pode ser excluído!"
// [CR] "Registro já foi gravado em arquivo gerado para validação.". Answers
// false when no such person is stored.
bool excluirPessoa(db::Attachment& att, const ChavePessoa& chave);

// ---------------------------------------------------------------------------
// Import from the product

enum class Origem { DE, AU, PA, SO, FI, TE, SE, ST, FE };

struct OrigemInfo {
    Origem origem;
    QString codigo; // "DE"
    QString item;   // "Fornecedores"
};
// The nine sources in the order of the window's list.
const std::vector<OrigemInfo>& origens();
std::optional<Origem> origemDoCodigo(const QString& codigo);
QString codigoOrigem(Origem o);

// One candidate person of a source.
struct Candidato {
    QString ORIGEM;     // two-letter source code
    QString PROBLEMA;   // '' none, 'B' blank field, 'D' duplicated document, 'I' invalid CPF/CNPJ
    QString IMPORTADO;  // 'S' when the registry already has the document
    QString IMPORTAR;   // 'S' chosen, 'N' not
    QString CNPJCREDOR; // the document without '.', '-' and '/'
    QString NOME;
    QString ENDER;
    QString CEP;
    QString UF;
    QString IBGE;
    int TIPODOC = 0;
    bool operator==(const Candidato&) const = default;
};

// What choosing one candidate did.
enum class Escolha { Marcado, Desmarcado, JaImportado };

// The candidates of one load, in document order, with the duplicated
// documents of the load (CdsRegDupl).
struct Candidatos {
    Origem origem = Origem::DE;
    std::vector<Candidato> linhas;
    std::set<std::pair<QString, int>> duplicados; // (DOC, TIPODOC)

    bool duplicado(const QString& doc) const;
    // Toggles IMPORTAR of one row; a row already imported stays 'N'.
    Escolha alternar(size_t linha);
    // "Marcar/Desmarcar Todos": every row not yet imported gets 'N', or, when
    // `marcar`, 'S' if its document is not blank and not duplicated.
    void marcarTodos(bool marcar);
    // Chooses every row not yet imported whose document (punctuation ignored)
    // is one of `docs`. Answers how many rows were chosen.
    int marcarDocumentos(const QStringList& docs);
    int marcados() const;
};

// The candidate filter of "Pesquisa de Pessoas": the name anywhere (letters
// without regard to case), the document from its beginning; both literal.
bool casaCandidato(const Candidato& c, const QString& documento, const QString& nome);

// Loads the candidates of a source: its rows in document order (ties by the
// source's key), each with its marks (a blank field, then a document equal to
// the previous row's, then an invalid CPF/CNPJ; a later mark replaces an
// earlier one) and IMPORTADO against the registry's documents, punctuation
// ignored on both sides. Nothing chosen.
Candidatos carregarCandidatos(db::Attachment& att, Origem origem);

// The marks of rows already read (used by carregarCandidatos; exposed for
// tests). `linhas` must already be in document order.
void marcarProblemas(Candidatos& c);

// Imports the chosen candidates in one transaction with one prepared INSERT:
// a document the registry already holds (punctuation ignored on both sides,
// decided inside the transaction) is skipped, and a document chosen twice is
// inserted once (the first row in document order). Any failure rolls the whole
// import back and throws PessoaAMError "Erro ao Gravar o Registro!" (caption
// "Erro") carrying the database's message in `detalhe`. Answers how many
// people were added.
struct ResultadoImportacao {
    int incluidos = 0;
    int jaCadastrados = 0;
};
ResultadoImportacao importarCandidatos(db::Attachment& att, const Candidatos& c);

// A failed import: the user's message and the database's reason.
class ImportacaoError : public PessoaAMError {
public:
    ImportacaoError(const QString& detalhe, std::exception_ptr causa);
    const QString& detalhe() const { return m_detalhe; }
    std::exception_ptr causa() const { return m_causa; }

private:
    QString m_detalhe;
    std::exception_ptr m_causa;
};

// ---------------------------------------------------------------------------
// IBGE list

struct Municipio {
    int codigo = 0;
    QString nome;
};
// The municipalities of a state by name; with a blank state, those of the
// installation's state (CADCLI.EST).
std::vector<Municipio> municipios(db::Attachment& att, const QString& uf);

} // namespace vestra::maintenance
