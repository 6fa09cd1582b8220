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
    void clear() { m_records.clear(); }

    // Appends one record (after cutting its texts) and tells the observer.
    void append(LogRecord record);

    // Replaces the content with records read back from a log file. The
    // observer is not told: nothing was logged.
    void assign(std::vector<LogRecord> records) { m_records = std::move(records); }

    const std::vector<LogRecord>& records() const { return m_records; }
    int size() const { return int(m_records.size()); }
    bool isEmpty() const { return m_records.empty(); }

    void setObserver(Observer observer) { m_observer = std::move(observer); }

    // Cuts `text` to at most `width` characters without splitting a surrogate pair.
    static QString cut(const QString& text, int width);

private:
    std::vector<LogRecord> m_records;
    Observer m_observer;
};

} // namespace vestra::validation
