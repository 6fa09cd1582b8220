// The generator window's run over every entity.
#include "remessa/TodasEntidades.h"
#include "remessa/ui/GeraArquivos.h"
#include "shell/ErrorTranslator.h"

#include <QComboBox>
#include <QProgressBar>
#include <QThread>
#include <QTreeWidget>

namespace vestra::ui {

using remessa::RunMessage;

// True only when there are at least two entities and the selected index is one past the last
// entity, which is the extra "Todas as entidades" item; with one entity that item is absent, so
// this is always false.
bool TFrmGeraArquivos::todasEscolhidas() const
{
    return m_entidades.size() > 1 && m_cbent->currentIndex() == int(m_entidades.size());
}

void TFrmGeraArquivos::noEntidade(int indice, int total, const QString& legenda)
{
    // Each entity's files replace the previous one's in the status list.
    m_lst->clear();
    // Both pointers refer to the rows of the list just cleared, so they are reset before any later
    // progress call can reach them.
    m_linhaAtual = nullptr;
    m_pb = nullptr;
    // indice is zero-based, so it is shown plus one: with indice 0 and total 3 the bar reads
    // "Entidade 1 de 3: <legenda> - " and then its percentage; %p% is left for the bar to fill.
    m_p1->setFormat(QStringLiteral("Entidade %1 de %2: %3 - %p%").arg(indice + 1).arg(total).arg(legenda));
}

void TFrmGeraArquivos::gerarTodas(remessa::RunRequest req, std::shared_ptr<remessa::RunObserver> observador)
{
    m_execTodas = true;
    m_avisosTodas.clear();
    // The lambda takes its own reference to the cancel flag, so the flag outlives the run even if
    // the window replaces m_cancel.
    auto cancel = m_cancel;
    m_thread = QThread::create([req, cancel, observador, this] {
        std::vector<remessa::ResultadoEntidade> resultados;
        remessa::RunSummary resumo;
        try {
            // Each entity change reaches noEntidade as a queued call, so the list and the bar are
            // touched only on the window's thread.
            resultados = remessa::gerarTodasEntidades(req, *observador, *cancel, [this](int i, int n, const QString& legenda) {
                QMetaObject::invokeMethod(this, [this, i, n, legenda] { noEntidade(i, n, legenda); }, Qt::QueuedConnection);
            });
        } catch (const std::exception& e) {
            resumo.failed = true;
            const shell::UserMessage m = shell::mensagemUsuario(e);
            resumo.finalMessage = {m.caption, m.text, RunMessage::Icon::Error};
        }
        // An exception from the engine fails the whole run. Otherwise the summary is a warning
        // when any entity had errors, was refused or failed, and it says "cancelled" when any
        // entity was cancelled or not run.
        bool comErro = resumo.failed, cancelado = false;
        for (const remessa::ResultadoEntidade& r : resultados) {
            comErro = comErro || r.resumo.existeErro || r.resumo.refused || r.resumo.failed;
            cancelado = cancelado || r.resumo.cancelled || r.naoExecutada;
        }
        // A cancel is told in the summary, which says which entities were
        // generated before it.
        QMetaObject::invokeMethod(this, [this, resumo, resultados, comErro, cancelado]() mutable {
            // A failed run keeps the message set in the catch block. Otherwise the text is built
            // here on the window's thread, where m_avisosTodas is read.
            if (!resumo.failed) {
                QString texto = (cancelado ? QStringLiteral("Progresso Cancelado\n\n") : QString())
                    + QStringLiteral("Geração de todas as entidades concluída.\n\n") + remessa::resumoTodasEntidades(resultados);
                if (!m_avisosTodas.isEmpty())
                    texto += QStringLiteral("\n\n") + m_avisosTodas.join(u'\n');
                resumo.finalMessage = {QStringLiteral("Atenção"), texto,
                                       comErro ? RunMessage::Icon::Warning : RunMessage::Icon::Information};
            }
            terminarExecucao(resumo);
        }, Qt::QueuedConnection);
    });
    m_thread->setObjectName(QStringLiteral("GeracaoTodasEntidades"));
    m_thread->start();
}

} // namespace vestra::ui
