// The daily package's file tree, steps and layouts of the registry, commitment
// and procurement steps.
#include "daily/DiarioComum.h"

#include "db/Row.h"
#include "format/DocumentChecks.h"
#include "format/Ret.h"
#include "maintenance/IndicePessoas.h"
#include "remessa/layouts/Cadastros.h"
#include "remessa/layouts/Licitacoes.h"
#include "validation/TMSG.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vestra::daily {

using remessa::FieldSpec;
using remessa::FileOutput;
using remessa::Layout;
using remessa::LayoutQuery;
using remessa::RowContext;
using remessa::RunContext;
using remessa::calculado;
using remessa::coluna;
using remessa::idpessoa;
using remessa::pronto;

namespace {

// Carriage return spliced into log descriptions and resolution texts to break them into lines;
// used by both commitment checks below.
const QString CR = QStringLiteral("\r");

// Decodes the table literals as UTF-8, which the accented names and descriptions need; layout
// names, being plain ASCII, go through fromLatin1 instead.
QString S(const char* s) { return QString::fromUtf8(s); }

} // namespace

// ---------------------------------------------------------------------------
// Tree and steps

const std::vector<NoDiario>& arvoreDiario()
{
    // Built on the first call and kept for the program's life; positions in this vector are the
    // node indices that passosDiario hard-codes.
    static const std::vector<NoDiario> nos = [] {
        // A null description marks a module node. Modules sit at positions 0, 4, 19 and 22, and
        // each module's files follow it up to the next module, so inserting or moving an entry
        // shifts every range in passosDiario.
        const struct { const char* nome; const char* descricao; } t[] = {
            {"TABELAS CADASTRAIS", nullptr},
            {"PessoaAM", "CADASTRO DAS PESSOAS NÃO JURISDICIONADAS DO TCE"},
            {"LeiAto", "LEIS E ATOS VINCULADOS COM OS RESPECTIVOS ESCOPOS"},
            {"InexistenciaDocumentoPessoa", "CADASTRO DE ESTRANGEIROS E CONTRIBUINTES SEM DOCUMENTO DA PESSOA"},
            {"MÓDULO PLANEJAMENTO E ORÇAMENTO", nullptr},
            {"FonteReceita", "FONTES DE RECURSOS DAS ENTIDADES"},
            {"ConsolidacaoLOA", "CONSOLIDAÇÃO DA LEI ORÇAMENTÁRIA ANUAL - LOA"},
            {"Orgao", "ORGÃOS"},
            {"Unidade", "UNIDADES"},
            {"ProgramaLOA", "PROGRAMAS DA LEI ORÇAMENTÁRIA ANUAL - LOA"},
            {"ProjetoAtividade", "PROJETOS, ATIVIDADES E OPERAÇÕES ESPECIAIS"},
            {"PlanoDespOrcamentaria", "PLANO DE CONTAS DA DESPESA ORÇAMENTÁRIA DAS ENTIDADES"},
            {"PrevisaoInicialDespesa", "PREVISÃO INICIAL DA DESPESA ORÇAMENTÁRIA"},
            {"AtualizacaoPrevisaoDespesa", "ATUALIZAÇÃO MONETÁRIA DA PREVISÃO INICIAL DA DESPESA ORÇAMENTÁRIA"},
            {"LeiCreditoAdicional", "LEIS E ATOS ESPECÍFICOS AUTORIZATÓRIOS PARA ABERTURA DE CRÉDITOS ADICIONAIS, EXCETO LOA E LDO"},
            {"AtoAlteracaoOrcamentaria", "ATOS DE ALTERAÇÕES ORÇAMENTÁRIAS"},
            {"AlteracaoOrcamentaria", "ALTERAÇÕES ORÇAMENTÁRIAS"},
            {"AutorizacaoCreditoAdicional", "AUTORIZAÇÃO PARA ABERTURA DE CRÉDITOS ADICIONAIS NA LEI ORÇAMENTÁRIA E LDO"},
            {"ExclusaoCreditoAdicional",
             "AUTORIZAÇÃO PARA ABERTURA DE CRÉDITOS ADICIONAIS AUTORIZADOS NA LEI ORÇAMENTÁRIA E LDO - EXCLUÍDOS DOS LIMITES"},
            {"MÓDULO CONTÁBIL", nullptr},
            {"Empenho", "EMPENHOS"},
            {"DetalheEmpenho", "DETALHES EMPENHOS EMITIDOS DO EXERCÍCIO"},
            {"MÓDULO LICITAÇÕES", nullptr},
            {"NumeroLicitacao", "CADASTRO DOS NÚMEROS DE LICITAÇÕES"},
            {"Licitacao", "CADASTRO DOS EDITAIS DE LICITAÇÕES"},
            {"DescarteLicitacao", "CADASTRO DOS NÚMEROS DE LICITAÇÕES DESCARTADOS"},
        };
        std::vector<NoDiario> out;
        int i = 0;
        for (const auto& n : t) {
            NoDiario no;
            // indice always equals the node's position, so arvoreDiario()[n].indice == n.
            no.indice = i++;
            no.nome = S(n.nome);
            // Module nodes keep descricao empty, which is what makes texto() show the bare title
            // for them.
            no.modulo = n.descricao == nullptr;
            if (n.descricao)
                no.descricao = S(n.descricao);
            out.push_back(no);
        }
        return out;
    }();
    return nos;
}

const std::vector<PassoDiario>& passosDiario()
{
    // Each step takes the contiguous tree nodes from de to ate, both inclusive, as its file list;
    // for example GERA_PLANEJAMENTO with 5..18 gets the fourteen names FonteReceita through
    // ExclusaoCreditoAdicional, and GERA_CONTABIL with 20..21 gets Empenho and DetalheEmpenho.
    static const std::vector<PassoDiario> passos = [] {
        const struct { const char* rotina; const char* legenda; validation::LogModule modulo; int no, de, ate; } t[] = {
            {"GERA_CADASTRO", "Tabelas Cadastrais", validation::LogModule::CAD, 0, 1, 3},
            {"GERA_PLANEJAMENTO", "Módulo Planejamento", validation::LogModule::PLA, 4, 5, 18},
            {"GERA_CONTABIL", "Módulo Contábil", validation::LogModule::CON, 19, 20, 21},
            {"GERA_LICITACAO", "Módulo Licitação", validation::LogModule::LIC, 22, 23, 25},
        };
        std::vector<PassoDiario> out;
        for (const auto& p : t) {
            PassoDiario passo;
            passo.rotina = S(p.rotina);
            passo.legenda = S(p.legenda);
            passo.modulo = p.modulo;
            passo.noModulo = p.no;
            for (int i = p.de; i <= p.ate; ++i)
                passo.arquivos << arvoreDiario()[size_t(i)].nome;
            out.push_back(passo);
        }
        return out;
    }();
    return passos;
}

// ---------------------------------------------------------------------------
// Shared blocks

Layout layoutDiario(const char* nome, Consulta consulta, std::vector<FieldSpec> campos)
{
    // Sets only the name, fields and body; callers that need row validation or side effects set
    // validate and sideEffect on the returned value.
    Layout l;
    l.name = QString::fromLatin1(nome);
    l.fields = std::move(campos);
    // The query builder is captured by value so it outlives this call; it is invoked each time the
    // body runs, not when the layout is built.
    l.body = [consulta](FileOutput& out) {
        // The daily context is read from the row context at write time, so each file uses the
        // range the run set for it; every row of the query is written through the layout's fields.
        out.forEachRow(consulta(out.ctx.run, contextoDiario(out.ctx)), [&](const db::Row& r) { out.writeRow(r); });
    };
    return l;
}

// A fixed text: a court code ("N") when made of digits, else a flag or an
// empty place ("S").
FieldSpec constante(const char* texto)
{
    const QString t = QString::fromUtf8(texto);
    // Worked cases: "1" is all digits, giving type N with width max(1, 2) = 2; "N" gives type S
    // with width 1; an empty text is not counted as digits and gives type S with width max(0, 1) =
    // 1.
    const bool digitos = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    return nomeado("constante", pronto(digitos ? "N" : "S", std::max(int(t.size()), digitos ? 2 : 1), [t](const db::Row&, RowContext&) { return t; }));
}

FieldSpec exercicio()
{
    // The value is the run's Mexer, given as a numeric field four wide.
    return nomeado("Mexer", calculado("N", 4, [](const db::Row&, RowContext& c) { return c.run.Mexer; }));
}

const maintenance::LeiAtoChaves& leis(RowContext& c)
{
    // Loaded on the first request through the row context's cache under the key
    // daily.LeiAtoChaves, from the attachment inside the read transaction; later calls dereference
    // the shared pointer the cache returns.
    return *c.cache().get<std::shared_ptr<const maintenance::LeiAtoChaves>>(QStringLiteral("daily.LeiAtoChaves"), [&c] {
        return maintenance::LeiAtoChaves::carregar(c.attachment(), c.readTransaction());
    });
}

QString intervaloDoAno(const char* col, const RunContext& run, const ContextoDiario& d, QVariantList& params)
{
    // The three values are appended in placeholder order, so a caller must add any parameter whose
    // placeholder precedes this fragment before calling and any later one after; in empenho p ends
    // as ini, fim, exercise year, IDPESSOA.
    params << d.ini << d.fim << run.Mexer.toInt();
    // arg fills every %1 with the column name; the leading and trailing spaces let the fragment
    // sit between other fragments, as in empenho where the next text starts with AND and no space.
    return QStringLiteral(" AND %1 >= ? AND %1 <= ? AND EXTRACT(YEAR FROM %1) = ? ").arg(QString::fromLatin1(col));
}

namespace {

// ---------------------------------------------------------------------------
// Commitments

// The commitments issued in the range: budget lines of the entity, positive
// amounts, creditor registered.
QString empenhosDoIntervalo()
{
    // Only the FROM part: filters and the entity parameter come from each caller. The inner join
    // with DESFOR drops commitments whose creditor code has no supplier row, and the trailing
    // space is needed because callers append WHERE or LEFT JOIN directly.
    return QStringLiteral(
        " FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
        "INNER JOIN DESFOR D ON D.CODIF = A.CODIF ");
}

Layout empenho()
{
    return layoutDiario(
        "Empenho",
        [](const RunContext& run, const ContextoDiario& d) {
            QVariantList p;
            // One row per commitment number and year: VADEM is summed over every DESPES row
            // sharing them, so a commitment split over two rows of 100.00 and 50.00 is written
            // once with 150.00.
            QString sql = QStringLiteral("SELECT EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, A.NEMPG, "
                                         "CAST(SUM(A.VADEM) AS NUMERIC(18,2)) AS VADEM")
                + empenhosDoIntervalo() + QStringLiteral("WHERE B.EXTRA = 'N' AND A.VADEM > 0")
                + intervaloDoAno("A.DATAE", run, d, p)
                + QStringLiteral("AND C.CODAUDESP = ? GROUP BY EXTRACT(YEAR FROM A.DATAE), A.NEMPG "
                                 "ORDER BY EXTRACT(YEAR FROM A.DATAE), A.NEMPG");
            // The entity code goes last, matching the C.CODAUDESP placeholder after the date
            // range.
            p << run.IDPESSOA.toLongLong();
            return LayoutQuery{sql, p};
        },
        {idpessoa(), coluna("NEMPG", "N", 9), coluna("ANOEMPENHO", "N", 4), idpessoa(), coluna("VADEM", "V", 16)});
}

// The expense authorisers by unit (power, organ, unit), the lowest SEQ of a
// unit answering; the tax number without punctuation.
using ChaveUnidade = std::tuple<QString, QString, QString>;
using Autorizadores = std::map<ChaveUnidade, QString>;

const Autorizadores& autorizadores(RowContext& c)
{
    // Filled once per cache. Rows arrive by ascending SEQ with null SEQ last, and emplace leaves
    // an existing key untouched, so the first row of a unit wins: a unit listed with SEQ 5 and SEQ
    // 2 keeps the CPF of SEQ 2.
    return c.cache().get<Autorizadores>(QStringLiteral("daily.Autorizadores"), [&c] {
        Autorizadores out;
        const auto rows = c.lookup(QStringLiteral(
            "SELECT PODER, ORGAO, UNIDADE, REPLACE(REPLACE(REPLACE(CPF,'.',''),'-',''),'/','') AS CPF FROM TABAUTORIZADOR "
            "ORDER BY SEQ NULLS LAST"));
        for (const db::Row& r : rows)
            out.emplace(ChaveUnidade{r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed()}, r.text(3));
        return out;
    });
}

// Returns a pointer into the cached map, or null when the unit has no authoriser; the CPF field
// and the check below share this lookup.
const QString* autorizadorDa(const db::Row& r, RowContext& c)
{
    const auto& a = autorizadores(c);
    const auto it = a.find(ChaveUnidade{r.text(QStringLiteral("PODER")).trimmed(), r.text(QStringLiteral("ORGAO")).trimmed(),
                                        r.text(QStringLiteral("UNIDADE")).trimmed()});
    return it == a.end() ? nullptr : &it->second;
}

// The authoriser of the commitment's unit; logs and answers true when the
// unit has none.
bool AutorizadorDespesa_MSG(const db::Row& r, RowContext& c)
{
    // False means no error for this row; only a missing authoriser logs, against the
    // DetalheEmpenho file and the row's SEQ.
    if (autorizadorDa(r, c))
        return false;
    c.msg.Log(QStringLiteral("DetalheEmpenho"),
              QStringLiteral("NÃO EXISTE AUTORIZADOR PARA O PODER, ÓRGÃO E UNIDADE INFORMADOS ") + CR
                  + QStringLiteral("NA FICHA DO EMPENHOINFORME O AUTORIZADOR PARA O PODER: ") + r.text(QStringLiteral("PODER"))
                  + QStringLiteral(", ÓRGÃO: ") + r.text(QStringLiteral("ORGAO")) + QStringLiteral(" e UNIDADE: ")
                  + r.text(QStringLiteral("UNIDADE")) + CR + QStringLiteral(" DENTRO DO CADASTRO DE AUTORIZADOR DE DESPESA POR UNIDADE"),
              QStringLiteral("MÓDULO CONTAS - FICHA DO EMPENHO") + CR + QStringLiteral(" (EMPENHO Nº ") + r.text(QStringLiteral("NEMPG"))
                  + QStringLiteral(" E FICHA Nº ") + r.text(QStringLiteral("FICHA")) + QStringLiteral(")"),
              c.SEQ);
    return true;
}

const maintenance::IndicePessoas& pessoas(RowContext& c)
{
    // Cached under daily.IndicePessoas like the law registry, so the people index is loaded once
    // rather than per commitment row.
    return *c.cache().get<std::shared_ptr<const maintenance::IndicePessoas>>(QStringLiteral("daily.IndicePessoas"), [&c] {
        return maintenance::IndicePessoas::carregar(c.attachment(), c.readTransaction());
    });
}

// The creditor of the commitment in the people registry.
bool DetalheEmpenho_MSG(const db::Row& r, RowContext& c)
{
    const QString arq = QStringLiteral("DetalheEmpenho");
    // TIPODOC comes from the query: supplier type 1 becomes "3", type 2 becomes "2", and any other
    // type is NULL, so neither format check applies to it.
    const QString tipodoc = r.text(QStringLiteral("TIPODOC")).trimmed();
    // The document is already stripped of dots, dashes and slashes by the query before it is
    // validated.
    const QString doc = r.text(QStringLiteral("CNPJCREDOR"));
    const QString onde = QStringLiteral(" (EMPENHO Nº ") + r.text(QStringLiteral("NEMPG")) + CR + QStringLiteral("  FICHA Nº ")
        + r.text(QStringLiteral("FICHA")) + CR + QStringLiteral("  CÓD. FORNECEDOR Nº ") + r.text(QStringLiteral("CODIF")) + CR
        + QStringLiteral("  DOCUMENTO FORNECEDOR Nº ") + doc + QStringLiteral(")");
    const QString pessoas_ = QStringLiteral("MÓDULO Vestra - CADASTRO DE PESSOAS ") + CR + onde;
    // Every check runs even after one fails, so a single row can log several messages; erro
    // records that any of them did.
    bool erro = false;
    auto log = [&](const QString& descricao, const QString& resolver) {
        c.msg.Log(arq, descricao, resolver, c.SEQ);
        erro = true;
    };
    // An empty document skips the CPF and CNPJ format checks and instead logs its own message
    // pointing to the supplier registry.
    const bool vazio = doc.trimmed().isEmpty();
    if (!pessoas(c).contem(tipodoc, doc))
        log(QStringLiteral("O Credor vinculado ao Empenho não existe no Cadastro de Pessoas."), pessoas_);
    if (tipodoc == QStringLiteral("2") && !vazio && !format::cpf(doc))
        log(QStringLiteral("O CPF do Credor do Empenho é Inválido."), pessoas_);
    if (tipodoc == QStringLiteral("3") && !vazio && !format::cgc(doc))
        log(QStringLiteral("O CNPJ do Credor do Empenho é Inválido."), pessoas_);
    if (vazio)
        log(QStringLiteral("O CPF/CNPJ do Credor do Empenho não pode ser vazio."),
            QStringLiteral("MÓDULO CONTAS - CADASTRO DE FORNECEDORES ") + CR + onde);
    return erro;
}

Layout detalheEmpenho()
{
    // The inner query yields one row per commitment line; the outer one groups on every
    // descriptive column and sums VADEM and SATUA, so lines equal in all those columns are written
    // once with their totals.
    Layout l = layoutDiario(
        "DetalheEmpenho",
        [](const RunContext& run, const ContextoDiario& d) {
            QVariantList p;
            // A balance never recorded counts as zero.
            QString sql = QStringLiteral(
                "SELECT X.FICHA, X.ANOEMPENHO, X.NEMPG, X.DATAE, CAST(COALESCE(SUM(X.VADEM), 0) AS NUMERIC(18,2)) AS VADEM, "
                "CAST(COALESCE(SUM(X.VADEM), 0) + COALESCE(SUM(X.SATUA), 0) AS NUMERIC(18,2)) AS SALDO_EMPENHADO_ANT, "
                "X.TIPOEMPENHO, X.PODER, X.ORGAO, X.UNIDADE, X.FUNCAO, X.SUBFUNCAO, X.PROGRAMA, X.PROJATIV, X.CATEGORIA, "
                "X.GRUPO, X.MODALIDADE, X.ELEMENTO, X.DESDOBRO, X.DETALHE, X.TIPODOC, X.CNPJCREDOR, X.CODIF, X.FONTE, "
                "X.AFETOU_PAT, X.HISTORICO, X.MESCOMPETENCIA, X.ANOCOMPETENCIA FROM (SELECT B.FICHA, "
                "EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, A.NEMPG, A.DATAE, A.VADEM, A.SATUA, "
                "CASE WHEN A.TPEM = 'GL' THEN 2 WHEN A.TPEM = 'ES' THEN 3 ELSE 1 END AS TIPOEMPENHO, "
                "B.PODER, B.ORGAO, B.UNIDADE, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, A.CATEGORIA, A.GRUPO, "
                "A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, A.SUBDESDOBRO AS DETALHE, "
                "CASE WHEN D.CODTIP = 1 THEN 3 WHEN D.CODTIP = 2 THEN 2 END AS TIPODOC, "
                "REPLACE(REPLACE(REPLACE(D.INSMF,'.',''),'-',''),'/','') AS CNPJCREDOR, A.CODIF, V.VINCODIGO AS FONTE, "
                "CASE WHEN A.ELEMENTO IN ('71','91') THEN 'S' ELSE 'N' END AS AFETOU_PAT, "
                "CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS HISTORICO, "
                "EXTRACT(MONTH FROM A.DATAE) AS MESCOMPETENCIA, EXTRACT(YEAR FROM A.DATAE) AS ANOCOMPETENCIA")
                + empenhosDoIntervalo()
                + QStringLiteral("LEFT JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                                 "WHERE B.EXTRA = 'N' AND A.VADEM > 0")
                + intervaloDoAno("A.DATAE", run, d, p)
                + QStringLiteral(
                    "AND C.CODAUDESP = ?) X GROUP BY X.FICHA, X.ANOEMPENHO, X.NEMPG, X.DATAE, X.TIPOEMPENHO, X.PODER, X.ORGAO, "
                    "X.UNIDADE, X.FUNCAO, X.SUBFUNCAO, X.PROGRAMA, X.PROJATIV, X.CATEGORIA, X.GRUPO, X.MODALIDADE, X.ELEMENTO, "
                    "X.DESDOBRO, X.DETALHE, X.TIPODOC, X.CNPJCREDOR, X.CODIF, X.FONTE, X.AFETOU_PAT, X.HISTORICO, "
                    "X.MESCOMPETENCIA, X.ANOCOMPETENCIA ORDER BY X.DATAE, X.NEMPG, X.FICHA");
            // Parameters end as ini, fim, exercise year and entity code, matching the inner
            // query's placeholders in order.
            p << run.IDPESSOA.toLongLong();
            return LayoutQuery{sql, p};
        },
        {
            idpessoa(),
            coluna("NEMPG", "N", 9),
            coluna("ANOEMPENHO", "N", 4),
            idpessoa(),
            coluna("DATAE", "DTRACO", 10),
            coluna("TIPODOC", "S", 2),
            coluna("CNPJCREDOR", "S", 15),
            coluna("FONTE", "S", 5),
            constante("1"),
            coluna("CATEGORIA", "N", 1),
            coluna("GRUPO", "N", 1),
            coluna("MODALIDADE", "N", 2),
            coluna("ELEMENTO", "N", 2),
            coluna("DESDOBRO", "N", 2),
            coluna("DETALHE", "N", 2),
            exercicio(),
            coluna("ORGAO", "N", 2),
            exercicio(),
            coluna("UNIDADE", "N", 3),
            coluna("FUNCAO", "N", 2),
            coluna("SUBFUNCAO", "N", 3),
            coluna("PROGRAMA", "N", 4),
            coluna("PROJATIV", "N", 4),
            constante("2"),
            // A unit with no authoriser leaves the field empty (and is logged).
            nomeado("CPF do autorizador", calculado("S", 15, [](const db::Row& r, RowContext& c) {
                const QString* cpf = autorizadorDa(r, c);
                return cpf ? *cpf : QString();
            })),
            coluna("HISTORICO", "S", 1000),
            coluna("TIPOEMPENHO", "S", 1),
            constante("N"),
            coluna("AFETOU_PAT", "S", 1),
            coluna("SALDO_EMPENHADO_ANT", "V", 16),
            constante("N"),
            constante("N"),
            // Formatted as "N" 1, which never cuts: the month without its
            // leading zero and the year with its four digits.
            nomeado("MESCOMPETENCIA", pronto("N", 2, [](const db::Row& r, RowContext&) {
                return format::Ret(QStringLiteral("N"), r.text(QStringLiteral("MESCOMPETENCIA")), 1);
            })),
            nomeado("ANOCOMPETENCIA", pronto("N", 4, [](const db::Row& r, RowContext&) {
                return format::Ret(QStringLiteral("N"), r.text(QStringLiteral("ANOCOMPETENCIA")), 1);
            })),
        });
    l.validate = [](const db::Row& r, RowContext& c) {
        // Evaluated into a variable first because || short-circuits: written inline after
        // DetalheEmpenho_MSG, the authoriser check and its log would be skipped whenever the
        // creditor already had an error.
        const bool semAutorizador = AutorizadorDespesa_MSG(r, c);
        return DetalheEmpenho_MSG(r, c) || semAutorizador;
    };
    return l;
}

// ---------------------------------------------------------------------------
// Registry step

// Only the type "304" is sent without number, year and date of its own in
// the daily file: its number goes in the ninth field.
bool tipo304(const db::Row& r) { return r.text(QStringLiteral("TIPO")).trimmed() == QStringLiteral("304"); }

Layout leiAto()
{
    Layout l = layoutDiario(
        "LeiAto",
        [](const RunContext&, const ContextoDiario&) {
            // This query ignores the range of days: it takes every law not excluded and not yet
            // sent, NULL flags counting as 'N', ordered by code.
            return LayoutQuery{QStringLiteral(
                "SELECT DISTINCT CAST(A.CODIGO AS INTEGER) AS \"COD\", CAST(A.KOVA_LEIATO AS VARCHAR(20)) AS \"LEI\", "
                "A.TIPO_COD AS \"TIPO\", A.ESCOPO_COD AS \"ESCOPO\", A.ANOLEI AS \"ANO_LEI\", CAST(A.DTLEI AS DATE) AS \"DTLEI\", "
                "A.ANOINICIAL AS \"ANO_APLIC\" FROM PR_LEIATO A WHERE COALESCE(A.EXCLUIDO_SIMAM,'N') = 'N' AND "
                "COALESCE(A.ENVIADO_TCE,'N') <> 'S' ORDER BY 1"), {}};
        },
        {
            idpessoa(),
            coluna("COD", "S", 7),
            nomeado("IDPESSOA_EXECUTORA", calculado("S", 7, [](const db::Row&, RowContext& c) { return c.run.IDPESSOA_EXECUTORA; })),
            coluna("TIPO", "S", 3),
            coluna("ESCOPO", "S", 4),
            nomeado("LEI", calculado("S", 7, [](const db::Row& r, RowContext&) { return tipo304(r) ? QString() : r.text(QStringLiteral("LEI")); })),
            nomeado("ANO_LEI", pronto("N", 4, [](const db::Row& r, RowContext&) {
                // For type 304 the year and date are blank and the number moves to the ninth
                // field; every other type writes it in the sixth field and leaves the ninth blank.
                return tipo304(r) ? QString() : format::Ret(QStringLiteral("N"), r.text(QStringLiteral("ANO_LEI")), 4);
            })),
            nomeado("DTLEI", pronto("DTRACO", 10, [](const db::Row& r, RowContext&) {
                return tipo304(r) ? QString() : format::Ret(QStringLiteral("DTRACO"), r.text(QStringLiteral("DTLEI")), 10);
            })),
            nomeado("LEI", calculado("S", 7, [](const db::Row& r, RowContext&) { return tipo304(r) ? r.text(QStringLiteral("LEI")) : QString(); })),
            coluna("ANO_APLIC", "N", 4),
        });
    // Validation is the monthly LeiAto check, reused as is.
    l.validate = remessa::LeiAto_MSG;
    // A law goes to the court once: marked sent with the file that carries it.
    l.sideEffect = [](const db::Row& r, RowContext& c) {
        // Runs for each written row, keyed by COD, the same code written in the second field; a
        // law marked 'S' drops out of this query on later runs.
        c.exec(QStringLiteral("UPDATE PR_LEIATO Z SET Z.ENVIADO_TCE = 'S' WHERE Z.CODIGO = ?"), {r.toInt64(QStringLiteral("COD"))});
    };
    return l;
}

// ---------------------------------------------------------------------------
// Procurement step

QString modali(const char* alias)
{
    // Patterns map to codes by position, CONVITE 1 through INEXIGIB 8. CASE takes the first match,
    // so a LICIT containing both CONCORR and PREGÃO gets 3, and a text matching none yields NULL.
    static const char* const padroes[] = {"%CONVITE%", "%TOMADA%", "%CONCORR%", "%CONCURSO%",
                                          "%LEILÃO%",  "%PREGÃO%", "%DISPEN%",  "%INEXIGIB%"};
    // The alias prefixes the column, so modali("A") tests A.LICIT.
    const QString col = QStringLiteral("%1.LICIT").arg(QString::fromLatin1(alias));
    QString s = QStringLiteral("CASE");
    int codigo = 1;
    for (const char* p : padroes)
        s += QStringLiteral(" WHEN ") + col + QStringLiteral(" LIKE '") + S(p) + QStringLiteral("' THEN ") + QString::number(codigo++);
    return s + QStringLiteral(" END");
}

// The processes of the package: the entity's, with STATUS '1', and either
// dated in the range or configured for the start month (a resend: only the
// configured ones). The alternatives are grouped, so a configured process
// never escapes the entity and STATUS conditions.
QString selecaoProcessos(const RunContext& run, const ContextoDiario& d, QVariantList& p)
{
    // The entity code is the first placeholder, so it is appended before any alternative's values.
    QString s = QStringLiteral(" FROM CADLIC A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                               "WHERE B.CODAUDESP = ? AND A.STATUS = '1' AND (");
    p << run.IDPESSOA.toLongLong();
    QStringList alternativas;
    // A resend leaves out the date alternative, so only processes named in LICITACAO_SEL can be
    // chosen.
    if (!run.REENVIO) {
        alternativas << QStringLiteral("(A.DATAE >= ? AND A.DATAE <= ?)");
        p << d.ini << d.fim;
    }
    if (!run.LICITACAO_SEL.isEmpty()) {
        QStringList marcas;
        // One placeholder per selected number, each converted to long long: a selection of 12 and
        // 15 gives A.NUMLIC IN (?, ?) with 12 and 15 appended.
        for (const QString& n : run.LICITACAO_SEL) {
            marcas << QStringLiteral("?");
            p << n.toLongLong();
        }
        alternativas << QStringLiteral("A.NUMLIC IN (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    // A resend with nothing selected keeps the parentheses valid with a condition that selects no
    // process.
    if (alternativas.isEmpty())
        alternativas << QStringLiteral("1 = 0");
    // Example, normal run with one selected process: WHERE B.CODAUDESP = ? AND A.STATUS = '1' AND
    // ((A.DATAE >= ? AND A.DATAE <= ?) OR A.NUMLIC IN (?)) with parameters entity, ini, fim,
    // number.
    return s + alternativas.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

Layout numeroLicitacao()
{
    return layoutDiario(
        "NumeroLicitacao",
        [](const RunContext& run, const ContextoDiario& d) {
            QVariantList p;
            // Every parameter comes from selecaoProcessos; the trailing space of its fragment
            // joins ORDER BY.
            const QString sql = QStringLiteral("SELECT A.NUMLIC, A.NUMPRO, A.ANO, ") + modali("A")
                + QStringLiteral(" AS MODALI, A.STATUS") + selecaoProcessos(run, d, p) + QStringLiteral("ORDER BY A.NUMLIC");
            return LayoutQuery{sql, p};
        },
        {idpessoa(), coluna("NUMPRO", "S", 9), coluna("ANO", "N", 4), coluna("MODALI", "S", 2), coluna("STATUS", "N", 1)});
}

Layout licitacao()
{
    Layout l = layoutDiario(
        "Licitacao",
        [](const RunContext& run, const ContextoDiario& d) {
            QVariantList p;
            // Derived columns: TIPOAVAL is 1 for lowest price when the first item of the process,
            // by ITEM, has a non-blank lot, 2 for lowest price otherwise, 4 for best technique, 6
            // for technique and price, 8 otherwise; CLASSIF_OBJETO maps EXECUCAO_OBRA codes 1 to
            // 11 onto 1 to 5 and anything else to -1; REGIME_EXEC falls back to '1' for a blank
            // regime on a work and '6' otherwise; NUM_PROCESSO is the text before the first slash,
            // '0' when PROCESSO is NULL.
            const QString sql = QStringLiteral(
                "SELECT A.NUMLIC, A.PROCLIC, A.NUMPRO, A.ANO, A.DATAE AS DTEDITAL, A.DTENV AS DTABERTURA, A.DISCR AS OBJETO, "
                "A.LICIT, COALESCE(A.VALOR, 0) AS VALOR, ") + modali("A") + QStringLiteral(
                " AS MODALI, "
                "CASE WHEN UPPER(A.DISCR7) CONTAINING 'MENOR PRECO' AND TRIM(COALESCE((SELECT FIRST 1 P.LOTELIC FROM CADPROLIC P "
                "WHERE P.NUMLIC = A.NUMLIC ORDER BY P.ITEM), '')) <> '' THEN 1 "
                "WHEN UPPER(A.DISCR7) CONTAINING 'MENOR PRECO' THEN 2 "
                "WHEN UPPER(A.DISCR7) CONTAINING 'MELHOR TECNICA' THEN 4 "
                "WHEN UPPER(A.DISCR7) CONTAINING 'TECNICA E PRECO' THEN 6 ELSE 8 END AS TIPOAVAL, "
                "CASE WHEN TRIM(A.EXECUCAO_OBRA) IN ('1','2','3','4') THEN 2 WHEN TRIM(A.EXECUCAO_OBRA) IN ('5','6','7') THEN 1 "
                "WHEN TRIM(A.EXECUCAO_OBRA) IN ('8','9') THEN 3 WHEN TRIM(A.EXECUCAO_OBRA) = '10' THEN 5 "
                "WHEN TRIM(A.EXECUCAO_OBRA) = '11' THEN 4 ELSE -1 END AS CLASSIF_OBJETO, "
                "CASE WHEN A.OBRA = 'S' AND TRIM(COALESCE(A.EXECUCAO_OBRA, '')) = '' THEN '1' "
                "WHEN TRIM(COALESCE(A.EXECUCAO_OBRA, '')) = '' THEN '6' ELSE A.EXECUCAO_OBRA END AS REGIME_EXEC, "
                "CASE WHEN A.REGISTROPRECO = 'S' THEN 2 WHEN A.CHAMADAPUB = 'S' THEN 3 ELSE 1 END AS NATUREZA, "
                "CASE WHEN A.PROCESSO IS NULL THEN '0' WHEN POSITION('/' IN A.PROCESSO) > 0 "
                "THEN SUBSTRING(A.PROCESSO FROM 1 FOR POSITION('/' IN A.PROCESSO) - 1) ELSE A.PROCESSO END AS NUM_PROCESSO, "
                "A.PROCESSO") + selecaoProcessos(run, d, p) + QStringLiteral("ORDER BY A.NUMLIC");
            return LayoutQuery{sql, p};
        },
        {
            idpessoa(),
            coluna("NUMPRO", "S", 9),
            coluna("ANO", "N", 4),
            coluna("MODALI", "S", 2),
            coluna("DTEDITAL", "DTRACO", 10),
            coluna("DTABERTURA", "DTRACO", 10),
            coluna("TIPOAVAL", "S", 2),
            coluna("CLASSIF_OBJETO", "S", 2),
            coluna("REGIME_EXEC", "S", 2),
            coluna("OBJETO", "S", 1500),
            constante("N"),
            nomeado("vazio", calculado("S", 250, [](const db::Row&, RowContext&) { return QString(); })),
            coluna("NATUREZA", "S", 2),
            coluna("NUM_PROCESSO", "S", 10),
            // The year after the first "/" of the process, or the exercise's.
            nomeado("ano do processo", calculado("N", 4, [](const db::Row& r, RowContext& c) {
                // p.mid keeps everything after the first slash, a second slash included.
                const QString p = r.text(QStringLiteral("PROCESSO"));
                const int barra = p.indexOf(QLatin1Char('/'));
                return barra >= 0 ? p.mid(barra + 1) : c.run.Mexer;
            })),
            coluna("VALOR", "V", 16),
        });
    // Validation is the monthly Licitacao check.
    l.validate = remessa::Licitacao_MSG;
    return l;
}

Layout descarteLicitacao()
{
    Layout l = layoutDiario(
        "DescarteLicitacao",
        [](const RunContext& run, const ContextoDiario& d) {
            // Unlike the other procurement files this one ignores STATUS and the resend selection:
            // it takes the entity's processes with COMP = -1 dated in the range, parameters given
            // in placeholder order.
            return LayoutQuery{QStringLiteral("SELECT A.NUMLIC, A.NUMPRO, A.ANO, CAST(SUBSTRING(A.MOTIVO FROM 1 FOR 250) AS VARCHAR(250)) "
                                              "AS MOTIVO, ") + modali("A")
                                   + QStringLiteral(" AS MODALI FROM CADLIC A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                                                    "WHERE B.CODAUDESP = ? AND A.COMP = -1 AND A.DATAE >= ? AND A.DATAE <= ? "
                                                    "ORDER BY A.NUMLIC"),
                               {run.IDPESSOA.toLongLong(), d.ini, d.fim}};
        },
        {
            idpessoa(),
            coluna("NUMPRO", "S", 9),
            coluna("ANO", "N", 4),
            coluna("MODALI", "S", 2),
            // The act of the discards (scope 57 of the various laws); empty when the registry has none.
            nomeado("ato de descarte", calculado("S", 7, [](const db::Row&, RowContext& c) {
                // The registry is read once through leis(), so each row looks up the already
                // loaded keys rather than querying the database.
                return maintenance::LeiAtoChaves::codigoDe(
                    leis(c).porTbEscopoCod(QStringLiteral("CAD_LEISDIVERSAS"), 57, c.run.Mexer));
            })),
            coluna("MOTIVO", "S", 250),
        });
    return l;
}

remessa::LayoutRegistry montarRegistro()
{
    // The people layout is taken from the global registry; when it has no PessoaAM the daily
    // registry is built without that file.
    remessa::LayoutRegistry r;
    // The people file is the monthly record itself.
    if (const Layout* pessoaAM = remessa::LayoutRegistry::instance().find(QStringLiteral("PessoaAM")))
        r.add(*pessoaAM);
    r.add(leiAto());
    r.add(remessa::vazio("InexistenciaDocumentoPessoa"));
    // The planning step's layouts come from registrarPlanejamentoDiario.
    registrarPlanejamentoDiario(r);
    r.add(empenho());
    r.add(detalheEmpenho());
    r.add(numeroLicitacao());
    r.add(licitacao());
    r.add(descarteLicitacao());
    return r;
}

} // namespace

const remessa::LayoutRegistry& layoutsDiarios()
{
    // Built on the first call; C++ guarantees a function-local static is initialised once even
    // when threads race to it, and the same registry is returned afterwards.
    static const remessa::LayoutRegistry registro = montarRegistro();
    return registro;
}

} // namespace vestra::daily
