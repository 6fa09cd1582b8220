#pragma once
#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace vestra::test {

// A fresh embedded database in a temporary folder, with the whole stand-in
// schema (schema/*.sql) applied unless `withSchema` is false. Removed at the end.
class TestDatabase {
public:
    explicit TestDatabase(bool withSchema = true, const QString& fileName = QStringLiteral("TEST.FDB"));
    ~TestDatabase();

    db::Attachment& attachment() { return *m_att; }
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }
    db::ConnectionParams params() const;

    // Runs one statement in its own committed transaction.
    void exec(const QString& sql, const QVariantList& params = {});
    // Runs a query in its own transaction and returns all rows.
    std::vector<db::Row> query(const QString& sql, const QVariantList& params = {});

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<db::Attachment> m_att;
};

} // namespace vestra::test
