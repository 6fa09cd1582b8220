/*
 * Runs a generation for each entity in turn, then turns the results into the closing table.
 * gerarTodasEntidades opens the data module only to list the entities. For each one it copies the
 * base request, points it at that entity, clears its folder and file choice, and hands it to
 * gerarRemessa with the shared observer and cancel flag. Each outcome and its wall-clock time go
 * into one ResultadoEntidade. resumoTodasEntidades reads those results back as one pipe-separated
 * row per entity, with files and errors summed over the entity's modules.
 */
#include "remessa/TodasEntidades.h"

#include "remessa/Historico.h"
#include "remessa/RegistroExecucao.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslator.h"

#include <QElapsedTimer>

namespace vestra::remessa {

std::vector<ResultadoEntidade> gerarTodasEntidades(const RunRequest& base, RunObserver& observer, const CancelFlag& cancel,
                                                   const std::function<void(int, int, const QString&)>& inicio)
{
    std::vector<ResultadoEntidade> out;
    std::vector<shell::Entidade> entidades;
    try {
        shell::DataModule dm(base.iniPath);
        entidades = dm.entidades();
    } catch (const std::exception& e) {
        // If the entity list cannot be read, no entity runs: the result holds a single entry with
        // no entity, marked failed, carrying the translated message already sent to the observer.
        ResultadoEntidade r;
        r.resumo.failed = true;
        const shell::UserMessage m = shell::mensagemUsuario(e);
        r.resumo.finalMessage = {m.caption, m.text, RunMessage::Icon::Error};
        observer.message(r.resumo.finalMessage);
        out.push_back(r);
        return out;
    }
    // The total counts only entities with a court code, so `inicio` sees indexes 0 to total-1.
    // Ignored and cancelled entities never advance `vez`.
    int total = 0;
    for (const shell::Entidade& e : entidades)
        if (!e.codaudesp.trimmed().isEmpty())
            ++total;
    int vez = 0;
    for (const shell::Entidade& e : entidades) {
        ResultadoEntidade r;
        r.empresa = e.empresa;
        r.nome = e.nome.trimmed();
        if (e.codaudesp.trimmed().isEmpty()) {
            r.ignorada = true;
        } else if (cancel.load()) {
            r.naoExecutada = true;
        } else {
            // The entity number is padded to three digits, so entity 7 named "Centro" gives "007 -
            // Centro".
            const QString legenda = QStringLiteral("%1 - %2").arg(e.empresa, 3, 10, QChar('0')).arg(r.nome);
            if (inicio)
                inicio(vez, total, legenda);
            ++vez;
            RunRequest req = base;
            req.empresa = e.empresa;
            // Clearing the folder and file list makes each entity use its own automatic folder and
            // its kind's own selection; narrowOnly is also switched off for every entity.
            req.pasta.clear();
            req.arquivos.clear();
            req.narrowOnly = false;
            QElapsedTimer relogio;
            relogio.start();
            r.resumo = gerarRemessa(req, observer, cancel);
            r.duracaoMs = relogio.elapsed();
        }
        out.push_back(std::move(r));
    }
    return out;
}

QString resumoTodasEntidades(const std::vector<ResultadoEntidade>& resultados)
{
    QStringList linhas{QStringLiteral("Entidade | Resultado | Arquivos | Erros | Tempo")};
    for (const ResultadoEntidade& r : resultados) {
        const QString entidade = QStringLiteral("%1 - %2").arg(r.empresa, 3, 10, QChar('0')).arg(r.nome);
        if (r.ignorada) {
            linhas << entidade + QStringLiteral(" | Ignorada: sem código do TCE | | |");
            continue;
        }
        if (r.naoExecutada) {
            linhas << entidade + QStringLiteral(" | Não executada | | |");
            continue;
        }
        const RunSummary& s = r.resumo;
        // Files and errors are totals over every module of the run. A duration of 1234 ms shows as
        // "1.2 s".
        int arquivos = 0, erros = 0;
        for (const ModuleSummary& m : s.modules) {
            arquivos += m.arquivos;
            erros += m.erros;
        }
        linhas << QStringLiteral("%1 | %2 | %3 | %4 | %5 s")
                      .arg(entidade, palavraDesfecho(desfechoDe(s.refused, s.failed, s.cancelled, s.existeErro)))
                      .arg(arquivos)
                      .arg(erros)
                      .arg(QString::number(r.duracaoMs / 1000.0, 'f', 1));
    }
    return linhas.join(u'\n');
}

} // namespace vestra::remessa
