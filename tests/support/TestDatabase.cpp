/*
 * Creates throwaway embedded databases for tests. The schema is applied once per process into a
 * template file, guarded by a mutex. Each TestDatabase either copies that template into its own
 * temporary folder and attaches to it, or creates an empty database there. exec and query each
 * open their own transaction, so only committed rows carry between calls.
 */
#include "support/TestDatabase.h"

#include "db/SqlScript.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>

namespace vestra::test {

namespace {

db::ConnectionParams paramsFor(const QString& path)
{
    db::ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

// Applying the whole schema takes a while; it is done once per test program
// into a template file that each TestDatabase copies.
QString templatePath()
{
    static QMutex mutex;
    static QTemporaryDir* dir = nullptr;
    static QString path;
    QMutexLocker lock(&mutex);
    if (!path.isEmpty())
        return path;
    // The folder is created on the heap and deleted only at process exit, so the template outlives
    // every TestDatabase that copies it.
    dir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/vestra-template-XXXXXX"));
    path = dir->filePath(QStringLiteral("TEMPLATE.FDB"));
    auto att = db::Attachment::create(paramsFor(path));
    // Applying the schema happens while the mutex is held, so a second thread waits and then gets
    // the finished path.
    db::applyStandInSchema(*att);
    att->detach();
    std::atexit([] { delete dir; });
    return path;
}

} // namespace

TestDatabase::TestDatabase(bool withSchema, const QString& fileName)
    : m_dir(QDir::tempPath() + QStringLiteral("/vestra-test-XXXXXX"))
{
    m_path = m_dir.filePath(fileName);
    if (withSchema) {
        const QString tpl = templatePath();
        if (!QFile::copy(tpl, m_path))
            throw std::runtime_error("cannot copy template database");
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        // With a template the file already exists, so it is attached to rather than created.
        m_att = std::make_unique<db::Attachment>(paramsFor(m_path));
    } else {
        m_att = db::Attachment::create(paramsFor(m_path));
    }
}

TestDatabase::~TestDatabase() = default;

db::ConnectionParams TestDatabase::params() const { return paramsFor(m_path); }

void TestDatabase::exec(const QString& sql, const QVariantList& params)
{
    db::Transaction tra(*m_att);
    db::execute(*m_att, tra, sql, params);
    tra.commit();
}

std::vector<db::Row> TestDatabase::query(const QString& sql, const QVariantList& params)
{
    // The read-only transaction keeps a query from changing data; queryAll fetches every row
    // before tra leaves scope.
    db::Transaction tra(*m_att, db::Transaction::Mode::ReadOnly);
    return db::queryAll(*m_att, tra, sql, params);
}

} // namespace vestra::test
