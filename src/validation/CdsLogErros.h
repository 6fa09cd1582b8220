#pragma once
#include "validation/LogRecord.h"
#include <functional>
#include <vector>

namespace vestra::validation {

// The error log of the current module: records kept in the order they were
// appended (never sorted, never indexed). Texts are cut to the stored widths
// when a record is appended: ARQUIVO to 50 characters, DESCRICAO and RESOLVER
// to 5000. An optional observer sees every appended record as it arrives, so a
// generator run can show progress or forward records to its window.
class CdsLogErros {
public:
    static constexpr int kArquivoWidth = 50;
    static constexpr int kTextWidth = 5000;

    using Observer = std::function<void(const LogRecord&)>;

    // Starts an empty log (the start of a module's generation).
    void clear()
    {
        m_records.clear();
        m_passados = 0;
    }

    // Appends one record (after cutting its texts) and tells the observer.
    void append(LogRecord record);

    // Replaces the content with records read back from a log file. The
    // observer is not told: nothing was logged.
    void assign(std::vector<LogRecord> records)
    {
        m_records = std::move(records);
        m_passados = 0;
    }

    // Records kept in memory (none of those handed to a sink).
    const std::vector<LogRecord>& records() const { return m_records; }
    // Every record appended since the last clear, kept or handed on.
    int size() const { return int(m_records.size() + m_passados); }
    bool isEmpty() const { return size() == 0; }

    // Hands every record appended from now on to `sink` instead of keeping
    // it (a module's log streamed to its file); an empty sink keeps them
    // again.
    using Sink = std::function<void(const LogRecord&)>;
    void setSink(Sink sink) { m_sink = std::move(sink); }

    void setObserver(Observer observer) { m_observer = std::move(observer); }

    // Cuts `text` to at most `width` characters without splitting a surrogate pair.
    static QString cut(const QString& text, int width);

private:
    std::vector<LogRecord> m_records;
    qint64 m_passados = 0; // records handed to a sink
    Observer m_observer;
    Sink m_sink;
};

} // namespace vestra::validation
