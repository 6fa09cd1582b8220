#pragma once
#include "maintenance/LeiAto.h"
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vestra::db { class Attachment; }

namespace vestra::maintenance {

// ---------------------------------------------------------------------------
// Registry window (PR_LEIATO)

// The search of the registry window. Each part counts only when set; set parts
// must all hold. Applied to the rows in memory.
struct FiltroLeiAto {
    std::optional<int> tipoCod;    // TIPO_COD
    std::optional<int> escopoCod;  // ESCOPO_COD
    QString tb;                    // TB (the product registry chosen)
    QString kovaCodigo;            // KOVA_CODIGO, as typed
    QString kovaLeiAto;            // KOVA_LEIATO, as typed

    bool vazio() const;
    bool aceita(const LeiAtoLinha& linha) const;
};

// One entry of a filter list: the text shown and the value searched.
struct OpcaoFiltro {
    QString texto;
    QString valor;
    bool operator==(const OpcaoFiltro&) const = default;
};

// The filter lists, each beginning with "Todos" (empty value) and then the
// distinct entries of the rows, by code (types, scopes) or by name
// (registries): types as "001 - Portaria", scopes as "62 - Nomeação...",
// registries by their name with their table tag as value.
std::vector<OpcaoFiltro> opcoesTipo(const std::vector<LeiAtoLinha>& linhas);
std::vector<OpcaoFiltro> opcoesEscopo(const std::vector<LeiAtoLinha>& linhas);
std::vector<OpcaoFiltro> opcoesCadastro(const std::vector<LeiAtoLinha>& linhas);

// The two marks of one registry row as the window leaves them.
struct MarcasLeiAto {
    int codigo = 0;
    QString enviado;  // ENVIADO_TCE
    QString excluido; // EXCLUIDO_SIMAM
};

// Writes the marks in one transaction: all of them or none.
void gravarMarcasLeiAto(db::Attachment& att, const std::vector<MarcasLeiAto>& marcas);

// Removes one act from the registry (its own transaction). Answers whether a
// row was removed.
bool excluirLeiAto(db::Attachment& att, int codigo);

// ---------------------------------------------------------------------------
// Various laws (CAD_LEISDIVERSAS)

struct LeiDiversa {
    std::optional<int> CODLEI; // none for a law not stored yet
    QString LEI;
    QDate DTLEI;
    QString ANOLEI;
    QDate DTPUB;
    std::optional<int> ANOINI;
    QString ANOFIM;
    QDate DTENVIO;
    QDate DTAPROV;
    QString VEICPUB;
    QString JUSTIFICA;
    QString MODULO;       // scope code
    QString DESCR_ANEXO;
    QString TIPO_ANEXO;   // type code
    bool operator==(const LeiDiversa&) const = default;
};

// The choices of the window's two lists: the code stored and the name shown.
struct CodigoNome {
    QString codigo;
    QString nome;
};
const std::vector<CodigoNome>& escoposLeisDiversas();
const std::vector<CodigoNome>& tiposLeisDiversas();

// All various laws, by code.
std::vector<LeiDiversa> listarLeisDiversas(db::Attachment& att);

// The first required field left blank, as the message to show; empty when the
// law may be stored.
QString validarLeiDiversa(const LeiDiversa& lei);

// Stores the law in one transaction. A new law (no CODLEI) takes the largest
// code + 1 (1 for an empty table), read inside that transaction; ANOFIM is
// always "0000" and ANOLEI the year of the law's date. Returns the law as
// stored.
LeiDiversa gravarLeiDiversa(db::Attachment& att, const LeiDiversa& lei);

// Removes the law and the product's text document of that law (DOCUMENTOS_RTF,
// TIPO '4', CHAVE '9999/99', NUMERO = CODLEI) in one transaction.
void excluirLeiDiversa(db::Attachment& att, int codlei);

} // namespace vestra::maintenance
