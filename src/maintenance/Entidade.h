#pragma once
#include <QString>
#include <QVariant>
#include <map>
#include <vector>

namespace vestra::db { class Attachment; }

namespace vestra::maintenance {

// The entity configuration: the rows of TABEMPRESA with their identity, the
// court's entity code and the five persons who answer for the entity. The
// window edits the current row in place; it neither adds nor removes entities.

// The five persons, each with its own column suffix.
enum class PessoaEntidade { Autoridade, Contador, Tesoureiro, Autorizador, Secretario };

const std::vector<PessoaEntidade>& pessoasEntidade();
// "AUTORID", "CONT", "TESOU", "ORDENA", "FINAN".
QString sufixoPessoa(PessoaEntidade p);
// The tab's title ("Dados Autoridade", ...).
QString tituloPessoa(PessoaEntidade p);
// The warning shown when the person's CPF is not valid.
QString mensagemCpfInvalido(PessoaEntidade p);
// Empty when the CPF box may be left as it is (blank, or a valid CPF);
// otherwise the person's warning. The check only warns: the value stays.
QString verificarCpf(PessoaEntidade p, const QString& valor);

// One column the window edits: its name and width in characters (0 for the
// integer court code).
struct CampoEntidade {
    QString nome;
    int largura = 0;
};
// Every column the window may write, the entity's own first, then each
// person's. The store writes no other column.
const std::vector<CampoEntidade>& camposEditaveisEntidade();
bool campoEditavel(const QString& nome);

// One entity as read: every column of the row by its upper-case name (a NULL
// as a null QVariant).
struct EntidadeConfig {
    int empresa = 0;
    std::map<QString, QVariant> valores;

    QString texto(const QString& campo) const; // empty for NULL
};

// All entities, by EMPRESA.
std::vector<EntidadeConfig> listarEntidadesConfig(db::Attachment& att);

// Stores, in one transaction found by EMPRESA, only the editable columns whose
// value in `editada` differs from `lida` (a blank text and NULL are the same;
// blank texts are stored as NULL), so that columns changed meanwhile by
// others (the month lock, for one) keep their values. Answers the number of
// columns written. Throws on any database error (nothing stored) and when the
// entity is no longer there.
int gravarEntidade(db::Attachment& att, const EntidadeConfig& lida, const EntidadeConfig& editada);

} // namespace vestra::maintenance
