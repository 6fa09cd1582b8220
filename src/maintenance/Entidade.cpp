/*
 * Lists the entity table's editable columns, checks CPF boxes, reads every TABEMPRESA row into
 * maps keyed by column name, and writes back only what the user changed. The fixed order of the
 * persons drives both the tabs and the per-person column names, which are built from each person's
 * suffix. camposEditaveisEntidade is the one list that gravarEntidade walks, passing the read
 * value and the edited value of each column through the same normalizar before comparing them. An
 * edit therefore needs the EntidadeConfig as listed by listarEntidadesConfig plus the edited copy.
 * The store is one UPDATE keyed by EMPRESA inside one transaction.
 */
#include "maintenance/Entidade.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/DocumentChecks.h"
#include "maintenance/Envio.h"
#include "maintenance/TextoGravavel.h"

#include <QStringList>

namespace vestra::maintenance {

const std::vector<PessoaEntidade>& pessoasEntidade()
{
    // Built once; this order is the order of the person tabs and of the per-person columns
    // appended in camposEditaveisEntidade.
    static const std::vector<PessoaEntidade> p = {PessoaEntidade::Autoridade, PessoaEntidade::Contador,
                                                  PessoaEntidade::Tesoureiro, PessoaEntidade::Autorizador,
                                                  PessoaEntidade::Secretario};
    return p;
}

// The suffix is joined to prefixes such as "NOME_" to form column names; for example, Contador
// gives "NOME_CONT" and "CPF_CONT".
QString sufixoPessoa(PessoaEntidade p)
{
    switch (p) {
    case PessoaEntidade::Autoridade: return QStringLiteral("AUTORID");
    case PessoaEntidade::Contador: return QStringLiteral("CONT");
    case PessoaEntidade::Tesoureiro: return QStringLiteral("TESOU");
    case PessoaEntidade::Autorizador: return QStringLiteral("ORDENA");
    case PessoaEntidade::Secretario: return QStringLiteral("FINAN");
    }
    return {};
}

QString tituloPessoa(PessoaEntidade p)
{
    switch (p) {
    case PessoaEntidade::Autoridade: return QStringLiteral("Dados Autoridade");
    case PessoaEntidade::Contador: return QStringLiteral("Dados Contador");
    case PessoaEntidade::Tesoureiro: return QStringLiteral("Dados Tesoureiro");
    case PessoaEntidade::Autorizador: return QStringLiteral("Autorizador de Despesa");
    case PessoaEntidade::Secretario: return QStringLiteral("Secretário de Finanças");
    }
    return {};
}

QString mensagemCpfInvalido(PessoaEntidade p)
{
    switch (p) {
    case PessoaEntidade::Autoridade: return QStringLiteral("Campo CPF DA AUTORIDADE Inválido!");
    case PessoaEntidade::Contador: return QStringLiteral("Campo CPF DO CONTADOR Inválido!");
    case PessoaEntidade::Tesoureiro: return QStringLiteral("Campo CPF DO TESOUREIRO Inválido!");
    case PessoaEntidade::Autorizador: return QStringLiteral("Campo CPF DO AUTORIZADOR DE DESPESA Inválido!");
    case PessoaEntidade::Secretario: return QStringLiteral("Campo CPF DO SECRETÁRIO DE FINANÇAS Inválido!");
    }
    return {};
}

namespace {

// A masked CPF box left untouched holds only its punctuation and blanks.
bool soMascara(const QString& v)
{
    // Any character other than the four mask characters means something was typed; an empty string
    // returns true, so a blank box also counts as untouched.
    for (const QChar c : v)
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char(' ') && c != QLatin1Char('_'))
            return false;
    return true;
}

} // namespace

QString verificarCpf(PessoaEntidade p, const QString& valor)
{
    // Trimmed first so surrounding spaces do not reach format::cpfValido; a box holding nothing or
    // only mask characters yields an empty result, meaning no warning.
    const QString v = valor.trimmed();
    if (soMascara(v))
        return {};
    return format::cpfValido(v) ? QString() : mensagemCpfInvalido(p);
}

const std::vector<CampoEntidade>& camposEditaveisEntidade()
{
    // Built once, on the first call, by a lambda so the per-person columns can be appended in a
    // loop; the returned reference stays valid for the program's life.
    static const std::vector<CampoEntidade> campos = [] {
        // Width 0 marks CODAUDESP as the numeric column: normalizar converts it to an integer, and
        // gravarEntidade skips the text-width check for it.
        std::vector<CampoEntidade> c = {{QStringLiteral("CGC"), 18},   {QStringLiteral("ENDERECO"), 60},
                                        {QStringLiteral("BAIRRO"), 60}, {QStringLiteral("CEP"), 9},
                                        {QStringLiteral("FONE"), 15},   {QStringLiteral("FAX"), 15},
                                        {QStringLiteral("CODAUDESP"), 0}};
        for (PessoaEntidade p : pessoasEntidade()) {
            const QString s = sufixoPessoa(p);
            c.push_back({QStringLiteral("NOME_") + s, 40});
            c.push_back({QStringLiteral("CPF_") + s, 14});
            c.push_back({QStringLiteral("RG_") + s, 15});
            c.push_back({QStringLiteral("END_") + s, 80});
            c.push_back({QStringLiteral("FONE_") + s, 13});
            c.push_back({QStringLiteral("EMAIL_") + s, 30});
            c.push_back({QStringLiteral("FILIACAO_") + s, 255});
            // The contador is the only person without a CARGO_ column, so it gets nine per-person
            // columns against ten for each of the other four.
            if (p != PessoaEntidade::Contador)
                c.push_back({QStringLiteral("CARGO_") + s, 45});
            c.push_back({QStringLiteral("INIMANDATO_") + s, 4});
            c.push_back({QStringLiteral("FIMMANDATO_") + s, 4});
        }
        // These columns exist for a single person each, so they are appended after the loop rather
        // than inside it.
        c.push_back({QStringLiteral("CRC_CONT"), 20});
        c.push_back({QStringLiteral("UF_CRC_CONT"), 2});
        c.push_back({QStringLiteral("MATR_ORDENA"), 10});
        c.push_back({QStringLiteral("BAIRRO_AUTORID"), 20});
        c.push_back({QStringLiteral("CEP_AUTORID"), 9});
        c.push_back({QStringLiteral("CIDADE_AUTORID"), 40});
        c.push_back({QStringLiteral("UF_AUTORID"), 2});
        return c;
    }();
    return campos;
}

bool campoEditavel(const QString& nome)
{
    // Linear search with an exact, case-sensitive match; the names in the list are upper case.
    for (const CampoEntidade& c : camposEditaveisEntidade())
        if (c.nome == nome)
            return true;
    return false;
}

QString EntidadeConfig::texto(const QString& campo) const
{
    const auto it = valores.find(campo);
    // A missing column and an SQL NULL both give an empty string, so callers cannot tell them
    // apart through this method.
    if (it == valores.end() || it->second.isNull())
        return {};
    return it->second.toString();
}

std::vector<EntidadeConfig> listarEntidadesConfig(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<EntidadeConfig> out;
    // SELECT * fills the map with every column, including ones the window never writes;
    // gravarEntidade still restricts itself to the editable list.
    for (const db::Row& r : db::queryAll(att, tra, QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA ASC"))) {
        EntidadeConfig e;
        e.empresa = r.toInt(QStringLiteral("EMPRESA"));
        for (int i = 0; i < r.columnCount(); ++i) {
            // Keys are upper-cased so that lookups by the upper-case names of
            // camposEditaveisEntidade match whatever case the column name comes back in.
            const QString nome = r.column(i).name.toUpper();
            // NULLs are kept as null QVariants rather than dropped; integer columns are kept as
            // qint64 and every other type as text.
            if (r.isNull(i))
                e.valores[nome] = QVariant();
            else if (r.column(i).type == db::ColumnType::Integer || r.column(i).type == db::ColumnType::SmallInt
                     || r.column(i).type == db::ColumnType::BigInt)
                e.valores[nome] = r.toInt64(i);
            else
                e.valores[nome] = r.text(i);
        }
        out.push_back(std::move(e));
    }
    return out;
}

namespace {

// The value to store: blank texts become NULL; the court code is a number.
QVariant normalizar(const CampoEntidade& c, const QVariant& v)
{
    // A column absent from the map (valorDe gives a null QVariant) and a NULL column both come out
    // null.
    if (v.isNull())
        return {};
    const QString t = v.toString();
    // For the court code: blank gives null, " 42 " gives 42, and "4a" throws EnvioError naming the
    // column, before anything is written.
    if (c.largura == 0) {
        if (t.trimmed().isEmpty())
            return {};
        bool ok = false;
        const qint64 n = t.trimmed().toLongLong(&ok);
        if (!ok)
            throw EnvioError(QStringLiteral("O campo %1 aceita apenas números.").arg(c.nome));
        return n;
    }
    // A CPF box holding only its mask, such as "   .   .   -  ", is stored as NULL like a blank
    // text; other texts are returned untrimmed.
    if (t.trimmed().isEmpty() || (c.nome.startsWith(QLatin1String("CPF_")) && soMascara(t)))
        return {};
    return t;
}

bool iguais(const QVariant& a, const QVariant& b)
{
    // Null equals only null; otherwise the values are compared as text, so a value read as an
    // integer equals the same digits held as a string.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toString() == b.toString();
}

QVariant valorDe(const EntidadeConfig& e, const QString& campo)
{
    const auto it = e.valores.find(campo);
    return it == e.valores.end() ? QVariant() : it->second;
}

} // namespace

int gravarEntidade(db::Attachment& att, const EntidadeConfig& lida, const EntidadeConfig& editada)
{
    QStringList sets;
    QVariantList params;
    // Both sides pass through normalizar, so a column read as NULL and left blank, or left holding
    // only a CPF mask, counts as unchanged and is not written.
    for (const CampoEntidade& c : camposEditaveisEntidade()) {
        const QVariant antes = normalizar(c, valorDe(lida, c.nome));
        const QVariant depois = normalizar(c, valorDe(editada, c.nome));
        if (iguais(antes, depois))
            continue;
        // Only text columns holding a value are checked; a non-empty answer from
        // problemaTextoGravado is thrown before any transaction opens, so nothing is stored.
        if (c.largura > 0 && !depois.isNull())
            if (const QString problema = problemaTextoGravado(c.nome, depois.toString(), c.largura); !problema.isEmpty())
                throw EnvioError(problema);
        // Column names come from the fixed list, never from the edited map, and values are bound
        // as parameters rather than spliced into the SQL.
        sets << c.nome + QStringLiteral(" = ?");
        params << depois;
    }
    // When nothing changed, no transaction is opened and 0 is returned.
    if (sets.isEmpty())
        return 0;
    // The key goes last in params to fill the final placeholder, in WHERE EMPRESA = ?.
    params << lida.empresa;
    db::Transaction tra(att);
    const qint64 n = db::execute(att, tra,
                                 QStringLiteral("UPDATE TABEMPRESA SET %1 WHERE EMPRESA = ?").arg(sets.join(QStringLiteral(", "))),
                                 params);
    // Zero rows updated means the EMPRESA row is gone; the throw happens before commit, so the
    // transaction is never committed.
    if (n == 0)
        throw EnvioError(QStringLiteral("A entidade %1 não existe mais na base de dados.").arg(lida.empresa));
    tra.commit();
    // Answers the number of columns written, not rows; for example, changing FONE and EMAIL_CONT
    // returns 2.
    return int(sets.size());
}

} // namespace vestra::maintenance
