#pragma once
#include <QString>
#include <stdexcept>

namespace vestra::db {

// The one exception type of the database layer. Carries Firebird's own message
// (already decoded), the first GDS code of the status vector and the SQLSTATE,
// so that the error translator can match on any of them.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, long gdsCode = 0, const QString& sqlState = {});

    const QString& message() const { return m_message; }
    long gdsCode() const { return m_gdsCode; }
    const QString& sqlState() const { return m_sqlState; }

private:
    QString m_message;
    long m_gdsCode;
    QString m_sqlState;
};

} // namespace vestra::db
