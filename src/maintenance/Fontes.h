#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vestra::db { class Attachment; }

namespace vestra::maintenance {

// ---------------------------------------------------------------------------
// Application codes and the court's funding sources (VINCODIGO)

// One application code as the relation window reads and writes it. Texts read
// as NULL stay null QStrings, so a value the user did not touch is written
// back exactly as it was read.
struct VinculoFonte {
    QString VINGRUPO;
    QString VINCODIGO;
    QString DESCRICAO;      // VINCODIGONOME
    QString VINCODIGO_TCE2; // CODIGO of the court association, as digits; blank = not related
    QString VINCODIGO_TCE;  // kept as read
    QString TIPOREENVIO;    // "2013" or empty
    QString ENVIADO_TCE;    // "S" when sent

    // VINGRUPO + " " + VINCODIGO.
    QString CODIGO() const { return VINGRUPO + QChar(' ') + VINCODIGO; }
    bool operator==(const VinculoFonte&) const = default;
};

// Every application code, by group and code.
std::vector<VinculoFonte> listarVinculosFonte(db::Attachment& att);

// The filter boxes of the relation window, applied to the loaded list: the
// group begins with `grupo`, the code ends with `codigo`, the name contains
// `descricao` (letters without regard to case). '%' and '_' typed in a box are
// wildcards, as in a LIKE pattern; a blank box filters nothing.
struct FiltroVinculoFonte {
    QString grupo;
    QString codigo;
    QString descricao;
    bool aceita(const VinculoFonte& v) const;
};

// The "Enviado?" toggle: "S" becomes "N", anything else "S".
QString alternarEnviado(const QString& valor);

// Writes VINCODIGO_TCE2, VINCODIGO_TCE, TIPOREENVIO and ENVIADO_TCE of each
// row, located by VINGRUPO and VINCODIGO, in one transaction with one prepared
// statement. A row that no longer exists fails the save; on any failure
// nothing is stored and the exception reaches the caller.
void gravarVinculosFonte(db::Attachment& att, const std::vector<VinculoFonte>& linhas);

// Why the rows cannot be stored, naming the row and the field; empty when
// they can. A "Código TCE" must name an association the court's table lists
// (a code the remessa could not send is refused before it is stored).
QString problemaVinculosFonte(db::Attachment& att, const std::vector<VinculoFonte>& linhas);

// ---------------------------------------------------------------------------
// Court source associations (PR_ASSOCIAFONTES with its names)

struct AssociacaoFonte {
    int CODIGO = 0;
    QString FONTE, NOME_FONTE;
    QString ORIGEM, NOME_ORIGEM;
    QString APLICACAO, NOME_APLICACAO;
    QString DESDOBRAMENTO, NOME_DESDOBRAMENTO;
    QString DETALHAMENTO, NOME_DETALHAMENTO;
    QString PERM_DESDOBR;
    QString DESDOBRO;
};

// The association of a "Código TCE" for the detail panel: none when the text
// is blank, is not a whole number, or names no listed association (one that
// lacks any of its name rows is not listed).
std::optional<AssociacaoFonte> associacaoDoCodigo(db::Attachment& att, const QString& codigoTce);

// The search boxes of the association window. Each box counts only when not
// blank. `descricao` is the word search on the source name (words split at
// ";", the first a prefix, the others anywhere); `codigo` must be a whole
// number (anything else finds nothing); the others compare whole texts.
struct FiltroAssociacao {
    QString descricao;
    QString codigo;
    QString fonte;
    QString origem;
    QString aplicacao;
    QString desdobramento;
    QString detalhamento;
};

// The listed associations that match, by CODIGO.
std::vector<AssociacaoFonte> pesquisarAssociacoes(db::Attachment& att, const FiltroAssociacao& filtro = {});

// A code box left by the user: a whole number below 10^(digitos-1) is written
// with `digitos` digits ("5" -> "005" for three, "7" -> "07" for two); any
// other text is kept.
QString completarCodigo(const QString& texto, int digitos);

// ---------------------------------------------------------------------------
// Application code search (tree of groups and codes)

struct VinculoArvore {
    QString VINGRUPO;
    QString VINCODIGO;
    QString VINCODIGONOME;
    QString VINGRUPONOME; // empty when the group has no VINGRUPO row
};

// With a text: every code whose name matches the word search, groups without
// their VINGRUPO row included. Without text and `somenteUsados`: the codes
// used by a revenue item, an expense item or a bank account. Without text and
// not `somenteUsados`: every code. Always by VINGRUPO, VINCODIGO.
std::vector<VinculoArvore> pesquisarVinculos(db::Attachment& att, const QString& texto, bool somenteUsados = true);

struct ItemArvoreVinculo {
    QString texto;     // VINGRUPO + " " + VINCODIGO + three blanks + name
    QString VINGRUPO;
    QString VINCODIGO;
};
struct GrupoArvoreVinculo {
    QString texto;     // VINGRUPO + three blanks + group name
    QString VINGRUPO;
    std::vector<ItemArvoreVinculo> itens;
};

// The tree of the search: a new group node whenever the group text changes
// from the previous row's, each code a child of the current group.
std::vector<GrupoArvoreVinculo> montarArvoreVinculos(const std::vector<VinculoArvore>& linhas);

} // namespace vestra::maintenance

namespace vestra::maintenance {

// The help report of the relation window: its title and lines.
QString tituloAjudaRelacionarFonte();
QStringList linhasAjudaRelacionarFonte();

} // namespace vestra::maintenance
