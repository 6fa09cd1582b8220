/*
 * Wraps one Firebird transaction with a fixed parameter set. The constructor starts it. commit and
 * rollback each end it and clear the handle, so the destructor only rolls back a transaction still
 * active. commit first checks the interruption flag and, when set, rolls back instead of
 * committing.
 */
#include "db/Transaction.h"
#include "db/Interrupcao.h"

#include "db/Attachment.h"
#include "db/Client.h"

#include <ibase.h>

using namespace Firebird;

namespace vestra::db {

Transaction::Transaction(Attachment& att, Mode mode)
    : m_att(att)
{
    try {
        Status st;
        IXpbBuilder* tpb = Client::instance().util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&st, mode == Mode::ReadOnly ? isc_tpb_read : isc_tpb_write);
        // Read committed with record versions reads the latest committed row versions. wait makes
        // lock conflicts block instead of failing at once.
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_wait);
        m_tra = att.handle()->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
    } catch (const FbException& e) {
        Client::rethrow(e);
    }
}

Transaction::~Transaction()
{
    if (m_tra) {
        try {
            rollback();
        } catch (...) {
            // Destructors do not throw; a failed rollback is undone by the server.
        }
    }
}

void Transaction::commit()
{
    if (!m_tra)
        return;
    // After Ctrl+C nothing more is committed: the work under way is undone.
    if (interrompido()) {
        rollback();
        throw Interrompido();
    }
    try {
        Status st;
        m_tra->commit(&st);
        // The handle is cleared only after a successful commit, so a failed commit is still rolled
        // back by the destructor.
        m_tra = nullptr;
    } catch (const FbException& e) {
        Client::rethrow(e);
    }
}

void Transaction::rollback()
{
    if (!m_tra)
        return;
    ITransaction* tra = m_tra;
    // The handle is cleared before the call, so a failed rollback is not retried by the
    // destructor.
    m_tra = nullptr;
    try {
        Status st;
        tra->rollback(&st);
    } catch (const FbException& e) {
        tra->release();
        Client::rethrow(e);
    }
}

} // namespace vestra::db
