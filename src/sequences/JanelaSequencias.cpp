/*
 * Builds the texts the sequence updater's window shows: the lock label from
 * TABEMPRESA.TRAVADIARIO, the months with discount splits that lack a revenue record, and the two
 * help reports. Each database read runs in its own read-only transaction. The list
 * VERIFICA_RATEIO_PAGAMENTO_DESCONTO returns is what relatorioRateioDesconto turns into the
 * warning report.
 */
#include "sequences/JanelaSequencias.h"

#include "db/Statement.h"
#include "db/Transaction.h"

#include <QDate>

namespace vestra::sequences {

QString nomeMesTrava(int mes)
{
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março", "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12)
        return QString();
    // Zero-padded to two digits, e.g. 3 gives "03 - Março".
    return QStringLiteral("%1 - %2").arg(mes, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(nomes[mes - 1]));
}

QString PREENCHE_TRAVA(db::Attachment& att, int empresa, const QString& mexer)
{
    const QString semTrava = QStringLiteral("Trava não Utilizada.");
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    const auto rows = db::queryAll(att, tra, QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = ?"), {empresa});
    // A missing entity row and a null TRAVADIARIO both count as no lock.
    if (rows.empty() || rows.front().isNull(0))
        return semTrava;
    const QDate trava = rows.front().date(0);
    // A blank or non-numeric exercise gives 0, which skips both year tests and shows the lock's
    // own month.
    const int ano = mexer.trimmed().toInt();
    int mes = trava.month();
    // E.g. a lock of 2023-05-10 with exercise "2024" closes nothing of that exercise.
    if (ano > 0 && trava.year() < ano)
        return semTrava;
    // E.g. a lock of 2025-03-01 with exercise "2024" closes the whole exercise, so the label shows
    // December.
    if (ano > 0 && trava.year() > ano)
        mes = 12;
    return QStringLiteral("Travado até: ") + nomeMesTrava(mes);
}

std::vector<RateioSemFicha> VERIFICA_RATEIO_PAGAMENTO_DESCONTO(db::Attachment& att)
{
    db::Transaction tra(att, db::Transaction::Mode::ReadOnly);
    const auto rows = db::queryAll(att, tra,
                                   QStringLiteral("SELECT DISTINCT A.EMPRESA, EXTRACT(YEAR FROM A.DTLAN), EXTRACT(MONTH FROM A.DTLAN) "
                                                  "FROM RATEIO_PAGAMENTO A "
                                                  "WHERE A.CHEQN LIKE ? AND A.FICHAREC IS NULL "
                                                  "ORDER BY 1, 2, 3"),
                                   {QStringLiteral("%DESCON%")});
    std::vector<RateioSemFicha> r;
    r.reserve(rows.size());
    for (const auto& row : rows)
        r.push_back({row.isNull(0) ? 0 : row.toInt(0), row.isNull(1) ? 0 : row.toInt(1), row.isNull(2) ? 0 : row.toInt(2)});
    return r;
}

RelatorioAjuda relatorioRateioDesconto(const std::vector<RateioSemFicha>& linhas)
{
    RelatorioAjuda r;
    r.titulo = QStringLiteral("ERRO: Desconto de rateio de pagamento sem vínculo com ficha de receita. (Módulo Contas)");
    // Two blank lines, the solution steps, then one blank line before the months.
    r.linhas << QString() << QString() << QStringLiteral("SOLUÇÃO: Acesse o módulo Contas")
             << QStringLiteral("          Conta Corrente >> Ordem de Pagamento >> 8 - Efetuar rateio dos cheques p/ os empenhos")
             << QStringLiteral("          e execute a rotina para o(s) seguinte(s) mes(es):") << QString();
    for (const RateioSemFicha& l : linhas) {
        // Month 0 leaves the text after "Mês: " empty.
        const QString mes = l.mes > 0 ? QStringLiteral("%1").arg(l.mes, 2, 10, QLatin1Char('0')) : QString();
        r.linhas << QStringLiteral("Empresa: ") + QString::number(l.empresa) + QStringLiteral(" e Mês: ") + mes << QString();
    }
    return r;
}

RelatorioAjuda ajudaAtualizaViewliq()
{
    return {QStringLiteral("Atualizar Sequências por Ordem Cronológica (SIM-AM)"),
            {QStringLiteral("Esse formulário tem a finalidade de gerar um número sequencial em ordem cronológica e sem quebra para "
                            "atender o layout do SIM AM")}};
}

} // namespace vestra::sequences
