/*
 * Checks the FileRegistry singleton: its modules with their captions, labels, tree orders and
 * generation orders, its file entries with the inTree, hasGenerator and stub flags, the find
 * lookup and the selection lists. Every test reads the registry through reg(). toSet turns a list
 * into a set, so that order is ignored and duplicates show as a smaller size, and filesWhere
 * filters files() by a predicate.
 */
#include "remessa/FileRegistry.h"
#include <QSet>
#include <gtest/gtest.h>

using namespace vestra::remessa;
using vestra::validation::LogModule;

namespace {

const FileRegistry& reg() { return FileRegistry::instance(); }

QSet<QString> toSet(const QStringList& list) { return QSet<QString>(list.begin(), list.end()); }

// Takes a plain function pointer, so only lambdas without captures can be passed; names keep the
// order of files().
QStringList filesWhere(bool (*pred)(const FileInfo&))
{
    QStringList out;
    for (const FileInfo& f : reg().files())
        if (pred(f))
            out << f.name;
    return out;
}

} // namespace

// The eleven modules, in the order the run calls them, with the captions and
// labels the window shows and the number of tree nodes of each.
TEST(FileRegistry, ModulesInRunOrderWithCaptionsLabelsAndNodeCounts)
{
    struct Row {
        LogModule module;
        const char* caption;
        const char* label;
        int nodes;
    };
    // Expected rows in run order; the node counts add up to 12+55+59+18+17+20+19+18+5+3+2 = 228.
    const Row expected[] = {
        {LogModule::CAD, "TABELAS CADASTRAIS", "Cadastros", 12},
        {LogModule::PLA, "MÓDULO PLANEJAMENTO E ORÇAMENTO", "Planejamento", 55},
        {LogModule::CON, "MÓDULO CONTÁBIL", "Contábil", 59},
        {LogModule::LIC, "MÓDULO LICITAÇÕES", "Licitações", 18},
        {LogModule::TES, "MÓDULO TESOURARIA", "Tesouraria", 17},
        {LogModule::PAT, "MÓDULO PATRIMÔNIO", "Patrimônio", 20},
        {LogModule::OBR, "MÓDULO OBRAS PÚBLICAS", "Obras Públicas", 19},
        {LogModule::CTR, "MÓDULO CONTRATOS", "Contratos", 18},
        {LogModule::INT, "MÓDULO CONTROLE INTERNO", "Controle Interno", 5},
        {LogModule::FOL, "MÓDULO FOLHA DE PAGAMENTO", "", 3},
        {LogModule::TRB, "MÓDULO TRIBUTÁRIO", "Tributário", 2},
    };
    const auto& modules = reg().modules();
    ASSERT_EQ(modules.size(), std::size(expected));
    int nodes = 0;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        SCOPED_TRACE(expected[i].caption);
        EXPECT_EQ(modules[i].module, expected[i].module);
        EXPECT_EQ(modules[i].treeCaption, QString::fromUtf8(expected[i].caption));
        EXPECT_EQ(modules[i].label, QString::fromUtf8(expected[i].label));
        EXPECT_EQ(modules[i].treeOrder.size(), expected[i].nodes);
        // module() must return a reference into the same storage as modules(), not a copy, so the
        // addresses are compared.
        EXPECT_EQ(&reg().module(expected[i].module), &modules[i]);
        nodes += modules[i].treeOrder.size();
    }
    EXPECT_EQ(nodes, 228);
    // Every tree node plus the one procurement file outside the tree.
    EXPECT_EQ(reg().files().size(), 229u);
}

// Tree and generation order of a module hold the same files, except the nodes
// without generator (tree only) and the file outside the tree (run only).
TEST(FileRegistry, TreeAndGenerationOrderHoldTheSameFiles)
{
    for (const ModuleInfo& m : reg().modules()) {
        SCOPED_TRACE(m.treeCaption.toStdString());
        // A set smaller than its list means some name is repeated.
        EXPECT_EQ(toSet(m.treeOrder).size(), m.treeOrder.size()) << "repeated tree node";
        EXPECT_EQ(toSet(m.generationOrder).size(), m.generationOrder.size()) << "repeated generator";

        QSet<QString> expectedRun;
        for (const QString& name : m.treeOrder) {
            const FileInfo* f = reg().find(name);
            ASSERT_NE(f, nullptr) << name.toStdString();
            EXPECT_EQ(f->module, m.module) << name.toStdString();
            EXPECT_TRUE(f->inTree) << name.toStdString();
            // Only tree nodes that have a generator are expected in the run.
            if (f->hasGenerator)
                expectedRun << name;
        }
        // Adds the module's files that are outside the tree and appear in the run only.
        for (const FileInfo& f : reg().files())
            if (f.module == m.module && !f.inTree)
                expectedRun << f.name;
        EXPECT_EQ(toSet(m.generationOrder), expectedRun);
    }
}

// files() lists each file once, module by module in tree order, the file
// outside the tree at its place in the run.
TEST(FileRegistry, FilesAreUniqueAndFollowTheTree)
{
    QStringList expected;
    for (const ModuleInfo& m : reg().modules()) {
        QStringList names = m.treeOrder;
        if (m.module == LogModule::LIC)
            names.insert(names.indexOf("SituacaoLicitacao") + 1, "DescarteLicitacao");
        expected << names;
    }
    QStringList actual;
    for (const FileInfo& f : reg().files())
        actual << f.name;
    EXPECT_EQ(actual, expected);
    // Equal sizes of the set and the list mean no name appears twice in files().
    EXPECT_EQ(toSet(actual).size(), actual.size());
}

TEST(FileRegistry, EveryFileHasAnUpperCaseDescription)
{
    for (const FileInfo& f : reg().files()) {
        SCOPED_TRACE(f.name.toStdString());
        EXPECT_FALSE(f.description.trimmed().isEmpty());
        EXPECT_EQ(f.description, f.description.toUpper());
        EXPECT_FALSE(f.description.contains('|')) << "the tree splits node texts at the bar";
    }
}

// The court's own titles are kept to the letter, slips and trailing blank included.
TEST(FileRegistry, CourtTitlesAreKeptVerbatim)
{
    // Each title is compared exactly, with the trailing blank of ResponsavelModulo and the
    // spelling of Orgao as stored.
    const std::pair<const char*, const char*> titles[] = {
        {"PessoaAM", "CADASTRO DAS PESSOAS NÃO JURISDICIONADAS DO TCE"},
        {"ResponsavelModulo", "RESPONSÁVEIS PELOS MÓDULOS DO SISTEMA SIM-AM "},
        {"Orgao", "ORGÃOS"},
        {"ExclusaoCreditoAdicional",
         "AUTORIZAÇÃO PARA ABERTURA DE CRÉDITOS ADICIONAIS AUTORIZADOS NA LEI ORÇAMENTÁRIA E LDO - EXCLUÍDOS DOS LIMITES"},
        {"DescarteLicitacao", "CADASTRO DOS NÚMEROS DE LICITAÇÕES DESCARTADOS"},
    };
    for (const auto& [name, title] : titles) {
        const FileInfo* f = reg().find(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->description, QString::fromUtf8(title)) << name;
    }
}

TEST(FileRegistry, FilesWithoutGeneratorStayOnlyInTheTree)
{
    // Exactly these three have no generator, and each of them must still be a tree node.
    const QStringList none = filesWhere([](const FileInfo& f) { return !f.hasGenerator; });
    EXPECT_EQ(toSet(none), (QSet<QString>{"ResultadoFinanceiroPorFonte", "EstornoPrevisaoInicialDespesa",
                                          "EstornoTransferenciaFinanceira"}));
    for (const QString& name : none)
        EXPECT_TRUE(reg().find(name)->inTree) << name.toStdString();
}

TEST(FileRegistry, DiscardFileIsGeneratedRightAfterTheProcurementSituation)
{
    const FileInfo* f = reg().find("DescarteLicitacao");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->inTree);
    EXPECT_TRUE(f->hasGenerator);
    EXPECT_FALSE(f->stub);
    EXPECT_EQ(f->module, LogModule::LIC);
    EXPECT_EQ(filesWhere([](const FileInfo& x) { return !x.inTree; }), QStringList{"DescarteLicitacao"});
    const QStringList run = reg().module(LogModule::LIC).generationOrder;
    // The discard file is generated second in the procurement run, right after the procurement
    // situation.
    EXPECT_EQ(run.mid(0, 2), (QStringList{"SituacaoLicitacao", "DescarteLicitacao"}));
    EXPECT_FALSE(reg().module(LogModule::LIC).treeOrder.contains("DescarteLicitacao"));
}

// Only the eighteen asset layouts besides Bem and VeiculoEquipamento and the
// three payroll layouts are stubs; files written empty are real generators.
TEST(FileRegistry, StubsAreTheAssetAndPayrollLayoutsThatWriteNothing)
{
    const QStringList stubs = filesWhere([](const FileInfo& f) { return f.stub; });
    // 21 = the 20 asset nodes minus Bem and VeiculoEquipamento (18) plus the 3 payroll nodes.
    EXPECT_EQ(stubs.size(), 21);
    const QSet<QString> assets = toSet(reg().module(LogModule::PAT).treeOrder) - QSet<QString>{"Bem", "VeiculoEquipamento"};
    EXPECT_EQ(toSet(stubs), assets + toSet(reg().module(LogModule::FOL).treeOrder));
    // These files have real generators even when they write nothing, so none of them may be marked
    // as a stub.
    for (const char* written : {"Bem", "VeiculoEquipamento", "EntradaExtraCombustivel", "SaldoAnteriorDivida",
                                "InexistenciaDocumentoPessoa", "RevisaoPrevisaoInicialReceita", "ResultadoFinanceiroPorFonte"})
        EXPECT_FALSE(reg().find(written)->stub) << written;
}

// The run order departs from the tree order; a few places where it does.
TEST(FileRegistry, GenerationOrderIsTheRunsNotTheTrees)
{
    struct Row {
        LogModule module;
        QStringList head;
    };
    const Row rows[] = {
        {LogModule::PLA, {"FonteReceita", "ConsolidacaoLOA", "ProjetoAtividade", "CorrelacaoAcaoXProjetoAtividade", "Orgao"}},
        {LogModule::CON, {"PlanoContabil", "MovimentoContabilMensal"}},
        {LogModule::PAT, {"Bem", "BemCisaoFusao", "SaldoAnteriorBem"}},
        {LogModule::OBR, {"EmpenhoXIntervencao", "AssociacaoLocalidadeAnterior"}},
        {LogModule::INT, {"HodometroHorimetro", "ConsumoCombustivel"}},
    };
    for (const Row& r : rows) {
        const ModuleInfo& m = reg().module(r.module);
        // Compares only the first head.size() names of the run with the expected head.
        EXPECT_EQ(m.generationOrder.mid(0, r.head.size()), r.head) << m.treeCaption.toStdString();
    }
    const QStringList con = reg().module(LogModule::CON).generationOrder;
    // SaldoAnteriorDivida must come immediately after Divida in the accounting run.
    EXPECT_EQ(con.indexOf("SaldoAnteriorDivida"), con.indexOf("Divida") + 1);
    EXPECT_EQ(con.last(), "EstornoReversaoFonteRestituivel");
    const QStringList ctr = reg().module(LogModule::CTR).generationOrder;
    // The contracts run ends with these two files, in this order.
    EXPECT_EQ(ctr.mid(ctr.size() - 2), (QStringList{"PublicacaoAditivoContrato", "ContratoXConvenioSIT"}));
}

TEST(FileRegistry, SelectionListsNameKnownFilesOnce)
{
    struct Row {
        const char* what;
        QStringList list;
        int size;
    };
    // Expected sizes of the chamber, opening, closing and resend lists.
    const Row rows[] = {
        {"chamber", reg().chamberExcluded(), 47},
        {"opening", reg().openingFiles(), 10},
        {"closing", reg().closingFiles(), 2},
        {"resend", reg().resendFiles(), 19},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.list.size(), r.size);
        EXPECT_EQ(toSet(r.list).size(), r.list.size());
        for (const QString& name : r.list) {
            const FileInfo* f = reg().find(name);
            ASSERT_NE(f, nullptr) << name.toStdString();
            // Every listed name must be a registered file that has a generator.
            EXPECT_TRUE(f->hasGenerator) << name.toStdString();
        }
    }
}

TEST(FileRegistry, SelectionListsCoverTheRightFiles)
{
    // The resend package is the whole procurement module.
    QSet<QString> procurement;
    for (const FileInfo& f : reg().files())
        if (f.module == LogModule::LIC)
            procurement << f.name;
    // Compared as sets, so the order of the resend list is not checked.
    EXPECT_EQ(toSet(reg().resendFiles()), procurement);

    EXPECT_EQ(toSet(reg().closingFiles()), (QSet<QString>{"MovimentoContabilMensal", "DiarioContabilidade"}));
    for (const QString& name : reg().openingFiles()) {
        const LogModule m = reg().find(name)->module;
        // Every opening file belongs to the accounting or the treasury module.
        EXPECT_TRUE(m == LogModule::CON || m == LogModule::TES) << name.toStdString();
    }
    const QStringList chamber = reg().chamberExcluded();
    for (const char* name : {"CadastroSecretario", "BaixaSecretario", "LicitacaoXAcao", "Convenio", "Programa"})
        EXPECT_TRUE(chamber.contains(name)) << name;
    for (const char* name : {"PessoaAM", "FonteReceita", "Orgao", "PlanoContabil", "ContaBancaria"})
        EXPECT_FALSE(chamber.contains(name)) << name;
}

TEST(FileRegistry, FindIsExactAndReturnsNullForUnknownNames)
{
    const FileInfo* f = reg().find("VeiculoEquipamento");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->module, LogModule::PAT);
    EXPECT_EQ(f->description, QString::fromUtf8("CADASTRO DE VEÍCULOS E EQUIPAMENTOS"));
    // The lookup is exact: case, a ".txt" suffix and a leading blank all make it fail, and
    // "Empenho" is not a registered name.
    for (const char* unknown : {"", "veiculoequipamento", "VeiculoEquipamento.txt", "Empenho", " PessoaAM"})
        EXPECT_EQ(reg().find(unknown), nullptr) << unknown;
}
