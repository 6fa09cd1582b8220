/*
 * Trims a record's texts to their stored widths, then hands it to the sink or keeps it, telling
 * the observer either way.
 */
#include "validation/CdsLogErros.h"

namespace vestra::validation {

QString CdsLogErros::cut(const QString& text, int width)
{
    if (text.size() <= width)
        return text;
    qsizetype n = width;
    // Example: width 3 over a surrogate pair at positions 2 and 3 keeps 2 characters, never a lone
    // high surrogate.
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

void CdsLogErros::append(LogRecord record)
{
    record.ARQUIVO = cut(record.ARQUIVO, kArquivoWidth);
    record.DESCRICAO = cut(record.DESCRICAO, kTextWidth);
    record.RESOLVER = cut(record.RESOLVER, kTextWidth);
    if (m_sink) {
        if (m_observer)
            m_observer(record);
        m_sink(record);
        ++m_passados;
        return;
    }
    m_records.push_back(std::move(record));
    if (m_observer)
        m_observer(m_records.back());
}

} // namespace vestra::validation
