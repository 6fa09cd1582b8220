#pragma once
#include "validation/CdsLogErros.h"
#include "validation/LogModule.h"
#include <QSaveFile>
#include <QTemporaryFile>
#include <QXmlStreamWriter>
#include <memory>
#include <stdexcept>

namespace vestra::validation {

// Failure to read or write a log file, with the Portuguese message to show.
class LogFileError : public std::runtime_error {
public:
    enum class Kind { NotFound, Unreadable, Damaged, WriteFailed };
    LogFileError(Kind kind, const QString& message);
    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }

private:
    Kind m_kind;
    QString m_message;
};

// Writes a log file atomically: the records go to a temporary file beside the
// target, which replaces the previous log only on commit(). A writer destroyed
// before commit() (an exception, a crash, a cancelled run) leaves the previous
// file untouched.
//
// File form (ours):
//   <ERROLOG versao="1" registros="N">
//     <REGISTRO><ARQUIVO/><LINHA/><DESCRICAO/><RESOLVER/><DATA/><HORA/></REGISTRO> ...
//   </ERROLOG>
// DATA is yyyy-MM-dd, HORA is HH:mm:ss.zzz. Carriage returns are written as
// character references so they survive the parser's line-end handling; a text
// holding characters XML cannot carry is stored as base64 of its UTF-8 form
// (attribute codificacao="base64").
class LogFileWriter {
public:
    explicit LogFileWriter(const QString& path);
    ~LogFileWriter();
    void write(const std::vector<LogRecord>& records); // throws LogFileError
    void commit();                                      // throws LogFileError

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QXmlStreamWriter> m_xml;
};

// A log file written as its records come, so a large log costs no memory:
// the records go to a scratch file in the system's temporary folder, and
// commit() writes the log file from it whole, in the same form as
// LogFileWriter. Without commit() the previous log stays as it was.
class LogSpool {
public:
    explicit LogSpool(const QString& path);
    ~LogSpool();
    // False when the scratch file could not be created (the caller keeps the
    // records in memory instead).
    bool isOpen() const { return m_xml != nullptr; }
    void add(const LogRecord& record);
    qint64 count() const { return m_count; }
    void commit(); // throws LogFileError

private:
    QString m_path;
    QTemporaryFile m_scratch;
    std::unique_ptr<QXmlStreamWriter> m_xml;
    qint64 m_header = 0; // bytes before the place of the record count in the root tag
    qint64 m_count = 0;
};

void saveLogFile(const QString& path, const std::vector<LogRecord>& records);
// Reads a log file back; throws LogFileError (NotFound, Unreadable, Damaged).
std::vector<LogRecord> loadLogFile(const QString& path);

// Replaces the content of `log` with the module's last log from `folder`.
void loadModuleLog(CdsLogErros& log, const QString& folder, LogModule module);
void saveModuleLog(const CdsLogErros& log, const QString& folder, LogModule module);

// One module's turn in a generator run: starting it empties the log and
// streams the records it gets to a scratch file (LogSpool), so they are not
// kept in memory; finishing it saves them as the module's file, unless the
// run was cancelled, in which case the previous file of the module stays as
// it was.
class ModuleLogCycle {
public:
    ModuleLogCycle(CdsLogErros& log, const QString& folder, LogModule module);
    ~ModuleLogCycle();
    // Returns true when the log file was written.
    bool finish(bool cancelled);

private:
    CdsLogErros& m_log;
    QString m_folder;
    LogModule m_module;
    std::unique_ptr<LogSpool> m_spool;
};

} // namespace vestra::validation
