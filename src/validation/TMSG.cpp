/*
 * Turns each Log call into one stamped record appended to the shared log; the constructor puts the
 * system clock in place of an empty one, and Log reads the clock once so the date and time come
 * from the same instant.
 */
#include "validation/TMSG.h"

namespace vestra::validation {

TMSG::TMSG(CdsLogErros& log, Clock clock)
    : m_log(log)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

void TMSG::Log(const QString& arquivo, const QString& descricao, const QString& resolver, int linha)
{
    const QDateTime now = m_clock();
    LogRecord r;
    r.ARQUIVO = arquivo;
    r.LINHA = linha;
    r.DESCRICAO = descricao;
    r.RESOLVER = resolver;
    r.DATA = now.date();
    r.HORA = now.time();
    m_log.append(std::move(r));
}

} // namespace vestra::validation
