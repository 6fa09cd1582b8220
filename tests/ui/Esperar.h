#pragma once
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// Processes events until `cond` holds or the (generous) limit passes.
template <class F>
bool esperar(F cond, int limiteMs = 600000)
{
    QDeadlineTimer prazo(limiteMs);
    while (!cond()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(10);
    }
    return true;
}
