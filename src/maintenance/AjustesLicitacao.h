#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vestra::db { class Attachment; }

namespace vestra::maintenance {

// A procurement correction that cannot be stored (caption "Aviso").
class ErroAjusteLicitacao : public std::runtime_error {
public:
    explicit ErroAjusteLicitacao(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
};

// The modality name of a MODLIC code ("PP01" -> "PREGÃO PRESENCIAL"); empty
// for an unknown code.
QString nomeModalidade(const QString& modlic);
// The twelve modality names, in the table's order.
const std::vector<QString>& modalidades();

// A procurement of the lists.
struct LicitacaoLista {
    int NUMLIC = 0;
    QString PROCLIC;
    QString NUMPRO;
    QString ANOLIC;
    QString DISCR;
    QString ENVIOTCE;
    QString MODALIDADE;
    QString COMP; // "Homologada" or "Em Andamento"
    QDate DATAE;
    std::optional<int> EMPRESA;
};

enum class ListaLicitacao {
    Anteriores, // unfinished of earlier years (opening remessa marks)
    EnvioMes,   // send month: up to the current exercise
    Selecao,    // every procurement
};

// The rows of a list; the first two sorted by modality, modality number and year.
std::vector<LicitacaoLista> listarLicitacoes(db::Attachment& att, ListaLicitacao lista);

// The filter boxes of the lists, applied to the rows in memory.
struct FiltroLicitacao {
    QString numLicit;      // "Num.Licit.": used when it holds more than "/"
    QString ano;
    QString modalidade;
    QString numModalidade;
    bool vazio() const;
    bool aceita(const LicitacaoLista& l) const;
};

// Previous-years window: a click on ENVIOTCE switches it between "00" and
// empty; the new value is stored at once and returned.
QString alternarEnvioAbertura(db::Attachment& att, int numlic, const QString& atual);

// The send month as stored: empty stays empty, "0"/"00" is the opening
// remessa, 1 to 12 are padded to two digits; any other value throws
// ErroAjusteLicitacao("O Mês deve ser entre 1 e 12").
QString normalizarEnvioMes(const QString& valor);
// Checks, normalises and stores the send month of one procurement; returns the
// stored value.
QString gravarEnvioMes(db::Attachment& att, int numlic, const QString& valor);

// ---------------------------------------------------------------------------
// Opinions (PARECERLIC has no key: rows are found by the values read)

struct LinhaParecer {
    QString PARECERRESPDOC;
    QString PARECERRESPTPDOC;
    QString NOME;
    QString PROCLIC;
    QString NUMPRO;
    QString ANO;
    QDate DTEDITAL;
    QDate DTREAL;
    QString LICIT;
    int NUMLIC = 0;
    std::optional<int> SESSAO;
    std::optional<int> CODPARECER;
    QString DISCR;
    bool operator==(const LinhaParecer&) const = default;
};

// The six bimesters: "1 - Janeiro - Fevereiro" ... "6 - Novembro - Dezembro".
const std::vector<QString>& bimestres();
// Opinions of procurements of year `ano` whose call falls in the bimester
// (1 to 6), optionally of one process number.
std::vector<LinhaParecer> listarPareceres(db::Attachment& att, int ano, int bimestre, const QString& proclic = {});
// The error colour of the document and type cells.
bool parecerComErro(const LinhaParecer& l);

struct EdicaoParecer {
    LinhaParecer lido;
    LinhaParecer novo;
};
// Stores the edits (CODPARECER, PARECERRESPDOC, PARECERRESPTPDOC) in one
// transaction, each row found by its procurement, session and the edited
// columns as read. A row not found (changed or removed meanwhile) throws
// ErroAjusteLicitacao and nothing is stored.
void gravarPareceres(db::Attachment& att, const std::vector<EdicaoParecer>& edicoes);

// ---------------------------------------------------------------------------
// Items (CADPROLIC has no key either)

struct LinhaItemLicitacao {
    std::optional<int> EMPRESA;
    QString PROCLIC;
    QString ANO;
    QString LICIT;
    QString NUMPRO;
    std::optional<int> FICHA;
    QString ELEMENTO;
    QString DESDOBRO;
    std::optional<int> NUMLIC;
    QString LOTELIC;
    std::optional<int> ITEM;
    QString CADPRO;
    QString DISC1;
    QString DISCR;
    bool operator==(const LinhaItemLicitacao&) const = default;
};

std::vector<LinhaItemLicitacao> listarItensLicitacao(db::Attachment& att);

// The item window's filter: process number, year (ANO), modality (LICIT),
// modality number.
bool itemAceito(const FiltroLicitacao& f, const LinhaItemLicitacao& l);

// A typed budget line must exist ("Número de Ficha não Existe").
bool fichaExiste(db::Attachment& att, int ficha);

// Stores FICHA, ELEMENTO and DESDOBRO of one item, found by the values read.
void gravarItemLicitacao(db::Attachment& att, const LinhaItemLicitacao& lido, const LinhaItemLicitacao& novo);

} // namespace vestra::maintenance
