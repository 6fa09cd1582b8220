#pragma once
#include "validation/LogRecord.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <atomic>

namespace vestra::remessa {

// Kind of remessa; each makes its own selection of files.
enum class Remessa { Mensal, Abertura, Encerramento, ReenvioLicitacao };

// Outcome of one file, as the status list shows it. The icon index follows the
// window's legend: 0 "Arquivo com Erro(s)", 1 "Gerado com Sucesso",
// 2 "Arquivo sem Registros", 3 "Preenchendo Arquivo", 4 "Não Gerado".
enum class FileStatus {
    Filling,        // icon 3
    Success,        // icon 1
    WithErrors,     // icon 0
    NoRecords,      // icon 2
    NotGenerated,   // icon 4: not selected
    Cancelled,      // no icon: the run was cancelled while the file was open
    Failed,         // no icon: an error stopped the run while the file was open
    NotImplemented, // selected, but its generator is not built yet: no file
};

int statusIcon(FileStatus s);         // -1 when the row has no icon
QString statusText(FileStatus s);     // Portuguese word for the CLI

struct FileRow {
    QString arquivo;      // layout name + ".txt"
    QString layout;       // layout name
    QString tipo;         // module label ("Cadastros", ...)
    FileStatus status = FileStatus::Filling;
    int linhas = -1;      // -1 when not shown
    QDate data;           // invalid when not shown
    qint64 tamanhoKb = -1;
    qint64 ms = -1;       // time the file took, from its start to its close (-1 when not written)
    QString statusColumn = QStringLiteral("Concluído!");
};

// A message the run wants the user to see, with the caption and icon of the
// original message box.
struct RunMessage {
    enum class Icon { Information, Warning, Error };
    QString caption;
    QString text;
    Icon icon = Icon::Information;
};

// Everything a run reports, in order. The desktop window and the CLI implement
// it; calls come from the thread that runs the generation.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void runStarted(int selectedFiles) {}
    virtual void fileStarted(const FileRow& row) {}
    virtual void rowProgress(qint64 done, qint64 total) {}
    virtual void fileClosed(const FileRow& row) {}
    // Every file of the run is closed; only the run's bookkeeping (logs,
    // ledger lock, summary) is left. Not called for a run cut short.
    virtual void filesWritten() {}
    virtual void overallProgress(int done, int total) {}
    virtual void logRecord(const validation::LogRecord& record) {}
    virtual void sqlText(const QString& text) {}   // diagnostic SQL log (the "SQL" tab)
    virtual void message(const RunMessage& msg) {}
};

// Cancel is a flag checked between rows and files.
using CancelFlag = std::atomic<bool>;

} // namespace vestra::remessa
