/*
 * Opens, creates and closes Firebird connections through the process-wide Client. dpbBytes builds
 * a connection parameter block from ConnectionParams. The constructor attaches with that block and
 * registers the handle with the interruption watcher. detach unregisters the handle before
 * detaching, so the watcher no longer cancels work on it. Every Firebird exception leaves as a
 * DbError through Client::rethrow.
 */
#include "db/Attachment.h"
#include "db/Interrupcao.h"

#include "db/Client.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "db/Win1252.h"

#include <ibase.h>

using namespace Firebird;

namespace vestra::db {

namespace {
// Empty user, password, role or charset values are not sent at all. A positive pageSize is only
// passed when creating a database, and then it also sets WIN1252 as the new database's charset.
QByteArray dpbBytes(const ConnectionParams& p, int pageSize)
{
    Status st;
    IXpbBuilder* dpb = Client::instance().util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    if (!p.user.isEmpty())
        dpb->insertString(&st, isc_dpb_user_name, win1252::encode(p.user).constData());
    if (!p.password.isEmpty())
        dpb->insertString(&st, isc_dpb_password, win1252::encode(p.password).constData());
    if (!p.role.isEmpty())
        dpb->insertString(&st, isc_dpb_sql_role_name, win1252::encode(p.role).constData());
    if (!p.charset.isEmpty())
        dpb->insertString(&st, isc_dpb_lc_ctype, p.charset.toLatin1().constData());
    dpb->insertInt(&st, isc_dpb_sql_dialect, p.dialect);
    if (pageSize > 0) {
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
    }
    // The bytes are copied out before dispose() destroys the builder that owns the buffer.
    QByteArray out(reinterpret_cast<const char*>(dpb->getBuffer(&st)), int(dpb->getBufferLength(&st)));
    dpb->dispose();
    return out;
}
} // namespace

Attachment::Attachment(const ConnectionParams& params)
    : m_params(params)
{
    try {
        const QByteArray dpb = dpbBytes(params, 0);
        Status st;
        m_att = Client::instance().provider()->attachDatabase(
            &st, win1252::encode(params.database).constData(), uint(dpb.size()),
            reinterpret_cast<const unsigned char*>(dpb.constData()));
        registrarConexao(m_att);
    } catch (const FbException& e) {
        Client::rethrow(e);
    }
}

Attachment::~Attachment()
{
    try {
        detach();
    } catch (...) {
        // A broken connection cannot be detached cleanly; the handle is released anyway.
    }
}

// Creates the file with a DPB that carries the page size and the database charset, then detaches
// that handle. It then reattaches through the constructor without the page size, so the returned
// Attachment is registered like any other.
std::unique_ptr<Attachment> Attachment::create(const ConnectionParams& params, int pageSize)
{
    try {
        const QByteArray dpb = dpbBytes(params, pageSize);
        Status st;
        IAttachment* att = Client::instance().provider()->createDatabase(
            &st, win1252::encode(params.database).constData(), uint(dpb.size()),
            reinterpret_cast<const unsigned char*>(dpb.constData()));
        att->detach(&st);
    } catch (const FbException& e) {
        Client::rethrow(e);
    }
    return std::make_unique<Attachment>(params);
}

// m_att is cleared before detaching, so a second call, or the destructor after a throw, returns at
// once. If the detach fails, the handle is released and the error is rethrown as DbError.
void Attachment::detach()
{
    if (!m_att)
        return;
    IAttachment* att = m_att;
    m_att = nullptr;
    esquecerConexao(att);
    try {
        Status st;
        att->detach(&st);
    } catch (const FbException& e) {
        att->release();
        Client::rethrow(e);
    }
}

void Attachment::executeImmediate(const QString& sql)
{
    Transaction tra(*this);
    execute(*this, tra, sql);
    tra.commit();
}

// Reads the info buffer as item byte, two-byte length, then value. An unexpected item or
// isc_info_end stops the scan, and a missing item stays 0, giving for example "12.0" or "0.0".
QString Attachment::odsVersion()
{
    try {
        Status st;
        const unsigned char items[] = {isc_info_ods_version, isc_info_ods_minor_version, isc_info_end};
        unsigned char buf[64] = {0};
        m_att->getInfo(&st, sizeof(items), items, sizeof(buf), buf);
        int major = 0, minor = 0;
        const unsigned char* p = buf;
        while (p < buf + sizeof(buf) && *p != isc_info_end) {
            const unsigned char item = *p++;
            const int len = isc_portable_integer(p, 2);
            p += 2;
            const int value = isc_portable_integer(p, short(len));
            p += len;
            if (item == isc_info_ods_version)
                major = value;
            else if (item == isc_info_ods_minor_version)
                minor = value;
            else
                break;
        }
        return QStringLiteral("%1.%2").arg(major).arg(minor);
    } catch (const FbException& e) {
        Client::rethrow(e);
    }
}

} // namespace vestra::db
