/*
 * Maintains PR_PESSOAAM, a registry of people keyed by document type and document, and fills it
 * from other tables. Each write validates first, then refuses a type and document already stored
 * under any punctuation; a delete also refuses a row already marked as sent. For import,
 * candidates are loaded from one source per Origem, sorted by unpunctuated document, flagged when
 * already registered, and checked for problems. The window toggles IMPORTAR through Candidatos.
 * importarCandidatos then inserts the marked rows in one transaction and wraps any database error
 * in ImportacaoError.
 */
#include "maintenance/PessoaAM.h"

#include "db/Attachment.h"
#include "db/DbError.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "format/DocumentChecks.h"
#include "maintenance/FiltroMemoria.h"
#include "maintenance/TextoGravavel.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <map>
#include <tuple>

namespace vestra::maintenance {

// Keeps the message and caption as QString, besides the std::string copy held by runtime_error, so
// callers can show the original text.
PessoaAMError::PessoaAMError(const QString& mensagem, const QString& legenda)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_legenda(legenda)
{
}

// Shows a fixed message and caption to the user. The database detail and the original exception
// are kept apart for callers that need them.
ImportacaoError::ImportacaoError(const QString& detalhe, std::exception_ptr causa)
    : PessoaAMError(QStringLiteral("Erro ao Gravar o Registro!"), QStringLiteral("Erro")), m_detalhe(detalhe),
      m_causa(std::move(causa))
{
}

// A person counts as sent when ENVIADO trims to "S" or a send date exists. excluirPessoa applies
// the same test to the stored row.
bool Pessoa::enviado() const
{
    return ENVIADO.trimmed() == QLatin1String("S") || DTENVIO.isValid();
}

// Trims, then removes only '.', '-' and '/': " 123.456.789-09 " gives "12345678909". Inner spaces
// and any other characters remain. kDocLimpo removes the same three characters in SQL.
QString documentoSemPontuacao(const QString& doc)
{
    QString s = doc.trimmed();
    s.remove(QLatin1Char('.'));
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char('/'));
    return s;
}

// The list is built once, on the first call, and the returned reference stays valid for the rest
// of the program.
const QStringList& ufs()
{
    static const QStringList lista = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    return lista;
}

namespace {

const QString kSim = QStringLiteral("S");
const QString kNao = QStringLiteral("N");

// The registry's documents compared as the same person whatever their punctuation.
const QString kDocLimpo = QStringLiteral("REPLACE(REPLACE(REPLACE(DOC,'.',''),'-',''),'/','')");

// Blank text is stored as NULL; anything else is stored trimmed.
QVariant texto(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

// Nullable integer and timestamp columns keep their defaults when NULL, and every text column is
// trimmed.
Pessoa pessoaDe(const db::Row& r)
{
    Pessoa p;
    if (!r.isNull(QStringLiteral("TIPODOC")))
        p.TIPODOC = r.toInt(QStringLiteral("TIPODOC"));
    p.DOC = r.text(QStringLiteral("DOC")).trimmed();
    p.NOME = r.text(QStringLiteral("NOME")).trimmed();
    p.ENDERECO = r.text(QStringLiteral("ENDERECO")).trimmed();
    if (!r.isNull(QStringLiteral("IBGE")))
        p.IBGE = r.toInt(QStringLiteral("IBGE"));
    p.UF = r.text(QStringLiteral("UF")).trimmed();
    p.CEP = r.text(QStringLiteral("CEP")).trimmed();
    p.ENVIADO = r.text(QStringLiteral("ENVIADO")).trimmed();
    if (!r.isNull(QStringLiteral("DTENVIO")))
        p.DTENVIO = r.timestamp(QStringLiteral("DTENVIO"));
    p.EXCLUIDO_SIMAM = r.text(QStringLiteral("EXCLUIDO_SIMAM")).trimmed();
    if (!r.isNull(QStringLiteral("DTCAD")))
        p.DTCAD = r.timestamp(QStringLiteral("DTCAD"));
    p.FOLHA_INCORP = r.text(QStringLiteral("FOLHA_INCORP")).trimmed();
    return p;
}

// listarPessoas and lerPessoa share this column list, so pessoaDe finds every column it reads.
const QString kColunas = QStringLiteral("TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP, ENVIADO, DTENVIO, EXCLUIDO_SIMAM, DTCAD, "
                                        "FOLHA_INCORP");

// Another stored person with the same type and document (punctuation
// ignored), other than `exceto`.
bool chaveOcupada(db::Attachment& att, db::Transaction& tra, int tipodoc, const QString& doc,
                  const std::optional<ChavePessoa>& exceto)
{
    // Compares stored documents stripped in SQL with the typed one stripped here, so
    // "123.456.789-09" collides with "12345678909". exceto is skipped only on an exact trimmed
    // document, which lets an update keep its own row.
    const auto linhas = db::queryAll(att, tra,
                                     QStringLiteral("SELECT TIPODOC, DOC FROM PR_PESSOAAM WHERE TIPODOC = ? AND ") + kDocLimpo
                                         + QStringLiteral(" = ?"),
                                     {tipodoc, documentoSemPontuacao(doc)});
    for (const db::Row& r : linhas) {
        if (exceto && r.toInt(0) == exceto->TIPODOC && r.text(1).trimmed() == exceto->DOC.trimmed())
            continue;
        return true;
    }
    return false;
}

QVariantList valoresEditaveis(const Pessoa& p)
{
    // The order must match the INSERT columns and the first eight SET marks. TIPODOC is
    // dereferenced, so this runs only after validation. Any FOLHA_INCORP other than "S" is stored
    // as "N".
    return {*p.TIPODOC,
            p.DOC.trimmed(),
            texto(p.NOME),
            texto(p.ENDERECO),
            p.IBGE ? QVariant(*p.IBGE) : QVariant(),
            texto(p.UF),
            texto(p.CEP),
            p.FOLHA_INCORP.trimmed() == kSim ? kSim : kNao};
}

} // namespace

std::vector<Pessoa> listarPessoas(db::Attachment& att)
{
    // Opens its own read-only transaction and reads every row, ordered by type and document.
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    std::vector<Pessoa> out;
    for (const db::Row& r : db::queryAll(att, tra,
                                         QStringLiteral("SELECT ") + kColunas
                                             + QStringLiteral(" FROM PR_PESSOAAM ORDER BY TIPODOC, DOC")))
        out.push_back(pessoaDe(r));
    return out;
}

std::optional<Pessoa> lerPessoa(db::Attachment& att, const ChavePessoa& chave)
{
    // Matches DOC exactly as given, punctuation included, unlike chaveOcupada. The first row found
    // is returned.
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    const auto r = db::queryAll(att, tra,
                                QStringLiteral("SELECT ") + kColunas
                                    + QStringLiteral(" FROM PR_PESSOAAM WHERE TIPODOC = ? AND DOC = ?"),
                                {chave.TIPODOC, chave.DOC});
    if (r.empty())
        return std::nullopt;
    return pessoaDe(r.front());
}

bool casaPessoa(const Pessoa& p, CampoBusca campo, const QString& texto)
{
    // Document and CEP must match at the start; name and address may match anywhere. A campo
    // outside the four cases gives false.
    switch (campo) {
    case CampoBusca::Documento:
        return casaFiltro(p.DOC, texto, ModoFiltro::Comeca);
    case CampoBusca::Nome:
        return casaFiltro(p.NOME, texto, ModoFiltro::Contem);
    case CampoBusca::Endereco:
        return casaFiltro(p.ENDERECO, texto, ModoFiltro::Contem);
    case CampoBusca::Cep:
        return casaFiltro(p.CEP, texto, ModoFiltro::Comeca);
    }
    return false;
}

std::vector<Pessoa> filtrarPessoas(const std::vector<Pessoa>& pessoas, CampoBusca campo, const QString& texto)
{
    std::vector<Pessoa> out;
    for (const Pessoa& p : pessoas)
        if (casaPessoa(p, campo, texto))
            out.push_back(p);
    return out;
}

// Returns the first problem as a message, or an empty string when valid. The checks run in order:
// required fields, then stored widths through problemaTextoGravado, then check digits by type,
// then the CEP. Types other than 2 and 3 skip the document check.
QString validarPessoa(const Pessoa& p)
{
    if (!p.TIPODOC)
        return QStringLiteral("Tipo de documento não pode ser vazio");
    if (p.DOC.trimmed().isEmpty())
        return QStringLiteral("Documento não pode ser vazio");
    if (p.ENDERECO.trimmed().isEmpty())
        return QStringLiteral("Endereço não pode ser vazio");
    if (p.NOME.trimmed().isEmpty())
        return QStringLiteral("Nome não pode ser vazio");
    if (p.UF.trimmed().isEmpty())
        return QStringLiteral("UF não pode ser vazio");
    if (p.CEP.trimmed().isEmpty())
        return QStringLiteral("CEP não pode ser vazio");
    if (!p.IBGE)
        return QStringLiteral("IBGE não pode ser vazio");
    for (const auto& [campo, texto, largura] : {std::tuple{QStringLiteral("Documento"), p.DOC, 20},
                                                 std::tuple{QStringLiteral("Nome"), p.NOME, 100},
                                                 std::tuple{QStringLiteral("Endereço"), p.ENDERECO, 250},
                                                 std::tuple{QStringLiteral("CEP"), p.CEP, 10}})
        if (const QString problema = problemaTextoGravado(campo, texto, largura); !problema.isEmpty())
            return problema;
    // What the remessa would log against PessoaAM is refused here, where it
    // can still be typed again: the document's check digits, and a postal
    // code of digits only (eight of them, as the court reads it; the
    // points and dashes of a mask aside).
    const QString doc = documentoSemPontuacao(p.DOC);
    // The length is checked after stripping, so "123.456.789-0" gives "1234567890", which has 10
    // characters and fails before the check digits are tested.
    if (*p.TIPODOC == 2 && (doc.size() != 11 || !format::cpf(doc)))
        return QStringLiteral("CPF inválido no campo \"Documento\": \"%1\".\n"
                              "Digite os 11 algarismos do CPF, sem pontos nem traço, e confira os dígitos verificadores.")
            .arg(doc);
    if (*p.TIPODOC == 3 && (doc.size() != 14 || !format::cgc(doc)))
        return QStringLiteral("CNPJ inválido no campo \"Documento\": \"%1\".\n"
                              "Digite os 14 algarismos do CNPJ, sem pontos, barra nem traço, e confira os dígitos verificadores.")
            .arg(doc);
    // The pattern is compiled once. After stripping, the CEP must be exactly eight digits:
    // "12.345-678" gives "12345678" and passes, while "12345 678" fails because the space stays.
    static const QRegularExpression cep(QStringLiteral("^[0-9]{8}$"));
    if (!cep.match(documentoSemPontuacao(p.CEP)).hasMatch())
        return QStringLiteral("CEP inválido no campo \"CEP\": \"%1\".\nDigite os 8 algarismos do CEP, sem ponto nem traço.")
            .arg(p.CEP.trimmed());
    return {};
}

namespace {

const QString kJaExiste = QStringLiteral("Tipo de documento e Nº de documento já existe na base de dados!");

// Throws with PessoaAMError's default caption, carrying validarPessoa's message unchanged.
void exigirValida(const Pessoa& p)
{
    const QString falta = validarPessoa(p);
    if (!falta.isEmpty())
        throw PessoaAMError(falta);
}

} // namespace

void incluirPessoa(db::Attachment& att, const Pessoa& p)
{
    // Validation runs before any transaction opens. The duplicate check and the INSERT share one
    // write transaction, and an exception in either skips the commit. The server sets DTCAD.
    exigirValida(p);
    db::Transaction tra(att);
    if (chaveOcupada(att, tra, *p.TIPODOC, p.DOC, std::nullopt))
        throw PessoaAMError(kJaExiste, QStringLiteral("Aviso"));
    db::execute(att, tra,
                QStringLiteral("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP, FOLHA_INCORP, DTCAD) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, CURRENT_TIMESTAMP)"),
                valoresEditaveis(p));
    tra.commit();
}

void alterarPessoa(db::Attachment& att, const ChavePessoa& original, const Pessoa& p)
{
    exigirValida(p);
    db::Transaction tra(att);
    // Passing original as exceto keeps the row's own key from counting as a clash. The update may
    // change the key itself.
    if (chaveOcupada(att, tra, *p.TIPODOC, p.DOC, original))
        throw PessoaAMError(kJaExiste, QStringLiteral("Aviso"));
    QVariantList valores = valoresEditaveis(p);
    valores << original.TIPODOC << original.DOC;
    const qint64 n = db::execute(att, tra,
                                 QStringLiteral("UPDATE PR_PESSOAAM SET TIPODOC = ?, DOC = ?, NOME = ?, ENDERECO = ?, IBGE = ?, "
                                                "UF = ?, CEP = ?, FOLHA_INCORP = ? WHERE TIPODOC = ? AND DOC = ?"),
                                 valores);
    // No row with the original key means it was deleted elsewhere, so this throws before the
    // commit.
    if (n == 0)
        throw PessoaAMError(QStringLiteral("O registro não existe mais: foi excluído por outro usuário."),
                            QStringLiteral("Erro"));
    tra.commit();
}

bool excluirPessoa(db::Attachment& att, const ChavePessoa& chave)
{
    // The read and the delete share one transaction. It returns false when no row has the key,
    // throws when the row was sent (ENVIADO "S" or DTENVIO set), and otherwise deletes, commits
    // and returns true.
    db::Transaction tra(att);
    const auto r = db::queryAll(att, tra,
                                QStringLiteral("SELECT ENVIADO, DTENVIO FROM PR_PESSOAAM WHERE TIPODOC = ? AND DOC = ?"),
                                {chave.TIPODOC, chave.DOC});
    if (r.empty())
        return false;
    if (r.front().text(0).trimmed() == kSim || !r.front().isNull(1))
        throw PessoaAMError(QStringLiteral("Registro não pode ser excluído!\nRegistro já foi gravado em arquivo gerado para "
                                           "validação."),
                            QStringLiteral("Atenção"));
    db::execute(att, tra, QStringLiteral("DELETE FROM PR_PESSOAAM WHERE TIPODOC = ? AND DOC = ?"), {chave.TIPODOC, chave.DOC});
    tra.commit();
    return true;
}

// ---------------------------------------------------------------------------
// Sources

const std::vector<OrigemInfo>& origens()
{
    // The order here is the display order, and the lookups below scan it linearly.
    static const std::vector<OrigemInfo> lista = {
        {Origem::DE, QStringLiteral("DE"), QStringLiteral("Fornecedores")},
        {Origem::AU, QStringLiteral("AU"), QStringLiteral("Autorizadores")},
        {Origem::PA, QStringLiteral("PA"), QStringLiteral("Parecer de Licitação")},
        {Origem::SO, QStringLiteral("SO"), QStringLiteral("Sócios (Fornecedores)")},
        {Origem::FI, QStringLiteral("FI"), QStringLiteral("Fiscal de Obras")},
        {Origem::TE, QStringLiteral("TE"), QStringLiteral("Tesoureiro")},
        {Origem::SE, QStringLiteral("SE"), QStringLiteral("Cadastro de Usuário")},
        {Origem::ST, QStringLiteral("ST"), QStringLiteral("Setor Patrimonial")},
        {Origem::FE, QStringLiteral("FE"), QStringLiteral("Folha x Empenho")},
    };
    return lista;
}

// Compares the trimmed code without regard to case: " de " gives Origem::DE. An unknown code gives
// nullopt.
std::optional<Origem> origemDoCodigo(const QString& codigo)
{
    for (const OrigemInfo& o : origens())
        if (o.codigo.compare(codigo.trimmed(), Qt::CaseInsensitive) == 0)
            return o.origem;
    return std::nullopt;
}

QString codigoOrigem(Origem o)
{
    // Gives an empty string for a value with no entry in the list.
    for (const OrigemInfo& i : origens())
        if (i.origem == o)
            return i.codigo;
    return {};
}

bool Candidatos::duplicado(const QString& doc) const
{
    // Compares only the document, ignoring the type stored with it in duplicados.
    for (const auto& [d, tipo] : duplicados)
        if (d == doc)
            return true;
    return false;
}

Escolha Candidatos::alternar(size_t linha)
{
    // An out-of-range row changes nothing and reports Desmarcado. A marked row is unmarked. An
    // unmarked row already imported stays unmarked and reports JaImportado. Any other row is
    // marked.
    if (linha >= linhas.size())
        return Escolha::Desmarcado;
    Candidato& c = linhas[linha];
    if (c.IMPORTAR == kSim) {
        c.IMPORTAR = kNao;
        return Escolha::Desmarcado;
    }
    if (c.IMPORTADO == kSim) {
        c.IMPORTAR = kNao;
        return Escolha::JaImportado;
    }
    c.IMPORTAR = kSim;
    return Escolha::Marcado;
}

void Candidatos::marcarTodos(bool marcar)
{
    // Rows already imported are never touched. Marking skips rows with an empty document and rows
    // whose document is in duplicados; unmarking clears every other row.
    for (Candidato& c : linhas) {
        if (c.IMPORTADO == kSim)
            continue;
        if (!marcar)
            c.IMPORTAR = kNao;
        else if (!c.CNPJCREDOR.isEmpty() && !duplicado(c.CNPJCREDOR))
            c.IMPORTAR = kSim;
    }
}

int Candidatos::marcarDocumentos(const QStringList& docs)
{
    // Strips the punctuation from each document and drops the empty ones. Every non-imported row
    // whose document is in the list is marked and counted, including rows that were already
    // marked.
    QStringList limpos;
    for (const QString& d : docs)
        if (!documentoSemPontuacao(d).isEmpty())
            limpos << documentoSemPontuacao(d);
    int n = 0;
    for (Candidato& c : linhas)
        if (c.IMPORTADO != kSim && limpos.contains(c.CNPJCREDOR)) {
            c.IMPORTAR = kSim;
            ++n;
        }
    return n;
}

int Candidatos::marcados() const
{
    // Counts the rows currently marked, already imported or not.
    return int(std::count_if(linhas.begin(), linhas.end(), [](const Candidato& c) { return c.IMPORTAR == kSim; }));
}

bool casaCandidato(const Candidato& c, const QString& documento, const QString& nome)
{
    // Both tests must pass: the document matches at the start and the name anywhere.
    return casaFiltro(c.CNPJCREDOR, documento, ModoFiltro::Comeca) && casaFiltro(c.NOME, nome, ModoFiltro::Contem);
}

void marcarProblemas(Candidatos& cs)
{
    // Duplicates are found only against the previous row, so linhas must be sorted by CNPJCREDOR,
    // as carregarCandidatos leaves them. Later tests overwrite earlier ones: blank fields give
    // "B", a repeat gives "D" and failing check digits give "I".
    cs.duplicados.clear();
    for (size_t i = 0; i < cs.linhas.size(); ++i) {
        Candidato& c = cs.linhas[i];
        c.PROBLEMA.clear();
        if (c.CNPJCREDOR.trimmed().isEmpty() || c.NOME.trimmed().isEmpty() || c.ENDER.trimmed().isEmpty()
            || c.CEP.trimmed().isEmpty() || c.UF.trimmed().isEmpty() || c.IBGE.trimmed().isEmpty())
            c.PROBLEMA = QStringLiteral("B");
        // Only the second and later rows of a run get "D". The first stays unflagged, but its
        // document enters duplicados, so duplicado is true for every row of the run.
        if (i > 0 && c.CNPJCREDOR == cs.linhas[i - 1].CNPJCREDOR) {
            c.PROBLEMA = QStringLiteral("D");
            cs.duplicados.insert({c.CNPJCREDOR, c.TIPODOC});
        }
        // Only types 2 and 3 are checked, and an "I" replaces any "B" or "D" set above.
        if ((c.TIPODOC == 2 && !format::cpf(c.CNPJCREDOR)) || (c.TIPODOC == 3 && !format::cgc(c.CNPJCREDOR)))
            c.PROBLEMA = QStringLiteral("I");
    }
}

namespace {

struct Endereco {
    QString ender, cep, uf, ibge;
};

Endereco enderecoInstalacao(db::Attachment& att, db::Transaction& tra)
{
    // The first CADCLI row supplies the default address for sources that have none of their own.
    // When the table is empty, every field stays empty.
    const auto r = db::queryAll(att, tra, QStringLiteral("SELECT FIRST 1 ENDERE, CEP, EST, CIDADE_IBGE FROM CADCLI"));
    if (r.empty())
        return {};
    return {r.front().text(0).trimmed(), r.front().text(1).trimmed(), r.front().text(2).trimmed(), r.front().text(3).trimmed()};
}

// The registry's documents, punctuation removed.
std::set<QString> documentosCadastrados(db::Attachment& att, db::Transaction& tra)
{
    std::set<QString> docs;
    // Stored stripped, so lookups use the same form that candidato gives CNPJCREDOR.
    for (const db::Row& r : db::queryAll(att, tra, QStringLiteral("SELECT DOC FROM PR_PESSOAAM")))
        docs.insert(documentoSemPontuacao(r.text(0)));
    return docs;
}

Candidato candidato(Origem o, const QString& doc, const QString& nome, int tipodoc, const Endereco& e)
{
    // A new candidate starts unmarked and not imported; carregarCandidatos later recomputes
    // IMPORTADO.
    Candidato c;
    c.ORIGEM = codigoOrigem(o);
    c.IMPORTADO = kNao;
    c.IMPORTAR = kNao;
    c.CNPJCREDOR = documentoSemPontuacao(doc);
    c.NOME = nome.trimmed();
    c.ENDER = e.ender;
    c.CEP = e.cep;
    c.UF = e.uf;
    c.IBGE = e.ibge;
    c.TIPODOC = tipodoc;
    return c;
}

// Suppliers (DE) and partners (SO): their own address.
std::vector<Candidato> fornecedores(db::Attachment& att, db::Transaction& tra, Origem o)
{
    // SO takes suppliers that appear as another supplier's partner. DE takes CODTIP 1 or 2
    // suppliers that are not partners. Both leave out suppliers linked in TABEMPRESA.
    const bool socios = o == Origem::SO;
    const QString sql = QStringLiteral(
                            "SELECT A.CODIF, A.INSMF, A.NOME, A.ENDER, A.CEP, A.UF, A.CODCIDADE, A.CODTIP FROM DESFOR A WHERE ")
        + (socios ? QStringLiteral("EXISTS (SELECT 1 FROM DESFOR_SOCIOS S WHERE S.CODIF_SOCIO = A.CODIF)")
                  : QStringLiteral("A.CODTIP IN (1, 2) AND NOT EXISTS (SELECT 1 FROM DESFOR_SOCIOS S WHERE S.CODIF_SOCIO = A.CODIF)"))
        + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TABEMPRESA E WHERE E.CODIF = A.CODIF) ORDER BY A.CODIF");
    std::vector<Candidato> out;
    for (const db::Row& r : db::queryAll(att, tra, sql)) {
        const QString doc = r.text(1);
        // Supplier rows whose stripped document equals this fixed digit string are left out;
        // partners are not filtered this way.
        if (!socios && documentoSemPontuacao(doc) == QLatin1String("99999999999"))
            continue;
        // Partners are always type 2. Suppliers are type 3 when CODTIP is 1 and type 2 otherwise.
        // The address comes from the supplier's own columns, with CODCIDADE used as IBGE.
        const int tipo = socios ? 2 : (r.toInt(7) == 1 ? 3 : 2);
        out.push_back(candidato(o, doc, r.text(2), tipo,
                                {r.text(3).trimmed(), r.text(4).trimmed(), r.text(5).trimmed(), r.text(6).trimmed()}));
    }
    return out;
}

// Sources of (document, name) rows in their key order. `porDocumento`: one
// row per document, with the name of its first row (lowest key); otherwise one
// row per distinct (document, name) as stored.
std::vector<Candidato> pessoasSimples(db::Attachment& att, db::Transaction& tra, Origem o, const QString& sql, bool porDocumento,
                                      const Endereco& e)
{
    std::vector<Candidato> out;
    std::set<std::pair<QString, QString>> vistos;
    for (const db::Row& r : db::queryAll(att, tra, sql)) {
        const QString doc = r.text(0).trimmed();
        const QString nome = r.text(1).trimmed();
        int tipo = 2;
        // Only the PA query has a third column. "O" there gives type 4; everything else gives type
        // 2.
        if (r.columnCount() > 2 && r.text(2).trimmed() == QLatin1String("O"))
            tipo = 4;
        // By document, the key is the stripped document plus the type, so the first row in query
        // order wins. For example, ("1","Ana") followed by ("1","ANA") keeps only "Ana". Otherwise
        // the key is the raw document plus the name, and both rows stay.
        const auto chave = porDocumento ? std::make_pair(documentoSemPontuacao(doc), QString::number(tipo))
                                        : std::make_pair(doc, nome);
        if (!vistos.insert(chave).second)
            continue;
        out.push_back(candidato(o, doc, nome, tipo, e));
    }
    return out;
}

} // namespace

Candidatos carregarCandidatos(db::Attachment& att, Origem origem)
{
    // One read-only transaction covers every read. Each origin has its own query, and FE gets an
    // empty address instead of the installation's.
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    Candidatos cs;
    cs.origem = origem;
    const Endereco inst = enderecoInstalacao(att, tra);
    switch (origem) {
    case Origem::DE:
    case Origem::SO:
        cs.linhas = fornecedores(att, tra, origem);
        break;
    case Origem::AU:
        cs.linhas = pessoasSimples(att, tra, origem, QStringLiteral("SELECT CPF, NOME FROM TABAUTORIZADOR ORDER BY SEQ"), false, inst);
        break;
    case Origem::PA:
        cs.linhas = pessoasSimples(att, tra, origem,
                                   QStringLiteral("SELECT P.PARECERRESPDOC, P.PARECERRESP, P.PARECERRESPTPDOC FROM PARECERLIC P "
                                                  "JOIN CADLIC C ON C.NUMLIC = P.NUMLIC "
                                                  "ORDER BY P.NUMLIC, P.SESSAO, P.CODPARECER"),
                                   true, inst);
        break;
    case Origem::FI:
        cs.linhas = pessoasSimples(att, tra, origem, QStringLiteral("SELECT CPF, NOME FROM CADFISCAL ORDER BY CODIGO"), false, inst);
        break;
    case Origem::TE:
        cs.linhas = pessoasSimples(att, tra, origem,
                                   QStringLiteral("SELECT CPF_TESOU, NOME_TESOU FROM TABEMPRESA "
                                                  "WHERE TRIM(COALESCE(CPF_TESOU, '')) <> '' ORDER BY EMPRESA"),
                                   false, inst);
        break;
    case Origem::SE:
        cs.linhas = pessoasSimples(att, tra, origem,
                                   QStringLiteral("SELECT CPF, NOME FROM SENHA WHERE TRIM(COALESCE(CPF, '')) <> '' "
                                                  "ORDER BY LOGIN_NUMERO"),
                                   true, inst);
        break;
    case Origem::ST:
        cs.linhas = pessoasSimples(att, tra, origem,
                                   QStringLiteral("SELECT CPF_SET, RESPONSA_SET FROM PT_CADPATS ORDER BY CODIGO_SET"), true, inst);
        break;
    case Origem::FE:
        cs.linhas = pessoasSimples(att, tra, origem,
                                   QStringLiteral("SELECT DOC, NOME FROM DESPES_SERVPUB ORDER BY PKEMP, DOC"), false, Endereco{});
        break;
    }
    // The sort is stable, so rows with equal documents keep their source order. That order decides
    // which of them marcarProblemas leaves without "D".
    std::stable_sort(cs.linhas.begin(), cs.linhas.end(),
                     [](const Candidato& a, const Candidato& b) { return a.CNPJCREDOR < b.CNPJCREDOR; });
    const std::set<QString> cadastrados = documentosCadastrados(att, tra);
    // A row counts as imported when its document is registered under any type.
    for (Candidato& c : cs.linhas)
        c.IMPORTADO = cadastrados.count(c.CNPJCREDOR) ? kSim : kNao;
    // Runs after the sort, because the duplicate test compares neighbouring rows.
    marcarProblemas(cs);
    return cs;
}

ResultadoImportacao importarCandidatos(db::Attachment& att, const Candidatos& cs)
{
    ResultadoImportacao res;
    try {
        db::Transaction tra(att);
        // The registry is re-read inside the write transaction, so documents inserted since
        // loading also count. Adding to the set makes a second marked row with the same document
        // count under jaCadastrados.
        std::set<QString> cadastrados = documentosCadastrados(att, tra);
        db::Statement ins(att, tra,
                          QStringLiteral("INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, UF, CEP, FOLHA_INCORP, DTCAD) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, CURRENT_TIMESTAMP)"));
        // FE rows are stored with FOLHA_INCORP "S"; every other origin with "N".
        const QString folha = cs.origem == Origem::FE ? kSim : kNao;
        for (const Candidato& c : cs.linhas) {
            if (c.IMPORTAR != kSim)
                continue;
            if (!cadastrados.insert(c.CNPJCREDOR).second) {
                ++res.jaCadastrados;
                continue;
            }
            // Only '.' and '-' are removed from the CEP. The statement prepared above runs once
            // for each marked row.
            QString cep = c.CEP;
            cep.remove(QLatin1Char('.'));
            cep.remove(QLatin1Char('-'));
            ins.execute(tra, {c.TIPODOC, c.CNPJCREDOR, texto(c.NOME), texto(c.ENDER), texto(c.IBGE), texto(c.UF), texto(cep),
                              folha});
            ++res.incluidos;
        }
        tra.commit();
    } catch (const db::DbError& e) {
        // A DbError leaves the commit undone and is rethrown with its message and the original
        // exception. Any other exception passes through unchanged.
        throw ImportacaoError(e.message(), std::current_exception());
    }
    return res;
}

std::vector<Municipio> municipios(db::Attachment& att, const QString& uf)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    // An empty uf falls back to the first CADCLI state. The UF column is compared with LIKE
    // against UPPER(?), so "sp" finds "SP".
    QString estado = uf.trimmed();
    if (estado.isEmpty()) {
        const auto r = db::queryAll(att, tra, QStringLiteral("SELECT FIRST 1 EST FROM CADCLI"));
        if (!r.empty())
            estado = r.front().text(0).trimmed();
    }
    std::vector<Municipio> out;
    for (const db::Row& r : db::queryAll(att, tra,
                                         QStringLiteral("SELECT TABMUNICIPIO.CODIGO, TABMUNICIPIO.NOMECIDADE FROM TABMUNICIPIO "
                                                        "WHERE  TABMUNICIPIO.UF LIKE UPPER(?) ORDER BY TABMUNICIPIO.NOMECIDADE"),
                                         {estado}))
        out.push_back({r.toInt(0), r.text(1).trimmed()});
    return out;
}

} // namespace vestra::maintenance
