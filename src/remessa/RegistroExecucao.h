#pragma once
#include "remessa/Historico.h"
#include "remessa/RunTypes.h"
#include <map>
#include <mutex>

namespace vestra::remessa {

struct RunRequest;
struct RunSummary;

// Hands every call on to the caller's observer and counts the log records
// per file on the way, for the run's history record.
class ContagemLog final : public RunObserver {
public:
    explicit ContagemLog(RunObserver& obs) : m_obs(obs) {}
    void runStarted(int n) override { m_obs.runStarted(n); }
    void fileStarted(const FileRow& row) override { m_obs.fileStarted(row); }
    void rowProgress(qint64 done, qint64 total) override { m_obs.rowProgress(done, total); }
    void fileClosed(const FileRow& row) override { m_obs.fileClosed(row); }
    void filesWritten() override { m_obs.filesWritten(); }
    void overallProgress(int done, int total) override { m_obs.overallProgress(done, total); }
    void logRecord(const validation::LogRecord& r) override
    {
        {
            std::lock_guard l(m_mutex);
            ++m_porArquivo[r.ARQUIVO];
        }
        m_obs.logRecord(r);
    }
    void sqlText(const QString& text) override { m_obs.sqlText(text); }
    void message(const RunMessage& msg) override { m_obs.message(msg); }
    std::map<QString, int> porArquivo() const
    {
        std::lock_guard l(m_mutex);
        return m_porArquivo;
    }

private:
    RunObserver& m_obs;
    mutable std::mutex m_mutex;
    std::map<QString, int> m_porArquivo;
};

// The outcome word of a run from its summary flags.
Desfecho desfechoDe(bool recusado, bool falhou, bool cancelado, bool comErros);

// Appends the record of a monthly (opening, closing, resend) generation. A
// failure to write it is told through the observer as a warning.
void registrarGeracao(const RunRequest& request, const RunSummary& summary, const QDateTime& inicio, qint64 duracaoMs,
                      const std::map<QString, int>& porArquivo, RunObserver& observer);

// Appends a record to the history of `ano` in `pastaTrabalho` (the working
// folder; when empty, found from the INI). Returns the message of a failure,
// empty when written.
QString anexarNoHistorico(const QString& iniPath, QString pastaTrabalho, QString ano, const RegistroHistorico& r);

} // namespace vestra::remessa
