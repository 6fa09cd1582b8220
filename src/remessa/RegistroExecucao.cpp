/*
 * Records generation runs in the yearly generation history. desfechoDe turns a run's flags into
 * one outcome, and anexarNoHistorico resolves the work folder and year before appending a record.
 * registrarGeracao builds the record of a generation run from its summary and reports a history
 * write failure through the observer.
 */
#include "remessa/RegistroExecucao.h"

#include "remessa/FileRegistry.h"
#include "remessa/Layout.h"
#include "remessa/Pacote.h"
#include "remessa/Run.h"
#include "shell/Paths.h"
#include "validation/LogModule.h"

#include <QDate>

namespace vestra::remessa {

Desfecho desfechoDe(bool recusado, bool falhou, bool cancelado, bool comErros)
{
    // Checked in priority order: a refused run that also failed or was cancelled is still
    // Recusado; errors matter only for a run that finished.
    if (recusado)
        return Desfecho::Recusado;
    if (falhou)
        return Desfecho::Falhou;
    if (cancelado)
        return Desfecho::Cancelado;
    return comErros ? Desfecho::ComErros : Desfecho::Sucesso;
}

QString anexarNoHistorico(const QString& iniPath, QString pastaTrabalho, QString ano, const RegistroHistorico& r)
{
    // Without a known work folder the configured one is used; if that cannot be found, the record
    // is dropped with a message.
    if (pastaTrabalho.isEmpty()) {
        try {
            pastaTrabalho = shell::pastaTrabalho(iniPath);
        } catch (const std::exception&) {
            return QStringLiteral("Não foi possível gravar o histórico de geração: pasta de trabalho não encontrada.");
        }
    }
    // Without an exercise year the record's own calendar year picks the history file.
    if (ano.isEmpty())
        ano = QString::number(r.quando.date().year());
    QString erro;
    if (!anexarHistorico(caminhoHistorico(pastaTrabalho, ano), r, &erro))
        return erro;
    // An empty return means the record was appended.
    return {};
}

void registrarGeracao(const RunRequest& request, const RunSummary& s, const QDateTime& inicio, qint64 duracaoMs,
                      const std::map<QString, int>& porArquivo, RunObserver& observer)
{
    RegistroHistorico r = RegistroHistorico::novo(TipoRegistro::Gerar, inicio, request.empresa);
    r.idpessoa = s.idpessoa;
    r.remessa = nomeRemessa(request.remessa);
    r.periodo = periodoDe(request.remessa, request.mes);
    for (const FileRow& row : s.rows) {
        // Files not generated do not count as selected.
        if (row.status == FileStatus::NotGenerated)
            continue;
        ++r.selecionados;
        if (row.status == FileStatus::Success || row.status == FileStatus::WithErrors || row.status == FileStatus::NoRecords) {
            ++r.escritos;
            // Negative line counts are clamped, so they never lower the total.
            r.linhas += std::max(row.linhas, 0);
        }
    }
    for (const ModuleSummary& m : s.modules)
        r.errosPorModulo[validation::logModuleInfo(m.module).code] = m.erros;
    r.errosPorArquivo = porArquivo;
    r.desfecho = desfechoDe(s.refused, s.failed, s.cancelled, s.existeErro);
    r.duracaoMs = duracaoMs;
    r.pasta = s.pasta;
    // Only refused or failed runs keep their final message.
    if (s.refused || s.failed)
        r.mensagem = s.finalMessage.text;
    const QString erro = anexarNoHistorico(request.iniPath, s.pastaTrabalho, s.exercicio, r);
    // A history write failure is shown as a warning and does not change the run's result.
    if (!erro.isEmpty())
        observer.message({QStringLiteral("Aviso"), erro, RunMessage::Icon::Warning});
}

} // namespace vestra::remessa
