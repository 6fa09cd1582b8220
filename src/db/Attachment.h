#pragma once
#include "db/DbError.h"
#include <QString>
#include <memory>

namespace Firebird { class IAttachment; }

namespace vestra::db {

// How to reach one database: `host:path`, `host/port:path`, or a bare local path
// for the embedded engine.
struct ConnectionParams {
    QString database;
    QString user;
    QString password;
    QString role;
    QString charset = QStringLiteral("WIN1252");
    int dialect = 3;
};

class Transaction;

// One open connection. Builds its DPB from ConnectionParams (user, password,
// role, lc_ctype, dialect) and detaches in the destructor.
class Attachment {
public:
    explicit Attachment(const ConnectionParams& params);
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    // Creates a new database file (embedded or on a server) and returns it attached.
    static std::unique_ptr<Attachment> create(const ConnectionParams& params, int pageSize = 8192);

    const ConnectionParams& params() const { return m_params; }
    Firebird::IAttachment* handle() const { return m_att; }

    // Runs a statement without result in its own read-write transaction and
    // commits it (DDL, one-off maintenance).
    void executeImmediate(const QString& sql);

    // On-disk structure version as "major.minor" (for example "12.0").
    QString odsVersion();

    void detach();

private:
    ConnectionParams m_params;
    Firebird::IAttachment* m_att = nullptr;
};

} // namespace vestra::db
