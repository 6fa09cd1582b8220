/*
 * Builds one read-only catalogue of the remessa files, grouped by module, and answers lookups on
 * it. The constructor calls addModule once per module. Each call turns the literal rows into
 * FileInfo entries appended to m_files, and records the module's tree order and generation order
 * in a ModuleInfo appended to m_modules. Each file's flags are set by its membership in the
 * constant name lists above. Four more name lists for special remessas are filled afterwards and
 * are kept apart from those flags. instance() builds the catalogue once on first use; find and
 * module then search it linearly and return pointers or references into it.
 */
#include "remessa/FileRegistry.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

namespace vestra::remessa {

using validation::LogModule;

namespace {

// One row of a module as written in the constructor: the file name and its caption, both UTF-8
// literals with static storage. addModule reads them only while building and copies each into a
// QString, so no FileInfo keeps these pointers.
struct FileRow {
    const char* name;
    const char* description;
};

// Decodes a literal as UTF-8 through QString::fromUtf8. The captions carry accented letters such
// as "Ã" and "Ç", so every literal that reaches a QString goes through here. That includes the
// plain ASCII names, so names built here and names compared against them are decoded the same way.
QString u8(const char* text) { return QString::fromUtf8(text); }

// Turns a list of literals into a QStringList in the same order. Duplicates are kept, an empty
// list yields an empty QStringList, and no name is checked against the registered files.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    // Sizes the list once for the known count. The cast narrows std::size_t to the integer type
    // the Qt call takes, which these short lists never come near exceeding.
    out.reserve(int(list.size()));
    for (const char* n : list)
        out << u8(n);
    return out;
}

// Generators that write nothing at all: no file, no status row; they only
// count one part of the overall bar.
constexpr const char* kStubs[] = {
    "BemCisaoFusao", "SaldoAnteriorBem", "TombamentoBem", "PropriedadeBemTerceiro",
    "BaixaPropriedadeBemTerceiro", "MedidaImovel", "ImovelXMatricula", "SetorBemPatrimonial",
    "VinculacaoSetor", "LocalizacaoBemMovel", "CoordenadaGeografica", "MovimentacaoBem",
    "EstornoMovimentacaoBem", "EmpenhoBemPatrimonial", "EstornoEmpenhoBemPatrimonial",
    "InventarioBem", "LocalizacaoImovel", "TerrenoXEdificacao", "FolhaXEmpenho", "FolhaXPagamento",
    "PrevidenciaXEmpenho",
};

// Tree nodes kept from the court's layout that have no generator: checking
// them produces nothing (they still count one part of the overall bar).
constexpr const char* kWithoutGenerator[] = {
    "ResultadoFinanceiroPorFonte", "EstornoPrevisaoInicialDespesa", "EstornoTransferenciaFinanceira",
};

// Files generated only in the opening remessa ("Abertura de Exercício").
constexpr const char* kOpeningOnly[] = {
    "ConsolidacaoLOA", "AcaoXAcao2012", "SaldoExercicioAnteriorContaDeposito", "SaldoExercicioAnteriorRealizavel",
    "InscricaoRAP", "SaldoExercicioAnteriorContrapExecAntecipada", "SaldoAnteriorContaBancaria", "SaldoAnteriorCaixa",
    "AssociacaoLocalidadeAnterior", "AssociacaoIntervencaoAnterior",
};

// Files that the resend of procurements never produces.
constexpr const char* kNotInResend[] = {"Certidao"};

// Procurement file sent with every procurement package but shown by no node
// of the tree: it gets its own entry in the selection.
constexpr const char* kOutsideTree = "DescarteLicitacao";

// Reports whether name equals one of the literals in a fixed array, comparing exactly and
// case-sensitively. N is deduced from the array, so the one template serves every list here,
// including the one-entry kNotInResend. Each call converts every entry with u8. That cost is paid
// only while the constructor runs, at five calls per registered file.
template <std::size_t N>
bool listed(const char* const (&list)[N], const QString& name)
{
    // any_of stops at the first match. With no match, for example "Bem" checked against kStubs, it
    // compares all 21 entries and returns false.
    return std::any_of(std::begin(list), std::end(list), [&](const char* n) { return name == u8(n); });
}

// Appends one module: its files in tree order (the file outside the tree sits
// where the run generates it) and the order in which the run generates them.
void addModule(std::vector<ModuleInfo>& modules, std::vector<FileInfo>& files, LogModule module,
               const char* caption, const char* label, std::initializer_list<FileRow> rows,
               std::initializer_list<const char*> generation)
{
    // Tree membership and every flag are decided per row from the file name alone, so the same
    // name listed in two modules would get identical flags. Only the module tag comes from the
    // argument.
    ModuleInfo info;
    info.module = module;
    info.treeCaption = u8(caption);
    info.label = u8(label);
    // Rows are walked in the order written. That order becomes both the order of this module's
    // entries in m_files and, minus the file outside the tree, its treeOrder.
    for (const FileRow& row : rows) {
        FileInfo file;
        file.name = u8(row.name);
        file.description = u8(row.description);
        file.module = module;
        // Only DescarteLicitacao is outside the tree. In the procurement module, 19 rows therefore
        // give 19 FileInfo entries but only 18 treeOrder names. find still returns the file, and
        // it still appears in that module's generation order, second, as in its rows.
        file.inTree = file.name != u8(kOutsideTree);
        // The inverse of kWithoutGenerator. ResultadoFinanceiroPorFonte and
        // EstornoTransferenciaFinanceira in accounting, and EstornoPrevisaoInicialDespesa in
        // planning, get false here yet stay in the tree and in treeOrder.
        file.hasGenerator = !listed(kWithoutGenerator, file.name);
        // The remaining flags are set independently and can combine with tree membership; every
        // stub, for instance, is also in the tree. Each list is matched by exact name only, so a
        // list entry spelled differently from its row leaves the flag false without any error.
        file.stub = listed(kStubs, file.name);
        // kOpeningOnly names ten files, all rows of planning, accounting, treasury or public
        // works: two, four, two and two respectively.
        file.openingOnly = listed(kOpeningOnly, file.name);
        // True for Certidao alone, a procurement row.
        file.notInResend = listed(kNotInResend, file.name);
        if (file.inTree)
            info.treeOrder << file.name;
        // m_files ends up as every module's rows concatenated in the order of the addModule calls.
        // That is also the order find scans, so with a duplicated name the earlier module's entry
        // would be returned.
        files.push_back(file);
    }
    // The generation list is stored as given, with no check against the rows. The three files
    // without a generator have rows but appear in no generation list. Several modules reorder
    // their files: in public works, EmpenhoXIntervencao is the last row but the first generated.
    info.generationOrder = names(generation);
    // The ModuleInfo is appended only after all its files, and m_modules keeps the order of the
    // addModule calls, from the registry tables through the tax module.
    modules.push_back(info);
}

} // namespace

// Registers the eleven modules one by one, then fills the chamber, opening, closing and resend
// lists. Those lists are separate from the per-file flags. PlanoContabil and SaldoAnteriorDivida
// are in m_openingFiles without being marked openingOnly, and MovimentoContabilMensal sits in both
// m_openingFiles and m_closingFiles. None of these list names is checked against the rows, so a
// misspelt entry would simply match nothing.
FileRegistry::FileRegistry()
{
    // Registry tables: twelve rows, generated in exactly their tree order, with no flagged file
    // among them.
    addModule(m_modules, m_files, LogModule::CAD, "TABELAS CADASTRAIS", "Cadastros",
              {
                  {"PessoaAM", "CADASTRO DAS PESSOAS NÃO JURISDICIONADAS DO TCE"},
                  {"LeiAto", "LEIS E ATOS VINCULADOS COM OS RESPECTIVOS ESCOPOS"},
                  {"InexistenciaDocumentoPessoa", "CADASTRO DE ESTRANGEIROS E CONTRIBUINTES SEM DOCUMENTO DA PESSOA"},
                  {"DocumentoPessoaAM", "CADASTRO DE OUTROS DOCUMENTOS DE PESSOA DO SIM-AM"},
                  {"PublicacaoOrgaoOficial", "PUBLICAÇÃO DAS LEIS E ATOS NO ÓRGÃO OFICIAL DO MUNICÍPIO"},
                  {"CadastroSecretario", "CADASTRO DOS SECRETÁRIOS"},
                  {"BaixaSecretario", "BAIXA DE RESPONSABILIDADE DO CADASTRO DE SECRETÁRIOS"},
                  {"OrgaoOficial", "ÓRGÃO OFICIAL DE PUBLICAÇÕES"},
                  {"BaixaOrgaoOficial", "BAIXA DO ÓRGÃO OFICIAL DE PUBLICAÇÕES"},
                  {"InexistenciaOrgaoOficial", "DECLARAÇÃO DE INEXISTÊNCIA DE ÓRGÃO OFICIAL"},
                  {"ResponsavelModulo", "RESPONSÁVEIS PELOS MÓDULOS DO SISTEMA SIM-AM "},
                  {"BaixaResponsavelModulo", "BAIXA DOS RESPONSÁVEIS PELOS MÓDULOS DO SISTEMA SIM-AM"},
              },
              {
                  "PessoaAM", "LeiAto", "InexistenciaDocumentoPessoa", "DocumentoPessoaAM",
                  "PublicacaoOrgaoOficial", "CadastroSecretario", "BaixaSecretario",
                  "OrgaoOficial", "BaixaOrgaoOficial", "InexistenciaOrgaoOficial",
                  "ResponsavelModulo", "BaixaResponsavelModulo",
              });
    // Planning is the largest module, and its generation order departs from the tree early.
    // ConsolidacaoLOA, marked openingOnly, is generated second. ProjetoAtividade and
    // CorrelacaoAcaoXProjetoAtividade come before Orgao and Unidade. EstornoPrevisaoInicialDespesa
    // has a row but no generation entry, matching its listing in kWithoutGenerator.
    addModule(m_modules, m_files, LogModule::PLA, "MÓDULO PLANEJAMENTO E ORÇAMENTO", "Planejamento",
              {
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
                  {"Programa", "PROGRAMAS DO PLANO PLURIANUAL - PPA"},
                  {"MovimentoPrograma", "MOVIMENTAÇÃO DOS PROGRAMAS DO PPA"},
                  {"Indicador", "INDICADORES DOS PROGRAMAS DO PPA"},
                  {"MovimentoIndicador", "MOVIMENTAÇÃO DOS INDICADORES DOS PROGRAMAS DO PPA"},
                  {"MedidaEsperadaIndicador", "MEDIDA ESPERADA DOS INDICADORES POR ANO DO PPA"},
                  {"ProgramaXIndicador", "RELACIONAMENTO DOS PROGRAMAS COM OS INDICADORES"},
                  {"CancelamentoProgramaXIndicador", "CANCELAMENTO DO RELACIONAMENTO DOS PROGRAMAS COM OS INDICADORES"},
                  {"Acao", "AÇÕES DO PLANO PLURIANUAL - PPA"},
                  {"MovimentoAcao", "MOVIMENTAÇÃO DAS AÇÕES DO PPA"},
                  {"IndicadorXObjetivoMilenio", "RELACIONAMENTO DOS INDICADORES COM OS OBJETIVOS DO MILÊNIO"},
                  {"MedidaEsperadaObjetivoMilenio", "MEDIDA ESPERADA DOS INDICADORES PARA OS OBJETIVOS DO MILÊNIO"},
                  {"AcaoXPrograma", "RELACIONAMENTO DAS AÇÕES COM OS PROGRAMAS"},
                  {"CancelamentoAcaoXPrograma", "CANCELAMENTO DO RELACIONAMENTO DAS AÇÕES COM OS PROGRAMAS"},
                  {"AcaoAno", "AÇÕES POR ANO DO PPA"},
                  {"MovimentoAcaoAno", "MOVIMENTAÇÃO DAS METAS FÍSICAS E FINANCEIRAS DAS AÇÕES POR ANO"},
                  {"CorrelacaoAcaoXProjetoAtividade", "CORRELAÇÃO DAS AÇÕES DO PPA COM OS PROJETOS E ATIVIDADES DA LOA"},
                  {"CancelamentoCorrelacaoAcaoXProjetoAtividade", "CANCELAMENTO DA CORRELAÇÃO DAS AÇÕES DO PPA COM OS PROJETOS E ATIVIDADES DA LOA"},
                  {"RiscosFiscaisLDO", "ANEXO DE RISCOS FISCAIS DA LEI DE DIRETRIZES ORÇAMENTÁRIAS - LDO"},
                  {"MetasAnuaisLDO", "ANEXO DE METAS FISCAIS ANUAIS DA LEI DE DIRETRIZES ORÇAMENTÁRIAS - LDO"},
                  {"RenunciaReceitaLDO", "ESTIMATIVA E COMPENSAÇÃO DA RENÚNCIA DE RECEITA DA LDO"},
                  {"ExpansaoDespesaContinuada", "MARGEM DE EXPANSÃO DAS DESPESAS OBRIGATÓRIAS DE CARÁTER CONTINUADO DA LDO"},
                  {"PlanoRecOrcamentaria", "PLANO DE CONTAS DA RECEITA ORÇAMENTÁRIA DAS ENTIDADES"},
                  {"PrevisaoInicialReceita", "PREVISÃO INICIAL DA RECEITA ORÇAMENTÁRIA"},
                  {"RevisaoPrevisaoInicialReceita", "REVISÃO DA PREVISÃO INICIAL DA RECEITA ORÇAMENTÁRIA"},
                  {"PrevisaoAtualizadaReceita", "ATUALIZAÇÃO DA PREVISÃO DA RECEITA ORÇAMENTÁRIA"},
                  {"EstornoPrevisaoInicialDespesa", "ESTORNO DA PREVISÃO INICIAL DA DESPESA ORÇAMENTÁRIA"},
                  {"AutorizacaoCreditoAdicional", "AUTORIZAÇÃO PARA ABERTURA DE CRÉDITOS ADICIONAIS NA LEI ORÇAMENTÁRIA E LDO"},
                  {"ExclusaoCreditoAdicional", "AUTORIZAÇÃO PARA ABERTURA DE CRÉDITOS ADICIONAIS AUTORIZADOS NA LEI ORÇAMENTÁRIA E LDO - EXCLUÍDOS DOS LIMITES"},
                  {"ProgramacaoFinanceira", "PROGRAMAÇÃO FINANCEIRA E CRONOGRAMA MENSAL DE DESEMBOLSO"},
                  {"AcaoXAcao2012", "CORRELAÇÃO DAS AÇÕES COM AS AÇÕES DA TABELA DE 2012"},
                  {"CorrelacaoAcao", "CORRELAÇÃO DAS AÇÕES"},
                  {"CancelamentoCorrelacaoAcao", "CANCELAMENTO DA CORRELAÇÃO DAS AÇÕES"},
                  {"AcaoNaoCorrelacionada", "AÇÕES NÃO CORRELACIONADAS"},
                  {"CorrelacaoAcaoAno", "CORRELAÇÃO DAS AÇÕES POR ANO"},
                  {"CancelamentoCorrelacaoAcaoAno", "CANCELAMENTO DA CORRELAÇÃO DAS AÇÕES POR ANO"},
                  {"AcaoAnoNaoCorrelacionada", "AÇÕES POR ANO NÃO CORRELACIONADAS"},
                  {"AvaliacaoAcaoAno", "AVALIAÇÃO ANUAL DA EXECUÇÃO DAS AÇÕES"},
                  {"AvaliacaoIndicadorAno", "AVALIAÇÃO ANUAL DOS INDICADORES"},
                  {"AvaliacaoIndicadorXObjetivoMilenio", "AVALIAÇÃO DOS INDICADORES DOS OBJETIVOS DO MILÊNIO"},
                  {"AvaliacaoObjetivoMilenio", "AVALIAÇÃO DOS OBJETIVOS DO MILÊNIO"},
                  {"ProjecaoReceita", "PROJEÇÃO DA RECEITA DO PPA"},
                  {"RevisaoPrevisaoInicialDespesa", "REVISÃO DA PREVISÃO INICIAL DA DESPESA ORÇAMENTÁRIA"},
                  {"RevisaoAlteracaoOrcamentaria", "REVISÃO DAS ALTERAÇÕES ORÇAMENTÁRIAS"},
              },
              {
                  "FonteReceita", "ConsolidacaoLOA", "ProjetoAtividade",
                  "CorrelacaoAcaoXProjetoAtividade", "Orgao", "Unidade", "ProgramaLOA",
                  "AtualizacaoPrevisaoDespesa", "AlteracaoOrcamentaria",
                  "AtoAlteracaoOrcamentaria", "PlanoDespOrcamentaria", "PrevisaoAtualizadaReceita",
                  "PlanoRecOrcamentaria", "PrevisaoInicialReceita",
                  "RevisaoPrevisaoInicialReceita", "AutorizacaoCreditoAdicional",
                  "ExclusaoCreditoAdicional", "ProgramacaoFinanceira", "Programa",
                  "MovimentoPrograma", "Indicador", "MovimentoIndicador",
                  "MedidaEsperadaIndicador", "ProgramaXIndicador",
                  "CancelamentoProgramaXIndicador", "Acao", "MovimentoAcao",
                  "IndicadorXObjetivoMilenio", "MedidaEsperadaObjetivoMilenio", "AcaoXPrograma",
                  "CancelamentoAcaoXPrograma", "AcaoAno", "MovimentoAcaoAno", "RiscosFiscaisLDO",
                  "MetasAnuaisLDO", "RenunciaReceitaLDO", "ExpansaoDespesaContinuada",
                  "PrevisaoInicialDespesa", "AcaoXAcao2012", "CorrelacaoAcao",
                  "CancelamentoCorrelacaoAcao", "AcaoNaoCorrelacionada", "CorrelacaoAcaoAno",
                  "CancelamentoCorrelacaoAcaoAno", "AcaoAnoNaoCorrelacionada",
                  "LeiCreditoAdicional", "CancelamentoCorrelacaoAcaoXProjetoAtividade",
                  "AvaliacaoAcaoAno", "AvaliacaoIndicadorAno",
                  "AvaliacaoIndicadorXObjetivoMilenio", "AvaliacaoObjetivoMilenio",
                  "ProjecaoReceita", "RevisaoPrevisaoInicialDespesa",
                  "RevisaoAlteracaoOrcamentaria",
              });
    // Accounting carries two rows without a generator and four openingOnly files.
    // SaldoAnteriorDivida is the last row yet is generated right after Divida.
    // EstornoContrapartidaExecAntConvenio follows its non-SIT counterpart in the tree, but is
    // generated only after the SIT files.
    addModule(m_modules, m_files, LogModule::CON, "MÓDULO CONTÁBIL", "Contábil",
              {
                  {"PlanoContabil", "PLANO DE CONTAS CONTÁBIL DAS ENTIDADES"},
                  {"ResultadoFinanceiroPorFonte", "RESULTADO FINANCEIRO POR FONTE DE RECURSOS"},
                  {"MovimentoContabilMensal", "MOVIMENTO CONTÁBIL MENSAL DAS CONTAS"},
                  {"SaldoExercicioAnteriorContaDeposito", "SALDO DO EXERCÍCIO ANTERIOR DAS CONTAS DE DEPÓSITOS"},
                  {"SaldoExercicioAnteriorRealizavel", "SALDO DO EXERCÍCIO ANTERIOR DO ATIVO REALIZÁVEL"},
                  {"DiarioContabilidade", "DIÁRIO DA CONTABILIDADE"},
                  {"RealizacaoMensalReceitaFonte", "REALIZAÇÃO MENSAL DA RECEITA POR FONTE DE RECURSOS"},
                  {"EstornoRealizacaoMensalReceitaFonte", "ESTORNO DA REALIZAÇÃO MENSAL DA RECEITA POR FONTE DE RECURSOS"},
                  {"InscricaoRAP", "INSCRIÇÃO DE RESTOS A PAGAR"},
                  {"EmpenhoXLicitacao", "EMPENHOS VINCULADOS AOS PROCESSOS DE LICITAÇÃO"},
                  {"EstornoEmpenho", "ESTORNO DE EMPENHOS"},
                  {"Liquidacao", "LIQUIDAÇÕES DOS EMPENHOS"},
                  {"DocumentoFiscalLiquidacao", "DOCUMENTOS FISCAIS DAS LIQUIDAÇÕES"},
                  {"LiquidacaoQuantitativaEmpenho", "LIQUIDAÇÃO QUANTITATIVA DOS ITENS DOS EMPENHOS"},
                  {"EstornoLiquidacao", "ESTORNO DE LIQUIDAÇÕES"},
                  {"EstornoDocumentoFiscalLiquidacao", "ESTORNO DE DOCUMENTOS FISCAIS DAS LIQUIDAÇÕES"},
                  {"EstornoLiquidacaoQuantitativaEmpenho", "ESTORNO DA LIQUIDAÇÃO QUANTITATIVA DOS ITENS DOS EMPENHOS"},
                  {"Pagamento", "PAGAMENTOS DAS LIQUIDAÇÕES"},
                  {"EstornoPagamento", "ESTORNO DE PAGAMENTOS"},
                  {"Divida", "CADASTRO DA DÍVIDA FUNDADA"},
                  {"IngressoAtualizacaoDivida", "INGRESSO E ATUALIZAÇÃO DA DÍVIDA FUNDADA"},
                  {"Convenio", "CONVÊNIOS CELEBRADOS"},
                  {"SituacaoConvenio", "SITUAÇÃO DOS CONVÊNIOS"},
                  {"ConvenioXFonte", "FONTES DE RECURSOS DOS CONVÊNIOS"},
                  {"FonteXConvenioSIT", "FONTES DE RECURSOS DOS CONVÊNIOS DO SIT"},
                  {"MovimentoRealizavel", "MOVIMENTAÇÃO DO ATIVO REALIZÁVEL"},
                  {"EstornoMovimentoRealizavel", "ESTORNO DA MOVIMENTAÇÃO DO ATIVO REALIZÁVEL"},
                  {"ReversaoEstornoEmpenho", "REVERSÃO DE ESTORNO DE EMPENHOS"},
                  {"DepositoRestituivelPassivo", "DEPÓSITOS RESTITUÍVEIS DO PASSIVO"},
                  {"EstornoDepositoRestituivelPassivo", "ESTORNO DE DEPÓSITOS RESTITUÍVEIS DO PASSIVO"},
                  {"TransferenciaFinanceira", "TRANSFERÊNCIAS FINANCEIRAS ENTRE ENTIDADES"},
                  {"EstornoTransferenciaFinanceira", "ESTORNO DE TRANSFERÊNCIAS FINANCEIRAS ENTRE ENTIDADES"},
                  {"AditivoConvenio", "ADITIVOS DOS CONVÊNIOS"},
                  {"CancelamentoAditivoConvenio", "CANCELAMENTO DE ADITIVOS DOS CONVÊNIOS"},
                  {"ContrapartidaExecAntConvenio", "CONTRAPARTIDA E EXECUÇÃO ANTECIPADA DOS CONVÊNIOS"},
                  {"EstornoContrapartidaExecAntConvenio", "ESTORNO DA CONTRAPARTIDA E EXECUÇÃO ANTECIPADA DOS CONVÊNIOS"},
                  {"EmpenhoXConvenio", "EMPENHOS VINCULADOS AOS CONVÊNIOS"},
                  {"EmpenhoXConvenioSIT", "EMPENHOS VINCULADOS AOS CONVÊNIOS DO SIT"},
                  {"ContrapartidaExecAntConvenioSIT", "CONTRAPARTIDA E EXECUÇÃO ANTECIPADA DOS CONVÊNIOS DO SIT"},
                  {"RegularizacaoTransferenciaSIT", "REGULARIZAÇÃO DAS TRANSFERÊNCIAS DOS CONVÊNIOS DO SIT"},
                  {"EstornoContrapartidaExecAntConvenioSIT", "ESTORNO DA CONTRAPARTIDA E EXECUÇÃO ANTECIPADA DOS CONVÊNIOS DO SIT"},
                  {"Diaria", "CONCESSÃO DE DIÁRIAS"},
                  {"EmpenhoXContrato", "EMPENHOS VINCULADOS AOS CONTRATOS"},
                  {"DespesaNaoEmpenhada", "DESPESAS NÃO EMPENHADAS"},
                  {"EstornoDespesaNaoEmpenhada", "ESTORNO DE DESPESAS NÃO EMPENHADAS"},
                  {"ApropriacaoDespesaNaoEmpenhada", "APROPRIAÇÃO DE DESPESAS NÃO EMPENHADAS"},
                  {"PagamentoDespesaNaoEmpenhada", "PAGAMENTO DE DESPESAS NÃO EMPENHADAS"},
                  {"EstornoPagamentoDespesaNaoEmpenhada", "ESTORNO DE PAGAMENTO DE DESPESAS NÃO EMPENHADAS"},
                  {"BaixaDivida", "BAIXA DA DÍVIDA FUNDADA"},
                  {"EstornoBaixaDivida", "ESTORNO DA BAIXA DA DÍVIDA FUNDADA"},
                  {"ExecucaoAntecipadaOperacaoCredito", "EXECUÇÃO ANTECIPADA DE OPERAÇÕES DE CRÉDITO"},
                  {"EstornoExecucaoAntecipadaOperacaoCredito", "ESTORNO DA EXECUÇÃO ANTECIPADA DE OPERAÇÕES DE CRÉDITO"},
                  {"EstornoIngressoAtualizacaoDivida", "ESTORNO DO INGRESSO E ATUALIZAÇÃO DA DÍVIDA FUNDADA"},
                  {"SaldoExercicioAnteriorContrapExecAntecipada", "SALDO DO EXERCÍCIO ANTERIOR DA CONTRAPARTIDA E EXECUÇÃO ANTECIPADA DOS CONVÊNIOS"},
                  {"RegistroPermutativoStatusDivida", "REGISTRO PERMUTATIVO DE STATUS DA DÍVIDA FUNDADA"},
                  {"EstornoRegistroPermutativoStatusDivida", "ESTORNO DO REGISTRO PERMUTATIVO DE STATUS DA DÍVIDA FUNDADA"},
                  {"ReversaoFonteRestituivel", "REVERSÃO DE FONTE DE RECURSOS DOS DEPÓSITOS RESTITUÍVEIS"},
                  {"EstornoReversaoFonteRestituivel", "ESTORNO DA REVERSÃO DE FONTE DE RECURSOS DOS DEPÓSITOS RESTITUÍVEIS"},
                  {"SaldoAnteriorDivida", "SALDO DO EXERCÍCIO ANTERIOR DA DÍVIDA FUNDADA"},
              },
              {
                  "PlanoContabil", "MovimentoContabilMensal",
                  "SaldoExercicioAnteriorContaDeposito", "SaldoExercicioAnteriorRealizavel",
                  "DiarioContabilidade", "RealizacaoMensalReceitaFonte",
                  "EstornoRealizacaoMensalReceitaFonte", "InscricaoRAP", "EmpenhoXLicitacao",
                  "EstornoEmpenho", "Liquidacao", "DocumentoFiscalLiquidacao",
                  "LiquidacaoQuantitativaEmpenho", "EstornoLiquidacao",
                  "EstornoDocumentoFiscalLiquidacao", "EstornoLiquidacaoQuantitativaEmpenho",
                  "Pagamento", "EstornoPagamento", "Divida", "SaldoAnteriorDivida",
                  "IngressoAtualizacaoDivida", "BaixaDivida", "EstornoBaixaDivida", "Convenio",
                  "SituacaoConvenio", "ConvenioXFonte", "FonteXConvenioSIT", "MovimentoRealizavel",
                  "EstornoMovimentoRealizavel", "ReversaoEstornoEmpenho",
                  "DepositoRestituivelPassivo", "EstornoDepositoRestituivelPassivo",
                  "TransferenciaFinanceira", "AditivoConvenio", "CancelamentoAditivoConvenio",
                  "ContrapartidaExecAntConvenio", "EmpenhoXConvenio", "EmpenhoXConvenioSIT",
                  "ContrapartidaExecAntConvenioSIT", "RegularizacaoTransferenciaSIT",
                  "EstornoContrapartidaExecAntConvenioSIT", "EstornoContrapartidaExecAntConvenio",
                  "Diaria", "EmpenhoXContrato", "DespesaNaoEmpenhada",
                  "EstornoDespesaNaoEmpenhada", "ApropriacaoDespesaNaoEmpenhada",
                  "PagamentoDespesaNaoEmpenhada", "EstornoPagamentoDespesaNaoEmpenhada",
                  "ExecucaoAntecipadaOperacaoCredito", "EstornoExecucaoAntecipadaOperacaoCredito",
                  "EstornoIngressoAtualizacaoDivida",
                  "SaldoExercicioAnteriorContrapExecAntecipada", "RegistroPermutativoStatusDivida",
                  "EstornoRegistroPermutativoStatusDivida", "ReversaoFonteRestituivel",
                  "EstornoReversaoFonteRestituivel",
              });
    // Procurements hold the one file outside the tree and the one notInResend file, Certidao. In
    // generation, Certidao moves behind CancelamentoVencedorLicitacao, and LicitacaoXConvenioSIT
    // moves from before ComponenteComissaoLicitacao to the very end.
    addModule(m_modules, m_files, LogModule::LIC, "MÓDULO LICITAÇÕES", "Licitações",
              {
                  {"SituacaoLicitacao", "SITUAÇÃO DAS LICITAÇÕES"},
                  {"DescarteLicitacao", "CADASTRO DOS NÚMEROS DE LICITAÇÕES DESCARTADOS"},
                  {"LicitacaoXFuncionalProgramatica", "LICITAÇÕES X CLASSIFICAÇÃO FUNCIONAL PROGRAMÁTICA DA DESPESA"},
                  {"MapaEditalLicitacao", "MAPA DOS ITENS DOS EDITAIS DE LICITAÇÃO"},
                  {"PublicacaoEditalLicitacao", "PUBLICAÇÃO DOS EDITAIS DE LICITAÇÃO"},
                  {"PublicacaoEditalLicitacaoMural", "PUBLICAÇÃO DOS EDITAIS DE LICITAÇÃO EM QUADRO MURAL"},
                  {"ParticipanteLicitacao", "PARTICIPANTES DAS LICITAÇÕES"},
                  {"ConvidadoLicitacao", "CONVIDADOS DAS LICITAÇÕES NA MODALIDADE CONVITE"},
                  {"SituacaoParticipanteLicitacao", "SITUAÇÃO DOS PARTICIPANTES DAS LICITAÇÕES"},
                  {"ParecerLicitacao", "PARECERES DAS LICITAÇÕES"},
                  {"QuadroSocietario", "QUADRO SOCIETÁRIO DOS PARTICIPANTES DAS LICITAÇÕES"},
                  {"PropostaLicitacao", "PROPOSTAS DOS PARTICIPANTES DAS LICITAÇÕES"},
                  {"LicitacaoXConvenio", "LICITAÇÕES VINCULADAS AOS CONVÊNIOS"},
                  {"LicitacaoXAcao", "LICITAÇÕES VINCULADAS ÀS AÇÕES"},
                  {"Certidao", "CERTIDÕES DOS FORNECEDORES"},
                  {"VencedorLicitacao", "VENCEDORES DAS LICITAÇÕES"},
                  {"CancelamentoVencedorLicitacao", "CANCELAMENTO DE VENCEDORES DAS LICITAÇÕES"},
                  {"LicitacaoXConvenioSIT", "LICITAÇÕES VINCULADAS AOS CONVÊNIOS DO SIT"},
                  {"ComponenteComissaoLicitacao", "COMPONENTES DAS COMISSÕES DE LICITAÇÃO"},
              },
              {
                  "SituacaoLicitacao", "DescarteLicitacao", "LicitacaoXFuncionalProgramatica",
                  "MapaEditalLicitacao", "PublicacaoEditalLicitacao",
                  "PublicacaoEditalLicitacaoMural", "ParticipanteLicitacao", "ConvidadoLicitacao",
                  "SituacaoParticipanteLicitacao", "ParecerLicitacao", "QuadroSocietario",
                  "PropostaLicitacao", "LicitacaoXConvenio", "LicitacaoXAcao", "VencedorLicitacao",
                  "CancelamentoVencedorLicitacao", "Certidao", "ComponenteComissaoLicitacao",
                  "LicitacaoXConvenioSIT",
              });
    // Treasury: generation follows the tree exactly. SaldoAnteriorContaBancaria and
    // SaldoAnteriorCaixa are openingOnly.
    addModule(m_modules, m_files, LogModule::TES, "MÓDULO TESOURARIA", "Tesouraria",
              {
                  {"ContaBancaria", "CADASTRO DAS CONTAS BANCÁRIAS"},
                  {"SaldoAnteriorContaBancaria", "SALDO DO EXERCÍCIO ANTERIOR DAS CONTAS BANCÁRIAS"},
                  {"SaldoAnteriorCaixa", "SALDO DO EXERCÍCIO ANTERIOR DO CAIXA"},
                  {"MovimentoDiarioCaixa", "MOVIMENTO DIÁRIO DO CAIXA"},
                  {"MovimentoDiarioContaBancaria", "MOVIMENTO DIÁRIO DAS CONTAS BANCÁRIAS"},
                  {"ContaBancariaCredor", "CONTAS BANCÁRIAS DOS CREDORES"},
                  {"DesativacaoContaBancaria", "DESATIVAÇÃO DE CONTAS BANCÁRIAS"},
                  {"ReversaoDesativacaoContaBancaria", "REVERSÃO DA DESATIVAÇÃO DE CONTAS BANCÁRIAS"},
                  {"ResponsavelContaBancaria", "RESPONSÁVEIS PELAS CONTAS BANCÁRIAS"},
                  {"BaixaResponsavelContaBancaria", "BAIXA DOS RESPONSÁVEIS PELAS CONTAS BANCÁRIAS"},
                  {"MovimentoMensalContaBancaria", "MOVIMENTO MENSAL DAS CONTAS BANCÁRIAS"},
                  {"EstornoMovimentoDiarioContaBancaria", "ESTORNO DO MOVIMENTO DIÁRIO DAS CONTAS BANCÁRIAS"},
                  {"SaldoMensalExtratoBancario", "SALDO MENSAL DO EXTRATO BANCÁRIO"},
                  {"EstornoMovimentoDiarioCaixa", "ESTORNO DO MOVIMENTO DIÁRIO DO CAIXA"},
                  {"CompensacaoMovimento", "COMPENSAÇÃO DOS MOVIMENTOS BANCÁRIOS"},
                  {"ConciliacaoBancaria", "CONCILIAÇÃO BANCÁRIA"},
                  {"RegularizacaoMovimentoDiarioContaBancaria", "REGULARIZAÇÃO DO MOVIMENTO DIÁRIO DAS CONTAS BANCÁRIAS"},
              },
              {
                  "ContaBancaria", "SaldoAnteriorContaBancaria", "SaldoAnteriorCaixa",
                  "MovimentoDiarioCaixa", "MovimentoDiarioContaBancaria", "ContaBancariaCredor",
                  "DesativacaoContaBancaria", "ReversaoDesativacaoContaBancaria",
                  "ResponsavelContaBancaria", "BaixaResponsavelContaBancaria",
                  "MovimentoMensalContaBancaria", "EstornoMovimentoDiarioContaBancaria",
                  "SaldoMensalExtratoBancario", "EstornoMovimentoDiarioCaixa",
                  "CompensacaoMovimento", "ConciliacaoBancaria",
                  "RegularizacaoMovimentoDiarioContaBancaria",
              });
    // Assets: 18 of the 20 rows are in kStubs, leaving Bem and VeiculoEquipamento as the only
    // files that produce output. BemCisaoFusao, the eleventh row, is generated second, right after
    // Bem.
    addModule(m_modules, m_files, LogModule::PAT, "MÓDULO PATRIMÔNIO", "Patrimônio",
              {
                  {"Bem", "CADASTRO DOS BENS PATRIMONIAIS"},
                  {"SaldoAnteriorBem", "SALDO DO EXERCÍCIO ANTERIOR DOS BENS PATRIMONIAIS"},
                  {"TombamentoBem", "TOMBAMENTO DOS BENS PATRIMONIAIS"},
                  {"PropriedadeBemTerceiro", "BENS DE PROPRIEDADE DE TERCEIROS"},
                  {"BaixaPropriedadeBemTerceiro", "BAIXA DOS BENS DE PROPRIEDADE DE TERCEIROS"},
                  {"MedidaImovel", "MEDIDAS DOS BENS IMÓVEIS"},
                  {"ImovelXMatricula", "MATRÍCULAS DOS BENS IMÓVEIS"},
                  {"SetorBemPatrimonial", "SETORES DOS BENS PATRIMONIAIS"},
                  {"VinculacaoSetor", "VINCULAÇÃO DOS BENS AOS SETORES"},
                  {"LocalizacaoBemMovel", "LOCALIZAÇÃO DOS BENS MÓVEIS"},
                  {"BemCisaoFusao", "BENS RECEBIDOS POR CISÃO OU FUSÃO"},
                  {"CoordenadaGeografica", "COORDENADAS GEOGRÁFICAS DOS BENS IMÓVEIS"},
                  {"VeiculoEquipamento", "CADASTRO DE VEÍCULOS E EQUIPAMENTOS"},
                  {"MovimentacaoBem", "MOVIMENTAÇÃO DOS BENS PATRIMONIAIS"},
                  {"EstornoMovimentacaoBem", "ESTORNO DA MOVIMENTAÇÃO DOS BENS PATRIMONIAIS"},
                  {"EmpenhoBemPatrimonial", "EMPENHOS DOS BENS PATRIMONIAIS"},
                  {"EstornoEmpenhoBemPatrimonial", "ESTORNO DOS EMPENHOS DOS BENS PATRIMONIAIS"},
                  {"InventarioBem", "INVENTÁRIO DOS BENS PATRIMONIAIS"},
                  {"LocalizacaoImovel", "LOCALIZAÇÃO DOS BENS IMÓVEIS"},
                  {"TerrenoXEdificacao", "EDIFICAÇÕES VINCULADAS AOS TERRENOS"},
              },
              {
                  "Bem", "BemCisaoFusao", "SaldoAnteriorBem", "TombamentoBem",
                  "PropriedadeBemTerceiro", "BaixaPropriedadeBemTerceiro", "MedidaImovel",
                  "ImovelXMatricula", "SetorBemPatrimonial", "VinculacaoSetor",
                  "LocalizacaoBemMovel", "CoordenadaGeografica", "VeiculoEquipamento",
                  "MovimentacaoBem", "EstornoMovimentacaoBem", "EmpenhoBemPatrimonial",
                  "EstornoEmpenhoBemPatrimonial", "InventarioBem", "LocalizacaoImovel",
                  "TerrenoXEdificacao",
              });
    // Public works: the two Associacao…Anterior files are openingOnly. EmpenhoXIntervencao moves
    // from last row to first generated, ahead of those two.
    addModule(m_modules, m_files, LogModule::OBR, "MÓDULO OBRAS PÚBLICAS", "Obras Públicas",
              {
                  {"AssociacaoLocalidadeAnterior", "ASSOCIAÇÃO DAS LOCALIDADES DAS OBRAS DE EXERCÍCIOS ANTERIORES"},
                  {"AssociacaoIntervencaoAnterior", "ASSOCIAÇÃO DAS INTERVENÇÕES INICIADAS EM EXERCÍCIOS ANTERIORES"},
                  {"Intervencao", "CADASTRO DAS INTERVENÇÕES (OBRAS E SERVIÇOS DE ENGENHARIA)"},
                  {"IntervencaoXBem", "BENS VINCULADOS ÀS INTERVENÇÕES"},
                  {"ResponsabilidadeTecnica", "RESPONSABILIDADE TÉCNICA DAS INTERVENÇÕES"},
                  {"PlanilhaOrcamento", "PLANILHA DE ORÇAMENTO DAS INTERVENÇÕES"},
                  {"MatriculaINSS", "MATRÍCULA DAS INTERVENÇÕES NO INSS"},
                  {"CancelamentoMatriculaINSS", "CANCELAMENTO DA MATRÍCULA DAS INTERVENÇÕES NO INSS"},
                  {"CNDObra", "CERTIDÃO NEGATIVA DE DÉBITO DAS INTERVENÇÕES"},
                  {"Acompanhamento", "ACOMPANHAMENTO DAS INTERVENÇÕES"},
                  {"Medicao", "MEDIÇÕES DAS INTERVENÇÕES"},
                  {"PlanilhaExecucaoIndiretaContrato", "PLANILHA DOS CONTRATOS DAS INTERVENÇÕES DE EXECUÇÃO INDIRETA"},
                  {"PlanilhaExecucaoIndiretaAditivo", "PLANILHA DOS ADITIVOS DAS INTERVENÇÕES DE EXECUÇÃO INDIRETA"},
                  {"ExecucaoIndiretaContrato", "CONTRATOS DAS INTERVENÇÕES DE EXECUÇÃO INDIRETA"},
                  {"ExecucaoIndiretaAditivo", "ADITIVOS DOS CONTRATOS DAS INTERVENÇÕES DE EXECUÇÃO INDIRETA"},
                  {"Paralisacao", "PARALISAÇÃO DAS INTERVENÇÕES"},
                  {"DocumentoAcompanhamento", "DOCUMENTOS DO ACOMPANHAMENTO DAS INTERVENÇÕES"},
                  {"AcaoXIntervencao", "AÇÕES ORÇAMENTÁRIAS VINCULADAS ÀS INTERVENÇÕES"},
                  {"EmpenhoXIntervencao", "EMPENHOS VINCULADOS ÀS INTERVENÇÕES"},
              },
              {
                  "EmpenhoXIntervencao", "AssociacaoLocalidadeAnterior",
                  "AssociacaoIntervencaoAnterior", "Intervencao", "IntervencaoXBem",
                  "ResponsabilidadeTecnica", "PlanilhaOrcamento", "MatriculaINSS",
                  "CancelamentoMatriculaINSS", "CNDObra", "Acompanhamento", "Medicao",
                  "PlanilhaExecucaoIndiretaContrato", "PlanilhaExecucaoIndiretaAditivo",
                  "ExecucaoIndiretaContrato", "ExecucaoIndiretaAditivo", "Paralisacao",
                  "DocumentoAcompanhamento", "AcaoXIntervencao",
              });
    // Contracts: ContratoXConvenioSIT precedes PublicacaoAditivoContrato in the tree but is
    // generated last, after it.
    addModule(m_modules, m_files, LogModule::CTR, "MÓDULO CONTRATOS", "Contratos",
              {
                  {"Contrato", "CADASTRO DOS CONTRATOS E ATAS DE REGISTRO DE PREÇOS"},
                  {"ContratoXConvenio", "CONTRATOS VINCULADOS AOS CONVÊNIOS"},
                  {"ParteContrato", "PARTES DOS CONTRATOS"},
                  {"ValorContratado", "VALORES CONTRATADOS POR CONTRATADO"},
                  {"RecursoOrcamentarioContrato", "RECURSOS ORÇAMENTÁRIOS DOS CONTRATOS"},
                  {"ContratoXLicitacao", "CONTRATOS VINCULADOS ÀS LICITAÇÕES"},
                  {"NumeroAditivoContrato", "NÚMEROS DOS ADITIVOS DOS CONTRATOS"},
                  {"AditivoContrato", "ADITIVOS DOS CONTRATOS"},
                  {"AditivoValorContrato", "ADITIVOS DE VALOR DOS CONTRATOS"},
                  {"AditivoPrazoContrato", "ADITIVOS DE PRAZO DOS CONTRATOS"},
                  {"AditivoCessaoContrato", "ADITIVOS DE CESSÃO DOS CONTRATOS"},
                  {"AditivoSubContratacao", "ADITIVOS DE SUBCONTRATAÇÃO DOS CONTRATOS"},
                  {"AditivoRescisaoContrato", "ADITIVOS DE RESCISÃO DOS CONTRATOS"},
                  {"AditivoRedimensionamentoContrato", "ADITIVOS DE REDIMENSIONAMENTO DO OBJETO DOS CONTRATOS"},
                  {"OutroAditivoContrato", "OUTROS ADITIVOS DOS CONTRATOS"},
                  {"PublicacaoContrato", "PUBLICAÇÃO DOS EXTRATOS DOS CONTRATOS"},
                  {"ContratoXConvenioSIT", "CONTRATOS VINCULADOS AOS CONVÊNIOS DO SIT"},
                  {"PublicacaoAditivoContrato", "PUBLICAÇÃO DOS ADITIVOS DOS CONTRATOS"},
              },
              {
                  "Contrato", "ContratoXConvenio", "ParteContrato", "ValorContratado",
                  "RecursoOrcamentarioContrato", "ContratoXLicitacao", "NumeroAditivoContrato",
                  "AditivoContrato", "AditivoValorContrato", "AditivoPrazoContrato",
                  "AditivoCessaoContrato", "AditivoSubContratacao", "AditivoRescisaoContrato",
                  "AditivoRedimensionamentoContrato", "OutroAditivoContrato", "PublicacaoContrato",
                  "PublicacaoAditivoContrato", "ContratoXConvenioSIT",
              });
    // Internal control: HodometroHorimetro, the last row, is generated first, before the fuel
    // files.
    addModule(m_modules, m_files, LogModule::INT, "MÓDULO CONTROLE INTERNO", "Controle Interno",
              {
                  {"ConsumoCombustivel", "CONSUMO DE COMBUSTÍVEL DOS VEÍCULOS E EQUIPAMENTOS"},
                  {"EntradaExtraCombustivel", "ENTRADAS EXTRAS DE COMBUSTÍVEL NO ESTOQUE"},
                  {"SaidaExtraCombustivel", "SAÍDAS EXTRAS DE COMBUSTÍVEL DO ESTOQUE"},
                  {"EstoqueCombustivel", "ESTOQUE MENSAL DE COMBUSTÍVEL"},
                  {"HodometroHorimetro", "LEITURAS DE HODÔMETRO E HORÍMETRO DOS VEÍCULOS E EQUIPAMENTOS"},
              },
              {
                  "HodometroHorimetro", "ConsumoCombustivel", "EntradaExtraCombustivel",
                  "SaidaExtraCombustivel", "EstoqueCombustivel",
              });
    // Payroll: all three rows are in kStubs, so by that list's rule the module writes no file and
    // no status row. It is the only module registered with an empty label.
    addModule(m_modules, m_files, LogModule::FOL, "MÓDULO FOLHA DE PAGAMENTO", "",
              {
                  {"FolhaXEmpenho", "FOLHA DE PAGAMENTO VINCULADA AOS EMPENHOS"},
                  {"FolhaXPagamento", "FOLHA DE PAGAMENTO VINCULADA AOS PAGAMENTOS"},
                  {"PrevidenciaXEmpenho", "CONTRIBUIÇÕES PREVIDENCIÁRIAS VINCULADAS AOS EMPENHOS"},
              },
              {
                  "FolhaXEmpenho", "FolhaXPagamento", "PrevidenciaXEmpenho",
              });
    // Tax module: two rows, in the same order in tree and generation. As the last call, it ends
    // both m_modules and m_files.
    addModule(m_modules, m_files, LogModule::TRB, "MÓDULO TRIBUTÁRIO", "Tributário",
              {
                  {"DiarioArrecadacao", "DIÁRIO DA ARRECADAÇÃO DA RECEITA"},
                  {"EstornoDiarioArrecadacao", "ESTORNO DO DIÁRIO DA ARRECADAÇÃO DA RECEITA"},
              },
              {
                  "DiarioArrecadacao", "EstornoDiarioArrecadacao",
              });

    // Left unchecked in the monthly remessa of a legislative chamber: the plan's
    // programs, actions and indicators, the LDO annexes, the agreements and the
    // secretaries.
    m_chamberExcluded = names({
        "Acao", "AcaoAno", "AcaoAnoNaoCorrelacionada", "AcaoNaoCorrelacionada", "AcaoXAcao2012",
        "AcaoXPrograma", "AditivoConvenio", "AvaliacaoAcaoAno", "AvaliacaoIndicadorAno",
        "AvaliacaoIndicadorXObjetivoMilenio", "AvaliacaoObjetivoMilenio", "BaixaSecretario",
        "CadastroSecretario", "CancelamentoAcaoXPrograma", "CancelamentoAditivoConvenio",
        "CancelamentoCorrelacaoAcao", "CancelamentoCorrelacaoAcaoAno",
        "CancelamentoProgramaXIndicador", "ContrapartidaExecAntConvenio",
        "ContrapartidaExecAntConvenioSIT", "Convenio", "ConvenioXFonte", "CorrelacaoAcao",
        "CorrelacaoAcaoAno", "EmpenhoXConvenio", "EmpenhoXConvenioSIT",
        "EstornoContrapartidaExecAntConvenio", "ExpansaoDespesaContinuada", "FonteXConvenioSIT",
        "Indicador", "IndicadorXObjetivoMilenio", "LicitacaoXAcao", "MedidaEsperadaIndicador",
        "MedidaEsperadaObjetivoMilenio", "MovimentoAcao", "MovimentoAcaoAno", "MetasAnuaisLDO",
        "MovimentoIndicador", "MovimentoPrograma", "Programa", "ProgramaXIndicador",
        "ProjecaoReceita", "RegularizacaoTransferenciaSIT", "RenunciaReceitaLDO",
        "RiscosFiscaisLDO", "SituacaoConvenio", "EstornoContrapartidaExecAntConvenioSIT",
    });
    // Opening balances of the year, for every kind of entity.
    m_openingFiles = names({
        "PlanoContabil", "MovimentoContabilMensal", "SaldoExercicioAnteriorContaDeposito",
        "SaldoExercicioAnteriorContrapExecAntecipada", "SaldoExercicioAnteriorRealizavel",
        "DiarioContabilidade", "SaldoAnteriorContaBancaria", "SaldoAnteriorCaixa", "InscricaoRAP",
        "SaldoAnteriorDivida",
    });
    // Closing movement of December.
    m_closingFiles = names({
        "MovimentoContabilMensal", "DiarioContabilidade",
    });
    // Procurement resend: the tree's procurement nodes plus the discard file.
    m_resendFiles = names({
        "SituacaoParticipanteLicitacao", "SituacaoLicitacao", "QuadroSocietario",
        "VencedorLicitacao", "PublicacaoEditalLicitacaoMural", "PublicacaoEditalLicitacao",
        "PropostaLicitacao", "ParticipanteLicitacao", "ParecerLicitacao", "MapaEditalLicitacao",
        "LicitacaoXFuncionalProgramatica", "LicitacaoXConvenioSIT", "LicitacaoXConvenio",
        "LicitacaoXAcao", "ConvidadoLicitacao", "ComponenteComissaoLicitacao", "Certidao",
        "CancelamentoVencedorLicitacao", "DescarteLicitacao",
    });
}

// Returns the shared registry. The function-local static is built on the first call, and C++
// guarantees that this initialisation runs once even if several threads call at the same time. The
// object is const, so it cannot be changed afterwards, and it lives until program exit.
const FileRegistry& FileRegistry::instance()
{
    static const FileRegistry registry;
    return registry;
}

// Looks a file up by exact, case-sensitive name across all modules, scanning m_files linearly. It
// returns nullptr for a name no row registered. On the const instance() object, the returned
// pointer stays valid for the rest of the run, since that vector is never changed after
// construction.
const FileInfo* FileRegistry::find(const QString& name) const
{
    // The comparison is plain QString equality, so a trailing space or a different letter case
    // makes the name not match; descriptions are never searched.
    auto it = std::find_if(m_files.begin(), m_files.end(), [&](const FileInfo& f) { return f.name == name; });
    return it == m_files.end() ? nullptr : &*it;
}

// Returns the ModuleInfo for a module tag by linear search of m_modules. The eleven tags passed to
// addModule always resolve. Any other LogModule value throws std::out_of_range, since there is no
// entry to reference.
const ModuleInfo& FileRegistry::module(LogModule m) const
{
    auto it = std::find_if(m_modules.begin(), m_modules.end(), [&](const ModuleInfo& i) { return i.module == m; });
    // Reached only for a tag that the constructor never registered.
    if (it == m_modules.end())
        throw std::out_of_range("unknown remessa module");
    return *it;
}

} // namespace vestra::remessa
