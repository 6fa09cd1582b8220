/*
 * Holds the Firebird master, dispatcher and utility interfaces in one lazily built instance. It
 * converts Firebird exceptions into DbError and supplies Status objects whose wrapper throws when
 * an error occurs.
 */
#include "db/Client.h"

#include "db/DbError.h"
#include "db/Win1252.h"

#include <ibase.h>

namespace vestra::db {

Client::Client()
    : m_master(Firebird::fb_get_master_interface())
    , m_provider(m_master->getDispatcher())
    , m_util(m_master->getUtilInterface())
{
}

Client& Client::instance()
{
    static Client client;
    return client;
}

bool Client::available() { return Firebird::fb_get_master_interface() != nullptr; }

// Formats the whole status text and takes the GDS code only when the vector starts with
// isc_arg_gds (otherwise 0). It then adds the SQLSTATE and throws all three in one DbError.
void Client::rethrow(const Firebird::FbException& e)
{
    Firebird::IStatus* st = e.getStatus();
    char buf[2048];
    instance().util()->formatStatus(buf, sizeof(buf), st);
    const intptr_t* errors = st->getErrors();
    long gds = 0;
    if (errors && errors[0] == isc_arg_gds)
        gds = long(errors[1]);
    char state[FB_SQLSTATE_SIZE] = {0};
    fb_sqlstate(state, reinterpret_cast<const ISC_STATUS*>(errors));
    throw DbError(win1252::decode(QByteArray(buf)), gds, QString::fromLatin1(state));
}

Status::Status()
    : m_status(Client::instance().master()->getStatus())
    , m_wrapper(m_status)
{
}

Status::~Status() { m_status->dispose(); }

} // namespace vestra::db
