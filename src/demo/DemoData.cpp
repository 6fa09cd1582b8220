// The synthetic municipality of the demo: an executive, a legislative chamber
// and a fund, with the records that the remessa layouts read. The installation
// and entity rows are here; each area fills its own records (DemoData<Area>.cpp)
// from the year, the scale and a fixed pseudo-random sequence, so two demos of
// the same year and scale are identical.
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/DbError.h"
#include "db/Statement.h"
#include "db/Transaction.h"

namespace vestra::demo {

void fillAccountingDatabase(db::Attachment& att, int ano, int escala, const std::function<void(const QString&)>& progress)
{
    if (progress)
        progress(QStringLiteral("Preenchendo a base de %1").arg(ano));
    db::Transaction tra(att);
    db::execute(att, tra,
                QStringLiteral("INSERT INTO CADCLI (CLNT1, CGC, ENDERE, MEXER) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("MUNICÍPIO DE SÃO JOÃO DO DEMONSTRATIVO"), QStringLiteral("76.543.210/0001-91"),
                 QStringLiteral("PRAÇA DA MATRIZ, 100 - CENTRO"), QString::number(ano)});
    db::Statement ent(att, tra,
                      QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC) VALUES (?, ?, ?, ?, ?)"));
    ent.execute(tra, {1, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO DO DEMONSTRATIVO"), 1701, 1, QStringLiteral("76.543.210/0001-91")});
    ent.execute(tra, {2, QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOÃO DO DEMONSTRATIVO"), 1702, 2, QStringLiteral("01.234.567/0001-95")});
    ent.execute(tra, {3, QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"), 1703, 3, QStringLiteral("12.345.678/0001-95")});
    tra.commit();
    // Each area in turn; a failure names the area, so a broken filler is
    // found at once.
    using Filler = void (*)(db::Attachment&, int, int);
    const std::pair<const char*, Filler> areas[] = {
        {"cadastros", fillCadastros},
        {"sequências", fillSequencias},
        {"contabilidade", fillContabil},
        {"empenhos", fillContabilEmpenhos},
        {"dívida e convênios", fillContabilDivida},
        {"PPA", fillPlanejamentoPPA},
        {"LDO e orçamento", fillPlanejamentoLDO},
        {"licitações", fillLicitacoes},
        {"tesouraria", fillTesouraria},
        {"obras", fillObras},
        {"contratos", fillContratos},
        {"patrimônio", fillPatrimonio},
        {"pessoas", fillPessoas},
        {"remessa diária", fillDiario},
        {"controle de envio e entidades", fillEnvioEntidade},
        {"fontes e pesquisas", fillFontesPesquisa},
        {"bens e tabelas do PPA", fillBensPPA},
        {"ajustes e folha por empenho", fillAjustes},
    };
    for (const auto& [nome, fill] : areas) {
        try {
            fill(att, ano, escala);
        } catch (const db::DbError& e) {
            // The database's own text, not its translation: this is for whoever
            // is extending the demo.
            throw std::runtime_error(QStringLiteral("Dados de demonstração (%1, %2): %3")
                                         .arg(QString::fromUtf8(nome)).arg(ano).arg(e.message()).toStdString());
        }
    }
}

// The court's events the demo's journal uses (DemoDataContabil.cpp).
void fillEventosContabeis(db::Attachment& pcasp, int ano);

void fillChartDatabase(db::Attachment& att, int ano)
{
    fillEventosContabeis(att, ano);
}

} // namespace vestra::demo
