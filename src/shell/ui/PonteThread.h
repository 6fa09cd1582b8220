#pragma once
#include <QElapsedTimer>
#include <QMetaObject>

namespace vestra::ui {

// Base of the bridges that carry a worker thread's reports to a window: every
// call is queued to the window's thread, and progress reports are thinned to a
// few per second so the queue never floods (the last one always goes).
template <class Janela>
class PonteThread {
protected:
    explicit PonteThread(Janela* janela) : m_w(janela) {}

    template <class F>
    void enviar(F f)
    {
        QMetaObject::invokeMethod(m_w, std::move(f), Qt::QueuedConnection);
    }

    // Whether a progress report should go now.
    bool progressoAgora(qint64 feitos, qint64 total)
    {
        if (feitos < total && m_relogio.isValid() && m_relogio.elapsed() < 100)
            return false;
        m_relogio.restart();
        return true;
    }

    Janela* m_w;
    QElapsedTimer m_relogio;
};

} // namespace vestra::ui
