/*
 * Shows an error raised while storing maintenance rows. A LeiAtoError shows its own message, and
 * any other error that is not a DbError goes to mostrarErro. A DbError goes to Tratar_Erro
 * together with two readers that query the current database only when called. Each translation it
 * returns is shown, except those whose action is ShowNothing.
 */
#include "maintenance/ui/ErroCadastro.h"

#include "db/DbError.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/LeiAto.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"
#include "shell/ui/Mensagens.h"

namespace vestra::ui {

void mostrarErroCadastro(QWidget* parent, shell::DataModule& dm, const std::exception& e)
{
    if (const auto* le = dynamic_cast<const maintenance::LeiAtoError*>(&e)) {
        mostrar(parent, QStringLiteral("Erro"), le->message(), Icone::Erro);
        return;
    }
    const auto* dbe = dynamic_cast<const db::DbError*>(&e);
    if (!dbe) {
        mostrarErro(parent, e);
        return;
    }
    shell::TratarErroLeitores leitores;
    leitores.lerConfigDetalhe = [&dm]() -> std::optional<shell::ConfigDetalhe> {
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        shell::ConfigDetalhe c;
        // The IN clause admits only the two parameters, so any row that is not RECEITA_DETALHE is
        // CTA_PAG_DESCO. A parameter with no row leaves its field at its default.
        for (const db::Row& r : db::queryAll(dm.conexao(), tra,
                                             QStringLiteral("SELECT PARAMETRO, VALOR FROM CONFIG_KOVA WHERE MODULO = 'CONTAS' "
                                                            "AND PARAMETRO IN ('RECEITA_DETALHE', 'CTA_PAG_DESCO')"))) {
            if (r.text(0).trimmed() == QLatin1String("RECEITA_DETALHE"))
                c.receitaDetalhe = r.text(1).trimmed();
            else
                c.ctaPagDesco = r.text(1).trimmed();
        }
        return c;
    };
    leitores.lerBloqueio = [&dm]() -> std::optional<shell::BloqueioBanco> {
        db::Transaction tra(dm.conexao(), db::Transaction::Mode::ReadOnly);
        const auto r = db::queryAll(dm.conexao(), tra, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        // No CADCLI row means no block is reported; with several rows only the first is used.
        if (r.empty())
            return std::nullopt;
        return shell::BloqueioBanco{r.front().text(0), r.front().text(1), r.front().text(2)};
    };
    for (const shell::Translation& t : shell::Tratar_Erro(dbe->message(), leitores))
        if (t.action != shell::ErrorAction::ShowNothing)
            mostrar(parent, t.caption, t.text, iconeDe(t.icon));
}

} // namespace vestra::ui
