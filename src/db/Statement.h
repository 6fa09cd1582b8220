#pragma once
#include "db/Row.h"
#include <QString>
#include <QVariantList>
#include <memory>

namespace Firebird { class IStatement; class IResultSet; class IMessageMetadata; class ITransaction; }

namespace vestra::db {

class Attachment;
class Transaction;
class Cursor;

// A prepared statement. Prepare once, execute many: parameters are bound per
// execution from a QVariantList (null QVariant = NULL; int, qlonglong, double,
// Decimal, QString, QDate, QDateTime, QTime, QByteArray, bool), converted to
// the type the server described for each '?'.
class Statement {
public:
    Statement(Attachment& att, Transaction& tra, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Runs a statement without result set (or EXECUTE PROCEDURE / INSERT ...
    // RETURNING, whose single row is returned). Returns affected rows.
    qint64 execute(Transaction& tra, const QVariantList& params = {});
    // Single-row result of EXECUTE PROCEDURE or RETURNING (empty Row otherwise).
    const Row& returned() const { return m_returned; }

    // Opens a streaming cursor. The statement must outlive the cursor.
    std::unique_ptr<Cursor> open(Transaction& tra, const QVariantList& params = {});

    int parameterCount() const;
    const QString& sql() const { return m_sql; }

    struct Impl;
private:
    QString m_sql;
    std::unique_ptr<Impl> d;
    Row m_returned;
    friend class Cursor;
};

// Streams the rows of an open result set, one at a time.
class Cursor {
public:
    ~Cursor();
    bool next();
    const Row& row() const { return m_row; }
    void close();
    const std::vector<Column>& columns() const { return *m_row.m_columns; }

private:
    friend class Statement;
    Cursor(Statement::Impl* stmt, Firebird::IResultSet* rs);
    Statement::Impl* m_stmt;
    Firebird::IResultSet* m_rs;
    Firebird::ITransaction* m_tra = nullptr;
    Row m_row;
};

// Convenience for one-shot work: prepare, run, and collect all rows (small
// results only: lookups, tests).
std::vector<Row> queryAll(Attachment& att, Transaction& tra, const QString& sql, const QVariantList& params = {});
qint64 execute(Attachment& att, Transaction& tra, const QString& sql, const QVariantList& params = {});

} // namespace vestra::db
