/*
 * Registers the adjustment windows with the main window under their button names. Each window is
 * built by a factory lambda with the main window as parent and mdi set to false. Four of the
 * windows get hook functions. Each hook opens a search dialog over the same DataModule and turns
 * the accepted choice into the value the window needs, or into nullopt when the dialog is not
 * accepted or nothing was chosen.
 */
#include "maintenance/ui/LocPessoaAMJanela.h"
#include "maintenance/ui/LocalizaDespesaJanela.h"
#include "maintenance/ui/LocalizaEmpenhoJanela.h"
#include "maintenance/ui/LocalizaFornecJanela.h"
#include "maintenance/ui/TFrmChequeOP.h"
#include "maintenance/ui/TFrmCorrigirParecerLicitacao.h"
#include "maintenance/ui/TFrmFolhaEmpenho.h"
#include "maintenance/ui/TFrmLicitacaoEnvioMes.h"
#include "maintenance/ui/TFrmLicitacaoItemFicha.h"
#include "maintenance/ui/TFrmLicitacaoSitua.h"
#include "maintenance/ui/TFrmLiqRP.h"
#include "maintenance/ui/TFrmOrgaoOficial.h"
#include "maintenance/ui/TFrmReceitas.h"
#include "maintenance/ui/TFrmTransferencia.h"
#include "shell/ui/JanelasModulos.h"
#include "shell/ui/PrincipalVestra.h"

#include <algorithm>

namespace vestra {

namespace {

// True only for a non-empty text made of digits, so a blank prefix never counts as a number.
// QChar::isDigit also accepts non-ASCII decimal digits.
bool soDigitos(const QString& t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

// The windows open the shared searches (commitments, suppliers, budget lines,
// people) through the hooks set here.
void registrarJanelasAjustes(ui::TFrmPrincipalVestra& principal)
{
    // The factory receives the main window, so each new window is parented to it and takes its
    // DataModule from it.
    principal.registrarJanela(
        QStringLiteral("SbFolhaEmpenho"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* {
            auto* w = new ui::TFrmFolhaEmpenho(p.dm(), &p);
            shell::DataModule* dm = &p.dm();
            // The hook captures a pointer to the DataModule rather than the window. A digits-only
            // prefix such as ' 123 ' is trimmed to '123' and used as the commitment number. Any
            // other text leaves the filter as default-built.
            w->localizarEmpenho = [dm](QWidget* pai, const QString& prefixo) -> std::optional<ui::EmpenhoEscolhido> {
                maintenance::FiltroEmpenho f;
                if (soDigitos(prefixo.trimmed()))
                    f.empenho = prefixo.trimmed();
                ui::TfrmlocalizaEmpenho busca(*dm, pai, f);
                if (busca.exec() != QDialog::Accepted || !busca.escolhido())
                    return std::nullopt;
                // Only the chosen commitment's PKEMP and NEMPG are passed back.
                return ui::EmpenhoEscolhido{busca.escolhido()->PKEMP, busca.escolhido()->NEMPG};
            };
            // The typed text is ignored here: the person search opens on its own, and only the
            // chosen person's DOC is returned.
            w->localizarPessoa = [dm](QWidget* pai, const QString&) -> std::optional<QString> {
                const std::optional<maintenance::Pessoa> pessoa = ui::TFrmLocPessoaAM::localizar(*dm, pai);
                if (!pessoa)
                    return std::nullopt;
                return pessoa->DOC;
            };
            return w;
        },
        /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("btnliquidacao"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmLiqRP(p.dm(), &p); }, /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbTransf"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmTransferencia(p.dm(), &p); }, /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbOP"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmChequeOP(p.dm(), &p); }, /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbRec"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmReceitas(p.dm(), &p); }, /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbOrgaoOficial"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* {
            auto* w = new ui::TFrmOrgaoOficial(p.dm(), &p);
            shell::DataModule* dm = &p.dm();
            // A digits-only prefix searches by supplier code and any other text searches by name,
            // so '45' fills codigo while 'ABC' fills nome. The result pairs CODIF with NOME.
            w->localizarFornecedor = [dm](QWidget* pai, const QString& prefixo) -> std::optional<std::pair<int, QString>> {
                maintenance::FiltroFornecedor f;
                if (soDigitos(prefixo.trimmed()))
                    f.codigo = prefixo.trimmed();
                else
                    f.nome = prefixo.trimmed();
                ui::TFrmLocalizaFornec busca(*dm, pai, f);
                if (busca.exec() != QDialog::Accepted || !busca.escolhido())
                    return std::nullopt;
                return std::make_pair(busca.escolhido()->CODIF, busca.escolhido()->NOME);
            };
            return w;
        },
        /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("sbAjustes"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmCorrigirParecerLicitacao(p.dm(), &p); },
        /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbLicitacaoSitua"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmLicitacaoSitua(p.dm(), &p); }, /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbLicitacaoFicha"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* {
            auto* w = new ui::TFrmLicitacaoItemFicha(p.dm(), &p);
            shell::DataModule* dm = &p.dm();
            // The budget-line search also ignores the typed text and returns only the chosen
            // line's FICHA.
            w->localizarDespesa = [dm](QWidget* pai, const QString&) -> std::optional<int> {
                ui::TFrmLocalizaDespesa busca(*dm, pai);
                if (busca.exec() != QDialog::Accepted || !busca.escolhido())
                    return std::nullopt;
                return busca.escolhido()->FICHA;
            };
            return w;
        },
        /*mdi*/ false);
    principal.registrarJanela(
        QStringLiteral("SbEnvioLic"),
        [](ui::TFrmPrincipalVestra& p) -> QWidget* { return new ui::TFrmLicitacaoEnvioMes(p.dm(), &p); },
        /*mdi*/ false);
}

} // namespace vestra
